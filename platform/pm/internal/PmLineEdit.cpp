// The one-line text field of the entry field, combo box and spin button.
#include "PmLineEdit.h"

#include "PmWindowTable.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmWindows.h"

#include <QCoreApplication>

// Limits and routes the input of a one-line text field. Each edit goes through the validator,
// which measures the new text against the limit and the text last recorded; the line edit records
// its text after each change. The free functions find the window to notify, send it WM_CONTROL,
// and sort out mouse events and keys.
qsizetype CharacterCount(const QString& text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone surrogate still counts: "A" and one pair are three code units but two characters.
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())) {
            ++count;
        }
    }
    return count;
}

QValidator::State TextLimitValidator::validate(QString& input, int& /*pos*/) const {
    if (digitsOnly) {
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            // isDigit accepts digits of other scripts too, hence the bound of 128; empty input
            // passes.
            if (!(c.isDigit() && c.unicode() < 128) && !(c == u'-' && i == 0 && minusAllowed)) {
                return Invalid;
            }
        }
    }
    if (limit <= 0) {
        return Acceptable;
    }
    const qsizetype count = CharacterCount(input);
    // With limit 5 and a current text of 8, an edit to 7 passes and one to 9 is refused.
    if (count <= limit || count <= CharacterCount(current)) {
        return Acceptable;
    }
    return Invalid;
}

LimitedLineEdit::LimitedLineEdit(QWidget* parent)
    : QLineEdit(parent), validator(new TextLimitValidator(this)) {
    setValidator(validator);
    // Once 8 characters are cut to 7, 7 is the new base, so 8 is refused.
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { validator->SetCurrentText(text); });
}

void LimitedLineEdit::SetTextFromProgram(const QString& text) {
    // Recorded first, so that the length check compares the text with itself.
    validator->SetCurrentText(text);
    setText(text);
}

HWND NotificationTarget(HWND control) {
    const WindowRecord* record = FindWindowRecord(control);
    if (record == nullptr) {
        return 0;
    }
    if (FindWindowRecord(record->owner) != nullptr) {
        return record->owner;
    }
    return FindWindowRecord(record->parent) != nullptr ? record->parent : 0;
}

MRESULT SendControlNotification(HWND control, USHORT code, MPARAM mp2) {
    const WindowRecord* record = FindWindowRecord(control);
    const HWND target = NotificationTarget(control);
    if (record == nullptr || target == 0) {
        return 0;
    }
    return WinSendMsg(target, WM_CONTROL, MPFROM2SHORT(record->id, code), mp2);
}

bool ForwardMouseToChild(QWidget* container, QMouseEvent* event) {
    const QPoint local = event->position().toPoint();
    QWidget* child = container->childAt(local);
    if (child == nullptr || child == container) {
        return false;
    }
    // The child needs its own coordinates; the global position stays.
    QMouseEvent forwarded(event->type(), QPointF(child->mapFrom(container, local)),
                          event->globalPosition(), event->button(), event->buttons(),
                          event->modifiers());
    QCoreApplication::sendEvent(child, &forwarded);
    return true;
}

Qt::Alignment HorizontalAlignment(bool center, bool right) {
    return (center ? Qt::AlignHCenter : right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

bool IsTextFieldKey(MPARAM mp1, MPARAM mp2) {
    const USHORT flags = SHORT1FROMMP(mp1);
    if ((flags & KC_ALT) != 0) {
        return false; // mnemonics and the dialog's keys
    }
    if ((flags & KC_VIRTUALKEY) == 0) {
        // With Ctrl held, a key counts as text only if KC_CHAR is set.
        return (flags & KC_CTRL) == 0 || (flags & KC_CHAR) != 0;
    }
    switch (SHORT2FROMMP(mp2)) {
    case VK_BACKSPACE:
    case VK_DELETE:
    case VK_INSERT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_SPACE:
    case VK_SHIFT:
    case VK_CTRL:
    case VK_ALT:
    case VK_ALTGRAF:
    case VK_CAPSLOCK:
    case VK_NUMLOCK: return true;
    default: return false;
    }
}
