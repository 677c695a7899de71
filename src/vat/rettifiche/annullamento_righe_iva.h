// The cancellation of the rows of one registration from a VAT register (`ia`, `iv` or `ic`) and, for a sales
// invoice, of the deferred-VAT items of the same invoice in `is`. The journal, the counters and the totals
// are not touched.
#pragma once

#include "archive/errore_archivio.h"
#include "common/posting/codici_operazione.h"

#include <QString>
#include <utility>

namespace plimo {

struct RegistrazioneDaAnnullare {
    RegistroIva registro = RegistroIva::Acquisti;
    QString numeroRegistro;  // the digit typed
    qint64 numero = 0;       // protocol (purchases), invoice (sales) or document number (receipts)
    QString data;            // sales: the invoice date "dd/mm/yyyy"; one typed in part is refused
};

struct Trovate {
    Trovate() = default;
    Trovate(int righe_, int voci_, QString impronta_ = {}) : righe(righe_), voci(voci_), impronta(std::move(impronta_)) {}

    int righe = 0;
    int voci = 0;  // deferred-VAT items of the sales invoice
    // The record names and every field of those rows and items, as counted: the deletion takes exactly these.
    QString impronta;
    // The same counts.
    friend bool operator==(const Trovate& a, const Trovate& b) { return a.righe == b.righe && a.voci == b.voci; }
};

// Counts the matching register rows and deferred-VAT items into `trovate` in one read transaction.
ErroreArchivio ContaDaAnnullare(const RegistrazioneDaAnnullare& registrazione, Trovate& trovate);

// The question asked before the deletion of what ContaDaAnnullare found.
QString DomandaAnnullamento(const Trovate& trovate);

// Deletes, in one transaction, the matching rows and items after reading them again: when the books no longer
// hold exactly what was counted and shown (`attese`: the same records, every field the same), it is refused
// with nothing deleted, naming another workstation. A file another workstation is writing is waited for, and
// the deletion runs again once it is free; still in use after the wait it comes back "in use" (20, DatoInUso)
// for the window to ask whether to try again. The failure or the refusal, if any.
ErroreArchivio AnnullaRegistrazioneIva(const RegistrazioneDaAnnullare& registrazione, const Trovate& attese);

}  // namespace plimo
