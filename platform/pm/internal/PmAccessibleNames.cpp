// The names assistive technology reads for the windows of the layer, and keeping them current.
#include "PmAccessible.h"
#include "PmText.h"
#include "PmWindowTable.h"
#include "platform/pm/PmAccessibility.h"
#include "platform/pm/PmNotebook.h"
#include "platform/pm/PmSeam.h"
#include "platform/pm/PmStatics.h"
#include "platform/pm/PmWindows.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>
#include <algorithm>
#include <array>

namespace {

// The kind of a static is one value in the low five bits of its style, not a set of flags, so the
// masked value is compared as a whole.
constexpr ULONG staticKindMask = 0x001F;

bool IsStaticOfKind(const WindowRecord& record, ULONG kind) {
    return record.className == WC_STATIC && (record.style & staticKindMask) == kind;
}

// Controls whose text is their content, not their name: they are named by their label.
bool NamedByLabel(const WindowRecord& record) {
    return record.className == WC_ENTRYFIELD || record.className == WC_SPINBUTTON ||
           record.className == WC_COMBOBOX || record.className == WC_LISTBOX;
}

// "#123" names a resource (the picture of a static), not the window.
bool IsResourceReference(const std::string& text) {
    return text.size() > 1 && text.front() == '#' &&
           text.find_first_not_of("0123456789", 1) == std::string::npos;
}

// Walks the pages from BKA_FIRST by BKA_NEXT until the notebook answers with id 0, and gives the
// tab text of the one whose window is page. The text is empty when no page shows that window.
QString TabTextOfPage(HWND notebook, HWND page) {
    for (ULONG id =
             LONGFROMMR(WinSendMsg(notebook, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
         id != 0; id = LONGFROMMR(WinSendMsg(notebook, BKM_QUERYPAGEID, MPFROMLONG(id),
                                             MPFROM2SHORT(BKA_NEXT, 0)))) {
        if (static_cast<HWND>(WinSendMsg(notebook, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(id), 0)) ==
            page) {
            // Zero-filled, so that the text reads as empty if the notebook writes nothing into it.
            std::array<char, 256> text{};
            BOOKTEXT bookText{text.data(), static_cast<ULONG>(text.size())};
            WinSendMsg(notebook, BKM_QUERYTABTEXT, MPFROMLONG(id), MPFROMP(&bookText));
            return PlainTextForQt(text.data());
        }
    }
    return {};
}

QString TitleOfTopLevel(const WindowRecord& record) {
    const WindowRecord* top = FindWindowRecord(TopLevelOf(record.hwnd));
    if (top == nullptr) {
        return {};
    }
    // The window text of the record comes first; the title of the Qt widget stands in when that
    // text is empty.
    if (!top->text.empty()) {
        return PlainTextForQt(top->text);
    }
    return top->widget ? top->widget->windowTitle() : QString();
}

// The window of the same parent created just after this one (handles grow with creation).
const WindowRecord* CreatedAfter(const WindowRecord& record) {
    const WindowRecord* parent = FindWindowRecord(record.parent);
    if (parent == nullptr) {
        return nullptr;
    }
    // The order of the children is not relied on: the smallest handle above this one wins. With
    // siblings 5, 9 and 7, the one after 5 is 7. 0 means that no later sibling was found.
    HWND next = 0;
    for (HWND sibling : parent->children) {
        if (sibling > record.hwnd && (next == 0 || sibling < next)) {
            next = sibling;
        }
    }
    return FindWindowRecord(next);
}

// The listener of the seam is told whether or not assistive technology is active; the Qt event is
// made only when it is.
void AnnounceNameChange(const WindowRecord& record) {
    if (const auto& listener = CurrentPmSeam().accessibleChange) {
        listener(record.hwnd, AccessibleChange::Name);
    }
    if (record.widget && QAccessible::isActive()) {
        QAccessibleEvent event(record.widget.get(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

HWND LabelBefore(const WindowRecord& record) {
    const WindowRecord* parent = FindWindowRecord(record.parent);
    if (parent == nullptr) {
        return 0;
    }
    // The largest handle below this one, so just the nearest earlier sibling counts. With a text
    // 4, a button 6 and a field 9, the field has no label, because 6 lies between.
    HWND before = 0;
    for (HWND sibling : parent->children) {
        if (sibling < record.hwnd && sibling > before) {
            before = sibling;
        }
    }
    const WindowRecord* label = FindWindowRecord(before);
    if (label == nullptr ||
        !(IsStaticOfKind(*label, SS_TEXT) || IsStaticOfKind(*label, SS_GROUPBOX))) {
        return 0;
    }
    const QString text = PlainTextForQt(label->text);
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }) ? before : 0;
}

// The first source that applies decides: a name set by the program, the label before the control,
// the tab of a notebook page, the title of the top-level window, and last the window's own text.
QString AccessibleNameOf(const WindowRecord& record) {
    if (!record.accessibleName.empty()) {
        return QString::fromStdString(record.accessibleName);
    }
    // A button without text has nothing of its own to read, so it is named like a field.
    const bool byLabel =
        NamedByLabel(record) || (record.className == WC_BUTTON && record.text.empty());
    if (byLabel) {
        const WindowRecord* label = FindWindowRecord(LabelBefore(record));
        return label != nullptr ? PlainTextForQt(label->text) : QString();
    }
    // A frame that is not top-level and sits directly in a notebook is a page, and is named by its
    // tab.
    if (record.className == WC_FRAME && !IsTopLevel(record)) {
        if (const WindowRecord* parent = FindWindowRecord(record.parent);
            parent != nullptr && parent->className == WC_NOTEBOOK) {
            return TabTextOfPage(parent->hwnd, record.hwnd);
        }
    }
    if (record.className == WC_NOTEBOOK) {
        return TitleOfTopLevel(record);
    }
    if (IsTopLevel(record) && record.text.empty() && record.widget) {
        return record.widget->windowTitle();
    }
    if (IsResourceReference(record.text)) {
        return {};
    }
    return PlainTextForQt(record.text);
}

void NameAccessibleParts(const WindowRecord& record) {
    if (!NamedByLabel(record) || !record.widget) {
        return;
    }
    const QString name = AccessibleNameOf(record);
    // The widget of an entry field is itself the line edit. In the composed controls, the line
    // edit and the list are direct children, so deeper Qt internals keep their own names.
    if (qobject_cast<QLineEdit*>(record.widget.get()) != nullptr) {
        record.widget->setAccessibleName(name);
        return;
    }
    for (QWidget* part : record.widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLineEdit*>(part) != nullptr ||
            qobject_cast<QAbstractItemView*>(part) != nullptr) {
            part->setAccessibleName(name);
        }
    }
}

void NoteAccessibleTextChanged(const WindowRecord& record) {
    if (IsStaticOfKind(record, SS_TEXT) || IsStaticOfKind(record, SS_GROUPBOX)) {
        // CreatedAfter finds the candidate and LabelBefore checks the link from the other side,
        // which also applies the letter test: a text changed to ":" is not passed on as a name.
        if (const WindowRecord* labelled = CreatedAfter(record);
            labelled != nullptr && LabelBefore(*labelled) == record.hwnd) {
            NameAccessibleParts(*labelled);
            AnnounceNameChange(*labelled);
        }
    }
    // The text of an entry field is its content; Qt tells of that itself.
    if (!NamedByLabel(record) && record.accessibleName.empty()) {
        AnnounceNameChange(record);
    }
}

BOOL SetAccessibleName(HWND hwnd, std::string_view name) {
    WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return FALSE;
    }
    // Stored first, because NameAccessibleParts reads it back through AccessibleNameOf. An empty
    // name removes the set one, and the name is worked out from label or text again.
    record->accessibleName = std::string(name);
    NameAccessibleParts(*record);
    AnnounceNameChange(*record);
    return TRUE;
}
