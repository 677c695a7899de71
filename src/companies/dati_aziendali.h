// The company data `REGDATI`, apart from its window: the current company's name, address, town and VAT number
// in the registry. The code, the password and the two flags of the record stay as they are.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>

namespace plimo {

struct DatiAziendali {
    QString ragioneSociale;
    QString indirizzo;
    QString citta;
    QString partitaIva;
};

// Reads the current company's registry record into the registry's read record and gives its four texts in
// `dati`. The failed read, for the window to report: the read record then keeps what it held and `dati` is empty.
[[nodiscard]] ErroreArchivio LeggiDatiAziendali(DatiAziendali& dati);

enum class EsitoDatiAziendali {
    Salvati,
    NomeMancante,     // "La ragione sociale non è stata inserita"
    NomeGiaPresente,  // "Ragione sociale già registrata"
    ErroreArchivio    // the look-up or the rewrite failed; nothing changed
};

// What the save came to, and its failure for the window to report.
struct RisultatoDatiAziendali {
    EsitoDatiAziendali esito = EsitoDatiAziendali::Salvati;
    plimo::ErroreArchivio errore;
};

// The save: the name must not be blank and must not be another company's; the four texts are stored as
// typed. After the rewrite the current company's record in memory and the main window's company label show
// the new data.
RisultatoDatiAziendali SalvaDatiAziendali(const DatiAziendali& dati);

}  // namespace plimo
