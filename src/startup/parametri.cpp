#include "startup/parametri.h"

#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/sessione.h"
#include "companies/file_di_una_riga.h"

#include <QDir>
#include <QSaveFile>

namespace plimo {

namespace {

ErroreArchivio leggiRecordParametri(Dove dove = Dove::current()) {
    return sessione().param.trova(ChiaveNome, QStringLiteral("1"), dove);
}

// The record of the start-up, made on the first start: a missing record counts as one never initialised.
ErroreArchivio leggiOInizializza() {
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.param, ApriPARAM, ChiudiPARAM)) return e;
    ErroreArchivio errore = leggiRecordParametri();
    if (errore.stato == stato::NonTrovato) errore = {};
    if (errore || s.param.r.inizializzato != 0) return errore;
    RecPARAM& p = s.param.r;
    p.inizializzato = 1;
    p.mostraToolbar = 2;
    p.immagineSfondo = 1;
    CopiaParametri(p, s.param.r2);
    if (auto e = s.param.put(QStringLiteral("1"), PutInserisciOSostituisci)) return e;
    return leggiRecordParametri();
}

}  // namespace

ErroreArchivio LeggiParametri() {
    ArchiviInUso archivi;
    if (auto e = archivi.apri(sessione().param, ApriPARAM, ChiudiPARAM)) return e;
    return leggiRecordParametri();
}

ErroreArchivio ScriviParametri() {
    Sessione& s = sessione();
    ErroreArchivio scritto, letto;
    {
        ArchiviInUso archivi;
        if (auto e = archivi.apri(s.param, ApriPARAM, ChiudiPARAM)) return e;
        scritto = s.param.put(QStringLiteral("1"), PutInserisciOSostituisci);
        letto = leggiRecordParametri();
    }
    s.stampa = CalcolaImpostazioniStampa(s.param.r);
    return scritto ? scritto : letto;
}

ErroreArchivio LeggiParametriAvvio() {
    Sessione& s = sessione();
    const ErroreArchivio errore = leggiOInizializza();
    RecPARAM& p = s.param.r;
    if (p.descrizioniRicerca == 0) p.descrizioniRicerca = 30;
    p.ricercaPrecedenti = 0;
    s.stampa = CalcolaImpostazioniStampa(p);
    return errore;
}

QString LeggiRigaRR(const QString& cartellaProgramma, bool* letto) {
    // The first field of the line: a quoted one whole, commas included; an unquoted one up to a comma.
    return LeggiElementoDiTesto(QDir(cartellaProgramma).filePath(QStringLiteral("rr")), letto);
}

QString LeggiFileRR(const QString& cartellaProgramma) {
    QString cartella = LeggiRigaRR(cartellaProgramma);
    if (cartella.isEmpty() || cartella.compare(QLatin1String("mono"), Qt::CaseInsensitive) == 0) cartella = cartellaProgramma;
    cartella = QDir::cleanPath(cartella);
    if (!cartella.endsWith(QDir::separator())) cartella += QDir::separator();
    return cartella;
}

bool ScriviFileRR(const QString& cartellaProgramma, const QString& cartellaDati) {
    QSaveFile rr(QDir(cartellaProgramma).filePath(QStringLiteral("rr")));
    if (!rr.open(QIODevice::WriteOnly)) return false;
    const bool propria = QDir(cartellaDati) == QDir(cartellaProgramma);
    // A folder with a comma, a quote or an outer blank in its name is written in quotes (a quote inside doubled),
    // so that it is read back whole.
    QString riga = propria ? QStringLiteral("mono") : cartellaDati;
    if (riga.contains(u',') || riga.contains(u'"') || riga != riga.trimmed())
        riga = u'"' + QString(riga).replace(u'"', QStringLiteral("\"\"")) + u'"';
    rr.write(riga.toUtf8() + '\n');
    return rr.commit();
}

}  // namespace plimo
