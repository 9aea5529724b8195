/*
 * Builds complete HTML pages as strings from panels and panel lists, and translates between panel
 * ids and the link addresses used in them. Text from the library passes through the escaping
 * function, so its characters show as written and cannot act as tags. The address function and its
 * reader are counterparts and share one scheme.
 */
#include "HelpPanelHtml.h"

#include <charconv>

namespace {

constexpr std::string_view urlScheme = "panel:";

// Works byte by byte, which suits UTF-8: the bytes of a multi-byte character never equal one of
// these four ASCII characters.
void AppendEscaped(std::string& html, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        default: html += c; break;
        }
    }
}

void AppendSpan(std::string& html, const HelpSpan& span,
                const std::function<bool(USHORT)>& panelExists) {
    // Decided once, so the opening and closing link tags always match. The tags close in the
    // reverse order of opening.
    const bool linked = span.link && panelExists(*span.link);
    if (linked) {
        html += "<a href=\"" + HelpPanelUrl(*span.link) + "\">";
    }
    if (span.bold) {
        html += "<b>";
    }
    if (span.code) {
        html += "<code style=\"white-space: pre-wrap\">"; // blanks in code count
    }
    AppendEscaped(html, span.text);
    if (span.code) {
        html += "</code>";
    }
    if (span.bold) {
        html += "</b>";
    }
    if (linked) {
        html += "</a>";
    }
}

void AppendHeading(std::string& html, std::string_view title) {
    html += "<h2>";
    AppendEscaped(html, title);
    html += "</h2>\n";
}

} // namespace

std::string HelpPanelUrl(USHORT panelId) {
    return std::string(urlScheme) + std::to_string(panelId);
}

std::optional<USHORT> PanelFromHelpUrl(std::string_view url) {
    if (!url.starts_with(urlScheme)) {
        return std::nullopt;
    }
    url.remove_prefix(urlScheme.size());
    unsigned value = 0;
    const auto [end, error] = std::from_chars(url.data(), url.data() + url.size(), value);
    // The number must fill the rest of the address: "panel:90" gives 90, while "panel:",
    // "panel:90x", "panel:-1" and "panel:70000" give nothing.
    if (error != std::errc() || end != url.data() + url.size() || url.empty() || value > 0xFFFFu) {
        return std::nullopt;
    }
    return static_cast<USHORT>(value);
}

std::string RenderHelpPanel(const HelpPanel& panel, bool showPanelId,
                            const std::function<bool(USHORT)>& panelExists) {
    std::string html = "<html><body>\n";
    AppendHeading(html,
                  showPanelId ? panel.title + " (" + std::to_string(panel.id) + ")" : panel.title);
    // The blocks carry no list of their own: successive list items share one list, opened before
    // the first and closed by the next other block or after the loop.
    bool inList = false;
    for (const HelpBlock& block : panel.blocks) {
        const bool item = block.kind == HelpBlockKind::ListItem;
        if (item && !inList) {
            html += "<ul>\n";
        } else if (!item && inList) {
            html += "</ul>\n";
        }
        inList = item;
        const char* tag = item ? "li" : block.kind == HelpBlockKind::Heading ? "h3" : "p";
        html += std::string("<") + tag + ">";
        for (const HelpSpan& span : block.spans) {
            AppendSpan(html, span, panelExists);
        }
        html += std::string("</") + tag + ">\n";
    }
    if (inList) {
        html += "</ul>\n";
    }
    html += "</body></html>\n";
    return html;
}

std::string RenderHelpPanelList(std::string_view heading, std::string_view note,
                                const std::vector<const HelpPanel*>& panels) {
    std::string html = "<html><body>\n";
    AppendHeading(html, heading);
    if (!note.empty()) {
        html += "<p>";
        AppendEscaped(html, note);
        html += "</p>\n";
    }
    // Without panels the list tags are left out, so a search without hits shows just its heading
    // and note.
    if (!panels.empty()) {
        html += "<ul>\n";
        for (const HelpPanel* panel : panels) {
            html += "<li><a href=\"" + HelpPanelUrl(panel->id) + "\">";
            AppendEscaped(html, panel->title);
            html += "</a></li>\n";
        }
        html += "</ul>\n";
    }
    html += "</body></html>\n";
    return html;
}
