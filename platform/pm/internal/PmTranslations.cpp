#include "PmTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

std::unique_ptr<QTranslator> qtTexts;

} // namespace

bool InstallGermanQtTexts() {
    if (qtTexts) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    // Qt's own texts the program shows (dialogs, buttons, line-edit menus) are all Qt Base's;
    // "qt_de" would map every module's catalogue besides.
    if (!translator->load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get())) {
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
