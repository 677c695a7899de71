// The print of the standard balance sheet: the assets and the liabilities, then the costs and the revenues, in
// one document of fixed-pitch lines. Every page begins with its header (rule, title line with the date of
// printing, company line, the full company header when asked, rule, a blank line, and the section title on a
// section's first page); a page is closed after the account line that takes its line count past the lines per
// page; each side closes with its result and its balancing total, amounts ending in column 45.
#pragma once

#include "reports/balance/prospetto_bilancio.h"

namespace plimo {

class DocumentoReport;

struct OpzioniStampaBilancio {
    bool movimenti = false;       // the amounts of a journal period (the period is in the titles)
    QString dataDa, dataA;        // the period as typed, "dd/mm/yyyy"
    QString dataStampa;           // as typed
    bool intestazioneCompleta = true;  // address, town and VAT number under the company's name
    bool numerazioneFogli = false;     // sheet numbers in the company line instead of page numbers
    qint64 primoFoglio = 1;
    bool fogliConAnno = false;         // the sheet number preceded by the year and "/"
    QString anno;                      // working year
    QString ragioneSociale, indirizzo, citta, partitaIva;
    int righePerPagina = 65;
};

// Writes both statements into `doc`, already prepared (margins, font, document started), and ends it; a print
// font too wide for the paper is made smaller so that every line stays whole.
void StampaBilancio(DocumentoReport& doc, const OpzioniStampaBilancio& opzioni,
                    const ProspettoBilancio& patrimoniale, const ProspettoBilancio& economico);

// The title line of a page: `economico` for the profit-and-loss pages; `primaCosti` for the first page of
// the costs (which, with the balances of the chart, stands one column to the left).
QString RigaTitoloBilancio(const OpzioniStampaBilancio& o, bool economico, int pagina, bool primaCosti = false);
QString RigaAziendaBilancio(const OpzioniStampaBilancio& o, qint64 foglio);
// A 30-character label followed by the amount right-aligned in 15 columns (an empty text for 0; a wider
// amount whole).
QString RigaImportoBilancio(const QString& etichetta, Importo importo, bool vuotoSeZero = false);

}  // namespace plimo
