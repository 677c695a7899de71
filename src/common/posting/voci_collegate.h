// What a registration wrote besides its journal lines, found again from its first journal line: the VAT-register
// rows kept under its key (register + protocol, or + number), and the due dates and deferred-VAT items of an
// invoice or a credit note.
//
// Every one of them carries the link to the registration that wrote it (common/scadenze/legame_registrazione.h),
// and a registration takes those linked to it and none linked to another, even of the same party, number, date
// and sign (twin documents, or a re-issue under a number freed meanwhile). A register row of another document
// under the registration's key is never taken, and holds that number against the registration's revision.
//
// A register row without a link (an earlier version's) is told by its key and its document: its party, number
// and date (receipts: their date); it is taken only by a registration that has no linked row while no twin of
// it (same kind, party - receipts: register - number and date) is in the journal, and otherwise stays. A row
// typed in the register by hand carries a link of its own that names no registration, so no removal takes it.
//
// A due date or item carries the link to the registration that wrote it (common/scadenze/legame_registrazione.h):
// a registration takes those linked to it and none linked to another, even of the same party, number, date and
// sign (twin documents). One without a link (an older archive's, or one entered by hand) is told by what the
// save put into it: the party's account, the document's number and date, for the items the register (and,
// purchases, the protocol); and by the sign, since a note's due dates and items carry its total negated (an
// invoice of negative total gives negative ones too), so a registration takes only those whose amount has the
// sign its own save gave them. Such a record is taken while no twin of it (same kind, party, number and date) is
// in the journal; otherwise it stays.
//
// The one rule for every procedure that looks for them: the removal of a registration, the check that a
// revision may replace it, and the refusal of a revision whose due dates were settled meanwhile.
#pragma once

#include "archive/archivio.h"
#include "archive/errore_archivio.h"
#include "archive/record.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace plimo {

class ArchiviInUso;
struct RecMC;

// One due date or deferred-VAT item of a registration, as read.
struct VoceCollegata {
    QString archivio;          // "sf", "sd", "st", "if", "is"
    QString nome;              // record name
    bool ivaDifferita = false; // a deferred-VAT item; otherwise a due date
    QString dataScadenza;      // a due date's "yyyymmdd"
    double importo = 0;        // a due date's instalment, an item's VAT
    QString chiusura;          // "yyyymmdd" of settlement (due date) or collection / payment (item); empty: open
    QString campi;             // every field of the record in one text, to tell a change
    bool sua = true;           // the registration's own; otherwise one without a link of its document that
                               // it does not take (a twin's, or one typed by hand beside linked ones)
};

// Opens the due-date and item archives of the registration whose first line is `prima`, before a transaction
// begins. Nothing, or the failure.
ErroreArchivio ApriArchiviCollegati(const RecMC& prima, ArchiviInUso& archivi);

// The due dates and items of that registration, in key order (archives opened as needed), with those without a
// link of its document that it does not take (`sua` false). Nothing, or the failed read (with those read
// before it).
ErroreArchivio VociCollegate(const RecMC& prima, std::vector<VoceCollegata>& voci);

// Deletes its own, whatever their settlement (archives open: ApriArchiviCollegati). Nothing, or the failure.
ErroreArchivio EliminaVociCollegate(const RecMC& prima);

// The VAT-register rows under that registration's key, its own and any other, as one text (record names and
// every field, in key order), to tell a row added, removed or changed; their archive open
// (ApriArchiviEliminazione). Nothing, or the failed read.
ErroreArchivio RigheRegistroCollegate(const RecMC& prima, QString& righe);

// Deletes those rows, and no other row under the key (archive open). Nothing, or the failure.
ErroreArchivio EliminaRigheRegistroCollegate(const RecMC& prima);

// The rows without a link of that registration's document which it leaves, a twin being in the journal, one
// line each ("Registro vendite n. 1 - 00042: imponibile 500,00, imposta 110,00"); their archive and `mc` open.
// Nothing, or the failed read.
ErroreArchivio RigheRegistroLasciate(const RecMC& prima, QStringList& righe);

// What the user is told of those rows once the registration is removed or replaced.
QString TestoRigheLasciate(const QStringList& righe);

// Whether a row of another document is kept under register `registro` + `numero` (the protocol on the purchase
// side, the number otherwise) of the register of that registration: a number its revision may not register
// under (the archive opened as needed). Found, absent, or the failed read.
EsitoRicerca NumeroRegistroAltrui(const RecMC& prima, const QString& registro, const QString& numero);

// Every field of a record in one text (separated by the unit separator), to tell a change of it.
template <class R>
QString TestoCampi(const R& record) {
    QStringList testi;
    for (const Valore& v : inValori(record)) {
        if (const auto* t = std::get_if<QString>(&v)) testi << *t;
        else if (const auto* d = std::get_if<double>(&v)) testi << QString::number(*d, 'g', 17);
        else testi << QString::number(std::get<qint32>(v));
    }
    return testi.join(u'\x1f');
}

// What a document with settled due dates or deferred VAT collected or paid says to its revision.
QString TestoVociChiuse(bool notaCredito);

}  // namespace plimo
