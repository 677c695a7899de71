/*
 * Sets text into the gaps between printed boxes. The code routines hand a step table to Spazia(),
 * the two date routines hand a gap width to SpaziaDataCon(), and each returns one string ready to
 * print.
 */
#include "vatcomm/spaziatura_modello.h"

#include <algorithm>
#include <array>

namespace plimo {

namespace {
// The 15 steps add up to 24 blanks, so 16 characters come out as 40; an 11-character number still
// gets every gap and comes out as 35.
constexpr std::array<int, 15> kPassiCodice{2, 2, 1, 1, 2, 1, 2, 2, 2, 1, 1, 2, 2, 1, 2};
constexpr std::array<int, 15> kPassiFrontespizio{2, 2, 1, 2, 2, 1, 2, 2, 1, 2, 1, 1, 2, 2, 1};

QString SpaziaDataCon(const QString& testo, int blanks) {
    const QStringView t(testo);
    const QStringView pezzi[] = {t.mid(0, 2), t.mid(2, 2), t.right(4)};
    QString esito(pezzi[0].size() + pezzi[1].size() + pezzi[2].size() + 2 * blanks, u' ');
    QChar* c = esito.data();
    for (const QStringView& pezzo : pezzi) {
        c = std::copy(pezzo.begin(), pezzo.end(), c);
        // `pezzo` must stay a reference: the address test is what recognises the last piece.
        if (&pezzo != &pezzi[2]) c += blanks;  // the gap after day and month
    }
    return esito;
}
}  // namespace

QString Spazia(const QString& testo, int caratteri, std::span<const int> passi) {
    // Laid out in one buffer: each character, then its blanks.
    qsizetype lunghezza = 0;
    // This count must follow the same conditions as the writing loop below, since the buffer
    // starts uninitialised and is filled exactly.
    for (int i = 0; i < caratteri; ++i) {
        if (i < testo.size()) ++lunghezza;
        if (static_cast<size_t>(i) < passi.size()) lunghezza += passi[static_cast<size_t>(i)];
    }
    QString esito(lunghezza, Qt::Uninitialized);
    QChar* c = esito.data();
    for (int i = 0; i < caratteri; ++i) {
        if (i < testo.size()) *c++ = testo.at(i);
        if (static_cast<size_t>(i) < passi.size())
            for (int b = 0; b < passi[static_cast<size_t>(i)]; ++b) *c++ = u' ';
    }
    return esito;
}

QString SpaziaCodiceFiscale(const QString& testo) { return Spazia(testo, 16, kPassiCodice); }

QString SpaziaNumeroModulo(const QString& testo) {
    // Seven steps, 11 blanks: 8 + 11 = 19.
    return Spazia(testo, 8, std::span<const int>(kPassiCodice).first(7));
}

QString SpaziaData(const QString& testo) { return SpaziaDataCon(testo, 4); }

QString SpaziaDataStretta(const QString& testo) { return SpaziaDataCon(testo, 3); }

QString SpaziaCodiceFrontespizio(const QString& testo) { return Spazia(testo, 16, kPassiFrontespizio); }

}  // namespace plimo
