/*
 * Supplies separate steps of the start-up, which share their results through `sessione()`.
 * `ImpostaAvvio` has to run before the recovery and the folder creation, because both take the
 * data folder it stores there. The font check and `AgendaAllAvvio` need the parameters already
 * read into the session.
 */
#include "startup/avvio.h"

#include "archive/ambiti_in_uso.h"
#include "archive/apertura_archivi.h"
#include "archive/piano_spostamenti.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/versione_windows.h"
#include "startup/parametri.h"

#include <QDate>
#include <QDir>

namespace plimo {

void ImpostaAvvio(const QString& cartellaProgramma) {
    Sessione& s = sessione();
    s.cartellaDati = LeggiFileRR(cartellaProgramma);
    s.dataOdierna = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    s.versioneWindows = VersioneWindows();
    s.cartellaProgramma = cartellaProgramma;
    s.nomeDaVisualizzare.clear();
    s.nomeUtente = NomeUtenteAvvio;
    s.cambioLireEuro = CambioLireEuro;
}

AperturaInstallazione ApriArchiviInstallazione() {
    Sessione& s = sessione();
    ErroreArchivio registro = s.dataz.apri(NomeDiArchivio(Ambito::Installazione, QLatin1String(RecDATAZ::tag)));
    ErroreArchivio codiciIva = s.civa.apri(NomeDiArchivio(Ambito::Installazione, QLatin1String(RecCIVA::tag)));
    SegnaSessioneInUso();
    // Taken before `registro` may be moved from; an error object tests true on failure. With
    // `dataz` open and `civa` failed the result is true with the error of `civa`; with both failed
    // it is false and the error of `civa` is dropped.
    const bool aperto = !registro;
    return {aperto, aperto ? std::move(codiciIva) : std::move(registro)};
}

void RiprendiOperazioniInterrotte() {
    servizi().puntatoreAttesa(true);
    const QStringList esiti = RecuperaPiani(sessione().cartellaDati);
    // The wait pointer ends before the messages, so it is not left on while the user reads them.
    servizi().puntatoreAttesa(false);
    for (const QString& testo : esiti) Messaggio(testo, tipo_messaggio::Informazione, QStringLiteral("Attenzione"));
}

void CreaCartelle() {
    const QDir dati(sessione().cartellaDati);
    // `mkpath` also makes missing parents, so an absent data folder is created along with these.
    for (const char* cartella : {"Temp", "Immagini", "Spesometro"}) dati.mkpath(QLatin1String(cartella));
}

namespace {

// A font the printer offers: by its name, or for the Windows fonts the reports are laid out for, by the
// metric-compatible font installed in their place.
bool carattereDisponibile(const QStringList& caratteri, const QString& nome) {
    static const std::pair<const char*, const char*> equivalenti[] = {
        {"Courier New", "Liberation Mono"},
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
    };
    if (caratteri.contains(nome, Qt::CaseSensitive)) return true;
    // The substitution works one way and by exact name: with only "Liberation Sans" offered,
    // "Arial" is available and "Courier New" is not.
    for (const auto& [windows, equivalente] : equivalenti)
        if (nome == QLatin1String(windows) && caratteri.contains(QLatin1String(equivalente), Qt::CaseSensitive))
            return true;
    return false;
}

}  // namespace

void ControllaCarattereStampa(const QStringList& caratteri) {
    // A reference into the session: a replacement made here lasts until `ScriviParametri` or
    // `LeggiParametriAvvio` computes the print settings again from the parameter record.
    QString& carattere = sessione().stampa.carattereStampa;
    const QString courier = QStringLiteral("Courier New");
    if (carattereDisponibile(caratteri, carattere)) return;
    if (carattereDisponibile(caratteri, courier)) {
        carattere = courier;
        return;
    }
    Messaggio(TestoSelezionareCarattere, tipo_messaggio::Informazione, QStringLiteral("ATTENZIONE"));
}

void ChiediAggiornamento() {}

bool AgendaAllAvvio() { return sessione().param.r.agendaAllAvvio == 1; }

}  // namespace plimo
