// What the editor's document draws and reads beyond its text: its pictures, decoded once within the caps and
// bounded by what they decode to rather than by what their headers say, and the style sheets an HTML text
// names, each counted toward the caps before it is read.
#include "office/file_documento.h"
#include "office/limiti_documento.h"
#include "office/ui/documento_qt.h"

#include <QBuffer>
#include <QImageReader>
#include <QTextEdit>

#include <algorithm>

namespace plimo {

namespace {

// The scans of a JPEG picture (its start-of-scan marks: within the coded data a 0xFF is always followed by 0
// or a restart mark, so each one is a scan; a thumbnail's count too, a little over rather than under).
qsizetype ScansioniJpeg(const QByteArray& dati) { return dati.count(QByteArrayView("\xFF\xDA", 2)); }

// The decoders' memory cap is one for the whole program: it is set for one picture and given back as it was
// once that picture is decoded, so that no other picture of the program is held to it.
class LimiteDecodifica {
public:
    explicit LimiteDecodifica(int megabyte) : prima_(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(megabyte);
    }
    ~LimiteDecodifica() { QImageReader::setAllocationLimit(prima_); }
    LimiteDecodifica(const LimiteDecodifica&) = delete;
    LimiteDecodifica& operator=(const LimiteDecodifica&) = delete;

private:
    int prima_;
};

}  // namespace

const QImage& ImmagineMancante() {
    static const QImage mancante = [] {
        QImage i(1, 1, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::transparent);
        i.setText(QStringLiteral("plimo-mancante"), QStringLiteral("1"));
        return i;
    }();
    return mancante;
}

std::optional<ImmagineDocumento> DecodificaImmagine(const QByteArray& dati, const LimitiDocumento& l, ContoImmagini& conto,
                                                    LimiteSuperato* superato) {
    const auto oltre = [&](LimiteSuperato limite) -> std::optional<ImmagineDocumento> {
        if (superato) *superato = limite;
        return std::nullopt;
    };
    QBuffer buffer;
    buffer.setData(dati);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lettore(&buffer);
    if (!lettore.canRead()) return std::nullopt;
    const QByteArray formato = lettore.format();
    // Each scan of a progressive JPEG is decoded over the whole picture.
    if (formato == "jpeg" && ScansioniJpeg(dati) > l.scansioniMassime) return oltre(LimiteSuperato::ScansioniImmagine);
    // The size as the file gives it, before anything is decoded: a first look, since it may understate.
    const QSize dimensione = lettore.size();
    const qint64 pixel = dimensione.isValid() ? qint64(dimensione.width()) * dimensione.height() : 0;
    if (pixel > l.pixelImmagineMassimi) return oltre(LimiteSuperato::PixelImmagine);
    conto.byte += dati.size();
    if (++conto.immagini > l.immaginiMassime) return oltre(LimiteSuperato::Immagini);
    if (conto.byte > l.byteImmaginiMassimi) return oltre(LimiteSuperato::ByteImmagini);
    if (conto.pixel + pixel > l.pixelImmaginiMassimi) return oltre(LimiteSuperato::PixelImmagini);
    // The decoding may take no more memory than the points left to the document, four bytes each, nor than the
    // points the header declared, at the widest form a decoder keeps them in (sixteen bytes each): a picture
    // larger than its header says is refused before it is decoded, and cannot be drawn.
    const qint64 restanti = std::min(l.pixelImmagineMassimi, l.pixelImmaginiMassimi - conto.pixel);
    qint64 memoria = restanti * 4;
    if (dimensione.isValid()) memoria = std::min(memoria, std::max<qint64>(pixel * 16, 1 << 20));
    const LimiteDecodifica limite(int(std::clamp<qint64>((memoria + (1 << 20) - 1) >> 20, 1, 1 << 20)));
    const QSize tenuta =
        dimensione.scaled(l.latoImmagineMassimo, l.latoImmagineMassimo, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const bool ridotta = dimensione.isValid() && tenuta.width() < dimensione.width();
    if (ridotta) lettore.setScaledSize(tenuta);
    QImage immagine = lettore.read();
    if (immagine.isNull()) {
        // Refused for the memory the document had left (its header understating it), or bytes that cannot be
        // drawn.
        if (restanti < l.pixelImmagineMassimi) return oltre(LimiteSuperato::PixelImmagini);
        return std::nullopt;
    }
    // The points counted are those decoded: a header that understates them counts for nothing.
    const qint64 decodificati = std::max(pixel, qint64(immagine.width()) * immagine.height());
    if (decodificati > l.pixelImmagineMassimi) return oltre(LimiteSuperato::PixelImmagine);
    conto.pixel += decodificati;
    if (conto.pixel > l.pixelImmaginiMassimi) return oltre(LimiteSuperato::PixelImmagini);
    const bool comeDetto = dimensione.isValid() && immagine.size() == (ridotta ? tenuta : dimensione);
    if (std::max(immagine.width(), immagine.height()) > l.latoImmagineMassimo)
        immagine = immagine.scaled(l.latoImmagineMassimo, l.latoImmagineMassimo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // In the form the screen draws without converting it.
    immagine.convertTo(immagine.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    ImmagineDocumento risultato;
    const bool jpeg = formato == "jpeg";
    if (jpeg) immagine.setText(QStringLiteral("plimo-formato"), QStringLiteral("jpeg"));
    risultato.immagine = immagine;
    if (!ridotta && comeDetto && (jpeg || formato == "png")) risultato.dati = dati;
    return risultato;
}

void DocumentoScrittura::iniziaCaricamento(const QString& cartella, const ContoImmagini& conto) {
    cartella_ = cartella;
    conto_ = conto;
}

QVariant DocumentoScrittura::loadResource(int tipo, const QUrl& nome) {
    const LimitiDocumento limiti;
    if (tipo == QTextDocument::StyleSheetResource) {
        // A sheet counts toward the caps before it is read: one beyond the bytes left to the sheets is not read,
        // one beyond the rules left is left out, and once the rules are spent no further sheet is read. A rule
        // counts once for each part of each of its selectors (the editor matches each against every element),
        // and each sheet counts at least one rule, since the editor
        // keeps and goes through every sheet it is given. It is not kept, so that every import of it counts
        // again.
        const qint64 restanti = limiti.byteStiliMassimi - conto_.byteStili;
        QByteArray dati;
        if (restanti <= 0 || conto_.regoleStili >= limiti.regoleStileMassime ||
            !LeggiIndirizzo(nome.toString(), cartella_, restanti, dati))
            return QString();
        conto_.byteStili += dati.size();
        const QString foglio = DecodificaTesto(dati);
        const int regole = std::max(1, SelettoriDelFoglio(foglio));
        if (conto_.regoleStili + regole > limiti.regoleStileMassime) {
            conto_.regoleStili = limiti.regoleStileMassime;
            return QString();
        }
        conto_.regoleStili += regole;
        return StileLimitato(foglio, limiti);
    }
    if (tipo != QTextDocument::ImageResource) return {};
    // Each picture is read once: what it gave is kept under its name.
    QByteArray dati;
    const bool letto = LeggiIndirizzo(nome.toString(), cartella_, limiti.byteImmagineMassimi, dati);
    const std::optional<ImmagineDocumento> immagine = letto ? DecodificaImmagine(dati, limiti, conto_) : std::nullopt;
    const QVariant risorsa = immagine ? immagine->immagine : ImmagineMancante();
    addResource(tipo, nome, risorsa);
    return risorsa;
}

DocumentoScrittura& DocumentoDi(QTextEdit& editor) {
    if (auto* doc = dynamic_cast<DocumentoScrittura*>(editor.document())) return *doc;
    auto* doc = new DocumentoScrittura(&editor);
    editor.setDocument(doc);
    return *doc;
}

}  // namespace plimo
