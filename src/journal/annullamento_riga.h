// The cancellation of one journal line (window annsr): the lines from a date to the end of the journal listed
// by registration, and one of them deleted by its number, and nothing else: account totals, VAT rows, saved
// rows and due dates stay as they are until the progressive totals are rebuilt.
#pragma once

#include <QList>
#include <QString>

namespace plimo {

// A row of a journal list: a line of the journal (its record name in `riga`) or a separator between two
// registrations (one blank, `riga` empty).
struct RigaElencoGiornale {
    QString testo;
    QString riga;
};

// The rows of every journal line from the date `dataChiave` ("yyyymmdd") to the end of the journal, in the
// order of the date key, a separator before each registration. 0, or the status of a failed read (reported).
int ElencoRigheDaData(const QString& dataChiave, QList<RigaElencoGiornale>& righe);

// Whether journal line `riga` is still there: 0 yes, 1 no, another status when it cannot be read (reported).
int RigaGiornalePresente(const QString& riga);

// Deletes journal line `riga` in one transaction. 0 when deleted; 1 when it was already gone (nothing done);
// another status when the delete failed (reported; nothing changed).
int EliminaRigaGiornale(const QString& riga);

}  // namespace plimo
