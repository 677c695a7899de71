/*
 * Measures text from the font size alone, with fixed-pitch ratios, and hands out either the
 * measure bound through the file-level pointer or, while that is null, one shared fixed-pitch
 * object.
 */
#include "common/report/misura_testo.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace plimo {

namespace {
constexpr double kMmPerPunto = 25.4 / 72.0;
constexpr double kLarghezzaEm = 0.6;
constexpr double kInterlineaEm = 1.133;

const MisuraTesto* misuraCorrente = nullptr;
}  // namespace

double MisuraPassoFisso::larghezzaCarattere(const Carattere& carattere) {
    return carattere.punti * kLarghezzaEm * kMmPerPunto;
}

double MisuraPassoFisso::interlinea(const Carattere& carattere) const {
    return carattere.punti * kInterlineaEm * kMmPerPunto;
}

QList<double> MisuraPassoFisso::righeTestoRicco(const QString& testo, const Carattere& carattere,
                                                double larghezza) const {
    QList<double> fondi;
    if (testo.isEmpty()) return fondi;
    const double passo = larghezzaCarattere(carattere);
    // At 10 points a character is 10 * 0.6 * 25.4 / 72 = 2.117 mm wide, so 190 mm hold 89; the
    // minimum of 1 avoids a division by zero below when the width is less than one character.
    const qsizetype perRiga = std::max<qsizetype>(1, static_cast<qsizetype>(std::floor(larghezza / passo)));
    const double h = interlinea(carattere);
    QString t = testo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    int righe = 0;
    // The division rounds up: 200 characters at 89 a line take 3 lines, and an empty paragraph
    // still takes one.
    for (const QString& paragrafo : t.split(u'\n'))
        righe += static_cast<int>(std::max<qsizetype>(1, (paragrafo.size() + perRiga - 1) / perRiga));
    for (int i = 1; i <= righe; ++i) fondi << i * h;
    return fondi;
}

const MisuraTesto& misuraTesto() {
    static const MisuraPassoFisso passoFisso;
    return misuraCorrente ? *misuraCorrente : passoFisso;
}

void impostaMisuraTesto(const MisuraTesto* misura) { misuraCorrente = misura; }

}  // namespace plimo
