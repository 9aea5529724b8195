// Check boxes and radio buttons of the button class (WC_BUTTON).
#include "platform/pm/PmCheckButtons.h"

#include "PmCheckButtonWidgets.h"
#include "PmDialogKeys.h"
#include "PmLineEdit.h"
#include "PmText.h"
#include "PmWidgetHooks.h"
#include "PmWindowTable.h"
#include "platform/pm/PmButtons.h"
#include "platform/pm/PmWindows.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>
#include <type_traits>
#include <vector>

namespace {

// The primary styles are values of one field, not separate flags; compare the result as a whole
// and do not test single bits.
ULONG KindOf(ULONG style) {
    return style & BS_PRIMARYSTYLES;
}

bool IsRadio(ULONG style) {
    return KindOf(style) == BS_RADIOBUTTON || KindOf(style) == BS_AUTORADIOBUTTON;
}

// The state of a button of the table, 0 for none.
USHORT CheckStateOf(HWND hwnd);
// Declared ahead because Clicked in the template changes other buttons, while the definitions need
// the finished widget types.
void SetCheckStateOf(HWND hwnd, USHORT state);

// Both kinds share the PM behaviour; Qt's own toggling and exclusivity are switched off.
template <typename Base>
class CheckButtonWidget : public Base, public PmWindowWidget {
public:
    // The two Window... calls read the record through the handle, so the record has to be in the
    // window table before the widget is made.
    CheckButtonWidget(HWND hwnd, QWidget* parent) : Base(parent), window(hwnd) {
        this->setAutoExclusive(false);
        this->setCheckable(true);
        WindowTextChanged();
        WindowStyleChanged();
        QObject::connect(this, &QAbstractButton::clicked, this, [this] { Clicked(); });
    }

    void WindowTextChanged() override {
        if (const WindowRecord* record = FindWindowRecord(window)) {
            // Qt derives a shortcut from the mnemonic whenever the text is set, so the shortcut
            // has to be cleared after setText, not before.
            this->setText(MnemonicTextForQt(record->text));
            this->setShortcut(QKeySequence()); // the dialog's keyboard interface has the mnemonic
        }
    }

    void WindowStyleChanged() override {
        if (const WindowRecord* record = FindWindowRecord(window)) {
            this->setFocusPolicy((record->style & BS_NOPOINTERFOCUS) != 0 ? Qt::TabFocus
                                                                          : Qt::StrongFocus);
            // QRadioButton has no setTristate; the compile-time test keeps this branch out of the
            // radio instantiation.
            if constexpr (std::is_same_v<Base, QCheckBox>) {
                const ULONG kind = KindOf(record->style);
                this->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
            }
        }
    }

    // The numbers are those of BM_QUERYCHECK: 0 unchecked, 1 checked, 2 the third state, which a
    // radio button does not have.
    USHORT State() const {
        if constexpr (std::is_same_v<Base, QCheckBox>) {
            switch (this->checkState()) {
            case Qt::Checked: return 1;
            case Qt::PartiallyChecked: return 2;
            default: return 0;
            }
        } else {
            return this->isChecked() ? 1 : 0;
        }
    }

    void SetState(USHORT state) {
        if constexpr (std::is_same_v<Base, QCheckBox>) {
            this->setCheckState(state == 1   ? Qt::Checked
                                : state == 2 ? Qt::PartiallyChecked
                                             : Qt::Unchecked);
        } else {
            // A radio button has two states, so 2 checks it just as 1 does.
            this->setChecked(state != 0);
        }
    }

protected:
    // The automatic kinds change their state in Clicked; the others wait for BM_SETCHECK.
    void nextCheckState() override {}

    // The arrow keys move among the radio buttons of the group, checking automatic ones.
    void keyPressEvent(QKeyEvent* event) override {
        const WindowRecord* record = FindWindowRecord(window);
        const int key = event->key();
        const bool arrow =
            key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
        if (record != nullptr && !IsRadio(record->style) && IsDialogKey(key)) {
            event->ignore(); // a check box leaves them to the dialog
            return;
        }
        // Keys other than the arrows, Enter included, go on to Qt for a radio button; the rest of
        // the method deals with its arrows.
        if (record == nullptr || !IsRadio(record->style) || !arrow) {
            Base::keyPressEvent(event);
            return;
        }
        // Disabled radio buttons and other controls of the group are left out, so the arrows step
        // over them.
        std::vector<HWND> radios;
        for (HWND member : GroupOf(window)) {
            const WindowRecord* other = FindWindowRecord(member);
            if (other != nullptr && other->className == WC_BUTTON && IsRadio(other->style) &&
                (other->style & WS_DISABLED) == 0) {
                radios.push_back(member);
            }
        }
        const auto at = std::find(radios.begin(), radios.end(), window);
        // With no other radio button to go to, nothing moves, but the key is not ignored and so
        // does not travel on to the parent.
        if (at == radios.end() || radios.size() < 2) {
            return;
        }
        const auto index = static_cast<std::size_t>(at - radios.begin());
        const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
        // Stepping back adds size - 1 so that the unsigned index cannot drop below zero. With
        // three buttons, back from 0 is (0 + 2) % 3 = 2, and forward from 2 is 3 % 3 = 0.
        const HWND next = radios[(index + (forward ? 1 : radios.size() - 1)) % radios.size()];
        WinSetFocus(HWND_DESKTOP, next);
        // BM_CLICK brings the new button to its own Clicked, which clears the others and tells the
        // owner. A plain radio button gets just the focus.
        if (KindOf(WinQueryWindowULong(next, QWL_STYLE)) == BS_AUTORADIOBUTTON) {
            WinSendMsg(next, BM_CLICK, 0, 0);
        }
    }

private:
    // Runs for clicks of the user and for BM_CLICK alike, since both end in Qt's clicked signal.
    // Qt has not changed the state by then, because nextCheckState is empty.
    void Clicked() {
        const WindowRecord* record = FindWindowRecord(window);
        if (record == nullptr) {
            return;
        }
        switch (KindOf(record->style)) {
        // Any state but 0 goes to 0, so a box that was set to 2 by message is unchecked by the
        // next click.
        case BS_AUTOCHECKBOX: SetState(State() == 0 ? 1 : 0); break;
        // Goes round 0, 1, 2 and back to 0: from 2, (2 + 1) % 3 is 0.
        case BS_AUTO3STATE: SetState(static_cast<USHORT>((State() + 1) % 3)); break;
        case BS_AUTORADIOBUTTON:
            // Only automatic radio buttons are cleared; plain ones in the same group keep their
            // state until the program changes it. Clearing does not go through Clicked, so the
            // cleared buttons send no notification.
            for (HWND member : GroupOf(window)) {
                const WindowRecord* other = FindWindowRecord(member);
                if (member != window && other != nullptr && other->className == WC_BUTTON &&
                    KindOf(other->style) == BS_AUTORADIOBUTTON) {
                    SetCheckStateOf(member, 0);
                }
            }
            SetState(1);
            break;
        default: break;
        }
        // Sent after the state has changed, so an owner that queries the button sees the new one.
        // The kinds that are not automatic reach this with their state untouched and leave it to
        // the owner to set it.
        SendControlNotification(window, BN_CLICKED, window);
    }

    HWND window;
};

using CheckBoxWidget = CheckButtonWidget<QCheckBox>;
using RadioButtonWidget = CheckButtonWidget<QRadioButton>;

// The widget's type decides, not the style, so a push button or a window without a widget gives 0.
USHORT CheckStateOf(HWND hwnd) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return 0;
    }
    if (const auto* box = dynamic_cast<const CheckBoxWidget*>(record->widget.get())) {
        return box->State();
    }
    if (const auto* radio = dynamic_cast<const RadioButtonWidget*>(record->widget.get())) {
        return radio->State();
    }
    return 0;
}

void SetCheckStateOf(HWND hwnd, USHORT state) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return;
    }
    if (auto* box = dynamic_cast<CheckBoxWidget*>(record->widget.get())) {
        box->SetState(state);
    } else if (auto* radio = dynamic_cast<RadioButtonWidget*>(record->widget.get())) {
        radio->SetState(state);
    }
}

} // namespace

// Space is not among them, so it still reaches Qt and presses the button.
bool IsDialogKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    default: return false;
    }
}

bool IsCheckButtonStyle(ULONG style) {
    switch (KindOf(style)) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE: return true;
    default: return false;
    }
}

// Whatever is not a radio kind becomes a check box, so the caller has to ask IsCheckButtonStyle
// first, as MakeButtonWidget does.
std::unique_ptr<QWidget> MakeCheckButtonWidget(WindowRecord& record, QWidget* parentWidget) {
    if (IsRadio(record.style)) {
        return std::make_unique<RadioButtonWidget>(record.hwnd, parentWidget);
    }
    return std::make_unique<CheckBoxWidget>(record.hwnd, parentWidget);
}

MRESULT CheckButtonMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM /*mp2*/) {
    switch (msg) {
    case BM_SETCHECK: {
        // Read before the change, since the message answers with the state the button had.
        const USHORT previous = CheckStateOf(hwnd);
        // Values above 2 count as 2: a request for 7 sets the third state of a check box and
        // checks a radio button.
        SetCheckStateOf(hwnd, static_cast<USHORT>(std::min<USHORT>(SHORT1FROMMP(mp1), 2)));
        return previous;
    }
    case BM_QUERYCHECK: return CheckStateOf(hwnd);
    case BM_QUERYCHECKINDEX: {
        // Counts radio buttons only, not positions in the group: with a check box, an unchecked
        // radio button and a checked one, the answer is 1. It is -1 when none is checked.
        LONG index = 0;
        for (HWND member : GroupOf(hwnd)) {
            const WindowRecord* record = FindWindowRecord(member);
            if (record == nullptr || record->className != WC_BUTTON || !IsRadio(record->style)) {
                continue;
            }
            if (CheckStateOf(member) != 0) {
                return MRFROMLONG(index);
            }
            ++index;
        }
        return MRFROMLONG(-1);
    }
    default: return 0;
    }
}
