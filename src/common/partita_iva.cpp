#include "common/partita_iva.h"

#include "base/messaggio.h"
#include "base/servizi.h"

namespace plimo {

namespace {

// Eleven digits, not all zeros, the last one the check digit of the first ten. Any other character (a letter
// O for a zero, a blank) makes the number wrong.
bool corretta(const QString& partitaIva) {
    if (partitaIva.size() != 11 || partitaIva == u"00000000000") return false;
    int cifre[11];
    for (int i = 0; i < 11; ++i) {
        const QChar c = partitaIva[i];
        if (c < u'0' || c > u'9') return false;
        cifre[i] = c.unicode() - u'0';
    }
    // Odd positions (1st, 3rd ... 9th) count as they are; even ones (2nd ... 10th) doubled, digit by digit.
    int somma = 0;
    for (int i = 0; i < 10; i += 2) somma += cifre[i];
    for (int i = 1; i < 10; i += 2) {
        const int doppio = cifre[i] * 2;
        somma += doppio / 10 + doppio % 10;
    }
    const int controllo = (10 - somma % 10) % 10;
    return cifre[10] == controllo;
}

}  // namespace

void ControllaPartitaIva(const QString& partitaIva) {
    if (partitaIva.isEmpty() || corretta(partitaIva)) return;
    servizi().beep();
    Messaggio(QStringLiteral("La partita iva inserita non è corretta"), 64, QString());
}

}  // namespace plimo
