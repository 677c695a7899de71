/*
 * Turns a document total into due dates: it finds the party by its description, reads its payment
 * condition, splits the total and writes one record per date inside a transaction. GeneraScadenze
 * and RateDellaCondizione share the same lookup, but only the first writes and hands back the
 * reason for a refusal. A failed archive call ends in `errore`, while a refusal ends in `avviso`
 * and leaves `errore` empty, so that the caller's save can go on. New records are built in the r2
 * buffers of the session's archives, which replaces what those buffers held.
 */
#include "common/scadenze/genera_scadenze.h"

#include "archive/archivi_in_uso.h"
#include "archive/inserimento_numerato.h"
#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/sessione.h"
#include "common/scadenze/legame_registrazione.h"
#include "common/scadenze/rate.h"

namespace plimo {

namespace {

enum class Ricerca { Trovato, NonTrovato, Ambiguo, Errore };

// Finds the record whose `campo` (indexed as `chiave`, compared on `lunghezza` characters) is `testo` in full,
// regardless of case and trailing blanks; records sharing the indexed part but not the whole text are
// skipped, two records with the whole text make the search ambiguous.
template <class R>
Ricerca trovaPerDescrizione(Archivio<R>& archivio, int chiave, int lunghezza, const QString& testo,
                            QString R::*campo, R& trovato, QString& nome, ErroreArchivio& errore) {
    // The whole text decides a match, while the shortened key only tells when the scan has left
    // the group of records that share the indexed part.
    const QString cercato = NormalizzaChiave(testo, 0);
    const QString chiaveCercata = NormalizzaChiave(testo, lunghezza);
    int quanti = 0;
    errore = archivio.scorriDa(chiave, testo, [&](const R& voce) {
        if (NormalizzaChiave(voce.*campo, lunghezza) != chiaveCercata) return false;
        // The count goes up only on a full match, and only the first match is copied, with its
        // name taken while the scan stands on it. An ambiguous result therefore still hands back
        // the first record, which the search for the condition relies on.
        if (NormalizzaChiave(voce.*campo, 0) == cercato && ++quanti == 1) {
            trovato = voce;
            nome = archivio.nome;
        }
        return true;
    });
    if (errore) return Ricerca::Errore;
    return quanti == 0 ? Ricerca::NonTrovato : quanti == 1 ? Ricerca::Trovato : Ricerca::Ambiguo;
}

constexpr const char* ContatoreClientiRD = "scaclird";
constexpr const char* ContatoreClientiRB = "scaclitr";
constexpr const char* ContatoreFornitori = "scafornrd";

// The limit of 4 instalments matches the four places of RateGenerate::importiRate; 0 is valid and
// means payment at sight.
bool condizioneValida(const RecCPAG& c) {
    return c.numeroRate >= 0 && c.numeroRate <= 4 && c.primaRata >= 0 && c.primaRata <= 5;
}

// The party named `descrizioneParte` and the payment condition stored with it. Nothing with `trovata` false
// when there is none to use (no party, no condition, a condition not registered or not valid: told through
// `avviso`); the failure of a read.
ErroreArchivio condizioneDellaParte(const QString& descrizioneParte, ArchiviInUso& archivi, ErroreArchivio& avviso,
                                    RecPC& parte, QString& contoParte, RecCPAG& condizione, bool& trovata,
                                    const QString& scelta = {}) {
    Sessione& s = sessione();
    trovata = false;
    ErroreArchivio errore;
    switch (trovaPerDescrizione(s.pc, 1, 30, descrizioneParte, &RecPC::descrizione, parte, contoParte, errore)) {
    case Ricerca::Trovato: break;
    // A missing party is a refusal, not a failure: the reason goes to `avviso` and the empty
    // result lets the caller continue.
    case Ricerca::NonTrovato: avviso = ErroreDi<RecPC>(stato::NonTrovato, operazione::Lettura); return {};
    case Ricerca::Errore: return errore;
    case Ricerca::Ambiguo:
        avviso = ErroreArchivio::rifiuto(QStringLiteral("Più conti hanno la descrizione ") + descrizioneParte.trimmed() +
                                         QStringLiteral(": le scadenze non sono state generate."));
        return {};
    }
    // The choice replaces the stored condition only in the caller's copy of the record; nothing is
    // written back to the chart.
    if (!scelta.trimmed().isEmpty()) parte.condizionePagamento = scelta;
    // A party without a condition is an ordinary case: nothing is generated and, unlike the
    // refusals around it, no reason is given.
    if (parte.condizionePagamento.trimmed().isEmpty()) return {};

    if (auto e = archivi.apri(s.cpag, ApriCPAG, ChiudiCPAG)) return e;
    QString nomeCondizione;
    switch (trovaPerDescrizione(s.cpag, 1, 30, parte.condizionePagamento, &RecCPAG::descrizione, condizione,
                                nomeCondizione, errore)) {
    case Ricerca::Trovato:
    // Unlike two parties, two conditions with the same description are not refused: the first one
    // found is used.
    case Ricerca::Ambiguo: break;
    case Ricerca::NonTrovato:
        avviso = ErroreArchivio::rifiuto(QStringLiteral("La condizione di pagamento ") + parte.condizionePagamento +
                                         QStringLiteral(" non risulta più registrata"));
        return {};
    case Ricerca::Errore: return errore;
    }
    if (!condizioneValida(condizione)) {
        avviso = ErroreArchivio::rifiuto(QStringLiteral("La condizione di pagamento ") + parte.condizionePagamento +
                                         QStringLiteral(" non è valida: le scadenze non sono state generate."));
        return {};
    }
    // Set only after the last check, so that each earlier exit leaves it false and the caller does
    // not use a half-filled condition.
    trovata = true;
    return {};
}

}  // namespace

EsitoScadenze GeneraScadenze(const QString& descrizioneParte, Importo totale, const QString& riferimento,
                             const QString& dataDocumento, const QString& scelta, const QString& legame) {
    Sessione& s = sessione();
    EsitoScadenze esito;
    auto fine = [&](ErroreArchivio errore) {
        esito.errore = std::move(errore);
        return esito;
    };

    ArchiviInUso archivi;
    RecPC parte;
    QString contoParte;
    RecCPAG condizione;
    bool trovata = false;
    if (auto e = condizioneDellaParte(descrizioneParte, archivi, esito.avviso, parte, contoParte, condizione, trovata,
                                      scelta))
        return fine(e);
    if (!trovata) return esito;
    // This test comes before the credit note case, which sets a payment type of its own: placed
    // after it, a credit note under a description-only condition would get a due date.
    if (condizione.tipoPagamento.isEmpty()) return esito;  // description only: no due dates
    if (totale < Importo{}) {
        // A credit note: one instalment at sight, by direct remittance.
        condizione.numeroRate = 0;
        // This sends a customer's credit note to the direct remittance schedule even when the
        // condition says "rb". Only the local copy of the condition changes.
        condizione.tipoPagamento = QStringLiteral("rd");
    }
    const RecCPAG& c = condizione;
    // Filled before the party's kind is checked, so a party without a schedule gets its split back
    // although nothing is written.
    esito.rate.numeroRate = c.numeroRate;
    if (c.numeroRate >= 1) esito.rate.importiRate = RipartisciRate(totale, c.numeroRate);
    const auto& importiRate = esito.rate.importiRate;

    const QString& tipo = parte.tipoConto;
    const bool cliente = tipo == QLatin1String("c");
    const bool fornitore = tipo == QLatin1String("f") || tipo == QLatin1String("ag");
    // Suppliers and agents go on with whatever payment type the condition has, as they share one
    // schedule; customers need "rd" or "rb", which pick between their two.
    if (!fornitore && !(cliente && (c.tipoPagamento == QLatin1String("rd") || c.tipoPagamento == QLatin1String("rb"))))
        return esito;

    // The loops below write one record per date and use the same index for importiRate, so they
    // rely on getting one date per instalment, in the same order.
    const QStringList date = DateScadenze(dataDocumento, c);
    // The schedule is opened before the transaction, which writes all the instalments or none.
    const Scadenzario scadenzario = fornitore                             ? Scadenzario::Fornitori
                                    : c.tipoPagamento == QLatin1String("rd") ? Scadenzario::ClientiRimesseDirette
                                                                             : Scadenzario::ClientiRicevuteBancarie;
    // A failed begin or commit is reported on the schedule's archive.
    auto su = [scadenzario](int stato, int operazione) {
        switch (scadenzario) {
        case Scadenzario::ClientiRimesseDirette: return ErroreDi<RecSD>(stato, operazione);
        case Scadenzario::ClientiRicevuteBancarie: return ErroreDi<RecST>(stato, operazione);
        case Scadenzario::Fornitori: break;
        }
        return ErroreDi<RecSF>(stato, operazione);
    };
    if (auto e = scadenzario == Scadenzario::Fornitori               ? archivi.apri(s.sf, ApriSF, ChiudiSF)
                 : scadenzario == Scadenzario::ClientiRimesseDirette ? archivi.apri(s.sd, ApriSD, ChiudiSD)
                                                                     : archivi.apri(s.st, ApriST, ChiudiST))
        return fine(e);
    Transazione tx;
    // The begin is checked before a write buffer is touched, so a transaction that did not start
    // leaves no partial work.
    if (auto e = su(tx.stato(), operazione::Registrazione)) return fine(e);
    // Fills the fields common to the three record types; what belongs to one schedule alone is set
    // in its own loop.
    auto scadenza = [&](int i, auto& voce) {
        voce.numeroFattura = riferimento;
        voce.dataFattura = dataDocumento;
        voce.conto = contoParte;
        // At sight there is no split to read, so the record takes the whole total: a credit note
        // of -50 under a condition of 3 instalments gives a single record of -50.
        voce.importo = (c.numeroRate == 0 ? totale : importiRate[i]).euro();
        voce.dataScadenza = date[i];
        CampoLegame(voce) = legame;
    };
    if (fornitore) {
        for (int i = 0; i < date.size(); ++i) {
            // Emptied for each instalment, or fields not set below would keep values from the
            // previous record.
            s.sf.r2 = RecSF{};
            scadenza(i, s.sf.r2);
            // Account and due date joined without a separator; they must be the same values that
            // scadenza() puts in `conto` and `dataScadenza`.
            s.sf.r2.chiaveScadenzaConto = contoParte + date[i];
            s.sf.r2.tipoPagamento = c.tipoPagamento;
            // A failure on one instalment returns before the commit, so the instalments already
            // inserted are not confirmed on their own.
            if (auto e = InserisciConNumeroNuovo(s.sf, ContatoreFornitori)) return fine(e);
        }
    } else if (scadenzario == Scadenzario::ClientiRimesseDirette) {
        for (int i = 0; i < date.size(); ++i) {
            s.sd.r2 = RecSD{};
            scadenza(i, s.sd.r2);
            s.sd.r2.chiaveScadenzaConto = contoParte + date[i];
            if (auto e = InserisciConNumeroNuovo(s.sd, ContatoreClientiRD)) return fine(e);
        }
    } else {
        for (int i = 0; i < date.size(); ++i) {
            s.st.r2 = RecST{};
            scadenza(i, s.st.r2);
            if (auto e = InserisciConNumeroNuovo(s.st, ContatoreClientiRB)) return fine(e);
        }
    }
    // Success is known only here, so the result of the commit itself becomes `errore`.
    return fine(su(tx.commit(), operazione::Registrazione));
}

// No choice is passed on, so the condition stored with the party applies. The party's kind is not
// looked at: a condition of 3 instalments gives 3 amounts even where GeneraScadenze would write
// nothing.
EsitoScadenze RateDellaCondizione(const QString& descrizioneParte, Importo totale) {
    EsitoScadenze esito;
    ArchiviInUso archivi;
    RecPC parte;
    QString contoParte;
    RecCPAG condizione;
    bool trovata = false;
    ErroreArchivio taciuto;  // nothing is generated: nothing to tell
    esito.errore = condizioneDellaParte(descrizioneParte, archivi, taciuto, parte, contoParte, condizione, trovata);
    // A credit note is one instalment at sight.
    if (esito.errore || !trovata || totale < Importo{}) return esito;
    esito.rate.numeroRate = condizione.numeroRate;
    if (condizione.numeroRate >= 1) esito.rate.importiRate = RipartisciRate(totale, condizione.numeroRate);
    return esito;
}

// The caller fills r2 first. Each archive must keep the counter it has in GeneraScadenze, or two
// number series would run over the same schedule.
ErroreArchivio ScriviNuovaScadenza(Scadenzario scadenzario) {
    Sessione& s = sessione();
    switch (scadenzario) {
    case Scadenzario::ClientiRimesseDirette: return InserisciConNumeroNuovo(s.sd, ContatoreClientiRD);
    case Scadenzario::ClientiRicevuteBancarie: return InserisciConNumeroNuovo(s.st, ContatoreClientiRB);
    case Scadenzario::Fornitori: break;
    }
    return InserisciConNumeroNuovo(s.sf, ContatoreFornitori);
}

// Copied field by field because assigning the whole record would also overwrite the fields of r2
// that must stay as they are.
void CopiaScadenzaCliente() {
    const RecSD& da = sessione().sd.r;
    RecSD& a = sessione().sd.r2;
    a.numeroFattura = da.numeroFattura;
    a.dataFattura = da.dataFattura;
    a.conto = da.conto;
    a.importo = da.importo;
    a.dataScadenza = da.dataScadenza;
    // The settlement date is copied as well, so a new one has to be put in r2 after this call, not
    // before.
    a.dataSaldo = da.dataSaldo;
    a.chiaveScadenzaConto = da.chiaveScadenzaConto;
}

void CopiaScadenzaFornitore() {
    const RecSF& da = sessione().sf.r;
    RecSF& a = sessione().sf.r2;
    a.numeroFattura = da.numeroFattura;
    a.dataFattura = da.dataFattura;
    a.conto = da.conto;
    a.importo = da.importo;
    a.dataScadenza = da.dataScadenza;
    a.dataSaldo = da.dataSaldo;
    // The key is carried over as it stands, not rebuilt, so a later change of account or due date
    // in r2 must update it too.
    a.chiaveScadenzaConto = da.chiaveScadenzaConto;
    // The supplier schedule holds all payment types together, so the type has to travel with the
    // record.
    a.tipoPagamento = da.tipoPagamento;
}

}  // namespace plimo
