/*
 * Reads and writes single text settings in an INI file beside the program, opening the file anew
 * at each call.
 */
#include "shell/impostazioni_postazione.h"

#include "shell/programma.h"

#include <QDir>
#include <QSettings>

namespace plimo {

QString FileImpostazioniPostazione() { return QDir(CartellaProgramma()).filePath(QStringLiteral("plimo.ini")); }

QString ImpostazionePostazione(const QString& chiave, const QString& predefinito) {
    const QSettings file(FileImpostazioniPostazione(), QSettings::IniFormat);
    const QString valore = file.value(chiave).toString();
    // A stored empty value counts as missing, which matches the writer removing the key for an
    // empty value.
    return valore.isEmpty() ? predefinito : valore;
}

bool ScriviImpostazionePostazione(const QString& chiave, const QString& valore) {
    QSettings file(FileImpostazioniPostazione(), QSettings::IniFormat);
    if (valore.isEmpty())
        file.remove(chiave);
    else
        file.setValue(chiave, valore);
    // Forces the write now, so that the status tested next reflects it.
    file.sync();
    return file.status() == QSettings::NoError;
}

}  // namespace plimo
