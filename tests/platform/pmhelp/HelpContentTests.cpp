// The project's help library help/Kavoli.hlp: it reads without a fault, has every panel the
// program and its help tables ask for, its links lead to panels that exist, and each panel
// covers what its part of the program needs a user to know.
#include "HelpLibrary.h"
#include "HelpTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Parses the project's library for each test and checks it from three sides: the faults the reader
// lists, a table of topics that each panel must mention, and the links between panels. The table
// is kept by hand, so a change to a panel's wording or number may need a change here too. Most
// checks go on after a failure, so that one run shows as much as possible.
struct PanelTopics {
    USHORT panel;
    // Each entry is searched as an exact piece of the panel's plain text. Case and spaces count,
    // an entry may span several words, and a short one also matches inside a longer word.
    std::vector<const char*> words;
};

const std::vector<PanelTopics> requiredPanels = {
    {0, {"Zurück", "Inhalt", "Suchen", "Esc"}},
    {90,
     {"Einstellungen", "Hilfe Inhalt", "Hilfe für Hilfefunktion", "Programminfo", "Mondphasen",
      "Beenden", "F1", "Umschalt+F10", "Alt+F7", "Alt+F4", "linke Maustaste", "Links verankert",
      "Rechts verankert", "nicht Verschiebbar", "NOLOGO", "Kavoli.ini"}},
    {94,
     {"Weiter", "Beenden", "Neumond", "erstes Viertel", "Vollmond", "letztes Viertel",
      "12 Uhr Weltzeit"}},
    {95,
     {"Setzen", "Beenden", "Hilfe", "vorn liegt", "Datum & Zeit", "Zeitzone", "Anzeige",
      "Feiertage", "Schrift & Farbe", "Position"}},
    {111, {"%A",           "%a", "%F",         "%B",          "%b",        "%t",
           "%m",           "%J", "%j",         "%H",          "%h",        "%P",
           "%p",           "%M", "%S",         "%W",          "%Y",        "%T",
           "%%",           "%L", "79 Zeichen", "150 Zeichen", "Buchstabe", "~/.config/kavoli/C",
           "KAVOLI_DRIVES"}},
    {121,
     {"ohne", "schmal", "Dialograhmen", "hor.", "vert.", "Farbpalette", "Schriftartpalette", "Strg",
      "Hintergrundfarbe", "Textfarbe"}},
    {131, {"Setzen", "CAP_SYS_TIME", "systemd-timedated", "NTP", "timedatectl"}},
    {141,
     {"Hinzufügen", "Verschieben", "Umbenennen", "Löschen", "jedes Jahr", "5.3", "05.03",
      "50 Zeichen"}},
    {171,
     {"immer im Vordergrund", "immer im Hintergrund", "keines", "nicht Verschiebbar", "links",
      "rechts"}},
    {191,
     {"automatische Zeitumstellung", "Systemuhr", "Piepton", "/etc/localtime", "CAP_SYS_TIME",
      "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", "~/.config/kavoli/C/config.sys", "config.000",
      "config.099", "Sommerzeitbeginn", "Sommerzeitende", "Zeitverstellung"}},
};

class HelpContentTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the text is parsed anew each time.
    const HelpLibrary library = ParseHelpLibrary(ProjectHelpLibraryText());
};

TEST_F(HelpContentTest, ReadsWithoutFaults) {
    for (const HelpLibraryError& error : library.errors) {
        // Does not end the test, so every fault is listed with its line.
        ADD_FAILURE() << "Zeile " << error.line << ": " << error.message;
    }
}

TEST_F(HelpContentTest, HasEveryPanelWithItsTopics) {
    for (const PanelTopics& required : requiredPanels) {
        SCOPED_TRACE("panel " + std::to_string(required.panel));
        const HelpPanel* panel = library.FindPanel(required.panel);
        // The panel is dereferenced next, so a missing one must end the test here; the panels
        // after it are then not checked.
        ASSERT_NE(panel, nullptr);
        const std::string text = HelpPanelPlainText(*panel);
        for (const char* word : required.words) {
            // Goes on after a miss, so all words lacking in this panel are named at once.
            EXPECT_NE(text.find(word), std::string::npos) << word;
        }
    }
}

TEST_F(HelpContentTest, EveryLinkLeadsToAPanelAndEveryPanelIsReachable) {
    // Panel 90 counts as reached from the start and needs no link.
    std::vector<USHORT> reached{90};
    for (const HelpPanel& panel : library.panels) {
        for (USHORT target : HelpPanelLinks(panel)) {
            EXPECT_NE(library.FindPanel(target), nullptr)
                << "panel " << panel.id << " links to " << target;
            // Recorded even if the target does not exist. That has no effect, since the second
            // loop looks up only ids of existing panels.
            reached.push_back(target);
        }
    }
    // A panel counts as reached when any panel links to it; no path from 90 is followed.
    for (const HelpPanel& panel : library.panels) {
        EXPECT_NE(std::find(reached.begin(), reached.end(), panel.id), reached.end())
            << "no link leads to panel " << panel.id;
    }
}

} // namespace
