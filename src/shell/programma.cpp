/*
 * Answers what the program is called and where it lives. The executable's name and folder need a
 * live QCoreApplication; without one they fall back to "plimo" and the current directory.
 */
#include "shell/programma.h"

#include "archive/sessione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace plimo {

QString TitoloProdotto() { return QStringLiteral("Plimo 8 Contabilità Ordinaria"); }

QString VersioneProgramma() { return QStringLiteral("8.0.15"); }

QString NomeEseguibile() {
    const QString nome = QCoreApplication::instance()
                             ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                             : QString();
    return nome.isEmpty() ? QStringLiteral("plimo") : nome;
}

QString CartellaProgramma() {
    // A folder set in the session wins; cleanPath drops its closing separator.
    const QString impostata = sessione().cartellaProgramma;
    if (!impostata.isEmpty()) return QDir::cleanPath(impostata);
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

}  // namespace plimo
