// What a data folder holds, file by file, to show that a refused or failed procedure changed nothing. The event
// logs ("--.isx") are left out: a reported failure is meant to write them.
#pragma once

#include <QDir>
#include <QFile>
#include <QMap>

namespace plimo::prova {

inline QMap<QString, QByteArray> FotoCartella(const QString& cartella) {
    QMap<QString, QByteArray> foto;
    const QDir dir(cartella);
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (nome.endsWith(QLatin1String(".isx"))) continue;
        QFile f(dir.filePath(nome));
        foto[nome] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(illeggibile)");
    }
    return foto;
}

// The names of the files that differ between two pictures (added, removed or changed).
inline QStringList FileCambiati(const QMap<QString, QByteArray>& prima, const QMap<QString, QByteArray>& dopo) {
    QStringList cambiati;
    for (auto it = prima.begin(); it != prima.end(); ++it)
        if (dopo.value(it.key(), QByteArray("(mancante)")) != it.value()) cambiati << it.key();
    for (auto it = dopo.begin(); it != dopo.end(); ++it)
        if (!prima.contains(it.key())) cambiati << it.key();
    return cambiati;
}

}  // namespace plimo::prova
