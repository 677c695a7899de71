/*
 * Creates a translator as a child of the application, loads the Italian texts into it and installs
 * it, so the caller receives either an installed translator or nullptr.
 */
#include "common/ui/traduzioni_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plimo {

QTranslator* CaricaTraduzioniQt() {
    auto* app = QCoreApplication::instance();
    if (!app) return nullptr;
    auto* traduzione = new QTranslator(app);
    // Installation is tried only after a successful load; if either step fails, the translator is
    // deleted at once instead of lingering until the application ends.
    if (!traduzione->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(traduzione)) {
        delete traduzione;
        return nullptr;
    }
    return traduzione;
}

}  // namespace plimo
