// Amounts in whole cents. The archives keep amounts as 64-bit floats in euro; every computation of an entry
// and of the posting engine is done on whole cents (64-bit integers), converted at the archive's edge.
#pragma once

#include <QString>
#include <cmath>

namespace plimo {

// An amount of the archives in cents, rounding half away from zero.
inline qint64 Centesimi(double euro) { return std::llround(euro * 100.0); }
// Cents as the archives store them.
inline double Euro(qint64 centesimi) { return static_cast<double>(centesimi) / 100.0; }

// a × b / c for amounts in cents, held as a fixed-point value with four decimals (rounded half away from
// zero) and then cut to the cent (the integer part of 100 × value): the split of instalments and of
// deferred VAT. c must not be 0.
qint64 QuotaTroncata(qint64 a, qint64 b, qint64 c);

// Cents with two decimals after a comma and no thousands separator ("1234,56", "-0,50", "0,00").
QString TestoDueDecimali(qint64 centesimi);

}  // namespace plimo
