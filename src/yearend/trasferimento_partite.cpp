/*
 * Copies into the working year what the previous year left open: the journal lines of customers,
 * suppliers and agents whose open-item reference does not balance, and the due dates not yet
 * settled. TrasferisciPartiteAperte asks for confirmation, opens the archives through
 * Trasferimento and runs its esegui in one transaction, with the counters locked beforehand and
 * the marker in `ct` written before the commit. Each part is first read whole into memory, then
 * written under new numbers. An archive missing from the previous year skips its part and leaves a
 * notice in `avvisi`.
 */
#include "yearend/trasferimento_partite.h"

#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/servizi.h"
#include "common/conti/regole_conti.h"
#include "common/importo.h"
#include "common/posting/archivi_in_uso.h"
#include "yearend/anni_contabili.h"

#include <QHash>
#include <vector>

namespace plimo {

namespace {

// Every how many records read the progress is told.
constexpr int PassoAvanzamento = 100;

// One archive of the previous year, opened by the transfer itself. A missing one leaves its part out: its
// failed opening goes into `avvisi`, for the window to report.
template <class R>
ErroreArchivio apriPrecedente(Archivio<R>& archivio, const QString& anno, QList<ErroreArchivio>& avvisi) {
    // After a missing file the archive stays closed, and that is what giornale and scadenze test
    // with aperto() to skip their part. Other failures go back to the caller and end the transfer.
    ErroreArchivio e = archivio.apri(ArchivioDellAnno(anno, QLatin1String(R::tag)));
    if (e.stato != stato::FileMancante) return e;
    avvisi.append(std::move(e));
    return {};
}

// Puts the write buffer of `archivio` under the next number of counter `contatore`, taking the following
// number while one is in use; `numera` is told each number before the write.
template <class R, class F>
ErroreArchivio inserisciNumerato(Archivio<R>& archivio, const QString& contatore, F&& numera) {
    // The counter is raised on every turn, so a number in use is passed over and the record
    // holding it is not overwritten. If 41 is taken, the next turn tries 42, and `numera` is
    // called again so that a number stored inside the record follows its name.
    for (;;) {
        qint32 n = -1;
        if (auto e = IncrementaContatore(contatore, n)) return e;
        numera(n);
        ErroreArchivio e = archivio.put(NomeOttoCifre(n), PutSoloInserimento);
        if (e.stato == stato::NomeEsistente) continue;
        return e;
    }
}

// Holds the previous year's three archives and the answers about accounts. apri must succeed
// before esegui; the object lives outside the retried transaction, so esegui can run again on the
// same open archives.
class Trasferimento {
public:
    Trasferimento(const QString& precedente, const AvanzamentoTrasferimento& avanzamento)
        : precedente_(precedente), avanzamento_(avanzamento) {}

    // Opens the working year's archives through `archivi` and the previous year's as members. The
    // chart `pc` and the counters `pr` of the session are used later without being opened here, so
    // they must already be open.
    ErroreArchivio apri(ArchiviInUso& archivi, QList<ErroreArchivio>& avvisi) {
        Sessione& s = sessione();
        if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return e;
        if (auto e = archivi.apri(s.sd, ApriSD, ChiudiSD)) return e;
        if (auto e = archivi.apri(s.sf, ApriSF, ChiudiSF)) return e;
        if (auto e = apriPrecedente(mc_, precedente_, avvisi)) return e;
        if (auto e = apriPrecedente(sd_, precedente_, avvisi)) return e;
        return apriPrecedente(sf_, precedente_, avvisi);
    }

    ~Trasferimento() {
        // Runs on every way out, also after an apri that stopped halfway, so handles still empty
        // are skipped.
        for (auto* a : {&mc_.h, &sd_.h, &sf_.h})
            if (*a) VmxClose(*a);
    }

    // Phases 0, 1 and 2 for the progress are the journal, the customers' and the suppliers' due
    // dates. The first error skips the rest. The counts in `risultato` are added to, not set, so
    // the caller zeroes them before each attempt.
    ErroreArchivio esegui(RisultatoTrasferimento& risultato) {
        if (auto e = giornale(risultato)) return e;
        if (auto e = scadenze<RecSD>(sd_, sessione().sd, QStringLiteral("scaclird"), 1, risultato.scadenzeClienti))
            return e;
        return scadenze<RecSF>(sf_, sessione().sf, QStringLiteral("scafornrd"), 2, risultato.scadenzeFornitori);
    }

private:
    void avanza(int fase, int fatti, bool finito = false) {
        // With 250 records the progress is told at 100, at 200 and, through `finito`, at 250. The
        // last argument is 0 throughout.
        if (avanzamento_ && (finito || fatti % PassoAvanzamento == 0)) avanzamento_(fase, fatti, 0);
    }

    // Whether the account is a customer, supplier or agent of the working year's chart (a missing account is
    // not). Answers are kept: the same accounts come back on many lines.
    ErroreArchivio diUnaParte(const QString& conto, bool& parte) {
        // Failed reads are not kept, so they are tried again; kept answers also serve a repeated
        // attempt, as the map lives as long as the object.
        const auto it = parti_.constFind(conto);
        if (it != parti_.constEnd()) {
            parte = *it;
            return {};
        }
        auto& pc = sessione().pc;
        const EsitoRicerca l = pc.cerca(ChiaveNome, conto);
        if (l.errore) return l.errore;
        // The record buffer `pc.r` is looked at just when the search found the account, since
        // otherwise it does not describe this one.
        parte = l == Lettura::Trovato && (pc.r.tipoConto == TipoConto::Cliente || pc.r.tipoConto == TipoConto::Fornitore ||
                                          pc.r.tipoConto == TipoConto::Agente);
        parti_.insert(conto, parte);
        return {};
    }

    // The journal walked by open-item reference from "0": the party lines of each reference whose balance is
    // not zero are kept, as they were read, to be written once the walk is over.
    ErroreArchivio giornale(RisultatoTrasferimento& risultato) {
        // The previous journal was missing, as apri has already noted.
        if (!mc_.aperto()) return {};
        std::vector<RecMC> daCopiare, gruppo;
        QString riferimento = QStringLiteral("0");
        Importo saldo;
        int fatti = 0;
        ErroreArchivio esito;
        // Ends one reference. Debit 100.00 and credit 60.00 leave 40.00, so both lines are copied,
        // not a single line for the difference; with credit 100.00 the balance is zero and neither
        // goes over.
        auto chiudiGruppo = [&] {
            if (saldo != Importo{}) daCopiare.insert(daCopiare.end(), gruppo.begin(), gruppo.end());
            gruppo.clear();
            saldo = Importo{};
        };
        // The index brings the lines of one reference together, so a single running balance and a
        // single group are enough.
        const ErroreArchivio lettura = mc_.scorriDa(RecMC::ChiaveRiferimentoPartita, QStringLiteral("0"), [&](const RecMC& riga) {
            avanza(0, ++fatti);
            // The change of reference is tested before the account, so that a line of another kind
            // of account still closes the group before it.
            if (riga.riferimentoPartita != riferimento) {
                chiudiGruppo();
                riferimento = riga.riferimentoPartita;
            }
            bool parte = false;
            if ((esito = diUnaParte(riga.conto, parte))) return false;
            // Other accounts, such as the revenue side of an invoice, stay out of both the balance
            // and the copy.
            if (!parte) return true;
            const auto dare = Importo::daEuro(riga.importoDare);
            const auto avere = Importo::daEuro(riga.importoAvere);
            const auto nuovo = dare && avere ? saldo.piu(*dare) : std::nullopt;
            const auto netto = nuovo ? nuovo->meno(*avere) : std::nullopt;
            // Empty when either amount cannot be held or when the sum or the difference goes out
            // of range; the whole transfer is then refused, as a wrong balance would decide
            // wrongly what is open.
            if (!netto) {
                esito = ErroreArchivio::rifiuto(
                    QStringLiteral("La riga %1 del giornale dell'anno %2 supera l'importo massimo registrabile.")
                        .arg(mc_.nome, precedente_));
                return false;
            }
            saldo = *netto;
            gruppo.push_back(riga);
            return true;
        });
        // A failed read of the walk is returned first; `esito` holds what the callback itself met,
        // and both leave before anything is written.
        if (lettura) return lettura;
        avanza(0, fatti, true);
        if (esito) return esito;
        // No further line follows the last reference to close it, so without this call its lines
        // would be lost.
        chiudiGruppo();

        BloccoRecord blocco;
        auto& pr = sessione().pr;
        if (auto e = ErroreDi<RecPR>(blocco.prendi(pr.h, QStringLiteral("mc")), operazione::Lettura)) return e;
        auto& mc = sessione().mc;
        // Lines are written in order of reference, each with a number of its own: two lines that
        // shared a registration number in the old year no longer share it.
        for (const RecMC& riga : daCopiare) {
            mc.r2 = riga;
            // Three fields start empty or at zero; the rest of the line, its reference included,
            // goes over as it was read.
            mc.r2.registroIva.clear();
            mc.r2.origine = 0;
            mc.r2.riservato16.clear();
            if (auto e = inserisciNumerato(mc, QStringLiteral("mc"),
                                           [&](qint32 numero) { mc.r2.numeroRegistrazione = QString::number(numero); }))
                return e;
            ++risultato.righe;
        }
        return {};
    }

    // The due dates not yet settled, each under the next number of its counter.
    template <class R>
    ErroreArchivio scadenze(Archivio<R>& precedente, Archivio<R>& nuovo, const QString& contatore, int fase,
                            int& portate) {
        // The same function serves both kinds of due date: the record type selects the overload of
        // `portata`, and the counter name and the phase come from esegui.
        if (!precedente.aperto()) return {};
        std::vector<R> aperte;
        int fatti = 0;
        if (auto e = precedente.scorri(ChiaveNome, [&](const R& scadenza) {
                avanza(fase, ++fatti);
                // An empty settlement date marks a due date still open.
                if (scadenza.dataSaldo.isEmpty()) aperte.push_back(scadenza);
                return true;
            }))
            return e;
        avanza(fase, fatti, true);
        BloccoRecord blocco;
        if (auto e = ErroreDi<RecPR>(blocco.prendi(sessione().pr.h, contatore), operazione::Lettura)) return e;
        for (const R& scadenza : aperte) {
            nuovo.r2 = portata(scadenza);
            // The new number becomes the record's name alone; nothing inside a due date repeats
            // it, so there is nothing to set.
            if (auto e = inserisciNumerato(nuovo, contatore, [](qint32) {})) return e;
            ++portate;
        }
        return {};
    }

    // A customer due date keeps its first eight fields; a supplier's all nine.
    static RecSD portata(const RecSD& s) {
        // Built from a new record rather than copied, so the field left out keeps its default
        // value.
        RecSD r;
        r.numeroFattura = s.numeroFattura;
        r.dataFattura = s.dataFattura;
        r.conto = s.conto;
        r.importo = s.importo;
        r.dataScadenza = s.dataScadenza;
        r.dataSaldo = s.dataSaldo;
        r.chiaveScadenzaConto = s.chiaveScadenzaConto;
        r.riservato8 = s.riservato8;
        return r;
    }
    static RecSF portata(const RecSF& s) { return s; }

    QString precedente_;
    // A reference, not a copy: the callable passed to the constructor must outlive this object.
    const AvanzamentoTrasferimento& avanzamento_;
    Archivio<RecMC> mc_;
    Archivio<RecSD> sd_;
    Archivio<RecSF> sf_;
    // From an account's record name to whether it is a customer, supplier or agent; filled by
    // diUnaParte.
    QHash<QString, bool> parti_;
};

}  // namespace

RisultatoTrasferimento TrasferisciPartiteAperte(Domande& domande, const AvanzamentoTrasferimento& avanzamento) {
    RisultatoTrasferimento risultato;
    auto fine = [&](EsitoTrasferimento esito, ErroreArchivio errore = {}) {
        risultato.esito = esito;
        risultato.errore = std::move(errore);
        // The counts of an attempt that did not commit must not reach the window. `avvisi` is left
        // in place, so missing archives are still reported.
        if (esito != EsitoTrasferimento::Trasferite)
            risultato.righe = risultato.scadenzeClienti = risultato.scadenzeFornitori = 0;
        return risultato;
    };
    const auto giaEffettuata = [&] {
        return fine(EsitoTrasferimento::GiaEffettuata,
                    ErroreArchivio::rifiuto(QStringLiteral("Operazione già effettuata")));
    };
    const QString precedente = AnnoPrecedente(sessione().annoContabile);
    if (!AnnoPrecedentePresente(precedente)) return fine(EsitoTrasferimento::AnnoPrecedenteAssente);
    RecCT ct;
    if (auto e = LeggiControllo(ct)) return fine(EsitoTrasferimento::Errore, e);
    if (Fatto(ct.trasferimentoPartiteFatto)) return giaEffettuata();
    if (!domande.si(QStringLiteral("Conferma l'operazione."), QStringLiteral("Attenzione")))
        return fine(EsitoTrasferimento::NonConfermata);

    // Declared before `trasferimento`, hence destroyed after it: the previous year's archives are
    // closed first.
    ArchiviInUso archivi;
    Trasferimento trasferimento(precedente, avanzamento);
    if (auto e = trasferimento.apri(archivi, risultato.avvisi)) return fine(EsitoTrasferimento::Errore, e);

    EsitoTrasferimento esito = EsitoTrasferimento::Trasferite;
    servizi().puntatoreAttesa(true);
    struct Attesa {
        ~Attesa() { servizi().puntatoreAttesa(false); }
    } attesa;
    // The counters the transfer raises, taken before its transaction (see ScriviInOrdine).
    auto& pr = sessione().pr;
    const ErroreArchivio scritta = ScriviInOrdine<RecPR>(
        {{pr.h, QStringLiteral("mc")}, {pr.h, QStringLiteral("scaclird")}, {pr.h, QStringLiteral("scafornrd")}},
        [&]() -> ErroreArchivio {
            // The body may run again after a record was found in use, so the outcome and the
            // counts added up by esegui start over.
            esito = EsitoTrasferimento::Trasferite;
            risultato.righe = risultato.scadenzeClienti = risultato.scadenzeFornitori = 0;
            Transazione tx;
            if (auto e = ErroreDi<RecMC>(tx.stato(), operazione::Registrazione)) return e;
            // The marker again inside the transaction: another workstation may have transferred meanwhile.
            if (auto e = LeggiControllo(ct)) return e;
            if (Fatto(ct.trasferimentoPartiteFatto)) {
                esito = EsitoTrasferimento::GiaEffettuata;
                return {};
            }
            // An error returned from here leaves before the marker is written and before the
            // commit, so lines already put do not remain without it.
            if (auto e = trasferimento.esegui(risultato)) return e;
            ct.trasferimentoPartiteFatto = QStringLiteral("n");
            if (auto e = ScriviControllo(ct)) return e;
            return ErroreDi<RecMC>(tx.commit(), operazione::Registrazione);
        });
    // Kept apart from other failures: the window gets the name of the busy record in `datoInUso`
    // and no error text.
    if (InUso(scritta.stato)) {
        risultato.datoInUso = DatoInUso();
        return fine(EsitoTrasferimento::RecordInUso);
    }
    if (scritta) return fine(EsitoTrasferimento::Errore, scritta);
    if (esito == EsitoTrasferimento::GiaEffettuata) return giaEffettuata();
    return fine(esito);
}

}  // namespace plimo
