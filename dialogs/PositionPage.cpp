// "Position" (dialog 400): how the clock keeps to the desktop. "~Setzen" stores its stacking,
// whether it may be dragged, and its anchoring, taking the clock frame's place as it stands now:
// the lower-left corner for left anchoring, the right edge for right anchoring. The notebook gives
// the page the clock frame as its creation parameter (the handle itself), which the page keeps
// while it exists.
#include "dialogs/PositionPage.h"

#include "dialogs/WindowState.h"
#include "platform/pm/PmAccessibility.h"
#include "platform/pm/PmButtons.h"
#include "platform/pm/PmDialogs.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmWindows.h"
#include "platform/prf/ProfileAccess.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsProfile.h"

#include <array>

namespace {

// The page's state while it exists: the clock frame it measures; 0 when it was given none.
struct PositionPageState {
    HWND clockFrame = 0;
};

// The radio buttons and the stacking mode each stands for, in the order they are asked.
struct StackingChoice {
    USHORT buttonId;
    LONG stackingMode;
};

constexpr LONG noStacking = 0;

constexpr std::array<StackingChoice, 3> stackingChoices = {{
    {StackNoneButtonId, noStacking},
    {StackTopButtonId, static_cast<LONG>(HWND_TOP)},
    {StackBottomButtonId, static_cast<LONG>(HWND_BOTTOM)},
}};

// The key names are literals, so their data() ends in a zero.
const char* const settings = SettingsApplication.data();

bool IsChecked(HWND page, USHORT buttonId) {
    return WinSendDlgItemMsg(page, buttonId, BM_QUERYCHECK, 0, 0) != 0;
}

void Check(HWND page, USHORT buttonId) {
    WinSendDlgItemMsg(page, buttonId, BM_SETCHECK, MPFROMSHORT(1), 0);
}

void FillPositionPage(HWND page) {
    // The anchoring buttons sit at the ends of the sample clock without a text of their own.
    SetAccessibleName(WinWindowFromID(page, AnchorLeftButtonId), "linksbündig");
    SetAccessibleName(WinWindowFromID(page, AnchorRightButtonId), "rechtsbündig");
    const HINI profile = OpenSettingsProfile(WinQueryAnchorBlock(page), SettingsFileName.data());
    const LONG stackingMode = QueryProfileLong(profile, settings, PositionKey.data()).value_or(0);
    const LONG notMovable = QueryProfileLong(profile, settings, VerschiebbarKey.data()).value_or(0);
    const LONG anchor = QueryProfileLong(profile, settings, AusrichtungKey.data()).value_or(0);
    // A mode none of the buttons stands for checks none of them.
    for (const StackingChoice& choice : stackingChoices) {
        if (choice.stackingMode == stackingMode) {
            Check(page, choice.buttonId);
        }
    }
    Check(page, anchor > 0 ? AnchorRightButtonId : AnchorLeftButtonId);
    if (notMovable != 0) {
        Check(page, NotMovableCheckId);
    }
    PrfCloseProfile(profile);
}

// With no button checked (the stored mode was none of the three and the user picked none), the
// clock gets no stacking rule, which is what the page shows.
LONG CheckedStackingMode(HWND page) {
    for (const StackingChoice& choice : stackingChoices) {
        if (IsChecked(page, choice.buttonId)) {
            return choice.stackingMode;
        }
    }
    return noStacking;
}

void ApplyPositionPage(HWND page, HWND clockFrame) {
    const HINI profile = OpenSettingsProfile(WinQueryAnchorBlock(page), SettingsFileName.data());
    WriteProfileLong(profile, settings, PositionKey.data(), CheckedStackingMode(page));
    // Without a clock frame to measure, the stored place and anchoring stay as they are.
    SWP frame;
    if (WinQueryWindowPos(clockFrame, &frame) != FALSE) {
        if (IsChecked(page, AnchorLeftButtonId)) {
            WriteProfileLong(profile, settings, AusrichtungKey.data(), 0);
            WriteProfileLongPair(profile, settings, PlatzKey.data(), {frame.x, frame.y});
        } else {
            // The right edge; "Platz" keeps the clock's height on the screen.
            WriteProfileLong(profile, settings, AusrichtungKey.data(), frame.x + frame.cx);
        }
    }
    WriteProfileLong(profile, settings, VerschiebbarKey.data(),
                     IsChecked(page, NotMovableCheckId) ? 1 : 0);
    PrfCloseProfile(profile);
}

} // namespace

MRESULT DialogPosition(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        if (PositionPageState* state = MakeWindowState<PositionPageState>(hwnd)) {
            state->clockFrame = HWNDFROMMP(mp2);
        }
        FillPositionPage(hwnd);
        return 0;
    case WM_COMMAND:
        if (const PositionPageState* state = FindWindowState<PositionPageState>(hwnd);
            state != nullptr && SHORT1FROMMP(mp1) == PageApplyCommandId) {
            ApplyPositionPage(hwnd, state->clockFrame);
        }
        return 0; // a page never closes itself
    case WM_DESTROY:
        FreeWindowState<PositionPageState>(hwnd);
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
