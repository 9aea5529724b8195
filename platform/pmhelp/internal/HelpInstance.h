// The help instances: their records, the windows they are tied to, and their viewers. Private to
// the help services.
#pragma once

#include "HelpLibrary.h"
#include "platform/pm/PmTypes.h"

#include <memory>
#include <optional>
#include <string>

class HelpViewer;

struct HelpInstance {
    HWND hwnd = 0;
    std::shared_ptr<const HelpLibrary> library{};
    std::string libraryPath;
    std::string windowTitle;
    bool showPanelIds = false;
    std::optional<USHORT> helpTableId{};
    std::optional<RECTL> coverPage{};
    std::unique_ptr<HelpViewer> viewer{}; // made at the first display
};

HelpInstance* FindHelpInstance(HWND hwnd);
// The instance made last that still exists, or null.
HelpInstance* NewestHelpInstance();

// The instance's viewer, made when first needed.
HelpViewer& ViewerOf(HelpInstance& instance);

// Shows the panel and brings the viewer to the front; FALSE (nothing shown) when the panel does
// not exist.
bool DisplayHelpPanel(HelpInstance& instance, USHORT panelId);
