/*
 * Builds the paths of the export files under the data folder and hands a sheet to the spreadsheet
 * program. AvviaFoglioEsterno writes the file, then looks up the program, then starts it, and
 * stops with a message at the first step that fails.
 */
#include "common/foglio/esportazione.h"

#include "archive/sessione.h"
#include "common/foglio/xlsx.h"
#include "base/messaggio.h"
#include "base/servizi.h"

#include <QDir>

namespace plimo {

namespace {

QString CartellaTemp() { return QDir(sessione().cartellaDati).filePath(QStringLiteral("Temp")); }

}  // namespace

QString PercorsoFoglioEsterno() { return QDir(CartellaTemp()).filePath(QStringLiteral("Foglio1.xlsx")); }

QString PercorsoFoglioConNome(const QString& nomeFoglio) {
    QString nome;
    // "Conto 1/2" gives "Conto_12"; dropping "/", "\" and "." keeps the name from leading out of
    // the folder.
    for (const QChar c : nomeFoglio.trimmed()) {
        if (c == u' ') nome += u'_';
        else if (c.isLetterOrNumber() || c == u'_' || c == u'-') nome += c;
    }
    return QDir(CartellaTemp()).filePath(nome.left(120) + QStringLiteral(".xlsx"));
}

bool AvviaFoglioEsterno(const FoglioDati& foglio, const QString& percorso) {
    const QString titolo = QStringLiteral("Foglio elettronico");
    QString errore;
    // The file must exist before the program starts, and it stays on disk when the start fails.
    if (!ScriviCartellaXlsx(foglio, percorso, &errore)) {
        Messaggio(errore, 48, titolo);
        return false;
    }
    const QString programma = sessione().param.r.programmaFoglio.trimmed();
    if (programma.isEmpty()) {
        Messaggio(QStringLiteral("Il programma del foglio elettronico non è indicato nei parametri."), 48, titolo);
        return false;
    }
    if (!servizi().avviaProgramma(programma, {QDir::toNativeSeparators(percorso)})) {
        Messaggio(QStringLiteral("Impossibile avviare il programma del foglio elettronico %1.")
                      .arg(QDir::toNativeSeparators(programma)),
                  48, titolo);
        return false;
    }
    return true;
}

}  // namespace plimo
