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

// The tables of `f` standing in the text (not within another table), those of its boxes included.
QList<QTextTable*> TabelleNelTesto(QTextFrame* f) {
    QList<QTextTable*> elenco;
    for (QTextFrame* figlio : f->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(figlio)) elenco.append(t);
        else elenco += TabelleNelTesto(figlio);
    }
    return elenco;
}

// Layout units to a 96-dpi screen's points, on the device `disposizione` lays out for.
double PuntiPerSchermo(const QAbstractTextDocumentLayout& disposizione) {
    const QPaintDevice* dispositivo = disposizione.paintDevice();
    return dispositivo && dispositivo->logicalDpiX() > 0 ? dispositivo->logicalDpiX() / 96.0 : 1.0;
}

// Gives each picture of the paragraphs from `b` on, while `dentro` holds for them, the format `nuovo` makes of
// its own (none: it stays as it is). Whether any changed.
bool CambiaImmagini(
    QTextDocument& doc, QTextBlock b, const std::function<bool(const QTextBlock&)>& dentro,
    const std::function<std::optional<QTextImageFormat>(const QTextBlock&, const QTextImageFormat&)>& nuovo) {
    QList<std::pair<QTextCursor, QTextImageFormat>> immagini;
    for (; b.isValid() && dentro(b); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.charFormat().isImageFormat()) continue;
            const std::optional<QTextImageFormat> f = nuovo(b, fr.charFormat().toImageFormat());
            if (!f) continue;
            QTextCursor c(&doc);
            c.setPosition(fr.position());
            c.setPosition(fr.position() + fr.length(), QTextCursor::KeepAnchor);
            immagini.append({c, *f});
        }
    for (auto& [c, f] : immagini) c.setCharFormat(f);
    return !immagini.isEmpty();
}

// The size the picture `f` of `doc` is drawn at, in points of a 96-dpi screen: the one given to it, or its own
// (one side given, the other kept in proportion). Empty when not known.
QSizeF MisuraImmagine(const QTextDocument& doc, const QTextImageFormat& f) {
    if (f.width() > 0 && f.height() > 0) return {f.width(), f.height()};
    const QVariant risorsa = doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
    const QSizeF propria = risorsa.typeId() == QMetaType::QPixmap ? QSizeF(risorsa.value<QPixmap>().size())
                                                                   : QSizeF(risorsa.value<QImage>().size());
    if (propria.isEmpty()) return {};
    if (f.width() > 0) return {f.width(), propria.height() * f.width() / propria.width()};
    if (f.height() > 0) return {propria.width() * f.height() / propria.height(), f.height()};
    return propria;
}

// The picture `f`, drawn at `misura`, given that size times `fattore`.
QTextImageFormat Scalata(QTextImageFormat f, const QSizeF& misura, double fattore) {
    f.setWidth(misura.width() * fattore);
    f.setHeight(misura.height() * fattore);
    return f;
}

// Narrows the table `t` by `fattore`: every width given to it, to its columns and to the tables within its
// cells, and every picture in it, in proportion. False when it holds nothing that can be narrowed.
bool StringiTabella(QTextTable& t, double fattore) {
    bool stretta = false;
    const auto stringi = [&](const QTextLength& l) {
        if (l.type() != QTextLength::FixedLength) return l;
        stretta = true;
        return QTextLength(QTextLength::FixedLength, l.rawValue() * fattore);
    };
    const std::function<void(QTextFrame*)> tabella = [&](QTextFrame* f) {
        if (auto* interna = qobject_cast<QTextTable*>(f)) {
            QTextTableFormat formato = interna->format();
            QList<QTextLength> colonne = formato.columnWidthConstraints();
            for (QTextLength& l : colonne) l = stringi(l);
            formato.setColumnWidthConstraints(colonne);
            formato.setWidth(stringi(formato.width()));
            interna->setFormat(formato);
        }
        for (QTextFrame* figlio : f->childFrames()) tabella(figlio);
    };
    tabella(&t);
    const int fine = t.lastPosition();
    const bool immagini = CambiaImmagini(
        *t.document(), t.firstCursorPosition().block(), [fine](const QTextBlock& b) { return b.position() < fine; },
        [fattore](const QTextBlock& b, QTextImageFormat f) -> std::optional<QTextImageFormat> {
            // One at its own size, or given one side only, narrowed from the size it is drawn at.
            const QSizeF misura = MisuraImmagine(*b.document(), f);
            if (misura.isEmpty()) return std::nullopt;
            return Scalata(f, misura, fattore);
        });
    return stretta || immagini;
}

// Where a paragraph's lines start, in the units of its layout: a list item's or an indented paragraph's after its
// indent.
double InizioDelleRighe(const QAbstractTextDocumentLayout& disposizione, const QTextBlock& b) {
    const QTextLayout* righe = b.layout();
    const double rientro = righe && righe->lineCount() > 0 ? righe->lineAt(0).x() : 0.0;
    return disposizione.blockBoundingRect(b).left() + rientro;
}

// The picture `f` narrowed in proportion to `spazio` (units of the layout, `scala` of them a point); none when it
// fits, has no size or no room is left.
std::optional<QTextImageFormat> StrettaA(const QTextDocument& doc, QTextImageFormat f, double spazio, double scala) {
    const QSizeF misura = MisuraImmagine(doc, f);
    if (misura.isEmpty() || spazio <= 0 || misura.width() * scala <= spazio + 1) return std::nullopt;
    return Scalata(f, misura, spazio / (misura.width() * scala));
}

// Narrows the pictures standing in the text of `doc` (not in a table) that are wider than `larghezza` (in the
// units of its layout) from where their paragraph starts, keeping their proportions.
void StringiImmaginiNelTesto(QTextDocument& doc, double larghezza) {
    const QAbstractTextDocumentLayout& disposizione = *doc.documentLayout();
    const double scala = PuntiPerSchermo(disposizione);
    CambiaImmagini(
        doc, doc.begin(), [](const QTextBlock&) { return true; },
        [&](const QTextBlock& b, QTextImageFormat f) -> std::optional<QTextImageFormat> {
            if (QTextCursor(b).currentTable()) return std::nullopt;
            return StrettaA(doc, f, larghezza - std::max(0.0, InizioDelleRighe(disposizione, b)), scala);
        });
}

// Where the room of the cells ending in each column of `t` ends on the right, as laid out: where the lines of
// their paragraphs end (those of the tables within them apart), leaving out a line a picture wider than its
// cell stretched past it. For a column where every line is such: where the next column's text starts less the
// room between two columns' texts, as measured between two others or as the table's format gives it; or, for
// the last one, where the table ends less its lines, spacing and padding.
std::vector<std::optional<double>> FiniDelleColonne(QTextTable& t) {
    QAbstractTextDocumentLayout& disposizione = *t.document()->documentLayout();
    const double scala = PuntiPerSchermo(disposizione);
    const int colonne = t.columns();
    std::vector<std::optional<double>> fini(size_t(std::max(0, colonne))), inizi(size_t(std::max(0, colonne)));
    const auto piu = [](std::optional<double>& v, double x) { v = v ? std::min(*v, x) : x; };
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c < colonne; ++c) {
            const QTextTableCell cella = t.cellAt(r, c);
            if (cella.row() != r || cella.column() != c) continue;
            const int ultima = std::min(colonne, c + cella.columnSpan()) - 1;
            for (QTextBlock b = cella.firstCursorPosition().block(); b.isValid() && b.position() <= cella.lastPosition();
                 b = b.next()) {
                if (QTextCursor(b).currentTable() != &t) continue;
                const double sinistra = disposizione.blockBoundingRect(b).left();
                if (b == cella.firstCursorPosition().block()) piu(inizi[size_t(c)], sinistra);
                const QTextLayout* righe = b.layout();
                for (int i = 0; righe && i < righe->lineCount(); ++i) {
                    const QTextLine riga = righe->lineAt(i);
                    if (riga.naturalTextWidth() < riga.width() - 0.5)
                        piu(fini[size_t(ultima)], sinistra + riga.x() + riga.width());
                }
            }
        }
    const QTextTableFormat f = t.format();
    const double contorno = (f.cellPadding() + 2 * f.border() + f.cellSpacing()) * scala;
    double traColonne = contorno + f.cellPadding() * scala;
    for (int c = 0; c + 1 < colonne; ++c)
        if (fini[size_t(c)] && inizi[size_t(c) + 1]) {
            traColonne = *inizi[size_t(c) + 1] - *fini[size_t(c)];
            break;
        }
    for (int c = 0; c < colonne; ++c) {
        if (fini[size_t(c)]) continue;
        if (c + 1 < colonne && inizi[size_t(c) + 1]) {
            fini[size_t(c)] = *inizi[size_t(c) + 1] - traColonne;
        } else if (c + 1 == colonne && inizi[0]) {
            // The table's box starts where its first column's text does, as wide as the whole table.
            fini[size_t(c)] = *inizi[0] + disposizione.frameBoundingRect(&t).width() - 2 * contorno;
        }
    }
    return fini;
}

// Narrows each picture standing in a table cell that is wider than the room the cell gives it from where its
// paragraph's lines start, keeping its proportions. Whether any changed.
bool StringiImmaginiNelleCelle(QTextDocument& doc) {
    const QAbstractTextDocumentLayout& disposizione = *doc.documentLayout();
    const double scala = PuntiPerSchermo(disposizione);
    QHash<QTextTable*, std::vector<std::optional<double>>> fini;
    return CambiaImmagini(
        doc, doc.begin(), [](const QTextBlock&) { return true; },
        [&](const QTextBlock& b, QTextImageFormat f) -> std::optional<QTextImageFormat> {
            const QTextCursor dove(b);
            QTextTable* t = dove.currentTable();
            if (!t) return std::nullopt;
            const QTextTableCell cella = t->cellAt(dove);
            auto it = fini.find(t);
            if (it == fini.end()) it = fini.insert(t, FiniDelleColonne(*t));
            const int ultima = std::min(t->columns(), cella.column() + cella.columnSpan()) - 1;
            if (ultima < 0 || !(*it)[size_t(ultima)]) return std::nullopt;
            return StrettaA(doc, f, *(*it)[size_t(ultima)] - InizioDelleRighe(disposizione, b), scala);
        });
}

}  // namespace

double DestraDellaTabella(QTextTable& t) {
    QAbstractTextDocumentLayout* disposizione = t.document()->documentLayout();
    double destra = 0;
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c < t.columns(); ++c) {
            const QTextTableCell cella = t.cellAt(r, c);
            if (cella.row() != r || cella.column() != c) continue;
            destra = std::max(destra, disposizione->blockBoundingRect(cella.firstCursorPosition().block()).right());
        }
    return destra + (t.format().cellPadding() + t.format().border()) * PuntiPerSchermo(*disposizione);
}

namespace {

// How far the tables of `doc` reach to the right, as it is laid out.
double DestraDelleTabelle(QTextDocument& doc) {
    double destra = 0;
    for (QTextTable* t : TabelleNelTesto(doc.rootFrame())) destra = std::max(destra, DestraDellaTabella(*t));
    return destra;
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
    // No column goes past the paper's right margin: a table wider than the writing width (its columns given
    // for a wider page) is narrowed to it on the paper, the document keeping its widths. Narrowed again while
    // it gains: what a cell cannot give up (a letter of its words) stays.
    for (int giro = 0; giro < 4; ++giro) {
        bool stretta = false;
        for (QTextTable* t : TabelleNelTesto(doc_->rootFrame())) {
            const double destra = DestraDellaTabella(*t);
            const double sinistra = std::max(0.0, doc_->documentLayout()->frameBoundingRect(t).left());
            if (destra <= area.width() + 1 || destra <= sinistra) continue;
            stretta = StringiTabella(*t, std::max(0.05, (area.width() - sinistra) / (destra - sinistra))) || stretta;
        }
        if (!stretta) break;
    }
    // Nor does a picture in a cell go past its cell, the table narrowed as it is: narrowed again while its cell,
    // giving up the room the picture took, narrows with it.
    for (int giro = 0; giro < 4 && StringiImmaginiNelleCelle(*doc_); ++giro) {
    }
    // No picture in the text goes past the right margin either.
    StringiImmaginiNelTesto(*doc_, area.width());
    // A table that still does not fit (more columns than the paper has room for letters) takes the whole text
    // down with it: the pages are laid out as wide as it is and drawn smaller.
    const double destra = DestraDelleTabelle(*doc_);
    if (destra > area.width() + 1) {
        scala_ = area.width() / destra;
        doc_->setPageSize(area / scala_);
    }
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
    QAbstractTextDocumentLayout::PaintContext contesto;
    contesto.clip = ritaglio;
    contesto.palette.setColor(QPalette::Text, Qt::black);
    doc_->documentLayout()->draw(&painter, contesto);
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
