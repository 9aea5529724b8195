// Reading the help library format: panels, blocks, inline markup, and faults that are reported
// while every good panel is kept.
#include "HelpLibrary.h"
#include "HelpPanelHtml.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Feeds the parser short texts and compares what comes back: panels made of blocks, blocks made of
// spans, and a list of faults with line numbers. This sample must parse without a fault, while the
// table further down holds one fault per row and states what has to survive it. BlockText flattens
// a block so that wording can be compared apart from markup. The last test takes a parsed panel on
// to HTML and checks the link addresses used there.
constexpr std::string_view goodLibrary = R"(# Eine Bibliothek zum Prüfen
:panel 90 Die Uhr
Erste Zeile
und ihre Fortsetzung.

= Tasten
* **F1** zeigt [[111|die Anzeige]],
  fortgesetzt.
* `%H:%M` und C:\config.sys \*wörtlich\* [[111]]
Nach der Liste.

:panel 111 Anzeige
Zurück zu [[90]] oder zur [[0]].
)";

// Joins the spans with nothing between them, so the spaces must be part of the spans. Bold, code
// and link marks are lost here and have to be checked on the spans.
std::string BlockText(const HelpBlock& block) {
    std::string text;
    for (const HelpSpan& span : block.spans) {
        text += span.text;
    }
    return text;
}

TEST(HelpLibrary, ReadsPanelsBlocksAndMarkup) {
    const HelpLibrary library = ParseHelpLibrary(goodLibrary);
    // The streamed part is evaluated only when the check fails, so an empty list is never asked
    // for its front.
    EXPECT_TRUE(library.errors.empty()) << library.errors.front().message;
    ASSERT_EQ(library.panels.size(), 2u);
    const HelpPanel& clock = library.panels[0];
    EXPECT_EQ(clock.id, 90);
    EXPECT_EQ(clock.title, "Die Uhr");
    // A paragraph, a heading, two list items and a paragraph. Wrapped lines join the block before
    // them with one space.
    ASSERT_EQ(clock.blocks.size(), 5u);
    EXPECT_EQ(clock.blocks[0].kind, HelpBlockKind::Paragraph);
    EXPECT_EQ(BlockText(clock.blocks[0]), "Erste Zeile und ihre Fortsetzung.");
    EXPECT_EQ(clock.blocks[1].kind, HelpBlockKind::Heading);
    EXPECT_EQ(BlockText(clock.blocks[1]), "Tasten");
    EXPECT_EQ(clock.blocks[2].kind, HelpBlockKind::ListItem);
    EXPECT_EQ(BlockText(clock.blocks[2]), "F1 zeigt die Anzeige, fortgesetzt.");

    const std::vector<HelpSpan>& spans = clock.blocks[2].spans;
    // The bold key, the word after it, the link, and the rest including the indented line below.
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_TRUE(spans[0].bold);
    EXPECT_EQ(spans[0].text, "F1");
    EXPECT_FALSE(spans[1].bold);
    EXPECT_EQ(spans[2].link, std::optional<USHORT>(111));
    EXPECT_EQ(spans[2].text, "die Anzeige");

    // Code keeps its characters; a backslash before markup makes it plain, elsewhere it stays;
    // a link without words takes the target's title.
    const HelpBlock& last = clock.blocks[3];
    EXPECT_TRUE(last.spans[0].code);
    EXPECT_EQ(last.spans[0].text, "%H:%M");
    // The link without words takes its title from panel 111, which comes later in the text, so
    // titles can be filled in only once all panels are known.
    EXPECT_EQ(BlockText(last), "%H:%M und C:\\config.sys *wörtlich* Anzeige");
    // A line without indent after a list item is a paragraph of its own.
    EXPECT_EQ(clock.blocks[4].kind, HelpBlockKind::Paragraph);
    EXPECT_EQ(BlockText(clock.blocks[4]), "Nach der Liste.");

    // Targets come in the order of the text. Panel 0 is not in this library, yet linking to it is
    // no fault and it has a title of its own.
    EXPECT_EQ(HelpPanelLinks(library.panels[1]), (std::vector<USHORT>{90, 0}));
    EXPECT_EQ(BlockText(library.panels[1].blocks[0]),
              "Zurück zu Die Uhr oder zur Hilfe zur Hilfe.");
}

TEST(HelpLibrary, TakesCrlfTabsAndByteOrderMark) {
    // If the byte order mark were kept, the line would not begin with a directive and would count
    // as text before the first panel. Carriage returns disappear and the tab becomes a space.
    const HelpLibrary library = ParseHelpLibrary("\xEF\xBB\xBF:panel 5 Titel\r\nText\tmit Tab\r\n");
    EXPECT_TRUE(library.errors.empty());
    ASSERT_EQ(library.panels.size(), 1u);
    EXPECT_EQ(library.panels[0].title, "Titel");
    EXPECT_EQ(BlockText(library.panels[0].blocks[0]), "Text mit Tab");
}

struct BrokenCase {
    const char* name;
    std::string_view text;
    // Ids in the order of the text; empty when nothing usable is found.
    std::vector<USHORT> panelsKept;
    // Lines count from 1; 0 means the fault belongs to no single line.
    int errorLine;            // of the first error
    const char* textOfPanel1; // the first kept panel's first block, or null
};

// A bad panel line also drops the text below it, up to the next good one. 65536 is refused because
// ids end at 65535. Faulty markup keeps its words and is reported on its own line. The binary row
// gives its length explicitly, since a plain string would end at its first zero byte.
const std::vector<BrokenCase> brokenCases = {
    {"text before the first panel", "Streutext\n:panel 1 Eins\nGut.\n", {1}, 1, "Gut."},
    {"bad panel id", ":panel x1 Falsch\nWeg.\n:panel 2 Zwei\nGut.\n", {2}, 1, "Gut."},
    {"panel id too large", ":panel 65536 Groß\nWeg.\n:panel 3 Drei\nGut.\n", {3}, 1, "Gut."},
    {"panel id missing", ":panel\nWeg.\n:panel 4 Vier\nGut.\n", {4}, 1, "Gut."},
    {"duplicate panel keeps the first",
     ":panel 5 Erst\nEins.\n:panel 5 Zweit\nZwei.\n",
     {5},
     3,
     "Eins."},
    {"missing title", ":panel 6\nText.\n", {6}, 1, "Text."},
    {"unknown directive is text", ":panel 7 S\n:bild x\n", {7}, 2, ":bild x"},
    {"unclosed bold ends with the paragraph", ":panel 8 S\n**fett\n\nnormal\n", {8}, 2, "fett"},
    {"unclosed code is a character", ":panel 9 S\na `b\n", {9}, 2, "a `b"},
    {"unclosed link is text", ":panel 10 S\n[[11|x\n", {10}, 2, "[[11|x"},
    {"bad link target is text", ":panel 11 S\n[[elf|x]] y\n", {11}, 2, "[[elf|x]] y"},
    {"link to a missing panel", ":panel 12 S\nsiehe [[99|dort]]\n", {12}, 2, "siehe dort"},
    {"bad UTF-8 is replaced", ":panel 13 S\nM\xE4rz\n", {13}, 2, "M\xEF\xBF\xBDrz"},
    {"panel without text", ":panel 14 Leer\n\n:panel 15 S\nx\n", {14, 15}, 1, nullptr},
    {"nothing at all", "", {}, 0, nullptr},
    {"binary junk", std::string_view("\0\xFF\xFE:panel\n\0", 10), {}, 0, nullptr},
};

TEST(HelpLibrary, ReportsFaultsAndKeepsTheGoodPanels) {
    for (const BrokenCase& broken : brokenCases) {
        SCOPED_TRACE(broken.name);
        const HelpLibrary library = ParseHelpLibrary(broken.text);
        std::vector<USHORT> ids;
        for (const HelpPanel& panel : library.panels) {
            ids.push_back(panel.id);
        }
        EXPECT_EQ(ids, broken.panelsKept);
        // Every row must report something. Only the first fault is compared, so a row may cause
        // further ones.
        ASSERT_FALSE(library.errors.empty());
        EXPECT_EQ(library.errors.front().line, broken.errorLine);
        EXPECT_FALSE(library.errors.front().message.empty());
        // Rows without a first block to compare have null here: either no panel is kept or the
        // first one is empty.
        if (broken.textOfPanel1 != nullptr) {
            ASSERT_FALSE(library.panels.front().blocks.empty());
            EXPECT_EQ(BlockText(library.panels.front().blocks.front()), broken.textOfPanel1);
        }
    }
}

TEST(HelpPanelHtml, EscapesTextAndLinksOnlyToPanelsThatExist) {
    // The first panel links to 2, which exists, and to 3, which does not.
    const HelpLibrary library = ParseHelpLibrary(":panel 1 A & B\n<b> [[2|zwei]] [[3|drei]]\n"
                                                 ":panel 2 Zwei\nx\n");
    // The function passed in decides which targets become links, so the renderer needs no library
    // of its own. With true as second argument the heading carries the panel number in brackets.
    const std::string html = RenderHelpPanel(
        library.panels[0], true, [&](USHORT id) { return library.FindPanel(id) != nullptr; });
    EXPECT_NE(html.find("<h2>A &amp; B (1)</h2>"), std::string::npos) << html;
    EXPECT_NE(html.find("&lt;b&gt; "), std::string::npos);
    EXPECT_NE(html.find("<a href=\"panel:2\">zwei</a>"), std::string::npos);
    EXPECT_EQ(html.find("panel:3"), std::string::npos); // shown as plain text
    // The missing target costs only the link; its words stay readable.
    EXPECT_NE(html.find("drei"), std::string::npos);

    EXPECT_EQ(PanelFromHelpUrl("panel:65535"), std::optional<USHORT>(65535));
    // Each is refused as a whole: no number, one above the largest id, a trailing letter, another
    // scheme, a sign.
    for (const char* url : {"panel:", "panel:65536", "panel:1x", "http://x", "panel:-1"}) {
        EXPECT_EQ(PanelFromHelpUrl(url), std::nullopt) << url;
    }
}

} // namespace
