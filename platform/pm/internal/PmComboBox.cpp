// Combo box controls (WC_COMBOBOX): an entry field and a list, the list always shown
// (CBS_SIMPLE) or dropped down (CBS_DROPDOWN, CBS_DROPDOWNLIST).
#include "platform/pm/PmComboBox.h"

#include "PmClasses.h"
#include "PmLineEdit.h"
#include "PmText.h"
#include "PmTextControlClass.h"
#include "PmWidgetHooks.h"
#include "PmWindowTable.h"
#include "platform/pm/PmEntryField.h"
#include "platform/pm/PmWindows.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegion>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int buttonWidth = 18;
// Lower bound for the rows of the dropped list, so that a short or empty list still opens at a
// usable height.
constexpr int minimumDropRows = 3;

// The list: tells which changes of its current row come from the user.
class ComboListWidget : public QListWidget {
public:
    explicit ComboListWidget(QWidget* parent) : QListWidget(parent) {}

    // True just while Qt works on a mouse press, a mouse move or a key of the list; row changes at
    // other times do not count as the user's choice.
    bool UserInput() const { return userInput; }
    std::function<void()> focusTaken;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The former value is put back afterwards instead of false, so a handler nested in another
        // does not end the outer one's user input early.
        const bool before = std::exchange(userInput, true);
        QListWidget::mousePressEvent(event);
        userInput = before;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const bool before = std::exchange(userInput, true);
        QListWidget::mouseMoveEvent(event);
        userInput = before;
    }
    void keyPressEvent(QKeyEvent* event) override {
        const bool before = std::exchange(userInput, true);
        QListWidget::keyPressEvent(event);
        userInput = before;
    }
    // Qt makes the first row current when the list gets the focus; the selection stays.
    void focusInEvent(QFocusEvent* event) override {
        // Qt has to act first; focusTaken then puts the current row back to the selected item.
        QListWidget::focusInEvent(event);
        if (focusTaken) {
            focusTaken();
        }
    }

private:
    bool userInput = false;
};

// Joins a line edit, a list and, for the drop-down kinds, a button. The items and selected are the
// actual state and the list widget is a copy of it, so list changes update the members first and
// then go through ApplyToView. The text of the field is mirrored in the window record.
class ComboBoxWidget : public QWidget, public PmWindowWidget {
public:
    ComboBoxWidget(HWND hwnd, QWidget* parent)
        : QWidget(parent), window(hwnd), field(new LimitedLineEdit(this)) {
        field->Validator().SetLimit(defaultEntryFieldTextLimit);
        setFocusProxy(field);
        field->installEventFilter(this);
        // Decided once, here: the list becomes a child or a popup, and dropButton stays null for
        // the simple kind. Other methods test that pointer to tell the kinds apart.
        const bool simple = (Style() & (CBS_DROPDOWN | CBS_DROPDOWNLIST)) == 0;
        list = new ComboListWidget(this);
        // The empty change has no effect of its own; ApplyToView still sets the current row back
        // to selected.
        list->focusTaken = [this] { ApplyToView([] {}); };
        if (!simple) {
            list->setWindowFlags(Qt::Popup);
            list->installEventFilter(this);
            dropButton = new QToolButton(this);
            dropButton->setArrowType(Qt::DownArrow);
            dropButton->setFocusPolicy(Qt::NoFocus);
            connect(dropButton, &QToolButton::clicked, this, [this] { ShowList(true); });
        }
        list->setFocusPolicy(simple ? Qt::ClickFocus : Qt::StrongFocus);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
            // Two guards: applying shuts out changes made by this class, and UserInput shuts out
            // rows that Qt makes current by itself.
            if (!applying && row >= 0 && list->UserInput()) {
                SelectItem(static_cast<SHORT>(row), true);
            }
        });
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            // The press has normally selected the row already; SelectItem then finds the selection
            // unmoved and sends no second CBN_LBSELECT. A click on the row selected before still
            // closes the list.
            SelectItem(static_cast<SHORT>(list->row(item)), true);
            ShowList(false);
        });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this] { SendControlNotification(window, CBN_ENTER, window); });
        connect(field, &QLineEdit::textChanged, this, [this] { TextChangedHere(); });
        WindowStyleChanged();
        WindowTextChanged();
        // Set last, so text put into the field during construction does not send CBN_EFCHANGE.
        ready = true;
    }

    void WindowTextChanged() override {
        if (const WindowRecord* record = FindWindowRecord(window)) {
            const QString wanted = QString::fromStdString(record->text);
            // While the user types, TextChangedHere has already stored the same text in the
            // record. Without this test, a call for that text would set it again and throw the
            // cursor to the start.
            if (field->text() != wanted) {
                field->SetTextFromProgram(wanted);
                field->setCursorPosition(0);
            }
        }
    }

    void WindowStyleChanged() override {
        field->setReadOnly((Style() & CBS_DROPDOWNLIST) != 0);
        LayOut();
    }

    // The list.
    SHORT Count() const { return static_cast<SHORT>(items.size()); }

    SHORT Insert(SHORT index, const char* text) {
        // 32767 is the largest SHORT, so the count and the index of each item fit the type that
        // the messages use.
        if (text == nullptr || items.size() >= 32767) {
            return text == nullptr ? LIT_ERROR : LIT_MEMERROR;
        }
        std::string entry = text;
        std::size_t at = items.size();
        if (index == LIT_SORTASCENDING || index == LIT_SORTDESCENDING) {
            const bool ascending = index == LIT_SORTASCENDING;
            // Finds the first item that belongs after the entry, so equal entries line up in the
            // order they came: "b" put into a, b, d goes to 2. This relies on the items being
            // sorted already. The comparison is by bytes, so "Z" comes before "a".
            const auto place = std::find_if(items.begin(), items.end(), [&](const std::string& s) {
                return ascending ? entry < s : entry > s;
            });
            at = static_cast<std::size_t>(place - items.begin());
        } else if (index >= 0) {
            // An index past the end appends: 10 in a list of 3 becomes 3.
            at = std::min<std::size_t>(static_cast<std::size_t>(index), items.size());
        } else if (index != LIT_END) {
            return LIT_ERROR;
        }
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), entry);
        // Keeps the same item selected when it is pushed down: with 2 selected, inserting at 2 or
        // before makes it 3. It has to happen before ApplyToView, which sets the row from
        // selected.
        if (selected >= 0 && static_cast<std::size_t>(selected) >= at) {
            ++selected;
        }
        ApplyToView([&] { list->insertItem(static_cast<int>(at), QString::fromStdString(entry)); });
        return static_cast<SHORT>(at);
    }

    SHORT Delete(SHORT index) {
        if (!Valid(index)) {
            return LIT_ERROR;
        }
        items.erase(items.begin() + index);
        // Deleting the selected item leaves nothing selected, though the text in the field stays.
        // An item further down moves up by one.
        if (selected == index) {
            selected = LIT_NONE;
        } else if (selected > index) {
            --selected;
        }
        // takeItem hands the item over to the caller, hence the delete.
        ApplyToView([&] { delete list->takeItem(index); });
        return Count();
    }

    void DeleteAll() {
        items.clear();
        selected = LIT_NONE;
        ApplyToView([&] { list->clear(); });
    }

    bool SelectItem(SHORT index, bool select) {
        if (!select) {
            // Deselecting LIT_NONE clears whatever is selected. A valid index that is not the
            // selected one changes nothing and still succeeds.
            if (index != LIT_NONE && !Valid(index)) {
                return false;
            }
            if (index == LIT_NONE || index == selected) {
                selected = LIT_NONE;
                ApplyToView([&] { list->setCurrentRow(-1); });
            }
            return true;
        }
        if (!Valid(index)) {
            return false;
        }
        const bool selectionMoved = selected != index;
        // Must come before ApplyToView, which would otherwise put the list back on the old row.
        selected = index;
        ApplyToView([&] { list->setCurrentRow(index); });
        const QString text = QString::fromStdString(items[static_cast<std::size_t>(index)]);
        // Done even when the selection has not moved: choosing the same item again brings its text
        // back after the user has typed over it.
        if (field->text() != text) {
            field->SetTextFromProgram(text);
            field->setCursorPosition(0);
        }
        // Comes last, so the owner finds the new selection and text in place, and not at all when
        // the same item is chosen again.
        if (selectionMoved) {
            SendControlNotification(window, CBN_LBSELECT, window);
        }
        return true;
    }

    SHORT Selection(SHORT after) const {
        if (selected == LIT_NONE) {
            return LIT_NONE;
        }
        // Lets a caller go through the selection by passing back the last answer: with 3 selected,
        // LIT_FIRST gives 3, and 3 then gives LIT_NONE.
        return after == LIT_FIRST || after < selected ? selected : LIT_NONE;
    }

    bool SetItemText(SHORT index, const char* text) {
        if (!Valid(index) || text == nullptr) {
            return false;
        }
        // Changes the item alone; the field keeps its text even if this item is the selected one.
        items[static_cast<std::size_t>(index)] = text;
        ApplyToView([&] { list->item(index)->setText(QString::fromUtf8(text)); });
        return true;
    }

    // The pointer is good until the items change next; null for an index outside the list.
    const std::string* Item(SHORT index) const {
        return Valid(index) ? &items[static_cast<std::size_t>(index)] : nullptr;
    }

    SHORT Search(USHORT flags, SHORT after, const char* text) const {
        if (text == nullptr || items.empty()) {
            return LIT_NONE;
        }
        const bool caseSensitive = (flags & LSS_CASESENSITIVE) != 0;
        const QString wanted = QString::fromUtf8(text);
        const auto matches = [&](const std::string& item) {
            const QString candidate = QString::fromStdString(item);
            const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
            // LSS_SUBSTRING wins when both flags are set; with neither, the whole text has to
            // match.
            if ((flags & LSS_SUBSTRING) != 0) {
                return candidate.contains(wanted, cs);
            }
            if ((flags & LSS_PREFIX) != 0) {
                return candidate.startsWith(wanted, cs);
            }
            return candidate.compare(wanted, cs) == 0;
        };
        const auto count = static_cast<SHORT>(items.size());
        // Starts behind after and wraps round, so that item is tried last: with 4 items and after
        // = 2, the order is 3, 0, 1, 2. An index outside the list starts at 0.
        const SHORT start = after == LIT_FIRST || !Valid(after) ? 0 : static_cast<SHORT>(after + 1);
        for (SHORT i = 0; i < count; ++i) {
            const auto index = static_cast<SHORT>((start + i) % count);
            if (matches(items[static_cast<std::size_t>(index)])) {
                return index;
            }
        }
        return LIT_NONE;
    }

    void ShowList(bool show) {
        if (dropButton == nullptr) {
            return;
        }
        if (!show) {
            list->hide();
            return;
        }
        if (list->isVisible()) {
            return;
        }
        // Comes before the rows are counted, so items that the owner inserts during this call are
        // included in the height.
        SendControlNotification(window, CBN_SHOWLIST, window);
        // Between 3 and 8 rows: one item still gets 3, twenty items get 8 and scroll.
        const int rows = std::max(minimumDropRows, std::min<int>(Count(), 8));
        // An empty list has no row to measure, so the font gives the height.
        const int rowHeight =
            list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : fontMetrics().height() + 2;
        // The window's own height below the field is used when it is larger: 5 rows of 16 need 84,
        // but a window of 120 with a field of 26 gives 94.
        const int dropHeight = std::max(height() - FieldHeight(), rows * rowHeight + 4);
        // The popup is a window of its own and is placed in screen coordinates, not in those of
        // the combo box.
        list->setGeometry(QRect(mapToGlobal(QPoint(0, FieldHeight())), QSize(width(), dropHeight)));
        list->show();
        list->setFocus(Qt::PopupFocusReason);
    }

    // The list of the simple kind is part of the window and counts as showing at all times.
    bool ListShowing() const { return dropButton == nullptr || list->isVisible(); }

    LimitedLineEdit& Field() { return *field; }
    // Asking resets the flag, so a second EM_QUERYCHANGED without a change in between answers
    // FALSE.
    bool TakeChanged() { return std::exchange(changed, false); }

protected:
    void resizeEvent(QResizeEvent* /*event*/) override { LayOut(); }
    void mousePressEvent(QMouseEvent* event) override { ForwardMouseToChild(this, event); }
    void mouseReleaseEvent(QMouseEvent* event) override { ForwardMouseToChild(this, event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { ForwardMouseToChild(this, event); }

    // Sees the keys and mouse presses of the field, and for the drop-down kinds those of the list,
    // before they do. True eats the event, false lets it go on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // The owner is told, but the key is passed on to the field.
                SendControlNotification(window, CBN_ENTER, window);
                return false;
            }
            // Has to be tested before the plain arrows, or Alt+Down would move the selection
            // instead of opening the list.
            if (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier) != 0) {
                ShowList(true);
                return true;
            }
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                // With nothing selected, both arrows go to the first item. At the ends, such as Up
                // from 0 giving -1, the selection stays, but the key is eaten all the same.
                const SHORT next = static_cast<SHORT>(
                    selected == LIT_NONE ? 0 : selected + (key->key() == Qt::Key_Down ? 1 : -1));
                if (Valid(next)) {
                    SelectItem(next, true);
                }
                return true;
            }
        }
        // The field of this kind is read-only, so a press on it opens the list as the button does.
        if (watched == field && event->type() == QEvent::MouseButtonPress &&
            (Style() & CBS_DROPDOWNLIST) != 0) {
            ShowList(true);
            return true;
        }
        if (watched == list && event->type() == QEvent::KeyPress && dropButton != nullptr) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Closing this way does not undo anything: rows reached with the arrows were selected
            // as the user moved, and Escape keeps them as Enter does.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                key->key() == Qt::Key_Escape) {
                ShowList(false);
                field->setFocus(Qt::PopupFocusReason);
                return true;
            }
        }
        return false;
    }

private:
    ULONG Style() const {
        const WindowRecord* record = FindWindowRecord(window);
        return record != nullptr ? record->style : 0;
    }

    bool Valid(SHORT index) const {
        return index >= 0 && static_cast<std::size_t>(index) < items.size();
    }

    template <typename Change>
    void ApplyToView(Change change) {
        // The list reports row changes while it is being altered; the flag keeps them from being
        // taken for choices of the user. It is plain, not counted, so change must not call
        // ApplyToView itself.
        applying = true;
        change();
        // Inserting or removing items can make Qt move the current row, so it is set back to
        // selected.
        if (list->currentRow() != selected) {
            list->setCurrentRow(selected);
        }
        applying = false;
    }

    // One text line with 10 pixels to spare, but not higher than the window: a font height of 16
    // gives 26, and a window of 20 gives 20.
    int FieldHeight() const { return std::min(height(), fontMetrics().height() + 10); }

    void LayOut() {
        const int fieldHeight = FieldHeight();
        if (dropButton != nullptr) {
            // A window 100 wide has a field of 82 with the button starting at 82. One narrower
            // than the button gets a field of width 0 rather than a negative one.
            field->setGeometry(0, 0, std::max(0, width() - buttonWidth), fieldHeight);
            dropButton->setGeometry(width() - buttonWidth, 0, buttonWidth, fieldHeight);
            // Only the field's line belongs to the window's picture; what lies below shows through.
            setMask(QRegion(0, 0, width(), fieldHeight));
        } else {
            field->setGeometry(0, 0, width(), fieldHeight);
            // The list takes what the field leaves, down to nothing when the window is just one
            // line high.
            list->setGeometry(0, fieldHeight, width(), std::max(0, height() - fieldHeight));
        }
    }

    void TextChangedHere() {
        WindowRecord* record = FindWindowRecord(window);
        if (record == nullptr) {
            return;
        }
        // Stored before the notification, so an owner that reads the window text on CBN_EFCHANGE
        // gets the new one.
        record->text = field->text().toStdString();
        changed = true;
        if (ready) {
            SendControlNotification(window, CBN_EFCHANGE, window);
        }
    }

    HWND window;
    LimitedLineEdit* field; // owned by this widget
    ComboListWidget* list = nullptr;
    QToolButton* dropButton = nullptr;
    std::vector<std::string> items;
    // An index into items or LIT_NONE; whatever inserts or removes items has to adjust it.
    SHORT selected = LIT_NONE;
    bool applying = false;
    bool changed = false;
    bool ready = false;
};

// Null when the window has no record or its widget is not a combo box; the class procedure then
// leaves the message to the default one.
ComboBoxWidget* ComboOf(HWND hwnd) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    return record != nullptr ? dynamic_cast<ComboBoxWidget*>(record->widget.get()) : nullptr;
}

// The parameter holds 16 unsigned bits; the cast brings back the sign, so that 0xFFFF is -1 again
// and the negative LIT_ values can be recognized.
SHORT IndexOf(MPARAM mp) {
    return static_cast<SHORT>(SHORT1FROMMP(mp));
}

// Widened through LONG to keep the sign: -3 goes out as -3, not as 65533.
MRESULT ShortResult(SHORT value) {
    return MRFROMLONG(static_cast<LONG>(value));
}

MRESULT ComboBoxClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    ComboBoxWidget* combo = ComboOf(hwnd);
    if (combo == nullptr) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    switch (msg) {
    case LM_QUERYITEMCOUNT: return static_cast<MRESULT>(combo->Count());
    case LM_INSERTITEM:
        return ShortResult(combo->Insert(IndexOf(mp1), static_cast<const char*>(PVOIDFROMMP(mp2))));
    case LM_DELETEITEM: return ShortResult(combo->Delete(IndexOf(mp1)));
    case LM_DELETEALL: combo->DeleteAll(); return TRUE;
    case LM_SELECTITEM:
        return combo->SelectItem(IndexOf(mp1), SHORT1FROMMP(mp2) != 0) ? TRUE : FALSE;
    case LM_QUERYSELECTION: return ShortResult(combo->Selection(IndexOf(mp1)));
    case LM_SETITEMTEXT:
        return combo->SetItemText(IndexOf(mp1), static_cast<const char*>(PVOIDFROMMP(mp2))) ? TRUE
                                                                                            : FALSE;
    case LM_QUERYITEMTEXTLENGTH: {
        const std::string* item = combo->Item(IndexOf(mp1));
        // The length is in bytes without the closing zero, so a caller needs a buffer of one byte
        // more.
        return item != nullptr ? static_cast<MRESULT>(item->size()) : ShortResult(LIT_ERROR);
    }
    case LM_QUERYITEMTEXT: {
        const std::string* item = combo->Item(static_cast<SHORT>(SHORT1FROMMP(mp1)));
        auto* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
        // The first half of mp1 is the index and the second the size of the buffer. An index
        // outside the list copies an empty text.
        const LONG size = SHORT2FROMMP(mp1);
        return static_cast<MRESULT>(CopyTextToBuffer(item != nullptr ? *item : "", size, buffer));
    }
    case LM_SEARCHSTRING:
        return ShortResult(combo->Search(SHORT1FROMMP(mp1), static_cast<SHORT>(SHORT2FROMMP(mp1)),
                                         static_cast<const char*>(PVOIDFROMMP(mp2))));
    case CBM_SHOWLIST: combo->ShowList(SHORT1FROMMP(mp1) != 0); return TRUE;
    case CBM_ISLISTSHOWING: return combo->ListShowing() ? TRUE : FALSE;
    case EM_SETTEXTLIMIT:
        // The parameter can be as large as 65535; limits above 32767 are cut to that.
        combo->Field().Validator().SetLimit(std::clamp<qsizetype>(SHORT1FROMMP(mp1), 0, 32767));
        return TRUE;
    case EM_QUERYTEXTLIMIT: return static_cast<MRESULT>(combo->Field().Validator().Limit());
    case EM_QUERYCHANGED: return combo->TakeChanged() ? TRUE : FALSE;
    case EM_SETSEL:
        // The message gives start and end, Qt wants start and length: 2 and 5 become 2 and 3.
        combo->Field().setSelection(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) - SHORT1FROMMP(mp1));
        return TRUE;
    case WM_CHAR: return TextControlCharMessage(hwnd, msg, mp1, mp2);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace

void RegisterComboBoxClass() {
    RegisterTextControlClass<ComboBoxWidget>(WC_COMBOBOX, ComboBoxClassProc);
}
