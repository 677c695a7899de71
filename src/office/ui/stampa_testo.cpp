#include "office/ui/stampa_testo.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/ui/disegno_report.h"
#include "office/serie_lettere.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace plimo {

namespace {

constexpr double kTwipPerPollice = 1440;
constexpr int kPuntiPerMetro = 56693;  // 1440 to the inch

StampanteScrittura*& stampanteLegata() {
    static StampanteScrittura* s = nullptr;
    return s;
}

QSizeF Contenuto(const RecPagina& p) {
    return QSizeF(std::max(1, p.larghezza - p.sinistro - p.destro), std::max(1, p.lunghezza - p.superiore - p.inferiore));
}

QPageSize Formato(const RecPagina& p) {
    return QPageSize(QSizeF(p.larghezza / kTwipPerPollice, p.lunghezza / kTwipPerPollice), QPageSize::Inch);
}

// Draws the pages of `sequenza` on `dispositivo` through `painter`; `nuova` starts a sheet.
template <class NuovaPagina>
void Disegna(QPainter& painter, const ImpaginazioneTesto& imp, const QList<int>& sequenza, double risoluzione,
             NuovaPagina nuova) {
    for (int i = 0; i < sequenza.size(); ++i) {
        if (i > 0) nuova();
        painter.save();
        painter.scale(risoluzione / kTwipPerPollice, risoluzione / kTwipPerPollice);
        imp.disegna(painter, sequenza[i]);
        painter.restore();
    }
}

}  // namespace

ImpaginazioneTesto::ImpaginazioneTesto(const QTextDocument& doc, const RecPagina& pagina)
    : pagina_(pagina), dispositivo_(1, 1, QImage::Format_RGB32), doc_(doc.clone()) {
    dispositivo_.setDotsPerMeterX(kPuntiPerMetro);
    dispositivo_.setDotsPerMeterY(kPuntiPerMetro);
    doc_->documentLayout()->setPaintDevice(&dispositivo_);
    doc_->setDocumentMargin(0);
    const QSizeF area = Contenuto(pagina_);
    doc_->setPageSize(area);
    // Nothing runs past the paper's right margin: tables and pictures wider than the writing width (given for a
    // wider page) are narrowed to it on the paper, the document keeping its widths. A table that still does not
    // fit (more columns than the paper has room for letters) takes the whole text down with it: the pages are
    // laid out as wide as it is and drawn smaller.
    const double destra = StringiAllaLarghezza(*doc_, area.width());
    if (destra > area.width() + 1) {
        scala_ = area.width() / destra;
        doc_->setPageSize(area / scala_);
    }
    // The paragraphs of more than one line, which may run from one page into the next, as laid out at last.
    doc_->documentLayout()->documentSize();
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next())
        if (b.layout() && b.layout()->lineCount() > 1) paragrafiLunghi_.append(b);
}

ImpaginazioneTesto::~ImpaginazioneTesto() = default;

int ImpaginazioneTesto::pagine() const { return std::max(1, doc_->pageCount()); }

void ImpaginazioneTesto::disegna(QPainter& painter, int numero) const {
    const QSizeF area = doc_->pageSize();
    const QRectF ritaglio(0, (numero - 1) * area.height(), area.width(), area.height());
    painter.save();
    painter.translate(pagina_.sinistro, pagina_.superiore);
    painter.scale(scala_, scala_);
    painter.translate(0, -ritaglio.top());
    painter.setClipRect(ritaglio, Qt::IntersectClip);
    // The layout draws the line that ends where its clip begins or begins where it ends, and the last line above
    // the clip of a paragraph that goes on into it: lines of another page, invisible under the painter's clip yet
    // in the PDF's text twice. Its clip stands a hair inside the page, and a paragraph begun on an earlier page is
    // left to be drawn here line by line, from its first line on this page; its rule and background with it.
    const double alto = ritaglio.top() + 0.5, basso = ritaglio.bottom() - 0.5;
    QAbstractTextDocumentLayout& disposizione = *doc_->documentLayout();
    QList<QTextBlock> iniziati;
    for (QTextBlock b : paragrafiLunghi_) {
        const QRectF r = disposizione.blockBoundingRect(b);
        if (b.isVisible() && r.top() < ritaglio.top() - 0.5 && r.bottom() > alto) {
            b.setVisible(false);
            iniziati.append(b);
        }
    }
    QAbstractTextDocumentLayout::PaintContext contesto;
    contesto.clip = QRectF(ritaglio.left(), alto, ritaglio.width(), basso - alto);
    contesto.palette.setColor(QPalette::Text, Qt::black);
    disposizione.draw(&painter, contesto);
    for (QTextBlock& b : iniziati) {
        b.setVisible(true);
        const QTextLayout* righe = b.layout();
        const QRectF r = disposizione.blockBoundingRect(b);
        const QTextBlockFormat f = b.blockFormat();
        if (f.background().style() != Qt::NoBrush) painter.fillRect(r & ritaglio, f.background());
        const QPointF origine = r.topLeft() - righe->boundingRect().topLeft();
        painter.setPen(Qt::black);
        for (int i = 0; i < righe->lineCount(); ++i) {
            const QTextLine riga = righe->lineAt(i);
            const double su = origine.y() + riga.y();
            if (su + riga.height() > alto && su < basso) riga.draw(&painter, origine);
        }
        if (f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) && r.bottom() < basso) {
            const double larga = f.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth).value(r.width());
            painter.setPen(contesto.palette.color(QPalette::Dark));
            painter.drawLine(QLineF(r.center().x() - larga / 2, r.bottom(), r.center().x() + larga / 2, r.bottom()));
        }
    }
    painter.restore();
}

namespace {

// A PDF file being written: the jobs added go in one after another, each from a new sheet; chiudi() writes the
// file, or leaves the one that was there when anything failed.
class UscitaPdf {
public:
    explicit UscitaPdf(const QString& file) : file_(file), uscita_(file) {}

    bool aggiungi(const ImpaginazioneTesto& imp, const QList<int>& sequenza) {
        if (!ok_) return false;
        if (!pdf_) {
            ok_ = uscita_.open(QIODevice::WriteOnly);
            if (!ok_) return false;
            pdf_ = std::make_unique<QPdfWriter>(&uscita_);
            pdf_->setResolution(1200);
            pdf_->setPageSize(Formato(imp.pagina()));
            pdf_->setPageMargins(QMarginsF(0, 0, 0, 0));
            ok_ = painter_.begin(pdf_.get());
            if (!ok_) return false;
        } else {
            pdf_->newPage();
        }
        Disegna(painter_, imp, sequenza, pdf_->resolution(), [this] { pdf_->newPage(); });
        return true;
    }

    bool chiudi() {
        if (painter_.isActive()) ok_ = painter_.end() && ok_;
        if (ok_ && pdf_) ok_ = uscita_.commit();
        if (!ok_) Messaggio(QStringLiteral("Impossibile salvare il file: ") + file_, 48, QString());
        return ok_;
    }

private:
    QString file_;
    QSaveFile uscita_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPainter painter_;
    bool ok_ = true;
};

}  // namespace

StampanteScrittura::StampanteScrittura() = default;
StampanteScrittura::~StampanteScrittura() = default;

QStringList StampanteScrittura::nomi() { return QPrinterInfo::availablePrinterNames(); }

QString StampanteScrittura::predefinita() { return stampanti().predefinita(); }

namespace {

QString FilePdfScelto() {
    return servizi().scegliFileDaSalvare(QStringLiteral("Salva"), QString(), QStringLiteral("PDF (*.pdf)"));
}

}  // namespace

QString StampanteScrittura::fileLettera(int numero) const {
    const QFileInfo base(serie_);
    const QString nome = base.completeBaseName() + QLatin1Char('-') +
                         QString::number(numero).rightJustified(int(QString::number(lettere_).size()), QLatin1Char('0')) +
                         QStringLiteral(".pdf");
    return base.dir().filePath(nome);
}

bool StampanteScrittura::apriSerie(int lettere) {
    serie_.clear();
    if (!predefinita().isEmpty() || lettere <= 0) return true;
    const QString file = FilePdfScelto();
    if (file.isEmpty()) return false;
    serie_ = file;
    lettere_ = lettere;
    scritte_ = 0;
    // The dialog asked about the name chosen only: letters of an earlier run are replaced only when the user says so.
    for (int i = 1; i <= lettere; ++i) {
        if (!QFileInfo::exists(fileLettera(i))) continue;
        if (Messaggio(QStringLiteral("Il file %1 esiste già. Sostituire i file delle lettere?")
                          .arg(QDir::toNativeSeparators(fileLettera(i))),
                      36, QStringLiteral("Salva")) != 6) {
            serie_.clear();
            return false;
        }
        break;
    }
    return true;
}

bool StampanteScrittura::chiudiSerie() {
    if (serie_.isEmpty()) return true;
    // The set is named whole: the letters of this run, and those of an earlier one left beside them.
    QStringList scritte;
    for (int i = 1; i <= scritte_; ++i) scritte << QFileInfo(fileLettera(i)).absoluteFilePath();
    if (scritte_ > 0) Messaggio(FineDellaSerie(scritte, FileDellaSerie(serie_)), 64, QStringLiteral("Salva"));
    serie_.clear();
    return true;
}

bool StampanteScrittura::stampa(const ImpaginazioneTesto& imp, const QList<int>& sequenza, const QString& stampante) {
    if (sequenza.isEmpty()) return false;
    const QString nome = stampante.isEmpty() ? predefinita() : stampante;
    if (nome.isEmpty()) {
        // No printer: a PDF file takes its place, the run's next letter's when a run is open.
        const QString file = serie_.isEmpty() ? FilePdfScelto() : fileLettera(scritte_ + 1);
        if (file.isEmpty()) return false;
        UscitaPdf pdf(file);
        pdf.aggiungi(imp, sequenza);
        if (!pdf.chiudi()) return false;
        if (!serie_.isEmpty()) ++scritte_;
        return true;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(nome);
    printer.setFullPage(true);
    printer.setPageSize(Formato(imp.pagina()));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&printer)) {
        Messaggio(QStringLiteral("Stampante non disponibile: ") + nome, 48, QString());
        return false;
    }
    Disegna(painter, imp, sequenza, printer.resolution(), [&] { printer.newPage(); });
    return painter.end();
}

StampanteScrittura& stampanteScrittura() {
    static StampanteScrittura sistema;
    return stampanteLegata() ? *stampanteLegata() : sistema;
}

void impostaStampanteScrittura(StampanteScrittura* s) { stampanteLegata() = s; }

}  // namespace plimo
