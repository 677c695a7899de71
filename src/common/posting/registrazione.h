// The posting engine's one door for writing a registration: the journal lines of one save, sharing one
// registration number, with the account totals they move, the rows as typed (`tt`) and, as the kind
// requires, the VAT-register rows, due dates, deferred-VAT items, the protocol counter and the entry memories
// - all of it in one transaction: written whole, or not at all.
//
// The entry window checks its input first and hands the engine a complete Registrazione; the engine checks
// again what the books cannot hold (a date that is not a date of the working year, a date typed in part, an
// amount or a total beyond what a record keeps to the cent, an account or VAT code that does not exist) and
// refuses it, naming it, before writing anything; it plans the journal lines from the grid rows by the kind's
// rules (RigheGiornale), numbers and writes them, and reports success only after the commit.
//
// The engine asks nothing while it holds a transaction or a record lock: a protocol taken meanwhile or a
// record in use elsewhere comes back in the result, and the window asks (common/ui/domande_finestra.h) and
// calls again.
#pragma once

#include "archive/blocchi.h"
#include "archive/records/rec_tt.h"
#include "common/importo.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace plimo {

struct Impronta;

// One grid row of an entry window. Which fields count depends on the kind: generic movements and year-end
// entries use conto, dare, avere and testo; invoices, credit notes and receipts use conto (the counterpart),
// codiceIva, imponibile and imposta; collections and payments use conto (the party) and importo, with the
// invoice the row settles.
struct RigaGriglia {
    QString conto;
    Importo dare;
    Importo avere;
    QString testo;          // additional description of a generic movement's line
    QString codiceIva;
    Importo imponibile;
    Importo imposta;
    Importo importo;        // amount settled
    Importo abbuono;        // collections and payments: the discount on the invoice settled (negative: the
                            // other way round)
    QString dataRiferimento;    // "yyyymmdd" and number of the invoice settled: the line's open-item
    QString numeroRiferimento;  // reference; empty: the registration's own document
    std::array<QString, 4> colonne;  // the row's four columns as typed, kept in `tt`; all empty: not kept
    bool rigaIvaSempre = false;  // sales side: the VAT line is written also when the VAT is 0 (a self-invoice)
};

// One journal line as the line plan gives it.
struct RigaRegistrazione {
    QString conto;
    Importo dare;
    Importo avere;
    QString descrizione;
    QString riferimentoPartita;
    QString tipoOperazione;  // the registration's code, "nc" on the non-deductible cost line of a "ca"
    // A line with its own document data (the release lines of a deferred-VAT collection carry the invoice's):
    // each field left empty takes the registration's.
    QString numeroDocumento;  // as the journal keeps it
    QString dataDocumento;    // "yyyymmdd"
    QString protocollo;
    QString registroIva;
};

struct Registrazione {
    QString tipoOperazione;     // "mg", "fa", "fv", "ca", "cv", "co", "if", "pf", "ce", "cp", "ap"
    QString dataRegistrazione;  // "dd/mm/yyyy" as typed
    QString dataDocumento;      // "dd/mm/yyyy" as typed; empty (or the untouched mask): the registration date
    QString numeroDocumento;    // as typed; receipts: the receipts number, checked against its register
    QString protocollo;         // purchase invoices and supplier credit notes: the protocol typed
    QString registroIva;        // "1" to "9" for the kinds with a VAT register
    QString descrizione;
    qint16 origine = 0;         // 0, or 2 for an invoice with deferred VAT
    QString conto;              // account of the party line: supplier, customer, receipts or cash account
    Importo totale;             // amount of the party line (the document total)
    std::vector<RigaGriglia> righe;

    // Collections and payments: the customer or supplier settled (its discount line and its memory) and the
    // rounding discount (negative: the other way round).
    QString soggetto;
    Importo abbuono;
    // Credit notes: the invoice they refer to ("yyyymmdd", number as typed). The party line carries its
    // open-item reference (a customer's number on six digits), the other lines the note's own document; the
    // purchase register rows keep its year, the sales register rows its year after the registration date.
    QString dataRiferimento;
    QString numeroRiferimento;

    bool generaScadenze = true;          // due dates from the party's payment condition (invoices, notes)
    // Origin 2: when no due date splits the total (none generated, or none asked for), the deferred VAT is
    // split all the same by the instalments of the party's condition, computed without writing due dates.
    bool rateDallaCondizione = false;
    bool memorizzaDescrizione = false;   // remember the description for the completion of later entries
    bool memorizzaContropartita = false; // remember the party's counterpart (and VAT code) for the next entry
    QString sostituisce;  // revision: number of the registration this one replaces, removed in the same save
    // Revision: what the window saw of that registration at its opening. Given, the registration is read again
    // inside the save's transaction before it is removed; changed, removed, settled or collected meanwhile, the
    // save is refused (Errore) and nothing is written.
    std::shared_ptr<const Impronta> impronta;
    // The journal lines as their procedure plans them (each with its own description, open-item reference and,
    // where given, document data), written in this order in place of lines planned from `righe`: year-end
    // entries, deferred-VAT collections and payments, releases of deferred VAT. Lines of 0 are written too.
    std::vector<RigaRegistrazione> righePronte;
    // The document part of every line's date key (RecMC.chiaveData after the registration date); empty: by the
    // kind (the document number, or the protocol, or "99990" for payments).
    QString chiaveDataDocumento;
    // Origin 2: one deferred-VAT item for the whole invoice, whatever the instalments of its due dates.
    bool unaVoceIvaDifferita = false;
    // Work of the window's own that joins the save's transaction (the due dates a collection settles), run
    // after the lines and rows are written. It asks and reports nothing; its failure rolls the whole save back
    // and comes back in the save's result.
    std::function<ErroreArchivio()> nellaTransazione;
};

enum class EsitoScrittura {
    Registrata,
    ProtocolloOccupato,    // the protocol (receipts number) was taken meanwhile: nothing written, numeroLibero
    FatturaGiaRegistrata,  // a sales document with that register and number exists; nothing written
    RecordInUso,           // a record or a scope file stayed locked by another workstation: nothing written,
                           // datoInUso
    Errore,                // a failure or a refusal (errore); nothing was written
};

// What a save gave. The window reports it once the save has ended (RiportaRegistrazione, common/posting/esito.h).
struct EsitoRegistrazione {
    EsitoScrittura esito = EsitoScrittura::Errore;
    ErroreArchivio errore;        // Errore: the failure or the refusal
    ErroreArchivio avviso;        // Registrata: what the save has to say all the same (no due dates generated,
                                  // a memory not kept)
    QString numeroRegistrazione;  // plain digits
    QString numeroProtocollo;     // the protocol or receipts number used
    int numeroLibero = 0;         // ProtocolloOccupato: the first number of the register still free
    QString datoInUso;            // RecordInUso: the name of the record held elsewhere
};

// Writes a registration (and, for a revision, removes the one it replaces) in one transaction.
EsitoRegistrazione ScriviRegistrazione(const Registrazione& registrazione);

// The journal lines of a registration, in the order they are written: the party line, the counterparts, the
// VAT lines (or the lines as typed, or the settlements and the discount); lines of amount 0 are left out,
// but for a sales VAT line that a row asks for always (`rigaIvaSempre`).
// The failure of the plan: a kind not provided for.
ErroreArchivio RigheGiornale(const Registrazione& registrazione, std::vector<RigaRegistrazione>& righe);

// The rows kept in `tt` for a registration, as typed, for a revision window to refill its grid; the failure
// of the opening or of the walk (`righe` then holds what was read before it).
ErroreArchivio RigheSalvate(const QString& numeroRegistrazione, std::vector<RecTT>& righe);
// Writes `righe` (their four columns; a row all blank is left out) as rows kept with registration
// `numeroRegistrazione`, inside the caller's transaction, under the lock of "mc" (which also guards the
// counter "dati"), `tt` open. Nothing, or the failure.
ErroreArchivio ScriviRigheSalvate(const QString& numeroRegistrazione, const std::vector<std::array<QString, 4>>& righe);

// Document data as the archives keep them.
QString DataDocumentoDigitata(const Registrazione& r);  // "dd/mm/yyyy": the document date, or the registration's
QString NumeroSeiCifre(const QString& numero);          // padded with zeros to six digits
QString NumeroCinqueCifre(const QString& numero);       // the last five digits of the six
QString ProtocolloCinqueCifre(const QString& numero);   // padded with zeros to five digits
qint64 ValoreDelleCifreIniziali(const QString& testo);  // the digits a number begins with ("12/A": 12; none: 0)
// The number of the document in the registers: sales and receipts on five digits, purchases as typed.
QString NumeroNelRegistro(const Registrazione& r);

}  // namespace plimo
