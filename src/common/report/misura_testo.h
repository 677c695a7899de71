// How tall a printed line is and where a rich-text block breaks into lines: what the report document needs
// to know about fonts to lay out its pages. The logic side only knows this interface; the windows side
// supplies the measure of the real fonts (MisuraTestoQt), and without it every document is laid out with
// the metrics of a Courier-like fixed-pitch font (MisuraPassoFisso).
#pragma once

#include <QList>
#include <QString>

namespace plimo {

// A report font: family name, size in points, bold or not.
struct Carattere {
    QString nome = QStringLiteral("Courier New");
    double punti = 10;
    bool grassetto = false;

    bool operator==(const Carattere&) const = default;
};

class MisuraTesto {
public:
    virtual ~MisuraTesto() = default;
    // Height of one printed line in the font, in millimetres.
    virtual double interlinea(const Carattere& carattere) const = 0;
    // A rich-text block (Qt rich text or plain text) laid out `larghezza` millimetres wide with `carattere` as
    // its default font: the bottom of each of its lines, in millimetres from the block's top, ascending. The
    // last value is the height of the whole block; an empty block gives no lines.
    virtual QList<double> righeTestoRicco(const QString& testo, const Carattere& carattere,
                                          double larghezza) const = 0;
};

// The metrics of Courier New (and of Liberation Mono, which shares them): every character 0.6 em wide, a line
// 1.133 em high. A rich-text block is taken as plain text, wrapped at the characters that fit the width.
class MisuraPassoFisso : public MisuraTesto {
public:
    double interlinea(const Carattere& carattere) const override;
    QList<double> righeTestoRicco(const QString& testo, const Carattere& carattere,
                                  double larghezza) const override;
    // Width of one character, in millimetres.
    static double larghezzaCarattere(const Carattere& carattere);
};

// The measure new documents use: the one bound with impostaMisuraTesto, else a MisuraPassoFisso.
const MisuraTesto& misuraTesto();
// Binds the measure (not owned); nullptr restores the fixed-pitch one.
void impostaMisuraTesto(const MisuraTesto* misura);

}  // namespace plimo
