// The VAT code table `civa`: its 36 rows named by position ("0", "01" ... "35"), the load of the rows for the
// entry and the view, the check that no code is typed twice (ignoring case) and the save of all 36 rows.
#pragma once

#include "archive/errore_archivio.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace plimo {

inline constexpr int RigheTabellaIva = 36;

struct RigaTabellaIva {
    QString codice;          // empty: a free row
    double aliquota = 0;     // percent
    bool indetraibile = false;
    QString descrizione;
};

using TabellaCodiciIva = std::array<RigaTabellaIva, RigheTabellaIva>;

// The record name of row r: "0", then "01" ... "35".
QString NomeRigaIva(int riga);

// Reads the 36 rows. A row whose code is empty, that is missing or whose read fails comes back empty (never
// the row read before); a failed read (a missing row too) goes into `errori`, for the window to report, and
// the load goes on.
TabellaCodiciIva LeggiTabellaIva(QList<ErroreArchivio>& errori);

// The message that refuses a table typed with a repeated code: the first row in row order whose code (in
// capitals) stands on more than one row; empty codes never count. Empty when every code is unique.
QString CodiceIvaRipetuto(const TabellaCodiciIva& tabella);

// Writes the 36 rows in one transaction (all or none); the failure it stopped on, nothing written.
ErroreArchivio ScriviTabellaIva(const TabellaCodiciIva& tabella);

// A rate as the view shows it: shortest form, comma as decimal separator ("22", "10,5").
QString TestoAliquota(double aliquota);

}  // namespace plimo
