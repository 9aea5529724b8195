/*
 * Installs Qt's German catalogues through one translator held for the process, and removes it
 * again on request.
 */
#include "platform/pm/PmTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

// Qt takes no ownership of an installed translator, so it is held here; non-null turns repeated
// installs into no-ops.
std::unique_ptr<QTranslator> qtTexts;

} // namespace

bool InstallGermanQtTexts() {
    if (qtTexts) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    // "qt_de" names the catalogues of every Qt module (qtbase_de, qtmultimedia_de, ...).
    if (!translator->load(QStringLiteral("qt_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get())) {
        // The local translator is destroyed here and qtTexts stays null, so a later call tries
        // again.
        return false;
    }
    qtTexts = std::move(translator);
    return true;
}

void RemoveGermanQtTexts() {
    if (qtTexts) {
        QCoreApplication::removeTranslator(qtTexts.get());
        qtTexts.reset();
    }
}
