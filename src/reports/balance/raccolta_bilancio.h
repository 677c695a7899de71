// The amounts of the standard balance sheet: one collection used by the print, the sheet and the budget sheet.
// The amounts come either from the final balances kept in the chart or from the journal lines of a period of
// the working year; customers, suppliers and agents are summed into the lines of their conti "00005", "00006"
// and "00007", every sub-account has a line of its own in the balance-sheet statement (nature "p") or in the
// profit-and-loss statement (nature "e"). Amounts in whole cents, debit positive: a stored amount that does
// not convert is a read error, a sum beyond what an amount holds a refusal, never a wrong figure. QtCore only;
// the reads run in the caller's read transaction.
#pragma once

#include "common/importo.h"
#include "common/report/compilazione_report.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace plimo {

// Checked sums of the balance sheet and the schemas: `a` + `b` (`segno` 1) or `a` - `b` (-1) into `a`, or the
// refusal of a total beyond what an amount holds (BilancioOltreIlMassimo).
ErroreArchivio SommaBilancio(Importo& a, Importo b, int segno = 1, Dove dove = Dove::current());
ErroreArchivio BilancioOltreIlMassimo(Dove dove = Dove::current());

struct RigaBilancio {
    QString conto;           // account number (five digits)
    QString codiceCompleto;  // sort key; empty for an account missing from the chart
    Importo importo;         // debit positive
};

enum class FonteBilancio {
    SaldiPiano,  // the final balances of the chart
    Movimenti,   // the journal lines of a period
};

struct RichiestaBilancio {
    FonteBilancio fonte = FonteBilancio::SaldiPiano;
    QString da, a;  // the period's bounds "yyyymmdd" (journal only), both included
    QString anno;   // working year "yyyy": a journal line of another year never counts
};

// What the layout shows of a chart entry.
struct VoceConto {
    QString descrizione;
    QString codiceConto;
};

struct RaccoltaBilancio {
    std::vector<RigaBilancio> patrimoniale;  // balance-sheet lines: "00005", "00006" (and "00007") included
    std::vector<RigaBilancio> economico;     // profit-and-loss lines
    QStringList contiInesistenti;            // accounts of journal lines missing from the chart, once each
    QHash<QString, VoceConto> voci;          // the chart entries the collection read, by account number
};

// The conti of the party lines.
inline const QString ContoClienti = QStringLiteral("00005");
inline const QString ContoFornitori = QStringLiteral("00006");
inline const QString ContoAgenti = QStringLiteral("00007");

// Collects both statements (the chart `pc` open; the journal `mc` open for a period). A read error ends the
// collection as Errore with the failed archive and place; `progresso` may stop it (Annullato).
EsitoReport RaccogliBilancio(const RichiestaBilancio& richiesta, RaccoltaBilancio& raccolta,
                             const ProgressoReport& progresso = {});

// The order of the journal's lines: by full code, empty codes last, equal codes in collection order.
void OrdinaRighe(std::vector<RigaBilancio>& righe);

}  // namespace plimo
