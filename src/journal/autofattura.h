// Purchase invoices the buyer self-invoices: the reverse charge (one purchase row) and the intra-EU purchase
// (six purchase rows). One save writes three registrations in one transaction: the purchase ("fa") in the
// purchase register under its protocol, the self-invoice ("fv") on the transitory customer in the sales
// register, and the clearing entry ("mg") that takes the transitory accounts back to zero and the VAT off the
// supplier; then the supplier's due dates on the taxable amount and the memories. All of it, or nothing.
//
// The form's own rules live here too: what each kind is (TipoAutofattura), the amounts it derives from the
// purchase rows, the checks of a save with their messages and the field to go back to, and the file that
// keeps the description of the clearing lines for the next document. QtCore only.
#pragma once

#include "common/posting/registrazione.h"
#include "journal/fattura.h"

#include <array>
#include <optional>

namespace plimo {

// One kind of the form.
struct TipoAutofattura {
    const char* nome;             // window name: "MCREVERSEXX", "MCINTRAXX"
    const char* titolo;           // caption
    const char* fileDescrizione;  // the clearing description kept in the data folder: "mcrev.dat", "mcintr.dat"
    int righeAcquisto;            // purchase rows: 1, 6
    bool registroSulGiroconto;    // the clearing lines carry the sales register (reverse charge)
    const char* etichettaTotale;  // label of the total
    // Reverse charge: the self-invoice's row copies the purchase row's fields as they are left, and the clearing
    // amounts follow every change of those four fields. Intra-EU: the rows' sums, the self-invoice's and the
    // clearing amounts set together whenever an amount or a code is left.
    bool copiaRigaAcquisto;
    // The self-invoice's date, empty: "__/__/" and the working year, or "__/__/____".
    bool dataAutofatturaConAnno;
};

const TipoAutofattura& AutofatturaReverseCharge();
const TipoAutofattura& AutofatturaIntracomunitaria();

// A line of the clearing entry: an account (by its description), its debit and its credit.
struct RigaGiroconto {
    QString conto;
    Importo dare;
    Importo avere;
};

// Everything the form hands the save. Accounts are named by their chart description, dates "dd/mm/yyyy".
struct Autofattura {
    // The purchase.
    QString dataRegistrazione;
    QString registroAcquisti;
    QString numeroDocumento;
    QString dataDocumento;   // empty: the registration date
    QString descrizione;
    QString protocollo;
    QString fornitore;
    QString condizione;      // the payment condition shown: empty, no due dates
    Importo totale;
    std::vector<RigaFattura> righe;  // the purchase rows
    // The self-invoice.
    QString registroVendite;
    QString numeroAutofattura;
    QString dataAutofattura;
    QString descrizioneVendita;
    QString clienteTransitorio;
    RigaFattura rigaVendita;  // the transitory sub-account with the self-invoice's taxable amount, code and VAT
    // The clearing entry.
    std::array<RigaGiroconto, 3> giroconto;
    QString descrizioneGiroconto;
};

// What the form derives from the purchase rows: the invoice total, and the self-invoice's taxable amount and
// VAT (the sums of the rows: a row whose VAT was cleared by a zero-rate code clears it on both sides).
struct ImportiAutofattura {
    Importo totale;
    Importo imponibile;
    Importo imposta;
};
ImportiAutofattura CalcolaAutofattura(const std::vector<RigaFattura>& righe);

// The clearing entry the form fills: the transitory customer credited with the self-invoice total, the
// transitory sub-account debited with its taxable amount, the supplier with its VAT.
std::array<RigaGiroconto, 3> GirocontoAutofattura(const QString& cliente, const QString& sottoconto,
                                                  const QString& fornitore, const ImportiAutofattura& importi);

// The fields a check of the save sends the focus back to.
enum class CampoAutofattura {
    Nessuno,  // the focus stays where it is
    Fornitore,
    Cliente,
    RegistroVendite,
    Protocollo,
    NumeroAutofattura,
    Totale,
    Contropartita,  // of row `riga`
    Imponibile,
    CodiceIva,
};

// A save refused by its checks: the message (empty: a beep only), its title, the field and row to go to.
// Rows 0 ... righeAcquisto - 1 are the purchase rows, righeAcquisto the self-invoice's row.
struct RifiutoAutofattura {
    QString messaggio;
    QString titolo;
    CampoAutofattura campo = CampoAutofattura::Nessuno;
    int riga = -1;
};

// The checks of a save, in the order the form makes them, before anything is locked. A date typed in part or
// impossible is refused first; an empty document date then takes the registration date (and keeps it). Nothing (no refusal), the refusal, or the failed read of
// the supplier.
ErroreArchivio ControllaAutofattura(const TipoAutofattura& tipo, Autofattura& a,
                                    std::optional<RifiutoAutofattura>& rifiuto);

// Whether a purchase invoice of the supplier with the same document number and date is in the journal (the
// form asks whether to go on), or the failed read.
EsitoRicerca AutofatturaGiaPresente(const Autofattura& a);

// What a save gave: the whole save's result (Registrata, ProtocolloOccupato with the first free protocol,
// FatturaGiaRegistrata when the self-invoice's number was taken meanwhile, RecordInUso, Errore), and the
// numbers of the three registrations.
struct EsitoAutofattura {
    EsitoRegistrazione esito;
    QString numeroAcquisto;
    QString numeroAutofattura;
    QString numeroGiroconto;  // empty when the clearing entry has no lines
};

// Writes the three registrations, the due dates and the memories in one transaction. Refused before anything
// is written: a date typed in part or impossible, an account field that names no chart entry of its kind, a
// clearing entry that does not balance, a self-invoice whose amounts are not the purchase's.
EsitoAutofattura RegistraAutofattura(const TipoAutofattura& tipo, const Autofattura& a);

// The clearing description kept for the next document: the file's first line, whole ("Giroconto" when the
// file is missing, unreadable or empty), and its rewrite through a temporary file (false when it failed; the
// old file then stays as it was).
QString LeggiDescrizioneGiroconto(const TipoAutofattura& tipo);
bool ScriviDescrizioneGiroconto(const TipoAutofattura& tipo, const QString& descrizione);

}  // namespace plimo
