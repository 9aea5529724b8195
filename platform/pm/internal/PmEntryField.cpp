// Entry field controls (WC_ENTRYFIELD): a Qt line edit whose text is the window text.
#include "platform/pm/PmEntryField.h"

#include "PmClasses.h"
#include "PmLineEdit.h"
#include "PmTextControlClass.h"
#include "PmWidgetHooks.h"
#include "PmWindowTable.h"
#include "platform/pm/PmWindows.h"

#include <QFocusEvent>
#include <algorithm>

namespace {

// Text and style live in the window record and this widget mirrors them. The two overrides carry a
// changed record into Qt, and TextChangedHere carries typing back into the record. Only the handle
// is kept, so a record that is already gone is simply not found.
class EntryFieldWidget : public LimitedLineEdit, public PmWindowWidget {
public:
    EntryFieldWidget(HWND hwnd, QWidget* parent) : LimitedLineEdit(parent), window(hwnd) {
        Validator().SetLimit(defaultEntryFieldTextLimit);
        WindowStyleChanged();
        WindowTextChanged();
        // Connected only after the first style and text are taken over, so the text a window is
        // created with neither marks the field as changed nor sends EN_CHANGE.
        connect(this, &QLineEdit::textChanged, this, [this] { TextChangedHere(); });
        connect(this, &QLineEdit::inputRejected, this,
                [this] { SendControlNotification(window, EN_OVERFLOW, window); });
        ready = true;
    }

    void WindowTextChanged() override {
        if (const WindowRecord* record = FindWindowRecord(window)) {
            const QString wanted = QString::fromStdString(record->text);
            // Equal text is left alone, because setting it again would move the cursor to the
            // start. After typing, the record already holds the field's text, so a refresh finds
            // nothing to do.
            if (text() != wanted) {
                SetTextFromProgram(wanted);
                setCursorPosition(0);
            }
        }
    }

    void WindowStyleChanged() override {
        if (const WindowRecord* record = FindWindowRecord(window)) {
            const ULONG style = record->style;
            setAlignment(HorizontalAlignment((style & ES_CENTER) != 0, (style & ES_RIGHT) != 0));
            setFrame((style & ES_MARGIN) != 0);
            setReadOnly((style & ES_READONLY) != 0);
            // Password mode masks only what is drawn. text() still returns the real characters,
            // and those go into the record.
            setEchoMode((style & ES_UNREADABLE) != 0 ? QLineEdit::Password : QLineEdit::Normal);
        }
    }

    // Reading clears the flag, so a second query without an edit in between answers FALSE.
    bool TakeChanged() { return std::exchange(changed, false); }

protected:
    void focusInEvent(QFocusEvent* event) override {
        LimitedLineEdit::focusInEvent(event);
        if (IsFocusChange(event->reason())) {
            SendControlNotification(window, EN_SETFOCUS, window);
        }
    }
    void focusOutEvent(QFocusEvent* event) override {
        LimitedLineEdit::focusOutEvent(event);
        if (IsFocusChange(event->reason())) {
            SendControlNotification(window, EN_KILLFOCUS, window);
        }
    }

private:
    // Activation of the window and popups move no focus between the program's windows.
    static bool IsFocusChange(Qt::FocusReason reason) {
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    }

    void TextChangedHere() {
        WindowRecord* record = FindWindowRecord(window);
        if (record == nullptr) {
            return;
        }
        // The record is updated before EN_CHANGE goes out, so an owner that looks at the window
        // text while handling the notification finds the new text.
        record->text = text().toStdString();
        changed = true;
        if (ready) {
            SendControlNotification(window, EN_CHANGE, window);
        }
    }

    HWND window;
    bool changed = false;
    bool ready = false;
};

// Null for an unknown handle, a window without a widget or a widget of another kind. The messages
// below that use the result check for that.
EntryFieldWidget* EntryFieldOf(HWND hwnd) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    return record != nullptr ? dynamic_cast<EntryFieldWidget*>(record->widget.get()) : nullptr;
}

MRESULT EntryFieldClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    EntryFieldWidget* field = EntryFieldOf(hwnd);
    switch (msg) {
    case EM_SETTEXTLIMIT:
        if (field != nullptr) {
            // The limit is kept within 0 to 32767, the non-negative range of a signed 16-bit
            // value.
            field->Validator().SetLimit(std::clamp<qsizetype>(SHORT1FROMMP(mp1), 0, 32767));
        }
        return TRUE;
    case EM_QUERYTEXTLIMIT:
        return field != nullptr ? static_cast<MRESULT>(field->Validator().Limit()) : 0;
    case EM_QUERYCHANGED: return field != nullptr && field->TakeChanged() ? TRUE : FALSE;
    case EM_QUERYSEL: {
        if (field == nullptr) {
            return 0;
        }
        // Without a selection both halves of the answer are the cursor position: cursor 5 gives
        // (5, 5). Three characters selected from 2 give (2, 5), the end being one past the last.
        const int start =
            field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
        const int length =
            field->hasSelectedText() ? static_cast<int>(field->selectedText().size()) : 0;
        return MRFROM2SHORT(start, start + length);
    }
    case EM_SETSEL:
        if (field != nullptr) {
            const int first = SHORT1FROMMP(mp1);
            const int last = SHORT2FROMMP(mp1);
            // Qt wants a start and a length where the message has two ends, so (2, 5) becomes
            // start 2, length 3.
            field->setSelection(first, last - first);
        }
        return TRUE;
    case EM_SETREADONLY:
        if (WindowRecord* record = FindWindowRecord(hwnd)) {
            // Taken before the style is written, since the reply is the old state. Only the
            // ES_READONLY bit differs in the new style.
            const BOOL previous = (record->style & ES_READONLY) != 0 ? TRUE : FALSE;
            WinSetWindowULong(hwnd, QWL_STYLE,
                              SHORT1FROMMP(mp1) != 0 ? record->style | ES_READONLY
                                                     : record->style & ~ES_READONLY);
            return previous;
        }
        return FALSE;
    case EM_QUERYREADONLY:
        return (WinQueryWindowULong(hwnd, QWL_STYLE) & ES_READONLY) != 0 ? TRUE : FALSE;
    case WM_CHAR: return TextControlCharMessage(hwnd, msg, mp1, mp2);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace

void RegisterEntryFieldClass() {
    RegisterTextControlClass<EntryFieldWidget>(WC_ENTRYFIELD, EntryFieldClassProc);
}
