// Typed dates: the checks run when a date field loses the focus, and the conversions between the typed form
// "dd/mm/yyyy" and the key form "yyyymmdd" stored in the archives.
#pragma once

#include <QString>

namespace plimo {

// The three checks take the field's text by reference: an untouched mask ("__/__/__", "__/__/____") or a text
// whose leading number is 0 (a day typed 00, a text starting with a letter or "_") is emptied in the caller's
// text. An empty text is never valid. A wrong date beeps and shows "La data inserita non è valida".

// A date of the working year (sessione().annoContabile).
bool ControllaDataAnno(QString& data);
// A date of the years 1900 to 2099.
bool ControllaData(QString& data);
// A date of the years 1850 to 2100 (birth dates, balance-sheet dates).
bool ControllaDataLarga(QString& data);

// The conversions pick characters by position and check nothing: a shorter text gives what those positions
// hold.
// "dd/mm/yyyy" -> "yyyymmdd".
QString DataInChiave(const QString& data);
// "yyyymmdd" -> "ddmmyyyy", the content of a masked date field (the mask supplies the slashes).
QString ChiaveInData(const QString& chiave);
// "ddmmyyyy" -> "dd/mm/yyyy"; an empty text gives "//".
QString DataConBarre(const QString& cifre);

}  // namespace plimo
