// Collections of sales invoices with deferred VAT ("if", origin 2) and payments of purchase invoices with
// deferred VAT ("pf", origin 2): the party's open deferred-VAT items (`is`, `if`) and open due dates are
// listed; the save writes the counterpart line, one party line per item, and the pair of lines that moves each
// item's VAT from the deferred account to the ordinary one ("00025" to "00012", "00026" to "00011"), dates the
// items and settles the due dates chosen - all in one transaction, under the journal lock. The items are read
// again there: an item collected, paid, changed or deleted since it was listed refuses the save, named.
#pragma once

#include "archive/records/rec_is.h"
#include "common/importo.h"
#include "common/posting/registrazione.h"
#include "journal/incasso_fatture.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace plimo {

class ArchiviInUso;

// A deferred-VAT item as read: its record name, its fields and its two amounts.
struct VoceDifferita {
    QString nome;
    CampiIvaDifferita campi;
    Importo imposta;      // the VAT (negative for a credit note)
    Importo importoRata;  // taxable amount plus VAT
};

// The open items (no collection or payment date) of the side, of the party `conto` (empty: of every party), in
// document-date order. The failed read otherwise (a stored amount that does not convert is one), with the items
// read before it.
ErroreArchivio VociDifferiteAperte(LatoIncasso lato, const QString& conto, std::vector<VoceDifferita>& voci);

// The item's line in the collection (payment) list: register, number, date, amount and, last, the record name.
QString RigaVoceIncasso(LatoIncasso lato, const VoceDifferita& voce);

// The sum of the instalment amounts of the items.
Importo TotaleVoci(const std::vector<VoceDifferita>& voci);

// Dates the items on `data` ("yyyymmdd") inside the caller's transaction: each is read again and must still be
// open and as it was listed; otherwise the refusal that names it, and nothing more is dated.
ErroreArchivio DataVociDifferite(LatoIncasso lato, const std::vector<VoceDifferita>& voci, const QString& data);

// Opens the item archive of the side (and, with `scadenze`, its due dates) before a transaction begins.
ErroreArchivio ApriVociDifferite(LatoIncasso lato, ArchiviInUso& archivi, bool scadenze = false);

// The collection (payment) form as the save reads it. Dates "dd/mm/yyyy".
struct IncassoDifferito {
    LatoIncasso lato = LatoIncasso::Clienti;
    QString dataRegistrazione;
    QString numeroDocumento;
    QString dataDocumento;
    bool numeroDataFattura = true;  // the party lines carry the invoice's number and date
    QString descrizione;
    QString parte;                  // the party's description
    QString contropartita;          // the counterpart's description
    std::vector<VoceDifferita> voci;      // the items selected, as listed
    std::vector<ScadenzaInElenco> scadenze;   // the due dates selected, as listed
};

enum class CampoIncassoDifferito { Nessuno, DataRegistrazione, Contropartita, DataDocumento };

// The checks of the save, in order, each with its message (the date check shows its own); the field to go
// back to, or Nessuno with `valido` true.
struct ControlloIncassoDifferito {
    bool valido = true;
    CampoIncassoDifferito campo = CampoIncassoDifferito::Nessuno;
};
ControlloIncassoDifferito ControllaIncassoDifferito(IncassoDifferito& incasso);

// The registration the engine writes: `contropartita` the counterpart's account.
Registrazione RegistrazioneIncassoDifferito(const IncassoDifferito& incasso, const QString& contropartita);

// The save after the checks, in one transaction: the lines, the items dated, the due dates settled, the
// description remembered. A record in use elsewhere gives RecordInUso; nothing is written on any failure.
EsitoRegistrazione RegistraIncassoDifferito(const IncassoDifferito& incasso);

}  // namespace plimo
