#include "common/ui/disegno_report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImageReader>
#include <QSet>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPen>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plimo {

namespace {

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
        if (fini[size_t(c)] && inizi.at(size_t(c) + 1)) {
            traColonne = *inizi.at(size_t(c) + 1) - *fini[size_t(c)];
            break;
        }
    for (int c = 0; c < colonne; ++c) {
        if (fini[size_t(c)]) continue;
        if (c + 1 < colonne && inizi.at(size_t(c) + 1)) {
            fini[size_t(c)] = *inizi.at(size_t(c) + 1) - traColonne;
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

// A cell's paragraph that its column gives just its own width (a word alone, the column as wide as the word) is
// kept on one line: the layout, rounding, would break its word a letter from the end.
void ParoleIntereNelleCelle(QTextDocument& doc) {
    QList<QTextBlock> intere;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* righe = b.layout();
        if (!righe || righe->lineCount() < 2 || !QTextCursor(b).currentTable()) continue;
        if (righe->maximumWidth() <= righe->lineAt(0).width() + 1) intere.append(b);
    }
    for (const QTextBlock& b : intere) {
        QTextBlockFormat f = b.blockFormat();
        f.setNonBreakableLines(true);
        QTextCursor(b).setBlockFormat(f);
    }
}

}  // namespace

void ImmaginiComeInserite(QTextDocument& doc, int da, int a) {
    QList<std::pair<QTextCursor, QTextCharFormat>> ancorate;
    for (QTextBlock b = doc.findBlock(da); b.isValid() && b.position() < a; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            QTextCharFormat f = fr.charFormat();
            if (!f.isImageFormat() || f.objectIndex() < 0 || fr.position() < da || fr.position() >= a) continue;
            const auto* ancora = qobject_cast<const QTextFrame*>(doc.objectForFormat(f));
            if (!ancora || qobject_cast<const QTextTable*>(ancora) ||
                ancora->frameFormat().position() != QTextFrameFormat::InFlow)
                continue;
            f.setObjectIndex(-1);
            QTextCursor c(&doc);
            c.setPosition(fr.position());
            c.setPosition(fr.position() + fr.length(), QTextCursor::KeepAnchor);
            ancorate.append({c, f});
        }
    // The same marks written again without the object (a format set keeps it).
    for (auto& [c, f] : ancorate)
        c.insertText(QString(c.selectionEnd() - c.selectionStart(), QChar::ObjectReplacementCharacter), f);
}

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

double StringiAllaLarghezza(QTextDocument& doc, double larghezza) {
    const QAbstractTextDocumentLayout& disposizione = *doc.documentLayout();
    // A table wider than the room is narrowed to it, narrowed again while it gains: what a cell cannot give up (a
    // letter of its words) stays.
    for (int giro = 0; giro < 4; ++giro) {
        bool stretta = false;
        for (QTextTable* t : TabelleNelTesto(doc.rootFrame())) {
            const double destra = DestraDellaTabella(*t);
            const double sinistra = std::max(0.0, disposizione.frameBoundingRect(t).left());
            if (destra <= larghezza + 1 || destra <= sinistra) continue;
            stretta = StringiTabella(*t, std::max(0.05, (larghezza - sinistra) / (destra - sinistra))) || stretta;
        }
        if (!stretta) break;
    }
    // Nor does a picture in a cell go past its cell, the table narrowed as it is: narrowed again while its cell,
    // giving up the room the picture took, narrows with it.
    for (int giro = 0; giro < 4 && StringiImmaginiNelleCelle(doc); ++giro) {
    }
    // Nor a picture in the text past the right edge.
    StringiImmaginiNelTesto(doc, larghezza);
    ParoleIntereNelleCelle(doc);
    double destra = 0;
    for (QTextTable* t : TabelleNelTesto(doc.rootFrame())) destra = std::max(destra, DestraDellaTabella(*t));
    return destra;
}

namespace {

// Rich text is laid out once, on a device of this resolution, both to split it into pages and to draw it,
// so that the lines drawn are exactly the lines measured.
constexpr double kDpiRiferimento = 1200;
constexpr double kRifPerMm = kDpiRiferimento / 25.4;
constexpr double kDpiImmagini = 96;

const QPaintDevice& dispositivoRiferimento() {
    static const QImage immagine = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int puntiPerMetro = qRound(kDpiRiferimento / 0.0254);
        i.setDotsPerMeterX(puntiPerMetro);
        i.setDotsPerMeterY(puntiPerMetro);
        return i;
    }();
    return immagine;
}

// The points of a picture a report draws at most, as its data keeps it.
constexpr qint64 kPixelImmagineMassimi = 50000000;

// A report's rich text: the pictures it draws are those its data addresses carry (HtmlDaStampare), never a
// file's, whatever the address names. Any other picture is an empty point: given none, the editor's layout
// would load a file of the picture's name itself.
class DocumentoStampa : public QTextDocument {
protected:
    QVariant loadResource(int tipo, const QUrl& nome) override {
        if (tipo != QTextDocument::ImageResource) return {};
        const QImage immagine = nome.scheme() == QLatin1String("data") ? daIndirizzo(nome) : QImage();
        if (!immagine.isNull()) return immagine;
        QImage vuota(1, 1, QImage::Format_ARGB32);
        vuota.fill(Qt::transparent);
        return vuota;
    }

private:
    static QImage daIndirizzo(const QUrl& nome) {
        const QString indirizzo = nome.toString(QUrl::FullyEncoded);
        const qsizetype virgola = indirizzo.indexOf(QLatin1Char(','));
        if (virgola < 0 || !indirizzo.left(virgola).endsWith(QLatin1String(";base64"))) return {};
        QByteArray dati = QByteArray::fromBase64(QStringView(indirizzo).mid(virgola + 1).toLatin1());
        QBuffer buffer(&dati);
        QImageReader lettore(&buffer);
        const QSize dimensione = lettore.size();
        if (!dimensione.isValid() || qint64(dimensione.width()) * dimensione.height() > kPixelImmagineMassimi) return {};
        return lettore.read();
    }
};

// A rich text laid out for its print: the document, and the scale it is drawn at (below 1 when a table in it is
// wider than the room even when narrowed: the text is then laid out wider and drawn smaller).
struct TestoRiccoImpaginato {
    std::unique_ptr<QTextDocument> doc;
    double scala = 1;
    // The layout's units in a millimetre of paper.
    double perMm() const { return kRifPerMm / scala; }
};

TestoRiccoImpaginato impaginaTestoRicco(const QString& testo, const Carattere& carattere, double larghezza) {
    TestoRiccoImpaginato t;
    t.doc = std::make_unique<DocumentoStampa>();
    QTextDocument& doc = *t.doc;
    doc.documentLayout()->setPaintDevice(const_cast<QPaintDevice*>(&dispositivoRiferimento()));
    doc.setDocumentMargin(0);
    doc.setDefaultFont(CarattereQt(carattere));
    if (Qt::mightBeRichText(testo)) {
        doc.setHtml(testo);
        // Its pictures laid out as those of the page it comes from: a table's words beside a wide picture stay
        // whole, the picture narrowed to its cell below, as the word processor prints it.
        ImmaginiComeInserite(doc, 0, doc.characterCount());
    } else {
        doc.setPlainText(testo);
    }
    const double larga = larghezza * kRifPerMm;
    doc.setTextWidth(larga);
    // Nothing runs past the room on paper, as in every print of rich text.
    const double destra = StringiAllaLarghezza(doc, larga);
    if (destra > larga + 1) {
        t.scala = larga / destra;
        doc.setTextWidth(destra);
    }
    doc.documentLayout()->documentSize();  // lays the whole block out now: its lines are read before drawing
    return t;
}

}  // namespace

QString HtmlDaStampare(const QTextDocument& pagina) {
    // A background of no brush is not written in HTML: a transparent one is, and keeps the paragraph's line.
    std::unique_ptr<QTextDocument> copia;
    for (QTextBlock b = pagina.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        if (!f.hasProperty(QTextFormat::BackgroundBrush) || f.background().style() != Qt::NoBrush) continue;
        if (!copia) copia.reset(pagina.clone());
        QTextBlockFormat trasparente = f;
        trasparente.setBackground(QColor(Qt::transparent));
        QTextCursor(copia->findBlockByNumber(b.blockNumber())).setBlockFormat(trasparente);
    }
    QString html = (copia ? *copia : pagina).toHtml();
    QSet<QString> nomi;
    for (QTextBlock b = pagina.begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().isImageFormat()) nomi.insert(f.fragment().charFormat().toImageFormat().name());
    for (const QString& nome : nomi) {
        if (nome.isEmpty()) continue;
        const QVariant risorsa = pagina.resource(QTextDocument::ImageResource, QUrl(nome));
        QImage immagine = risorsa.value<QImage>();
        if (immagine.isNull()) immagine = risorsa.value<QPixmap>().toImage();
        QByteArray png;
        if (!immagine.isNull()) {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            immagine.save(&buffer, "PNG");
        }
        const QString dati = png.isEmpty() ? QString() : QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
        html.replace(QStringLiteral("src=\"%1\"").arg(nome.toHtmlEscaped()), QStringLiteral("src=\"%1\"").arg(dati));
    }
    return html;
}

namespace {

// Where a block's lines start, in the coordinates of the laid-out document.
QPointF origineRighe(const QTextDocument& doc, const QTextBlock& b) {
    return doc.documentLayout()->blockBoundingRect(b).topLeft() - b.layout()->boundingRect().topLeft();
}

void disegnaTestoRicco(QPainter& p, const ElementoReport& e, double fx, double fy) {
    const TestoRiccoImpaginato impaginato = impaginaTestoRicco(e.testo, e.carattere, e.larghezza);
    const QTextDocument* doc = impaginato.doc.get();
    const double perMm = impaginato.perMm();
    const double largo = e.larghezza * perMm;
    const double inizio = e.scostamento * perMm, fine = inizio + e.altezza * perMm;
    p.save();
    p.translate(e.x * fx, e.y * fy);
    p.scale(fx / perMm, fy / perMm);
    p.setClipRect(QRectF(-largo, 0, 3 * largo, e.altezza * perMm), Qt::IntersectClip);
    p.translate(0, -inizio);
    p.setPen(Qt::black);

    // Qt's layout also draws the last line above its clip: invisible under the painter's clip, yet it would stay
    // in a PDF's text. The lines of a block cut by the top of the slice are drawn one by one, and the layout
    // draws from the end of that block on.
    double alto = inizio + 0.5;  // a hair inside the slice, which begins and ends between lines
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* righe = b.layout();
        if (!righe || righe->lineCount() == 0) continue;
        const QPointF origine = origineRighe(*doc, b);
        const QTextLine prima = righe->lineAt(0);
        if (origine.y() + prima.y() + prima.height() > inizio + 0.5) continue;  // not cut: begins in the slice or below
        const QTextLine ultima = righe->lineAt(righe->lineCount() - 1);
        if (origine.y() + ultima.y() + ultima.height() <= inizio + 0.5) continue;  // wholly above
        for (int i = 0; i < righe->lineCount(); ++i) {
            const QTextLine riga = righe->lineAt(i);
            const double centro = origine.y() + riga.y() + riga.height() / 2;
            if (centro > inizio && centro < fine) riga.draw(&p, origine);
        }
        alto = std::max(alto, doc->documentLayout()->blockBoundingRect(b).bottom() + 0.5);
    }
    if (alto < fine - 0.5) {
        QAbstractTextDocumentLayout::PaintContext contesto;
        contesto.palette.setColor(QPalette::Text, Qt::black);
        contesto.clip = QRectF(-largo, alto, 3 * largo, fine - 0.5 - alto);
        doc->documentLayout()->draw(&p, contesto);
    }
    p.restore();
}

void disegnaImmagine(QPainter& p, const ElementoReport& e, double fx, double fy) {
    const QImage immagine(e.testo);
    if (immagine.isNull()) return;
    double larghezza = e.larghezza, altezza = e.altezza;
    if (larghezza <= 0) larghezza = immagine.width() * 25.4 / kDpiImmagini * e.scala;
    if (altezza <= 0) altezza = immagine.height() * 25.4 / kDpiImmagini * e.scala;
    p.drawImage(QRectF(e.x * fx, e.y * fy, larghezza * fx, altezza * fy), immagine);
}

// A box's outline or a line, with a thin pen.
void disegnaTratto(QPainter& p, const ElementoReport& e, double fx, double fy) {
    constexpr double kSpessoreMm = 0.2;
    p.save();
    p.setPen(QPen(Qt::black, kSpessoreMm * fx));
    p.setBrush(Qt::NoBrush);
    if (e.tipo == ElementoReport::Tipo::Riquadro)
        p.drawRect(QRectF(e.x * fx, e.y * fy, e.larghezza * fx, e.altezza * fy));
    else
        p.drawLine(QPointF(e.x * fx, e.y * fy), QPointF((e.x + e.larghezza) * fx, (e.y + e.altezza) * fy));
    p.restore();
}

QPageLayout impaginazione(const PaginaReport& pagina) {
    const QSizeF verticale(std::min(pagina.larghezza, pagina.altezza), std::max(pagina.larghezza, pagina.altezza));
    return QPageLayout(QPageSize(verticale, QPageSize::Millimeter),
                       pagina.larghezza > pagina.altezza ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Draws every page onto a printer or a PDF writer.
bool disegnaDocumento(QPagedPaintDevice& dispositivo, const DocumentoReport& doc, QString& errore,
                      const Avanzamento& avanzamento) {
    QList<PaginaReport> pagine = doc.pagine();
    if (pagine.isEmpty()) pagine.append(PaginaReport());
    dispositivo.setPageLayout(impaginazione(pagine.first()));
    QPainter p;
    if (!p.begin(&dispositivo)) {
        errore = QStringLiteral("Impossibile iniziare il documento.");
        return false;
    }
    const int totale = static_cast<int>(pagine.size());
    for (int i = 0; i < totale; ++i) {
        if (i > 0) {
            dispositivo.setPageLayout(impaginazione(pagine[i]));
            if (!dispositivo.newPage()) {
                errore = QStringLiteral("Impossibile iniziare la pagina %1.").arg(i + 1);
                p.end();
                return false;
            }
        }
        DisegnaPagina(p, pagine[i]);
        if (avanzamento) avanzamento(i + 1, totale);
    }
    if (!p.end()) {
        errore = QStringLiteral("Impossibile completare il documento.");
        return false;
    }
    return true;
}

Stampanti* stampantiCorrenti = nullptr;

}  // namespace

QFont CarattereQt(const Carattere& carattere) {
    static QHash<QString, QString> famiglie;  // asked of the font database once per name
    auto trovata = famiglie.constFind(carattere.nome);
    if (trovata == famiglie.constEnd()) {
        // A generic name that font dialogs offer ("Sans Serif", "Serif", "Monospace") is the font the screen
        // draws for it; any other name the database does not list (a font not installed) prints in Liberation
        // Mono, the fixed pitch the reports are laid out for.
        static const QStringList generici = {QStringLiteral("sans serif"), QStringLiteral("sans-serif"),
                                             QStringLiteral("sans"),       QStringLiteral("serif"),
                                             QStringLiteral("monospace"),  QStringLiteral("mono")};
        QString famiglia = carattere.nome;
        if (!QFontDatabase::hasFamily(famiglia)) {
            famiglia = generici.contains(carattere.nome.trimmed().toLower()) ? QFontInfo(QFont(carattere.nome)).family()
                                                                             : QString();
            if (!QFontDatabase::hasFamily(famiglia)) famiglia = QStringLiteral("Liberation Mono");
        }
        trovata = famiglie.insert(carattere.nome, famiglia);
    }
    QFont f(*trovata);
    f.setStyleHint(QFont::TypeWriter);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPointSizeF(carattere.punti > 0 ? carattere.punti : 10);
    f.setBold(carattere.grassetto);
    return f;
}

double MisuraTestoQt::interlinea(const Carattere& carattere) const {
    const QFontMetricsF fm(CarattereQt(carattere), &dispositivoRiferimento());
    return fm.lineSpacing() / kRifPerMm;
}

QList<double> MisuraTestoQt::righeTestoRicco(const QString& testo, const Carattere& carattere,
                                             double larghezza) const {
    QList<double> fondi;
    if (testo.isEmpty()) return fondi;
    const TestoRiccoImpaginato impaginato = impaginaTestoRicco(testo, carattere, larghezza);
    const QTextDocument* doc = impaginato.doc.get();
    const double perMm = impaginato.perMm();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* righe = b.layout();
        if (!righe) continue;
        const double origine = origineRighe(*doc, b).y();
        for (int i = 0; i < righe->lineCount(); ++i) {
            const QTextLine riga = righe->lineAt(i);
            fondi << (origine + riga.y() + riga.height()) / perMm;
        }
    }
    std::sort(fondi.begin(), fondi.end());
    fondi.erase(std::unique(fondi.begin(), fondi.end()), fondi.end());
    const double totale = doc->size().height() / perMm;
    if (!fondi.isEmpty() && fondi.last() < totale) fondi.last() = totale;
    return fondi;
}

void UsaMisuraQt() {
    static const MisuraTestoQt misura;
    impostaMisuraTesto(&misura);
}

void DisegnaPagina(QPainter& painter, const PaginaReport& pagina) {
    const double fx = painter.device()->logicalDpiX() / 25.4;
    const double fy = painter.device()->logicalDpiY() / 25.4;
    painter.save();
    painter.setPen(Qt::black);
    // Lines mostly share one font: it is set on the painter only when it changes.
    const Carattere* inUso = nullptr;
    double ascesa = 0;
    for (const auto* elenco : {&pagina.fondo, &pagina.elementi}) {
        for (const ElementoReport& e : *elenco) {
            switch (e.tipo) {
            case ElementoReport::Tipo::Testo:
                if (e.testo.isEmpty()) break;
                if (!inUso || !(*inUso == e.carattere)) {
                    painter.setFont(CarattereQt(e.carattere));
                    ascesa = QFontMetricsF(painter.font(), painter.device()).ascent();
                    inUso = &e.carattere;
                }
                painter.drawText(QPointF(e.x * fx, e.y * fy + ascesa), e.testo);
                break;
            case ElementoReport::Tipo::TestoRicco:
                disegnaTestoRicco(painter, e, fx, fy);
                inUso = nullptr;
                break;
            case ElementoReport::Tipo::Immagine: disegnaImmagine(painter, e, fx, fy); break;
            case ElementoReport::Tipo::Riquadro:
            case ElementoReport::Tipo::Linea: disegnaTratto(painter, e, fx, fy); break;
            }
        }
    }
    painter.restore();
}

bool ScriviPdf(const DocumentoReport& doc, const QString& file, QString& errore, const Avanzamento& avanzamento) {
    QSaveFile uscita(file);
    if (!uscita.open(QIODevice::WriteOnly)) {
        errore = uscita.errorString();
        return false;
    }
    bool riuscito = false;
    {
        QPdfWriter pdf(&uscita);
        pdf.setResolution(static_cast<int>(kDpiRiferimento));
        pdf.setCreator(QStringLiteral("Plimo"));
        riuscito = disegnaDocumento(pdf, doc, errore, avanzamento);
    }
    if (!riuscito) {
        uscita.cancelWriting();
        return false;
    }
    if (!uscita.commit()) {
        errore = uscita.errorString();
        return false;
    }
    return true;
}

QString Stampanti::predefinita() {
    const QString nome = QPrinterInfo::defaultPrinterName();
    if (!nome.isEmpty()) return nome;
    const QStringList installate = QPrinterInfo::availablePrinterNames();
    return installate.isEmpty() ? QString() : installate.first();
}

bool Stampanti::stampa(const DocumentoReport& doc, const QString& stampante, QString& errore,
                       const Avanzamento& avanzamento) {
    if (!QPrinterInfo::availablePrinterNames().contains(stampante)) {
        errore = QStringLiteral("La stampante \"%1\" non è installata.").arg(stampante);
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(stampante);
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat) {
        errore = QStringLiteral("La stampante \"%1\" non è disponibile.").arg(stampante);
        return false;
    }
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("Plimo"));
    if (!disegnaDocumento(printer, doc, errore, avanzamento)) return false;
    if (printer.printerState() == QPrinter::Error) {
        errore = QStringLiteral("La stampante \"%1\" ha segnalato un errore.").arg(stampante);
        return false;
    }
    return true;
}

Stampanti& stampanti() {
    static Stampanti sistema;
    return stampantiCorrenti ? *stampantiCorrenti : sistema;
}

void impostaStampanti(Stampanti* s) { stampantiCorrenti = s; }

}  // namespace plimo
