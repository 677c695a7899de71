/*
 * Turns amounts held as whole numbers into text by integer division, so no floating-point rounding
 * enters.
 */
#include "vatcomm/importi_elenco.h"


namespace plimo {

QString TestoImportoSemplice(Importo importo) {
    const qint64 c = importo.centesimi();
    // Negated as unsigned, because the lowest qint64 has no positive counterpart.
    const quint64 assoluto = c < 0 ? 0 - static_cast<quint64>(c) : static_cast<quint64>(c);
    const quint64 interi = assoluto / 100;
    const quint64 decimali = assoluto % 100;
    QString t = c < 0 ? QStringLiteral("-") : QString();
    if (interi > 0 || decimali == 0) t += QString::number(interi);
    if (decimali > 0) {
        QString d = QStringLiteral("%1").arg(decimali, 2, 10, QLatin1Char('0'));
        // 50 gives "50" and then "5"; 5 stays "05".
        if (d.endsWith(u'0')) d.chop(1);
        t += u'.' + d;
    }
    return t;
}

QString TestoUnitaInferiori(Importo importo) {
    const qint64 c = importo.centesimi();
    qint64 interi = c / 100;
    // Division truncates toward zero: -50 / 100 is 0, so one is taken off to give -1.
    if (c < 0 && c % 100 != 0) --interi;
    return QString::number(interi);
}

QString TestoUnitaTroncate(qint64 decimillesimi) { return QString::number(decimillesimi / 10000); }

}  // namespace plimo
