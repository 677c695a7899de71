// Blank-sheet numbering: for every number of a range one page with a heading of up to four lines, the sheet
// number placed at a chosen column of the first line and, optionally, the working year before it.
#pragma once

#include <QString>
#include <QStringList>

namespace plimo {

class DocumentoReport;

struct DatiNumeraz {
    QString righe[4];             // text1..text4; the first as typed, blanks included
    qint64 numeroIniziale = 0;    // text10
    qint64 numeroFinale = 0;      // text11
    qint64 colonna = 0;           // text20: column of the first line after which the number starts
    qint64 righeVuote = 0;        // text21: empty lines before the first line of each sheet
    bool conAnno = false;         // Check1: the working year and "/" before the number
};

// The checks of "OK" in order: the message of the first that fails, or an empty text.
QString ControllaNumeraz(const DatiNumeraz& d);

// The lines of sheet `numero`: the empty lines, the first line with the number, the other three lines (also
// when empty).
QStringList RigheFoglioNumerato(const DatiNumeraz& d, qint64 numero, const QString& anno);

// The sheets of the range into `doc`: the print settings of the parameters, one page per number.
void CompilaNumeraz(DocumentoReport& doc, const DatiNumeraz& d, const QString& anno);

// The caption of Check1: "Stampa: 2012/numero".
QString CaptionAnnoNumero(const QString& anno);

}  // namespace plimo
