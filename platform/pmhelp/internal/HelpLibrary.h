// The help library: panels with ids, titles and a light markup, read from the project's own UTF-8
// text format (docs/help-library.md). Reading never fails: faults are reported with their line,
// and every panel that can be read is kept.
#pragma once

#include "platform/cp/Os2Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A run of text with one look. A link's text is the link's words (or the target's title).
struct HelpSpan {
    std::string text;
    bool bold = false;
    bool code = false;
    std::optional<USHORT> link{}; // the target panel
};

enum class HelpBlockKind { Paragraph, ListItem, Heading };

struct HelpBlock {
    HelpBlockKind kind = HelpBlockKind::Paragraph;
    std::vector<HelpSpan> spans{};
};

struct HelpPanel {
    USHORT id = 0;
    std::string title;
    std::vector<HelpBlock> blocks{};
    int line = 0; // of its ":panel" line
};

struct HelpLibraryError {
    int line = 0;
    std::string message; // German, for the library's author
};

struct HelpLibrary {
    std::vector<HelpPanel> panels{}; // in the order of the file
    std::vector<HelpLibraryError> errors{};

    const HelpPanel* FindPanel(USHORT id) const;
};

// The id of the help-for-help panel; a link to it is always valid, because the viewer has its own
// when the library brings none.
inline constexpr USHORT HelpForHelpPanelId = 0;

HelpLibrary ParseHelpLibrary(std::string_view text);

// The panel's title and text without markup, for searching.
std::string HelpPanelPlainText(const HelpPanel& panel);

// The ids of the panels the panel links to, in order of appearance (repeats left in).
std::vector<USHORT> HelpPanelLinks(const HelpPanel& panel);
