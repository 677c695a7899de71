// The yearly certificate of the fees subject to withholding tax of one supplier or agent: the entries of the
// working year in date order, and the certificate written as lines of fixed-width columns into a report
// document (company heading, title, the supplier's data, two heading lines, one line per entry, the totals
// and five note lines), in a print font fitted to its columns. Rows flow over as many pages as they need, each
// new page repeating the two heading lines. An amount wider than its column is printed whole, a blank apart from
// the column before it, and pushes the rest of its line to the right (the print font then fits that longer line).
#pragma once

#include "archive/records/rec_pc.h"
#include "common/importo.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace plimo {

class DocumentoReport;

struct RigaCertificato {
    QString data;  // "dd/mm/yyyy"
    QString causale;
    Importo imponibile;
    double aliquota = 0;
    Importo ritenuta;
    Importo nonSoggetto;
    Importo corrisposto;
};

// The entries of the working year of the supplier `numero`, in date order; the failed read otherwise (an amount
// that does not convert is one), with no rows.
ErroreArchivio RigheCertificato(const QString& numero, std::vector<RigaCertificato>& righe);

struct OpzioniCertificato {
    bool intestazione = false;  // the company's name, address, town and VAT number at the top
    QStringList note;           // the five note lines, as typed
};

// The width of the certificate's lines, in characters: the print font is made smaller when the print settings'
// font would run them (or a row lengthened by an amount wider than its column) off the page.
inline constexpr int ColonneCertificato = 98;

// The two heading lines over the columns.
extern const QString PrimaRigaTitoli;
extern const QString SecondaRigaTitoli;

// One entry's line, and the totals line.
QString RigaDelCertificato(const RigaCertificato& riga);
QString RigaTotaliCertificato(const RigaCertificato& totali);

// Writes the certificate of `fornitore` into `doc` (already prepared: margins, orientation, font; the font is
// fitted to the columns here) and ends it.
void ScriviCertificato(DocumentoReport& doc, const RecPC& fornitore, const std::vector<RigaCertificato>& righe,
                       const OpzioniCertificato& opzioni);

// The whole certificate of the supplier `numero` into `doc`, prepared here: `scritto` false, and `doc` left as it
// was, when the supplier has no entries in the working year or is no longer in the chart. A failed read (the
// entries, an amount, the chart) is returned with nothing written: never taken for nothing to print.
ErroreArchivio CertificatoFornitore(const QString& numero, const OpzioniCertificato& opzioni, DocumentoReport& doc,
                                    bool& scritto);

}  // namespace plimo
