/*
 * Supplies one built-in help page, written as text in the library format and parsed into a panel.
 */
#include "HelpForHelp.h"

namespace {

// Goes through ParseHelpLibrary, so the :panel line must stay: front() below needs one parsed
// panel.
constexpr std::string_view helpForHelpText = R"(:panel 0 Hilfe zur Hilfe
Das Hilfefenster zeigt jeweils eine Hilfeseite. Unterstrichene Wörter sind Verweise: ein Klick
darauf öffnet die Seite, von der sie sprechen.

* **Zurück** (oder Alt+Pfeil links) kehrt zur zuvor gezeigten Seite zurück.
* **Inhalt** zeigt das Verzeichnis aller Hilfeseiten.
* Ins Feld **Suchen** einen Begriff eingeben und die Eingabetaste drücken: es erscheinen alle
  Seiten, die ihn enthalten (Groß- und Kleinschreibung zählt nicht). Strg+F setzt den Cursor in
  das Suchfeld.
* F1 zeigt diese Seite, Esc schließt das Hilfefenster.

Das Hilfefenster hält das Programm nicht an: es bleibt offen, während Sie weiterarbeiten, und
kommt beim nächsten Hilfeaufruf wieder nach vorn.
)";

} // namespace

const HelpPanel& BuiltInHelpForHelp() {
    // Parsed and copied on the first call only; the reference stays valid until static objects are
    // destroyed at exit.
    static const HelpPanel panel = ParseHelpLibrary(helpForHelpText).panels.front();
    return panel;
}
