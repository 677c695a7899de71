#include "companies/file_di_una_riga.h"

#include <QFile>
#include <QSaveFile>

namespace plimo {

namespace {

QString senzaVirgolette(QString testo) {
    testo = testo.trimmed();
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
        const qsizetype fine = riga.indexOf(u'"', 1);
        return fine < 0 ? riga.mid(1) : riga.mid(1, fine - 1);
    }
    return senzaVirgolette(riga.section(u',', 0, 0));
}

QString LeggiRigaDiTesto(const QString& percorso, bool* esiste) { return senzaVirgolette(primaRiga(percorso, esiste)); }

bool ScriviRigaDiTesto(const QString& percorso, const QString& testo) {
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(testo.toUtf8() + "\r\n");
    return file.commit();
}

}  // namespace plimo
