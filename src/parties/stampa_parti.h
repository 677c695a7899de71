// The parametric print of customers and suppliers: the ticked columns, their widths and the printed pages.
#pragma once

#include "archive/records/rec_pc.h"
#include "common/importo.h"
#include "parties/tipo_parte.h"

#include <QStringList>
#include <array>

namespace plimo {

struct ColonnaStampa {
    const char* casella;        // caption of the tick box
    const char* intestazione;   // printed heading (padded to the width)
    const char* intestazioneFoglio;
    int contata;                // width added to the total
    int stampata;               // width on a printed line
    QString RecPC::* campo;     // null: the balance
};

// The fourteen columns in the order they stand on a line.
inline constexpr int NumeroColonne = 14;
const std::array<ColonnaStampa, NumeroColonne>& ColonneStampa();

using SceltaColonne = std::array<bool, NumeroColonne>;

// The width total of the ticked columns.
int LarghezzaScelta(const SceltaColonne& scelta);

struct OpzioniStampaParti {
    SceltaColonne colonne{};
    bool soloConSaldo = false;
    int righePerPagina = 65;
    QString data;     // "dd/mm/yyyy"
    QString azienda;  // the company's name
};

// The parties of this kind in name order (only those with a final balance when asked); a read error is
// reported and gives nullopt.
std::optional<std::vector<RecPC>> PartiDaStampare(const TipoParte& tipo, bool soloConSaldo);

// The printed pages, each a list of lines.
QList<QStringList> PagineStampaParti(const TipoParte& tipo, const OpzioniStampaParti& o, const std::vector<RecPC>& parti);

}  // namespace plimo
