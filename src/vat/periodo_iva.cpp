/*
 * Turns a period's number into its months; the bounds come from the first and last of that list,
 * so both regimes share one path.
 */
#include "vat/periodo_iva.h"

namespace plimo {

QStringList PeriodoIva::mesi() const {
    QStringList m;
    // Quarter 3 starts at 7 and gives 07, 08, 09.
    const int primo = trimestrale ? (numero - 1) * 3 + 1 : numero;
    const int quanti = trimestrale ? 3 : 1;
    for (int i = primo; i < primo + quanti; ++i) m << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return m;
}

QString PeriodoIva::inizio(const QString& anno) const { return anno + mesi().first() + QStringLiteral("01"); }
QString PeriodoIva::fine(const QString& anno) const { return anno + mesi().last() + QStringLiteral("31"); }

int PeriodoIva::elementoSaldoPrecedente() const { return numero == 1 ? 13 : numero - 1; }

int TrimestreDiMese(int mese) { return (mese - 1) / 3 + 1; }

}  // namespace plimo
