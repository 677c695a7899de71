#include "startup/parametri.h"

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace plimo {

namespace {

ErroreArchivio leggiRecordParametri(Dove dove = Dove::current()) {
    return sessione().param.trova(ChiaveNome, QStringLiteral("1"), dove);
}

}  // namespace

ErroreArchivio LeggiParametri() {
    if (auto e = ApriPARAM()) return e;
    ErroreArchivio letto = leggiRecordParametri();
    ChiudiPARAM();
    return letto;
}

ErroreArchivio ScriviParametri() {
    Sessione& s = sessione();
    if (auto e = ApriPARAM()) return e;
    ErroreArchivio scritto = s.param.put(QStringLiteral("1"), PutInserisciOSostituisci);
    ErroreArchivio letto = leggiRecordParametri();
    ChiudiPARAM();
    s.stampa = CalcolaImpostazioniStampa(s.param.r);
    return scritto ? scritto : letto;
}

ErroreArchivio LeggiParametriAvvio() {
    Sessione& s = sessione();
    // The start-up opens `param` itself.
    ErroreArchivio errore = s.param.apri(NomeDiArchivio(Ambito::Installazione, QLatin1String(RecPARAM::tag)));
    if (!errore) {
        errore = leggiRecordParametri();
        // A missing record is made on the first start like one never initialised.
        if (errore.stato == stato::NonTrovato) errore = {};
        if (!errore && s.param.r.inizializzato == 0) {
            RecPARAM& p = s.param.r;
            p.inizializzato = 1;
            p.mostraToolbar = 2;
            p.immagineSfondo = 1;
            CopiaParametri(p, s.param.r2);
            errore = s.param.put(QStringLiteral("1"), PutInserisciOSostituisci);
            if (!errore) errore = leggiRecordParametri();
        }
        s.param.chiudi();
    }
    RecPARAM& p = s.param.r;
    if (p.descrizioniRicerca == 0) p.descrizioniRicerca = 30;
    p.ricercaPrecedenti = 0;
    s.stampa = CalcolaImpostazioniStampa(p);
    return errore;
}

QString LeggiRigaRR(const QString& cartellaProgramma, bool* letto) {
    QString cartella;
    QFile rr(QDir(cartellaProgramma).filePath(QStringLiteral("rr")));
    const bool aperto = rr.open(QIODevice::ReadOnly | QIODevice::Text);
    if (aperto) {
        const QString riga = QString::fromUtf8(rr.readLine()).trimmed();
        cartella = riga.section(u',', 0, 0).trimmed();
        if (cartella.size() >= 2 && cartella.startsWith(u'"') && cartella.endsWith(u'"')) cartella = cartella.mid(1, cartella.size() - 2);
    }
    if (letto) *letto = aperto;
    return cartella;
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
    rr.write((propria ? QStringLiteral("mono") : cartellaDati).toUtf8() + '\n');
    return rr.commit();
}

}  // namespace plimo
