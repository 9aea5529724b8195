// The window list: a switch entry titles a top-level window and leaves it in the taskbar.
#include "platform/pm/PmSwitchList.h"

#include "PmText.h"
#include "PmWindowTable.h"

#include <map>

namespace {

std::map<HSWITCH, HWND> entries;

} // namespace

HSWITCH WinAddSwitchEntry(const SWCNTRL* pswctl) {
    if (pswctl == nullptr) {
        return 0;
    }
    WindowRecord* record = FindWindowRecord(TopLevelOf(pswctl->hwnd));
    if (record == nullptr || !record->widget) {
        return 0;
    }
    const std::string title = TextFromBytes(pswctl->szSwtitle, sizeof pswctl->szSwtitle);
    record->widget->setWindowTitle(QString::fromStdString(title));
    // A window stays out of the taskbar only when its entry asks for that.
    const bool listed = (pswctl->uchVisibility & SWL_INVISIBLE) == 0;
    if (!listed && !record->widget->isVisible()) {
        record->widget->setWindowFlag(Qt::Tool, true);
    }
    const HSWITCH handle = AllocateHandle();
    entries[handle] = record->hwnd;
    return handle;
}

ULONG WinRemoveSwitchEntry(HSWITCH hsw) {
    return entries.erase(hsw) != 0 ? 0 : 1;
}

void ForgetSwitchEntries() {
    entries.clear();
}
