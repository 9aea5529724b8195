// Button controls (WC_BUTTON). Push buttons for now; check boxes and radio buttons are further
// kinds of BS_PRIMARYSTYLES that MakeButtonWidget can make.
#include "platform/pm/PmButtons.h"

#include "PmCheckButtonWidgets.h"
#include "PmClasses.h"
#include "PmText.h"
#include "PmWidgetHooks.h"
#include "PmWindowTable.h"
#include "platform/pm/PmWindows.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

class PushButtonWidget : public QPushButton, public PmWindowWidget {
public:
    PushButtonWidget(HWND hwnd, QWidget* parent) : QPushButton(parent), window(hwnd) {
        WindowTextChanged();
        WindowStyleChanged();
        connect(this, &QPushButton::clicked, this, [this] { NotifyOwner(); });
    }

    void WindowTextChanged() override {
        if (const WindowRecord* record = FindWindowRecord(window)) {
            setText(MnemonicTextForQt(record->text));
            // The mnemonic is underlined; the dialog's keyboard interface carries it out.
            setShortcut(QKeySequence());
        }
    }

    void WindowStyleChanged() override {
        if (const WindowRecord* record = FindWindowRecord(window)) {
            setDefault((record->style & BS_DEFAULT) != 0);
            setFocusPolicy((record->style & BS_NOPOINTERFOCUS) != 0 ? Qt::TabFocus
                                                                    : Qt::StrongFocus);
        }
    }

protected:
    // Enter and the arrows are the dialog's: Enter presses the button with the focus, else the
    // default one; the arrows move within the group.
    void keyPressEvent(QKeyEvent* event) override {
        if (IsDialogKey(event->key())) {
            event->ignore();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

private:
    // A push button tells its owner (else its parent): WM_COMMAND with its id, or WM_HELP for
    // a help button.
    void NotifyOwner() {
        const WindowRecord* record = FindWindowRecord(window);
        if (record == nullptr) {
            return;
        }
        const HWND target = record->owner != NULLHANDLE ? record->owner : record->parent;
        const ULONG msg = (record->style & BS_HELP) != 0 ? WM_HELP : WM_COMMAND;
        WinPostMsg(target, msg, MPFROMSHORT(record->id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    }

    HWND window;
};

std::unique_ptr<QWidget> MakeButtonWidget(WindowRecord& record, QWidget* parentWidget) {
    if (IsCheckButtonStyle(record.style)) {
        return MakeCheckButtonWidget(record, parentWidget);
    }
    return std::make_unique<PushButtonWidget>(record.hwnd, parentWidget);
}

MRESULT ButtonClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case BM_CLICK:
        if (const WindowRecord* record = FindWindowRecord(hwnd)) {
            if (auto* button = dynamic_cast<QAbstractButton*>(record->widget.get())) {
                button->click();
            }
        }
        return 0;
    case BM_SETDEFAULT:
        if (WindowRecord* record = FindWindowRecord(hwnd)) {
            if (SHORT1FROMMP(mp1) != 0) {
                record->style |= BS_DEFAULT;
            } else {
                record->style &= ~BS_DEFAULT;
            }
            NotifyStyleChanged(*record);
        }
        return TRUE;
    case BM_SETCHECK:
    case BM_QUERYCHECK:
    case BM_QUERYCHECKINDEX: return CheckButtonMessage(hwnd, msg, mp1, mp2);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace

void RegisterButtonClass() {
    WindowClass button;
    button.name = WC_BUTTON;
    button.proc = ButtonClassProc;
    button.makeWidget = MakeButtonWidget;
    button.layerMouseInput = false;
    RegisterWindowClass(std::move(button));
}
