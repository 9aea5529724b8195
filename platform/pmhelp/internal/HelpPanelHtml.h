// The viewer's pages as HTML for the text browser: a panel, the contents and search results.
// Links between panels are URLs "panel:<id>".
#pragma once

#include "HelpLibrary.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::string HelpPanelUrl(USHORT panelId);
// The panel of a "panel:<id>" URL; nothing for any other text.
std::optional<USHORT> PanelFromHelpUrl(std::string_view url);

// The panel with its title as heading ("Titel (90)" with showPanelId). Links to panels for which
// panelExists answers false show as plain text.
std::string RenderHelpPanel(const HelpPanel& panel, bool showPanelId,
                            const std::function<bool(USHORT)>& panelExists);

// A list of links to the panels under a heading, with an optional paragraph before it.
std::string RenderHelpPanelList(std::string_view heading, std::string_view note,
                                const std::vector<const HelpPanel*>& panels);
