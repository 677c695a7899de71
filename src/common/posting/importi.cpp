#include "common/posting/importi.h"

namespace plimo {

qint64 QuotaTroncata(qint64 a, qint64 b, qint64 c) {
    // In ten-thousandths of a euro the value is a × b × 100 / c (a, b, c in cents).
    __int128 numeratore = static_cast<__int128>(a) * b * 100;
    __int128 divisore = c;
    if (divisore < 0) {
        numeratore = -numeratore;
        divisore = -divisore;
    }
    const __int128 meta = divisore / 2;
    const bool esattaMeta = divisore % 2 == 0;
    __int128 q = numeratore >= 0 ? numeratore / divisore : -((-numeratore) / divisore);
    const __int128 resto = numeratore - q * divisore;  // same sign as numeratore
    const __int128 assoluto = resto < 0 ? -resto : resto;
    if (assoluto > meta || (esattaMeta && assoluto == meta && assoluto != 0)) q += numeratore >= 0 ? 1 : -1;
    // Integer part of 100 × value = floor(q / 100).
    __int128 centesimi = q / 100;
    if (q % 100 != 0 && q < 0) centesimi -= 1;
    return static_cast<qint64>(centesimi);
}

QString TestoDueDecimali(qint64 centesimi) {
    const qint64 assoluto = centesimi < 0 ? -centesimi : centesimi;
    return QStringLiteral("%1%2,%3")
        .arg(centesimi < 0 ? QStringLiteral("-") : QString())
        .arg(assoluto / 100)
        .arg(assoluto % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace plimo
