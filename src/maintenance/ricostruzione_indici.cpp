/*
 * Rebuilds the indexes of the installation's, the company's and the year's archives under
 * exclusive use, then the chart of accounts. Archives that may be missing are made first, so that
 * the loop finds them; each archive then gives one line through RigaRicostruzione. Failures travel
 * on two paths: archive statuses go into the lines and `errori`, which alone decides the closing
 * message, while the first failure of the steps around the loop goes back in `errore`. The chart
 * is opened again near the end, whether or not its rebuild ran.
 */
#include "maintenance/ricostruzione_indici.h"

#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "maintenance/accesso_esclusivo.h"
#include "maintenance/piano_conti_ricostruito.h"

#include <QDir>
#include <map>

namespace plimo {

namespace {

// Archives of the same `ambito` share one scope file, which is why integrity is checked by file
// and not by entry.
struct ArchivioIndicizzato {
    const char* tag;
    Ambito ambito;
};

// In the order of the rebuild.
constexpr ArchivioIndicizzato Archivi[] = {
    {"ct", Ambito::AnnoAzienda},     {"pc", Ambito::AnnoAzienda},     {"iv", Ambito::AnnoAzienda},
    {"ia", Ambito::AnnoAzienda},     {"ic", Ambito::AnnoAzienda},     {"tt", Ambito::AnnoAzienda},
    {"mc", Ambito::AnnoAzienda},     {"ax", Ambito::Azienda},         {"si", Ambito::AnnoAzienda},
    {"sd", Ambito::AnnoAzienda},     {"st", Ambito::AnnoAzienda},     {"sf", Ambito::AnnoAzienda},
    {"param", Ambito::Installazione}, {"gg", Ambito::Installazione},  {"cpag", Ambito::Installazione},
    {"civa", Ambito::Installazione}, {"ba", Ambito::Azienda},         {"is", Ambito::Azienda},
    {"nx", Ambito::Azienda},         {"ra", Ambito::AnnoAzienda},     {"bp", Ambito::AnnoAzienda},
    {"dataz", Ambito::Installazione},
};
constexpr int NumeroArchivi = sizeof(Archivi) / sizeof(Archivi[0]);

// Keeps the first failure in `primo`.
void tieniPrimo(ErroreArchivio&& e, ErroreArchivio& primo) {
    if (e && !primo) primo = std::move(e);
}

// Opens and closes again an archive that its open procedure makes when it is missing; keeps the first failure.
template <class R>
void creaAprendo(Archivio<R>& archivio, AperturaArchivio apertura, void (*chiudi)(), ErroreArchivio& primo,
                 Dove dove = Dove::current()) {
    ArchiviInUso archivi;
    tieniPrimo(archivi.apri(archivio, apertura, chiudi, dove), primo);
}

// The archives that may be missing in a company made before them: made now, as their open procedures do. The
// first failure.
ErroreArchivio CreaArchiviMancanti() {
    // A failure does not stop the others from being made; only the first is kept.
    Sessione& s = sessione();
    ErroreArchivio primo;
    creaAprendo(s.ba, ApriBA, ChiudiBA, primo);
    creaAprendo(s.ra, ApriRA, ChiudiRA, primo);
    creaAprendo(s.bp, ApriBP, ChiudiBP, primo);
    creaAprendo(s.nx, ApriNX, ChiudiNX, primo);
    const NomeArchivio gg = NomeDiArchivio(Ambito::Installazione, QLatin1String(RecGG::tag));
    // `gg` is made directly, without an open procedure, so its absence is tested here.
    if (!ArchivioEsiste(gg)) tieniPrimo(Archivio<RecGG>::crea(gg), primo);
    return primo;
}

}  // namespace

QString RigaRicostruzione(int stato, const QString& nomeArchivio) {
    // Before `::` the compiler looks only for namespaces and types, so `stato::Ok` still works
    // beside the parameter `stato`.
    if (stato == stato::Ok) return QStringLiteral("OK archivio ") + nomeArchivio;
    // The sign takes one column, so the digits line up: 11 gives "ERRORE  11" and -3 gives "ERRORE
    // -3".
    const QString numero = stato < 0 ? QStringLiteral("-%1").arg(-stato) : QStringLiteral(" %1").arg(stato);
    return QStringLiteral("ERRORE ") + numero + QStringLiteral("  su archivio ") + nomeArchivio;
}

EsitoRicostruzioneIndici RicostruisciIndici(const std::function<void(int)>& avanzamento,
                                            const std::function<void(const QString&)>& nuovaRiga) {
    Sessione& s = sessione();
    EsitoRicostruzioneIndici esito;
    UsoEsclusivo uso(FileInstallazioneEAzienda(s.codiceAzienda, s.annoContabile));
    // Returned before `eseguita` is set, with no archive made or reindexed.
    if (!uso.preso()) return esito;
    esito.eseguita = true;
    servizi().puntatoreAttesa(true);
    ErroreArchivio primo = CreaArchiviMancanti();

    std::map<QString, int> integrita;  // per scope file, checked once
    for (int i = 0; i < NumeroArchivi; ++i) {
        const NomeArchivio nome = NomeDiArchivio(Archivi[i].ambito, QLatin1String(Archivi[i].tag));
        const QString file = nome.fileAmbito();
        auto it = integrita.find(file);
        if (it == integrita.end()) it = integrita.emplace(file, ControllaIntegrita(file, true)).first;
        // A file that fails its check is not reindexed, and its status is repeated for each
        // archive in it: a failed year file gives thirteen error lines.
        const int st = it->second != stato::Ok ? it->second : ArchivioReindicizza(nome);
        esito.righe.push_back(RigaRicostruzione(st, QDir::toNativeSeparators(nome.percorso())));
        if (nuovaRiga) nuovaRiga(esito.righe.back());
        if (st != stato::Ok) ++esito.errori;
        // With 22 archives the divisor is 23, so the loop goes from 4 to 95 and leaves the rest to
        // the chart.
        if (avanzamento) avanzamento((i + 1) * 100 / (NumeroArchivi + 1));
    }

    // The chart: rebuilt only from a whole file, then open again with its predefined entries.
    const int fileAnno = integrita[NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(RecPC::tag)).fileAmbito()];
    // The lookup above finds a result because `pc` is in the table; without that entry the map
    // would add a zero. ContiDiversi is not kept as a failure since its message has already been
    // shown.
    if (fileAnno == stato::Ok)
        if (ErroreArchivio e = RicostruisciPianoConti(); e.stato != ContiDiversi().stato) tieniPrimo(std::move(e), primo);
    // RicostruisciPianoConti closes `pc`; when it was skipped the archive may still be open.
    if (!s.pc.aperto()) tieniPrimo(s.pc.apri(NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(RecPC::tag))), primo);
    if (s.pc.aperto()) tieniPrimo(ScriviContiPredefiniti(), primo);
    esito.errore = std::move(primo);
    if (avanzamento) avanzamento(100);
    servizi().puntatoreAttesa(false);

    s.messaggioLog = QStringLiteral("Effettuata ricostruzione indici ");
    if (esito.errori > 0) s.messaggioLog += QStringLiteral("(errori)");
    ScriviLog();
    if (esito.errori == 0) {
        Messaggio(QStringLiteral("La ricostruzione degli indici è stata effettuata"), tipo_messaggio::Informazione,
                  QStringLiteral("Plimo"));
    } else {
        servizi().beep();
        Messaggio(QStringLiteral("Ci sono errori negli archivi. Rilanciare di nuovo la ricostruzione degli indici e "
                                 "verificare se il problema si risolve."),
                  tipo_messaggio::Informazione, QStringLiteral("Attenzione"));
    }
    return esito;
}

}  // namespace plimo
