// Any help library: the parser never reads outside the text, and no markup of the file reaches
// a rendered page: every tag on it is one the renderer writes, all text is escaped.
#include "HelpLibrary.h"
#include "HelpPanelHtml.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The exact byte strings accepted as tags, line feeds included: "</h2>" without its line feed is
// refused. A change to the renderer's markup has to be repeated here, or the fuzzer aborts on good
// pages.
constexpr std::array<std::string_view, 17> renderedTags = {"<html><body>\n",
                                                           "</body></html>\n",
                                                           "<h2>",
                                                           "</h2>\n",
                                                           "<h3>",
                                                           "</h3>\n",
                                                           "<ul>\n",
                                                           "</ul>\n",
                                                           "<li>",
                                                           "</li>\n",
                                                           "<p>",
                                                           "</p>\n",
                                                           "<b>",
                                                           "</b>",
                                                           "<code style=\"white-space: pre-wrap\">",
                                                           "</code>",
                                                           "</a>"};
constexpr std::array<std::string_view, 4> entities = {"&amp;", "&lt;", "&gt;", "&quot;"};

// The length of the link tag `<a href="panel:N">` at the start of html, 0 when there is none.
std::size_t LinkTagLength(std::string_view html) {
    constexpr std::string_view start = "<a href=\"panel:";
    if (!html.starts_with(start)) {
        return 0;
    }
    // For <a href="panel:12"> the prefix is 15 characters, the digits carry end to 17, and the
    // closing quote and bracket make the length 19.
    std::size_t end = start.size();
    while (end < html.size() && html[end] >= '0' && html[end] <= '9') {
        ++end;
    }
    // At least one digit is required, so a link with an empty panel number yields 0.
    return end > start.size() && html.substr(end).starts_with("\">") ? end + 2 : 0;
}

// Walks the page from left to right, taking a whole tag or entity at a time and other characters
// singly: "<b>x</b>" is passed in steps of 3, 1 and 4. A zero length returns before it is added,
// so i moves forward in every round.
bool HoldsOnlyRenderedMarkup(std::string_view html) {
    for (std::size_t i = 0; i < html.size();) {
        const std::string_view rest = html.substr(i);
        if (html[i] == '<') {
            std::size_t length = LinkTagLength(rest);
            for (const std::string_view tag : renderedTags) {
                if (length == 0 && rest.starts_with(tag)) {
                    length = tag.size();
                }
            }
            if (length == 0) {
                return false;
            }
            i += length;
        } else if (html[i] == '&') {
            std::size_t length = 0;
            for (const std::string_view entity : entities) {
                if (rest.starts_with(entity)) {
                    length = entity.size();
                }
            }
            if (length == 0) {
                return false;
            }
            i += length;
        } else if (html[i] == '>' || html[i] == '"') {
            // Quotes and closing brackets inside accepted tags and links were skipped with them;
            // one met here stands in text and was not escaped.
            return false;
        } else {
            ++i;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const HelpLibrary library = ParseHelpLibrary(text);
    // These pointers refer into library.panels, which must stay unchanged while contents is in
    // use.
    std::vector<const HelpPanel*> contents;
    for (const HelpPanel& panel : library.panels) {
        contents.push_back(&panel);
    }
    // The raw start of the input serves as a title, so escaping is tested there even when no panel
    // was parsed; substr shortens itself for inputs under 40 bytes.
    if (!HoldsOnlyRenderedMarkup(RenderHelpPanelList("Inhalt", text.substr(0, 40), contents))) {
        std::abort();
    }
    for (const HelpPanel& panel : library.panels) {
        for (const bool showId : {false, true}) {
            // Even ids count as present even without a panel, odd ones only when the library holds
            // them, so the renderer meets both answers.
            const std::string html = RenderHelpPanel(panel, showId, [&](USHORT id) {
                return id % 2 == 0 || library.FindPanel(id) != nullptr;
            });
            if (!HoldsOnlyRenderedMarkup(html)) {
                std::abort();
            }
        }
        // Both results are dropped: the calls are made only so that a crash or a bad memory access
        // in them shows up.
        HelpPanelPlainText(panel);
        HelpPanelLinks(panel);
    }
    return 0;
}
