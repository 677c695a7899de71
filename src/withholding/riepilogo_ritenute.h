// The yearly summary of the withholding taxes, supplier by supplier, as the spreadsheet receives it: the
// suppliers and agents of the chart, the four totals of each over the entries of the working year (one walk
// of the archive for all of them), a row for each supplier whose withholdings do not add up to 0, and the
// grand totals.
#pragma once

#include "archive/records/rec_pc.h"
#include "common/importo.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace plimo {

class FoglioDati;

// A supplier or agent of the chart as the windows list it.
struct FornitoreElencato {
    QString numero;
    QString descrizione;
};

// The suppliers and agents of the chart in the order of their descriptions; the failed read otherwise.
ErroreArchivio FornitoriConRitenuta(std::vector<FornitoreElencato>& fornitori);

struct TotaliRitenute {
    Importo corrisposto;
    Importo nonSoggetto;
    Importo imponibile;
    Importo ritenuta;
    void aggiungi(const TotaliRitenute& altri);
};

struct RigaRiepilogo {
    RecPC voce;
    TotaliRitenute totali;
};

struct RiepilogoRitenute {
    std::vector<RigaRiepilogo> righe;
    TotaliRitenute totali;
    QStringList illeggibili;  // suppliers left out because they are no longer in the chart
};

// The summary of the working year over `fornitori`; the failure when the entries or a supplier's chart entry
// could not be read (an amount that does not convert is a failed read).
ErroreArchivio CalcolaRiepilogoRitenute(const std::vector<FornitoreElencato>& fornitori, RiepilogoRitenute& riepilogo);

// Writes the summary into the sheet from row 1: headings, an empty row 2, the supplier rows, the totals row,
// and the formats.
void ScriviRiepilogoRitenute(FoglioDati& foglio, const RiepilogoRitenute& riepilogo);

}  // namespace plimo
