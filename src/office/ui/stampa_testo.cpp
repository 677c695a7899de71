#include "office/ui/stampa_testo.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/ui/disegno_report.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextDocument>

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
    doc_->setPageSize(Contenuto(pagina_));
}

ImpaginazioneTesto::~ImpaginazioneTesto() = default;

int ImpaginazioneTesto::pagine() const { return std::max(1, doc_->pageCount()); }

void ImpaginazioneTesto::disegna(QPainter& painter, int numero) const {
    const QSizeF area = Contenuto(pagina_);
    const QRectF ritaglio(0, (numero - 1) * area.height(), area.width(), area.height());
    painter.save();
    painter.translate(pagina_.sinistro, pagina_.superiore - ritaglio.top());
    painter.setClipRect(ritaglio, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext contesto;
    contesto.clip = ritaglio;
    contesto.palette.setColor(QPalette::Text, Qt::black);
    doc_->documentLayout()->draw(&painter, contesto);
    painter.restore();
}

// A PDF file being written: the jobs added go in one after another, each from a new sheet; chiudi() writes the
// file, or leaves the one that was there when anything failed.
class StampanteScrittura::UscitaPdf {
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

StampanteScrittura::StampanteScrittura() = default;
StampanteScrittura::~StampanteScrittura() = default;

QStringList StampanteScrittura::nomi() { return QPrinterInfo::availablePrinterNames(); }

QString StampanteScrittura::predefinita() { return stampanti().predefinita(); }

namespace {

QString FilePdfScelto() {
    return servizi().scegliFileDaSalvare(QStringLiteral("Salva"), QString(), QStringLiteral("PDF (*.pdf)"));
}

}  // namespace

bool StampanteScrittura::apriSerie() {
    serie_.reset();
    if (!predefinita().isEmpty()) return true;
    const QString file = FilePdfScelto();
    if (file.isEmpty()) return false;
    serie_ = std::make_unique<UscitaPdf>(file);
    return true;
}

bool StampanteScrittura::chiudiSerie() {
    if (!serie_) return true;
    const bool ok = serie_->chiudi();
    serie_.reset();
    return ok;
}

bool StampanteScrittura::stampa(const ImpaginazioneTesto& imp, const QList<int>& sequenza, const QString& stampante) {
    if (sequenza.isEmpty()) return false;
    const QString nome = stampante.isEmpty() ? predefinita() : stampante;
    if (nome.isEmpty()) {
        // No printer: the PDF file takes its place, the run's when one is open.
        if (serie_) return serie_->aggiungi(imp, sequenza);
        const QString file = FilePdfScelto();
        if (file.isEmpty()) return false;
        UscitaPdf pdf(file);
        pdf.aggiungi(imp, sequenza);
        return pdf.chiudi();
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
