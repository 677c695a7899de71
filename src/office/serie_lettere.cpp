/*
 * Finds the numbered PDFs of a set by matching the names in one folder, and words the closing
 * message from the paths just written and those found.
 */
#include "office/serie_lettere.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace plimo {

QStringList FileDellaSerie(const QString& serie) {
    const QFileInfo base(serie);
    // Escaping makes a dot or a bracket in the chosen name match only itself, and nine digits
    // always fit the conversion below.
    const QRegularExpression nome(QStringLiteral("^%1-(\\d{1,9})\\.pdf$").arg(QRegularExpression::escape(base.completeBaseName())),
                                  QRegularExpression::CaseInsensitiveOption);
    // The number leads each pair, so 2 sorts before 10; equal numbers, as in "-1" and "-01", fall
    // back to the path.
    QList<std::pair<qint64, QString>> trovati;
    for (const QFileInfo& f : base.dir().entryInfoList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = nome.match(f.fileName());
        if (m.hasMatch()) trovati.append({m.captured(1).toLongLong(), f.absoluteFilePath()});
    }
    std::sort(trovati.begin(), trovati.end());
    QStringList file;
    for (const auto& [numero, percorso] : trovati) file << percorso;
    return file;
}

// `scritte` must hold at least one path, and both lists must spell their paths alike, being
// compared as whole strings.
QString FineDellaSerie(const QStringList& scritte, const QStringList& presenti) {
    const auto mostrato = [](const QString& f) { return QDir::toNativeSeparators(f); };
    QString testo = QStringLiteral("Lettere salvate in PDF, una per file: ") + mostrato(scritte.first()) +
                    (scritte.size() == 1 ? QString() : QStringLiteral(" ... ") + mostrato(scritte.last()));
    QStringList rimasti;
    for (const QString& f : presenti)
        if (!scritte.contains(f)) rimasti << QFileInfo(f).fileName();
    if (rimasti.isEmpty()) return testo;
    // Counted before the cut: with 12 left over, the message says 12 and names ten.
    const qsizetype quanti = rimasti.size();
    if (quanti > 10) rimasti = rimasti.mid(0, 10) << QStringLiteral("...");
    return testo + QStringLiteral("\nNella stessa cartella %1 di una stampa precedente: ")
                       .arg(quanti == 1 ? QStringLiteral("resta un file") : QStringLiteral("restano %1 file").arg(quanti)) +
           rimasti.join(QStringLiteral(", "));
}

}  // namespace plimo
