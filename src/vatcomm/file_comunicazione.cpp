/*
 * Builds the path of the communication file under the session's data folder from the characters it
 * accepts in the typed texts; it creates neither folder nor file.
 */
#include "vatcomm/file_comunicazione.h"

#include "archive/sessione.h"

#include <QDir>

namespace plimo {

QString CartellaSpesometro() { return QDir(sessione().cartellaDati).filePath(QStringLiteral("Spesometro")); }

QString PercorsoFileComunicazione(const QString& codiceFiscale, const QString& anno) {
    QString codice;
    for (const QChar c : codiceFiscale.trimmed())
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) codice += c;
    QString a;
    // Only digits are kept: " 2015/" gives "2015".
    for (const QChar c : anno)
        if (c >= u'0' && c <= u'9') a += c;
    return QDir::toNativeSeparators(QDir(CartellaSpesometro()).filePath(codice + u'-' + a + QStringLiteral(".spe")));
}

}  // namespace plimo
