// The company and year choice `SCELTA`, apart from its window: the list of companies, the last company used,
// the years found for a company, and the OK that makes a company and year current.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>
#include <QStringList>

namespace plimo {

class AvanzamentoAggiornamento;

// The names of the companies in the registry into `nomi`, in name order; free codes (empty names) are left out.
// The failed read (the names read before it are kept), for the window to report.
[[nodiscard]] ErroreArchivio ElencoAziende(QStringList& nomi);

// The company in use when the program last ended (file `www` of the data folder); empty when unknown.
QString UltimaAzienda();

// Looks a company up by its name (exact, as the name index compares) into the registry's read record into
// `codice` (empty when not found). The failed read (a name not found too: status 1), for the window to report
// where the design reports it.
ErroreArchivio CercaAzienda(const QString& ragioneSociale, QString& codice);

// The years, in ascending order, whose archive `ct` of company `codice` can be opened. A year whose file exists
// but cannot be opened or read is not listed; with `avviso`, it receives the text that names each such year
// and its file (empty when there is none).
QStringList AnniAzienda(const QString& codice, QString* avviso = nullptr);

// Which year of `anni` a filled year list preselects: after a pick of the company the calendar year when
// listed, else the latest; after the company field was left only the calendar year. -1: none.
int AnnoPreselezionato(const QStringList& anni, bool dopoScelta);

// The windows the OK of the choice opens, in the program modal and in tests scripted.
class DialoghiScelta {
public:
    virtual ~DialoghiScelta() = default;
    // The password prompt `PASS`, asked by the window between ApriScelta and CompletaScelta: true once the
    // right password is typed; false when the program ends there.
    virtual bool chiediPassword(const QString& memorizzata) = 0;
    // The show-once information windows `SUGGER6` and `INFO5`, each modal.
    virtual void mostraSugger6() = 0;
    virtual void mostraInfo5() = 0;
    // The progress of the journal rebuild (nullptr: none shown).
    virtual AvanzamentoAggiornamento* avanzamento() { return nullptr; }
};

enum class EsitoScelta {
    Aperta,       // (ApriScelta) company and year current: the password and CompletaScelta follow
    Incompleta,   // company or year empty: nothing happens
    NonAperti,    // unknown company or year without archives ("Archivi azienda non aperti"), or a file of the
                  // company or year missing, damaged or unreadable (a message names it): nothing changed
    Terminata,    // the password prompt ended the program
    Fatta         // company and year current, their `pr`, `ct` and `pc` open
};

// What a step of the choice came to, and the first failure of an archive, for the window to report once the
// step has returned (the step goes on after a failure, as far as it can).
struct RisultatoScelta {
    RisultatoScelta(EsitoScelta e = EsitoScelta::Incompleta, ErroreArchivio f = {}) : esito(e), errore(std::move(f)) {}
    EsitoScelta esito;
    ErroreArchivio errore;
};

// The OK of `SCELTA` (companies/ui/scelta.h) is ApriScelta, the password prompt when the company has a password,
// then CompletaScelta.
//
// ApriScelta (the menu key a1 has closed the year's `pc`, `pr` and `ct` before; any still open are closed
// first): looks the company up, checks the files of the company and of the year (they must exist and be whole),
// probes the year, opens `pr`, `ct` and `pc` and shows the year and the company on the main window: Aperta.
RisultatoScelta ApriScelta(const QString& ragioneSociale, const QString& anno);
// The stored password of the company ApriScelta made current; empty when it has none.
QString PasswordAziendaScelta();
// Before the company choice opens again from the menu: closes the chosen year's chart, counters and control
// record.
void ChiudiAnnoScelto();
// The last step of the program's exit: closes the company's archives (ChiudiArchiviAzienda).
void ChiudiAziendaAllaFine();
// Runs the archive upgrades, offers the show-once windows and writes the archive version when every upgrade
// succeeded: Fatta, with the failed upgrade (or the failed write of the version).
RisultatoScelta CompletaScelta(DialoghiScelta& dialoghi);

// The show-once windows not yet turned off, each shown through `dialoghi`.
void OffriInformazioni(DialoghiScelta& dialoghi);

}  // namespace plimo
