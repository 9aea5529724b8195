// Message boxes, built as a dialog of the layer and run in its modal loop.
#include "platform/pm/PmMessageBox.h"

#include "PmDialogLoad.h"
#include "PmGeometry.h"
#include "PmSession.h"
#include "PmWindowTable.h"
#include "platform/pm/PmButtons.h"
#include "platform/pm/PmDialogs.h"
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmResources.h"
#include "platform/pm/PmSeam.h"
#include "platform/pm/PmStatics.h"
#include "platform/pm/PmSysValues.h"
#include "platform/pm/PmWindows.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <string>
#include <utility>

namespace {

// Shows a message box by building a dialog template in memory and running it modally. The style's
// bits select the button row, icon and default button; the text is measured with the application
// font to size the box. WinMessageBox first offers the question to an optional answer hook, then
// loads the dialog, records what Esc means for that handle, runs it and returns the id of the
// button. That record has to exist before the modal loop starts, since MessageBoxProc reads it.
struct BoxButton {
    ULONG id;
    const char* text;
};

// Buttons appear from left to right in array order, which is also what the default button index
// counts; "~" marks the mnemonic.
constexpr std::array okButtons{BoxButton{MBID_OK, "OK"}};
constexpr std::array okCancelButtons{BoxButton{MBID_OK, "OK"}, BoxButton{MBID_CANCEL, "Abbrechen"}};
constexpr std::array retryCancelButtons{BoxButton{MBID_RETRY, "~Wiederholen"},
                                        BoxButton{MBID_CANCEL, "Abbrechen"}};
constexpr std::array abortRetryIgnoreButtons{BoxButton{MBID_ABORT, "Ab~brechen"},
                                             BoxButton{MBID_RETRY, "~Wiederholen"},
                                             BoxButton{MBID_IGNORE, "~Ignorieren"}};
constexpr std::array yesNoButtons{BoxButton{MBID_YES, "~Ja"}, BoxButton{MBID_NO, "~Nein"}};
constexpr std::array yesNoCancelButtons{BoxButton{MBID_YES, "~Ja"}, BoxButton{MBID_NO, "~Nein"},
                                        BoxButton{MBID_CANCEL, "Abbrechen"}};
constexpr std::array cancelButtons{BoxButton{MBID_CANCEL, "Abbrechen"}};
constexpr std::array enterButtons{BoxButton{MBID_ENTER, "Eingabe"}};
constexpr std::array enterCancelButtons{BoxButton{MBID_ENTER, "Eingabe"},
                                        BoxButton{MBID_CANCEL, "Abbrechen"}};

// The spans point to arrays of static lifetime, so they outlive the call. An unknown value of the
// low four bits gives the single OK button.
std::span<const BoxButton> ButtonsOf(ULONG style) {
    switch (style & 0x000Fu) {
    case MB_OKCANCEL: return okCancelButtons;
    case MB_RETRYCANCEL: return retryCancelButtons;
    case MB_ABORTRETRYIGNORE: return abortRetryIgnoreButtons;
    case MB_YESNO: return yesNoButtons;
    case MB_YESNOCANCEL: return yesNoCancelButtons;
    case MB_CANCEL: return cancelButtons;
    case MB_ENTER: return enterButtons;
    case MB_ENTERCANCEL: return enterCancelButtons;
    default: return okButtons;
    }
}

// What Esc and closing the box answer: Cancel, else No, else the only or first button.
ULONG EscapeAnswer(ULONG style) {
    const auto buttons = ButtonsOf(style);
    // Abort, Retry, Ignore has neither id, so the first button, Abort, is the answer there.
    for (ULONG wanted : {MBID_CANCEL, MBID_NO}) {
        if (std::any_of(buttons.begin(), buttons.end(),
                        [wanted](const BoxButton& b) { return b.id == wanted; })) {
            return wanted;
        }
    }
    return buttons.front().id;
}

ULONG IconOf(ULONG style) {
    // A style without icon bits gives 0, for which no icon item is made and the text moves to the
    // left margin.
    switch (style & 0x00F0u) {
    case MB_ICONHAND: return SPTR_ICONERROR;
    case MB_ICONEXCLAMATION: return SPTR_ICONWARNING;
    case MB_ICONQUESTION: return SPTR_ICONQUESTION;
    case MB_ICONASTERISK: return SPTR_ICONINFORMATION;
    default: return 0;
    }
}

// What Esc answers, per open box (boxes can nest).
std::map<HWND, ULONG> escapeAnswers;

MRESULT MessageBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        // The focus starts on the default button, so that Enter answers with it.
        if (const WindowRecord* record = FindWindowRecord(hwnd)) {
            for (HWND child : record->children) {
                if ((WinQueryWindowULong(child, QWL_STYLE) & BS_DEFAULT) != 0) {
                    WinSetFocus(HWND_DESKTOP, child);
                    // TRUE tells the dialog code that the focus has been set here and must not be
                    // moved to its own choice.
                    return TRUE;
                }
            }
        }
        return FALSE;
    case WM_COMMAND: {
        const ULONG id = SHORT1FROMMP(mp1);
        // Esc arrives as DID_CANCEL from CMDSRC_OTHER, a clicked Cancel button from another
        // source. In a Yes/No box Esc thus returns MBID_NO, an id the caller expects.
        const bool escape = id == DID_CANCEL && SHORT1FROMMP(mp2) == CMDSRC_OTHER;
        WinDismissDlg(hwnd, escape ? escapeAnswers[hwnd] : id);
        return 0;
    }
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

constexpr ULONG messageBoxDialogId = 0xFFF0;
constexpr LONG margin = 12;
constexpr LONG buttonHeight = 28;
constexpr LONG buttonGap = 8;
constexpr LONG iconSize = 32;
constexpr LONG maxTextWidth = 420;

// Lays the box out in PM coordinates, where y grows upwards: the buttons stand on the bottom
// margin, icon and text above them.
DialogTemplate BuildTemplate(const std::string& text, const std::string& caption, ULONG style) {
    const QFontMetrics metrics(QApplication::font());
    // The height of 10000 leaves the text room to wrap; the returned bounds are what it really
    // takes.
    const QRect textBounds =
        metrics.boundingRect(QRect(0, 0, maxTextWidth, 10000), Qt::TextWordWrap | Qt::AlignLeft,
                             QString::fromStdString(text));
    const auto buttons = ButtonsOf(style);
    // The buttons share the width of the widest label plus 24, but at least 80.
    LONG buttonWidth = 80;
    for (const BoxButton& button : buttons) {
        buttonWidth = std::max<LONG>(buttonWidth, metrics.horizontalAdvance(button.text) + 24);
    }
    const ULONG icon = IconOf(style);
    const LONG textX = margin + (icon != 0 ? iconSize + margin : 0);
    const LONG textWidth = std::max<LONG>(textBounds.width(), 60) + 4;
    const LONG textHeight = std::max<LONG>(textBounds.height(), icon != 0 ? iconSize : 0);
    const auto count = static_cast<LONG>(buttons.size());
    // Three buttons of 80 take 3 * 80 + 2 * 8 = 256, which makes the box at least 280 wide.
    const LONG buttonsWidth = count * buttonWidth + (count - 1) * buttonGap;
    const LONG width = std::max(textX + textWidth + margin, buttonsWidth + 2 * margin);
    // With an icon and a text no higher than it, the height is 12 + 28 + 12 + 32 + 12 = 96, and
    // both icon and text start at y = 52.
    const LONG height = margin + buttonHeight + margin + textHeight + margin;

    DialogTemplate box;
    box.id = messageBoxDialogId;
    box.frame.windowClass = WC_FRAME;
    box.frame.text = caption;
    box.frame.style = FS_DLGBORDER | FS_SYSMODAL;
    box.frame.createFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
    box.frame.cx = width;
    box.frame.cy = height;
    box.frame.openPlace = true; // centred, where it leaves the clock visible
    if (icon != 0) {
        // "#" and the number appended to it: g++ 12 takes the "#" put in front of a temporary
        // for overlapping copies (-Wrestrict) when it inlines that.
        std::string iconText = "#";
        iconText += std::to_string(icon);
        box.frame.children.push_back(
            DialogItemTemplate{WC_STATIC, std::move(iconText), SS_SYSICON | WS_VISIBLE, 0, 0,
                               margin, height - margin - iconSize, iconSize, iconSize});
    }
    box.frame.children.push_back(
        DialogItemTemplate{WC_STATIC, text, SS_TEXT | DT_LEFT | DT_TOP | DT_WORDBREAK | WS_VISIBLE,
                           0, 0, textX, margin + buttonHeight + margin, textWidth, textHeight});
    const ULONG defaultIndex = (style & MB_DEFBUTTON3) != 0   ? 2
                               : (style & MB_DEFBUTTON2) != 0 ? 1
                                                              : 0;
    LONG x = (width - buttonsWidth) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ULONG buttonStyle = BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP;
        // The index is held to the last button: MB_DEFBUTTON3 in a Yes/No box makes No the
        // default.
        if (i == std::min<std::size_t>(defaultIndex, buttons.size() - 1)) {
            buttonStyle |= BS_DEFAULT;
        }
        box.frame.children.push_back(DialogItemTemplate{WC_BUTTON, buttons[i].text, buttonStyle, 0,
                                                        static_cast<USHORT>(buttons[i].id), x,
                                                        margin, buttonWidth, buttonHeight});
        x += buttonWidth + buttonGap;
    }
    return box;
}

} // namespace

ULONG WinMessageBox(HWND /*hwndParent*/, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption,
                    ULONG /*idWindow*/, ULONG flStyle) {
    const std::string text = pszText != nullptr ? pszText : "";
    const std::string caption = pszCaption != nullptr ? pszCaption : "Fehler";
    // Asked before the window system is checked, so an answer can be given without one; an empty
    // optional goes on to the real box.
    if (const auto& answer = CurrentPmSeam().messageBoxAnswer) {
        if (std::optional<ULONG> given = answer(text, caption, flStyle)) {
            return *given;
        }
    }
    if (!WindowSystemOpen() || Session().hmq == 0) {
        return MBID_ERROR;
    }
    const DialogTemplate boxTemplate = BuildTemplate(text, caption, flStyle);
    const HWND box =
        LoadDialogFromTemplate(boxTemplate, HWND_DESKTOP, hwndOwner, MessageBoxProc, nullptr);
    if (box == 0) {
        return MBID_ERROR;
    }
    // Keyed by the handle, so it can be filled only after loading.
    escapeAnswers[box] = EscapeAnswer(flStyle);
    const ULONG result = WinProcessDlg(box);
    // Dismissing a dialog ends its loop but leaves the window, so it is destroyed here.
    WinDestroyWindow(box);
    escapeAnswers.erase(box);
    // The keyboard goes back to the window the box was asked for, where the focus was.
    if (const HWND ownerFrame = TopLevelOf(hwndOwner); ownerFrame != NULLHANDLE) {
        // A hidden or destroyed owner is left alone.
        if (const WindowRecord* owner = FindWindowRecord(ownerFrame);
            owner != nullptr && (owner->style & WS_VISIBLE) != 0) {
            WinSetActiveWindow(HWND_DESKTOP, ownerFrame);
        }
    }
    // A failed dialog loop is reported in the message box's own terms.
    return result == DID_ERROR ? MBID_ERROR : result;
}
