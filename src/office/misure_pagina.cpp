/*
 * Turns centimetres typed as text into twips and back, and matches page sizes against a table of
 * papers. An index into that table is what RiconosciFormato and IndiceFormatoCarta return and
 * FormatoCartaDi accepts, so the three depend on its order. Nothing here changes shared state;
 * ControllaValori judges a whole record, margins included.
 */
#include "office/misure_pagina.h"

#include <QLocale>
#include <cmath>

namespace plimo {

namespace {

// The custom entry must stay last, at index FormatoPersonalizzato: RiconosciFormato stops just
// before it.
constexpr FormatoCarta kFormati[NumeroFormatiCarta] = {
    {"A4", 11906, 16837},      {"A5", 8418, 11906},      {"B5", 9978, 14174},
    {"Lettera", 12240, 15840}, {"Legale", 12240, 20160}, {"Personalizzato", 0, 0},
};

constexpr qint32 kLarghezzaMassima = 16383;
constexpr qint32 kLunghezzaMassima = 32767;
// Absorbs the rounding of typed sizes: "29,70" gives 16840 twips, three more than the table's
// 16837 for A4.
constexpr qint32 kTolleranza = 4;

}  // namespace

RecPagina PaginaA4() { return RecPagina{}; }

double ValoreDecimale(QString& testo) {
    const int virgola = testo.indexOf(QLatin1Char(','));
    // Only the first comma changes, so "12,5,3" becomes "12.5,3" and reads as 12.5.
    if (virgola >= 0) testo[virgola] = QLatin1Char('.');
    int i = 0;
    const int n = testo.size();
    while (i < n && (testo[i] == QLatin1Char(' ') || testo[i] == QLatin1Char('\t'))) ++i;
    QString numero;
    if (i < n && (testo[i] == QLatin1Char('-') || testo[i] == QLatin1Char('+'))) numero += testo[i++];
    bool cifre = false, punto = false;
    for (; i < n; ++i) {
        const QChar c = testo[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            numero += c;
            cifre = true;
        } else if (c == QLatin1Char('.') && !punto) {
            numero += c;
            punto = true;
        } else {
            break;
        }
    }
    if (!cifre) return 0;
    return numero.toDouble();
}

qint32 CmInTwip(const QString& testo) {
    QString copia = testo;
    const double twip = ValoreDecimale(copia) * 567.0;
    // Converting a double outside the range of qint32 is undefined, so such values stop at the
    // limits; the negated test also catches a NaN.
    if (!(std::fabs(twip) < 2147483647.0)) return twip < 0 ? -2147483647 : 2147483647;
    // "0,5" is 283.5 twips and gives 284, while "1,5" is 850.5 and gives 850.
    return static_cast<qint32>(std::nearbyint(twip));  // the default rounding: halves to the even neighbour
}

QString TwipInCm(float twip) {
    const double cm = (static_cast<double>(twip) + 0.0005) / 567.0;
    // Thousands points are removed because ValoreDecimale would take one for the decimal point:
    // "1.000,00" would read back as 1.
    return QLocale(QLocale::Italian, QLocale::Italy).toString(cm, 'f', 2).remove(QLatin1Char('.'));
}

const FormatoCarta& FormatoCartaDi(int indice) {
    // An index out of range gives the custom paper of size 0 by 0, so the reference is always
    // valid.
    return kFormati[indice >= 0 && indice < NumeroFormatiCarta ? indice : FormatoPersonalizzato];
}

int IndiceFormatoCarta(const QString& nome) {
    for (int i = 0; i < NumeroFormatiCarta; ++i)
        if (nome == QLatin1String(kFormati[i].nome)) return i;
    return -1;
}

bool ControllaValori(const RecPagina& p) {
    if (p.larghezza <= 0 || p.larghezza > kLarghezzaMassima) return false;
    if (p.lunghezza <= 0 || p.lunghezza > kLunghezzaMassima) return false;
    if (p.sinistro <= 0 || p.destro <= 0 || p.superiore <= 0 || p.inferiore <= 0) return false;
    // Added as 64 bits: two margins near the limit never wrap.
    return qint64(p.sinistro) + p.destro < p.larghezza && qint64(p.superiore) + p.inferiore < p.lunghezza;
}

int RiconosciFormato(qint32 larghezza, qint32 lunghezza) {
    // Width and height are not swapped for the comparison: A4 on its side, 16837 by 11906, comes
    // out as custom.
    for (int i = 0; i < FormatoPersonalizzato; ++i) {
        if (std::llabs(qint64(larghezza) - kFormati[i].larghezza) <= kTolleranza &&
            std::llabs(qint64(lunghezza) - kFormati[i].lunghezza) <= kTolleranza)
            return i;
    }
    return FormatoPersonalizzato;
}

}  // namespace plimo
