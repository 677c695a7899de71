// A registration's first journal line as the revision windows read it: the registration's own facts (kind,
// origin, dates, document, VAT register, protocol, description, account) and its amounts as stored; and a row
// its window saved with it.
#pragma once

#include <QString>

#include <array>

namespace plimo {

struct PrimaRiga {
    QString numeroRegistrazione;
    QString tipoOperazione;      // operation code ("mg", "fa", "fv" ...)
    int origine = 0;             // 0 ordinary, 1 document-issuing module, 2 deferred VAT invoice
    QString dataRegistrazione;   // "yyyymmdd"
    QString dataDocumento;       // "yyyymmdd"
    QString numeroDocumento;     // as stored (sales and receipts padded to six digits)
    QString protocollo;          // purchase-side protocol; empty otherwise
    QString registroIva;         // "1" to "9", or empty
    QString descrizione;
    QString conto;               // account number
    double importoDare = 0;      // as stored: IntestazioneFattura converts them
    double importoAvere = 0;
};

// A saved row: its four columns as typed (their meaning depends on the window).
using RigaSalvata = std::array<QString, 4>;

}  // namespace plimo
