// What a print wrote into a PDF file, read back as a person sees it: the words of a page with their boxes, the
// text of each page, the box of the red ink (the test pictures are red) on the page drawn from the file.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <optional>

namespace plimo::prova {

// Whether pdftotext and pdftoppm are there to read the files back.
inline bool LettorePdfPresente() {
    for (const char* programma : {"pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programma)).isEmpty()) return false;
    return true;
}

// The words of the first page of a PDF file, each with its box in points from the paper's top left corner.
inline std::multimap<QString, QRectF> ParoleDelPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    std::multimap<QString, QRectF> parole;
    if (!p.waitForFinished(30000)) return parole;
    static const QRegularExpression parola(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = parola.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        parole.emplace(m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return parole;
}

// The text of a PDF file, one entry per page (empty when pdftotext cannot read it).
inline QStringList PagineDelPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    QStringList pagine = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    for (QString& pagina : pagine) pagina = pagina.simplified();
    pagine.removeAll(QString());
    return pagine;
}

// The box of the red ink of the first page of a PDF file (the picture's), in points from the paper's top left
// corner: the page drawn from the file at 144 points to the inch. Nothing when none is drawn.
inline std::optional<QRectF> ScatolaRossa(const QString& pdf) {
    QTemporaryDir cartella;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-f"), QStringLiteral("1"),
                                         QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, cartella.filePath(QStringLiteral("pagina"))});
    if (!p.waitForFinished(30000)) return std::nullopt;
    const QImage pagina(cartella.filePath(QStringLiteral("pagina.png")));
    std::optional<QRect> rosso;
    const QImage rgb = pagina.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* riga = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (qRed(riga[x]) < 200 || qGreen(riga[x]) > 80 || qBlue(riga[x]) > 80) continue;
            rosso = rosso ? rosso->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
        }
    }
    if (!rosso) return std::nullopt;
    return QRectF(rosso->left() / 2.0, rosso->top() / 2.0, rosso->width() / 2.0, rosso->height() / 2.0);
}

// A red picture of `misura` points, as PNG.
inline QByteArray PngRosso(QSize misura) {
    QImage punti(misura, QImage::Format_RGB32);
    punti.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    punti.save(&b, "PNG");
    return png;
}

// Millimetres of paper in PDF points.
inline double PuntiDaMm(double mm) { return mm * 72 / 25.4; }

}  // namespace plimo::prova
