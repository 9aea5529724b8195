// The accessibility interfaces of the layer's windows: role, name and state from the window's
// record, children in the order of the dialog template, the notebook's tabs as page tabs, and the
// parts of controls and the decoration statics that mean nothing to a user left out.
#include "platform/pm/PmAccessibility.h"

#include "PmAccessible.h"
#include "PmText.h"
#include "PmWidgetHooks.h"
#include "PmWindowTable.h"
#include "platform/pm/PmButtons.h"
#include "platform/pm/PmNotebook.h"
#include "platform/pm/PmSeam.h"
#include "platform/pm/PmStatics.h"
#include "platform/pm/PmWindows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The low five bits of a static's style hold its kind; the rest must be masked off before
// comparing with an SS_ value.
constexpr ULONG staticKindMask = 0x001F;

ULONG StaticKind(const WindowRecord& record) {
    return record.style & staticKindMask;
}

// The kind of a button is one value within BS_PRIMARYSTYLES, not a set of flags, so the masked
// field is compared as a whole. Testing single bits would mix up kinds that share them.
bool IsCheckBoxStyle(ULONG style) {
    const ULONG kind = style & BS_PRIMARYSTYLES;
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
           kind == BS_AUTO3STATE;
}

bool IsRadioStyle(ULONG style) {
    const ULONG kind = style & BS_PRIMARYSTYLES;
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// Chooses by class name first and by style within buttons and statics. A frame inside another
// window is a pane, and isDialog counts for top-level frames alone. Classes without a case of
// their own, such as those the program registers, end at the last line.
QAccessible::Role RoleOf(const WindowRecord& record) {
    const std::string& name = record.className;
    if (name == WC_BUTTON) {
        return IsRadioStyle(record.style)      ? QAccessible::RadioButton
               : IsCheckBoxStyle(record.style) ? QAccessible::CheckBox
                                               : QAccessible::Button;
    }
    if (name == WC_STATIC) {
        switch (StaticKind(record)) {
        case SS_TEXT: return QAccessible::StaticText;
        case SS_GROUPBOX: return QAccessible::Grouping;
        case SS_BITMAP:
        case SS_ICON:
        case SS_SYSICON: return QAccessible::Graphic;
        default: return QAccessible::Client;
        }
    }
    if (name == WC_SPINBUTTON) {
        return QAccessible::SpinBox;
    }
    if (name == WC_COMBOBOX) {
        return QAccessible::ComboBox;
    }
    if (name == WC_NOTEBOOK) {
        return QAccessible::PageTabList;
    }
    if (name == WC_FRAME) {
        if (!IsTopLevel(record)) {
            return QAccessible::Pane;
        }
        return record.isDialog ? QAccessible::Dialog : QAccessible::Window;
    }
    return IsTopLevel(record) ? QAccessible::Window : QAccessible::Client;
}

// Rectangles and frames drawn by statics: decoration, nothing to read or use.
bool IsDecoration(const WindowRecord& record) {
    if (record.className != WC_STATIC) {
        return false;
    }
    const ULONG kind = StaticKind(record);
    return kind >= SS_FGNDRECT && kind <= SS_BKGNDFRAME;
}

// Accepts the record only when this very widget is the window's main widget. An inner part, such
// as the text field of a combo box, gives null here and is so not taken for the window itself.
const WindowRecord* OwnRecord(const QWidget* widget) {
    const WindowRecord* record = FindWindowOfWidget(widget);
    return record != nullptr && record->widget.get() == widget ? record : nullptr;
}

// A child widget assistive technology walks: a window of the layer that is not decoration, or a
// text field or list inside a control (the arrows and drop buttons are reached by keys).
bool ShownToAssistiveTechnology(QWidget* child) {
    // A widget that is a window of its own can still have a Qt parent. It is left out here, as are
    // menus, so that it does not appear as a part of the control.
    if (child->isWindow() || qobject_cast<QMenu*>(child) != nullptr) {
        return false;
    }
    if (const WindowRecord* record = OwnRecord(child)) {
        return !IsDecoration(*record);
    }
    return qobject_cast<QLineEdit*>(child) != nullptr ||
           qobject_cast<QAbstractItemView*>(child) != nullptr;
}

struct NotebookTab {
    ULONG id = 0;
    QString text;
};

// Follows the pages from BKA_FIRST through BKA_NEXT until the notebook answers 0. Nothing is kept
// between calls, so order and texts are those of this moment, at the price of two messages for
// each page.
std::vector<NotebookTab> NotebookTabs(HWND notebook) {
    std::vector<NotebookTab> tabs;
    for (ULONG id =
             LONGFROMMR(WinSendMsg(notebook, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
         id != 0; id = LONGFROMMR(WinSendMsg(notebook, BKM_QUERYPAGEID, MPFROMLONG(id),
                                             MPFROM2SHORT(BKA_NEXT, 0)))) {
        // Zeroed before the query, so a page for which no text is written gives an empty string
        // instead of leftover bytes. The buffer holds 256 bytes with the closing zero.
        std::array<char, 256> text{};
        BOOKTEXT bookText{text.data(), static_cast<ULONG>(text.size())};
        WinSendMsg(notebook, BKM_QUERYTABTEXT, MPFROMLONG(id), MPFROMP(&bookText));
        tabs.push_back({id, PlainTextForQt(text.data())});
    }
    return tabs;
}

ULONG TopPage(HWND notebook) {
    return LONGFROMMR(WinSendMsg(notebook, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_TOP, 0)));
}

// One tab of a notebook: it has no widget of its own; pressing it turns to its page.
class PageTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // A tab remembers the page id and not its place, so it still means the same page after others
    // are inserted or removed before it.
    PageTabAccessible(QWidget* bookWidget, HWND bookWindow, ULONG pageId)
        : book(bookWidget), notebook(bookWindow), page(pageId) {}

    // An interface can outlive its page or the whole notebook, because assistive technology holds
    // on to it. Hence the widget, the window and the page are checked again each time, and the
    // methods that query or turn the page ask here first.
    bool isValid() const override {
        if (book == nullptr || FindWindowRecord(notebook) == nullptr) {
            return false;
        }
        const std::vector<NotebookTab> tabs = NotebookTabs(notebook);
        return std::any_of(tabs.begin(), tabs.end(),
                           [this](const NotebookTab& tab) { return tab.id == page; });
    }
    // With no object behind it, Qt cannot find this interface from a QObject; TabInterface
    // therefore registers it by hand and keeps its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return book != nullptr ? book->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(book.data());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        for (const NotebookTab& tab : NotebookTabs(notebook)) {
            if (tab.id == page) {
                return tab.text;
            }
        }
        return {};
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    // The tab borrows its state from the notebook's widget. With pages 3 and 7, page 7 on top and
    // the notebook focused, tab 7 is selected and focused while tab 3 is neither; both are enabled
    // and visible as the notebook is.
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        const QWidget* widget = book.data();
        if (widget == nullptr || !isValid()) {
            state.invalid = true;
            return state;
        }
        const bool top = TopPage(notebook) == page;
        state.selected = top;
        state.focused = top && widget->hasFocus();
        state.disabled = !widget->isEnabled();
        state.invisible = !widget->isVisible();
        return state;
    }

    // The cast to the action base matters: the class has two bases, and a void pointer carries no
    // type, so returning plain this would hand Qt the address of the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && isValid()) {
            WinSendMsg(notebook, BKM_TURNTOPAGE, MPFROMLONG(page), 0);
        }
    }
    QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

    ULONG Page() const { return page; }

private:
    // Becomes null by itself when the widget is destroyed, which is what the checks for a missing
    // book rely on.
    QPointer<QWidget> book;
    HWND notebook;
    ULONG page;
};

class WindowAccessible : public QAccessibleWidget {
public:
    // The clean-up captures the shared list and not this, since Qt may delete this interface
    // before the widget's destroyed signal gets to the lambda.
    explicit WindowAccessible(QWidget* widget)
        : QAccessibleWidget(widget), tabs(std::make_shared<TabIds>()) {
        // The tabs have no object of their own: they go with the notebook's widget.
        QObject::connect(widget, &QObject::destroyed, [tabs = tabs] {
            for (const auto& [page, id] : *tabs) {
                QAccessible::deleteAccessibleInterface(id);
            }
            // The ids name nothing once their interfaces are deleted, so they must not be looked
            // up again.
            tabs->clear();
        });
    }

    QAccessible::Role role() const override {
        const WindowRecord* record = Record();
        return record != nullptr ? RoleOf(*record) : QAccessible::Client;
    }

    QString text(QAccessible::Text t) const override {
        const WindowRecord* record = Record();
        if (record == nullptr) {
            return QAccessibleWidget::text(t);
        }
        switch (t) {
        case QAccessible::Name: return AccessibleNameOf(*record);
        case QAccessible::Value:
            if (record->className == WC_SPINBUTTON || record->className == WC_COMBOBOX) {
                // A spin button or combo box keeps its value in a text field that is a direct
                // child of its widget; the search goes no deeper. Other classes, or a control
                // without such a field, report an empty value.
                if (const auto* field =
                        widget()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
                    return field->text();
                }
            }
            return {};
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const WindowRecord* record = Record();
        if (record == nullptr || record->className != WC_BUTTON) {
            return state;
        }
        if (IsCheckBoxStyle(record->style) || IsRadioStyle(record->style)) {
            state.checkable = true;
            if (const auto* box = qobject_cast<const QCheckBox*>(widget());
                box != nullptr && box->checkState() == Qt::PartiallyChecked) {
                // Qt's isChecked is true for a partially checked box too, so this case has to come
                // first. Otherwise a half-set box would be announced as checked.
                state.checkStateMixed = true;
            } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget())) {
                state.checked = button->isChecked();
            }
        } else if ((record->style & BS_DEFAULT) != 0) {
            state.defaultButton = true;
        }
        return state;
    }

    // The count, the lookup by index and the search below each build the list anew through
    // Children. They agree as long as no window or page comes or goes in between, so an index
    // should not be kept.
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        return index >= 0 && index < static_cast<int>(children.size())
                   ? children[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        // Comparing pointers works because the list is made of interfaces that Qt keeps and hands
        // out again, not of new ones for each call.
        const auto at = std::find(children.begin(), children.end(), child);
        return at != children.end() ? static_cast<int>(at - children.begin()) : -1;
    }
    // A group box frames the controls inside it; a point there is the control's.
    QAccessibleInterface* childAt(int x, int y) const override {
        // If a group box is listed before a button inside it, a point on the button first sets
        // frame, then the loop goes on and returns the button. On a bare spot of the group box
        // nothing else matches and the box itself is the answer; of several matching boxes, the
        // last one listed.
        QAccessibleInterface* frame = nullptr;
        for (QAccessibleInterface* child : Children()) {
            if (child->isValid() && !child->state().invisible && child->rect().contains(x, y)) {
                if (child->role() != QAccessible::Grouping) {
                    return child;
                }
                frame = child;
            }
        }
        return frame;
    }

    QStringList actionNames() const override {
        // The layer's action is put in front, so a client that takes the first action offered
        // presses or toggles the button and does not merely focus it.
        QStringList names = QAccessibleWidget::actionNames();
        switch (role()) {
        case QAccessible::Button: names.prepend(pressAction()); break;
        case QAccessible::CheckBox:
        case QAccessible::RadioButton: names.prepend(toggleAction()); break;
        default: break;
        }
        return names;
    }
    void doAction(const QString& action) override {
        auto* button = qobject_cast<QAbstractButton*>(widget());
        if (button != nullptr && (action == pressAction() || action == toggleAction())) {
            // Both actions end in the same click, which emits the button's signals as a user's
            // click would and does nothing while the button is disabled.
            button->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    // Nothing while the widget is still being built (Qt may ask for it then).
    const WindowRecord* Record() const { return OwnRecord(widget()); }

    // The notebook's tabs first, then the windows in the order they were created (that of the
    // dialog template), then the parts of the control.
    std::vector<QAccessibleInterface*> Children() const {
        std::vector<QAccessibleInterface*> children;
        const WindowRecord* record = Record();
        if (record == nullptr) {
            return children;
        }
        if (record->className == WC_NOTEBOOK) {
            for (const NotebookTab& tab : NotebookTabs(record->hwnd)) {
                children.push_back(TabInterface(record->hwnd, tab.id));
            }
        }
        // Sorted as a copy, so the record's own list keeps its order. Handles stand for the order
        // of creation here: children 12, 9 and 10 are read as 9, 10, 12. This holds only while
        // later windows get higher handles.
        std::vector<HWND> windows = record->children;
        std::sort(windows.begin(), windows.end());
        for (HWND child : windows) {
            const WindowRecord* childRecord = FindWindowRecord(child);
            // A child window whose widget sits inside some other widget is skipped, so that the
            // parent Qt reports for a child and the list it appears in agree.
            if (childRecord != nullptr && childRecord->widget &&
                childRecord->widget->parentWidget() == widget() &&
                ShownToAssistiveTechnology(childRecord->widget.get())) {
                if (QAccessibleInterface* face =
                        QAccessible::queryAccessibleInterface(childRecord->widget.get())) {
                    children.push_back(face);
                }
            }
        }
        for (QWidget* part : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Windows of the layer were handled by the loop above; the test for a record keeps
            // them from being listed twice.
            if (OwnRecord(part) == nullptr && ShownToAssistiveTechnology(part)) {
                if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(part)) {
                    children.push_back(face);
                }
            }
        }
        return children;
    }

    // Gives the same interface for the same page each time. A new one per call would pile up in
    // Qt's registry, look like a different tab to assistive technology and defeat the pointer
    // search in indexOfChild. A page that is removed keeps its entry, and its tab then reports
    // itself invalid.
    QAccessibleInterface* TabInterface(HWND notebook, ULONG page) const {
        for (const auto& [known, id] : *tabs) {
            if (known == page) {
                return QAccessible::accessibleInterface(id);
            }
        }
        auto* tab = new PageTabAccessible(widget(), notebook, page);
        // Registering hands the tab to Qt, which owns it from here on; the stored id is what the
        // clean-up in the constructor uses to delete it.
        tabs->emplace_back(page, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }

    using TabIds = std::vector<std::pair<ULONG, QAccessible::Id>>;
    std::shared_ptr<TabIds> tabs; // shared with the clean-up when the widget goes
};

// The widgets of the layer's windows, also while they are being built (a button announces its
// text from its constructor), except text fields and menus: Qt describes those well itself.
bool DescribedByLayer(QWidget* widget) {
    if (qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<QMenu*>(widget) != nullptr) {
        return false;
    }
    return OwnRecord(widget) != nullptr || dynamic_cast<PmWindowWidget*>(widget) != nullptr;
}

// The class name is ignored and the object itself is examined. Null means "not mine" and lets Qt
// go on to its other factories.
QAccessibleInterface* LayerAccessibleFactory(const QString& /*className*/, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr && DescribedByLayer(widget) ? new WindowAccessible(widget) : nullptr;
}

// Group boxes and nested frames both come out as "panel", so the name alone does not tell them
// apart. A role without a name here keeps its number, which makes it visible in a summary instead
// of lost.
std::string RoleName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button: return "push button";
    case QAccessible::CheckBox: return "check box";
    case QAccessible::RadioButton: return "radio button";
    case QAccessible::SpinBox: return "spin button";
    case QAccessible::EditableText: return "text";
    case QAccessible::List: return "list";
    case QAccessible::ListItem: return "list item";
    case QAccessible::PageTab: return "page tab";
    case QAccessible::PageTabList: return "page tab list";
    case QAccessible::StaticText: return "label";
    case QAccessible::Grouping: return "panel";
    case QAccessible::Pane: return "panel";
    case QAccessible::Dialog: return "dialog";
    case QAccessible::Window: return "frame";
    case QAccessible::ComboBox: return "combo box";
    case QAccessible::Graphic: return "image";
    case QAccessible::Client: return "filler";
    default: return "role " + std::to_string(static_cast<int>(role));
    }
}

// The names come in the order of this table, whatever was set first. Disabled and invisible are
// turned round into "enabled" and "showing": a state with nothing but selected set gives
// "enabled", "selected", "showing".
std::vector<std::string> StateNames(const QAccessible::State& state) {
    const std::array<std::pair<bool, const char*>, 8> named = {{
        {state.checked != 0, "checked"},
        {state.focused != 0, "focused"},
        {state.disabled == 0, "enabled"},
        {state.selected != 0, "selected"},
        {state.focusable != 0, "focusable"},
        {state.invisible == 0, "showing"},
        {state.editable != 0, "editable"},
        {state.defaultButton != 0, "default"},
    }};
    std::vector<std::string> names;
    for (const auto& [holds, name] : named) {
        if (holds) {
            names.emplace_back(name);
        }
    }
    return names;
}

// Goes down the tree by recursion, in child order. Hidden children are included and merely lack
// "showing", and an index that yields no interface is passed over.
AccessibleSummary Summarize(QAccessibleInterface* face) {
    AccessibleSummary summary;
    summary.role = RoleName(face->role());
    summary.name = face->text(QAccessible::Name).toStdString();
    summary.states = StateNames(face->state());
    for (int i = 0; i < face->childCount(); ++i) {
        if (QAccessibleInterface* child = face->child(i)) {
            summary.children.push_back(Summarize(child));
        }
    }
    return summary;
}

} // namespace

void InstallAccessibility() {
    // Asked after Qt's own factory, so that the layer's windows are described by the layer.
    QAccessible::removeFactory(LayerAccessibleFactory);
    // Qt asks the factory installed last first, and installing one that is already listed changes
    // nothing. Removing it beforehand thus moves it to the front of the search, and calling this
    // function again does no harm.
    QAccessible::installFactory(LayerAccessibleFactory);
}

void NoteAccessiblePageTurned(HWND notebook, ULONG page) {
    const WindowRecord* record = FindWindowRecord(notebook);
    if (record == nullptr || !record->widget) {
        return;
    }
    // The listener is told before the test for active assistive technology, so it hears of page
    // turns even when no such program runs.
    if (const auto& listener = CurrentPmSeam().accessibleChange) {
        listener(notebook, AccessibleChange::PageSelected);
    }
    if (!QAccessible::isActive()) {
        return;
    }
    QWidget* widget = record->widget.get();
    QAccessibleInterface* book = QAccessible::queryAccessibleInterface(widget);
    if (book == nullptr) {
        return;
    }
    // The tabs come first among the notebook's children, in page order.
    const std::vector<NotebookTab> tabs = NotebookTabs(notebook);
    const auto at = std::find_if(tabs.begin(), tabs.end(),
                                 [page](const NotebookTab& tab) { return tab.id == page; });
    if (at == tabs.end()) {
        return;
    }
    // The place among the tabs serves directly as the child index because Children lists tabs
    // before anything else. With pages 3, 7 and 9, turning to 7 reports child 1. Putting other
    // children first would make these events point at the wrong one.
    const int index = static_cast<int>(at - tabs.begin());
    QAccessible::State changed;
    // In this event the flag says which state changed, not its new value; the receiver reads that
    // from the tab's own state.
    changed.selected = true;
    QAccessibleStateChangeEvent selected(widget, changed);
    selected.setChild(index);
    QAccessible::updateAccessibility(&selected);
    // Matches PageTabAccessible::state, where the top tab has the focus when the notebook's widget
    // does. Without this test, a page turned by the program would seem to pull the focus to the
    // notebook.
    if (widget->hasFocus()) {
        QAccessibleEvent focus(widget, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
}

std::optional<AccessibleSummary> QueryAccessibleSummary(HWND hwnd) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr || !record->widget) {
        return std::nullopt;
    }
    // Takes the same route through Qt's factories as assistive technology does, so the summary
    // shows what such a program would get. It does not depend on whether one is active.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(record->widget.get());
    if (face == nullptr) {
        return std::nullopt;
    }
    return Summarize(face);
}
