/*
 * Compares the query with each panel's plain text after bringing both into the same form: runs of
 * blanks and line feeds become one blank. A query of two words can therefore match across the
 * border between two blocks.
 */
#include "HelpSearch.h"

#include <QString>

std::vector<const HelpPanel*> SearchHelpPanels(const std::vector<const HelpPanel*>& panels,
                                               std::string_view query) {
    const QString needle =
        QString::fromUtf8(query.data(), static_cast<qsizetype>(query.size())).simplified();
    std::vector<const HelpPanel*> hits;
    if (needle.isEmpty()) {
        return hits;
    }
    for (const HelpPanel* panel : panels) {
        const QString haystack = QString::fromStdString(HelpPanelPlainText(*panel)).simplified();
        if (haystack.contains(needle, Qt::CaseInsensitive)) {
            hits.push_back(panel);
        }
    }
    return hits;
}
