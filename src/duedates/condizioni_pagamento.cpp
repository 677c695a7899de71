#include "duedates/condizioni_pagamento.h"

#include "archive/apertura_archivi.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/posting/archivi_in_uso.h"

namespace plimo {

namespace {

constexpr int PosInserimento = 1146;
constexpr int PosEliminazione = 1147;
constexpr int PosLettura = 1149;
constexpr int UltimoNome = 2000;

void avvisa(const QString& testo, const QString& titolo) {
    servizi().beep();
    Messaggio(testo, tipo_messaggio::Avviso, titolo);
}

QString nomeCondizione(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

}  // namespace

RecCPAG CondizioneDaScelta(const SceltaCondizione& s) {
    RecCPAG c;
    c.descrizione = s.descrizione;
    if (s.soloDescrizione) return c;
    c.tipoPagamento = s.ricevutaBancaria ? QStringLiteral("rb") : QStringLiteral("rd");
    c.numeroRate = static_cast<qint16>(s.numeroRate);
    c.primaRata = static_cast<qint16>(s.numeroRate == 0 ? 0 : s.primaRata);
    c.giornoScadenza = static_cast<qint16>(s.giornoScadenza);
    c.regolaAgosto = static_cast<qint16>(s.agostoFineMese ? 1 : s.agostoDicembre15 ? 2 : 0);
    c.saltaAgosto = static_cast<qint16>(s.saltaAgosto ? 1 : 0);
    return c;
}

SceltaCondizione SceltaDaCondizione(const RecCPAG& c) {
    SceltaCondizione s;
    s.descrizione = c.descrizione;
    s.soloDescrizione = c.tipoPagamento.isEmpty();
    s.ricevutaBancaria = c.tipoPagamento == QLatin1String("rb");
    s.numeroRate = c.numeroRate;
    s.primaRata = c.primaRata >= 1 && c.primaRata <= 5 ? c.primaRata : 1;
    s.giornoScadenza = c.giornoScadenza;
    s.agostoFineMese = c.regolaAgosto == 1;
    s.agostoDicembre15 = c.regolaAgosto == 2;
    s.saltaAgosto = c.saltaAgosto == 1;
    return s;
}

int ElencoCondizioni(QStringList& descrizioni) {
    descrizioni.clear();
    auto& cpag = sessione().cpag;
    ArchiviInUso archivi;
    if (const int e = archivi.usa(cpag, ApriCPAG, ChiudiCPAG)) return e;
    const int e = cpag.scorri(RecCPAG::ChiaveDescrizione, [&](const RecCPAG& r) {
        descrizioni << r.descrizione;
        return true;
    });
    if (e != stato::Ok) ControllaStato(operazione::Lettura, ArchivioCPAG, PosLettura);
    return e;
}

Lettura LeggiCondizione(const QString& descrizione, RecCPAG& condizione) {
    auto& cpag = sessione().cpag;
    ArchiviInUso archivi;
    if (archivi.usa(cpag, ApriCPAG, ChiudiCPAG) != stato::Ok) return Lettura::Errore;
    const Lettura l = cpag.cerca(RecCPAG::ChiaveDescrizione, descrizione);
    ControllaStato(operazione::Lettura, ArchivioCPAG, PosLettura);
    if (l == Lettura::Trovato) condizione = cpag.r;
    return l;
}

EsitoCondizione RegistraCondizione(const SceltaCondizione& scelta, QString* nome) {
    if (scelta.descrizione.isEmpty()) {
        avvisa(QStringLiteral("Non è stata inserita la descrizione"), QStringLiteral("Errore"));
        return EsitoCondizione::DescrizioneVuota;
    }
    auto& cpag = sessione().cpag;
    ArchiviInUso archivi;
    if (archivi.usa(cpag, ApriCPAG, ChiudiCPAG) != stato::Ok) return EsitoCondizione::Errore;
    Transazione tx;  // the checks and the insert see one state of the archive
    if (tx.stato() != stato::Ok) {
        statoArchivio() = tx.stato();
        ControllaStato(operazione::Registrazione, ArchivioCPAG, PosInserimento);
        return EsitoCondizione::Errore;
    }
    switch (cpag.cerca(RecCPAG::ChiaveDescrizione, scelta.descrizione)) {
    case Lettura::Trovato:
        tx.rollback();
        avvisa(QStringLiteral("Descrizione già registrata"), QStringLiteral("Errore"));
        return EsitoCondizione::DescrizioneRegistrata;
    case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioCPAG, PosLettura); return EsitoCondizione::Errore;
    case Lettura::Assente: break;
    }
    if (int(scelta.agostoFineMese) + int(scelta.saltaAgosto) + int(scelta.agostoDicembre15) > 1) {
        tx.rollback();
        avvisa(QStringLiteral("Per il mese di Agosto può essere selezionata solo una condizione"), QString());
        return EsitoCondizione::AgostoMultiplo;
    }
    cpag.r2 = CondizioneDaScelta(scelta);
    // The smallest free name; one taken meanwhile gives the next free one.
    for (int n = 1; n <= UltimoNome; ++n) {
        switch (cpag.cerca(ChiaveNome, nomeCondizione(n))) {
        case Lettura::Trovato: continue;
        case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioCPAG, PosLettura); return EsitoCondizione::Errore;
        case Lettura::Assente: break;
        }
        const int s = cpag.put(nomeCondizione(n), PutSoloInserimento);
        if (s == stato::NomeEsistente) continue;
        if (s != stato::Ok) {
            ControllaStato(operazione::Registrazione, ArchivioCPAG, PosInserimento);
            return EsitoCondizione::Errore;
        }
        if (const int e = tx.commit()) {
            statoArchivio() = e;
            ControllaStato(operazione::Registrazione, ArchivioCPAG, PosInserimento);
            return EsitoCondizione::Errore;
        }
        if (nome) *nome = nomeCondizione(n);
        return EsitoCondizione::Registrata;
    }
    // Every name is taken: the insert of the last one is refused as a duplicate.
    tx.rollback();
    statoArchivio() = stato::NomeEsistente;
    ControllaStato(operazione::Registrazione, ArchivioCPAG, PosInserimento);
    return EsitoCondizione::Errore;
}

int EliminaCondizione(const QString& descrizione) {
    auto& cpag = sessione().cpag;
    ArchiviInUso archivi;
    if (const int e = archivi.usa(cpag, ApriCPAG, ChiudiCPAG)) return e;
    if (cpag.cerca(RecCPAG::ChiaveDescrizione, descrizione) != Lettura::Trovato) {
        ControllaStato(operazione::Lettura, ArchivioCPAG, PosLettura);
        return statoArchivio();
    }
    const int e = cpag.elimina(cpag.nome);
    ControllaStato(operazione::Cancellazione, ArchivioCPAG, PosEliminazione);
    return e;
}

}  // namespace plimo
