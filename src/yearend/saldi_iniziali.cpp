/*
 * Carries the final balances of the previous year's balance-sheet entries into the opening
 * balances of the working year's chart. AggiornaSaldiIniziali checks the previous year and the
 * marker in `ct`, opens the old chart by itself, then in one transaction collects the balances
 * with saldiPrecedenti and hands them one by one to aggiorna. Entries are matched by record name;
 * one the working year lacks is not created, its description is kept for a warning. The outcome
 * gathers in one RisultatoSaldiIniziali, and the warnings wait until the transaction is over.
 */
#include "yearend/saldi_iniziali.h"

#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/conti/regole_conti.h"
#include "common/importo.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/progressivi.h"
#include "yearend/anni_contabili.h"

#include <vector>

namespace plimo {

namespace {

// `numero` is the record name, by which aggiorna finds the same entry in the working year;
// `descrizione` serves the warning when it is not there.
struct Saldo {
    QString numero;
    QString descrizione;
    Importo saldo;
};

// The previous year's balance-sheet entries with their final balances, in description order. A balance beyond
// what a record holds is refused.
ErroreArchivio saldiPrecedenti(Archivio<RecPC>& precedente, std::vector<Saldo>& saldi) {
    // Set from inside the callback, which stops the scan by returning false. A failed read of the
    // scan itself is returned ahead of it.
    ErroreArchivio rifiuto;
    if (auto e = precedente.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& voce) {
            // Nature is the one filter: mastri and conti are taken as well as sub-accounts, and so
            // is a zero balance, which must replace whatever opening balance the working year
            // shows.
            if (!(voce.natura == NaturaConto::Patrimoniale)) return true;
            const auto saldo = Importo::daEuro(voce.saldoFinale);
            if (!saldo) {
                rifiuto = ErroreArchivio::rifiuto(QStringLiteral("Il saldo del conto %1 supera l'importo massimo registrabile.")
                                                      .arg(precedente.nome + u' ' + voce.descrizione.trimmed()));
                return false;
            }
            saldi.push_back({precedente.nome, voce.descrizione, *saldo});
            return true;
        }))
        return e;
    return rifiuto;
}

// One entry of the working year, read and rewritten under its lock; `manca` when the year lacks it.
ErroreArchivio aggiorna(const Saldo& s, bool& manca) {
    auto& pc = sessione().pc;
    manca = false;
    // Declared at function level so that the lock outlives the second read, the put and the flush
    // below.
    BloccoRecord blocco;
    const EsitoRicerca l = pc.cerca(ChiaveNome, s.numero);
    if (l.errore) return l.errore;
    if (l == Lettura::Assente) {
        manca = true;
        return {};
    }
    if (auto e = ErroreDi<RecPC>(blocco.prendi(pc.h, s.numero), operazione::Lettura)) return e;
    // Again under the lock: the totals as they stand now.
    if (auto e = pc.trova(ChiaveNome, s.numero)) return e;
    // The whole record is copied, so the fields that neither the new opening balance nor
    // CalcolaSaldo touches go back as just read.
    RecPC voce = pc.r;
    voce.saldoIniziale = s.saldo.euro();
    // A refusal here leaves through the caller before its commit, so one entry out of range stops
    // the update of them all.
    if (!CalcolaSaldo(voce))
        return ErroreArchivio::rifiuto(TestoTotaliOltreIlMassimo(s.numero, voce.descrizione, OltreIlMassimo::Saldo));
    pc.r2 = voce;
    if (auto e = pc.put(s.numero, PutRiscrivi)) return e;
    return pc.flush();
}

}  // namespace

RisultatoSaldiIniziali AggiornaSaldiIniziali() {
    RisultatoSaldiIniziali risultato;
    auto fine = [&](EsitoSaldiIniziali esito, ErroreArchivio errore = {}) {
        risultato.esito = esito;
        risultato.errore = std::move(errore);
        return risultato;
    };
    const auto giaAperto = [&] {
        return fine(EsitoSaldiIniziali::AperturaEffettuata,
                    ErroreArchivio::rifiuto(
                        QStringLiteral("Operazione non effettuabile. Bilancio apertura già effettuato.")));
    };
    const QString precedente = AnnoPrecedente(sessione().annoContabile);
    // An error without a text is a plain failure; one with a text is the refusal for a missing
    // previous year.
    if (auto e = AnnoPrecedentePresente(precedente))
        return fine(e.testo.isEmpty() ? EsitoSaldiIniziali::Errore : EsitoSaldiIniziali::AnnoPrecedenteAssente, e);
    RecCT ct;
    if (auto e = LeggiControllo(ct)) return fine(EsitoSaldiIniziali::Errore, e);
    if (Fatto(ct.aperturaContiFatta)) return giaAperto();

    Archivio<RecPC> pcPrecedente;
    if (auto e = pcPrecedente.apri(ArchivioDellAnno(precedente, QLatin1String(RecPC::tag))))
        return fine(EsitoSaldiIniziali::Errore, e);
    EsitoSaldiIniziali esito = EsitoSaldiIniziali::Aggiornati;
    ErroreArchivio errore;
    {
        servizi().puntatoreAttesa(true);
        struct Attesa {
            ~Attesa() { servizi().puntatoreAttesa(false); }
        } attesa;
        // The entries' locks come inside the transaction: one held elsewhere ends the attempt, and
        // ScriviInOrdine runs it again once it is free.
        errore = ScriviInOrdine<RecPC>({}, [&]() -> ErroreArchivio {
            // ScriviInOrdine may run this body more than once, so each attempt starts from a clean
            // outcome; otherwise a second run would count and list the same entries twice.
            esito = EsitoSaldiIniziali::Aggiornati;
            risultato.nonRegistrati.clear();
            risultato.aggiornati = 0;
            Transazione tx;
            if (auto e = ErroreDi<RecPC>(tx.stato(), operazione::Registrazione)) return e;
            // The marker again inside the transaction: the opening entry may have been posted meanwhile.
            if (auto e = LeggiControllo(ct)) return e;
            if (Fatto(ct.aperturaContiFatta)) {
                esito = EsitoSaldiIniziali::AperturaEffettuata;
                return {};
            }
            std::vector<Saldo> saldi;
            if (auto e = saldiPrecedenti(pcPrecedente, saldi)) return e;
            for (const Saldo& saldo : saldi) {
                bool manca = false;
                if (auto e = aggiorna(saldo, manca)) return e;
                // A missing entry does not stop the update: with 50 balances and 2 of them
                // missing, `aggiornati` ends at 48 and two descriptions are listed.
                if (manca) risultato.nonRegistrati << saldo.descrizione;
                else ++risultato.aggiornati;
            }
            return ErroreDi<RecPC>(tx.commit(), operazione::Registrazione);
        });
        if (InUso(errore.stato)) {
            esito = EsitoSaldiIniziali::RecordInUso;
            risultato.datoInUso = DatoInUso();
        } else if (errore) {
            esito = EsitoSaldiIniziali::Errore;
        }
    }
    pcPrecedente.chiudi();
    // Counts and names come from an attempt that was not committed, so they are dropped before the
    // outcome is returned.
    if (esito != EsitoSaldiIniziali::Aggiornati) {
        risultato.nonRegistrati.clear();
        risultato.aggiornati = 0;
        if (esito == EsitoSaldiIniziali::AperturaEffettuata) return giaAperto();
        // "In use" goes back to the window, which asks.
        return fine(esito, InUso(errore.stato) ? ErroreArchivio{} : errore);
    }
    // Shown after the commit and with the wait pointer already restored, so no record stays locked
    // while the user reads.
    for (const QString& descrizione : risultato.nonRegistrati) {
        servizi().beep();
        Messaggio(QStringLiteral("Il conto %1 non è registrato. Il saldo dovrà essere aggiornato manualmente.").arg(descrizione),
                  tipo_messaggio::Informazione, QStringLiteral("ATTENZIONE"));
    }
    return fine(esito);
}

}  // namespace plimo
