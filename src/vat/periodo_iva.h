// A VAT period of the working year: a month under the monthly regime or a quarter under the quarterly one, its
// months ("01" to "12"), its bounds ("yyyymmdd", the last day always "31", compared only as texts) and the
// element of the VAT balances record that holds the balance it starts from.
#pragma once

#include <QString>
#include <QStringList>

namespace plimo {

struct PeriodoIva {
    bool trimestrale = false;
    int numero = 1;  // month 1-12, or quarter 1-4

    QStringList mesi() const;
    QString inizio(const QString& anno) const;
    QString fine(const QString& anno) const;
    // The element (1-13) of record "1" of `si` that holds the balance carried into the period: 13 (the
    // prior-year credit) for January and the first quarter, otherwise the element of the period before.
    int elementoSaldoPrecedente() const;
    // The element the period's own balance goes to: the month, or the quarter.
    int elemento() const { return numero; }
};

// The quarter that holds a month, as the windows select it at their load.
int TrimestreDiMese(int mese);

}  // namespace plimo
