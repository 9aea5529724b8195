/*
 * Keeps the help instances of the process and turns calls and window messages into actions of
 * their viewers. An instance is a record in one shared table, found by the handle of an object
 * window whose procedure looks the record up for each message. The same table ties application
 * windows to instances. A viewer is built only when something is first to be shown, so settings
 * that arrive earlier wait in the record.
 */
#include "HelpInstance.h"

#include "HelpLibraryFile.h"
#include "HelpViewer.h"
#include "platform/pm/PmHelpHook.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmResources.h"
#include "platform/pm/PmWindows.h"
#include "platform/pmhelp/PmHelp.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace {

constexpr PCSZ helpInstanceClass = "HelpInstance";

// The unique_ptr keeps each HelpInstance at its address while the vector grows or loses others, so
// pointers from FindHelpInstance last until that instance itself is removed.
struct HelpInstanceTable {
    std::vector<std::unique_ptr<HelpInstance>> instances; // oldest first
    std::vector<std::pair<HWND, HWND>> associations;      // application window, instance

    HelpInstanceTable() = default;
    HelpInstanceTable(const HelpInstanceTable&) = delete;
    HelpInstanceTable& operator=(const HelpInstanceTable&) = delete;
    // Viewers are widgets: after the application object has gone they can no longer be deleted,
    // and the process is ending anyway.
    ~HelpInstanceTable() {
        if (QCoreApplication::instance() == nullptr) {
            for (auto& instance : instances) {
                static_cast<void>(instance->viewer.release());
            }
        }
    }
};

HelpInstanceTable& Table() {
    static HelpInstanceTable table;
    return table;
}

bool WindowExists(HWND hwnd) {
    return hwnd != NULLHANDLE && WinIsWindow(WinQueryAnchorBlock(hwnd), hwnd) != FALSE;
}

// Erasing the record also deletes its viewer, so no pointer to the instance may be used
// afterwards. A second call for the same handle finds nothing and does nothing.
void ForgetHelpInstance(HWND hwnd) {
    HelpInstanceTable& table = Table();
    std::erase_if(table.associations, [hwnd](const auto& association) {
        return association.second == hwnd || association.first == hwnd;
    });
    std::erase_if(table.instances, [hwnd](const auto& instance) { return instance->hwnd == hwnd; });
}

MRESULT HelpInstanceProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Null for messages that arrive while WinCreateWindow is still running, since the record is
    // stored only after it returns; hence the tests below.
    HelpInstance* instance = FindHelpInstance(hwnd);
    switch (msg) {
    case HM_DISPLAY_HELP:
        if (instance == nullptr || mp2 != HM_RESOURCEID) {
            return MRFROMLONG(HMERR_INVALID_QUERY);
        }
        return DisplayHelpPanel(*instance, SHORT1FROMMP(mp1)) ? 0
                                                              : MRFROMLONG(HMERR_PANEL_NOT_FOUND);
    case HM_HELP_CONTENTS:
        if (instance != nullptr) {
            HelpViewer& viewer = ViewerOf(*instance);
            viewer.ShowContents();
            viewer.BringToFront();
        }
        return 0;
    case HM_SET_COVERPAGE_SIZE:
        if (instance == nullptr || mp1 == 0) {
            return MRFROMLONG(HMERR_INVALID_PARAMETER);
        }
        // Copied, so the caller's RECTL need not outlive the message. The copy also serves a
        // viewer that ViewerOf builds later.
        instance->coverPage = *static_cast<const RECTL*>(PVOIDFROMMP(mp1));
        if (instance->viewer) {
            instance->viewer->SetDesktopRectangle(*instance->coverPage);
        }
        return 0;
    case HM_DISMISS_WINDOW:
        if (instance != nullptr && instance->viewer) {
            instance->viewer->hide();
        }
        return 0;
    case WM_CLOSE: // closes the viewer, never the program
        if (instance != nullptr && instance->viewer) {
            instance->viewer->hide();
        }
        return 0;
    case WM_DESTROY: ForgetHelpInstance(hwnd); return 0;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Only a bad name has a code of its own; a missing directory, an unreadable file and a library
// without panels all become HMERR_LOAD_LIBRARY.
ULONG LoadErrorCode(HelpLibraryLoad result) {
    return result == HelpLibraryLoad::BadName ? HMERR_INVALID_LIBRARY_NAME : HMERR_LOAD_LIBRARY;
}

} // namespace

HelpInstance* FindHelpInstance(HWND hwnd) {
    for (const auto& instance : Table().instances) {
        if (instance->hwnd == hwnd && hwnd != NULLHANDLE) {
            return instance.get();
        }
    }
    return nullptr;
}

// New instances go to the back and erasing keeps the order: with A, B and C made in turn,
// destroying C makes B the newest.
HelpInstance* NewestHelpInstance() {
    const auto& instances = Table().instances;
    return instances.empty() ? nullptr : instances.back().get();
}

// Builds the viewer on first use and gives it the rectangle stored before by
// HM_SET_COVERPAGE_SIZE. Code that must not create one tests instance.viewer instead, as hiding
// and QueryHelpViewerState do.
HelpViewer& ViewerOf(HelpInstance& instance) {
    if (!instance.viewer) {
        instance.viewer = std::make_unique<HelpViewer>(instance.library, instance.windowTitle,
                                                       instance.showPanelIds);
        if (instance.coverPage) {
            instance.viewer->SetDesktopRectangle(*instance.coverPage);
        }
    }
    return *instance.viewer;
}

bool DisplayHelpPanel(HelpInstance& instance, USHORT panelId) {
    HelpViewer& viewer = ViewerOf(instance);
    // When the panel cannot be shown, the viewer is not brought forward, and DisplayContextHelp
    // can go on to the extended panel or the contents. The viewer object may have been created all
    // the same.
    if (!viewer.ShowPanel(panelId)) {
        return false;
    }
    viewer.BringToFront();
    return true;
}

HWND WinCreateHelpInstance(HAB hab, HELPINIT* init) {
    if (init == nullptr) {
        return 0;
    }
    // The help table and the library are checked before the window is made, so a failure up to
    // there leaves no window to destroy.
    init->ulReturnCode = HMERR_NO_ERROR;
    std::optional<USHORT> helpTableId;
    if (init->phtHelpTable != 0) {
        const USHORT id = static_cast<USHORT>(init->phtHelpTable & 0xFFFFu);
        // The high half must be all ones: 0xFFFF0005 names table 5, while a plain 5 is refused.
        if ((init->phtHelpTable & 0xFFFF0000u) != 0xFFFF0000u || init->hmodHelpTableModule != 0 ||
            FindHelpTableResource(id) == nullptr) {
            init->ulReturnCode = HMERR_INVALID_HELP_TABLE;
            return 0;
        }
        helpTableId = id;
    }
    if (init->pszHelpLibraryName == nullptr) {
        init->ulReturnCode = HMERR_INVALID_LIBRARY_NAME;
        return 0;
    }
    LoadedHelpLibrary loaded = LoadHelpLibrary(init->pszHelpLibraryName);
    if (loaded.result != HelpLibraryLoad::Loaded) {
        init->ulReturnCode = LoadErrorCode(loaded.result);
        return 0;
    }
    if (WinRegisterClass(hab, helpInstanceClass, HelpInstanceProc, 0, 0) == FALSE) {
        init->ulReturnCode = HMERR_NO_WINDOW_SYSTEM;
        return 0;
    }
    const std::string title = init->pszHelpWindowTitle != nullptr ? init->pszHelpWindowTitle : "";
    const HWND hwnd = WinCreateWindow(HWND_OBJECT, helpInstanceClass, title.c_str(), 0, 0, 0, 0, 0,
                                      NULLHANDLE, HWND_TOP, 0, nullptr, nullptr);
    if (hwnd == NULLHANDLE) {
        init->ulReturnCode = HMERR_NO_WINDOW_SYSTEM;
        return 0;
    }
    auto instance = std::make_unique<HelpInstance>();
    instance->hwnd = hwnd;
    instance->library = std::move(loaded.library);
    instance->libraryPath = std::move(loaded.path);
    instance->windowTitle = title;
    instance->showPanelIds = init->fShowPanelId != 0;
    instance->helpTableId = helpTableId;
    // Stored before the hook is set, so DisplayContextHelp finds an instance when the first help
    // request comes.
    Table().instances.push_back(std::move(instance));
    WinSetHelpHook(DisplayContextHelp); // help requests of dialogs come here
    return hwnd;
}

BOOL WinDestroyHelpInstance(HWND hwndHelpInstance) {
    if (FindHelpInstance(hwndHelpInstance) == nullptr) {
        return FALSE;
    }
    WinDestroyWindow(hwndHelpInstance);
    ForgetHelpInstance(hwndHelpInstance); // in case the window was gone already
    return TRUE;
}

ULONG QueryHelpInstanceCount() {
    return static_cast<ULONG>(Table().instances.size());
}

BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp) {
    if (!WindowExists(hwndApp)) {
        return FALSE;
    }
    HelpInstanceTable& table = Table();
    // Replaces an earlier tie of this window and clears out ties of windows that no longer exist.
    // For an instance of 0 this removal is the whole job.
    std::erase_if(table.associations, [hwndApp](const auto& association) {
        return association.first == hwndApp || !WindowExists(association.first);
    });
    if (hwndHelpInstance == NULLHANDLE) {
        return TRUE;
    }
    if (FindHelpInstance(hwndHelpInstance) == nullptr) {
        return FALSE;
    }
    table.associations.emplace_back(hwndApp, hwndHelpInstance);
    return TRUE;
}

// Looks at the window itself, then climbs, so the nearest tie wins: a control without a tie whose
// parent dialog is tied to A gets A, even if a window further up is tied to B. The limit of 64
// steps ends a cycle of parents or owners.
HWND WinQueryHelpInstance(HWND hwndApp) {
    const auto& associations = Table().associations;
    HWND window = hwndApp;
    for (int depth = 0; depth < 64 && WindowExists(window); ++depth) {
        const auto found =
            std::find_if(associations.begin(), associations.end(),
                         [window](const auto& association) { return association.first == window; });
        if (found != associations.end()) {
            return found->second;
        }
        HWND above = WinQueryWindow(window, QW_PARENT);
        if (!WindowExists(above)) {
            above = WinQueryWindow(window, QW_OWNER);
        }
        window = above;
    }
    return 0;
}

BOOL QueryHelpViewerState(HWND hwndHelpInstance, HelpViewerState* state) {
    const HelpInstance* instance = FindHelpInstance(hwndHelpInstance);
    if (instance == nullptr || state == nullptr) {
        return FALSE;
    }
    *state = HelpViewerState{};
    // Until a viewer exists, the title and rectangle come from the set-up; afterwards the viewer's
    // live values replace them.
    state->title = instance->windowTitle;
    if (instance->coverPage) {
        state->rectangle = *instance->coverPage;
    }
    if (const HelpViewer* viewer = instance->viewer.get()) {
        state->visible = viewer->isVisible() ? TRUE : FALSE;
        state->title = viewer->windowTitle().toStdString();
        state->rectangle = viewer->DesktopRectangle();
        const HelpPage& page = viewer->CurrentPage();
        // Without a page the state keeps HelpViewerPage::None from the reset above.
        if (viewer->HasPage()) {
            state->page = page.kind == HelpPageKind::Panel      ? HelpViewerPage::Panel
                          : page.kind == HelpPageKind::Contents ? HelpViewerPage::Contents
                                                                : HelpViewerPage::SearchResults;
            state->panelId = page.panelId;
        }
    }
    return TRUE;
}
