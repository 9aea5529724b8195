/*
 * Turns the library text into panels in one pass over its lines, followed by checks that need the
 * whole text. Lines gather in a single open block, whose inline markup is read only when the block
 * ends, so bold, code or a link may run across a line break. Links are noted while reading and
 * resolved after the last line, because they may point to panels further down. Faults go into the
 * error list and reading carries on. The functions at the end answer questions about finished
 * panels for search and for callers.
 */
#include "HelpLibrary.h"

#include <QByteArray>
#include <QStringDecoder>
#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view panelDirective = ":panel";
// The characters a backslash can make literal. The colon, hash and equals sign are among them
// because a line that begins with a backslash is not taken for a directive, a comment or a
// heading.
constexpr std::string_view markupCharacters = "\\*`[]|:#=";

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

// Takes off blanks only; CleanLine has turned tabs into blanks before. The result points into the
// text passed in, so that text has to outlive it.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// A panel id: decimal digits only, 0 to 65535.
std::optional<USHORT> ParsePanelId(std::string_view text) {
    // The length limit comes before the conversion, so the value is at most 99999 and cannot
    // overflow; the range check below then sorts out numbers such as 70000. Leading zeros pass:
    // "00090" gives 90.
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value > 0xFFFFu) {
        return std::nullopt;
    }
    return static_cast<USHORT>(value);
}

// The line as well-formed UTF-8 (bad bytes become U+FFFD), tabs as blanks, without the CR of a
// CRLF line end.
std::string CleanLine(std::string_view raw, bool& badUtf8) {
    if (!raw.empty() && raw.back() == '\r') {
        raw.remove_suffix(1);
    }
    // The decoder serves mainly as a check: a well-formed line keeps its original bytes, and only
    // a faulty one is replaced by the decoded text.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded =
        decoder.decode(QByteArrayView(raw.data(), static_cast<qsizetype>(raw.size())));
    badUtf8 = decoder.hasError();
    std::string line = badUtf8 ? decoded.toStdString() : std::string(raw);
    std::replace(line.begin(), line.end(), '\t', ' ');
    return line;
}

// Indexes rather than pointers, because the vectors still grow and the block is moved into its
// panel after the link has been noted.
struct PendingLink {
    std::size_t panel = 0;
    std::size_t block = 0;
    std::size_t span = 0;
    int line = 0;
};

// Good for one text: Read moves the library out at its end. Either no panel is current, and text
// is dropped, or currentPanel names the one that receives the blocks.
class LibraryReader {
public:
    HelpLibrary Read(std::string_view text) {
        int lineNumber = 0;
        std::size_t start = 0;
        // The comparison includes the end of the text, so an empty text still counts as one empty
        // line. Without a last line feed, end becomes the text size and start one more, which ends
        // the loop.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            ++lineNumber;
            ReadLine(text.substr(start, end - start), lineNumber);
            start = end + 1;
        }
        // The last block has no blank line or directive after it to close it, so it is closed
        // here, before the checks look at the panels' blocks and the links look up their spans.
        EndBlock();
        CheckPanels();
        ResolveLinks();
        std::stable_sort(
            library.errors.begin(), library.errors.end(),
            [](const HelpLibraryError& a, const HelpLibraryError& b) { return a.line < b.line; });
        return std::move(library);
    }

private:
    void Report(int line, std::string message) {
        library.errors.push_back(HelpLibraryError{line, std::move(message)});
    }

    void ReadLine(std::string_view raw, int lineNumber) {
        // The mark has to go before the line is examined, or a directive, comment or heading on
        // the first line would not be recognised by its first character.
        if (lineNumber == 1 && raw.starts_with("\xEF\xBB\xBF")) {
            raw.remove_prefix(3); // byte order mark
        }
        bool badUtf8 = false;
        const std::string line = CleanLine(raw, badUtf8);
        if (badUtf8) {
            Report(lineNumber, "Die Zeile ist kein gültiges UTF-8; falsche Bytes sind ersetzt.");
        }
        // Comes before the blank line test and leaves the open block alone, so a comment between
        // two lines of a paragraph does not split it.
        if (line.starts_with('#')) {
            return; // a comment
        }
        if (IsBlank(line)) {
            EndBlock();
            return;
        }
        // A blank or the line's end must follow, so ":panels" is no panel directive; inside a
        // panel it is reported below and kept as text.
        if (line.starts_with(panelDirective) &&
            (line.size() == panelDirective.size() || line[panelDirective.size()] == ' ')) {
            // The open block belongs to the previous panel and must be stored before StartPanel
            // changes currentPanel.
            EndBlock();
            StartPanel(std::string_view(line).substr(panelDirective.size()), lineNumber);
            return;
        }
        if (!InsidePanel()) {
            // Text under a rejected panel header is dropped silently, since the header has been
            // reported already. Text before the first header is reported once, not for each line.
            if (!skipping && !reportedOutside) {
                Report(lineNumber, "Text vor der ersten Hilfeseite wird übergangen.");
                reportedOutside = true;
            }
            return;
        }
        if (line.starts_with(':')) {
            Report(lineNumber, "Unbekannte Anweisung „" + std::string(Trim(line)) +
                                   "“; die Zeile gilt als Text.");
        }
        if (line.starts_with("= ")) {
            EndBlock();
            StartBlock(HelpBlockKind::Heading, Trim(std::string_view(line).substr(2)), lineNumber);
            // A heading is one line long: closing it at once makes the next line start a paragraph
            // instead of continuing the heading.
            EndBlock();
            return;
        }
        if (line.starts_with("* ")) {
            EndBlock();
            StartBlock(HelpBlockKind::ListItem, Trim(std::string_view(line).substr(2)), lineNumber);
            return;
        }
        // A list item goes on with indented lines; any other line after it is a new paragraph.
        const bool continues =
            blockOpen && (blockKind != HelpBlockKind::ListItem || line.starts_with(' '));
        if (continues) {
            // The line break becomes one blank, so "eins" and "  zwei" give "eins zwei".
            blockText += ' ';
            blockText += Trim(line);
        } else {
            EndBlock();
            StartBlock(HelpBlockKind::Paragraph, Trim(line), lineNumber);
        }
    }

    bool InsidePanel() const { return currentPanel.has_value(); }

    // Starts a panel from the rest of its directive line, as in "90 Wecker stellen": id 90, title
    // "Wecker stellen". With a bad or repeated id no panel is current afterwards, and the lines up
    // to the next header are skipped.
    void StartPanel(std::string_view header, int lineNumber) {
        currentPanel.reset();
        skipping = true; // until the header proves good
        header = Trim(header);
        const std::size_t gap = header.find(' ');
        const std::string_view idText = header.substr(0, gap);
        const std::optional<USHORT> id = ParsePanelId(idText);
        if (!id) {
            Report(lineNumber, "Ungültige Seitennummer „" + std::string(idText) +
                                   "“ (erlaubt sind 0 bis 65535); die Seite wird übergangen.");
            return;
        }
        // Keeping the first panel makes ids unique, which FindPanel relies on when it stops at the
        // first match.
        if (const HelpPanel* earlier = library.FindPanel(*id)) {
            Report(lineNumber, "Die Seite " + std::to_string(*id) + " gibt es schon (Zeile " +
                                   std::to_string(earlier->line) +
                                   "); diese zweite wird übergangen.");
            return;
        }
        HelpPanel panel;
        panel.id = *id;
        panel.line = lineNumber;
        panel.title =
            gap == std::string_view::npos ? std::string() : std::string(Trim(header.substr(gap)));
        // A missing title is reported but replaced by one made from the number, so the contents
        // list and links without words have something to show.
        if (panel.title.empty()) {
            Report(lineNumber, "Die Seite " + std::to_string(*id) + " hat keinen Titel.");
            panel.title = "Hilfeseite " + std::to_string(*id);
        }
        library.panels.push_back(std::move(panel));
        currentPanel = library.panels.size() - 1;
        skipping = false;
    }

    void StartBlock(HelpBlockKind kind, std::string_view text, int lineNumber) {
        blockOpen = true;
        blockKind = kind;
        blockText = std::string(text);
        blockLine = lineNumber;
    }

    // Closes the open block, if there is one, and stores it in the current panel; calling it with
    // nothing open does nothing, so ReadLine can call it freely before each change.
    void EndBlock() {
        if (!blockOpen) {
            return;
        }
        blockOpen = false;
        if (!currentPanel) {
            return;
        }
        HelpPanel& panel = library.panels[*currentPanel];
        HelpBlock block;
        block.kind = blockKind;
        // The place the block will take once it is pushed. Links found by ReadInline note it in
        // advance; it holds because a link always adds a span, and a block with spans is stored.
        const std::size_t blockIndex = panel.blocks.size();
        ReadInline(blockText, blockLine, block, blockIndex);
        // A block that yields no spans, such as a heading without words, is dropped.
        if (!block.spans.empty()) {
            panel.blocks.push_back(std::move(block));
        }
    }

    // Inline markup: \x (x a markup character) for x itself, **bold**, `code`, [[id|text]] and
    // [[id]].
    void ReadInline(const std::string& raw, int lineNumber, HelpBlock& block,
                    std::size_t blockIndex) {
        std::string text;
        bool bold = false;
        const auto flush = [&] {
            if (!text.empty()) {
                block.spans.push_back(HelpSpan{std::move(text), bold, false, std::nullopt});
                // A moved-from string has no guaranteed content, so it is emptied before more text
                // is gathered.
                text.clear();
            }
        };
        std::size_t i = 0;
        while (i < raw.size()) {
            const char c = raw[i];
            if (c == '\\' && i + 1 < raw.size() &&
                markupCharacters.find(raw[i + 1]) != std::string_view::npos) {
                // Tested before the other markup, so an escaped character never opens bold, code
                // or a link. A backslash before any other character stays in the text.
                text += raw[i + 1];
                i += 2;
            } else if (raw.compare(i, 2, "**") == 0) {
                // The text so far is stored before the switch, as it still has the old look.
                flush();
                bold = !bold;
                i += 2;
            } else if (c == '`') {
                const std::size_t close = raw.find('`', i + 1);
                if (close == std::string::npos) {
                    Report(lineNumber, "„`“ ohne schließendes Gegenstück; es gilt als Zeichen.");
                    text += c;
                    ++i;
                    continue;
                }
                flush();
                // The code is taken as it stands: backslashes, asterisks and brackets between the
                // backquotes have no meaning there. It keeps the bold state around it.
                block.spans.push_back(
                    HelpSpan{raw.substr(i + 1, close - i - 1), bold, true, std::nullopt});
                i = close + 1;
            } else if (raw.compare(i, 2, "[[") == 0) {
                const std::size_t close = raw.find("]]", i + 2);
                if (close == std::string::npos) {
                    Report(lineNumber, "„[[“ ohne „]]“; es gilt als Text.");
                    text += "[[";
                    i += 2;
                    continue;
                }
                // For "[[90|Uhr]]" at position 0, close is 8 and inner is the six characters
                // "90|Uhr"; the bar at 2 separates target "90" from words "Uhr". Without a bar the
                // whole of inner is the target.
                const std::string_view inner = std::string_view(raw).substr(i + 2, close - i - 2);
                const std::size_t bar = inner.find('|');
                const std::string_view target = Trim(inner.substr(0, bar));
                const std::optional<USHORT> id = ParsePanelId(target);
                if (!id) {
                    Report(lineNumber, "Ungültiges Verweisziel „" + std::string(target) +
                                           "“; der Verweis gilt als Text.");
                    text += raw.substr(i, close + 2 - i);
                    i = close + 2;
                    continue;
                }
                flush();
                const std::string_view words = bar == std::string_view::npos
                                                   ? std::string_view()
                                                   : Trim(inner.substr(bar + 1));
                // The words may be empty here; ResolveLinks then fills in a text.
                block.spans.push_back(HelpSpan{std::string(words), bold, false, *id});
                pendingLinks.push_back(
                    PendingLink{*currentPanel, blockIndex, block.spans.size() - 1, lineNumber});
                i = close + 2;
            } else {
                text += c;
                ++i;
            }
        }
        flush();
        if (bold) {
            Report(lineNumber,
                   "„**“ ohne schließendes Gegenstück; der Fettdruck endet mit dem Absatz.");
        }
    }

    void CheckPanels() {
        for (const HelpPanel& panel : library.panels) {
            if (panel.blocks.empty()) {
                Report(panel.line, "Die Seite " + std::to_string(panel.id) + " hat keinen Text.");
            }
        }
        if (library.panels.empty()) {
            Report(0, "Die Bibliothek enthält keine lesbare Hilfeseite.");
        }
    }

    // Runs once all panels are read. A link without words takes the target's title, so "[[90]]"
    // shows the title of panel 90; if there is no such panel it shows the number. A link to a
    // missing panel stays in the span, and the page renderer decides whether it can be followed.
    void ResolveLinks() {
        for (const PendingLink& pending : pendingLinks) {
            HelpSpan& span =
                library.panels[pending.panel].blocks[pending.block].spans[pending.span];
            const USHORT target = *span.link;
            const HelpPanel* targetPanel = library.FindPanel(target);
            if (targetPanel == nullptr && target != HelpForHelpPanelId) {
                Report(pending.line,
                       "Verweis auf die Seite " + std::to_string(target) + ", die es nicht gibt.");
            }
            if (span.text.empty()) {
                span.text = targetPanel != nullptr         ? targetPanel->title
                            : target == HelpForHelpPanelId ? std::string("Hilfe zur Hilfe")
                                                           : std::to_string(target);
            }
        }
    }

    HelpLibrary library;
    // An index into library.panels, as a pointer would go stale when a further panel is added.
    std::optional<std::size_t> currentPanel;
    bool skipping = false;
    bool reportedOutside = false;
    bool blockOpen = false;
    HelpBlockKind blockKind = HelpBlockKind::Paragraph;
    std::string blockText;
    int blockLine = 0;
    std::vector<PendingLink> pendingLinks;
};

} // namespace

// The pointer leads into panels and is valid only as long as that vector is neither changed nor
// destroyed.
const HelpPanel* HelpLibrary::FindPanel(USHORT id) const {
    const auto found = std::find_if(panels.begin(), panels.end(),
                                    [id](const HelpPanel& panel) { return panel.id == id; });
    return found != panels.end() ? &*found : nullptr;
}

HelpLibrary ParseHelpLibrary(std::string_view text) {
    return LibraryReader().Read(text);
}

std::string HelpPanelPlainText(const HelpPanel& panel) {
    std::string text = panel.title;
    for (const HelpBlock& block : panel.blocks) {
        text += '\n';
        // Spans are joined without a gap, so a word that is partly bold can still be found whole;
        // blocks are kept apart by the line feed.
        for (const HelpSpan& span : block.spans) {
            text += span.text;
        }
    }
    return text;
}

std::vector<USHORT> HelpPanelLinks(const HelpPanel& panel) {
    std::vector<USHORT> links;
    for (const HelpBlock& block : panel.blocks) {
        for (const HelpSpan& span : block.spans) {
            if (span.link) {
                links.push_back(*span.link);
            }
        }
    }
    return links;
}
