// The one-line text field inside the entry field, combo box and spin button: a text limit counted
// in Unicode characters, optional digits only, and the window's owner to notify. Private to the
// layer.
#pragma once

#include "platform/pm/PmTypes.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QValidator>
#include <string>

// Counts Unicode characters of a QString (surrogate pairs count once).
qsizetype CharacterCount(const QString& text);

// Refuses edits that would make the text longer than the limit. Text that is already longer (set
// by the program) may still be shortened.
class TextLimitValidator : public QValidator {
public:
    explicit TextLimitValidator(QObject* parent) : QValidator(parent) {}

    State validate(QString& input, int& pos) const override;

    void SetLimit(qsizetype characters) { limit = characters; }
    qsizetype Limit() const { return limit; }
    void SetDigitsOnly(bool digits, bool allowMinus) {
        digitsOnly = digits;
        minusAllowed = allowMinus;
    }
    // The text the field holds now (the base for "longer").
    void SetCurrentText(const QString& text) { current = text; }

private:
    qsizetype limit = 32; // 0: none
    bool digitsOnly = false;
    bool minusAllowed = false;
    QString current;
};

class LimitedLineEdit : public QLineEdit {
public:
    explicit LimitedLineEdit(QWidget* parent);

    TextLimitValidator& Validator() { return *validator; }
    // Sets the text without the validator (the program's text is kept whole).
    void SetTextFromProgram(const QString& text);

private:
    TextLimitValidator* validator; // owned by the line edit
};

// The window that hears the control's notifications: its owner, else its parent.
HWND NotificationTarget(HWND control);
// Sends WM_CONTROL MPFROM2SHORT(id, code) with mp2 to the control's owner; 0 when it is gone.
MRESULT SendControlNotification(HWND control, USHORT code, MPARAM mp2);

// A mouse event that reached a control's container widget over one of its inner widgets (an event
// put in for the container as a whole): hands it on to the innermost widget there. TRUE when it
// was handed on.
bool ForwardMouseToChild(QWidget* container, QMouseEvent* event);

// The Qt alignment of the ES_ / SPBS_ justification bits.
Qt::Alignment HorizontalAlignment(bool center, bool right);

// A WM_CHAR the text field uses itself (characters, editing keys); the others go to the owner.
bool IsTextFieldKey(MPARAM mp1, MPARAM mp2);
