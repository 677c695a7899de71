// The parametric print of customers and suppliers: the ticked columns, their widths and the printed pages.
#pragma once

#include "common/importo.h"
#include "common/report/compilazione_report.h"
#include "parties/tipo_parte.h"

#include <QStringList>
#include <array>
#include <vector>

namespace plimo {

class DocumentoReport;
class FoglioDati;

struct ColonnaStampa {
    const char* casella;        // caption of the tick box
    const char* intestazione;   // printed heading (padded to the width)
    const char* intestazioneFoglio;
    int contata;                // width added to the total
    int stampata;               // width on a printed line
    bool saldo;                 // the balance column: printed from the balance, written as a number
};

// The fourteen columns in the order they stand on a line.
inline constexpr int NumeroColonne = 14;
const std::array<ColonnaStampa, NumeroColonne>& ColonneStampa();

using SceltaColonne = std::array<bool, NumeroColonne>;

// A party as the print and the sheet show it: the text of each column (the balance's column empty) and its final
// balance.
struct ParteStampata {
    std::array<QString, NumeroColonne> testi;
    Importo saldo;
};

// The width total of the ticked columns.
int LarghezzaScelta(const SceltaColonne& scelta);

struct OpzioniStampaParti {
    SceltaColonne colonne{};
    bool soloConSaldo = false;
    int righePerPagina = 0;  // 0: the print settings' (65 when they give none)

    QString data;     // "dd/mm/yyyy"
    QString azienda;  // the company's name
};

// The parties of this kind in name order (only those with a final balance when asked), into `parti`. A read
// error (a final balance that does not convert is one) ends it as Errore, not reported: the caller reports it
// once nothing is held.
EsitoReport PartiDaStampare(const TipoParte& tipo, bool soloConSaldo, std::vector<ParteStampata>& parti,
                            const ProgressoReport& progresso = {});

// The printed pages, each a list of lines.
QList<QStringList> PagineStampaParti(const TipoParte& tipo, const OpzioniStampaParti& o,
                                     const std::vector<ParteStampata>& parti);

// The whole print into `doc`: page set-up of the print settings, then the pages. A chart without parties of
// the kind still prints its heading, rule and totals line.
void CompilaStampaParti(DocumentoReport& doc, const TipoParte& tipo, const OpzioniStampaParti& o,
                        const std::vector<ParteStampata>& parti);

// The sheet: the headings of the ticked columns in row 2, one party per row from row 3, balances as numbers
// in the format "#.##0,00", the columns fitted to their contents.
void ScriviFoglioParti(FoglioDati& foglio, const SceltaColonne& colonne, const std::vector<ParteStampata>& parti);

}  // namespace plimo
