/*
 * Turns a key into a posted command by walking the accelerators kept in the frame's window record;
 * the first entry that matches wins, so their order matters.
 */
#include "platform/pm/PmAccelerators.h"

#include "PmAcceleratorTables.h"
#include "PmWindowTable.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmWindows.h"

#include <QChar>

namespace {

constexpr USHORT modifierFlags = AF_SHIFT | AF_CONTROL | AF_ALT;

USHORT AcceleratorModifiers(USHORT keyModifiers) {
    USHORT flags = 0;
    if ((keyModifiers & KC_SHIFT) != 0) {
        flags |= AF_SHIFT;
    }
    if ((keyModifiers & KC_CTRL) != 0) {
        flags |= AF_CONTROL;
    }
    if ((keyModifiers & KC_ALT) != 0) {
        flags |= AF_ALT;
    }
    return flags;
}

bool EntryMatches(const ACCEL& entry, const PmKey& key) {
    const USHORT modifiers = AcceleratorModifiers(key.modifiers);
    if ((entry.fs & AF_VIRTUALKEY) != 0) {
        // Without the zero test, an entry with key 0 would match keys that have no virtual key.
        return key.virtualKey != 0 && entry.key == key.virtualKey &&
               (entry.fs & modifierFlags) == modifiers;
    }
    if ((entry.fs & AF_CHAR) != 0 && key.character != 0) {
        // Characters match without regard to case; Shift is part of the character then.
        const char32_t wanted = QChar::toLower(static_cast<char32_t>(entry.key));
        const char32_t got = QChar::toLower(static_cast<char32_t>(key.character));
        // An entry for 'a' with AF_CONTROL matches Ctrl+Shift+A: both characters fold to 'a', and
        // dropping AF_SHIFT leaves AF_CONTROL on both sides.
        return wanted == got && (entry.fs & (AF_CONTROL | AF_ALT)) == (modifiers & ~AF_SHIFT);
    }
    return false;
}

} // namespace

bool TranslateAccelerator(HWND frame, const PmKey& key) {
    const WindowRecord* record = FindWindowRecord(frame);
    if (record == nullptr) {
        return false;
    }
    for (const ACCEL& entry : record->accelerators) {
        if (!EntryMatches(entry, key)) {
            continue;
        }
        const ULONG msg = (entry.fs & AF_SYSCOMMAND) != 0 ? WM_SYSCOMMAND
                          : (entry.fs & AF_HELP) != 0     ? WM_HELP
                                                          : WM_COMMAND;
        // Posted, not sent, so the command runs from the queue after this key has been dealt with.
        // An entry with both AF_SYSCOMMAND and AF_HELP gives WM_SYSCOMMAND.
        WinPostMsg(frame, msg, MPFROMSHORT(entry.cmd), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
        return true;
    }
    return false;
}
