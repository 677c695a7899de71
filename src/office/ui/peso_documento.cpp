#include "office/ui/peso_documento.h"

#include "office/limiti_documento.h"
#include "office/rtf.h"
#include "office/ui/documento_qt.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <utility>

namespace plimo {

namespace {

// What the editor writes in HTML around the text, a little over: the head of the page, a paragraph or a list's
// item with its style, each word of a style beyond the first ones, a table, a row, a cell, a picture.
struct ScritturaHtmlMassima {
    static constexpr int testa = 1200;
    static constexpr int paragrafo = 170;
    static constexpr int parolaParagrafo = 16;
    static constexpr int elenco = 130;
    static constexpr int lineaSotto = 30;
    static constexpr int pezzo = 24;
    static constexpr int parolaPezzo = 32;
    static constexpr int tabella = 120;
    static constexpr int riga = 16;
    static constexpr int cella = 40;
    static constexpr int immagine = 80;
    static constexpr int campo = 64;  // an address field's mark, a font of its own (and the document's before it)
};

using R = ScritturaRtfMassima;
using H = ScritturaHtmlMassima;

// The characters HTML writes for `c` as the editor escapes it; none for the marks the editor keeps for a
// paragraph's or a frame's bounds and a picture's place, which are weighed as what they stand for.
int CaratteriHtml(QChar c) {
    switch (c.unicode()) {
    case u'&': return 5;
    case u'<':
    case u'>': return 4;
    case u'"': return 6;
    case QChar::LineSeparator: return 6;
    case QChar::ParagraphSeparator:
    case QChar::ObjectReplacementCharacter:
    case 0xFDD0:  // the beginning and end of a frame
    case 0xFDD1: return 0;
    default: return 1;
    }
}

bool SegnoDelDocumento(QChar c) { return CaratteriHtml(c) == 0; }

// The fonts and colours a document's pieces name: the RTF writer lists each once in its head.
struct Tavolozza {
    QSet<QString> font;
    QSet<quint32> colori;
};

PesoFile PesoDelParagrafo(const QTextBlock& b) {
    const QTextBlockFormat f = b.blockFormat();
    PesoFile p{R::paragrafo, H::paragrafo + qint64(H::parolaParagrafo) * f.propertyCount()};
    if (f.alignment() & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify)) p.rtf += R::allineamento;
    if (f.hasProperty(QTextFormat::TabPositions)) p.rtf += R::parolaParagrafo * f.tabPositions().size();
    for (const bool presente : {f.topMargin() != 0, f.bottomMargin() != 0, f.leftMargin() != 0 || f.indent() != 0,
                                f.rightMargin() != 0, f.textIndent() != 0})
        p.rtf += presente ? R::parolaParagrafo : 0;
    if (f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) p += PesoFile{R::lineaSotto, H::lineaSotto};
    if (f.lineHeightType() != QTextBlockFormat::SingleHeight) p.rtf += R::interlinea;
    if (b.textList()) p += PesoFile{R::elenco, H::elenco};
    return p;
}

// A piece of text in the format `f`: its group and the words of its format in RTF, its span in HTML.
PesoFile PesoDelPezzo(const QTextCharFormat& f, Tavolozza* tavolozza) {
    PesoFile p{R::pezzo, 0};
    const int proprieta = f.propertyCount();
    if (proprieta == 0) return p;
    const bool grandezza = f.hasProperty(QTextFormat::FontPointSize) || f.hasProperty(QTextFormat::FontPixelSize) ||
                           f.hasProperty(QTextFormat::FontSizeAdjustment);
    const bool colore = f.hasProperty(QTextFormat::ForegroundBrush), sfondo = f.hasProperty(QTextFormat::BackgroundBrush);
    const bool parole[] = {f.hasProperty(QTextFormat::FontFamilies), f.fontWeight() >= QFont::DemiBold, f.fontItalic(),
                           f.fontUnderline(), f.fontStrikeOut(), f.verticalAlignment() != QTextCharFormat::AlignNormal};
    for (const bool presente : parole) p.rtf += presente ? R::parolaFormato : 0;
    p.rtf += R::parolaFormato + R::numeroFormato * (int(grandezza) + int(colore) + int(sfondo));
    if (f.property(ProprietaCampo).toInt()) p += PesoFile{R::campo, H::campo};
    p.html += H::pezzo + qint64(H::parolaPezzo) * proprieta;
    if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList famiglie = f.fontFamilies().toStringList();
        for (const QString& famiglia : famiglie) p.html += 2 * famiglia.size();
        if (tavolozza && !famiglie.isEmpty()) tavolozza->font.insert(famiglie.first());
    }
    if (f.isAnchor()) p.html += 2 * f.anchorHref().size();
    if (tavolozza && colore) tavolozza->colori.insert(f.foreground().color().rgb());
    if (tavolozza && sfondo) tavolozza->colori.insert(f.background().color().rgb());
    return p;
}

PesoFile PesoDelleImmagini(const QTextDocument& doc, const QTextFragment& fr) {
    const qint64 byte = PesoImmagineDi(doc, fr.charFormat().toImageFormat().name()).byte;
    const qint64 righe = (byte + R::byteRigaImmagine - 1) / R::byteRigaImmagine;
    return {fr.length() * (R::immagine + byte + righe), fr.length() * (H::immagine + byte)};
}

// The rows and cells of the tables within `cornice`, and the words their paragraphs take for being in a table.
void PesoDelleTabelle(const QTextDocument& doc, const QTextFrame* cornice, int profondita, PesoFile& p,
                      Tavolozza& tavolozza) {
    for (const QTextFrame* figlio : cornice->childFrames()) {
        int livello = profondita;
        if (const auto* t = qobject_cast<const QTextTable*>(figlio)) {
            livello = profondita + 1;
            const qint64 righe = t->rows(), celle = righe * t->columns();
            const QTextTableFormat tf = t->format();
            qint64 linee = 0;
            if (tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None) {
                linee = R::lineeCella + 4 * QByteArray::number(std::max(1, qRound(tf.border() * TwipPerPixel))).size();
                // Lines of a colour of their own (any but the editor's grey) name it in every cell.
                static const QColor grigio = QTextTableFormat().borderBrush().color();
                if (tf.borderBrush().style() != Qt::NoBrush && tf.borderBrush().color() != grigio) {
                    linee += R::coloreLinee;
                    tavolozza.colori.insert(tf.borderBrush().color().rgb());
                }
            }
            p.rtf += righe * R::riga + celle * (R::cella + linee);
            if (tf.alignment() & (Qt::AlignHCenter | Qt::AlignRight)) p.rtf += righe * R::allineamentoTabella;
            p.html += H::tabella + qint64(H::parolaPezzo) * tf.propertyCount() + righe * H::riga + celle * H::cella;
            // A cell's own format: its background, its joins and whatever style HTML gives it.
            for (int r = 0; r < t->rows(); ++r)
                for (int c = 0; c < t->columns(); ++c) {
                    const QTextTableCell cella = t->cellAt(r, c);
                    if (cella.row() != r || cella.column() != c) continue;
                    const QTextCharFormat fc = cella.format();
                    p.html += qint64(H::parolaPezzo) * fc.propertyCount();
                    for (const auto proprieta : {QTextFormat::TableCellLeftPadding, QTextFormat::TableCellTopPadding,
                                                 QTextFormat::TableCellRightPadding, QTextFormat::TableCellBottomPadding,
                                                 QTextFormat::TextVerticalAlignment})
                        if (fc.hasProperty(proprieta)) {
                            p.rtf += R::formatoCella;
                            break;
                        }
                    // The lines a cell draws of its own, and their colours.
                    bool lineeProprie = false;
                    for (const auto& [larghezza, pennello] :
                         {std::pair{QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderBrush},
                          std::pair{QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderBrush},
                          std::pair{QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderBrush},
                          std::pair{QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderBrush}}) {
                        if (!fc.hasProperty(larghezza)) continue;
                        lineeProprie = true;
                        if (fc.hasProperty(pennello)) tavolozza.colori.insert(fc.brushProperty(pennello).color().rgb());
                    }
                    if (lineeProprie) p.rtf += R::lineeProprie;
                    if (!fc.hasProperty(QTextFormat::BackgroundBrush)) continue;
                    p.rtf += R::sfondoCella;
                    tavolozza.colori.insert(fc.background().color().rgb());
                }
            const qint64 paragrafi =
                doc.findBlock(t->lastPosition()).blockNumber() - doc.findBlock(t->firstPosition()).blockNumber() + 1;
            p.rtf += paragrafi * (livello == 1 ? R::inTabella : R::annidato);
        }
        PesoDelleTabelle(doc, figlio, livello, p, tavolozza);
    }
}

constexpr const char* kConservazione = "plimoConservazione";

}  // namespace

void ImpostaConservazione(QTextDocument& doc, Conservazione conservazione) {
    doc.setProperty(kConservazione, int(conservazione));
}

Conservazione ConservazioneDi(const QTextDocument& doc) {
    return doc.property(kConservazione).toInt() == int(Conservazione::Pagina) ? Conservazione::Pagina : Conservazione::Documento;
}

PesoImmagine PesoImmagineDi(const QTextDocument& doc, const QString& nome) {
    static QHash<QString, PesoImmagine> misurati;
    if (const auto it = misurati.constFind(nome); it != misurati.constEnd()) return *it;
    PesoImmagine peso;
    peso.byte = ByteImmagineScritta(doc, nome).size();
    const QVariant risorsa = doc.resource(QTextDocument::ImageResource, QUrl(nome));
    if (risorsa.typeId() == QMetaType::QImage) {
        const QImage immagine = risorsa.value<QImage>();
        peso.punti = qint64(immagine.width()) * immagine.height();
    }
    // A picture the document does not hold yet (a name pasted from elsewhere) is measured again next time.
    if (peso.byte > 0) misurati.insert(nome, peso);
    return peso;
}

PesoFile PesoFileDelDocumento(const QTextDocument& doc) {
    PesoFile p{R::testa, H::testa + 2 * doc.defaultFont().family().size(), ConservazioneDi(doc) == Conservazione::Pagina};
    // The text: each character as each writer writes it, the marks of paragraphs, frames and pictures apart.
    const QString testo = doc.toRawText();
    p.rtf += ByteTestoRtf(testo);
    for (const QChar c : testo) {
        const int html = CaratteriHtml(c);
        p.html += html;
        if (html == 0) p.rtf -= ByteCarattereRtf(c);
    }
    Tavolozza tavolozza;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        p += PesoDelParagrafo(b);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid()) continue;
            if (fr.charFormat().isImageFormat()) p += PesoDelleImmagini(doc, fr);
            else p += PesoDelPezzo(fr.charFormat(), &tavolozza);
        }
    }
    PesoDelleTabelle(doc, doc.rootFrame(), 0, p, tavolozza);
    // The document's own font heads the table.
    tavolozza.font.insert(CarattereDelDocumento(doc));
    for (const QString& font : std::as_const(tavolozza.font)) p.rtf += R::font + ByteTestoRtf(font);
    p.rtf += qint64(R::colore) * tavolozza.colori.size();
    return p;
}

PesoFile PesoDelBattuto(const QTextCursor& cursore, const QString& testo) {
    PesoFile p;
    const PesoFile paragrafo = PesoDelParagrafo(cursore.block());
    for (const QChar c : testo) {
        if (SeparaParagrafi(c)) p += paragrafo;
        else if (!SegnoDelDocumento(c)) p += PesoFile{ByteCarattereRtf(c), CaratteriHtml(c)};
    }
    // The letters may begin a piece of their own and part the piece they stand in, with a font or a colour
    // the document names nowhere else.
    const PesoFile pezzo = PesoDelPezzo(cursore.charFormat(), nullptr);
    p += pezzo;
    p += pezzo;
    p.rtf += R::font + ByteTestoRtf(cursore.charFormat().fontFamilies().toStringList().value(0)) + 2 * R::colore;
    return p;
}

}  // namespace plimo
