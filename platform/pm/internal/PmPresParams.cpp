/*
 * Sets, queries and removes the presentation parameters of windows, where a child without a value
 * of its own takes its parent's. Setting and removing follow the same order: change the stored
 * list, let ApplyPresentation refresh the widgets below, then send WM_PRESPARAMCHANGED down the
 * tree, so window procedures hear of a change that is already in effect. A query walks up from the
 * window to its top-level window and copies the first value found, cut to the caller's buffer.
 */
#include "platform/pm/PmPresParams.h"

#include "PmPresentation.h"
#include "PmWindowTable.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmWindows.h"

#include <algorithm>
#include <cstring>

namespace {

// In the colour range the even ids hold a colour index, the odd ones RGB bytes.
bool IsIndexColor(ULONG id) {
    return id >= PP_FOREGROUNDCOLORINDEX && id <= PP_BORDERCOLORINDEX && id % 2 == 0;
}

// The window and those of its children that take the parameter from it hear of the change.
void NotifyChange(HWND hwnd, ULONG id, bool origin) {
    WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return;
    }
    // The origin skips this test, because it usually holds the very value that was just set.
    if (!origin && FindPresParam(*record, id, false) != nullptr) {
        return; // a value of its own hides the parent's
    }
    WinSendMsg(hwnd, WM_PRESPARAMCHANGED, MPFROMLONG(id), 0);
    // The window procedure may have destroyed the window during the message, so the old pointer
    // cannot be used.
    record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return;
    }
    // A copy, since handlers may create or destroy children meanwhile; a handle that has died is
    // dropped by the lookup at the top.
    const std::vector<HWND> children = record->children;
    for (HWND child : children) {
        NotifyChange(child, id, false);
    }
}

ULONG CopyValue(const PresParamValue& value, ULONG id, ULONG fs, bool firstId, ULONG cbBuf,
                void* pbBuf) {
    std::vector<BYTE> bytes = value.value;
    // Each of the two ids asked for has its own conversion flag.
    const ULONG indexFlag = firstId ? QPF_ID1COLORINDEX : QPF_ID2COLORINDEX;
    if (IsIndexColor(id) && (fs & indexFlag) != 0) {
        LONG index = 0;
        std::memcpy(&index, bytes.data(), sizeof index);
        const QColor color = ColorFromIndex(index).value_or(QColor(Qt::black));
        // Stored and returned RGB values run blue, green, red: index 2, red, becomes 0, 0, 255.
        bytes = {static_cast<BYTE>(color.blue()), static_cast<BYTE>(color.green()),
                 static_cast<BYTE>(color.red())};
    }
    if (id == PP_FONTNAMESIZE) {
        // Always zero-terminated, cut if the buffer is short.
        const ULONG length = std::min<ULONG>(static_cast<ULONG>(bytes.size()), cbBuf);
        if (length == 0) {
            return 0;
        }
        std::memcpy(pbBuf, bytes.data(), length);
        // "10.Helv" takes 8 bytes with its zero; a buffer of 5 receives "10.H" and the zero, and 5
        // is returned.
        static_cast<char*>(pbBuf)[length - 1] = '\0';
        return length;
    }
    const ULONG length = std::min<ULONG>(static_cast<ULONG>(bytes.size()), cbBuf);
    std::memcpy(pbBuf, bytes.data(), length);
    return length;
}

} // namespace

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, const void* pbParam) {
    WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr || !StorePresParam(*record, id, pbParam, cbParam)) {
        return FALSE;
    }
    ApplyPresentation(*record);
    NotifyChange(hwnd, id, true);
    return TRUE;
}

ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, ULONG* pulId, ULONG cbBuf, void* pbBuf,
                        ULONG fs) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr || pbBuf == nullptr || cbBuf == 0) {
        return 0;
    }
    const bool inherit = (fs & QPF_NOINHERIT) == 0;
    // Each window up the chain is asked for both ids before its parent is.
    for (const WindowRecord* r = record; r != nullptr; r = FindWindowRecord(r->parent)) {
        // id1 wins within one window, but id2 on a child still beats id1 on its parent.
        for (const ULONG id : {id1, id2}) {
            if (id == 0) {
                continue;
            }
            if (const PresParamValue* value = FindPresParam(*r, id, false)) {
                if (pulId != nullptr) {
                    *pulId = id;
                }
                return CopyValue(*value, id, fs, id == id1, cbBuf, pbBuf);
            }
        }
        if (!inherit || IsTopLevel(*r)) {
            break;
        }
    }
    if (pulId != nullptr) {
        *pulId = 0;
    }
    return 0;
}

BOOL WinRemovePresParam(HWND hwnd, ULONG id) {
    WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return FALSE;
    }
    const auto before = record->presParams.size();
    std::erase_if(record->presParams, [id](const PresParamValue& p) { return p.id == id; });
    // Nothing was erased, so there is no refresh and no message.
    if (record->presParams.size() == before) {
        return FALSE;
    }
    ApplyPresentation(*record);
    NotifyChange(hwnd, id, true);
    return TRUE;
}
