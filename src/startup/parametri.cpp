#include "startup/parametri.h"

#include "archive/apertura_archivi.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace plimo {

namespace {

int leggiRecordParametri(int posizione) {
    auto& param = sessione().param;
    const int letto = param.trova(ChiaveNome, QStringLiteral("1"));
    ControllaStato(operazione::Lettura, 22, posizione);
    return letto;
}

}  // namespace

int LeggiParametri(int posizione) {
    ControllaStato(ApriPARAM());
    if (statoArchivio() != 0) return statoArchivio();
    const int s = leggiRecordParametri(posizione);
    ChiudiPARAM();
    statoArchivio() = s;
    return s;
}

int ScriviParametri() {
    Sessione& s = sessione();
    ControllaStato(ApriPARAM());
    if (statoArchivio() != 0) return statoArchivio();
    const int scritto = s.param.put(QStringLiteral("1"), PutInserisciOSostituisci);
    ControllaStato(operazione::Registrazione, 22, 1311);
    const int letto = leggiRecordParametri(1312);
    ChiudiPARAM();
    s.stampa = CalcolaImpostazioniStampa(s.param.r);
    statoArchivio() = scritto != 0 ? scritto : letto;
    return statoArchivio();
}

void LeggiParametriAvvio() {
    Sessione& s = sessione();
    // The start-up opens `param` itself, with positions of its own.
    const int aperto = s.param.apri(NomeDiArchivio(Ambito::Installazione, QLatin1String(RecPARAM::tag)));
    ControllaStato(operazione::Apertura, 22, 109);
    if (aperto == stato::Ok) {
        const int letto = leggiRecordParametri(110);
        // A missing record is made on the first start like one never initialised.
        if ((letto == stato::Ok || letto == stato::NonTrovato) && s.param.r.inizializzato == 0) {
            RecPARAM& p = s.param.r;
            p.inizializzato = 1;
            p.mostraToolbar = 2;
            p.immagineSfondo = 1;
            CopiaParametri(p, s.param.r2);
            if (s.param.put(QStringLiteral("1"), PutInserisciOSostituisci) == stato::Ok)
                leggiRecordParametri(13129);
            else
                ControllaStato(operazione::Registrazione, 22, 13119);
        }
        s.param.chiudi();
    }
    RecPARAM& p = s.param.r;
    if (p.descrizioniRicerca == 0) p.descrizioniRicerca = 30;
    p.ricercaPrecedenti = 0;
    s.stampa = CalcolaImpostazioniStampa(p);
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
