#include "office/etichette.h"

#include "common/report/documento_report.h"
#include "office/indirizzi.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace plimo {

namespace {

constexpr int RigheFile = 20;
constexpr double TwipsPerMillimetro = 56.7;
// The longest font name a font dialog gives (the name of a Windows font has at most 31 characters).
constexpr int CaratteriNomeFont = 31;
// The sizes a printer prints: a font of at least 4 points (a smaller one prints as a smudge) and at most 1638
// (the largest a font dialog gives), on a sheet at most as wide as the tallest custom sheet the window takes.
constexpr double PuntiCarattereMinimi = 4;
constexpr double PuntiCarattereMassimi = 1638;
constexpr double LarghezzaFoglioMassima = 999;

// Characters 0x80 to 0x9F of Windows-1252 (0 where the code page has none); the rest is Latin-1.
constexpr char16_t Alti[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString numero(int n) { return QLatin1Char(' ') + QString::number(n) + QLatin1Char(' '); }
QString vero(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

bool leggiIntero(const QString& s, int minimo, int massimo, int& valore) {
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    if (!ok || n < minimo || n > massimo) return false;
    valore = n;
    return true;
}

// One label as rich text: a paragraph per line (an empty one keeps its height), aligned across, in the
// layout's styles.
QString TestoCella(const LayoutEtichette& l, const QString& etichetta) {
    static const char* allineamenti[] = {"left", "center", "right"};
    QString stile = QStringLiteral("margin:0;white-space:pre-wrap;");
    if (l.corsivo) stile += QStringLiteral("font-style:italic;");
    if (l.sottolineato || l.barrato) {
        stile += QStringLiteral("text-decoration:");
        if (l.sottolineato) stile += QStringLiteral(" underline");
        if (l.barrato) stile += QStringLiteral(" line-through");
        stile += QLatin1Char(';');
    }
    QString html;
    for (const QString& riga : etichetta.split(QLatin1Char('\n'))) {
        html += QStringLiteral("<p align=\"%1\" style=\"%2\">%3</p>")
                    .arg(QLatin1String(allineamenti[l.allineamento % 3]), stile,
                         riga.isEmpty() ? QStringLiteral("&nbsp;") : riga.toHtmlEscaped());
    }
    return html;
}

// The font of the labels on `doc`, as the print sets it.
void CarattereEtichette(DocumentoReport& doc, const LayoutEtichette& l) {
    doc.impostaCarattere(l.carattere, l.dimensione);
    doc.impostaGrassetto(l.grassetto);
}

bool leggiVero(const QString& s, bool& valore) {
    const QString t = s.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) valore = true;
    else if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) valore = false;
    else return false;
    return true;
}

}  // namespace

QString DaWindows1252(const QByteArray& dati) {
    QString s;
    s.reserve(dati.size());
    for (const char c : dati) {
        const auto b = static_cast<unsigned char>(c);
        const char16_t u = b >= 0x80 && b < 0xA0 ? Alti[b - 0x80] : char16_t(b);
        s += QChar(u ? u : char16_t(0xFFFD));
    }
    return s;
}

QByteArray InWindows1252(const QString& testo) {
    QByteArray b;
    b.reserve(testo.size());
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b += char(u);
            continue;
        }
        char scelto = '?';
        for (int i = 0; i < 32; ++i)
            if (Alti[i] == u) scelto = char(0x80 + i);
        b += scelto;
    }
    return b;
}

bool InWindows1252Intero(const QString& testo) { return DaWindows1252(InWindows1252(testo)) == testo; }

QByteArray ScriviLayoutEtichette(const LayoutEtichette& l) {
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    QStringList r{QString::number(l.foglio),
                  numero(l.altezzaFoglio).chopped(1),
                  QString::number(l.colonne),
                  QString::number(l.righe),
                  numero(l.larghezza),
                  numero(l.altezza),
                  numero(l.margineAlto),
                  numero(l.margineSinistro),
                  l.carattere,
                  QLatin1Char(' ') + italiano.toString(l.dimensione, 'g', 6) + QLatin1Char(' '),
                  vero(l.grassetto),
                  vero(l.corsivo),
                  vero(l.barrato),
                  vero(l.sottolineato),
                  numero(l.allineamento)};
    for (const QString& t : l.testo) r << QString(t).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return InWindows1252(r.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

namespace {

// The whole numbers of a layout: the line of the file, the bounds and the name a refusal gives, and whether
// the number holds tenths of a millimetre.
struct NumeroLayout {
    int riga;
    int minimo;
    int massimo;
    int LayoutEtichette::*valore;
    const char* nome;
    bool decimi = false;
};

// A sheet without columns or rows, or a custom sheet without height, lays out no label: the reader stops at it,
// and the window's save asks for it as the print does.
constexpr NumeroLayout NumeriLayout[] = {
    {0, 1, 4, &LayoutEtichette::foglio, "Foglio"},
    {1, 1, 999, &LayoutEtichette::altezzaFoglio, "Altezza foglio"},
    {2, 1, 99, &LayoutEtichette::colonne, "Colonne"},
    {3, 1, 99, &LayoutEtichette::righe, "Righe"},
    {4, 0, 9990, &LayoutEtichette::larghezza, "Larghezza", true},
    {5, 0, 9990, &LayoutEtichette::altezza, "Altezza", true},
    {6, 0, 990, &LayoutEtichette::margineAlto, "Margine alto", true},
    {7, 0, 990, &LayoutEtichette::margineSinistro, "Margine sinistro", true},
    {14, 0, 8, &LayoutEtichette::allineamento, "Allineamento"}};

// What no printer prints, or no label shows, beyond the bounds of each number (NumeriLayout): the font's size,
// a row or a column that begins beyond the sheet, a font name no font dialog gives, manual lines longer than a
// label shows.
// Millimetres as the window shows them: a comma and one decimal when there is one.
QString MillimetriMostrati(double mm) { return QLocale(QLocale::Italian, QLocale::Italy).toString(mm, 'g', 6) + QStringLiteral(" mm"); }

// The narrowest label that holds a line of text: a word wider than its label is broken between its characters,
// but a character wider than the label would run into the next one. Twice the font's size is
// wider than any character of the file's code page in the fonts a label uses.
double LarghezzaMinima(const LayoutEtichette& l) { return l.dimensione * 25.4 / 72 * 2; }

ValoreFuoriLimite OltreIlFoglio(const LayoutEtichette& n, const MisuraTesto& misura) {
    if (!std::isfinite(n.dimensione) || n.dimensione < PuntiCarattereMinimi || n.dimensione > PuntiCarattereMassimi)
        return {9, QStringLiteral("Dimensione carattere"),
                QStringLiteral("Il carattere va da %1 a %2 punti.").arg(PuntiCarattereMinimi).arg(PuntiCarattereMassimi)};
    const double altezzaFoglio = AltezzaFoglioMm(n);
    if (n.righe > 0 && altezzaFoglio > 0 && n.margineAlto / 10.0 + (n.righe - 1) * (n.altezza / 10.0) >= altezzaFoglio)
        return {3, QStringLiteral("Righe"), QStringLiteral("Le righe vanno oltre l'altezza del foglio, %1.").arg(MillimetriMostrati(altezzaFoglio))};
    if (n.colonne > 0 && n.margineSinistro / 10.0 + (n.colonne - 1) * (n.larghezza / 10.0) >= LarghezzaFoglioMassima)
        return {2, QStringLiteral("Colonne"),
                QStringLiteral("Le colonne vanno oltre la larghezza del foglio, %1.").arg(MillimetriMostrati(LarghezzaFoglioMassima))};
    if (n.carattere.size() > CaratteriNomeFont)
        return {8, QStringLiteral("Carattere"), QStringLiteral("Il nome del carattere supera %1 lettere.").arg(CaratteriNomeFont)};
    int ultima = -1;  // the last line with text: empty lines after it lose nothing when the cell cuts them
    for (int i = 0; i < 5; ++i) {
        if (n.testo[i].size() > CaratteriRigaEtichetta)
            return {15 + i, QStringLiteral("Testo"), QStringLiteral("La riga supera %1 caratteri.").arg(CaratteriRigaEtichetta)};
        if (!n.testo[i].isEmpty()) ultima = i;
    }
    const auto fino = [&](int i) { return QStringList(n.testo.begin(), n.testo.begin() + i + 1).join(QLatin1Char('\n')); };
    if (ultima < 0 || EtichettaEntra(n, fino(ultima), misura)) return {};
    // A label with no width or no height shows next to nothing: that measure is named, not the lines.
    if (n.larghezza / 10.0 < LarghezzaMinima(n)) return {4, QStringLiteral("Larghezza"), MotivoRigheNonEntrano(n)};
    if (n.altezza == 0) return {5, QStringLiteral("Altezza"), MotivoRigheNonEntrano(n)};
    int prima = 0;  // the first line that the cell cuts, wholly or in part
    while (prima < ultima && EtichettaEntra(n, fino(prima), misura)) ++prima;
    return {15 + prima, QStringLiteral("Testo"), MotivoRigheNonEntrano(n)};
}

// Why `testo` cannot be kept by the file: its first character beyond Windows-1252, named.
QString CarattereNonTenuto(const QString& testo) {
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const qsizetype lunghezza = testo[i].isHighSurrogate() && i + 1 < testo.size() ? 2 : 1;
        const QString carattere = testo.mid(i, lunghezza);
        if (!InWindows1252Intero(carattere))
            return QStringLiteral("Il carattere \"%1\" non può essere salvato nel file delle etichette.").arg(carattere);
        i += lunghezza - 1;
    }
    return {};
}

// Whether the number `c` of `l` is within its bounds. The height of a sheet that is not custom is always 0.
bool NumeroEntro(const NumeroLayout& c, const LayoutEtichette& l) {
    const int v = l.*c.valore;
    if (c.valore == &LayoutEtichette::altezzaFoglio && l.foglio != 4) return v >= 0 && v <= c.massimo;
    return v >= c.minimo && v <= c.massimo;
}

// Why the number `c` of `l` is refused: its bounds, millimetres as the window shows them.
QString MotivoNumero(const NumeroLayout& c, const LayoutEtichette& l) {
    const int minimo = c.valore == &LayoutEtichette::altezzaFoglio && l.foglio != 4 ? 0 : c.minimo;
    return c.decimi ? QStringLiteral("Il valore va da %1 a %2.").arg(MillimetriMostrati(minimo / 10.0), MillimetriMostrati(c.massimo / 10.0))
                    : QStringLiteral("Il valore va da %1 a %2.").arg(minimo).arg(c.massimo);
}

}  // namespace

bool EtichettaEntra(const LayoutEtichette& l, const QString& etichetta, const MisuraTesto& misura) {
    if (l.larghezza / 10.0 < LarghezzaMinima(l) && !etichetta.trimmed().isEmpty()) return false;
    // The font set as the print sets it, the text as the print writes it into its cell.
    DocumentoReport doc(misura);
    CarattereEtichette(doc, l);
    return doc.altezzaTestoRicco(TestoCella(l, etichetta), l.larghezza / 10.0) <= l.altezza / 10.0;
}

QString MotivoRigheNonEntrano(const LayoutEtichette& l) {
    return QStringLiteral("Le righe non entrano in un'etichetta di %1 x %2 con il carattere di %3 punti.")
        .arg(MillimetriMostrati(l.larghezza / 10.0), MillimetriMostrati(l.altezza / 10.0),
             QLocale(QLocale::Italian, QLocale::Italy).toString(l.dimensione, 'g', 6));
}

ValoreFuoriLimite ControllaLayoutEtichette(const LayoutEtichette& l, const MisuraTesto& misura) {
    for (const NumeroLayout& c : NumeriLayout)
        if (!NumeroEntro(c, l)) return {c.riga, QString::fromLatin1(c.nome), MotivoNumero(c, l)};
    if (const ValoreFuoriLimite oltre = OltreIlFoglio(l, misura); oltre.riga >= 0) return oltre;
    // The file keeps Windows-1252 only: a font name or a manual line with a character beyond it would come back
    // with "?" in its place.
    if (!InWindows1252Intero(l.carattere)) return {8, QStringLiteral("Carattere"), CarattereNonTenuto(l.carattere)};
    for (int i = 0; i < 5; ++i)
        if (!InWindows1252Intero(l.testo[i])) return {15 + i, QStringLiteral("Testo"), CarattereNonTenuto(l.testo[i])};
    return {};
}

QString TestoMostrato(const QString& valore) {
    const QString v = valore.trimmed();
    return v.size() > 40 ? v.left(40) + QChar(0x2026) : v;
}

int LeggiLayoutEtichette(const QByteArray& dati, LayoutEtichette& l) {
    // Lines ended by CR LF as written here, or by LF alone as other programs write them.
    QStringList r = DaWindows1252(dati).split(QLatin1Char('\n'));
    if (!r.isEmpty() && r.back().isEmpty()) r.removeLast();
    for (QString& riga : r)
        if (riga.endsWith(QLatin1Char('\r'))) riga.chop(1);
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    bool LayoutEtichette::* const stili[] = {&LayoutEtichette::grassetto, &LayoutEtichette::corsivo,
                                             &LayoutEtichette::barrato, &LayoutEtichette::sottolineato};
    // Line `i` given to `n`: false when its value is none its setting takes.
    const auto applica = [&](int i, const QString& riga, LayoutEtichette& n) {
        for (const NumeroLayout& c : NumeriLayout) {
            if (c.riga != i) continue;
            if (i == 0) {
                // A sheet it does not know chooses none; one it knows is chosen as by hand.
                int foglio = 0;
                if (leggiIntero(riga, c.minimo, c.massimo, foglio)) {
                    n.foglio = foglio;
                    if (foglio != 4) n.altezzaFoglio = 0;
                }
                return true;
            }
            LayoutEtichette prova = n;
            if (i == 1) {
                // The number at the start of the line; none is 0.
                static const QRegularExpression inizio(QStringLiteral("^\\s*(\\d{1,9})"));
                const QRegularExpressionMatch m = inizio.match(riga);
                prova.altezzaFoglio = m.hasMatch() ? m.captured(1).toInt() : 0;
            } else if (!leggiIntero(riga, 0, c.massimo, prova.*c.valore)) {
                return false;
            }
            if (!NumeroEntro(c, prova)) return false;
            n = prova;
            return true;
        }
        if (i == 8) {
            if (riga.size() > CaratteriNomeFont) return false;
            n.carattere = riga;
        } else if (i == 9) {
            bool ok = false;
            const double punti = italiano.toDouble(riga.trimmed(), &ok);
            if (!ok || !std::isfinite(punti) || punti < PuntiCarattereMinimi || punti > PuntiCarattereMassimi) return false;
            n.dimensione = punti;
        } else if (i >= 10 && i <= 13) {
            return leggiVero(riga, n.*stili[i - 10]);
        } else if (i >= 15 && i < RigheFile) {
            if (riga.size() > CaratteriRigaEtichetta) return false;
            n.testo[i - 15] = riga;
        } else {
            return false;  // a line past the twentieth is no setting's
        }
        return true;
    };
    int lette = 0;
    while (lette < int(r.size()) && applica(lette, r[lette], l)) ++lette;
    return lette;
}

double AltezzaFoglioTwips(const LayoutEtichette& l) {
    switch (l.foglio) {
    case 2: return 15840;
    case 3: return 17280;
    case 4: return static_cast<float>(l.altezzaFoglio * TwipsPerMillimetro);
    default: return static_cast<float>(297 * TwipsPerMillimetro);
    }
}

double AltezzaFoglioMm(const LayoutEtichette& l) {
    switch (l.foglio) {
    case 2: return 11 * 25.4;
    case 3: return 12 * 25.4;
    case 4: return l.altezzaFoglio;
    default: return 297;
    }
}

QString EtichettaManuale(const std::array<QString, 5>& righe) {
    QStringList r(righe.begin(), righe.end());
    return r.join(QLatin1Char('\n'));
}

QString EtichettaNominativo(const QString& descrizione, const QString& ragioneSociale2, const QString& indirizzo,
                            const QString& cap, const QString& citta, const QString& provincia) {
    QStringList r{descrizione};
    if (!ragioneSociale2.isEmpty()) r << ragioneSociale2;
    r << indirizzo << cap + QLatin1Char(' ') + citta + QLatin1Char(' ') + provincia;
    return r.join(QLatin1Char('\n'));
}

QList<QString> EtichetteNominativi(const QList<QString>& nominativi, int copie) {
    QList<QString> e;
    for (const QString& n : nominativi)
        for (int i = 0; i < copie; ++i) e << n;
    return e;
}

ErroreArchivio EtichetteDeiConti(const QStringList& numeri, int copie, QList<QString>& etichette) {
    etichette.clear();
    for (const QString& numero : numeri) {
        DatiIndirizzo d;
        bool trovato = false;
        if (auto e = IndirizzoPerNumero(numero, d, trovato)) return e;
        if (!trovato) continue;
        const QString testo = EtichettaNominativo(d.descrizione, d.ragioneSociale2, d.indirizzo, d.cap, d.citta,
                                                  d.provincia);
        for (int i = 0; i < copie; ++i) etichette << testo;
    }
    return {};
}

void ImpaginaEtichette(DocumentoReport& doc, const LayoutEtichette& l, const QList<QString>& etichette, bool bordi) {
    const double sinistro = l.margineSinistro / 10.0;
    const double alto = l.margineAlto / 10.0;
    const double larghezza = l.larghezza / 10.0;
    const double altezza = l.altezza / 10.0;
    doc.impostaMargini(sinistro, alto, 0, 0);
    doc.impostaOrientamento(0);
    doc.impostaAltezzaCarta(AltezzaFoglioMm(l));
    CarattereEtichette(doc, l);
    doc.iniziaDocumento();
    // The labels repeat (each name its copies, the preview one label): each text is measured once.
    QHash<QString, double> altezze;
    for (int i = 0; i < etichette.size(); ++i) {
        const PostoEtichetta p = PostoDiEtichetta(i, l.colonne, l.righe);
        if (p.foglio >= doc.numeroPagine()) doc.nuovaPagina();
        const double x = sinistro + (p.colonna - 1) * larghezza;
        const double y = alto + (p.riga - 1) * altezza;
        if (bordi) doc.riquadro(x, y, larghezza, altezza);
        const QString testo = TestoCella(l, etichette[i]);
        auto misurata = altezze.constFind(testo);
        if (misurata == altezze.cend()) misurata = altezze.insert(testo, doc.altezzaTestoRicco(testo, larghezza));
        const double occupata = std::min(altezza, *misurata);
        const int verticale = l.allineamento / 3;  // 0 top, 1 bottom, 2 middle
        const double scosta = verticale == 0 ? 0 : verticale == 1 ? altezza - occupata : (altezza - occupata) / 2;
        doc.testoRiccoIn(x, y + scosta, larghezza, altezza, testo);
    }
    doc.fineDocumento();
}

PostoEtichetta PostoDiEtichetta(int indice, int colonne, int righe) {
    const int perFoglio = std::max(1, colonne * righe);
    const int nelFoglio = indice % perFoglio;
    return {indice / perFoglio, nelFoglio / std::max(1, colonne) + 1, nelFoglio % std::max(1, colonne) + 1};
}

int FogliEtichette(int etichette, int colonne, int righe) {
    const int perFoglio = colonne * righe;
    if (perFoglio <= 0 || etichette <= 0) return 0;
    return (etichette + perFoglio - 1) / perFoglio;
}

}  // namespace plimo
