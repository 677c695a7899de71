// Dates: the two text forms, "dd/mm/yyyy" (typed and shown) and "yyyymmdd" (the key form stored in the
// archives), read and written by one type over QDate; the checks run when a date field loses the focus; the
// conversions between the forms by position.
#pragma once

#include "archive/errore_archivio.h"

#include <QDate>
#include <QString>

namespace plimo {

// True for a leap year of the Gregorian calendar.
bool Bisestile(int anno);

// A calendar date read from or written to its two text forms. A text that is not a real date in its form
// gives a date that is not valid (`valida()` false); its texts are then empty.
class Data {
public:
    Data() = default;
    explicit Data(QDate giorno) : giorno_(giorno) {}
    Data(int anno, int mese, int giorno) : giorno_(anno, mese, giorno) {}

    // "dd/mm/yyyy": two digits, "/", two digits, "/", four digits.
    static Data daTesto(QStringView testo);
    // "yyyymmdd": eight digits.
    static Data daChiave(QStringView chiave);

    bool valida() const { return giorno_.isValid(); }
    QDate qdate() const { return giorno_; }
    int anno() const { return giorno_.year(); }
    int mese() const { return giorno_.month(); }
    int giorno() const { return giorno_.day(); }

    QString testo() const;   // "dd/mm/yyyy"
    QString chiave() const;  // "yyyymmdd"

    friend bool operator==(const Data&, const Data&) = default;
    friend auto operator<=>(const Data& a, const Data& b) { return a.giorno_.toJulianDay() <=> b.giorno_.toJulianDay(); }

private:
    QDate giorno_;
};

// A date as a date field hands it to the work ("dd/mm/yyyy", "_" where nothing was typed), read by the logic
// before it stores or keys anything by it. It is one of three: the field's untouched mask (no date: "", "//",
// "__/__/____", "__/__/" and the working year), a whole possible date, or refused - a date typed in part (another
// year alone typed over the mask included) or an impossible one, which is never read as empty, never replaced by
// another date and never stored.
class DataScritta {
public:
    enum class Stato { Vuota, Intera, Rifiutata };

    static DataScritta leggi(QStringView testo);

    Stato stato() const { return stato_; }
    bool vuota() const { return stato_ == Stato::Vuota; }
    bool intera() const { return stato_ == Stato::Intera; }
    bool rifiutata() const { return stato_ == Stato::Rifiutata; }
    // The date when whole; not valid otherwise.
    const Data& data() const { return data_; }

private:
    Stato stato_ = Stato::Vuota;
    Data data_;
};

// The message of a date refused, as the date fields show it.
QString MessaggioDataNonValida();
// A date refused, told as the date fields tell it: a beep and "La data inserita non è valida". False, so that a
// check can return it.
bool AvvisaDataNonValida();

// A key made by position of a date as a field hands it (DataInChiave: "yyyymmdd", "_" where nothing was
// typed), read as the typed date it was made of; an empty key is the untouched mask.
DataScritta DataScrittaDaChiave(QStringView chiave);

// The refusal a procedure returns for a date it may not take (MessaggioDataNonValida).
ErroreArchivio RifiutoDataNonValida(Dove dove = Dove::current());
// What a procedure that takes a typed date returns before it stores or keys anything by it: the refusal
// (RifiutoDataNonValida) of a date typed in part or impossible; success for the untouched mask or a whole
// date, which the procedure's own checks then judge. The second takes a key made of a typed date.
ErroreArchivio RifiutoDataScritta(QStringView testo, Dove dove = Dove::current());
ErroreArchivio RifiutoChiaveScritta(QStringView chiave, Dove dove = Dove::current());

// Today's date as the start-up took it (datiSessione().dataOdierna), the system's when it took none.
Data DataOdierna();

// The three checks take the field's text by reference: an untouched mask ("__/__/__", "__/__/____") or a text
// whose leading number is 0 (a day typed 00, a text starting with a letter or "_") is emptied in the caller's
// text. An empty text is never valid. A wrong date beeps and shows "La data inserita non è valida".

// A date of the working year (datiSessione().annoContabile).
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
// "yyyymmdd" -> "dd/mm/yyyy" (DataConBarre of ChiaveInData); an empty key gives an empty text.
QString ChiaveConBarre(const QString& chiave);

// A whole date as another program writes it, read into "dd/mm/yyyy": day, month and year parted by "/", "-" or
// "." ("2/1/2026", "02-01-2026", "2.1.26"), or the eight digits "ddmmyyyy"; blanks around it do not count. A year
// of two digits is taken within the 100 years that end 20 years after `annoDiLavoro` ("26" is 2026 and "64" is
// 1964 in 2026). A day and a month alone ("1/3", "01-03", "0103") give "dd/mm/" without a year, for the field to
// take its own year. The calendar is not checked here (the date field checks it at the paste); anything else
// gives an empty text.
QString DataIncollata(QStringView testo, int annoDiLavoro);

}  // namespace plimo
