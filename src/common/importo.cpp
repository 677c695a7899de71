/*
 * Does money arithmetic on a signed 64-bit count of cents, with text in Italian notation (point
 * for thousands, comma for decimals). Reading, conversion from double, addition and subtraction
 * return no value when the result is out of range, while the tax and share calculations return an
 * amount without that check. Products go through 128-bit integers so that rounding works on exact
 * values.
 */
#include "common/importo.h"

#include <cmath>

namespace plimo {

// Blank text counts as zero, while malformed text gives no value. "-1.234,5" collects 1234 and 5,
// scales the 5 to 50 and returns -123450 cents.
std::optional<Importo> Importo::leggi(const QString& testo, int cifreIntere) {
    const QString t = testo.trimmed();
    if (t.isEmpty()) return Importo();
    int i = 0;
    bool negativo = false;
    if (t.at(0) == u'-' || t.at(0) == u'+') {
        negativo = t.at(0) == u'-';
        ++i;
    }
    auto cifra = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qint64 interi = 0;
    int contaInteri = 0;
    int cifreDelGruppo = -1;  // digits since the last thousands separator; -1 before the first one
    for (; i < t.size() && t.at(i) != u','; ++i) {
        const QChar c = t.at(i);
        if (c == u'.') {
            // A thousands separator follows a digit and closes a group of three (or the first group):
            // "12.34" is refused, never read as 1.234.
            if (contaInteri == 0 || cifreDelGruppo == 0 || (cifreDelGruppo > 0 && cifreDelGruppo != 3)) return std::nullopt;
            cifreDelGruppo = 0;
            continue;
        }
        if (cifreDelGruppo >= 0) ++cifreDelGruppo;
        // Leading zeros count as digits too. The cap of 16 holds whatever the caller allows, and
        // keeps interi * 100 + decimali below 10^18, inside 64 bits.
        if (!cifra(c) || ++contaInteri > cifreIntere || contaInteri > 16) return std::nullopt;
        interi = interi * 10 + (c.unicode() - '0');
    }
    // The last group has no separator after it to trigger the check in the loop, so "1.23" is
    // refused here.
    if (cifreDelGruppo >= 0 && cifreDelGruppo != 3) return std::nullopt;
    qint64 decimali = 0;
    int contaDecimali = 0;
    if (i < t.size()) {
        for (++i; i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (!cifra(c) || ++contaDecimali > 2) return std::nullopt;
            decimali = decimali * 10 + (c.unicode() - '0');
        }
        // A single decimal means tenths: "3,5" is 350 cents, not 305.
        if (contaDecimali == 1) decimali *= 10;
    }
    // Refuses a lone sign or comma; ",5" and "12," pass because one side has digits.
    if (contaInteri == 0 && contaDecimali == 0) return std::nullopt;
    const qint64 valore = interi * 100 + decimali;
    const Importo risultato(negativo ? -valore : valore);
    if (!risultato.registrabile()) return std::nullopt;
    return risultato;
}

QString Importo::testo() const {
    const bool negativo = centesimi_ < 0;
    // Negating the smallest qint64 would overflow. Adding 1 first and giving it back after the
    // unsigned conversion yields the right magnitude for every value.
    const quint64 valore = negativo ? quint64(-(centesimi_ + 1)) + 1 : quint64(centesimi_);
    const QString interi = QString::number(valore / 100);
    QString raggruppati;
    for (int i = 0; i < interi.size(); ++i) {
        // A point goes wherever the digits left are a multiple of three: 1234567 gets one before
        // the 2 and one before the 5.
        if (i > 0 && (interi.size() - i) % 3 == 0) raggruppati += u'.';
        raggruppati += interi.at(i);
    }
    // The sign is added separately because the integer part may be 0: -5 cents gives "-0,05".
    return (negativo ? QStringLiteral("-") : QString()) + raggruppati + u',' +
           QStringLiteral("%1").arg(valore % 100, 2, 10, QLatin1Char('0'));
}

QString Importo::testoDueDecimali() const {
    const bool negativo = centesimi_ < 0;
    const quint64 valore = negativo ? quint64(-(centesimi_ + 1)) + 1 : quint64(centesimi_);
    return QStringLiteral("%1%2,%3")
        .arg(negativo ? QStringLiteral("-") : QString())
        .arg(valore / 100)
        .arg(valore % 100, 2, 10, QLatin1Char('0'));
}

std::optional<Importo> Importo::daEuro(double euro) {
    // NaN must be stopped here: it would pass the range comparison below, which is false for it,
    // and reach the integer cast.
    if (!std::isfinite(euro)) return std::nullopt;
    const double centesimi = std::round(euro * 100.0);  // half away from zero
    // The range is checked while still a double, since casting a value that does not fit qint64 is
    // undefined.
    if (std::fabs(centesimi) > static_cast<double>(MassimoCentesimi)) return std::nullopt;
    return Importo(static_cast<qint64>(centesimi));
}

std::optional<Importo> Importo::piu(Importo altro) const {
    qint64 somma = 0;
    // Overflow is caught first, so that registrabile judges a true sum and not a wrapped one.
    if (__builtin_add_overflow(centesimi_, altro.centesimi_, &somma)) return std::nullopt;
    const Importo risultato(somma);
    if (!risultato.registrabile()) return std::nullopt;
    return risultato;
}

std::optional<Importo> Importo::meno(Importo altro) const {
    qint64 differenza = 0;
    if (__builtin_sub_overflow(centesimi_, altro.centesimi_, &differenza)) return std::nullopt;
    const Importo risultato(differenza);
    if (!risultato.registrabile()) return std::nullopt;
    return risultato;
}

Importo Importo::iva(double aliquota) const {
    // The rate in thousandths of a per cent keeps rates such as 10,5 and 4,75 exact.
    const qint64 millesimi = std::llround(aliquota * 1000.0);
    const __int128 numeratore = static_cast<__int128>(centesimi_) * millesimi;
    const __int128 divisore = 100'000;
    const __int128 assoluto = numeratore < 0 ? -numeratore : numeratore;
    // Adding half the divisor to the magnitude rounds halves away from zero for both signs: 10
    // cents at 5% is 50000, plus 50000, over 100000, so 1, and -10 cents gives -1.
    __int128 q = (assoluto + divisore / 2) / divisore;
    if (numeratore < 0) q = -q;
    return Importo(static_cast<qint64>(q));
}

// Computes a × b / c in two steps: round to hundredths of a cent, then take the floor to whole
// cents. For 99999 × 1 / 25000 the first step turns 399.996 into 400, so the result is 4 cents,
// not 3. c must not be zero.
Importo Importo::quotaTroncata(qint64 a, qint64 b, qint64 c) {
    // In ten-thousandths of a euro the value is a × b × 100 / c (a, b, c in cents).
    __int128 numeratore = static_cast<__int128>(a) * b * 100;
    __int128 divisore = c;
    if (divisore < 0) {
        numeratore = -numeratore;
        divisore = -divisore;
    }
    // With an odd divisor the half is rounded down and no exact tie exists: for 3 it is 1, so
    // remainder 2 rounds away from zero and remainder 1 does not.
    const __int128 meta = divisore / 2;
    const bool esattaMeta = divisore % 2 == 0;
    __int128 q = numeratore >= 0 ? numeratore / divisore : -((-numeratore) / divisore);
    const __int128 resto = numeratore - q * divisore;
    const __int128 assoluto = resto < 0 ? -resto : resto;
    if (assoluto > meta || (esattaMeta && assoluto == meta && assoluto != 0)) q += numeratore >= 0 ? 1 : -1;
    // Integer part of 100 × value = floor(q / 100).
    __int128 centesimi = q / 100;
    // Integer division truncates towards zero, so negative values need one more step down: -33333
    // gives -333, then -334.
    if (q % 100 != 0 && q < 0) centesimi -= 1;
    return Importo(static_cast<qint64>(centesimi));
}

// Splits the amount so that the parts add up exactly, the first absorbing the difference: 1000
// cents in three gives 334, 333, 333. Fewer than one part is treated as one, so the result is
// never empty.
std::vector<Importo> Importo::ripartisci(int parti) const {
    if (parti < 1) parti = 1;
    const Importo quota = quotaTroncata(centesimi_, 1, parti);
    std::vector<Importo> quote(static_cast<size_t>(parti), quota);
    quote.front() = Importo(centesimi_ - quota.centesimi_ * (parti - 1));
    return quote;
}

// When piu gives no value, a comes back unchanged; a caller that must notice this has to use piu
// itself.
Importo Somma(Importo a, Importo b) { return a.piu(b).value_or(a); }

}  // namespace plimo
