/*
 * Converts between the window's choices and the stored record, and lists, reads, registers and
 * deletes those records. Each archive operation first opens `cpag` through a local ArchiviInUso,
 * then works on the session's shared buffers: a search leaves its result in `r` and `nome`, and a
 * new record is prepared in `r2`. Searches go by description, while writing and deleting go by
 * record name. Archive failures are returned to the caller; only refused input is shown to the
 * user here.
 */
#include "duedates/condizioni_pagamento.h"

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "common/posting/archivi_in_uso.h"

namespace plimo {

namespace {

constexpr int UltimoNome = 2000;

// Pads with zeros to four digits, so 7 gives "0007" and the names sort as text in numeric order.
QString nomeCondizione(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

}  // namespace

RecCPAG CondizioneDaScelta(const SceltaCondizione& s) {
    RecCPAG c;
    c.descrizione = s.descrizione;
    // The type stays empty on this path, and SceltaDaCondizione recognises a description-only
    // condition by that alone.
    if (s.soloDescrizione) return c;
    c.tipoPagamento = s.ricevutaBancaria ? QStringLiteral("rb") : QStringLiteral("rd");
    c.numeroRate = static_cast<qint16>(s.numeroRate);
    // With no instalments the window's month is dropped: numeroRate 0 with primaRata 3 stores 0,
    // while numeroRate 2 with primaRata 3 stores 3.
    c.primaRata = static_cast<qint16>(s.numeroRate == 0 ? 0 : s.primaRata);
    c.giornoScadenza = static_cast<qint16>(s.giornoScadenza);
    // Two exclusive choices share one field: 1 for the end of the month, 2 for the 15th, 0 for
    // neither. If both were set, 1 would win and the other would be lost; RegistraCondizione
    // refuses that pair before converting.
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
    // The choice must be one of 1 to 5, so a stored 0 becomes 1 here. The stored value is
    // therefore not recoverable from the result, and the CondizioneMostrata overload carries it
    // separately.
    s.primaRata = c.primaRata >= 1 && c.primaRata <= 5 ? c.primaRata : 1;
    s.giornoScadenza = c.giornoScadenza;
    s.agostoFineMese = c.regolaAgosto == 1;
    s.agostoDicembre15 = c.regolaAgosto == 2;
    s.saltaAgosto = c.saltaAgosto == 1;
    return s;
}

ErroreArchivio ElencoCondizioni(QStringList& descrizioni) {
    // Cleared before the opening, so a failed opening leaves an empty list. A read that fails
    // midway leaves the descriptions gathered so far.
    descrizioni.clear();
    auto& cpag = sessione().cpag;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(cpag, ApriCPAG, ChiudiCPAG)) return e;
    return cpag.scorri(RecCPAG::ChiaveDescrizione, [&](const RecCPAG& r) {
        descrizioni << r.descrizione;
        return true;
    });
}

ErroreArchivio LeggiCondizione(const QString& descrizione, RecCPAG& condizione) {
    auto& cpag = sessione().cpag;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(cpag, ApriCPAG, ChiudiCPAG)) return e;
    if (auto e = cpag.trova(RecCPAG::ChiaveDescrizione, descrizione)) return e;  // absent too: no longer there
    // Assigned only after a successful search; on a failure the caller's record keeps its old
    // content.
    condizione = cpag.r;
    return {};
}

ErroreArchivio LeggiCondizione(const QString& descrizione, CondizioneMostrata& condizione) {
    RecCPAG letta;
    if (auto e = LeggiCondizione(descrizione, letta)) return e;
    condizione = {SceltaDaCondizione(letta), letta.primaRata};
    return {};
}

EsitoCondizione RegistraCondizione(const SceltaCondizione& scelta, ErroreArchivio& errore, QString* nome) {
    errore = {};
    if (scelta.descrizione.isEmpty()) {
        AvvisoConBeep(QStringLiteral("Non è stata inserita la descrizione"), QStringLiteral("Errore"));
        return EsitoCondizione::DescrizioneVuota;
    }
    auto& cpag = sessione().cpag;
    ArchiviInUso archivi;
    if ((errore = archivi.apri(cpag, ApriCPAG, ChiudiCPAG))) return EsitoCondizione::Errore;
    // Declared after `archivi`, so on every return the transaction object is destroyed before the
    // one that holds the archive open.
    Transazione tx;  // the checks and the insert see one state of the archive
    if ((errore = ErroreDi<RecCPAG>(tx.stato(), operazione::Registrazione))) return EsitoCondizione::Errore;
    const EsitoRicerca doppia = cpag.cerca(RecCPAG::ChiaveDescrizione, scelta.descrizione);
    if ((errore = doppia.errore)) return EsitoCondizione::Errore;
    if (doppia == Lettura::Trovato) {
        // The transaction is ended before the message appears, so it is not held while the user
        // reads. The August refusal below keeps the same order.
        tx.rollback();
        AvvisoConBeep(QStringLiteral("Descrizione già registrata"), QStringLiteral("Errore"));
        return EsitoCondizione::DescrizioneRegistrata;
    }
    // Each flag counts as 0 or 1, so a sum of 2 or 3 means conflicting choices; none at all is
    // accepted.
    if (int(scelta.agostoFineMese) + int(scelta.saltaAgosto) + int(scelta.agostoDicembre15) > 1) {
        tx.rollback();
        AvvisoConBeep(QStringLiteral("Per il mese di Agosto può essere selezionata solo una condizione"), QString());
        return EsitoCondizione::AgostoMultiplo;
    }
    cpag.r2 = CondizioneDaScelta(scelta);
    // The smallest free name; one taken meanwhile gives the next free one.
    for (int n = 1; n <= UltimoNome; ++n) {
        // Starting from 1 each time reuses gaps left by deletions: with "0001", "0002" and "0004"
        // taken, the new condition becomes "0003".
        const EsitoRicerca l = cpag.cerca(ChiaveNome, nomeCondizione(n));
        if ((errore = l.errore)) return EsitoCondizione::Errore;
        if (l == Lettura::Trovato) continue;
        ErroreArchivio s = cpag.put(nomeCondizione(n), PutSoloInserimento);
        if (s.stato == stato::NomeEsistente) continue;
        if ((errore = std::move(s))) return EsitoCondizione::Errore;
        if ((errore = ErroreDi<RecCPAG>(tx.commit(), operazione::Registrazione))) return EsitoCondizione::Errore;
        // Handed out only after the commit succeeds, so a caller never receives the name of a
        // record that was not kept.
        if (nome) *nome = nomeCondizione(n);
        return EsitoCondizione::Registrata;
    }
    // Every name is taken: the insert of the last one is refused as a duplicate.
    tx.rollback();
    errore = ErroreDi<RecCPAG>(stato::NomeEsistente, operazione::Registrazione);
    return EsitoCondizione::Errore;
}

ErroreArchivio EliminaCondizione(const QString& descrizione) {
    auto& cpag = sessione().cpag;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(cpag, ApriCPAG, ChiudiCPAG)) return e;
    if (auto e = cpag.trova(RecCPAG::ChiaveDescrizione, descrizione)) return e;
    // The search has just set `nome` to the name of the record found, which is what the deletion
    // needs in place of the description.
    return cpag.elimina(cpag.nome);
}

}  // namespace plimo
