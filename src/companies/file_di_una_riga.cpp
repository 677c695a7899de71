/*
 * Reads the first line of a small text file, either as one comma-delimited item or whole, and
 * writes such a file back. Both readers share primaRiga() for the file access and the line end,
 * and differ only in how they treat quotes and commas.
 */
#include "companies/file_di_una_riga.h"

#include <QFile>
#include <QSaveFile>

namespace plimo {

namespace {

QString senzaVirgolette(QString testo) {
    testo = testo.trimmed();
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (testo.size() >= 2 && testo.startsWith(u'"') && testo.endsWith(u'"')) testo = testo.mid(1, testo.size() - 2);
    return testo;
}

QString primaRiga(const QString& percorso, bool* esiste) {
    QFile file(percorso);
    const bool aperto = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (esiste) *esiste = aperto;
    if (!aperto) return {};
    QString riga = QString::fromUtf8(file.readLine());
    while (riga.endsWith(u'\n') || riga.endsWith(u'\r')) riga.chop(1);
    return riga;
}

}  // namespace

QString LeggiElementoDiTesto(const QString& percorso, bool* esiste) {
    const QString riga = primaRiga(percorso, esiste).trimmed();
    if (riga.startsWith(u'"')) {
        // A quoted field runs to its closing quote; a doubled quote inside it stands for one quote.
        QString campo;
        // Starts after the opening quote: `"Rossi, ""Ugo""",5` gives `Rossi, "Ugo"`. Without a
        // closing quote the item runs to the end of the line.
        for (qsizetype i = 1; i < riga.size(); ++i) {
            if (riga[i] != u'"') {
                campo += riga[i];
            } else if (i + 1 < riga.size() && riga[i + 1] == u'"') {
                campo += u'"';
                ++i;
            } else {
                break;
            }
        }
        return campo;
    }
    // The line does not begin with a quote here, so only the trimming has an effect: `n , x` gives
    // `n`.
    return senzaVirgolette(riga.section(u',', 0, 0));
}

QString LeggiRigaDiTesto(const QString& percorso, bool* esiste) { return senzaVirgolette(primaRiga(percorso, esiste)); }

bool ScriviRigaDiTesto(const QString& percorso, const QString& testo) {
    // QSaveFile writes to a temporary file and replaces the old one only at commit(), which also
    // reports a failed write; until then the old content stays.
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(testo.toUtf8() + "\r\n");
    return file.commit();
}

}  // namespace plimo
