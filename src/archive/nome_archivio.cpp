/*
 * Joins an archive's folder, year, company and tag into its database file path and its display
 * name; neither method calls valido(), so a bad name is joined as it stands.
 */
#include "archive/nome_archivio.h"

#include <QDir>
#include <QRegularExpression>

namespace plimo {

QString NomeArchivio::fileAmbito() const {
    QString file;
    // The company alone decides: without one the year is ignored.
    if (azienda.isEmpty()) file = QStringLiteral("plimo.db");
    else file = anno + azienda + QStringLiteral(".db");
    return QDir(cartella).filePath(file);
}

QString NomeArchivio::percorso() const {
    // Year 2024, company AB, tag mc: "2024ABmc" here, "2024AB.db" from fileAmbito().
    return QDir(cartella).filePath(anno + azienda + tag);
}

bool NomeArchivio::valido() const {
    static const QRegularExpression annoValido(QStringLiteral("^[0-9]{4}$"));
    static const QRegularExpression aziendaValida(QStringLiteral("^[A-Za-z]{2}$"));
    static const QRegularExpression tagValido(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,30}$"));
    if (cartella.isEmpty() || !tagValido.match(tag).hasMatch()) return false;
    if (!azienda.isEmpty() && !aziendaValida.match(azienda).hasMatch()) return false;
    // A year needs a company, since fileAmbito() would otherwise drop it and pick the installation
    // file.
    if (!anno.isEmpty() && (azienda.isEmpty() || !annoValido.match(anno).hasMatch())) return false;
    return true;
}

}  // namespace plimo
