/*
 * Builds a report as a list of pages holding placed elements, keeping a vertical cursor (`y_`)
 * that only text lines and flowing rich text move forward. The writing methods first make sure a
 * page exists, then append to the last page and mark it as touched. That mark decides whether a
 * set-up change may still replace the page and whether an overflow may open another. Two copies of
 * the set-up are kept, one for pages to come and one frozen for the current page. The closing
 * functions apply the session's print settings to a document.
 */
#include "common/report/documento_report.h"

#include "archive/sessione.h"

#include <QRegularExpression>

#include <algorithm>

namespace plimo {

namespace {
// Slack in millimetres for sums of line heights, so that rounding error neither pushes out a line
// that fits exactly nor separates texts of the same row.
constexpr double kTolleranza = 1e-6;
}  // namespace

double Millimetri(const QString& misura, bool* ok) {
    static const QRegularExpression forma(QStringLiteral(R"(^\s*(-?\d+(?:[.,]\d*)?|-?[.,]\d+)\s*(mm|cm|in|pt)?\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(misura);
    if (ok) *ok = m.hasMatch();
    if (!m.hasMatch()) return 0;
    QString numero = m.captured(1);
    numero.replace(u',', u'.');
    const double valore = numero.toDouble();
    const QString unita = m.captured(2).toLower();
    if (unita == QLatin1String("cm")) return valore * 10;
    if (unita == QLatin1String("in")) return valore * 25.4;
    if (unita == QLatin1String("pt")) return valore * 25.4 / 72;
    return valore;
}

DocumentoReport::DocumentoReport(const MisuraTesto& misura) : misura_(&misura) {}

void DocumentoReport::impostaMargini(double sinistro, double alto) {
    impostaMargini(sinistro, alto, impostazione_.destro, impostazione_.basso);
}

void DocumentoReport::impostaMargini(double sinistro, double alto, double destro, double basso) {
    impostazione_.sinistro = std::max(0.0, sinistro);
    impostazione_.alto = std::max(0.0, alto);
    impostazione_.destro = std::max(0.0, destro);
    impostazione_.basso = std::max(0.0, basso);
    applicaAllaPaginaVuota();
}

void DocumentoReport::impostaOrientamento(int orientamento) {
    impostazione_.orientamento = orientamento == 1 ? 1 : 0;
    applicaAllaPaginaVuota();
}

void DocumentoReport::impostaAltezzaCarta(double millimetri) {
    impostazione_.altezzaCarta = millimetri > 0 ? millimetri : kAltezzaA4;
    applicaAllaPaginaVuota();
}

// Rebuilds the last page with the new set-up, which also puts the cursor back at the new top
// margin. Only an untouched page may be dropped this way, or its contents would be lost.
void DocumentoReport::applicaAllaPaginaVuota() {
    if (pagine_.isEmpty() || paginaToccata_) return;
    pagine_.removeLast();
    aggiungiPagina();
}

void DocumentoReport::impostaCarattere(const QString& nome, double punti) {
    if (!nome.trimmed().isEmpty()) carattere_.nome = nome.trimmed();
    if (punti > 0) carattere_.punti = punti;
}

void DocumentoReport::impostaGrassetto(bool grassetto) { carattere_.grassetto = grassetto; }

// Freezes the set-up for the page being begun, so margins changed halfway down it do not move its
// limits. Landscape swaps the sides: the paper height becomes the width, and the page is 210 mm
// high.
void DocumentoReport::aggiungiPagina() {
    impostazionePagina_ = impostazione_;
    PaginaReport pagina;
    pagina.altezza = impostazione_.altezzaCarta;
    if (impostazione_.orientamento == 1) std::swap(pagina.larghezza, pagina.altezza);
    pagine_.append(std::move(pagina));
    y_ = impostazione_.alto;
    paginaToccata_ = false;
}

// Margins, orientation and font survive a restart; only the pages are dropped.
void DocumentoReport::iniziaDocumento() {
    pagine_.clear();
    aggiungiPagina();
    iniziato_ = true;
    concluso_ = false;
}

void DocumentoReport::assicuraInizio() {
    if (!iniziato_) iniziaDocumento();
    concluso_ = false;
}

// A document with nothing written still ends up with one empty page. The flag is set last because
// assicuraInizio clears it.
void DocumentoReport::fineDocumento() {
    assicuraInizio();
    concluso_ = true;
}

// On a document never started this leaves two pages, the first one empty.
void DocumentoReport::nuovaPagina() {
    assicuraInizio();
    aggiungiPagina();
}

// Needs an existing page, so callers run assicuraInizio first. The cursor follows the text
// wherever it was placed, even further up the page.
void DocumentoReport::scrivi(double x, double y, const QString& testo) {
    ElementoReport e;
    e.tipo = ElementoReport::Tipo::Testo;
    e.x = x;
    e.y = y;
    e.altezza = misura_->interlinea(carattere_);
    e.testo = testo;
    e.carattere = carattere_;
    y_ = y + e.altezza;
    pagine_.last().elementi.append(std::move(e));
    paginaToccata_ = true;
}

void DocumentoReport::riga(const QString& testo) {
    assicuraInizio();
    const double h = misura_->interlinea(carattere_);
    // An untouched page takes the line even if it is too tall, since a new page would offer no
    // more room. With the default A4 margins the limit is 287: a 5 mm line at 282 stays, one at
    // 283 moves on.
    if (paginaToccata_ && y_ + h > pagine_.last().altezza - impostazionePagina_.basso + kTolleranza)
        aggiungiPagina();
    scrivi(impostazionePagina_.sinistro, y_, testo);
}

int DocumentoReport::righeRimaste() const {
    const double h = misura_->interlinea(carattere_);
    if (h <= 0) return 0;
    // An untouched page counts as new, measured with the set-up for coming pages. In default
    // portrait, 297 - 10 - 15 leaves 272 mm, so 54 lines of 5 mm.
    const bool paginaNuova = pagine_.isEmpty() || !paginaToccata_;
    const Impostazione& imp = paginaNuova ? impostazione_ : impostazionePagina_;
    const double altezza =
        paginaNuova ? (imp.orientamento == 1 ? kLarghezzaA4 : imp.altezzaCarta) : pagine_.last().altezza;
    const double cima = paginaNuova ? imp.alto : y_;
    return std::max(0, static_cast<int>((altezza - imp.basso - cima + kTolleranza) / h));
}

void DocumentoReport::testoIn(double x, double y, const QString& testo) {
    assicuraInizio();
    scrivi(x, y, testo);
}

void DocumentoReport::testoRicco(const QString& testo) {
    assicuraInizio();
    const double larghezza = std::max(1.0, pagine_.last().larghezza - impostazionePagina_.sinistro -
                                               impostazionePagina_.destro);
    // Bottoms of the laid-out lines, measured from the top of the block. The width is fixed once
    // for all slices, because the line breaks depend on it.
    const QList<double> fondi = misura_->righeTestoRicco(testo, carattere_, larghezza);
    double fatto = 0;  // the part of the block already placed
    qsizetype i = 0;
    // Each turn places the lines from `i` up to `j` that fit. With bottoms 5, 10, 15 and 11 mm
    // left, the first slice is 10 mm high; the next turn finds no room, opens a page and places
    // the last 5 mm with `scostamento` 10.
    while (i < fondi.size()) {
        const double disponibile = pagine_.last().altezza - impostazionePagina_.basso - y_;
        qsizetype j = i;
        while (j < fondi.size() && fondi[j] - fatto <= disponibile + kTolleranza) ++j;
        if (j == i) {
            // The new page is untouched, so the next turn cannot come back here, and the loop
            // always advances.
            if (paginaToccata_) {
                aggiungiPagina();
                continue;
            }
            j = i + 1;  // a line taller than an empty page: placed all the same
        }
        ElementoReport e;
        e.tipo = ElementoReport::Tipo::TestoRicco;
        e.x = impostazionePagina_.sinistro;
        e.y = y_;
        e.larghezza = larghezza;
        e.altezza = fondi[j - 1] - fatto;
        e.testo = testo;
        e.carattere = carattere_;
        e.scostamento = fatto;
        pagine_.last().elementi.append(e);
        y_ += e.altezza;
        paginaToccata_ = true;
        fatto = fondi[j - 1];
        i = j;
    }
}

// The cursor stays where it was, so a following `riga` may overlap the block. A height beyond the
// block's own is reduced to it.
void DocumentoReport::testoRiccoIn(double x, double y, double larghezza, double altezza, const QString& testo) {
    assicuraInizio();
    const double intera = altezzaTestoRicco(testo, larghezza);
    ElementoReport e;
    e.tipo = ElementoReport::Tipo::TestoRicco;
    e.x = x;
    e.y = y;
    e.larghezza = std::max(1.0, larghezza);
    e.altezza = altezza > 0 ? std::min(altezza, intera) : intera;
    e.testo = testo;
    e.carattere = carattere_;
    pagine_.last().elementi.append(e);
    paginaToccata_ = true;
}

double DocumentoReport::altezzaTestoRicco(const QString& testo, double larghezza) const {
    const QList<double> fondi = misura_->righeTestoRicco(testo, carattere_, std::max(1.0, larghezza));
    return fondi.isEmpty() ? 0 : fondi.last();
}

void DocumentoReport::immagine(const QString& file, double x, double y, double larghezza, double altezza) {
    assicuraInizio();
    ElementoReport e;
    e.tipo = ElementoReport::Tipo::Immagine;
    e.x = x;
    e.y = y;
    e.larghezza = std::max(0.0, larghezza);
    e.altezza = std::max(0.0, altezza);
    e.testo = file;
    pagine_.last().elementi.append(e);
    paginaToccata_ = true;
}

// Relies on `immagine` having just appended its element last, with both sizes 0 so that the scale
// applies.
void DocumentoReport::immagineInScala(const QString& file, double x, double y, double percento) {
    immagine(file, x, y);
    pagine_.last().elementi.last().scala = std::max(0.0, percento) / 100;
}

// Sizes are stored as given because a line may run left or up: from y 50 to y 20 the height is
// -30. Boxes are clamped by their caller.
void DocumentoReport::traccia(ElementoReport::Tipo tipo, double x, double y, double larghezza, double altezza) {
    assicuraInizio();
    ElementoReport e;
    e.tipo = tipo;
    e.x = x;
    e.y = y;
    e.larghezza = larghezza;
    e.altezza = altezza;
    pagine_.last().elementi.append(e);
    paginaToccata_ = true;
}

// Replaces any frame already set. Marking the page as touched keeps a later set-up change from
// discarding it along with the frame.
void DocumentoReport::fondo(const QList<ElementoReport>& fondo) {
    assicuraInizio();
    pagine_.last().fondo = fondo;
    paginaToccata_ = true;
}

void DocumentoReport::riquadro(double x, double y, double larghezza, double altezza) {
    traccia(ElementoReport::Tipo::Riquadro, x, y, std::max(0.0, larghezza), std::max(0.0, altezza));
}

void DocumentoReport::linea(double x1, double y1, double x2, double y2) {
    traccia(ElementoReport::Tipo::Linea, x1, y1, x2 - x1, y2 - y1);
}

QStringList DocumentoReport::righe(int indice) const {
    QStringList testi;
    if (indice < 0 || indice >= pagine_.size()) return testi;
    QList<const ElementoReport*> testiPagina;
    for (const auto* elenco : {&pagine_[indice].fondo, &pagine_[indice].elementi})
        for (const ElementoReport& e : *elenco)
            if (e.tipo == ElementoReport::Tipo::Testo) testiPagina.append(&e);
    // Texts within the tolerance in height count as one row and are ordered by `x`; those at the
    // same spot keep their drawing order, frame first.
    std::stable_sort(testiPagina.begin(), testiPagina.end(), [](const ElementoReport* a, const ElementoReport* b) {
        if (a->y < b->y - kTolleranza) return true;
        if (b->y < a->y - kTolleranza) return false;
        return a->x < b->x - kTolleranza;
    });
    for (const ElementoReport* e : testiPagina) testi << e->testo;
    return testi;
}

// Starting the document discards whatever it held. The 15 mm fallback applies only to an
// unreadable margin: a written "0" stays 0. Right and bottom margins are left as they are.
void PreparaReport(DocumentoReport& doc) {
    const Sessione& s = sessione();
    bool okSinistro = false, okAlto = false;
    const double sinistro = Millimetri(s.stampa.margineSinistro, &okSinistro);
    const double alto = Millimetri(s.stampa.margineAlto, &okAlto);
    doc.impostaMargini(okSinistro ? sinistro : 15, okAlto ? alto : 15);
    doc.impostaOrientamento(s.param.r.orientamentoStampa);
    doc.iniziaDocumento();
    doc.impostaCarattere(s.stampa.carattereStampa, s.stampa.dimensioneCarattere);
}

// Call it after PreparaReport, which sets the print font again. In portrait with a 15 mm margin
// the space is 210 - 15 - 10 = 185 mm; columns needing 200 mm at 10 points bring the font to 9.25.
// It never enlarges the font, and the empty name keeps the typeface.
void AdattaCarattereAColonne(DocumentoReport& doc, int colonne) {
    const Sessione& s = sessione();
    bool ok = false;
    const double sinistro = Millimetri(s.stampa.margineSinistro, &ok);
    const double carta = s.param.r.orientamentoStampa == 1 ? kAltezzaA4 : kLarghezzaA4;
    const double spazio = carta - (ok ? sinistro : 15) - 10;
    const double serve = colonne * MisuraPassoFisso::larghezzaCarattere(doc.carattere());
    if (spazio > 0 && serve > spazio) doc.impostaCarattere(QString(), doc.carattere().punti * spazio / serve);
}

}  // namespace plimo
