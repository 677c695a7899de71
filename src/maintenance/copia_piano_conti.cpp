/*
 * Brings the accounts of the open company, and on request its balance-sheet schemas, into another
 * company's year. CopiaPianoConti starts with checks that write nothing: the target must exist,
 * its password be accepted, its files be free and its entry counter be low enough. The chart is
 * then copied in one transaction, with VoceDaCopiare choosing the entries and the source's counter
 * written last. The schemas follow as a copy of a whole archive, after that transaction has ended.
 * The counter is both the test for admission and something a finished copy overwrites.
 */
#include "maintenance/copia_piano_conti.h"

#include "archive/sessione.h"
#include "base/domande.h"
#include "base/servizi.h"
#include "common/conti/regole_conti.h"
#include "maintenance/accesso_esclusivo.h"
#include "maintenance/archivi_sessione.h"

namespace plimo {

namespace {

const QString ContatoreConti = QStringLiteral("conto");

}  // namespace

// A kind that TipoContoDaTesto does not recognise is taken as Agente, which has no case here and
// so is left out. Customers and suppliers need their own flag besides `piano`: with `clienti`
// false a Cliente entry stays behind while a Mastro is still copied.
bool VoceDaCopiare(const QString& tipoConto, const SceltaCopiaPiano& scelta) {
    if (!scelta.piano) return false;
    switch (TipoContoDaTesto(tipoConto).value_or(TipoConto::Agente)) {
    case TipoConto::Mastro:
    case TipoConto::Conto:
    case TipoConto::Sottoconto: return true;
    case TipoConto::Cliente: return scelta.clienti;
    case TipoConto::Fornitore: return scelta.fornitori;
    default: return false;
    }
}

RisultatoCopiaPiano CopiaPianoConti(const SceltaCopiaPiano& scelta, Domande& domande) {
    Sessione& s = sessione();
    const QString& cartella = s.cartellaDati;
    auto diAnno = [&](const char* tag) {
        return NomeArchivio::diAnno(cartella, scelta.anno, scelta.codice, QLatin1String(tag));
    };
    auto rifiuto = [](const QString& testo, EsitoCopiaPiano esito, Dove dove = Dove::current()) {
        return RisultatoCopiaPiano{esito, ErroreArchivio::rifiuto(testo, dove)};
    };
    auto errore = [](ErroreArchivio e) { return RisultatoCopiaPiano{EsitoCopiaPiano::Errore, std::move(e)}; };
    const QString nonPresenti = QStringLiteral("Archivi non presenti");
    // A company cannot be its own target; the codes are compared without regard to case, so "ab"
    // is refused while "AB" is open.
    if (scelta.codice.isEmpty() || scelta.anno.isEmpty() ||
        scelta.codice.compare(s.codiceAzienda, Qt::CaseInsensitive) == 0 || !diAnno(RecCT::tag).valido())
        return rifiuto(nonPresenti, EsitoCopiaPiano::ArchiviNonPresenti);

    // The target company, read through a handle of its own.
    RecDATAZ azienda;
    {
        Archivio<RecDATAZ> registro;
        if (!registro.apri(NomeArchivio::installazione(cartella, QLatin1String(RecDATAZ::tag))) &&
            registro.cerca(ChiaveNome, scelta.codice) == Lettura::Trovato)
            azienda = registro.r;
        registro.chiudi();
    }
    // An empty name covers three cases at once: the registry could not be opened, the code was not
    // found, or the record has no name. The presence of `ct` is what tells that the target has
    // this year.
    if (azienda.ragioneSociale.isEmpty() || !ArchivioEsiste(diAnno(RecCT::tag)))
        return rifiuto(nonPresenti, EsitoCopiaPiano::ArchiviNonPresenti);
    if (!PasswordAziendaAccettata(azienda, domande)) return {EsitoCopiaPiano::Rifiutata, {}};
    UsoEsclusivo uso(FileInstallazioneEAzienda(scelta.codice, scelta.anno));
    if (!uso.preso()) return {EsitoCopiaPiano::Rifiutata, {}};

    Archivio<RecPR> prDestinazione;
    if (auto e = prDestinazione.apri(diAnno(RecPR::tag))) return errore(std::move(e));
    struct ChiudiPr {
        Archivio<RecPR>& a;
        ~ChiudiPr() {
            if (a.aperto()) a.chiudi();
        }
    } chiudiPr{prDestinazione};
    // The counter of entries, 0 where there is none.
    auto leggiConto = [&](Archivio<RecPR>& pr, int& valore, Dove dove = Dove::current()) {
        const EsitoRicerca l = pr.cerca(ChiaveNome, ContatoreConti, dove);
        // `valore` is 0 after a failed read as well, so the returned error has to be looked at
        // before the number.
        valore = l == Lettura::Trovato ? pr.r.valore : 0;
        return l.errore;
    };
    int contoDestinazione = 0;
    if (auto e = leggiConto(prDestinazione, contoDestinazione)) return errore(std::move(e));
    // A counter exactly at the limit still passes. With `piano` off the test is skipped, so the
    // schemas can go to a company with accounts of its own.
    if (scelta.piano && contoDestinazione > LIMITE_CONTI_PREDEFINITI)
        return rifiuto(QStringLiteral("Operazione non effettuabile"), EsitoCopiaPiano::NonEffettuabile);

    // Answered before anything is written: nothing waits for the answer with the target's files held.
    const bool copiaSchemi =
        scelta.schemi && domande.si(QStringLiteral("Copiare gli schemi personalizzati del bilancio? Gli schemi già "
                                                   "registrati saranno sostituiti con quelli copiati e non saranno più "
                                                   "recuperabili. Confermare l'operazione."),
                                    QStringLiteral("ATTENZIONE"));
    // A question still waiting for its answer ends the call with nothing written. A No is
    // different: the chart is copied all the same and NonConfermata is returned after it.
    if (domande.inSospeso()) return {EsitoCopiaPiano::NonConfermata, {}};

    if (scelta.piano) {
        Archivio<RecPC> sorgente, destinazione;
        bool oltreIlLimite = false;
        // The first failure met; the copy stops there and reports it after the transaction ended.
        ErroreArchivio guasto =
            sorgente.apri(NomeArchivio::diAnno(cartella, s.annoContabile, s.codiceAzienda, QLatin1String(RecPC::tag)));
        if (!guasto) guasto = destinazione.apri(diAnno(RecPC::tag));
        servizi().puntatoreAttesa(true);
        if (!guasto) {
            Transazione t;
            guasto = ErroreDi<RecPC>(t.stato(), operazione::Registrazione);
            // Read again inside the transaction, where no other workstation can change it meanwhile.
            if (!guasto) guasto = leggiConto(prDestinazione, contoDestinazione);
            // Kept apart from `guasto` because it is a refusal and not a failure: it rolls back
            // too, but comes out as NonEffettuabile.
            if (!guasto) oltreIlLimite = contoDestinazione > LIMITE_CONTI_PREDEFINITI;
            if (!guasto && !oltreIlLimite) {
                ErroreArchivio scrittura;
                guasto = sorgente.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& r) {
                    if (!VoceDaCopiare(r.tipoConto, scelta)) return true;
                    RecPC& v = destinazione.r2;
                    v = r;
                    v.saldoIniziale = v.progressivoDare = v.progressivoAvere = v.saldoFinale = 0;
                    v.riservato36 = 0;
                    v.riservato37.clear();
                    v.riservato44 = v.riservato45 = 0;
                    scrittura = destinazione.put(sorgente.nome, PutSoloInserimento);
                    // Without this reset the callback would return false at the first entry both
                    // charts have, such as a predefined one, and the scan would end there.
                    if (scrittura.stato == stato::NomeEsistente) scrittura = {};  // the target's own entry stays
                    return !scrittura;
                });
                if (!guasto) guasto = std::move(scrittura);
            }
            if (!guasto && !oltreIlLimite) {
                int contoSorgente = 0;
                guasto = leggiConto(s.pr, contoSorgente);
                // The target's counter as it is (its text kept), or a new one where it has none; one that
                // cannot be read stops the copy.
                const EsitoRicerca letto =
                    guasto ? EsitoRicerca{} : prDestinazione.cerca(ChiaveNome, ContatoreConti);
                if (!guasto) guasto = letto.errore;
                if (!guasto) {
                    prDestinazione.r2 = letto == Lettura::Trovato ? prDestinazione.r : RecPR{};
                    // The source's value is taken as it stands, not the number of entries copied:
                    // 250 in the source gives 250 here even if customers and suppliers were left
                    // out. If that is above the limit, a second copy of the chart into this year
                    // is refused.
                    prDestinazione.r2.valore = contoSorgente;
                    guasto = prDestinazione.put(ContatoreConti, PutInserisciOSostituisci);
                }
            }
            if (!guasto && !oltreIlLimite) guasto = ErroreDi<RecPC>(t.commit(), operazione::Registrazione);
            else t.rollback();
        }
        servizi().puntatoreAttesa(false);
        if (sorgente.aperto()) sorgente.chiudi();
        if (destinazione.aperto()) destinazione.chiudi();
        if (guasto) return errore(std::move(guasto));
        if (oltreIlLimite) return rifiuto(QStringLiteral("Operazione non effettuabile"), EsitoCopiaPiano::NonEffettuabile);
    }
    prDestinazione.chiudi();

    if (scelta.schemi && !copiaSchemi) return {EsitoCopiaPiano::NonConfermata, {}};
    if (copiaSchemi) {
        // `cx` belongs to the company and not to a year, so the replacement holds for all the
        // target's years.
        if (auto e = ErroreDi<RecCX>(
                ArchivioCopia(NomeArchivio::diAzienda(cartella, s.codiceAzienda, QLatin1String(RecCX::tag)),
                              NomeArchivio::diAzienda(cartella, scelta.codice, QLatin1String(RecCX::tag))),
                operazione::Creazione))
            return errore(std::move(e));
    }
    RileggiAziendaCorrente();
    return {EsitoCopiaPiano::Fatta, {}};
}

}  // namespace plimo
