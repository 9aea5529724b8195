/*
 * Owns the window records, keyed by handle, together with a reverse map from widgets to handles.
 * Lookups hide a record as soon as it is marked as being destroyed, so code outside sees it as
 * gone while FreeWindow still works on it. Destruction runs in two passes: WM_DESTROY goes down
 * the tree while the handles still resolve, then the records are released from the children
 * upwards. Messages reach a window's procedure through CallWindowProcedure, which shows them to
 * the spies first. A procedure may destroy windows, so record pointers must be looked up again
 * after such a call.
 */
#include "PmWindowTable.h"

#include "PmSession.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmTimers.h"
#include "platform/pm/PmWindows.h"

#include <algorithm>
#include <map>
#include <unordered_map>

// FreeWindow calls these so that no timer, tracking, place or z-order state outlives the handle.
void StopTimersOfWindow(HWND hwnd);        // PmTimers.cpp
void ForgetTrackingOf(HWND hwnd);          // PmTracking.cpp
void ForgetWindowSystemPlaceOf(HWND hwnd); // PmWindowSystem.cpp
void ForgetZOrderOf(HWND hwnd);            // PmZOrder.cpp

namespace {

// Only ever counts up, so a stale handle fails the lookup instead of naming a newer window.
std::uintptr_t nextHandle = 0x10000;
// Holding records by pointer keeps their addresses stable while other windows come and go.
std::map<HWND, std::unique_ptr<WindowRecord>> windows;
std::unordered_map<const QWidget*, HWND> widgetWindows;
std::vector<MessageSpy*> spies;

} // namespace

std::uintptr_t AllocateHandle() {
    return nextHandle++;
}

WindowRecord* FindWindowRecord(HWND hwnd) {
    auto found = windows.find(hwnd);
    if (found == windows.end() || found->second->destroying) {
        return nullptr;
    }
    return found->second.get();
}

// The nearest registered ancestor decides: if that window is being destroyed the result is null,
// and the search does not go on to its parent.
WindowRecord* FindWindowOfWidget(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        auto found = widgetWindows.find(w);
        if (found != widgetWindows.end()) {
            return FindWindowRecord(found->second);
        }
    }
    return nullptr;
}

// visit must not destroy windows, since the loop runs over the live table.
void ForEachWindowRecord(const std::function<void(const WindowRecord&)>& visit) {
    for (const auto& [hwnd, record] : windows) {
        if (!record->destroying) {
            visit(*record);
        }
    }
}

// The handle must be fresh from AllocateHandle. A parent without a record, such as the desktop,
// keeps no list of its children.
WindowRecord& AddWindowRecord(std::unique_ptr<WindowRecord> record) {
    WindowRecord& added = *record;
    if (WindowRecord* parent = FindWindowRecord(added.parent)) {
        parent->children.push_back(added.hwnd);
    }
    windows.emplace(added.hwnd, std::move(record));
    return added;
}

void LinkWidget(WindowRecord& record, std::unique_ptr<QWidget> widget) {
    if (record.widget) {
        // The old entry goes before the assignment below destroys the widget it points to.
        widgetWindows.erase(record.widget.get());
    }
    record.widget = std::move(widget);
    if (record.widget) {
        widgetWindows[record.widget.get()] = record.hwnd;
    }
}

bool IsTopLevel(const WindowRecord& record) {
    return record.parent == HWND_DESKTOP || record.parent == HWND_OBJECT ||
           record.parent == NULLHANDLE;
}

HWND TopLevelOf(HWND hwnd) {
    WindowRecord* record = FindWindowRecord(hwnd);
    while (record != nullptr && !IsTopLevel(*record)) {
        WindowRecord* parent = FindWindowRecord(record->parent);
        // With its parent already being destroyed, the window itself counts as the top.
        if (parent == nullptr) {
            break;
        }
        record = parent;
    }
    return record != nullptr ? record->hwnd : NULLHANDLE;
}

namespace {

void SendDestroyMessages(HWND hwnd) {
    WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return;
    }
    CallWindowProcedure(hwnd, WM_DESTROY, 0, 0, MessageDelivery::Sent);
    // The WM_DESTROY handler may itself have destroyed the window.
    record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return;
    }
    // A copy, because the handlers may change the list during the loop.
    const std::vector<HWND> children = record->children;
    for (HWND child : children) {
        SendDestroyMessages(child);
    }
}

// Does nothing for a handle no longer in the table, so repeated and nested calls are harmless.
void FreeWindow(HWND hwnd) {
    auto found = windows.find(hwnd);
    if (found == windows.end()) {
        return;
    }
    WindowRecord& record = *found->second;
    // From here on lookups fail and no message reaches the procedure. The mark also keeps windows
    // that name each other in destroyWith from recursing without end.
    record.destroying = true;
    // Each child removes itself from record.children, so the loop needs a copy.
    const std::vector<HWND> children = record.children;
    for (HWND child : children) {
        FreeWindow(child);
    }
    // Collected first, because freeing a companion erases from the map being walked.
    std::vector<HWND> companions;
    for (const auto& [other, otherRecord] : windows) {
        if (otherRecord->destroyWith == hwnd && !otherRecord->destroying) {
            companions.push_back(other);
        }
    }
    for (HWND companion : companions) {
        FreeWindow(companion);
    }
    StopTimersOfWindow(hwnd);
    ForgetTrackingOf(hwnd);
    ForgetWindowSystemPlaceOf(hwnd);
    ForgetZOrderOf(hwnd);
    DropQueuedMessages(hwnd);
    PmSession& session = Session();
    if (session.openMenu == hwnd) {
        session.openMenu = 0;
    }
    if (session.activeWindow == hwnd) {
        session.activeWindow = 0;
    }
    // Searches the map directly: FindWindowRecord would hide a parent that is itself being freed.
    if (auto parent = windows.find(record.parent); parent != windows.end()) {
        auto& siblings = parent->second->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
        if (parent->second->focusChild == hwnd) {
            parent->second->focusChild = 0;
        }
    }
    if (record.widget) {
        widgetWindows.erase(record.widget.get());
    }
    // Take the record out of the table before its widget goes, so that nothing the widget does
    // while being destroyed finds a half-destroyed window.
    std::unique_ptr<WindowRecord> owned = std::move(found->second);
    windows.erase(found);
    if (owned->className == WC_MENU && owned->widget) {
        // A menu may be destroyed from its own closing notification: Qt deletes it once that
        // has returned.
        QWidget* menu = owned->widget.release();
        // deleteLater() waits for the event loop, so the menu is hidden at once.
        menu->hide();
        menu->deleteLater();
    } else {
        owned->widget.reset();
    }
}

} // namespace

void DestroyWindowTree(HWND hwnd) {
    if (FindWindowRecord(hwnd) == nullptr) {
        return;
    }
    SendDestroyMessages(hwnd);
    FreeWindow(hwnd);
}

// Starts again from the table after each tree, which also catches windows created by WM_DESTROY
// handlers.
void DestroyAllWindows() {
    while (!windows.empty()) {
        // Top-level windows first; children go with them.
        HWND first = windows.begin()->first;
        HWND top = first;
        for (const auto& [hwnd, record] : windows) {
            if (IsTopLevel(*record) || windows.find(record->parent) == windows.end()) {
                top = hwnd;
                break;
            }
        }
        if (!windows.at(top)->destroying) {
            DestroyWindowTree(top);
        }
        // Usually finds nothing left; it removes a record that was already marked and so was
        // passed over above.
        FreeWindow(top);
    }
}

MRESULT CallWindowProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2,
                            MessageDelivery delivery) {
    WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr || record->proc == nullptr) {
        return 0;
    }
    if (!spies.empty()) {
        SpiedMessage spied{hwnd, msg, mp1, mp2, delivery, std::nullopt};
        if (msg == WM_WINDOWPOSCHANGED && mp1 != 0) {
            // Copies the new position, since mp1 points into the sender's memory and is good only
            // during the call.
            spied.swp = *static_cast<const SWP*>(PVOIDFROMMP(mp1));
        }
        // Lets a spy register or unregister from within Record without upsetting the loop.
        const std::vector<MessageSpy*> current = spies;
        for (MessageSpy* spy : current) {
            if (spy->Window() == 0 || spy->Window() == hwnd) {
                spy->Record(spied);
            }
        }
    }
    PFNWP proc = record->proc;
    return proc(hwnd, msg, mp1, mp2);
}

// The table does not own the spy, so it must be unregistered before it goes.
void RegisterSpy(MessageSpy* spy) {
    spies.push_back(spy);
}

void UnregisterSpy(MessageSpy* spy) {
    spies.erase(std::remove(spies.begin(), spies.end(), spy), spies.end());
}
