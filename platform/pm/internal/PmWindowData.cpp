// Window words, texts, class names and relations.
#include "PmText.h"
#include "PmWidgetHooks.h"
#include "PmWindowTable.h"
#include "platform/pm/PmSeam.h"
#include "platform/pm/PmWindows.h"

#include <cstring>

namespace {

// Whether size bytes starting at index lie inside the window words. The sign is tested first,
// because a negative index would become a huge unsigned number and the sum could wrap round. With
// 8 bytes of words, a 4-byte value fits at index 4 but not at 5.
bool WordFits(const WindowRecord& record, LONG index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) + size <= record.windowWords.size();
}

} // namespace

ULONG WinQueryWindowULong(HWND hwnd, LONG index) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return 0;
    }
    // Style and id live in fields of their own, so their indexes are caught before the words are
    // looked at.
    if (index == QWL_STYLE) {
        return record->style;
    }
    if (index == QWS_ID) {
        return record->id;
    }
    // Stays 0 when the index does not fit, which the caller cannot tell from a stored 0.
    ULONG value = 0;
    if (WordFits(*record, index, sizeof value)) {
        // Copied bytewise because index may be any byte offset, aligned or not.
        std::memcpy(&value, record->windowWords.data() + index, sizeof value);
    }
    return value;
}

BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) {
    WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return FALSE;
    }
    if (index == QWL_STYLE) {
        record->style = ul;
        // Sent even when the new style equals the old one.
        NotifyStyleChanged(*record);
        return TRUE;
    }
    if (!WordFits(*record, index, sizeof ul)) {
        return FALSE;
    }
    std::memcpy(record->windowWords.data() + index, &ul, sizeof ul);
    return TRUE;
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return 0;
    }
    if (index == QWS_ID) {
        // Keeps the low 16 bits: an id of 0x12345 comes back as 0x2345.
        return static_cast<USHORT>(record->id);
    }
    USHORT value = 0;
    if (WordFits(*record, index, sizeof value)) {
        std::memcpy(&value, record->windowWords.data() + index, sizeof value);
    }
    return value;
}

void* WinQueryWindowPtr(HWND hwnd, LONG index) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr || index != QWL_USER) {
        return nullptr;
    }
    return record->userPointer;
}

BOOL WinSetWindowPtr(HWND hwnd, LONG index, void* p) {
    WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr || index != QWL_USER) {
        return FALSE;
    }
    // Just the address is stored, apart from the window words; what it points to stays the
    // caller's to free.
    record->userPointer = p;
    return TRUE;
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        // An unknown window still leaves an empty string in the buffer, provided there is room for
        // the terminator.
        if (pchBuffer != nullptr && cchBufferMax > 0) {
            pchBuffer[0] = '\0';
        }
        return 0;
    }
    return CopyTextToBuffer(record->text, cchBufferMax, pchBuffer);
}

LONG WinQueryWindowTextLength(HWND hwnd) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    // Counts bytes, without a terminator.
    return record != nullptr ? static_cast<LONG>(record->text.size()) : 0;
}

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
    WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return FALSE;
    }
    // Null means an empty text; std::string must not be built from a null pointer.
    std::string text = pszText != nullptr ? pszText : "";
    if (text == record->text) {
        return TRUE; // nothing to redraw
    }
    record->text = std::move(text);
    // Comes after the store, since the notice carries only the record and the new text has to be
    // in it.
    NotifyTextChanged(*record);
    return TRUE;
}

LONG WinQueryClassName(HWND hwnd, LONG cchMax, PCH pch) {
    // The seam is asked before the table, so it can name even a handle that has no record; an
    // empty answer falls through to the record's class name.
    if (const auto& fake = CurrentPmSeam().className) {
        if (std::optional<std::string> name = fake(hwnd)) {
            return CopyTextToBuffer(*name, cchMax, pch);
        }
    }
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        if (pch != nullptr && cchMax > 0) {
            pch[0] = '\0';
        }
        return 0;
    }
    return CopyTextToBuffer(record->className, cchMax, pch);
}

HWND WinQueryWindow(HWND hwnd, LONG cmd) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return 0;
    }
    switch (cmd) {
    case QW_PARENT: return record->parent;
    case QW_OWNER: return record->owner;
    // Children are kept from top to bottom. For the list A, B, C, the top is A and the bottom C;
    // QW_NEXT of B gives C, QW_PREV gives A, and QW_NEXT of C gives 0.
    case QW_TOP: return record->children.empty() ? 0 : record->children.front();
    case QW_BOTTOM: return record->children.empty() ? 0 : record->children.back();
    case QW_NEXT:
    case QW_PREV: {
        const WindowRecord* parent = FindWindowRecord(record->parent);
        if (parent == nullptr) {
            return 0;
        }
        const auto& siblings = parent->children;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i] != hwnd) {
                continue;
            }
            if (cmd == QW_NEXT) {
                return i + 1 < siblings.size() ? siblings[i + 1] : 0;
            }
            return i > 0 ? siblings[i - 1] : 0;
        }
        return 0;
    }
    default: return 0;
    }
}

BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner) {
    WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return FALSE;
    }
    // An owner that is not in the table clears the relation, and the call still succeeds.
    record->owner = FindWindowRecord(hwndNewOwner) != nullptr ? hwndNewOwner : NULLHANDLE;
    return TRUE;
}

BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL /*fRedraw*/) {
    WindowRecord* record = FindWindowRecord(hwnd);
    WindowRecord* parent = FindWindowRecord(hwndNewParent);
    if (record == nullptr || parent == nullptr || !record->widget || !parent->widget ||
        IsTopLevel(*record)) {
        return FALSE; // only children move between parents
    }
    // Walks up from the new parent and refuses if it meets the window itself, which would close a
    // ring. If C is a child of B and B of A, moving A under C visits C, B, then A and fails.
    for (HWND up = hwndNewParent; up != NULLHANDLE; up = WinQueryWindow(up, QW_PARENT)) {
        if (up == hwnd) {
            return FALSE;
        }
    }
    // Leaving the old list before joining the new one keeps the window listed once, even when both
    // parents are the same; it then becomes the bottom child.
    if (WindowRecord* old = FindWindowRecord(record->parent)) {
        std::erase(old->children, hwnd);
    }
    record->parent = hwndNewParent;
    parent->children.push_back(hwnd);
    // Qt hides a widget when its parent changes, so visibility is set again afterwards from the
    // style.
    const bool visible = (record->style & WS_VISIBLE) != 0;
    record->widget->setParent(parent->widget.get());
    record->widget->setVisible(visible);
    return TRUE;
}

// Searches direct children only, from the top; when several share an id, the topmost wins.
HWND WinWindowFromID(HWND hwndParent, ULONG id) {
    const WindowRecord* parent = FindWindowRecord(hwndParent);
    if (parent == nullptr) {
        return 0;
    }
    for (HWND child : parent->children) {
        if (const WindowRecord* record = FindWindowRecord(child); record && record->id == id) {
            return child;
        }
    }
    return 0;
}
