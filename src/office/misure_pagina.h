// The page of a PlimoWrite document: its record in twips (1440 to the inch, 567 to the centimetre), the
// conversions between centimetres typed with a decimal comma and twips, the paper sizes of the page dialog and
// the rules a page must keep.
#pragma once

#include <QString>
#include <QtGlobal>

namespace plimo {

// The page record, in this order: left, top, right, bottom margin, height, width (height before width).
struct RecPagina {
    qint32 sinistro = 1440;
    qint32 superiore = 1440;
    qint32 destro = 1440;
    qint32 inferiore = 1440;
    qint32 lunghezza = 16837;
    qint32 larghezza = 11906;

    bool operator==(const RecPagina&) const = default;
};

// The page of an older document (A4 portrait, margins of one inch).
RecPagina PaginaA4();

// Replaces the first comma of `testo` by a point (in the caller's text) and reads the number at its start:
// blanks skipped, reading stops at the first character that cannot continue it; no leading number gives 0.
double ValoreDecimale(QString& testo);
// Centimetres typed as text into twips, rounded to the nearest with halves to the even neighbour.
qint32 CmInTwip(const QString& testo);
// Twips as centimetres with two decimals and the decimal comma ("21,00").
QString TwipInCm(float twip);

// The papers of the page dialog, in its order; the last, "Personalizzato", has no size.
struct FormatoCarta {
    const char* nome;
    qint32 larghezza;
    qint32 lunghezza;
};
inline constexpr int NumeroFormatiCarta = 6;
inline constexpr int FormatoPersonalizzato = 5;
const FormatoCarta& FormatoCartaDi(int indice);
// The index of the paper named `nome`, or -1.
int IndiceFormatoCarta(const QString& nome);

// True when a page can be confirmed: each margin above 0; left plus right margin below the width, top plus
// bottom below the height (a page keeps room to write on); width at most 16383 and height at most 32767.
bool ControllaValori(const RecPagina& p);
// The first named paper whose width and height each lie within 4 twips of these; "Personalizzato" otherwise.
int RiconosciFormato(qint32 larghezza, qint32 lunghezza);

}  // namespace plimo
