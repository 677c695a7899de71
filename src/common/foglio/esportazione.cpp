#include "common/foglio/esportazione.h"

#include "archive/sessione.h"
#include "common/foglio/xlsx.h"
#include "common/servizi.h"

#include <QDir>

namespace plimo {

namespace {

QString CartellaTemp() { return QDir(sessione().cartellaDati).filePath(QStringLiteral("Temp")); }

}  // namespace

QString PercorsoFoglioEsterno() { return QDir(CartellaTemp()).filePath(QStringLiteral("Foglio1.xlsx")); }

QString PercorsoFoglioConNome(const QString& nomeFoglio) {
    QString nome;
    for (const QChar c : nomeFoglio.trimmed()) {
        if (c == u' ') nome += u'_';
        else if (c.isLetterOrNumber() || c == u'_' || c == u'-') nome += c;
    }
    return QDir(CartellaTemp()).filePath(nome.left(120) + QStringLiteral(".xlsx"));
}

bool AvviaFoglioEsterno(const FoglioDati& foglio, const QString& percorso) {
    if (!ScriviCartellaXlsx(foglio, percorso)) return false;
    const QString programma = sessione().param.r.programmaFoglio.trimmed();
    if (programma.isEmpty()) return false;
    return servizi().avviaProgramma(programma, {QDir::toNativeSeparators(percorso)});
}

}  // namespace plimo
