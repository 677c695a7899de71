/*
 * Loads a party by its exact name and later rewrites it in the chart. CaricaParte leaves the
 * account number and the stored name in ParteCaricata, and VariaParte works from these two: the
 * name tells whether a rename must be checked and confirmed, the number which record to lock and
 * rewrite. The question is asked before the lock is requested, so no lock is held while the user
 * decides. The record is then read again inside the transaction, and the new balance is worked out
 * from that reading.
 */
#include "parties/variazione_parte.h"

#include "archive/blocchi.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/servizi.h"
#include "common/conti/piano_conti.h"
#include "common/conti/regole_conti.h"

namespace plimo {

namespace {

// VariaParte refuses with this very text and NomeGiaUsato recognises the refusal by comparing it,
// so both must keep using the one string.
const QString& testoNomeGiaUsato() {
    static const QString testo = QStringLiteral("Descrizione già registrata");
    return testo;
}

}  // namespace

ErroreArchivio CaricaParte(const TipoParte& tipo, const QString& nome, ParteCaricata& caricata,
                           std::optional<DatiParte>& dati) {
    dati.reset();
    if (nome.isEmpty()) return {};
    auto& pc = sessione().pc;
    const EsitoRicerca l = pc.cerca(RecPC::ChiaveDescrizione, nome);
    if (l.errore) return l.errore;
    // The name search is not limited to one kind of account, so the kind is checked on the record
    // found.
    if (l == Lettura::Assente || pc.r.tipoConto != Lettera(tipo)) {
        servizi().beep();
        return {};
    }
    dati = LeggiDatiParte(pc.r);
    if (!dati) return ErroreArchivio::rifiuto(QStringLiteral("La voce %1 contiene un importo non valido").arg(pc.nome));
    // Filled only once the data has been read, so on the other ways out `caricata` keeps its
    // earlier contents while `dati` is empty.
    caricata.contoInVariazione = pc.nome;
    caricata.descrizioneCaricata = pc.r.descrizione;
    return {};
}

ErroreArchivio VariaParte(const TipoParte& tipo, const ParteCaricata& caricata, const DatiParte& dati,
                          Domande& domande, bool& scritto) {
    scritto = false;
    if (dati.descrizione.trimmed().isEmpty()) return ErroreArchivio::rifiuto(QStringLiteral("Non è stata inserita la ragione sociale"));
    // Nothing loaded: there is no party this window shows.
    if (caricata.contoInVariazione.isEmpty()) return {};
    auto& pc = sessione().pc;
    // Case is ignored: changing "Rossi" to "ROSSI" is no rename and brings neither the lookup nor
    // the question.
    if (dati.descrizione.toUpper() != caricata.descrizioneCaricata.toUpper()) {
        const EsitoRicerca copia = pc.cerca(RecPC::ChiaveDescrizione, dati.descrizione);
        if (copia.errore) return copia.errore;
        if (copia == Lettura::Trovato) return ErroreArchivio::rifiuto(testoNomeGiaUsato());
        if (!domande.si(QStringLiteral("La ragione sociale è stata cambiata. Se sono state già effettuate delle "
                                       "registrazioni contabili la nuova descrizione avrà effetto retroattivo anche "
                                       "su queste. Confermare l'operazione ?"),
                        QString(), true))
            return {};
    }

    const QString& numero = caricata.contoInVariazione;
    // The party's lock first, then the transaction (see ScriviInOrdine); in use elsewhere, status 4 comes back
    // and the window asks.
    return ScriviInOrdine<RecPC>({{pc.h, numero}}, [&]() -> ErroreArchivio {
        Transazione t;
        if (auto e = ErroreDi<RecPC>(t.stato(), operazione::Registrazione)) return e;
        const EsitoRicerca letta = pc.cerca(ChiaveNome, numero);
        if (letta.errore) return letta.errore;
        // Deleted or turned into something else meanwhile: nothing to rewrite.
        if (letta == Lettura::Assente || pc.r.tipoConto != Lettera(tipo))
            return ErroreDi<RecPC>(stato::NonTrovato, operazione::Lettura);
        // Combines the newly typed opening balance with the record just read, not with figures
        // from when the window loaded it.
        const std::optional<Importo> finale = SaldoFinale(dati.saldoIniziale, pc.r);
        if (!finale)
            return ErroreArchivio::rifiuto(
                QStringLiteral("Il saldo finale della voce %1 supera l'importo massimo registrabile").arg(numero));
        // Starting from a full copy carries over the fields that the form does not supply.
        CopiaRecordPc(pc.r, pc.r2);
        RecPC& r = pc.r2;
        ScriviDatiParte(dati, r, tipo.datiNascita);
        r.natura = TestoNatura(NaturaConto::Patrimoniale);
        r.saldoFinale = finale->euro();
        ImpostaChiaviRicerca(r);
        if (auto e = pc.put(numero, PutRiscrivi)) return e;
        if (auto e = ErroreDi<RecPC>(t.commit(), operazione::Registrazione)) return e;
        // Set only after the commit has succeeded; each earlier return leaves it false.
        scritto = true;
        return {};
    });
}

bool NomeGiaUsato(const ErroreArchivio& e) { return e && e.testo == testoNomeGiaUsato(); }

}  // namespace plimo
