/*
 * Converts between the numeric coordinates of cells and their written references. LeggiRiferimento
 * splits a text into letters and digits and leaves the letters to ColonnaDaLettere; the writing
 * functions build on LettereColonna. Failures are told by an empty text, 0 or false.
 */
#include "common/foglio/riferimenti.h"

namespace plimo {

QString LettereColonna(int colonna) {
    if (colonna < 1 || colonna > MaxColonneFoglio) return {};
    QString lettere;
    while (colonna > 0) {
        // There is no zero digit, hence the minus one: 28 gives remainder 1, "B", then 1 gives
        // "A", so "AB".
        const int resto = (colonna - 1) % 26;
        lettere.prepend(QChar(u'A' + resto));
        colonna = (colonna - 1) / 26;
    }
    return lettere;
}

int ColonnaDaLettere(QStringView lettere) {
    if (lettere.isEmpty() || lettere.size() > 3) return 0;
    int colonna = 0;
    for (const QChar ch : lettere) {
        const char16_t u = ch.toUpper().unicode();
        if (u < u'A' || u > u'Z') return 0;
        // "IV" gives 9 * 26 + 22 = 256, the last column.
        colonna = colonna * 26 + (u - u'A' + 1);
    }
    return colonna <= MaxColonneFoglio ? colonna : 0;
}

QString RiferimentoCella(int riga, int colonna) { return LettereColonna(colonna) + QString::number(riga); }

QString RiferimentoIntervallo(const Intervallo& i) {
    if (i.singolaCella()) return RiferimentoCella(i.riga1, i.colonna1);
    return RiferimentoCella(i.riga1, i.colonna1) + u':' + RiferimentoCella(i.riga2, i.colonna2);
}

bool LeggiRiferimento(QStringView testo, int& riga, int& colonna) {
    qsizetype p = 0;
    if (p < testo.size() && testo[p] == u'$') ++p;
    const qsizetype inizioLettere = p;
    while (p < testo.size() && testo[p].isLetter()) ++p;
    const int c = ColonnaDaLettere(testo.mid(inizioLettere, p - inizioLettere));
    if (p < testo.size() && testo[p] == u'$') ++p;
    const qsizetype inizioCifre = p;
    while (p < testo.size() && testo[p] >= u'0' && testo[p] <= u'9') ++p;
    // Six digits at most keep toInt from overflowing; a leading zero, as in "B02", is refused. The
    // outputs are still untouched here.
    if (p != testo.size() || p == inizioCifre || p - inizioCifre > 6 || testo[inizioCifre] == u'0') return false;
    const int r = testo.mid(inizioCifre).toInt();
    if (c == 0 || !CellaNelFoglio(r, c)) return false;
    riga = r;
    colonna = c;
    return true;
}

}  // namespace plimo
