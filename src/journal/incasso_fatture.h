// Collections of customer invoices ("if") and payments of supplier invoices ("pf"): one form for both sides,
// set up by a table (LatoIncasso). The window gathers the header and the rows; this file lists the party's
// open due dates, checks what was typed, decides which due dates the rows settle, and hands the registration
// to the posting engine with the settlement joined to its transaction. It also finds and deletes the party's
// open credit notes (negative due dates) offered after the save.
#pragma once

#include "archive/archivio.h"
#include "common/importo.h"
#include "common/posting/registrazione.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace plimo {

enum class LatoIncasso { Clienti, Fornitori };

// What tells the two sides apart.
struct RegoleIncasso {
    LatoIncasso lato;
    const char* nome;            // the window: "MCIF", "MCPF"
    const char* titolo;          // its caption
    const char* tipoOperazione;  // "if", "pf"
    int righe;                   // rows of the form
    const char* descrizione;     // the description proposed
    const char* etichettaParte;  // "Cliente:", "Fornitore:"
    const char* parteMancante;   // the save's message for an empty party field
    const char* importoMancante; // ... and for an amount of 0
    int lunghezzaNumero;         // characters of a document or invoice number
    bool soloCifre;              // document and invoice numbers take digits only
    int larghezzaNumeroElenco;   // first column of a list line
};

const RegoleIncasso& RegoleDi(LatoIncasso lato);

// One row of the form as typed. Dates "dd/mm/yyyy" (empty or the untouched mask: none; a date typed in part is
// refused by the save, never read as none).
struct RigaIncasso {
    QString numeroFattura;
    QString dataFattura;
    bool conImporto = false;  // the amount field holds text: the row is kept for the revision
    Importo importo;
    Importo abbuono;
    QString dataScadenza;
    QString scadenza;         // record name of the due date chosen in the list for this row; empty: typed
    bool conAbbuono = false;  // the discount field holds text (a discount other than 0 counts as typed)
};

struct Incasso {
    LatoIncasso lato = LatoIncasso::Clienti;
    QString dataRegistrazione;
    QString numeroDocumento;
    QString dataDocumento;
    QString descrizione;
    QString parte;          // the party's description
    Importo importo;
    QString contropartita;  // the counterpart's description
    std::vector<RigaIncasso> righe;
};

// A due date as the list of the form, or of the credit-note dialog, shows it.
struct ScadenzaInElenco {
    QString nome;   // record name in `sd` or `sf`
    QString testo;  // the list line
    Importo importo;
};

// The field a refused check sends the focus to.
enum class CampoIncasso { Nessuno, Parte, Contropartita, ImportoRiga, DataRegistrazione, DataDocumento, DataFattura,
                          DataScadenza };

struct ControlloIncasso {
    bool valido = true;
    CampoIncasso campo = CampoIncasso::Nessuno;
    int riga = -1;  // ImportoRiga, DataFattura, DataScadenza: the row
};

// The account (record name in `pc`) of the chart entry described exactly `descrizione`, when its kind is one
// of `tipi`, in `conto`; empty when there is none. The failed read otherwise.
ErroreArchivio ContoDescritto(const QString& descrizione, const QStringList& tipi, QString& conto);
QStringList TipiParte(LatoIncasso lato);

// The party's open due dates (credit notes included) in due-date order, as list lines; the failed read
// otherwise (a stored amount that does not convert is one), with the lines read before it.
ErroreArchivio ScadenzeAperte(LatoIncasso lato, const QString& conto, std::vector<ScadenzaInElenco>& voci);

// A due date read by record name, for the row the list fills: found, absent (gone meanwhile), or the failed
// read (a stored amount that does not convert is one).
struct ScadenzaLetta {
    QString numeroFattura;  // as the row shows it: the customer's number without zeros, the supplier's as stored
    QString dataFattura;    // "dd/mm/yyyy"
    Importo importo;
    QString dataScadenza;   // "dd/mm/yyyy"
    QString conto;
    bool aperta = false;
};
EsitoRicerca LeggiScadenza(LatoIncasso lato, const QString& nome, ScadenzaLetta& scadenza);

// The checks of the save, in order, each with its message. First the dates: the registration date whole, the
// document date and the rows' invoice and due dates whole or untouched - a date typed in part or impossible is
// refused with "La data inserita non è valida", the focus on its field. Then the document date takes the
// registration's when it is untouched. The revision of a saved collection or payment does not compare the two
// dates.
ControlloIncasso ControllaIncasso(Incasso& incasso, bool revisione = false);

// The due dates the rows settle: a row with an amount settles the due date it was filled from, or the first
// open one of the party that its invoice number, invoice date and due date name; a due date settles once, in
// full, whatever the rows naming it collect (a part is collected with the deposit window). A row filled from a
// due date no longer open (settled or deleted meanwhile) refuses the save, named. Nothing, or the failed read
// or the refusal. `scadenze`: the due dates as a refusal names them.
ErroreArchivio ScadenzeDaSaldare(const Incasso& incasso, const QString& conto, QStringList& nomi,
                                 QStringList* scadenze = nullptr);

// A due date as a refusal names it: "del 15/02/2024 della fattura 45".
QString NomeScadenza(const QString& dataScadenza, const QString& numeroFattura);
// Marks the due dates `nomi` settled on `data` ("yyyymmdd"), inside the caller's transaction: each is read again
// and rewritten whole with its mark. One gone or settled meanwhile stops with the refusal that names it (as
// `scadenze` names the due dates of `nomi`).
ErroreArchivio SaldaScadenze(LatoIncasso lato, const QStringList& nomi, const QStringList& scadenze, const QString& data);

// The registration the engine writes for the form.
Registrazione RegistrazioneIncasso(const Incasso& incasso, const QString& parte, const QString& contropartita);

// The whole save after the checks: the lines, the rows kept, the due dates chosen and settled and the memories,
// in one transaction; a due date settled or deleted at another workstation meanwhile refuses it, named; a record
// that stays in use elsewhere gives RecordInUso. A date the checks refuse is refused here too, nothing written.
// A revision (`sostituisce`: the registration it replaces, removed in the same transaction) settles no due date
// and remembers nothing; with `impronta` (what its window saw) the old registration is first read again in that
// transaction, and one changed or removed meanwhile refuses the save.
EsitoRegistrazione RegistraIncasso(const Incasso& incasso, const QString& sostituisce = {},
                                   std::shared_ptr<const Impronta> impronta = {});

// A saved collection or payment read back for its revision: the header from its first journal line, the
// party from its second, the rows from the rows kept (after the first, those without an invoice number left
// out). Nothing, or the failed read (an absent registration is a
// refusal that tells it).
ErroreArchivio LeggiIncasso(const QString& numeroRegistrazione, LatoIncasso lato, Incasso& incasso);
// The party's due dates settled on the registration's date whose invoice a row names: those the registration
// settled, which stay settled when it is deleted. Their due dates "dd/mm/yyyy".
ErroreArchivio ScadenzeSaldateDa(const Incasso& incasso, QStringList& date);

// A deposit on one open due date: the amount collected (paid) now, and what stays open on the due date - its
// residual and its new due date.
struct Acconto {
    LatoIncasso lato = LatoIncasso::Clienti;
    QString dataRegistrazione;
    QString numeroDocumento;
    QString dataDocumento;
    QString descrizione;
    QString parte;
    Importo importo;
    QString contropartita;
    QString scadenza;       // record name of the due date chosen; empty: none
    ScadenzaLetta letta;    // the due date as it was when chosen
    Importo residuo;        // typed by hand (`residuoAMano`); otherwise the checks set it from the amount
    bool residuoAMano = false;
    QString nuovaScadenza;  // "dd/mm/yyyy"
};

// The residual of the due date chosen for the amount typed.
Importo ResiduoAcconto(const Acconto& acconto);

// The field a refused deposit check sends the focus to.
enum class CampoAcconto { Nessuno, Parte, Importo, NuovaScadenza, Contropartita, DataRegistrazione, DataDocumento };
struct ControlloAcconto {
    bool valido = true;
    CampoAcconto campo = CampoAcconto::Nessuno;
};
// The checks of a deposit, in order, each with its message: first the registration date whole and the document
// date whole or untouched (refused with "La data inserita non è valida"); the document date takes the
// registration's when it is untouched, and a residual not typed by hand follows the amount (what the due date
// keeps open after the deposit). A residual typed by hand is written as typed, whatever the amount.
ControlloAcconto ControllaAcconto(Acconto& acconto);
// The deposit's two lines and its row, and the due date rewritten with the residual and its new date, in one
// transaction; the due date is read again there and the save refused when it was settled, changed or deleted
// since it was chosen. A record that stays in use elsewhere gives RecordInUso. A date the checks refuse is
// refused here too, nothing written.
EsitoRegistrazione RegistraAcconto(const Acconto& acconto);

// Whether the party has an open credit note; the failed read otherwise.
ErroreArchivio NoteCreditoAperte(LatoIncasso lato, const QString& conto, bool& presenti);
// The party's open credit notes, as the dialog lists them.
ErroreArchivio ElencoNoteCredito(LatoIncasso lato, const QString& conto, std::vector<ScadenzaInElenco>& voci);
// Deletes the due dates named, in one transaction: nothing, or the failure (nothing deleted). A due date already
// gone is passed over.
ErroreArchivio EliminaNoteCredito(LatoIncasso lato, const QStringList& nomi);

}  // namespace plimo
