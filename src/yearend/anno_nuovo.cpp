/*
 * Creates the archives of the year after the working one and fills them from the working year's
 * data. ApriAnnoNuovo first probes the year's file, then opens the most-used accounts if needed
 * and calls CreaArchiviAnno with a last check and a Riempimento. That object copies the chart of
 * accounts, the counters and the account usage in turn, reading from the session's archives and
 * writing to new ones in the folder it is given. The first error ends the filling and comes back
 * as the result.
 */
#include "yearend/anno_nuovo.h"

#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/migrazioni.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "archive/verifica_ambito.h"
#include "base/servizi.h"
#include "common/importo.h"
#include "companies/nuova_azienda.h"
#include "yearend/anni_contabili.h"

#include <QDir>

namespace plimo {

namespace {

// The counters of the new year in the order written: the working year's value (0 when it has none) plus
// `aggiunta`, or 0 when the value is not carried.
struct ContatoreAnnoNuovo {
    QString nome;
    bool riportato;
    qint32 aggiunta;
};

const std::vector<ContatoreAnnoNuovo>& contatoriAnnoNuovo() {
    static const std::vector<ContatoreAnnoNuovo> contatori = [] {
        std::vector<ContatoreAnnoNuovo> c;
        auto azzerati = [&](std::initializer_list<const char*> nomi) {
            for (const char* n : nomi) c.push_back({QLatin1String(n), false, 0});
        };
        // Adds nine counters starting from zero, with the digits 1 to 9 after the root: "fv" gives
        // "fv1" to "fv9".
        auto famiglia = [&](const char* radice) {
            for (int i = 1; i <= 9; ++i) c.push_back({QLatin1String(radice) + QString::number(i), false, 0});
        };
        azzerati({"of", "co", "bp", "bv", "fp", "or", "bc", "rr", "mc", "mm", "ia", "iv", "ic"});
        // With 350 in the working year the new one starts at 550; with no such counter it starts
        // at 200.
        c.push_back({QStringLiteral("conto"), true, 200});
        azzerati({"dati", "xx", "yy", "scaclird", "scaclitr", "agente", "scafornrd", "giornale", "mp"});
        c.push_back({QStringLiteral("destinaz"), true, 0});
        c.push_back({QStringLiteral("magaz"), true, 0});
        for (const char* radice : {"fv", "prot", "co", "regiv", "regia"}) famiglia(radice);
        // These three move on by 1000: a value of 40 becomes 1040, and a missing one becomes 1000.
        for (const char* n : {"ba", "is", "isf"}) c.push_back({QLatin1String(n), true, 1000});
        azzerati({"mra", "paggiorn"});
        return c;
    }();
    return contatori;
}

// Fills the new year's archives, made in `cartella`.
class Riempimento {
public:
    explicit Riempimento(const QString& anno) : anno_(anno) {}

    // The folder comes from the caller and must be stored before the first step, since
    // nuovoArchivio builds each name from it.
    ErroreArchivio operator()(const QString& cartella) {
        cartella_ = cartella;
        if (auto e = pianoDeiConti()) return e;
        if (auto e = contatori()) return e;
        return sottocontiUsati();
    }

private:
    // Copies each account under its own name. Accounts of nature "e" open at zero; the others
    // carry their final balance over as both initial and final balance, with the running debit and
    // credit at zero. A final balance of 1250.40 thus opens the new year at 1250.40.
    ErroreArchivio pianoDeiConti() {
        Archivio<RecPC> nuovo;
        if (auto e = nuovo.apri(nuovoArchivio(QLatin1String(RecPC::tag)))) return e;
        auto& pc = sessione().pc;
        ErroreArchivio fallita;
        ErroreArchivio e = pc.scorri(ChiaveNome, [&](const RecPC& voce) {
            double saldo = 0;
            if (voce.natura != QLatin1String("e")) {
                Importo importo;
                // The scan's own result does not tell why the callback stopped, so a conversion or
                // write failure is kept in `fallita`, and returning false ends the scan.
                if ((fallita = Importo::daArchivio<RecPC>(voce.saldoFinale, importo))) return false;
                saldo = importo.euro();
            }
            RecPC& r = nuovo.r2;
            r = voce;
            r.saldoIniziale = r.saldoFinale = saldo;
            r.progressivoDare = r.progressivoAvere = 0;
            r.riservato36 = 0;
            // The old value of riservato44 moves to riservato45 before riservato44 is cleared; it
            // is read from the source record, which stays unchanged.
            r.riservato45 = voce.riservato44;
            r.riservato44 = 0;
            r.riservato60[0].clear();
            r.riservato61[0].clear();
            r.riservato62[0].clear();
            // Insert only: a name already present in the new archive is an error and is not
            // overwritten.
            fallita = nuovo.put(pc.nome, PutSoloInserimento);
            return !fallita;
        });
        nuovo.chiudi();
        // An error of the scan itself comes first; otherwise the failure met inside the callback,
        // if there was one, is returned.
        return e ? e : fallita;
    }

    ErroreArchivio contatori() {
        Archivio<RecPR> nuovo;
        if (auto e = nuovo.apri(nuovoArchivio(QLatin1String(RecPR::tag)))) return e;
        auto& pr = sessione().pr;
        // The writing sits in a lambda so that its early returns still pass through the close
        // below.
        auto scrivi = [&]() -> ErroreArchivio {
            for (const ContatoreAnnoNuovo& c : contatoriAnnoNuovo()) {
                qint32 valore = 0;
                if (c.riportato) {
                    // Not finding the counter is no error: the value stays 0 and only the addition
                    // counts. A failed read stops the filling, so it cannot pass for a missing
                    // counter.
                    const EsitoRicerca l = pr.cerca(ChiaveNome, c.nome);
                    if (l.errore) return l.errore;
                    if (l == Lettura::Trovato) valore = pr.r.valore;
                    valore += c.aggiunta;
                }
                // The buffer is reset for each record, so nothing of the previous one is written
                // along.
                nuovo.r2 = RecPR{};
                nuovo.r2.valore = valore;
                if (auto e = nuovo.put(c.nome, PutInserisciOSostituisci)) return e;
            }
            // The archives are made in the current form: the company choice finds nothing to upgrade.
            nuovo.r2 = RecPR{};
            nuovo.r2.testo = VersioneArchivi;
            return nuovo.put(QStringLiteral("versione"), PutInserisciOSostituisci);
        };
        ErroreArchivio e = scrivi();
        nuovo.chiudi();
        return e;
    }

    ErroreArchivio sottocontiUsati() {
        auto& ff = sessione().ff;
        if (!ff.aperto()) return {};  // the working year has none
        Archivio<RecFF> nuovo;
        if (auto e = nuovo.apri(nuovoArchivio(QLatin1String(RecFF::tag)))) return e;
        ErroreArchivio fallita;
        ErroreArchivio e = ff.scorri(ChiaveNome, [&](const RecFF& voce) {
            // Only the usage count is carried over; the other fields of the record start at their
            // defaults.
            nuovo.r2 = RecFF{};
            nuovo.r2.utilizzi = voce.utilizzi;
            fallita = nuovo.put(ff.nome, PutSoloInserimento);
            return !fallita;
        });
        nuovo.chiudi();
        return e ? e : fallita;
    }

    NomeArchivio nuovoArchivio(const QString& tag) const {
        return NomeArchivio::diAnno(cartella_, anno_, sessione().codiceAzienda, tag);
    }

    QString anno_, cartella_;
};

}  // namespace

// Returns GiaAperti when the year is complete, Errore on a failure and Creato once the archives
// are made and filled.
RisultatoAnnoNuovo ApriAnnoNuovo() {
    Sessione& s = sessione();
    const QString anno = AnnoSuccessivo(s.annoContabile);
    const QString file = ArchivioDellAnno(anno, QLatin1String(RecCT::tag)).fileAmbito();
    // A year is there only when whole; one left half made is made again, a damaged one is never replaced.
    const VerificaAmbito prova = VerificaFileAmbito(file, TipoFileAmbito::Anno);
    if (prova.completo()) return {EsitoAnnoNuovo::GiaAperti, ErroreArchivio::rifiuto(QStringLiteral("Archivi già aperti"))};
    if (prova.esito != VerificaAmbito::Mancante && prova.esito != VerificaAmbito::Incompleto) {
        SegnalaFileArchivi(QStringLiteral("Il file degli archivi %1 %2.").arg(QDir::toNativeSeparators(file), prova.perche));
        // The error is left empty because the damaged file has just been reported with its path
        // and the reason.
        return {EsitoAnnoNuovo::Errore, {}};
    }

    servizi().puntatoreAttesa(true);
    ErroreArchivio usati;
    bool giaAperti = false;
    EsitoCreazione creazione;
    {
        // The working year's most-used accounts, when it has them, are opened before the transaction.
        ArchiviInUso archivi;
        // Opened only when the archive exists and is not already open. sottocontiUsati later takes
        // a closed `ff` to mean that there is nothing to copy, so a failed opening must stop the
        // creation instead of passing for an absent archive.
        if (!s.ff.aperto() && ArchivioEsiste(NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(RecFF::tag))))
            usati = archivi.apri(s.ff, ApriFF, ChiudiFF);
        if (!usati) {
            creazione = CreaArchiviAnno(
                s.cartellaDati, s.codiceAzienda, anno,
                [&]() -> ErroreArchivio {
                    // Another workstation may have made the year since the probe: its archives stay as they are.
                    giaAperti = VerificaFileAmbito(file, TipoFileAmbito::Anno).completo();
                    // Giving up comes back through the creation result, so giaAperti records the
                    // reason and is tested below before creazione.errore; otherwise a year made
                    // elsewhere would be reported as a failure.
                    return giaAperti ? RinunciaCreazione() : ErroreArchivio{};
                },
                Riempimento(anno));
        }
    }
    servizi().puntatoreAttesa(false);
    if (usati) return {EsitoAnnoNuovo::Errore, usati};
    if (giaAperti) return {EsitoAnnoNuovo::GiaAperti, ErroreArchivio::rifiuto(QStringLiteral("Archivi già aperti"))};
    if (creazione.errore) return {EsitoAnnoNuovo::Errore, creazione.daRiportare()};
    return {EsitoAnnoNuovo::Creato, {}};
}

}  // namespace plimo
