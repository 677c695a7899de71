/*
 * Turns the used range of a sheet into A4 pages, each holding an HTML table between an optional
 * header and footer. DocumentoFoglio works out the room left by margins, header and footer, cuts
 * the columns into bands and the rows into blocks, then writes one page for each band and block
 * pair. Tabella builds the markup from Cella, which takes its borders from Lato. The row blocks
 * are first estimated from the row heights and then corrected by measuring the same markup that
 * gets printed, so a change to the markup also moves the page breaks.
 */
#include "spreadsheet/stampa_foglio.h"

#include "archive/sessione.h"
#include "common/foglio/foglio_dati.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace plimo {

namespace {

constexpr double MargineDestro = 10, MargineBasso = 10;
// The width of a digit of Arial 10 and the padding of a cell, in millimetres: column widths are counted in
// digits of the sheet's default font.
constexpr double CifraMm = 1.96, MargineCellaMm = 1.4;

// Widths come in 1/256 of a digit. For example 2560 units are 10 digits, so 10 * 1.96 + 1.4 = 21
// mm. A hidden column, with width 0, must give 0 without the padding, or it would take room on the
// page.
double LarghezzaMm(int unita) { return unita <= 0 ? 0 : unita / 256.0 * CifraMm + MargineCellaMm; }
// A twip is 1/1440 of an inch and an inch is 25.4 mm: 288 twips give 0.2 * 25.4 = 5.08 mm.
double AltezzaMm(int twips) { return twips / 1440.0 * 25.4; }

// The mask drops the top byte and the zero padding keeps six digits, so 0xFF becomes "#0000ff".
QString Colore(quint32 rgb) { return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QChar(u'0')); }

// Each result ends with a space so that the four sides can be joined directly; a side without a
// line gives an empty string and adds nothing to the style.
QString Lato(const char* nome, const LineaBordo& l) {
    if (l.stile <= 0) return {};
    // Style 6 is drawn double below and gets 3 pixels, the least that shows two lines with a gap
    // between them.
    const int spessore = l.stile == 2 || l.stile == 8 || l.stile == 10 || l.stile == 12 || l.stile == 13 ? 2
                         : l.stile == 5 || l.stile == 6                                                 ? 3
                                                                                                        : 1;
    const char* tratto = l.stile == 3 || l.stile == 8 ? "dashed"
                         : l.stile == 4 || l.stile == 7 ? "dotted"
                         : l.stile == 6 ? "double"
                                        : "solid";
    return QStringLiteral("border-%1-width:%2px; border-%1-style:%3; border-%1-color:%4; ")
        .arg(QLatin1String(nome))
        .arg(spessore)
        .arg(QLatin1String(tratto), Colore(l.colore));
}

// A cell that was never filled may have no record; it then takes a default style and still
// produces a td, which keeps the later columns of the row in place.
QString Cella(const FoglioDati& f, int r, int c, double percento) {
    const CellaFoglio* cella = f.cella(r, c);
    const StileCella s = cella ? cella->stile : StileCella{};
    QString stile = s.aCapo ? QString() : QStringLiteral("white-space:nowrap; ");
    stile += Lato("left", s.sinistra) + Lato("right", s.destra) + Lato("top", s.sopra) + Lato("bottom", s.sotto);
    QString td = QStringLiteral("<td width=\"%1%\"").arg(percento, 0, 'f', 2);
    if (s.motivo > 0) td += QStringLiteral(" bgcolor=\"%1\"").arg(Colore(s.colorePrimoPiano));
    QString allineamento = QStringLiteral("left");
    // Codes 3 and 7 are both centred, 4 goes right, and 1 depends on the value: a number goes
    // right, an error is centred, and text stays left. Any other code keeps the left default.
    if (s.orizzontale == 3 || s.orizzontale == 7) allineamento = QStringLiteral("center");
    else if (s.orizzontale == 4) allineamento = QStringLiteral("right");
    else if (s.orizzontale == 1 && f.valore(r, c).tipo == ValoreCella::Tipo::Numero) allineamento = QStringLiteral("right");
    else if (s.orizzontale == 1 && f.valore(r, c).tipo == ValoreCella::Tipo::Errore) allineamento = QStringLiteral("center");
    td += QStringLiteral(" align=\"%1\" valign=\"%2\"")
              .arg(allineamento, s.verticale == 1 ? QStringLiteral("top")
                                                  : (s.verticale == 2 ? QStringLiteral("middle") : QStringLiteral("bottom")));
    if (!stile.isEmpty()) td += QStringLiteral(" style=\"%1\"").arg(stile.trimmed());
    td += u'>';
    const QString testo = cella && cella->haContenuto() ? f.testoMostrato(r, c) : QString();
    // The non-breaking space gives an empty cell a line of text, so its fill and borders keep
    // their height.
    if (testo.isEmpty()) return td + QStringLiteral("&nbsp;</td>");
    const CarattereCella car = s.carattere.value_or(f.caratterePredefinito());
    QString decorazione;
    if (car.sottolineato) decorazione += QStringLiteral(" underline");
    if (car.barrato) decorazione += QStringLiteral(" line-through");
    // The last arg call fills its four places in one pass, so a "%1" typed in the cell's text
    // prints as typed instead of being taken for a placeholder.
    return td + QStringLiteral("<span style=\"font-family:'%1'; font-size:%2pt; font-weight:%3; font-style:%4; "
                               "color:%5;%6\">%7</span></td>")
                    .arg(car.nome.toHtmlEscaped())
                    .arg(car.dimensione)
                    .arg(car.grassetto ? 700 : 400)
                    .arg(car.corsivo ? QStringLiteral("italic") : QStringLiteral("normal"), Colore(car.colore),
                         decorazione.isEmpty() ? QString() : QStringLiteral(" text-decoration:%1;").arg(decorazione.trimmed()),
                         testo.toHtmlEscaped());
}

// The table keeps its real width as a share of the page: columns adding up to 90 mm on 180 mm give
// 50%. The cap at 100 holds a column wider than the page inside it.
QString Tabella(const FoglioDati& f, int riga1, int riga2, int colonna1, int colonna2, double larghezzaPagina) {
    double totale = 0;
    for (int c = colonna1; c <= colonna2; ++c) totale += LarghezzaMm(f.larghezzaColonna(c));
    const double percentoTabella = std::min(100.0, totale / larghezzaPagina * 100);
    QString html = QStringLiteral("<table width=\"%1%\" cellspacing=\"0\" cellpadding=\"2\" border=\"%2\" "
                                  "style=\"border-collapse:collapse; border-color:#a0a0a0; border-style:solid\">")
                       .arg(percentoTabella, 0, 'f', 2)
                       .arg(f.grigliaStampata() ? 1 : 0);
    for (int r = riga1; r <= riga2; ++r) {
        if (f.altezzaRiga(r) == 0) continue;
        html += QStringLiteral("<tr>");
        for (int c = colonna1; c <= colonna2; ++c) {
            const int larghezza = f.larghezzaColonna(c);
            // Hidden columns add 0 to the total as well, so the percentages of the columns shown
            // still add up to about 100.
            if (larghezza == 0) continue;
            html += Cella(f, r, c, totale > 0 ? LarghezzaMm(larghezza) / totale * 100 : 0);
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString Centrato(const QString& testo, const CarattereCella& carattere) {
    return QStringLiteral("<p align=\"center\"><span style=\"font-family:'%1'; font-size:%2pt\">%3</span></p>")
        .arg(carattere.nome.toHtmlEscaped())
        .arg(carattere.dimensione)
        .arg(testo.toHtmlEscaped());
}

}  // namespace

DocumentoReport DocumentoFoglio(const FoglioDati& foglio) {
    DocumentoReport doc;
    const int ultimaRiga = foglio.ultimaRiga(), ultimaColonna = foglio.ultimaColonna();
    if (ultimaRiga == 0) return doc;

    const Sessione& s = sessione();
    bool ok = false;
    // A margin setting that cannot be read as a measure clears ok and falls back to 15 mm.
    double sinistro = Millimetri(s.stampa.margineSinistro, &ok);
    if (!ok) sinistro = 15;
    double alto = Millimetri(s.stampa.margineAlto, &ok);
    if (!ok) alto = 15;
    doc.impostaMargini(sinistro, alto, MargineDestro, MargineBasso);
    doc.impostaOrientamento(foglio.orizzontale() ? 1 : 0);
    doc.iniziaDocumento();
    const CarattereCella predefinito = foglio.caratterePredefinito();
    doc.impostaCarattere(predefinito.nome, predefinito.dimensione);

    const double larghezzaCarta = foglio.orizzontale() ? kAltezzaA4 : kLarghezzaA4;
    const double altezzaCarta = foglio.orizzontale() ? kLarghezzaA4 : kAltezzaA4;
    // The floor of 10 mm keeps the width positive even with huge margins; Tabella divides by it.
    const double larghezza = std::max(10.0, larghezzaCarta - sinistro - MargineDestro);
    const MisuraTesto& misura = misuraTesto();
    const double riga = misura.interlinea(doc.carattere());
    auto altezzaBlocco = [&](const QString& html) {
        const QList<double> fondi = misura.righeTestoRicco(html, doc.carattere(), larghezza);
        return fondi.isEmpty() ? 0.0 : fondi.last();
    };
    const double intestazione = foglio.intestazione().isEmpty() ? 0 : altezzaBlocco(Centrato(foglio.intestazione(), predefinito));
    // The footer's share includes one line more than its own height, for the empty text that is
    // placed at the foot before it.
    const double piede = foglio.piePagina().isEmpty() ? 0 : riga + altezzaBlocco(Centrato(foglio.piePagina(), predefinito));
    const double altezza = std::max(10.0, altezzaCarta - alto - MargineBasso - intestazione - piede);

    // The columns of each page, side by side as long as they fit the width.
    std::vector<std::pair<int, int>> fasce;
    // Each band takes at least one column, however wide, so the loop always advances. With 185 mm
    // available and columns of 80 mm, columns 1 and 2 share a band and column 3 starts the next.
    for (int c = 1; c <= ultimaColonna;) {
        int fine = c;
        double usata = LarghezzaMm(foglio.larghezzaColonna(c));
        while (fine < ultimaColonna && usata + LarghezzaMm(foglio.larghezzaColonna(fine + 1)) <= larghezza)
            usata += LarghezzaMm(foglio.larghezzaColonna(++fine));
        fasce.emplace_back(c, fine);
        c = fine + 1;
    }
    // The rows of each page: as many as their heights let in, then as many as the measured table lets in.
    const double minimaRiga = riga + 1;
    std::vector<std::pair<int, int>> blocchi;
    for (int r = 1; r <= ultimaRiga;) {
        int fine = r;
        double usata = std::max(minimaRiga, AltezzaMm(foglio.altezzaRiga(r)));
        while (fine < ultimaRiga && usata + std::max(minimaRiga, AltezzaMm(foglio.altezzaRiga(fine + 1))) <= altezza)
            usata += std::max(minimaRiga, AltezzaMm(foglio.altezzaRiga(++fine)));
        // Wrapped text can make the table taller than the estimate, so the block shrinks in
        // proportion to the overflow, less one row. With rows 1 to 40 measuring 300 mm in 250 mm
        // of room, int(33.3) - 1 = 32 and the block becomes 1 to 33. A single row is accepted
        // whatever its height.
        for (int prova = 0; prova < 8 && fine > r; ++prova) {
            // The measure is taken on the first band, and the other bands share the same row cuts,
            // so pages side by side line up.
            const double misurata = altezzaBlocco(Tabella(foglio, r, fine, fasce[0].first, fasce[0].second, larghezza));
            if (misurata <= altezza) break;
            fine = r + std::max(0, int((fine - r + 1) * altezza / misurata) - 1);
        }
        blocchi.emplace_back(r, fine);
        r = fine + 1;
    }

    bool prima = true;
    for (const auto& [colonna1, colonna2] : fasce) {
        for (const auto& [riga1, riga2] : blocchi) {
            // The break comes before every page except the first, so no blank page follows the
            // last one.
            if (!prima) doc.nuovaPagina();
            prima = false;
            if (!foglio.intestazione().isEmpty()) doc.testoRicco(Centrato(foglio.intestazione(), predefinito));
            doc.testoRicco(Tabella(foglio, riga1, riga2, colonna1, colonna2, larghezza));
            if (!foglio.piePagina().isEmpty()) {
                // The footer stands at the foot of the page.
                doc.testoIn(sinistro, altezzaCarta - MargineBasso - piede, QString());
                doc.testoRicco(Centrato(foglio.piePagina(), predefinito));
            }
        }
    }
    doc.fineDocumento();
    return doc;
}

}  // namespace plimo
