#include "platform/pm/PmButtons.h"
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmStatics.h"
#include "platform/pm/PmWindows.h"
#include "resources/DialogControls.h"
#include "resources/Kavoli_Dlg.h"
#include "resources/ResourceParts.h"

#include <array>
#include <string>

namespace {

// Layout in pixels, y upwards from the bottom of the dialog's client area. Rows are as high as
// a phase picture; the date lines leave room for the longest one ("Donnerstag, 15. Jan 2004")
// in a large default font.
constexpr LONG margin = 12;
constexpr LONG rowGap = 6;
constexpr LONG rowHeight = MoonBitmapSize;
constexpr LONG textGap = 12;
constexpr LONG textWidth = 210;
constexpr LONG buttonWidth = 104;
constexpr LONG buttonHeight = 30;
constexpr LONG buttonGap = 10;
constexpr LONG firstRowY = margin + buttonHeight + 14; // the bottom row
constexpr LONG dialogWidth = margin + MoonBitmapSize + textGap + textWidth + margin;
// The two push buttons side by side, centred under the rows.
constexpr LONG buttonsLeft = (dialogWidth - 2 * buttonWidth - buttonGap) / 2;
constexpr LONG dialogHeight =
    firstRowY + MoonRowCount * rowHeight + (MoonRowCount - 1) * rowGap + margin;
// The placeholders of the template, replaced before the dialog is first seen.
constexpr std::array<ULONG, MoonRowCount> placeholderPictures = {601, 602, 603, 604, 601};
constexpr const char* placeholderDate = "Montag, der 23.12.2003";

} // namespace

DialogTemplate MoonPhasesDialogTemplate() {
    DialogItemTemplate frame;
    frame.windowClass = WC_FRAME;
    frame.text = "Die nächsten Mondphasen";
    frame.style = WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | FS_SYSMODAL;
    frame.createFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
    frame.id = static_cast<USHORT>(MoonPhasesDialogId);
    frame.cx = dialogWidth;
    frame.cy = dialogHeight;

    // Pictures first, then the date lines, each from the top row down.
    for (USHORT row = 0; row < MoonRowCount; ++row) {
        const LONG y = firstRowY + (MoonRowCount - 1 - row) * (rowHeight + rowGap);
        frame.children.push_back(DialogControl(
            WC_STATIC, "#" + std::to_string(placeholderPictures[row]),
            SS_BITMAP | WS_GROUP | WS_VISIBLE, static_cast<USHORT>(FirstMoonPictureId + row),
            margin, y, MoonBitmapSize, rowHeight));
    }
    for (USHORT row = 0; row < MoonRowCount; ++row) {
        const LONG y = firstRowY + (MoonRowCount - 1 - row) * (rowHeight + rowGap);
        frame.children.push_back(DialogControl(
            WC_STATIC, placeholderDate, SS_TEXT | DT_LEFT | DT_VCENTER | WS_GROUP | WS_VISIBLE,
            static_cast<USHORT>(FirstMoonDateId + row), margin + MoonBitmapSize + textGap, y,
            textWidth, rowHeight));
    }
    frame.children.push_back(DialogControl(
        WC_BUTTON, "~Weiter", BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_GROUP | WS_VISIBLE,
        MoonNextButtonId, buttonsLeft, margin, buttonWidth, buttonHeight));
    frame.children.push_back(DialogControl(
        WC_BUTTON, "~Beenden", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, MoonCloseButtonId,
        buttonsLeft + buttonWidth + buttonGap, margin, buttonWidth, buttonHeight));
    return DialogTemplate{MoonPhasesDialogId, std::move(frame)};
}
