// The working years: one range for the years the company choice lists and for the year of a new company, and
// the check that a typed year is exactly four digits before it ever enters an archive name.
#pragma once

#include <QString>

namespace plimo {

inline constexpr int PrimoAnno = 1990;
inline constexpr int UltimoAnno = 2050;

// Exactly four digits.
bool AnnoDiQuattroCifre(const QString& anno);
// Four digits within PrimoAnno..UltimoAnno.
bool AnnoNelIntervallo(const QString& anno);
// The number a year field's text begins with; 0 when it is empty or begins with no digit.
int ValoreAnno(const QString& testo);
// The calendar year of today's date (sessione().dataOdierna once the start-up has set it).
QString AnnoInCorso();

}  // namespace plimo
