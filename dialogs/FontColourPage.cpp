// "Schrift & Farbe" (dialog 100): the clock frame's border style and the spacing between text and
// frame, stored on "~Setzen"; and the two buttons that open the colour and font palettes, from
// which the user drags onto the clock (the clock stores what is dropped on it).
#include "dialogs/FontColourPage.h"

#include "dialogs/PageControls.h"
#include "platform/pm/PmButtons.h"
#include "platform/pm/PmDialogs.h"
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmShellObjects.h"
#include "platform/pm/PmSpinButton.h"
#include "platform/pm/PmSysValues.h"
#include "platform/pm/PmWindows.h"
#include "platform/prf/ProfileAccess.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsProfile.h"

#include <algorithm>
#include <array>

namespace {

constexpr LONG lowestSpacing = 0;
constexpr LONG highestSpacing = 200;

// The radio buttons and the frame style each stands for.
struct FrameStyleChoice {
    USHORT buttonId;
    LONG frameStyle;
};

constexpr std::array<FrameStyleChoice, 3> frameStyleChoices = {{
    {FrameNoneButtonId, 0},
    {FrameThinButtonId, static_cast<LONG>(FS_BORDER)},
    {FrameDialogButtonId, static_cast<LONG>(FS_DLGBORDER)},
}};

// The key names are literals, so their data() ends in a zero.
const char* const settings = SettingsApplication.data();

void SetSpacingSpin(HWND page, USHORT spinId, LONG spacing) {
    WinSendDlgItemMsg(page, spinId, SPBM_OVERRIDESETLIMITS, MPFROMLONG(highestSpacing),
                      MPFROMLONG(lowestSpacing));
    // A stored spacing outside the limits (written by hand) is shown as the nearest limit.
    SetSpinValue(page, spinId, std::clamp(spacing, lowestSpacing, highestSpacing));
}

void FillFontColourPage(HWND page) {
    const HINI profile = OpenSettingsProfile(WinQueryAnchorBlock(page), SettingsFileName.data());
    const auto spacing = QueryProfileLongPair(profile, settings, AbstandTextKey.data())
                             .value_or(std::array<LONG, 2>{});
    SetSpacingSpin(page, HorizontalSpacingSpinId, spacing[0]);
    SetSpacingSpin(page, VerticalSpacingSpinId, spacing[1]);
    // A style none of the buttons stands for checks none of them.
    const LONG frameStyle = QueryProfileLong(profile, settings, RahmenstilKey.data()).value_or(0);
    for (const FrameStyleChoice& choice : frameStyleChoices) {
        if (choice.frameStyle == frameStyle) {
            CheckButton(page, choice.buttonId);
        }
    }
    PrfCloseProfile(profile);
}

// The frame style only when a button is checked (an unknown stored style stays as it is until
// the user picks one); the spacing always.
void ApplyFontColourPage(HWND page) {
    const HINI profile = OpenSettingsProfile(WinQueryAnchorBlock(page), SettingsFileName.data());
    for (const FrameStyleChoice& choice : frameStyleChoices) {
        if (IsButtonChecked(page, choice.buttonId)) {
            WriteProfileLong(profile, settings, RahmenstilKey.data(), choice.frameStyle);
        }
    }
    WriteProfileLongPair(profile, settings, AbstandTextKey.data(),
                         {QuerySpinValue(page, HorizontalSpacingSpinId),
                          QuerySpinValue(page, VerticalSpacingSpinId)});
    PrfCloseProfile(profile);
}

// Opens the palette, or brings it to the front when it is open already.
void OpenPalette(PCSZ paletteClass, PCSZ title) {
    WinCreateObject(paletteClass, title, "OPEN=DEFAULT", "<WP_NOWHERE>", CO_UPDATEIFEXISTS);
}

// The horizontal spacing goes down to a multiple of half the screen's horizontal alignment, so
// the frame's width keeps to that alignment.
void AlignHorizontalSpacing(HWND page) {
    const LONG spacing = QuerySpinValue(page, HorizontalSpacingSpinId);
    const LONG step = WinQuerySysValue(HWND_DESKTOP, SV_CXBYTEALIGN) / 2;
    if (step > 0 && spacing % step != 0) {
        SetSpinValue(page, HorizontalSpacingSpinId, spacing / step * step);
    }
}

} // namespace

MRESULT DialogSchriftFarbe(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG: FillFontColourPage(hwnd); return 0;
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case PageApplyCommandId: ApplyFontColourPage(hwnd); break;
        case ColourPaletteButtonId: OpenPalette(WPCLASS_COLORPALETTE, "Farbpalette"); break;
        case FontPaletteButtonId: OpenPalette(WPCLASS_FONTPALETTE, "Fontpalette"); break;
        default: break;
        }
        return 0; // a page never closes itself
    case WM_CONTROL:
        if (SHORT1FROMMP(mp1) == HorizontalSpacingSpinId && SHORT2FROMMP(mp1) == SPBN_KILLFOCUS) {
            AlignHorizontalSpacing(hwnd);
        }
        return 0;
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
