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
#pragma once

#include "common/importo.h"
#include "common/report/documento_report.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace plimo {

enum class Allineamento { Sinistra, Destra, Centro };

struct ColonnaReport {
    QString titolo;
    int larghezza = 10;  // characters
    Allineamento allineamento = Allineamento::Sinistra;
    bool importo = false;  // amounts, written by Importo::testo() and totalled when the table totals

    static ColonnaReport testo(const QString& titolo, int larghezza, Allineamento a = Allineamento::Sinistra) {
        return {titolo, larghezza, a, false};
    }
    static ColonnaReport importi(const QString& titolo, int larghezza) {
        return {titolo, larghezza, Allineamento::Destra, true};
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

struct ImpostazioneTabella {
    QList<ColonnaReport> colonne;
    // The lines above the column headings on page `pagina` (from 1).
    std::function<QStringList(int pagina)> intestazione;
    // The lines closing every page.
    QStringList piede;
    // The amount columns are totalled: carried from page to page and closed by the total line. An empty
    // text leaves its line out.
    bool totali = false;
    QString aRiportare = QStringLiteral("A riportare");
    QString riporto = QStringLiteral("Riporto");
    QString totale = QStringLiteral("Totale");
    // 0: the print settings' lines per page.
    int righePerPagina = 0;
};

class TabellaReport {
public:
    // Writes into `doc` from its current line (the document must outlive the table).
    TabellaReport(DocumentoReport& doc, ImpostazioneTabella impostazione);

    void riga(const QList<CellaReport>& celle);
    void testo(const QString& testo = QString());
    // The total line (when the table totals) and the closing lines of the last page. A table without rows
    // still gets its heading. The lines `dopo` follow the closing lines; when they do not fit on the page,
    // the page goes on to a new one, which takes the end.
    void chiudi(const QStringList& dopo = {});

    // Rows written with riga().
    int righe() const { return righe_; }
    int pagina() const { return pagina_; }
    // The totals so far, one per column (nullopt for text columns, and for a total past what a record holds).
    const QList<std::optional<Importo>>& totali() const { return totali_; }

    // A row as the table lays it out, and the column headings.
    QString componi(const QList<CellaReport>& celle) const;
    QString titoli() const;

private:
    QString rigaTotali(const QString& etichetta) const;
    void scrivi(const QString& testo);
    void iniziaPagina();
    void chiudiPagina(bool continua);
    void spazioPerUnaRiga();
    int riserva() const;

    DocumentoReport& doc_;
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
