// The paged table report: the columns of a report (heading, width in characters, alignment, text or amount)
// laid out on the report document, page after page. Every page begins with the report's heading lines (given
// the page number) and the column headings, and ends with the report's closing lines; when the table totals
// its amount columns, a page that goes on carries its totals forward ("A riportare" at its foot, "Riporto" at
// the top of the next) and the last one closes with the total line. The lines per page are the print
// settings' (never more than the paper holds), every line of the page counted.
//
//     TabellaReport t(doc, impostazione);
//     t.riga({r.descrizione, saldo});   // texts in text columns, amounts (Importo) in amount columns
//     t.testo(" ");                      // a line of its own across the table (a blank, a group title)
//     t.chiudi();                        // total line, closing lines of the last page
//
// A report that lays out its own lines (a journal line on two lines, a closing block) writes them with
// linea() and closes a page after the row that took it past its lines (rows are never moved to the next page):
//
//     t.linea(prima); t.linea(seconda);  // counted, no room asked
//     t.saltaSeOltre();                  // past the lines per page: closing lines, next page, its heading
//     t.spazioPer(5);                    // a block kept whole: a new page first when it does not fit
//     t.nuovaPagina();                   // the rest on a page of its own
#pragma once

#include "common/importo.h"
#include "common/report/documento_report.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace plimo {

enum class AllineamentoColonna { Sinistra, Destra, Centro };

struct ColonnaReport {
    QString titolo;
    int larghezza = 10;  // characters
    AllineamentoColonna allineamento = AllineamentoColonna::Sinistra;
    bool importo = false;  // amounts, written by Importo::testo() and totalled when the table totals

    static ColonnaReport testo(const QString& titolo, int larghezza, AllineamentoColonna a = AllineamentoColonna::Sinistra) {
        return {titolo, larghezza, a, false};
    }
    static ColonnaReport importi(const QString& titolo, int larghezza) {
        return {titolo, larghezza, AllineamentoColonna::Destra, true};
    }
};

// One cell: a text (cut to its column) or an amount (never cut), or nothing.
struct CellaReport {
    CellaReport() = default;
    CellaReport(const QString& t) : testo(t) {}
    CellaReport(const char* t) : testo(QString::fromUtf8(t)) {}
    CellaReport(Importo i) : importo(i) {}
    QString testo;
    std::optional<Importo> importo;
};

// "Pag. 3": the page number of a report's title line. With `postoDelSegno` a number not below zero keeps a
// blank where a minus would stand ("Pag.  3").
QString TestoPagina(qint64 pagina, bool postoDelSegno = false);

struct ImpostazioneTabella {
    // No columns: the report lays out its own lines, and no line of column headings is written.
    QList<ColonnaReport> colonne;
    // The lines above the column headings on page `pagina` (of the table, from 1).
    std::function<QStringList(int pagina)> intestazione;
    // The lines closing every page that goes on (and the last, for a table closed with chiudi()).
    QStringList piede;
    // The amount columns are totalled: carried from page to page and closed by the total line. An empty
    // text leaves its line out.
    bool totali = false;
    QString aRiportare = QStringLiteral("A riportare");
    QString riporto = QStringLiteral("Riporto");
    QString totale = QStringLiteral("Totale");
    // 0: the print settings' lines per page.
    int righePerPagina = 0;
    // The paper: Limita - a page counts never more lines than the paper holds less `righeOltre` (the lines it
    // may take past its count before it closes), and never fewer than its heading and one line; with no lines
    // per page set, the paper's. Libera - the count stands whatever the paper (a longer page flows over by
    // itself); with no lines per page set, 65.
    enum class Carta { Limita, Libera };
    Carta carta = Carta::Limita;
    int righeOltre = 0;
};

class TabellaReport {
public:
    // Writes into `doc` from its current line (the document must outlive the table).
    TabellaReport(DocumentoReport& doc, ImpostazioneTabella impostazione);
    // Writes the pages as lists of lines into `pagine` (which must outlive the table); no paper to fill.
    TabellaReport(QList<QStringList>& pagine, ImpostazioneTabella impostazione);

    void riga(const QList<CellaReport>& celle);
    void testo(const QString& testo = QString());
    // The total line (when the table totals) and the closing lines of the last page. A table without rows
    // still gets its heading. The lines `dopo` follow the closing lines; when they do not fit on the page,
    // the page goes on to a new one, which takes the end.
    void chiudi(const QStringList& dopo = {});

    // One line of the report's own, counted; no room asked (the first page begins with it if need be).
    void linea(const QString& testo = QString());
    // After a row: when the page has gone past its lines per page, it closes (its closing lines) and the next
    // page begins with its heading.
    void saltaSeOltre();
    // `righe` more lines must fit in the page's lines per page, else the next page begins (the page closed
    // with its closing lines first when `chiudendo`).
    void spazioPer(int righe, bool chiudendo = false);
    // The rest on a new page (the page closed with its closing lines first when `chiudendo`); with no page
    // begun, the first page.
    void nuovaPagina(bool chiudendo = false);

    // Rows written with riga().
    int righe() const { return righe_; }
    int pagina() const { return pagina_; }
    // Lines written on the current page (heading included), and the lines it counts.
    int righeSullaPagina() const { return scritte_; }
    int righePerPagina() const { return capacita_; }
    // The totals so far, one per column (nullopt for text columns, and for a total past what a record holds).
    const QList<std::optional<Importo>>& totali() const { return totali_; }

    // A row as the table lays it out, and the column headings.
    QString componi(const QList<CellaReport>& celle) const;
    QString titoli() const;

private:
    TabellaReport(DocumentoReport* doc, QList<QStringList>* pagine, ImpostazioneTabella impostazione);
    QString rigaTotali(const QString& etichetta) const;
    void scrivi(const QString& testo);
    void iniziaPagina();
    void chiudiPagina(bool continua);
    void spazioPerUnaRiga();
    int riserva() const;

    DocumentoReport* doc_ = nullptr;
    QList<QStringList>* pagine_ = nullptr;
    ImpostazioneTabella imp_;
    QList<std::optional<Importo>> totali_;
    int righe_ = 0;
    int pagina_ = 0;
    int capacita_ = 0;      // lines of the current page
    int scritte_ = 0;       // lines written on it
    int corpo_ = 0;         // rows and free lines written on it
    bool chiusa_ = false;
};

}  // namespace plimo
