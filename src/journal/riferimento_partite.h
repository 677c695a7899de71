// The change of an open-item reference (window VARRIFP): the journal lines of one customer, supplier or agent,
// grouped by their open-item reference, regrouped under one reference or taken out of the open items by
// emptying it. Only the reference changes; each change is one transaction.
#pragma once

#include "journal/annullamento_riga.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace plimo {

// The characters of a line's row: document number, date, description and the two amounts.
inline constexpr int LarghezzaRigaPartita = 17 + 1 + 10 + 1 + 36 + 14 + 14;

// The party whose description is `descrizione` (a customer, a supplier or an agent): its account number in
// `conto`, left empty when there is no such party or the account is of another kind. The failure of a read of
// the chart, not reported.
ErroreArchivio TrovaParteRiferimento(const QString& descrizione, QString& conto);

// Every journal line of account `conto` whose reference begins with the account's number, grouped by
// reference (a separator row before each group). The failure of a read (no rows), not reported.
ErroreArchivio ElencoPartite(const QString& conto, QList<RigaElencoGiornale>& righe);

// Gives the lines `righe` (record names, in list order) the reference of the first of them still there.
// Lines gone meanwhile are skipped. The failure (nothing changed), not reported.
ErroreArchivio RaggruppaPartite(const QStringList& righe);

// Empties the reference of the lines `righe`. Lines gone meanwhile are skipped. The failure (nothing changed),
// not reported.
ErroreArchivio EliminaRiferimenti(const QStringList& righe);

}  // namespace plimo
