// The dialog keyboard interface: Tab and Shift+Tab, the arrow keys in a group, mnemonics, Enter
// and Esc, for a dialog and the dialogs inside it (the pages of a notebook).
#include "PmDialogKeys.h"

#include "PmWindowTable.h"
#include "platform/pm/PmButtons.h"
#include "platform/pm/PmCheckButtons.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmStatics.h"
#include "platform/pm/PmWindows.h"

#include <QString>
#include <algorithm>

namespace {

constexpr int maxDepth = 32; // guards against parent cycles
constexpr ULONG staticKindMask = 0x001F;

ULONG KindOf(const WindowRecord& record) {
    return record.style & BS_PRIMARYSTYLES;
}

bool IsButton(const WindowRecord& record) {
    return record.className == WC_BUTTON;
}

bool IsPushButton(const WindowRecord& record) {
    return IsButton(record) && KindOf(record) == BS_PUSHBUTTON;
}

bool IsRadio(const WindowRecord& record) {
    return IsButton(record) &&
           (KindOf(record) == BS_RADIOBUTTON || KindOf(record) == BS_AUTORADIOBUTTON);
}

bool IsStatic(const WindowRecord& record) {
    return record.className == WC_STATIC;
}

bool Usable(const WindowRecord& record) {
    return (record.style & WS_VISIBLE) != 0 && (record.style & WS_DISABLED) == 0;
}

// The nearest dialog at or above hwnd, or 0.
HWND InnermostDialogOf(HWND hwnd) {
    int depth = 0;
    for (const WindowRecord* record = FindWindowRecord(hwnd); record != nullptr && depth < maxDepth;
         record = FindWindowRecord(record->parent), ++depth) {
        if (record->isDialog) {
            return record->hwnd;
        }
    }
    return 0;
}

bool IsInside(HWND hwnd, HWND ancestor) {
    int depth = 0;
    for (const WindowRecord* record = FindWindowRecord(hwnd); record != nullptr && depth < maxDepth;
         record = FindWindowRecord(record->parent), ++depth) {
        if (record->hwnd == ancestor) {
            return true;
        }
    }
    return false;
}

// Every visible control of the window's subtree in template order; a control's own children
// (the pages of a notebook) follow it. Hidden windows and what they hold are left out.
void CollectControls(HWND window, std::vector<HWND>& controls, int depth = 0) {
    const WindowRecord* record = FindWindowRecord(window);
    if (record == nullptr || depth > maxDepth) {
        return;
    }
    for (HWND child : record->children) {
        const WindowRecord* control = FindWindowRecord(child);
        if (control == nullptr || (control->style & WS_VISIBLE) == 0) {
            continue;
        }
        if (!control->isDialog) {
            controls.push_back(child);
        }
        CollectControls(child, controls, depth + 1);
    }
}

// The checked radio button of the group of a radio button that can take the focus, or 0.
HWND CheckedRadioOfGroup(HWND radio) {
    for (HWND member : GroupOf(radio)) {
        const WindowRecord* record = FindWindowRecord(member);
        if (record != nullptr && IsRadio(*record) && Usable(*record) &&
            WinSendMsg(member, BM_QUERYCHECK, 0, 0) != 0) {
            return member;
        }
    }
    return 0;
}

// The tab stop that stands for the window that has the focus: itself, or the stop of its radio
// group; the stops' end when none does.
std::size_t FocusIndex(const std::vector<HWND>& stops, HWND focus) {
    const auto exact = std::find(stops.begin(), stops.end(), focus);
    if (exact != stops.end()) {
        return static_cast<std::size_t>(exact - stops.begin());
    }
    const std::vector<HWND> group = GroupOf(focus);
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (std::find(group.begin(), group.end(), stops[i]) != group.end()) {
            return i;
        }
    }
    return stops.size();
}

bool MoveToTabStop(HWND dialog, HWND focus, bool forward) {
    const std::vector<HWND> stops = DialogTabStops(OutermostDialogOf(dialog));
    if (stops.empty()) {
        return false;
    }
    const std::size_t at = FocusIndex(stops, focus);
    std::size_t next = 0;
    if (at == stops.size()) {
        next = forward ? 0 : stops.size() - 1;
    } else {
        next = (at + (forward ? 1 : stops.size() - 1)) % stops.size();
    }
    WinSetFocus(HWND_DESKTOP, stops[next]);
    return true;
}

// The arrow keys on a push button or check box go to the previous or next control of its group
// that can take the focus (radio buttons move and check themselves).
bool MoveInGroup(HWND focus, bool forward) {
    const WindowRecord* record = FindWindowRecord(focus);
    if (record == nullptr || !IsButton(*record) || IsRadio(*record)) {
        return false;
    }
    std::vector<HWND> members;
    for (HWND member : GroupOf(focus)) {
        const WindowRecord* other = FindWindowRecord(member);
        if (other != nullptr && !IsStatic(*other) && Usable(*other)) {
            members.push_back(member);
        }
    }
    const auto at = std::find(members.begin(), members.end(), focus);
    if (at == members.end() || members.size() < 2) {
        return at != members.end();
    }
    const auto index = static_cast<std::size_t>(at - members.begin());
    WinSetFocus(HWND_DESKTOP,
                members[(index + (forward ? 1 : members.size() - 1)) % members.size()]);
    return true;
}

// The letter that '~' marks in a text, in lower case; 0 for none.
char32_t MnemonicOf(const std::string& text) {
    const QString source = QString::fromStdString(text);
    const qsizetype mark = source.indexOf(QLatin1Char('~'));
    if (mark < 0 || mark + 1 >= source.size()) {
        return 0;
    }
    const QList<uint> letters = source.mid(mark + 1).toCaseFolded().toUcs4();
    return letters.isEmpty() ? 0 : letters.front();
}

char32_t Folded(ULONG character) {
    const auto code = static_cast<char32_t>(character);
    const QList<uint> letters = QString::fromUcs4(&code, 1).toCaseFolded().toUcs4();
    return letters.isEmpty() ? 0 : letters.front();
}

// The window a matching control stands for: itself, or for a static the next tab stop after it.
HWND MnemonicTarget(const std::vector<HWND>& controls, std::size_t index) {
    const WindowRecord* record = FindWindowRecord(controls[index]);
    if (record == nullptr || !IsStatic(*record)) {
        return controls[index];
    }
    for (std::size_t i = index + 1; i < controls.size(); ++i) {
        const WindowRecord* next = FindWindowRecord(controls[i]);
        if (next != nullptr && !IsStatic(*next) && Usable(*next) &&
            (next->style & WS_TABSTOP) != 0) {
            return IsRadio(*next) && CheckedRadioOfGroup(controls[i]) != 0
                       ? CheckedRadioOfGroup(controls[i])
                       : controls[i];
        }
    }
    return 0;
}

// Carries out a mnemonic: a push button is pressed where the focus stays, a check box or radio
// button takes the focus and is clicked, anything else takes the focus.
void ChooseByMnemonic(HWND target) {
    const WindowRecord* record = FindWindowRecord(target);
    if (record == nullptr) {
        return;
    }
    if (IsPushButton(*record)) {
        WinSendMsg(target, BM_CLICK, 0, 0);
        return;
    }
    WinSetFocus(HWND_DESKTOP, target);
    if (IsButton(*record)) {
        WinSendMsg(target, BM_CLICK, 0, 0);
    }
}

bool PressFocusOrDefault(HWND dialog, HWND focus) {
    const HWND outer = OutermostDialogOf(dialog);
    const WindowRecord* focused = FindWindowRecord(focus);
    if (focused != nullptr && IsPushButton(*focused) && Usable(*focused) &&
        IsInside(focus, outer)) {
        WinSendMsg(focus, BM_CLICK, 0, 0);
        return true;
    }
    // The default push button of the dialog of the focus, else of the dialogs around it.
    for (HWND level = InnermostDialogOf(focus != 0 ? focus : dialog); level != 0;) {
        if (const WindowRecord* record = FindWindowRecord(level)) {
            for (HWND child : record->children) {
                const WindowRecord* button = FindWindowRecord(child);
                if (button != nullptr && IsPushButton(*button) && Usable(*button) &&
                    (button->style & BS_DEFAULT) != 0) {
                    WinPostMsg(level, WM_COMMAND, MPFROMSHORT(button->id),
                               MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
                    return true;
                }
            }
            level = InnermostDialogOf(record->parent);
        } else {
            break;
        }
    }
    return false;
}

} // namespace

std::vector<HWND> GroupOf(HWND hwnd) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    const WindowRecord* parent = record != nullptr ? FindWindowRecord(record->parent) : nullptr;
    if (parent == nullptr) {
        return {hwnd};
    }
    const std::vector<HWND>& siblings = parent->children;
    const auto at = std::find(siblings.begin(), siblings.end(), hwnd);
    if (at == siblings.end()) {
        return {hwnd};
    }
    auto first = at;
    while (first != siblings.begin()) {
        const WindowRecord* sibling = FindWindowRecord(*first);
        if (sibling != nullptr && (sibling->style & WS_GROUP) != 0) {
            break;
        }
        --first;
    }
    std::vector<HWND> group;
    for (auto it = first; it != siblings.end(); ++it) {
        const WindowRecord* sibling = FindWindowRecord(*it);
        if (it != first && sibling != nullptr && (sibling->style & WS_GROUP) != 0) {
            break;
        }
        group.push_back(*it);
    }
    return group;
}

HWND OutermostDialogOf(HWND hwnd) {
    HWND outermost = 0;
    int depth = 0;
    for (const WindowRecord* record = FindWindowRecord(hwnd); record != nullptr && depth < maxDepth;
         record = FindWindowRecord(record->parent), ++depth) {
        if (record->isDialog) {
            outermost = record->hwnd;
        }
    }
    return outermost;
}

std::vector<HWND> DialogTabStops(HWND dialog) {
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    std::vector<HWND> stops;
    for (HWND control : controls) {
        const WindowRecord* record = FindWindowRecord(control);
        if (record == nullptr || IsStatic(*record) || !Usable(*record) ||
            (record->style & WS_TABSTOP) == 0) {
            continue;
        }
        HWND stop = control;
        if (IsRadio(*record)) {
            if (const HWND checked = CheckedRadioOfGroup(control)) {
                stop = checked;
            }
        }
        if (std::find(stops.begin(), stops.end(), stop) == stops.end()) {
            stops.push_back(stop);
        }
    }
    return stops;
}

HWND MnemonicControl(HWND dialog, HWND focus, ULONG character) {
    const char32_t wanted = Folded(character);
    if (wanted == 0) {
        return 0;
    }
    std::vector<HWND> controls;
    CollectControls(OutermostDialogOf(dialog), controls);
    // The dialog that holds the focus first (a page before the notebook around it).
    const HWND near = InnermostDialogOf(focus != 0 ? focus : dialog);
    for (const bool nearOnly : {true, false}) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const WindowRecord* record = FindWindowRecord(controls[i]);
            if (record == nullptr || !Usable(*record) ||
                (nearOnly && InnermostDialogOf(controls[i]) != near)) {
                continue;
            }
            const bool marks =
                IsButton(*record) ||
                (IsStatic(*record) && ((record->style & staticKindMask) == SS_GROUPBOX ||
                                       (record->style & DT_MNEMONIC) != 0));
            if (marks && MnemonicOf(record->text) == wanted) {
                if (const HWND target = MnemonicTarget(controls, i)) {
                    return target;
                }
            }
        }
    }
    return 0;
}

bool HandleDialogKey(HWND dialog, MPARAM mp1, MPARAM mp2) {
    const USHORT flags = SHORT1FROMMP(mp1);
    if ((flags & KC_KEYUP) != 0) {
        return false;
    }
    const HWND focus = WinQueryFocus(HWND_DESKTOP);
    const USHORT key = (flags & KC_VIRTUALKEY) != 0 ? SHORT2FROMMP(mp2) : 0;
    const bool plain = (flags & (KC_CTRL | KC_ALT)) == 0;
    switch (key) {
    case VK_TAB:
        if (plain) {
            return MoveToTabStop(dialog, focus, (flags & KC_SHIFT) == 0);
        }
        break;
    case VK_BACKTAB:
        if (plain) {
            return MoveToTabStop(dialog, focus, false);
        }
        break;
    case VK_LEFT:
    case VK_UP:
        if (plain) {
            return MoveInGroup(focus, false);
        }
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (plain) {
            return MoveInGroup(focus, true);
        }
        break;
    case VK_ESC:
        if (plain) {
            WinPostMsg(OutermostDialogOf(dialog), WM_COMMAND, MPFROMSHORT(DID_CANCEL),
                       MPFROM2SHORT(CMDSRC_OTHER, FALSE));
            return true;
        }
        break;
    case VK_NEWLINE:
    case VK_ENTER:
        if (plain) {
            return PressFocusOrDefault(dialog, focus);
        }
        break;
    default: break;
    }
    // A mnemonic: with Alt, or alone while a button has the focus.
    const ULONG character = SHORT1FROMMP(mp2);
    if ((flags & KC_CHAR) == 0 || (flags & KC_CTRL) != 0 || character <= ' ') {
        return false;
    }
    const WindowRecord* focused = FindWindowRecord(focus);
    if ((flags & KC_ALT) == 0 && (focused == nullptr || !IsButton(*focused))) {
        return false;
    }
    if (const HWND target = MnemonicControl(dialog, focus, character)) {
        ChooseByMnemonic(target);
        return true;
    }
    return false;
}
