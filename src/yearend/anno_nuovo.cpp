#include "yearend/anno_nuovo.h"

#include "archive/apertura_archivi.h"
#include "archive/migrazioni.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "archive/verifica_ambito.h"
#include "base/servizi.h"
#include "common/importo.h"
#include "companies/nuova_azienda.h"
#include "yearend/anni_contabili.h"

#include <QDir>
#include <optional>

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
        auto famiglia = [&](const char* radice) {
            for (int i = 1; i <= 9; ++i) c.push_back({QLatin1String(radice) + QString::number(i), false, 0});
        };
        azzerati({"of", "co", "bp", "bv", "fp", "or", "bc", "rr", "mc", "mm", "ia", "iv", "ic"});
        c.push_back({QStringLiteral("conto"), true, 200});
        azzerati({"dati", "xx", "yy", "scaclird", "scaclitr", "agente", "scafornrd", "giornale", "mp"});
        c.push_back({QStringLiteral("destinaz"), true, 0});
        c.push_back({QStringLiteral("magaz"), true, 0});
        for (const char* radice : {"fv", "prot", "co", "regiv", "regia"}) famiglia(radice);
        for (const char* n : {"ba", "is", "isf"}) c.push_back({QLatin1String(n), true, 1000});
        azzerati({"mra", "paggiorn"});
        return c;
    }();
    return contatori;
}

// Reports the last call at `posizione` when it failed; its status.
int riporta(int operazione, int archivio, int posizione) {
    const int esito = statoArchivio();
    if (esito != stato::Ok) ControllaStato(operazione, archivio, posizione);
    return esito;
}

// A balance carried to the new year: whole cents; nullopt beyond what a record keeps.
std::optional<double> saldoRiportato(const RecPC& voce) {
    if (voce.natura == QLatin1String("e")) return 0.0;
    const auto importo = Importo::daEuro(voce.saldoFinale);
    if (!importo) return std::nullopt;
    return importo->euro();
}

// Fills the new year's archives, made in `cartella`.
class Riempimento {
public:
    explicit Riempimento(const QString& anno) : anno_(anno) {}

    int operator()(const QString& cartella) {
        cartella_ = cartella;
        if (int e = pianoDeiConti()) return e;
        if (int e = contatori()) return e;
        return sottocontiUsati();
    }

private:
    int pianoDeiConti() {
        Archivio<RecPC> nuovo;
        if (nuovo.apri(nuovoArchivio(QLatin1String(RecPC::tag))) != stato::Ok)
            return riporta(operazione::Apertura, ArchivioPC, 951);
        auto& pc = sessione().pc;
        int scrittura = stato::Ok;
        int esito = pc.scorri(ChiaveNome, [&](const RecPC& voce) {
            const auto saldo = saldoRiportato(voce);
            if (!saldo) {
                scrittura = statoArchivio() = stato::RecordNonValido;
                ControllaStato(operazione::Lettura, ArchivioPC, 952);
                return false;
            }
            RecPC& r = nuovo.r2;
            r = voce;
            r.saldoIniziale = r.saldoFinale = *saldo;
            r.progressivoDare = r.progressivoAvere = 0;
            r.riservato36 = 0;
            r.riservato45 = voce.riservato44;
            r.riservato44 = 0;
            r.riservato60[0].clear();
            r.riservato61[0].clear();
            r.riservato62[0].clear();
            (void)nuovo.put(pc.nome, PutSoloInserimento);  // the status is read next
            scrittura = riporta(operazione::Registrazione, ArchivioPC, 952);
            return scrittura == stato::Ok;
        });
        if (esito != stato::Ok) ControllaStato(operazione::Lettura, ArchivioPC, 951);
        else esito = scrittura;
        nuovo.chiudi();
        return esito;
    }

    int contatori() {
        Archivio<RecPR> nuovo;
        if (nuovo.apri(nuovoArchivio(QLatin1String(RecPR::tag))) != stato::Ok)
            return riporta(operazione::Apertura, ArchivioPR, 886);
        auto& pr = sessione().pr;
        int esito = stato::Ok;
        for (const ContatoreAnnoNuovo& c : contatoriAnnoNuovo()) {
            qint32 valore = 0;
            if (c.riportato) {
                switch (pr.cerca(ChiaveNome, c.nome)) {
                case Lettura::Trovato: valore = pr.r.valore; break;
                case Lettura::Assente: break;
                case Lettura::Errore: esito = riporta(operazione::Lettura, ArchivioPR, 900); break;
                }
                if (esito != stato::Ok) break;
                valore += c.aggiunta;
            }
            nuovo.r2 = RecPR{};
            nuovo.r2.valore = valore;
            (void)nuovo.put(c.nome, PutInserisciOSostituisci);  // the status is read next
            if ((esito = riporta(operazione::Registrazione, ArchivioPR, 887)) != stato::Ok) break;
        }
        if (esito == stato::Ok) {
            // The archives are made in the current form: the company choice finds nothing to upgrade.
            nuovo.r2 = RecPR{};
            nuovo.r2.testo = VersioneArchivi;
            (void)nuovo.put(QStringLiteral("versione"), PutInserisciOSostituisci);  // the status is read next
            esito = riporta(operazione::Registrazione, ArchivioPR, 887);
        }
        nuovo.chiudi();
        return esito;
    }

    int sottocontiUsati() {
        auto& ff = sessione().ff;
        if (!ff.aperto()) return stato::Ok;  // the working year has none
        Archivio<RecFF> nuovo;
        if (nuovo.apri(nuovoArchivio(QLatin1String(RecFF::tag))) != stato::Ok)
            return riporta(operazione::Apertura, ArchivioFF, 955);
        int scrittura = stato::Ok;
        int esito = ff.scorri(ChiaveNome, [&](const RecFF& voce) {
            nuovo.r2 = RecFF{};
            nuovo.r2.utilizzi = voce.utilizzi;
            (void)nuovo.put(ff.nome, PutSoloInserimento);  // the status is read next
            scrittura = riporta(operazione::Registrazione, ArchivioFF, 3167);
            return scrittura == stato::Ok;
        });
        if (esito != stato::Ok) ControllaStato(operazione::Lettura, ArchivioFF, 955);
        else esito = scrittura;
        nuovo.chiudi();
        return esito;
    }

    NomeArchivio nuovoArchivio(const QString& tag) const {
        return NomeArchivio::diAnno(cartella_, anno_, sessione().codiceAzienda, tag);
    }

    QString anno_, cartella_;
};

}  // namespace

EsitoAnnoNuovo ApriAnnoNuovo() {
    Sessione& s = sessione();
    const QString anno = AnnoSuccessivo(s.annoContabile);
    const QString file = ArchivioDellAnno(anno, QLatin1String(RecCT::tag)).fileAmbito();
    // A year is there only when whole; one left half made is made again, a damaged one is never replaced.
    const VerificaAmbito prova = VerificaFileAmbito(file, TipoFileAmbito::Anno);
    if (prova.completo()) {
        RifiutaOperazione(QStringLiteral("Archivi già aperti"));
        return EsitoAnnoNuovo::GiaAperti;
    }
    if (prova.esito != VerificaAmbito::Mancante && prova.esito != VerificaAmbito::Incompleto) {
        SegnalaFileArchivi(QStringLiteral("Il file degli archivi %1 %2.").arg(QDir::toNativeSeparators(file), prova.perche));
        return EsitoAnnoNuovo::Errore;
    }

    servizi().puntatoreAttesa(true);
    // The working year's most-used accounts, when it has them, are opened before the transaction.
    const bool conUsati = !s.ff.aperto() && ArchivioEsiste(NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(RecFF::tag)));
    if (conUsati) ControllaStato(ApriFF());
    bool giaAperti = false;
    int esito = stato::Ok;
    if (!conUsati || s.ff.aperto()) {
        esito = CreaArchiviAnno(
            s.cartellaDati, s.codiceAzienda, anno,
            [&] {
                // Another workstation may have made the year since the probe: its archives stay as they are.
                giaAperti = VerificaFileAmbito(file, TipoFileAmbito::Anno).completo();
                return giaAperti ? -1 : stato::Ok;
            },
            Riempimento(anno));
    } else {
        esito = statoArchivio();
    }
    if (conUsati) ChiudiFF();
    servizi().puntatoreAttesa(false);
    if (giaAperti) {
        RifiutaOperazione(QStringLiteral("Archivi già aperti"));
        return EsitoAnnoNuovo::GiaAperti;
    }
    return esito == stato::Ok ? EsitoAnnoNuovo::Creato : EsitoAnnoNuovo::Errore;
}

}  // namespace plimo
