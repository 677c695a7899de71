// How a cell of the sheet looks: its font, number format, borders, alignment and fill. Colours are held as
// 0xRRGGBB; the sheet's operations take them, as the program's windows pass them, in the form 0x00BBGGRR.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace plimo {

inline quint32 ColoreDaBGR(qint64 bgr) {
    const quint32 v = quint32(bgr) & 0xFFFFFFu;
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}
inline qint64 ColoreInBGR(quint32 rgb) { return qint64(ColoreDaBGR(rgb)); }

struct CarattereCella {
    QString nome = QStringLiteral("arial");
    double dimensione = 10;
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
    bool barrato = false;
    quint32 colore = 0;
    bool operator==(const CarattereCella&) const = default;
};

// Line styles: 0 none, 1 thin, 2 medium, 3 dashed, 4 dotted, 5 thick, 6 double, 7 hair, 8 to 13 the dashed
// and dotted medium styles (the numbering of spreadsheet files).
inline constexpr int MaxStileLinea = 13;

struct LineaBordo {
    int stile = 0;
    quint32 colore = 0;
    bool operator==(const LineaBordo&) const = default;
};

// Horizontal alignment: 1 general (numbers right, texts left), 2 left, 3 centre, 4 right, 5 fill, 6 justify,
// 7 centred across the selection. Vertical: 1 top, 2 centre, 3 bottom.
// Fill pattern: 0 none, 1 solid, 2 to 18 the hatched patterns of spreadsheet files.
inline constexpr int MaxMotivo = 18;

struct StileCella {
    std::optional<CarattereCella> carattere;  // none: the sheet's default font
    QString formatoNumero;                    // empty: general
    LineaBordo sinistra, destra, sopra, sotto;
    int orizzontale = 1;
    int verticale = 3;
    bool aCapo = false;
    int motivo = 0;
    quint32 colorePrimoPiano = 0;  // the fill's colour (a solid fill is all of it)
    quint32 coloreSfondo = 0xFFFFFF;

    bool predefinito() const { return *this == StileCella{}; }
    bool operator==(const StileCella&) const = default;
};

}  // namespace plimo
