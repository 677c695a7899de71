// The VAT-register rows of a registration: one row per distinct VAT code in `ia` (purchases), `iv` (sales) or
// `ic` (receipts), numbered by the register's counter under the caller's lock on "mc".
#pragma once

#include "archive/archivio.h"
#include "archive/contatori.h"
#include "archive/records/rec_civa.h"
#include "common/posting/registrazione.h"

#include <vector>

namespace plimo {

// One VAT code of a registration with its rows' amounts summed.
struct VoceIva {
    QString codice;
    Importo imponibile;
    Importo imposta;
    double aliquota = 0;
    bool indetraibile = false;  // RecCIVA.indetraibile is 1 or more
};

// The rate as the registers keep it: the number after one blank.
QString AliquotaNelRegistro(double aliquota);

// Inserts the write buffer of a register (`ia`, `iv`, `ic`) under the register's next number, the next free one
// when that is taken (`nuovoNumero`: NuovoNumeroIA ...), and flushes it.
template <class R>
ErroreArchivio InserisciRigaRegistro(Archivio<R>& archivio, const char* contatore, ErroreArchivio (*nuovoNumero)(Dove)) {
    qint32 n = -1;
    if (auto e = IncrementaContatore(QLatin1String(contatore), n)) return e;
    ErroreArchivio e = archivio.put(NomeConSpazio(n), PutSoloInserimento);
    if (e.stato == stato::NomeEsistente) e = nuovoNumero(Dove::current());
    if (e) return e;
    return archivio.flush();
}

// Opens and closes the VAT code table `civa` (always open in the program; tests and tools open it here).
ErroreArchivio ApriCIVA(Dove dove = Dove::current());
void ChiudiCIVA();

// Reads a VAT code from `civa` (key 1) into `voce`; an empty code is rate 0 and deductible. The failed read,
// or the refusal of a code missing from the table (naming it). While a CodiciIvaDelSalvataggio lives, a code
// already read comes from memory.
ErroreArchivio LeggiCodiceIva(const QString& codice, RecCIVA& voce);

// The VAT codes one save reads, each read from `civa` once for the save's duration (the plan of its lines, its
// register rows and its deferred VAT all look them up); never across saves, for another workstation may change
// the table meanwhile. One made while another lives adds nothing.
class CodiciIvaDelSalvataggio {
public:
    CodiciIvaDelSalvataggio();
    ~CodiciIvaDelSalvataggio();
    CodiciIvaDelSalvataggio(const CodiciIvaDelSalvataggio&) = delete;
    CodiciIvaDelSalvataggio& operator=(const CodiciIvaDelSalvataggio&) = delete;

private:
    bool proprio_ = false;
};

// The rows grouped by VAT code in the order in which each code first occurs, taxable and VAT summed; a code
// missing from the table or a sum beyond what a record keeps is refused, naming the code.
ErroreArchivio TabellaIva(const std::vector<RigaGriglia>& righe, std::vector<VoceIva>& tabella);

// Writes the register rows of a registration of a kind with a VAT register, for each code whose summed
// taxable amount is not 0; with deferred VAT the register digit of a row with VAT (purchases: of a fully
// deductible code) is followed by "x". Each row carries `legame`, the link to the registration that writes it
// (LegameRegistrazione), by which its removal tells it from another document's. The failure, if any.
ErroreArchivio ScriviRigheIva(const Registrazione& registrazione, const QString& legame);

}  // namespace plimo
