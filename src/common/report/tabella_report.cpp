/*
 * Lays rows out in columns and breaks them into pages, sending each line through scrivi(), which
 * counts it and passes it to the report document or to a list of pages. riga() and testo() ask for
 * room first, which may close the page and open the next; linea() does not ask, so its callers
 * check with spazioPer() before or saltaSeOltre() after. The totals run over the whole table and
 * are not reset at a page break, so a carry line shows the sum so far. chiudi() ends the last page
 * and does nothing when called again.
 */
#include "common/report/tabella_report.h"

#include "archive/sessione.h"

#include <algorithm>
#include <limits>

namespace plimo {

namespace {

// Without `taglia` a text longer than the column keeps its full length and pushes the columns
// after it to the right: a shifted row is accepted for amounts, a shortened figure is not.
QString allinea(const QString& testo, int larghezza, AllineamentoColonna a, bool taglia) {
    const QString t = taglia ? testo.left(larghezza) : testo;
    switch (a) {
    case AllineamentoColonna::Destra: return t.rightJustified(larghezza, u' ');
    case AllineamentoColonna::Centro: {
        const int vuoto = std::max<int>(0, larghezza - t.size());
        // An odd blank goes to the right: 3 characters in a column of 8 leave 5 blanks, 2 before
        // and 3 after.
        return QString(vuoto / 2, u' ') + t + QString(vuoto - vuoto / 2, u' ');
    }
    case AllineamentoColonna::Sinistra: break;
    }
    return t.leftJustified(larghezza, u' ');
}

// Lines per page when neither the report nor the print settings give any and the paper sets no limit.
constexpr int RighePredefinite = 65;

}  // namespace

QString TestoPagina(qint64 pagina, bool postoDelSegno) {
    return QStringLiteral("Pag. ") + (postoDelSegno && pagina >= 0 ? QStringLiteral(" ") : QString()) +
           QString::number(pagina);
}

TabellaReport::TabellaReport(DocumentoReport& doc, ImpostazioneTabella impostazione)
    : TabellaReport(&doc, nullptr, std::move(impostazione)) {}

TabellaReport::TabellaReport(QList<QStringList>& pagine, ImpostazioneTabella impostazione)
    : TabellaReport(nullptr, &pagine, std::move(impostazione)) {}

TabellaReport::TabellaReport(DocumentoReport* doc, QList<QStringList>* pagine, ImpostazioneTabella impostazione)
    : doc_(doc), pagine_(pagine), imp_(std::move(impostazione)) {
    // Amount columns start from zero and text columns stay nullopt, so in an amount column nullopt
    // can only mean a total that was lost along the way.
    totali_.resize(imp_.colonne.size());
    for (qsizetype i = 0; i < imp_.colonne.size(); ++i)
        if (imp_.colonne[i].importo) totali_[i] = Importo();
}

QString TabellaReport::componi(const QList<CellaReport>& celle) const {
    QString riga;
    for (qsizetype i = 0; i < imp_.colonne.size(); ++i) {
        const ColonnaReport& c = imp_.colonne[i];
        const CellaReport vuota;
        // A row may have fewer cells than the table has columns; the missing ones come out as
        // blanks, which keeps the line at its full width.
        const CellaReport& cella = i < celle.size() ? celle[i] : vuota;
        if (cella.importo) riga += allinea(cella.importo->testo(), c.larghezza, c.allineamento, false);
        else riga += allinea(cella.testo, c.larghezza, c.allineamento, true);
    }
    return riga;
}

QString TabellaReport::titoli() const {
    QString riga;
    for (const ColonnaReport& c : imp_.colonne) riga += allinea(c.titolo, c.larghezza, c.allineamento, true);
    return riga;
}

// The label spans the columns before the first amount column, and may go on into the blanks in front of the
// first total (one blank kept); the totals stand in their columns.
QString TabellaReport::rigaTotali(const QString& etichetta) const {
    qsizetype primo = 0;
    while (primo < imp_.colonne.size() && !imp_.colonne[primo].importo) ++primo;
    int spazio = 0;
    for (qsizetype i = 0; i < primo; ++i) spazio += imp_.colonne[i].larghezza;
    QString resto;
    for (qsizetype i = primo; i < imp_.colonne.size(); ++i) {
        const ColonnaReport& c = imp_.colonne[i];
        if (!c.importo) resto += QString(c.larghezza, u' ');
        else if (totali_[i]) resto += allinea(totali_[i]->testo(), c.larghezza, c.allineamento, false);
        else resto += QString(c.larghezza, u'*');  // past what a record holds: never a wrong figure
    }
    qsizetype vuoti = 0;
    while (vuoti < resto.size() && resto[vuoti] == u' ') ++vuoti;
    // With 10 characters before the first amount column and 6 blanks in front of the first total,
    // the label may take 10 + 6 - 1 = 15. A label of 13 then drops the first 4 characters of
    // `resto`, all blanks, and the totals stay in their columns.
    const QString testo = etichetta.left(std::max<qsizetype>(spazio, spazio + vuoti - 1));
    if (testo.size() <= spazio) return testo.leftJustified(spazio, u' ') + resto;
    return testo + u' ' + resto.mid(testo.size() + 1 - spazio);
}

void TabellaReport::scrivi(const QString& testo) {
    if (doc_) doc_->riga(testo);
    else pagine_->last() << testo;
    ++scritte_;
}

int TabellaReport::riserva() const {
    // The totals line is reserved when either label is set, because at the time a row is written
    // it is not known whether the page will go on or be the last.
    const int fine = imp_.totali && (!imp_.aRiportare.isEmpty() || !imp_.totale.isEmpty()) ? 1 : 0;
    return fine + static_cast<int>(imp_.piede.size());
}

void TabellaReport::iniziaPagina() {
    if (!doc_) pagine_->append(QStringList());
    else if (pagina_ > 0) doc_->nuovaPagina();
    ++pagina_;
    // Read before the heading is written, since scritte_ counts the heading lines as well. A list
    // of pages has no paper, so there only the lines per page can set a real limit.
    const int carta = doc_ ? doc_->righeRimaste() : std::numeric_limits<int>::max() / 2;
    scritte_ = corpo_ = 0;
    if (imp_.intestazione)
        for (const QString& r : imp_.intestazione(pagina_)) scrivi(r);
    if (!imp_.colonne.isEmpty()) scrivi(titoli());
    if (pagina_ > 1 && imp_.totali && !imp_.riporto.isEmpty()) scrivi(rigaTotali(imp_.riporto));
    const int righe = imp_.righePerPagina > 0 ? imp_.righePerPagina : sessione().stampa.righePerPagina;
    if (imp_.carta == ImpostazioneTabella::Carta::Libera) {
        capacita_ = righe > 0 ? righe : RighePredefinite;
        return;
    }
    const int spazio = carta - imp_.righeOltre;
    // With 65 lines set, 60 left on the paper and a `righeOltre` of 2, the page counts 58.
    capacita_ = std::max(scritte_ + 1, righe > 0 ? std::min(righe, spazio) : spazio);
}

void TabellaReport::chiudiPagina(bool continua) {
    if (imp_.totali) {
        const QString& etichetta = continua ? imp_.aRiportare : imp_.totale;
        if (!etichetta.isEmpty()) scrivi(rigaTotali(etichetta));
    }
    for (const QString& r : imp_.piede) scrivi(r);
}

// A page with room for one more line and the page's end; a page holds at least one line whatever its size.
void TabellaReport::spazioPerUnaRiga() {
    if (pagina_ == 0) {
        iniziaPagina();
        return;
    }
    // With a capacity of 65 and 3 lines reserved, a row still goes in when 61 are written. The
    // test on corpo_ keeps a heading and closing lines that fill the page by themselves from
    // leaving a page without rows.
    if (corpo_ > 0 && scritte_ + 1 + riserva() > capacita_) {
        chiudiPagina(true);
        iniziaPagina();
    }
}

void TabellaReport::riga(const QList<CellaReport>& celle) {
    spazioPerUnaRiga();
    // The amounts are added after the room check, so that a carry line written by a page break
    // holds only the rows already printed. A total that has become nullopt is skipped from then on
    // and stays lost.
    for (qsizetype i = 0; i < imp_.colonne.size() && i < celle.size(); ++i)
        if (totali_[i] && celle[i].importo) totali_[i] = totali_[i]->piu(*celle[i].importo);
    scrivi(componi(celle));
    ++corpo_;
    ++righe_;
}

void TabellaReport::testo(const QString& testo) {
    spazioPerUnaRiga();
    scrivi(testo);
    ++corpo_;
}

void TabellaReport::linea(const QString& testo) {
    if (pagina_ == 0) iniziaPagina();
    scrivi(testo);
    ++corpo_;
}

void TabellaReport::saltaSeOltre() {
    // Only the lines already written are compared: a page exactly full stays open, and its closing
    // lines come on top of the capacity.
    if (pagina_ > 0 && scritte_ > capacita_) nuovaPagina(true);
}

void TabellaReport::spazioPer(int righe, bool chiudendo) {
    if (pagina_ == 0) iniziaPagina();
    if (scritte_ + righe > capacita_) nuovaPagina(chiudendo);
}

void TabellaReport::nuovaPagina(bool chiudendo) {
    if (pagina_ > 0 && chiudendo) chiudiPagina(true);
    iniziaPagina();
}

void TabellaReport::chiudi(const QStringList& dopo) {
    if (chiusa_) return;
    if (pagina_ == 0) iniziaPagina();
    // The end is moved as a whole: the old page closes as one that goes on, and the total line,
    // the closing lines and `dopo` stand together on the new one. A page with only its heading is
    // not left behind for this.
    if (!dopo.isEmpty() && corpo_ > 0 && scritte_ + riserva() + dopo.size() > capacita_) {
        chiudiPagina(true);
        iniziaPagina();
    }
    chiudiPagina(false);
    for (const QString& r : dopo) scrivi(r);
    chiusa_ = true;
}

}  // namespace plimo
