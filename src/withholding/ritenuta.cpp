/*
 * Computes withholding amounts and stores new entries. ScriviRitenuta resolves the supplier
 * through CercaFornitore, fills a record and inserts it under a name drawn from the counter, with
 * counter and entry in one transaction. The entry's amounts are handed over as Importo and stored
 * as euros; ImportiDaArchivio is the way back, used by the lists, the summary and the certificate.
 */
#include "withholding/ritenuta.h"

#include "common/conti/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/sessione.h"
#include "common/conti/regole_conti.h"
#include "common/date.h"
#include "common/decimillesimi.h"
#include "common/posting/archivi_in_uso.h"


namespace plimo {

namespace {
const QString Contatore = QStringLiteral("mra");

// floor(v / 100), for either sign.
qint64 centesimiPerDifetto(qint64 v) { return v >= 0 ? v / 100 : -((-v + 99) / 100); }
}  // namespace

// Stops at the first amount that does not convert; `importi` may then be partly filled and must be
// discarded.
ErroreArchivio ImportiDaArchivio(const RecRA& voce, ImportiRitenuta& importi) {
    if (auto e = Importo::daArchivio<RecRA>(voce.imponibile, importi.imponibile)) return e;
    if (auto e = Importo::daArchivio<RecRA>(voce.nonSoggetto, importi.nonSoggetto)) return e;
    if (auto e = Importo::daArchivio<RecRA>(voce.ritenuta, importi.ritenuta)) return e;
    return Importo::daArchivio<RecRA>(voce.importoCorrisposto, importi.corrisposto);
}

Importo CalcolaRitenuta(double aliquota, double imponibile) {
    const qint64 p = InDecimillesimi(aliquota * imponibile / 100.0);
    // Adding half a cent before the floor sends halves upwards: 0,025 is 250, plus 50 makes 300,
    // so 3 cents; -0,025 is -250, plus 50 makes -200, and -(299 / 100) gives -2 cents.
    return Importo::daCentesimi(centesimiPerDifetto(p + 50));
}

std::optional<Importo> CalcolaCorrisposto(Importo imponibile, Importo nonSoggetto, Importo ritenuta) {
    // The intermediate sum must fit as well, even when the withholding would bring the result back
    // into range.
    const auto somma = nonSoggetto.piu(imponibile);
    return somma ? somma->meno(ritenuta) : std::nullopt;
}

bool ConRitenuta(const QString& tipoConto) {
    return tipoConto == TipoConto::Fornitore || tipoConto == TipoConto::Agente;
}

EsitoRicerca CercaFornitore(const QString& descrizione, QString& numero) {
    auto& pc = sessione().pc;
    numero.clear();
    const EsitoRicerca l = pc.cerca(RecPC::ChiaveDescrizione, descrizione);
    if (l != Lettura::Trovato) return l;
    // An account of another kind counts as absent, and `numero` stays empty.
    if (!ConRitenuta(pc.r.tipoConto)) return {};
    numero = pc.nome;
    return l;
}

EsitoScritturaRitenuta ScriviRitenuta(const DatiRitenuta& dati) {
    Sessione& s = sessione();
    EsitoScritturaRitenuta e;
    // The date keys the entry: one typed in part is refused before anything.
    if ((e.errore = RifiutoDataScritta(dati.data))) return e;
    // The supplier is looked up again: only a supplier or an agent of the chart is written.
    QString fornitore;
    const EsitoRicerca l = CercaFornitore(dati.fornitore, fornitore);
    switch (l.lettura) {
    case Lettura::Trovato: break;
    case Lettura::Assente: e.esito = EsitoRitenuta::FornitoreNonValido; return e;
    case Lettura::Errore: e.errore = l.errore; return e;
    }
    RecRA r;
    r.data = DataInChiave(dati.data);
    r.fornitore = fornitore;
    // Account number and date joined into one key text, so `r.data` has to be set first.
    r.chiaveFornitoreData = fornitore + r.data;
    r.imponibile = dati.imponibile.euro();
    r.nonSoggetto = dati.nonSoggetto.euro();
    r.aliquota = dati.aliquota;
    r.ritenuta = dati.ritenuta.euro();
    r.importoCorrisposto = dati.corrisposto.euro();
    r.causale = dati.causale;

    ArchiviInUso archivi;
    if ((e.errore = archivi.apri(s.ra, ApriRA, ChiudiRA))) return e;
    QString nome;
    e.errore = ScriviInOrdine<RecPR>({{s.pr.h, Contatore}}, [&]() -> ErroreArchivio {
        Transazione tx;
        if (auto errore = ErroreDi<RecRA>(tx.stato(), operazione::Registrazione)) return errore;
        for (;;) {
            // A counter that cannot be read is not raised from a stale value.
            if (auto errore = s.pr.cerca(ChiaveNome, Contatore).errore) return errore;
            s.pr.r.valore += 1;
            CopiaContatore();
            if (auto errore = s.pr.put(Contatore, PutInserisciOSostituisci)) return errore;
            if (auto errore = s.pr.flush()) return errore;
            nome = NomeOttoCifre(s.pr.r.valore);
            s.ra.r2 = r;
            ErroreArchivio scritta = s.ra.put(nome, PutSoloInserimento);
            // A name already in use is reported, not overwritten: with the counter at 41 and
            // 00000042 already there, the loop raises the counter again and tries 00000043 within
            // the same transaction.
            if (scritta.stato == stato::NomeEsistente) continue;
            if (scritta) return scritta;
            break;
        }
        return ErroreDi<RecRA>(tx.commit(), operazione::Registrazione);
    });
    if (e.errore) {
        // `esito` still has its initial value Errore here; only a lock changes it.
        if (InUso(e.errore.stato)) e.esito = EsitoRitenuta::RecordInUso;
        return e;
    }
    e.esito = EsitoRitenuta::Registrata;
    e.nomeRecord = nome;
    return e;
}

}  // namespace plimo
