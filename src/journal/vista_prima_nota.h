// The rows of the journal view: the journal lines of the working year registered between two dates, all of
// them or only those of one kind, one row per line in the order of the date key, a blank row between
// registrations, no totals, every line of the range.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>
#include <array>
#include <vector>

namespace plimo {

struct RigaPrimaNota {
    // "Data", "N. doc.", "Data doc.", "Prot.", "Descrizione", "Sottoconto", "Dare", "Avere"; all empty in a
    // blank row.
    std::array<QString, 8> celle;
    QString conto;  // the account's record name; empty in a blank row or when the account cannot be read
};

// Fills `righe` with the lines dated `da` to `a` ("yyyymmdd", both included) whose operation code is
// `codice` (empty: every code). A registration's lines follow one blank row, except the lines read by the
// first find, which is exact on the date key alone: a line whose key is `da` itself comes first without one.
// The failed read of the journal (`righe` holds what was read before it). An account that cannot be read, or
// is missing from the chart, leaves the name and the code of its rows empty and is answered once the list
// is whole (the window shows the rows, then reports it).
ErroreArchivio CaricaPrimaNota(const QString& da, const QString& a, const QString& codice,
                               std::vector<RigaPrimaNota>& righe);

}  // namespace plimo
