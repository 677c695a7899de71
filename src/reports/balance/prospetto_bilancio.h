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
    qint64 importo = 0;   // account line: the amount shown, positive
    qint64 previsto = 0;  // the budget of the account, when the output asks for it
};

struct ProspettoBilancio {
    std::vector<VoceProspetto> positivo;  // assets (costs): the lines in debit
    std::vector<VoceProspetto> negativo;  // liabilities (revenues): the lines in credit
    qint64 totalePositivo = 0;            // sum of the debit amounts
    qint64 totaleNegativo = 0;            // sum of the credit amounts, made positive
    // Balance-sheet statement: above 0 a profit. Profit-and-loss statement: above 0 a loss.
    qint64 risultato() const { return totalePositivo - totaleNegativo; }
};

enum class TipoProspetto { Patrimoniale, Economico };

// How a side closes: the result of the year on the side that it balances ("Perdita d'esercizio" on the assets
// and on the revenues, "Utile d'esercizio" on the liabilities and on the costs), then the balancing total,
// the same figure on both sides.
struct ChiusuraLato {
    QString risultato;  // the result's label, or empty when this side carries no result
    qint64 importo = 0;  // the result, positive
    qint64 totale = 0;   // "Totale a pareggio"
};
ChiusuraLato ChiusuraDelLato(const ProspettoBilancio& p, TipoProspetto tipo, bool positivo);

// The description shown for an account missing from the chart.
QString DescrizioneContoInesistente(const QString& conto);

// Lays the collected lines out: a line of amount 0 on neither side; before an account line, the heading of its
// conto when the conto changes (on the balance sheet the first heading of a side is left out for the conti
// "00005", "00006" and "00007"). A failed read of the chart ends as Errore.
EsitoReport ComponiProspetto(const std::vector<RigaBilancio>& righe, TipoProspetto tipo, ProspettoBilancio& prospetto);

// Both statements of one request, laid out (the chart `pc` open, the journal `mc` open for a period).
struct BilancioCompilato {
    ProspettoBilancio patrimoniale, economico;
    QStringList contiInesistenti;  // accounts of journal lines missing from the chart
};
EsitoReport CompilaBilancio(const RichiestaBilancio& richiesta, BilancioCompilato& bilancio,
                            const ProgressoReport& progresso = {});

}  // namespace plimo
