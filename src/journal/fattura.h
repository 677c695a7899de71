// The invoice form's own rules, shared by the purchase and the sales side: what each side is (LatoFattura), the
// VAT of a row, the checks of a save with their messages and the field to go back to, and the look-ups the
// form makes while the user types (protocol proposal, protocol or number already in the register, the same
// invoice already registered, the party's counterpart memory, its payment condition). QtCore only; the
// registration itself is ScriviRegistrazione's.
#pragma once

#include "archive/archivio.h"
#include "archive/records/rec_mc.h"
#include "common/importo.h"
#include "common/posting/voci_collegate.h"
#include "journal/prima_riga.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace plimo {

// What the form registers: an invoice, a credit note that refers to an invoice, or receipts.
enum class GenereFattura { Fattura, NotaCredito, Corrispettivo };

// One kind of the invoice form.
struct LatoFattura {
    const char* nome;              // window name: "MCFA", "mcfv"
    const char* titolo;            // caption
    const char* titoloRevisione;   // caption of the revision window
    const char* tipoOperazione;    // "fa", "fv"
    const char* descrizione;       // description proposed at the load
    int righe;                     // rows of the grid
    bool acquisti;                 // purchase side: protocol, payment conditions, non-deductible codes
    const char* etichettaParte;    // "Fornitore:", "Cliente:"
    const char* nomeRegistro;      // control of the register: "Text8", "Text7"
    QStringList tipiParte;         // kinds accepted as party
    QStringList tipiContropartita; // kinds accepted as counterpart
    const char* messaggioParte;    // the party left empty
    const char* prefissoMemoria;   // counterpart memory: "FA", "FV" followed by the party's account
    const char* etichettaDifferita;
    const char* nuovaParte;        // caption of the new-party button, and the window it opens
    const char* finestraNuovaParte;
    qint16 tipoDocumentoImmagine;  // 1 purchase, 2 sales, 0 no document image
    bool ivaDifferita;             // every invoice with deferred VAT, in one item for the whole invoice (no tick)
    GenereFattura genere = GenereFattura::Fattura;
    // Credit notes: the controls of the referenced invoice's number and date ("Riferimento partita").
    const char* nomeRiferimentoNumero = nullptr;
    const char* nomeRiferimentoData = nullptr;
    const char* messaggioImporto = "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA";
    // Receipts: one memory for every document of the kind (prefissoMemoria followed by this), holding the
    // account as well, recalled over what the fields hold whenever a valid registration date is left.
    const char* contoMemoria = nullptr;

    bool notaCredito() const { return genere == GenereFattura::NotaCredito; }
    bool corrispettivo() const { return genere == GenereFattura::Corrispettivo; }
};

const LatoFattura& LatoAcquisti();
const LatoFattura& LatoVendite();
// The sales invoice with deferred VAT: the sales side, always of origin 2, its VAT in one open item.
const LatoFattura& LatoVenditeIvaDifferita();
const LatoFattura& LatoNotaFornitore();
const LatoFattura& LatoNotaCliente();
// Receipts: the party is the account debited (a sottoconto), the box splits gross amounts ("Scorporo Iva ").
const LatoFattura& LatoCorrispettivi();

// The VAT of a row when its code field is left.
struct IvaRiga {
    enum class Esito {
        Vuoto,      // no code: the VAT is 0
        Rifiutato,  // code not in the table (or, sales side, with a non-deductible share): beep, focus back
        Esente,     // rate 0: the code's description is shown, the VAT is left empty
        Calcolata,  // imposta holds the VAT
    };
    Esito esito = Esito::Vuoto;
    Importo imposta;
    QString descrizione;  // Esente: the code's description
    double aliquota = 0;  // Calcolata: the code's rate
    ErroreArchivio errore;  // Rifiutato: the failed read of the code, when it could not be read
};
// Taxable × rate, to the cent, half away from zero (a negative taxable mirrors the positive one).
IvaRiga CalcolaIvaRiga(const LatoFattura& lato, const QString& codice, Importo imponibile);

// One grid row as the save's checks read it.
struct RigaFattura {
    QString contropartita;
    Importo imponibile;
    QString codiceIva;
    Importo imposta;
};

enum class CampoRiga { Contropartita, Imponibile, CodiceIva };

// The first row in error: its index, the field to go back to and the message (type 48, "Errore").
struct ErroreRiga {
    int riga = -1;
    CampoRiga campo = CampoRiga::Contropartita;
    QString messaggio;
};
std::optional<ErroreRiga> ControllaRigheFattura(const std::vector<RigaFattura>& righe);

// The difference between the total and the rows (taxable plus VAT); 0 when they agree.
Importo SbilancioFattura(Importo totale, const std::vector<RigaFattura>& righe);
// The VAT of the rows.
Importo ImpostaFattura(const std::vector<RigaFattura>& righe);
// The total the form shows: the sum of the rows.
Importo TotaleFattura(const std::vector<RigaFattura>& righe);

// A chart entry found by its description, of one of `tipi`: Trovato with its account number in `conto`;
// Assente (and `conto` empty) when there is none or it is of another kind; the failed read otherwise.
// `condizione`, when given, receives the payment condition of the entry found.
EsitoRicerca ContoDiTipo(const QString& descrizione, const QStringList& tipi, QString& conto,
                         QString* condizione = nullptr);

// What the revision of an invoice shows from its first journal line `prima`: the party's description (empty when
// the account is gone) and the invoice's total. Nothing, or the failed read (a stored total that does not
// convert is one).
ErroreArchivio IntestazioneFattura(const LatoFattura& lato, const PrimaRiga& prima, QString& parte, Importo& totale);

// The protocol proposed on entering the protocol field: sets sessione().chiaveContatore ("prot" + register)
// and sessione().ultimoProtocollo (the counter's value, 0 when it cannot be read: the failed read in `errore`),
// and answers the next number.
// Receipts take their numbers from the counter "co" + register in the same way.
int PropostaProtocollo(const QString& registro, ErroreArchivio* errore = nullptr, const char* prefisso = "prot");

// The highest protocol or document number a VAT register keeps (five digits), and whether a number's digits go
// past it: such a number is in no register (a look-up by its key would find the number cut to the key's length).
inline constexpr qint64 MassimoNumeroRegistro = 99999;
bool OltreIlRegistro(const QString& numero);

// Whether a row of the purchase register holds register + protocol (five digits), or a row of the sales
// register register + number (five digits), or the failed read; Assente for a number past the register's digits.
EsitoRicerca ProtocolloRegistrato(const QString& registro, const QString& protocollo);
EsitoRicerca NumeroFatturaRegistrato(const QString& registro, const QString& numero);

// The revision of the registration whose first line is `prima`: whether a row of another document holds register
// + protocol (purchases) or number in its register (its own rows go with the save), or the failed read;
// Assente for a number past the register's digits.
EsitoRicerca NumeroDiAltroDocumento(const PrimaRiga& prima, const QString& registro, const QString& numero);

// Whether a purchase invoice of the supplier account with that document date ("yyyymmdd") and number is in
// the journal already (a payment under the same reference does not count, nor the registration `escludi`, the
// one a revision replaces).
EsitoRicerca FatturaAcquistoPresente(const QString& conto, const QString& dataDocumento, const QString& numero,
                                     const QString& escludi = {});

// The counterpart memory of a party: the counterpart's description and the VAT code (found), when there is one
// and the account still exists (absent otherwise); the failed read of the account. A memory that holds its own
// account too (receipts) gives that account's description in `parte` when it still exists, whatever the
// counterpart's fate.
struct ContropartitaMemorizzata {
    QString descrizione;
    QString codiceIva;
    QString parte;
};
EsitoRicerca LeggiContropartitaParte(const QString& prefisso, const QString& conto, ContropartitaMemorizzata& memoria);

// "Aggiorna scheda": the payment condition `condizione` onto the party named `descrizione` (of one of `tipi`),
// rewriting only that field under the account's lock. Nothing, or the failure ("in use", InUso, when another
// workstation kept the account: the window asks); a party not found does nothing.
ErroreArchivio AggiornaCondizioneParte(const QString& descrizione, const QStringList& tipi, const QString& condizione);

// Whether the invoice whose first journal line is `prima` has a due date settled or a deferred-VAT item
// collected or paid (its own, by the rule of VociCollegate: a namesake note's or invoice's do not count): such
// an invoice is not reopened. Due dates left settled by a collection or payment deleted since
// (SaldateDaIncassoEliminato) do not hold it when it has no other: they come in `orfane`, for the revision to
// take once the user agrees (DomandaScadenzeOrfane). The failed read otherwise.
EsitoRicerca FatturaMovimentata(const PrimaRiga& prima, std::vector<VoceCollegata>* orfane = nullptr);
// Whether a due date of the invoice (or note) whose first journal line is `prima`, its own and still open, took
// money already: the collections, payments and deposits of the journal under the document's open-item reference
// on the party's account put more against it than the due dates of the document they settled (a twin's
// included). A deposit leaves its due date open with the residual and the date it chose; the revision, which
// writes the due dates again from the payment condition, would lose both: such a document is not reopened either.
// The failed read otherwise.
EsitoRicerca ScadenzaConAcconto(const PrimaRiga& prima);
// Why.
QString TestoScadenzaConAcconto(const LatoFattura& lato);
// The referenced invoice of a credit note's party line (its open-item reference: account, "yyyymmdd", number):
// the date as "dd/mm/yyyy" and the number as typed (a customer's without its zeros).
void RiferimentoNota(const PrimaRiga& prima, QString& data, QString& numero);

// Why such an invoice, or credit note, is not reopened.
QString TestoFatturaMovimentata(const LatoFattura& lato);
// What the revision of such an invoice, or credit note, asks before it removes its due dates `orfane`.
QString DomandaScadenzeOrfane(const LatoFattura& lato, const std::vector<VoceCollegata>& orfane);

}  // namespace plimo
