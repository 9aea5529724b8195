/*
 * Passes changes of a window's record on to its widget. The cast gives null for a record without a
 * widget or a widget that is no PmWindowWidget, and the hook is then skipped.
 */
#include "PmWidgetHooks.h"

#include "PmAccessible.h"
#include "PmWindowTable.h"

namespace {

PmWindowWidget* HooksOf(const WindowRecord& record) {
    return dynamic_cast<PmWindowWidget*>(record.widget.get());
}

} // namespace

void NotifyTextChanged(const WindowRecord& record) {
    if (PmWindowWidget* hooks = HooksOf(record)) {
        hooks->WindowTextChanged();
    }
    // Runs with or without hooks.
    NoteAccessibleTextChanged(record);
}

void NotifyStyleChanged(const WindowRecord& record) {
    if (PmWindowWidget* hooks = HooksOf(record)) {
        hooks->WindowStyleChanged();
    }
}

void NotifyPresentationChanged(const WindowRecord& record) {
    if (PmWindowWidget* hooks = HooksOf(record)) {
        hooks->PresentationChanged();
    }
}
