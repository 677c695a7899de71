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
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace plimo {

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

std::unique_ptr<QTextDocument> impaginaTestoRicco(const QString& testo, const Carattere& carattere,
                                                  double larghezza) {
    std::unique_ptr<QTextDocument> doc = std::make_unique<DocumentoStampa>();
    doc->documentLayout()->setPaintDevice(const_cast<QPaintDevice*>(&dispositivoRiferimento()));
    doc->setDocumentMargin(0);
    doc->setDefaultFont(CarattereQt(carattere));
    if (Qt::mightBeRichText(testo))
        doc->setHtml(testo);
    else
        doc->setPlainText(testo);
    doc->setTextWidth(larghezza * kRifPerMm);
    doc->documentLayout()->documentSize();  // lays the whole block out now: its lines are read before drawing
    return doc;
}


}  // namespace

QString HtmlDaStampare(const QTextDocument& pagina) {
    QString html = pagina.toHtml();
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
    const auto doc = impaginaTestoRicco(e.testo, e.carattere, e.larghezza);
    const double largo = e.larghezza * kRifPerMm;
    const double inizio = e.scostamento * kRifPerMm, fine = inizio + e.altezza * kRifPerMm;
    p.save();
    p.translate(e.x * fx, e.y * fy);
    p.scale(fx / kRifPerMm, fy / kRifPerMm);
    p.setClipRect(QRectF(-largo, 0, 3 * largo, e.altezza * kRifPerMm), Qt::IntersectClip);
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
    const auto doc = impaginaTestoRicco(testo, carattere, larghezza);
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* righe = b.layout();
        if (!righe) continue;
        const double origine = origineRighe(*doc, b).y();
        for (int i = 0; i < righe->lineCount(); ++i) {
            const QTextLine riga = righe->lineAt(i);
            fondi << (origine + riga.y() + riga.height()) / kRifPerMm;
        }
    }
    std::sort(fondi.begin(), fondi.end());
    fondi.erase(std::unique(fondi.begin(), fondi.end()), fondi.end());
    const double totale = doc->size().height() / kRifPerMm;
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
