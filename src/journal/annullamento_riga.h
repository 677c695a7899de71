// The cancellation of one journal line (window annsr): the lines from a date to the end of the journal listed
// by registration, and one of them deleted by its number, and nothing else: account totals, VAT rows, saved
// rows and due dates stay as they are until the progressive totals are rebuilt.
#pragma once

#include "archive/errore_archivio.h"

#include <QList>
#include <QString>

namespace plimo {

// A row of a journal list: a line of the journal (its record name in `riga`) or a separator between two
// registrations (one blank, `riga` empty).
struct RigaElencoGiornale {
    QString testo;
    QString riga;
};

// The characters of a line's row up to the end of its credit column; the line's number follows far to the right.
inline constexpr int LarghezzaRigaFinoAdAvere = 5 + 1 + 17 + 10 + 1 + 27 + 1 + 30 + 12 + 12;

// The rows of every journal line from the date `dataChiave` ("yyyymmdd") to the end of the journal, in the
// order of the date key, a separator before each registration. The failure of a read (no rows), not reported.
ErroreArchivio ElencoRigheDaData(const QString& dataChiave, QList<RigaElencoGiornale>& righe);

// Whether journal line `riga` is still there (`presente`); the failure of a read, not reported.
ErroreArchivio RigaGiornalePresente(const QString& riga, bool& presente);

// Deletes journal line `riga` in one transaction: `eliminata` tells whether it was deleted (false when it was
// already gone: nothing done). The failure of the delete (nothing changed), not reported.
ErroreArchivio EliminaRigaGiornale(const QString& riga, bool& eliminata);

}  // namespace plimo
