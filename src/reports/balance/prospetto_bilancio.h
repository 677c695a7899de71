// A statement of the balance sheet as every output shows it: its two sides (assets and liabilities, or costs
// and revenues) with the group heading of each conto and the account lines in the collection's order, the
// amounts made positive, the two totals and the result of the year. Built from the collected lines inside the
// read transaction (it reads the descriptions), shown afterwards by the print and the sheets.
#pragma once

#include "reports/balance/raccolta_bilancio.h"

namespace plimo {

struct VoceProspetto {
    bool intestazione = false;  // a conto's heading (description only) or an account line
    QString descrizione;
    QString conto;        // account line: the account number
    Importo importo;      // account line: the amount shown, positive
    Importo previsto;     // the budget of the account, when the output asks for it
    Importo scostamento;  // the amount less the budget, when the output asks for it
};

// The budget beside a side's lines, when the output asks for it: the sums of their budgets and differences.
struct PrevisioneLato {
    Importo previsto;
    Importo scostamento;
};

struct ProspettoBilancio {
    std::vector<VoceProspetto> positivo;  // assets (costs): the lines in debit
    std::vector<VoceProspetto> negativo;  // liabilities (revenues): the lines in credit
    Importo totalePositivo;               // sum of the debit amounts
    Importo totaleNegativo;               // sum of the credit amounts, made positive
    PrevisioneLato previsionePositivo, previsioneNegativo;
    // Balance-sheet statement: above 0 a profit. Profit-and-loss statement: above 0 a loss. Both totals lie
    // between 0 and the largest amount, so their difference always fits.
    Importo risultato() const { return Importo::daCentesimi(totalePositivo.centesimi() - totaleNegativo.centesimi()); }
};

enum class TipoProspetto { Patrimoniale, Economico };

// How a side closes: the result of the year on the side that it balances ("Perdita d'esercizio" on the assets
// and on the revenues, "Utile d'esercizio" on the liabilities and on the costs), then the balancing total,
// the same figure on both sides.
struct ChiusuraLato {
    QString risultato;  // the result's label, or empty when this side carries no result
    Importo importo;    // the result, positive
    Importo totale;     // "Totale a pareggio"
};
ChiusuraLato ChiusuraDelLato(const ProspettoBilancio& p, TipoProspetto tipo, bool positivo);

// The description shown for an account missing from the chart.
QString DescrizioneContoInesistente(const QString& conto);

// Lays the collected lines out: a line of amount 0 on neither side; before an account line, the heading of its
// conto when the conto changes (on the balance sheet the first heading of a side is left out for the conti
// "00005", "00006" and "00007"). The chart entries are read from `voci` when there (the collection's), from
// the chart otherwise. A failed read of the chart, or a total beyond what an amount holds, ends as Errore.
EsitoReport ComponiProspetto(const std::vector<RigaBilancio>& righe, TipoProspetto tipo, ProspettoBilancio& prospetto,
                             const QHash<QString, VoceConto>& voci = {});

// Both statements of one request, laid out (the chart `pc` open, the journal `mc` open for a period).
struct BilancioCompilato {
    ProspettoBilancio patrimoniale, economico;
    QStringList contiInesistenti;  // accounts of journal lines missing from the chart
};
EsitoReport CompilaBilancio(const RichiestaBilancio& richiesta, BilancioCompilato& bilancio,
                            const ProgressoReport& progresso = {});

}  // namespace plimo
