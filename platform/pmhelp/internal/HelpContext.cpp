// Context help: the panel of a window and control through the program's help tables.
#include "HelpInstance.h"
#include "HelpViewer.h"
#include "platform/pm/PmButtons.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmResources.h"
#include "platform/pm/PmWindows.h"
#include "platform/pmhelp/PmHelp.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

constexpr int maxChainLength = 64; // guards against parent or owner cycles

bool IsRealWindow(HWND hwnd) {
    return hwnd != NULLHANDLE && hwnd != HWND_DESKTOP && hwnd != HWND_OBJECT &&
           WinIsWindow(WinQueryAnchorBlock(hwnd), hwnd) != FALSE;
}

// The window and the windows above it: its parents, and from a top-level window on its owners.
std::vector<HWND> WindowsUpwards(HWND hwnd) {
    std::vector<HWND> chain;
    for (HWND window = hwnd; IsRealWindow(window) && chain.size() < maxChainLength;) {
        if (std::find(chain.begin(), chain.end(), window) != chain.end()) {
            break;
        }
        chain.push_back(window);
        HWND above = WinQueryWindow(window, QW_PARENT);
        if (!IsRealWindow(above)) {
            above = WinQueryWindow(window, QW_OWNER);
        }
        window = above;
    }
    return chain;
}

bool IsHelpButton(HWND hwnd) {
    std::array<char, 8> className{};
    return hwnd != NULLHANDLE &&
           WinQueryClassName(hwnd, static_cast<LONG>(className.size()), className.data()) > 0 &&
           std::string_view(className.data()) == WC_BUTTON &&
           (WinQueryWindowULong(hwnd, QWL_STYLE) & BS_HELP) != 0;
}

USHORT WindowId(HWND hwnd) {
    return WinQueryWindowUShort(hwnd, QWS_ID);
}

const HelpTableEntry* FindWindowEntry(const HelpTable& table, USHORT windowId) {
    const auto found = std::find_if(
        table.entries.begin(), table.entries.end(),
        [windowId](const HelpTableEntry& entry) { return entry.windowId == windowId; });
    return found != table.entries.end() ? &*found : nullptr;
}

std::optional<USHORT> FindItemPanel(const HelpSubtable* subtable, USHORT itemId) {
    if (subtable == nullptr) {
        return std::nullopt;
    }
    const auto found =
        std::find_if(subtable->entries.begin(), subtable->entries.end(),
                     [itemId](const HelpSubtableEntry& entry) { return entry.itemId == itemId; });
    return found != subtable->entries.end() ? std::optional<USHORT>(found->panelId) : std::nullopt;
}

// The ids of the windows of chain before the help window.
void AppendIdsBelow(std::vector<USHORT>& ids, const std::vector<HWND>& chain, HWND helpWindow) {
    for (HWND window : chain) {
        if (window == helpWindow) {
            return;
        }
        ids.push_back(WindowId(window));
    }
}

} // namespace

BOOL DisplayContextHelp(HWND hwndDialog, USHORT idControl) {
    HelpInstance* instance = FindHelpInstance(WinQueryHelpInstance(hwndDialog));
    if (instance == nullptr) {
        instance = NewestHelpInstance();
    }
    if (instance == nullptr || !instance->helpTableId) {
        return FALSE;
    }
    const HelpTable* table = FindHelpTableResource(*instance->helpTableId);
    if (table == nullptr) {
        return FALSE;
    }
    const std::vector<HWND> dialogChain = WindowsUpwards(hwndDialog);
    HWND helpWindow = NULLHANDLE;
    const HelpTableEntry* entry = nullptr;
    for (HWND window : dialogChain) {
        if ((entry = FindWindowEntry(*table, WindowId(window))) != nullptr) {
            helpWindow = window;
            break;
        }
    }
    if (entry == nullptr) {
        return FALSE;
    }

    // The control named (for a help button, which leaves the focus where it was: the window
    // with the focus and what lies between it and the help window), then the windows from the
    // dialog up (a notebook page has an entry of its own).
    std::vector<USHORT> candidates;
    if (IsHelpButton(WinWindowFromID(hwndDialog, idControl))) {
        const std::vector<HWND> focusChain = WindowsUpwards(WinQueryFocus(HWND_DESKTOP));
        if (std::find(focusChain.begin(), focusChain.end(), helpWindow) != focusChain.end()) {
            AppendIdsBelow(candidates, focusChain, helpWindow);
        }
    } else {
        candidates.push_back(idControl);
    }
    AppendIdsBelow(candidates, dialogChain, helpWindow);

    const HelpSubtable* subtable = FindHelpSubtableResource(entry->subtableId);
    std::optional<USHORT> panel;
    for (USHORT id : candidates) {
        if ((panel = FindItemPanel(subtable, id))) {
            break;
        }
    }
    if (panel && DisplayHelpPanel(*instance, *panel)) {
        return TRUE;
    }
    if (entry->extendedHelpPanel != 0 && DisplayHelpPanel(*instance, entry->extendedHelpPanel)) {
        return TRUE;
    }
    HelpViewer& viewer = ViewerOf(*instance);
    viewer.ShowContents("Zu diesem Thema gibt es keine eigene Hilfeseite.");
    viewer.BringToFront();
    return TRUE;
}
