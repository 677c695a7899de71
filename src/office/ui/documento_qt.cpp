#include "office/ui/documento_qt.h"

#include "common/ui/disegno_report.h"
#include "office/limiti_documento.h"
#include "office/rtf.h"
#include "office/ui/famiglie_html.h"
#include "office/ui/larghezze_tabella.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace plimo {

namespace {

// What an empty field holds: the word joiner, which takes no room and joins nothing.
constexpr char16_t SegnoCampoVuoto = 0x2060;

int NuovoNumeroCampo() {
    static int numero = 0;
    return ++numero;
}

QString NuovoNomeImmagine() { return QStringLiteral("plimo-immagine-%1").arg(NuovoNumeroCampo()); }

QTextCharFormat FormatoQt(const FormatoCaratteri& f) {
    QTextCharFormat q;
    if (!f.carattere.isEmpty()) q.setFontFamilies(QStringList{f.carattere});
    if (f.mezziPunti > 0) q.setFontPointSize(f.mezziPunti / 2.0);
    if (f.grassetto) q.setFontWeight(QFont::Bold);
    if (f.corsivo) q.setFontItalic(true);
    if (f.sottolineato) q.setFontUnderline(true);
    if (f.barrato) q.setFontStrikeOut(true);
    if (f.posizione != 0)
        q.setVerticalAlignment(f.posizione > 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
    if (f.colore) q.setForeground(QColor(QRgb(*f.colore)));
    if (f.sfondo) q.setBackground(QColor(QRgb(*f.sfondo)));
    return q;
}

// The format of a piece of the document as the files keep it. A size given in pixels (an HTML style's "px", at
// 96 to the inch) or as a step over the document's font (an HTML heading, "larger") is kept as the size it
// shows, in points: the document gives its pieces' fonts resolved.
FormatoCaratteri FormatoDa(const QTextCharFormat& q) {
    FormatoCaratteri f;
    if (q.hasProperty(QTextFormat::FontFamilies)) f.carattere = q.fontFamilies().toStringList().value(0);
    // A step over the document's font shows at the size it gives, whatever size the piece inherited.
    const QFont mostrato = q.font();
    const qreal puntiMostrati = mostrato.pointSizeF() > 0 ? mostrato.pointSizeF() : mostrato.pixelSize() * 0.75;
    if (q.hasProperty(QTextFormat::FontSizeAdjustment) && puntiMostrati > 0) {
        f.mezziPunti = qRound(puntiMostrati * 2);
    } else if (q.hasProperty(QTextFormat::FontPointSize)) {
        f.mezziPunti = qRound(q.fontPointSize() * 2);
    } else if (q.hasProperty(QTextFormat::FontPixelSize) && q.intProperty(QTextFormat::FontPixelSize) > 0) {
        f.mezziPunti = qRound(q.intProperty(QTextFormat::FontPixelSize) * 0.75 * 2);
    }
    f.grassetto = q.fontWeight() >= QFont::DemiBold;
    f.corsivo = q.fontItalic();
    f.sottolineato = q.fontUnderline();
    f.barrato = q.fontStrikeOut();
    f.posizione = q.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
                  : q.verticalAlignment() == QTextCharFormat::AlignSubScript ? -1
                                                                             : 0;
    if (q.hasProperty(QTextFormat::ForegroundBrush) && q.foreground().style() != Qt::NoBrush)
        f.colore = q.foreground().color().rgb() & 0xFFFFFF;
    if (q.hasProperty(QTextFormat::BackgroundBrush) && q.background().style() != Qt::NoBrush)
        f.sfondo = q.background().color().rgb() & 0xFFFFFF;
    return f;
}

QTextBlockFormat FormatoBlocco(const Paragrafo& p) {
    QTextBlockFormat b;
    switch (p.allineamento) {
    case AllineamentoParagrafo::Sinistra: b.setAlignment(Qt::AlignLeft); break;
    case AllineamentoParagrafo::Centro: b.setAlignment(Qt::AlignHCenter); break;
    case AllineamentoParagrafo::Destra: b.setAlignment(Qt::AlignRight); break;
    case AllineamentoParagrafo::Giustificato: b.setAlignment(Qt::AlignJustify); break;
    }
    QList<QTextOption::Tab> tab;
    for (const int t : p.tabulazioni) tab.append(QTextOption::Tab(t / TwipPerPixel, QTextOption::LeftTab));
    b.setTabPositions(tab);
    if (p.spazioPrima) b.setTopMargin(p.spazioPrima / TwipPerPixel);
    if (p.spazioDopo) b.setBottomMargin(p.spazioDopo / TwipPerPixel);
    if (p.rientroSinistro) b.setLeftMargin(p.rientroSinistro / TwipPerPixel);
    if (p.rientroDestro) b.setRightMargin(p.rientroDestro / TwipPerPixel);
    if (p.rientroPrimaRiga) b.setTextIndent(p.rientroPrimaRiga / TwipPerPixel);
    if (p.lineaSotto) b.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    const int interlinea = std::clamp(p.interlinea, -InterlineaMassima, InterlineaMassima);
    if (interlinea > 0 && p.interlineaMultipla) b.setLineHeight(interlinea * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
    else if (interlinea > 0) b.setLineHeight(interlinea / TwipPerPixel, QTextBlockFormat::MinimumHeight);
    else if (interlinea < 0) b.setLineHeight(-interlinea / TwipPerPixel, QTextBlockFormat::FixedHeight);
    return b;
}

// The pictures of a document's pieces, decoded before the document is written.
using ImmaginiPezzi = QHash<const Pezzo*, ImmagineDocumento>;

// The bytes a picture came with are kept beside it, under an address of their own.
QUrl IndirizzoDati(const QString& nome) { return QUrl(QStringLiteral("plimo-dati:") + nome); }

void AggiungiImmagine(QTextDocument& doc, const QString& nome, const ImmagineDocumento& immagine) {
    doc.addResource(QTextDocument::ImageResource, QUrl(nome), immagine.immagine);
    if (!immagine.dati.isEmpty()) doc.addResource(QTextDocument::UserResource, IndirizzoDati(nome), immagine.dati);
}

// Decodes the pictures of `blocchi` (those of the tables' cells included) within the caps; false, with the cap
// in `superato`, beyond one. A picture whose bytes cannot be drawn keeps its bytes and shows as missing.
bool DecodificaImmaginiDi(const QList<Blocco>& blocchi, ImmaginiPezzi& immagini, const LimitiDocumento& limiti,
                          LimiteSuperato* superato) {
    ContoImmagini conto;
    std::function<bool(const Paragrafo&)> paragrafo = [&](const Paragrafo& p) {
        if (p.tabellaInterna)
            for (const auto& riga : p.tabellaInterna->righe)
                for (const auto& cella : riga)
                    for (const Paragrafo& q : cella)
                        if (!paragrafo(q)) return false;
        for (const Pezzo& z : p.pezzi) {
            if (z.tipo != Pezzo::Tipo::Immagine) continue;
            LimiteSuperato oltre = LimiteSuperato::Nessuno;
            std::optional<ImmagineDocumento> i = DecodificaImmagine(z.immagine, limiti, conto, &oltre);
            if (oltre != LimiteSuperato::Nessuno) {
                if (superato) *superato = oltre;
                return false;
            }
            immagini.insert(&z, i ? *i : ImmagineDocumento{ImmagineMancante(), z.immagine});
        }
        return true;
    };
    for (const Blocco& b : blocchi) {
        if (!b.tabella) {
            if (!paragrafo(b.paragrafo)) return false;
            continue;
        }
        for (const auto& riga : b.tabella->righe)
            for (const auto& cella : riga)
                for (const Paragrafo& p : cella)
                    if (!paragrafo(p)) return false;
    }
    return true;
}

void ScriviPezzi(QTextCursor& c, const Paragrafo& p, const ImmaginiPezzi& immagini) {
    for (const Pezzo& z : p.pezzi) {
        switch (z.tipo) {
        case Pezzo::Tipo::Testo: c.insertText(z.testo, FormatoQt(z.formato)); break;
        case Pezzo::Tipo::Campo: {
            QTextCharFormat f = FormatoQt(z.formato);
            f.setProperty(ProprietaCampo, NuovoNumeroCampo());
            c.insertText(z.testo, f);
            break;
        }
        case Pezzo::Tipo::Immagine: {
            const QString nome = NuovoNomeImmagine();
            AggiungiImmagine(*c.document(), nome, immagini.value(&z, ImmagineDocumento{ImmagineMancante(), z.immagine}));
            QTextImageFormat f;
            f.setName(nome);
            if (z.larghezza > 0) f.setWidth(z.larghezza / TwipPerPixel);
            if (z.altezza > 0) f.setHeight(z.altezza / TwipPerPixel);
            c.insertImage(f);
            break;
        }
        }
    }
    c.setCharFormat(QTextCharFormat());
}

// The bytes of the picture `nome` of the editor's document: those it came with (PNG or JPEG), or the picture
// as it is kept written as JPEG (when it came as one) or PNG; empty when there is none. A picture written so
// keeps those bytes beside it, as one that came with its bytes keeps them: a page stored at every key is not
// written again from its points at every key, and the same bytes are the same picture from one key to the
// next. The document's resources are its cache, filled as it is read (as Qt fills it loading a resource).
QByteArray ByteImmagine(const QTextDocument& doc, const QString& nome, bool& jpeg) {
    const QVariant dati = doc.resource(QTextDocument::UserResource, IndirizzoDati(nome));
    if (dati.typeId() == QMetaType::QByteArray && !dati.toByteArray().isEmpty()) {
        jpeg = dati.toByteArray().startsWith("\xff\xd8");
        return dati.toByteArray();
    }
    const QVariant risorsa = doc.resource(QTextDocument::ImageResource, QUrl(nome));
    QByteArray byte = risorsa.typeId() == QMetaType::QByteArray ? risorsa.toByteArray() : QByteArray();
    jpeg = byte.startsWith("\xff\xd8");
    if (jpeg || byte.startsWith("\x89PNG")) return byte;
    const QImage immagine = risorsa.typeId() == QMetaType::QImage ? risorsa.value<QImage>() : QImage::fromData(byte);
    byte.clear();
    if (!immagine.isNull() && immagine.text(QStringLiteral("plimo-mancante")).isEmpty()) {
        jpeg = immagine.text(QStringLiteral("plimo-formato")) == QLatin1String("jpeg");
        QBuffer buffer(&byte);
        buffer.open(QIODevice::WriteOnly);
        if (immagine.save(&buffer, jpeg ? "JPEG" : "PNG", jpeg ? 90 : -1))
            const_cast<QTextDocument&>(doc).addResource(QTextDocument::UserResource, IndirizzoDati(nome), byte);
    }
    return byte;
}

// The pictures of an HTML file travel inside it, as data addresses of their src attributes.
const QRegularExpression& SorgenteImmagine() {
    static const QRegularExpression e(QStringLiteral("(<img\\b[^>]*\\bsrc=\")([^\"]*)\""),
                                      QRegularExpression::CaseInsensitiveOption);
    return e;
}

// `html`, written from `doc` or from a part of it, with the pictures it names taken from `doc`.
QString HtmlConImmagini(const QString& html, const QTextDocument& doc) {
    QString risultato;
    qsizetype da = 0;
    for (auto it = SorgenteImmagine().globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool jpeg = false;
        const QByteArray byte = ByteImmagine(doc, m.captured(2), jpeg);
        risultato += html.mid(da, m.capturedStart(2) - da);
        risultato += byte.isEmpty() ? m.captured(2)
                                    : (jpeg ? QStringLiteral("data:image/jpeg;base64,") : QStringLiteral("data:image/png;base64,")) +
                                          QString::fromLatin1(byte.toBase64());
        da = m.capturedEnd(2);
    }
    return risultato + html.mid(da);
}

// An HTML text as HtmlLimitato writes it into `testo`: every picture, carried by a data address or named as a
// regular file (a relative name in `cartella`), read and decoded once within the caps into `immagini`; a
// picture named by any other address, or whose bytes are no picture that can be drawn, is left out, one named
// as the editor keeps its own pictures (`proprie`) is kept by that name. False, with the cap in `superato`,
// when the pictures go beyond a cap. The pictures left out are named in `lasciate` (a data address as such).
using ImmaginiNominate = QList<std::pair<QString, ImmagineDocumento>>;
bool HtmlConImmaginiLette(const QString& html, const QString& cartella, const LimitiDocumento& limiti, bool proprie,
                          QString& testo, ImmaginiNominate& immagini, ContoImmagini& conto, LimiteSuperato* superato,
                          QStringList* lasciate = nullptr) {
    LimiteSuperato oltre = LimiteSuperato::Nessuno;
    const auto lascia = [&](const QString& indirizzo) {
        if (lasciate && oltre == LimiteSuperato::Nessuno)
            lasciate->append(indirizzo.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)
                                 ? QStringLiteral("immagine incorporata") : indirizzo.left(200));
        return QString();
    };
    testo = HtmlLimitato(html, limiti, [&](const QString& indirizzo) -> QString {
        if (proprie && indirizzo.startsWith(QLatin1String("plimo-immagine-"))) return indirizzo;
        QByteArray dati;
        if (oltre != LimiteSuperato::Nessuno) return {};
        if (!LeggiIndirizzo(indirizzo, cartella, limiti.byteImmagineMassimi, dati, &oltre)) return lascia(indirizzo);
        const std::optional<ImmagineDocumento> immagine = DecodificaImmagine(dati, limiti, conto, &oltre);
        if (!immagine) return lascia(indirizzo);
        immagini.append({NuovoNomeImmagine(), *immagine});
        return immagini.last().first;
    });
    if (oltre == LimiteSuperato::Nessuno) return true;
    if (superato) *superato = oltre;
    return false;
}

// Every table of `doc` that stands within a cell of another draws its own lines, as one "Tabella" puts there
// (ImpostaCelleTabella), however it got there: pasted, dropped or read from a file. The tables are found from
// the marks that open and close them in the text, each mark's format naming its table, and not from the tree
// of frames: within an edit step that tree is not yet where the text puts the tables.
void TabelleInterneConLineeProprie(QTextDocument& doc) {
    constexpr char16_t inizioCornice = 0xFDD0, fineCornice = 0xFDD1;
    std::vector<std::pair<QTextFrame*, bool>> aperte;  // the frames around the text read, each with whether a table holds it
    QList<QTextTable*> interne;
    for (QTextBlock b = doc.begin().next(); b.isValid(); b = b.next()) {
        // A block starts after a paragraph's end, or after the mark that opens a frame or one of its cells, or
        // closes a frame; the block's own character format is that mark's.
        auto* cornice = qobject_cast<QTextFrame*>(doc.objectForFormat(b.charFormat()));
        if (!cornice) continue;
        const QChar segno = doc.characterAt(b.position() - 1);
        if (segno == QChar(inizioCornice) && (aperte.empty() || aperte.back().first != cornice)) {
            const bool inCella = !aperte.empty() && aperte.back().second;
            auto* tabella = qobject_cast<QTextTable*>(cornice);
            if (tabella && inCella) interne.append(tabella);
            aperte.emplace_back(cornice, inCella || tabella);
        } else if (segno == QChar(fineCornice)) {
            while (!aperte.empty() && aperte.back().first != cornice) aperte.pop_back();
            if (!aperte.empty()) aperte.pop_back();
        }
    }
    for (QTextTable* t : interne) {
        QTextTableFormat f = t->format();
        if (!f.borderCollapse()) continue;
        f.setBorderCollapse(false);
        t->setFormat(f);
    }
}

// The first family the `font-family` of an HTML text's body names (empty: none, or a generic one, the toolkit's
// own names included).
QString CarattereDelCorpo(const QString& html) {
    static const QRegularExpression corpo(QStringLiteral("<body[^>]*\\bstyle\\s*=\\s*\"([^\"]*)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression famiglie(QStringLiteral("font-family\\s*:\\s*([^;]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch stile = corpo.match(html);
    if (!stile.hasMatch()) return {};
    const QRegularExpressionMatch f = famiglie.match(stile.captured(1));
    if (!f.hasMatch()) return {};
    QString prima = f.captured(1).section(QLatin1Char(','), 0, 0).trimmed();
    if (prima.size() >= 2 && (prima.front() == u'\'' || prima.front() == u'"') && prima.back() == prima.front())
        prima = prima.mid(1, prima.size() - 2).trimmed();
    static const QStringList generiche = {QStringLiteral("serif"),   QStringLiteral("sans-serif"), QStringLiteral("monospace"),
                                          QStringLiteral("cursive"), QStringLiteral("fantasy"),    QStringLiteral("sans serif"),
                                          QStringLiteral("sans"),    QStringLiteral("mono")};
    return generiche.contains(prima.toLower()) ? QString() : prima;
}

// Fills `doc` with an HTML file as HtmlConImmaginiLette writes it. False, `doc` untouched and the cap in
// `superato`, when the pictures go beyond a cap.
bool RiempiDaHtml(DocumentoScrittura& doc, const QString& html, const QString& cartella, LimiteSuperato* superato,
                  QStringList* lasciate) {
    ContoImmagini conto;
    ImmaginiNominate immagini;
    QString testo;
    if (!HtmlConImmaginiLette(html, cartella, {}, false, testo, immagini, conto, superato, lasciate)) return false;
    doc.clear();
    doc.iniziaCaricamento(cartella, conto);
    // The font the file gives its body is the document's, as an RTF file's \\deff.
    ImpostaCarattereDocumento(doc, CarattereDelCorpo(testo));
    doc.setHtml(testo);
    // The fields the file marks are fields again, with nothing to undo.
    const bool annullabile = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    CampiDaHtml(doc, 0, doc.characterCount());
    ImmaginiComeInserite(doc, 0, doc.characterCount());
    TabelleInterneConLineeProprie(doc);
    doc.setUndoRedoEnabled(annullabile);
    for (const auto& [nome, immagine] : immagini) AggiungiImmagine(doc, nome, immagine);
    if (!immagini.isEmpty()) doc.markContentsDirty(0, doc.characterCount());
    return true;
}

// The caps less what `doc` holds already (the paragraph under the cursor takes the first one inserted, and
// each line separator counts as a paragraph).
LimitiDocumento LimitiRimasti(const QTextDocument& doc) {
    LimitiDocumento limiti;
    limiti.caratteriMassimi = std::max<qint64>(0, limiti.caratteriMassimi - doc.characterCount());
    const qsizetype righe = doc.toRawText().count(QChar(QChar::LineSeparator));
    limiti.paragrafiMassimi = static_cast<int>(std::max<qint64>(0, limiti.paragrafiMassimi - doc.blockCount() + 1 - righe));
    return limiti;
}

// Plain text inserted at the cursor within what the caps leave to the document, whole or not at all: a line
// longer than a paragraph, or a word longer than a word may be, is refused, never split.
bool InserisciTestoSemplice(QTextCursor& cursore, const QString& testo, LimiteSuperato* superato) {
    QStringList paragrafi;
    if (!ParagrafiDelTesto(testo, paragrafi, LimitiRimasti(*cursore.document()), superato, false)) return false;
    cursore.insertText(paragrafi.join(QLatin1Char('\n')));
    return true;
}

// The bytes of a picture inserted at the cursor, decoded once and scaled down to the kept side.
bool InserisciByteImmagine(QTextCursor& cursore, const QByteArray& dati, LimiteSuperato* superato) {
    ContoImmagini conto;
    const std::optional<ImmagineDocumento> immagine = DecodificaImmagine(dati, {}, conto, superato);
    if (!immagine) return false;
    const QString nome = NuovoNomeImmagine();
    AggiungiImmagine(*cursore.document(), nome, *immagine);
    QTextImageFormat f;
    f.setName(nome);
    f.setWidth(immagine->immagine.width());
    f.setHeight(immagine->immagine.height());
    cursore.insertImage(f);
    return true;
}

// The lists' marks as the editor draws them, in the order of TipoElenco after Nessuno.
constexpr QTextListFormat::Style StiliElenco[] = {
    QTextListFormat::ListDisc,       QTextListFormat::ListCircle,     QTextListFormat::ListSquare,
    QTextListFormat::ListDecimal,    QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperAlpha,
    QTextListFormat::ListLowerRoman, QTextListFormat::ListUpperRoman};

TipoElenco ElencoDa(const QTextListFormat& f) {
    for (int i = 0; i < int(std::size(StiliElenco)); ++i)
        if (f.style() == StiliElenco[i]) return static_cast<TipoElenco>(i + 1);
    return TipoElenco::Punto;  // a mark the files know no word for is kept as a dot
}

QTextListFormat FormatoElenco(const Paragrafo& p) {
    QTextListFormat f;
    f.setStyle(StiliElenco[static_cast<int>(p.elenco) - 1]);
    f.setIndent(std::clamp(p.livelloElenco, 1, LivelliElencoMassimi));
    return f;
}

Paragrafo LeggiBlocco(const QTextBlock& b) {
    Paragrafo p;
    if (const QTextList* lista = b.textList()) {
        p.elenco = ElencoDa(lista->format());
        p.livelloElenco = std::clamp(lista->format().indent(), 1, LivelliElencoMassimi);
    }
    const Qt::Alignment a = b.blockFormat().alignment();
    if (a & Qt::AlignHCenter) p.allineamento = AllineamentoParagrafo::Centro;
    else if (a & Qt::AlignRight) p.allineamento = AllineamentoParagrafo::Destra;
    else if (a & Qt::AlignJustify) p.allineamento = AllineamentoParagrafo::Giustificato;
    for (const QTextOption::Tab& t : b.blockFormat().tabPositions())
        p.tabulazioni.push_back(qRound(t.position * TwipPerPixel));
    const QTextBlockFormat bf = b.blockFormat();
    p.spazioPrima = qRound(bf.topMargin() * TwipPerPixel);
    p.spazioDopo = qRound(bf.bottomMargin() * TwipPerPixel);
    if (p.elenco == TipoElenco::Nessuno) {
        // An indent in steps (an HTML block's) is as wide as the document's step.
        p.rientroSinistro = qRound((bf.leftMargin() + bf.indent() * b.document()->indentWidth()) * TwipPerPixel);
        p.rientroDestro = qRound(bf.rightMargin() * TwipPerPixel);
        p.rientroPrimaRiga = qRound(bf.textIndent() * TwipPerPixel);
    }
    p.lineaSotto = bf.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    // The line spacing RTF knows: in proportion, at least, exactly; a distance between lines has no word in it.
    const auto interlinea = [&](double valore) { return std::clamp(qRound(valore), 1, InterlineaMassima); };
    switch (bf.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        p.interlinea = interlinea(bf.lineHeight() * 2.4);
        p.interlineaMultipla = true;
        break;
    case QTextBlockFormat::MinimumHeight: p.interlinea = interlinea(bf.lineHeight() * TwipPerPixel); break;
    case QTextBlockFormat::FixedHeight: p.interlinea = -interlinea(bf.lineHeight() * TwipPerPixel); break;
    default: break;
    }
    int campoPrecedente = 0;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        if (!fr.isValid()) continue;
        const QTextCharFormat f = fr.charFormat();
        if (f.isImageFormat()) {
            const QTextImageFormat img = f.toImageFormat();
            bool jpeg = false;
            const QByteArray byte = ByteImmagine(*b.document(), img.name(), jpeg);
            if (byte.isEmpty()) continue;
            Pezzo z;
            z.tipo = Pezzo::Tipo::Immagine;
            z.immagine = byte;
            z.jpeg = jpeg;
            z.larghezza = img.width() > 0 ? qRound(img.width() * TwipPerPixel) : 0;
            z.altezza = img.height() > 0 ? qRound(img.height() * TwipPerPixel) : 0;
            for (int i = 0; i < fr.length(); ++i) p.pezzi.append(z);
            campoPrecedente = 0;
            continue;
        }
        const int campo = f.property(ProprietaCampo).toInt();
        const FormatoCaratteri formato = FormatoDa(f);
        if (campo && campo == campoPrecedente && !p.pezzi.isEmpty()) {
            p.pezzi.last().testo += fr.text();
            continue;
        }
        Pezzo z;
        z.tipo = campo ? Pezzo::Tipo::Campo : Pezzo::Tipo::Testo;
        z.testo = fr.text();
        z.formato = formato;
        campoPrecedente = campo;
        if (!campo && !p.pezzi.isEmpty() && p.pezzi.last().tipo == Pezzo::Tipo::Testo && p.pezzi.last().formato == formato)
            p.pezzi.last().testo += z.testo;
        else
            p.pezzi.append(z);
    }
    return p;
}

// The style of a line: none, or solid (every other style of the editor but dashes and dots), dashed, dotted; and
// back.
StileBordo StileDi(QTextFrameFormat::BorderStyle stile) {
    switch (stile) {
    case QTextFrameFormat::BorderStyle_None: return StileBordo::Nessuno;
    case QTextFrameFormat::BorderStyle_Dashed: return StileBordo::Tratteggiato;
    case QTextFrameFormat::BorderStyle_Dotted: return StileBordo::Punteggiato;
    default: return StileBordo::Continuo;
    }
}

constexpr QTextFrameFormat::BorderStyle kStiliBordo[] = {QTextFrameFormat::BorderStyle_None, QTextFrameFormat::BorderStyle_Solid,
                                                         QTextFrameFormat::BorderStyle_Dashed, QTextFrameFormat::BorderStyle_Dotted};

// The colour of a brush that draws a line; none for a brush that draws nothing.
std::optional<quint32> ColoreDi(const QBrush& b) {
    if (b.style() == Qt::NoBrush || !b.color().isValid()) return std::nullopt;
    return b.color().rgb() & 0xFFFFFF;
}

// The lines of a table and their colour, where it is not the grey the editor draws them in unless told otherwise.
void LeggiBordo(const QTextTableFormat& f, Tabella& t) {
    if (f.border() <= 0 || f.borderStyle() == QTextFrameFormat::BorderStyle_None) return;
    t.stileBordo = StileDi(f.borderStyle());
    t.spessoreBordo = std::max(1, qRound(f.border() * TwipPerPixel));
    static const std::optional<quint32> grigio = ColoreDi(QTextTableFormat().borderBrush());
    if (const std::optional<quint32> colore = ColoreDi(f.borderBrush()); colore != grigio) t.coloreBordo = colore;
}

void ScriviBordo(const Tabella& t, QTextTableFormat& f) {
    const bool linee = t.stileBordo != StileBordo::Nessuno && t.spessoreBordo > 0;
    f.setBorderStyle(kStiliBordo[linee ? static_cast<int>(t.stileBordo) : 0]);
    f.setBorder(linee ? std::max(1.0, std::round(t.spessoreBordo / TwipPerPixel)) : 0);
    if (linee && t.coloreBordo) f.setBorderBrush(QColor(QRgb(*t.coloreBordo)));
}

std::shared_ptr<Tabella> LeggiTabella(QTextTable* t);

// The width a table or a column asks of the editor's layout, as the files keep it, and back.
LarghezzaRichiesta RichiestaDi(const QTextLength& l) {
    switch (l.type()) {
    case QTextLength::FixedLength:
        return {LarghezzaRichiesta::Tipo::Fissa, std::max(1, qRound(l.rawValue() * TwipPerPixel))};
    case QTextLength::PercentageLength:
        return {LarghezzaRichiesta::Tipo::Percentuale, std::clamp(qRound(l.rawValue() * 50), 1, 5000)};
    case QTextLength::VariableLength: break;
    }
    return {LarghezzaRichiesta::Tipo::Libera, 0};
}

QTextLength LunghezzaDi(const LarghezzaRichiesta& l, int twip) {
    switch (l.tipo) {
    case LarghezzaRichiesta::Tipo::Fissa: return QTextLength(QTextLength::FixedLength, std::max(1, twip) / TwipPerPixel);
    case LarghezzaRichiesta::Tipo::Percentuale: return QTextLength(QTextLength::PercentageLength, l.valore / 50.0);
    case LarghezzaRichiesta::Tipo::Libera: break;
    }
    return QTextLength();
}

// Whether the block at `it` is an empty one right before a table that the editor does not show: the toolkit
// keeps one in front of every table and lays it out with no height.
bool VuotoNascostoPrimaDellaTabella(QTextFrame::iterator it) {
    const QTextBlock b = it.currentBlock();
    if (!b.isValid() || b.length() != 1) return false;
    const QTextBlockFormat f = b.blockFormat();
    if (f.hasProperty(QTextFormat::BackgroundBrush) || f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
        return false;
    ++it;
    return !it.atEnd() && qobject_cast<QTextTable*>(it.currentFrame()) &&
           it.currentFrame()->firstPosition() == b.position() + 1;
}

// The paragraphs and tables of a frame, in order, to `aggiungi` (a paragraph, or a table with an empty
// paragraph). What a frame that is no table holds (a box of an HTML page) is read where the frame stands: its
// words and pictures are the document's. `testo`: the document's own text (not a cell's), where an empty
// paragraph the editor hides before a table is left out unless it parts two tables.
void LeggiContenuto(QTextFrame::iterator it, const std::function<void(Paragrafo, std::shared_ptr<Tabella>)>& aggiungi,
                    bool testo = false) {
    bool dopoTabella = false;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* f = it.currentFrame()) {
            auto* t = qobject_cast<QTextTable*>(f);
            if (t) aggiungi(Paragrafo{}, LeggiTabella(t));
            else LeggiContenuto(f->begin(), aggiungi);
            dopoTabella = t != nullptr;
            continue;
        }
        if (!it.currentBlock().isValid()) continue;
        if (testo && !dopoTabella && VuotoNascostoPrimaDellaTabella(it)) continue;
        aggiungi(LeggiBlocco(it.currentBlock()), nullptr);
        dopoTabella = false;
    }
}

// A cell's own room on each side and its words' place in its height, and back.
constexpr QTextFormat::Property kMarginiCella[] = {QTextFormat::TableCellLeftPadding, QTextFormat::TableCellTopPadding,
                                                   QTextFormat::TableCellRightPadding, QTextFormat::TableCellBottomPadding};
constexpr QTextCharFormat::VerticalAlignment kVerticaliCella[] = {
    QTextCharFormat::AlignNormal, QTextCharFormat::AlignTop, QTextCharFormat::AlignMiddle, QTextCharFormat::AlignBottom};

// The width, style and brush of the line a cell draws of its own on each side, in the same order.
constexpr QTextFormat::Property kLineeCella[4][3] = {
    {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorderBrush},
    {QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush},
    {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellRightBorderBrush},
    {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellBottomBorderBrush}};

// `stileTabella`: the style of the table's lines, which a cell's own line of no style of its own takes.
FormatoCella FormatoDellaCella(const QTextTableCellFormat& f, QTextFrameFormat::BorderStyle stileTabella) {
    FormatoCella cella;
    for (size_t i = 0; i < 4; ++i)
        if (f.hasProperty(kMarginiCella[i]))
            cella.margini[i] = std::clamp(qRound(f.doubleProperty(kMarginiCella[i]) * TwipPerPixel), 0, MargineCelleMassimo);
    if (f.hasProperty(QTextFormat::TextVerticalAlignment))
        for (int v = 1; v < 4; ++v)
            if (f.verticalAlignment() == kVerticaliCella[v]) cella.verticale = static_cast<VerticaleCella>(v);
    // A side has a line of its own where it has its own width: its style and colour, where it has none of its
    // own, are the table's.
    for (size_t i = 0; i < 4; ++i) {
        const auto [larghezza, stile, pennello] = kLineeCella[i];
        if (!f.hasProperty(larghezza)) continue;
        LineaCella l;
        l.stile = StileDi(f.hasProperty(stile) ? QTextFrameFormat::BorderStyle(f.intProperty(stile)) : stileTabella);
        l.spessore = std::clamp(qRound(f.doubleProperty(larghezza) * TwipPerPixel), 0, SpessoreLineaMassimo);
        if (f.hasProperty(pennello)) l.colore = ColoreDi(f.brushProperty(pennello));
        if (l.stile == StileBordo::Nessuno || l.spessore == 0) l = LineaCella{StileBordo::Nessuno, 0, std::nullopt};
        cella.linee[i] = l;
    }
    return cella;
}

void ImpostaFormatoCella(const FormatoCella& cella, QTextTableCellFormat& f) {
    for (size_t i = 0; i < 4; ++i)
        if (cella.margini[i]) f.setProperty(kMarginiCella[i], std::clamp(*cella.margini[i], 0, MargineCelleMassimo) / TwipPerPixel);
    if (cella.verticale != VerticaleCella::Nessuno) f.setVerticalAlignment(kVerticaliCella[static_cast<int>(cella.verticale)]);
    for (size_t i = 0; i < 4; ++i) {
        if (!cella.linee[i]) continue;
        const LineaCella& l = *cella.linee[i];
        const auto [larghezza, stile, pennello] = kLineeCella[i];
        const bool disegnata = l.stile != StileBordo::Nessuno;
        f.setProperty(larghezza, disegnata ? std::clamp(l.spessore, 1, SpessoreLineaMassimo) / TwipPerPixel : 0.0);
        f.setProperty(stile, int(kStiliBordo[static_cast<int>(l.stile)]));
        if (disegnata && l.colore) f.setProperty(pennello, QBrush(QColor(QRgb(*l.colore))));
    }
}

std::shared_ptr<Tabella> LeggiTabella(QTextTable* t) {
    auto tabella = std::make_shared<Tabella>();
    const QTextTableFormat formato = t->format();
    LeggiBordo(formato, *tabella);
    // A column of fixed width keeps it. Any other (one that "Tabella" made, whose width nobody set, or a share
    // of the page) asks for what it asked, so that it flows again when opened, and has its edges where it is
    // laid out, an empty one included (2000 twips only in a document that is laid out nowhere), for other
    // programs to start from.
    const std::vector<double> disposte = LarghezzeDisposte(*t);
    const auto larghezze = formato.columnWidthConstraints();
    int bordo = 0;
    bool proprie = false;
    for (int c = 0; c < t->columns(); ++c) {
        const QTextLength l = c < larghezze.size() ? larghezze[c] : QTextLength();
        const bool fissa = l.type() == QTextLength::FixedLength;
        const double pixel = fissa ? l.rawValue() : disposte[c] > 0 ? disposte[c] : 2000 / TwipPerPixel;
        bordo += std::max(1, qRound(pixel * TwipPerPixel));
        tabella->bordiCelle.push_back(bordo);
        tabella->colonne.push_back(fissa ? LarghezzaRichiesta{} : RichiestaDi(l));  // a fixed one stands on its edges
        proprie = proprie || !fissa;
    }
    if (proprie) tabella->larghezza = RichiestaDi(formato.width());
    else tabella->colonne.clear();
    tabella->margineCelle = std::clamp(qRound(formato.cellPadding() * TwipPerPixel), 0, MargineCelleMassimo);
    tabella->spazioCelle = std::clamp(qRound(formato.cellSpacing() * TwipPerPixel), 0, MargineCelleMassimo);
    tabella->lineeSeparate = !formato.borderCollapse();
    if (formato.alignment() & Qt::AlignHCenter) tabella->allineamento = AllineamentoParagrafo::Centro;
    else if (formato.alignment() & Qt::AlignRight) tabella->allineamento = AllineamentoParagrafo::Destra;
    for (int r = 0; r < t->rows(); ++r) {
        QList<QList<Paragrafo>> riga;
        for (int c = 0; c < t->columns(); ++c) {
            QList<Paragrafo> cella;
            const QTextTableCell tc = t->cellAt(r, c);
            if (tc.row() == r && tc.column() == c) {
                const QTextCharFormat fc = tc.format();
                if (fc.hasProperty(QTextFormat::BackgroundBrush) && fc.background().style() != Qt::NoBrush) {
                    tabella->sfondiCelle.resize(size_t(t->rows()), std::vector<std::optional<quint32>>(size_t(t->columns())));
                    tabella->sfondiCelle[size_t(r)][size_t(c)] = fc.background().color().rgb() & 0xFFFFFF;
                }
                const FormatoCella proprio = FormatoDellaCella(fc.toTableCellFormat(), formato.borderStyle());
                if (!(proprio == FormatoCella{})) {
                    tabella->formatiCelle.resize(size_t(t->rows()), std::vector<FormatoCella>(size_t(t->columns())));
                    tabella->formatiCelle[size_t(r)][size_t(c)] = proprio;
                }
                if (tc.rowSpan() > 1 || tc.columnSpan() > 1)
                    tabella->unioni.push_back({r, c, tc.rowSpan(), tc.columnSpan()});
                LeggiContenuto(tc.begin(), [&](Paragrafo p, std::shared_ptr<Tabella> interna) {
                    p.tabellaInterna = std::move(interna);
                    cella.append(std::move(p));
                });
            }
            if (cella.isEmpty()) cella.append(Paragrafo{});
            riga.append(cella);
        }
        tabella->righe.append(riga);
    }
    return tabella;
}

// One paragraph or table to write: a table when `tabella` is set.
struct VoceScritta {
    const Paragrafo* paragrafo;
    const Tabella* tabella;
};

void ScriviVoci(QTextCursor& c, const QList<VoceScritta>& voci, const ImmaginiPezzi& immagini, bool testo = false);

// Inserts the table `t` at the cursor (a table in a cell holds its own cells the same way) and leaves the cursor
// in the block after it.
void ScriviTabella(QTextCursor& c, const Tabella& t, const ImmaginiPezzi& immagini) {
    const int colonne = t.righe.isEmpty() ? 0 : int(t.righe.first().size());
    if (colonne == 0) return;
    QTextTableFormat f;
    // A column stands on its edges unless it asks for a width of its own; a table none of whose columns stands
    // on its edges asks nothing of them, as one that "Tabella" makes.
    QList<QTextLength> larghezze;
    int prima = 0;
    bool suiBordi = false;
    for (int k = 0; k < colonne; ++k) {
        const int bordo = k < int(t.bordiCelle.size()) ? t.bordiCelle[k] : prima + 2000;
        larghezze.append(LunghezzaDi(k < int(t.colonne.size()) ? t.colonne[k] : LarghezzaRichiesta{}, bordo - prima));
        suiBordi = suiBordi || larghezze.last().type() != QTextLength::VariableLength;
        prima = bordo;
    }
    if (suiBordi) f.setColumnWidthConstraints(larghezze);
    if (!t.colonne.empty() && (t.larghezza.tipo != LarghezzaRichiesta::Tipo::Fissa || t.larghezza.valore > 0))
        f.setWidth(LunghezzaDi(t.larghezza, t.larghezza.valore));
    // Written within one edit step, where the cursor cannot tell yet whether it stands in a cell: a table within
    // a cell is given its own lines once the whole text is written (ScriviBlocchi).
    ImpostaCelleTabella(f, false);
    f.setCellPadding(std::clamp(t.margineCelle, 0, MargineCelleMassimo) / TwipPerPixel);
    f.setCellSpacing(std::clamp(t.spazioCelle, 0, MargineCelleMassimo) / TwipPerPixel);
    if (t.lineeSeparate) f.setBorderCollapse(false);
    if (t.allineamento == AllineamentoParagrafo::Centro) f.setAlignment(Qt::AlignHCenter);
    else if (t.allineamento == AllineamentoParagrafo::Destra) f.setAlignment(Qt::AlignRight);
    ScriviBordo(t, f);
    const int righe = int(t.righe.size());
    QTextTable* tabella = c.insertTable(righe, colonne, f);
    // The joined cells, within the table; a join over cells already joined (a damaged file) is left out.
    for (const UnioneCelle& u : t.unioni) {
        if (u.riga < 0 || u.colonna < 0 || u.riga >= righe || u.colonna >= colonne) continue;
        const int altezza = std::min(u.righe, righe - u.riga), larghezza = std::min(u.colonne, colonne - u.colonna);
        bool libere = true;
        for (int r = u.riga; r < u.riga + altezza && libere; ++r)
            for (int k = u.colonna; k < u.colonna + larghezza && libere; ++k) {
                const QTextTableCell cella = tabella->cellAt(r, k);
                libere = cella.rowSpan() == 1 && cella.columnSpan() == 1;
            }
        if (libere && (altezza > 1 || larghezza > 1)) tabella->mergeCells(u.riga, u.colonna, altezza, larghezza);
    }
    for (int r = 0; r < righe; ++r) {
        for (int k = 0; k < colonne && k < t.righe[r].size(); ++k) {
            QTextTableCell cella = tabella->cellAt(r, k);
            if (cella.row() != r || cella.column() != k) continue;  // covered by a joined cell
            const bool sfondo = r < int(t.sfondiCelle.size()) && k < int(t.sfondiCelle[r].size()) && t.sfondiCelle[r][k];
            const bool proprio = r < int(t.formatiCelle.size()) && k < int(t.formatiCelle[r].size()) &&
                                 !(t.formatiCelle[r][k] == FormatoCella{});
            if (sfondo || proprio) {
                QTextTableCellFormat fc = cella.format().toTableCellFormat();
                if (sfondo) fc.setBackground(QColor(QRgb(*t.sfondiCelle[r][k])));
                if (proprio) ImpostaFormatoCella(t.formatiCelle[r][k], fc);
                cella.setFormat(fc);
            }
            QTextCursor cc = cella.firstCursorPosition();
            QList<VoceScritta> voci;
            for (const Paragrafo& p : t.righe[r][k]) voci.append({&p, p.tabellaInterna.get()});
            ScriviVoci(cc, voci, immagini);
        }
    }
    c = tabella->lastCursorPosition();
    c.movePosition(QTextCursor::NextBlock);
}

// Writes paragraphs and tables at the cursor: the first paragraph goes into the block under the cursor, and a
// table stands between the block before it and the one after it.
// A paragraph of a list goes on the list open at its depth when it has the same mark (a list goes on after the
// deeper lists within it), else starts a list; a paragraph outside lists, or a table, ends them all.
// `testo`: the document's own text, where an empty paragraph right before a table keeps its line (the toolkit would
// lay it out with no height, as the block it keeps in front of every table).
void ScriviVoci(QTextCursor& c, const QList<VoceScritta>& voci, const ImmaginiPezzi& immagini, bool testo) {
    bool bloccoLibero = true;  // the block under the cursor takes the next paragraph
    std::vector<QTextList*> liste;  // the lists open, by depth from 1
    for (qsizetype i = 0; i < voci.size(); ++i) {
        const VoceScritta& v = voci[i];
        if (v.tabella) {
            if (v.tabella->righe.isEmpty() || v.tabella->righe.first().isEmpty()) continue;
            ScriviTabella(c, *v.tabella, immagini);
            bloccoLibero = true;
            liste.clear();
            continue;
        }
        const Paragrafo& p = *v.paragrafo;
        if (!bloccoLibero) c.insertBlock();
        c.setBlockFormat(FormatoBlocco(p));
        if (p.elenco == TipoElenco::Nessuno) {
            liste.clear();
        } else {
            const QTextListFormat formato = FormatoElenco(p);
            const size_t livello = size_t(formato.indent());
            liste.resize(livello, nullptr);
            if (liste.back() && liste.back()->format().style() == formato.style()) liste.back()->add(c.block());
            else liste.back() = c.createList(formato);
        }
        ScriviPezzi(c, p, immagini);
        if (testo && i + 1 < voci.size() && voci[i + 1].tabella && c.block().length() == 1 &&
            !c.blockFormat().hasProperty(QTextFormat::BackgroundBrush)) {
            // A background of no brush: nothing drawn, the line shown.
            QTextBlockFormat f = c.blockFormat();
            f.setBackground(QBrush(Qt::NoBrush));
            c.setBlockFormat(f);
        }
        bloccoLibero = false;
    }
}

void ScriviBlocchi(QTextCursor& c, const QList<Blocco>& blocchi, const ImmaginiPezzi& immagini) {
    // One step of the editor: no undo step and no caret placement for every piece written.
    c.beginEditBlock();
    QList<VoceScritta> voci;
    for (const Blocco& b : blocchi) voci.append({&b.paragrafo, b.tabella.get()});
    ScriviVoci(c, voci, immagini, c.currentTable() == nullptr);
    TabelleInterneConLineeProprie(*c.document());
    c.endEditBlock();
}

}  // namespace

namespace {

// The editor's own default font, kept the first time a file gives the document a font of its own; and the family
// the file named (empty: none), written back as the document's font whether or not it is installed.
constexpr const char* kCarattereEditor = "plimoCarattereEditor";
constexpr const char* kCarattereFile = "plimoCarattereFile";

}  // namespace

void ImpostaCarattereDocumento(QTextDocument& doc, const QString& famiglia) {
    QVariant editor = doc.property(kCarattereEditor);
    if (!editor.isValid()) {
        if (famiglia.isEmpty()) return;  // the editor's own still
        editor = doc.defaultFont();
        doc.setProperty(kCarattereEditor, editor);
    }
    QFont f = editor.value<QFont>();
    if (!famiglia.isEmpty()) f.setFamilies({famiglia});
    doc.setProperty(kCarattereFile, famiglia);
    doc.setDefaultFont(f);
}

bool RiempiDocumento(QTextDocument& doc, const DocumentoTesto& d, const LimitiDocumento& limiti, LimiteSuperato* superato) {
    ImmaginiPezzi immagini;
    if (!DecodificaImmaginiDi(d.blocchi, immagini, limiti, superato)) return false;
    // What is loaded is no step of the user's: Undo never takes it back out.
    const bool annullabile = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    // The document's font is the one the file names: what names none (an empty paragraph, the text typed there)
    // takes it, and the save writes it back. A file naming none has the editor's.
    ImpostaCarattereDocumento(doc, d.carattere);
    QTextCursor c(&doc);
    ScriviBlocchi(c, d.blocchi, immagini);
    doc.setUndoRedoEnabled(annullabile);
    doc.setModified(false);
    return true;
}

QString CarattereDelDocumento(const QTextDocument& doc) {
    const QString delFile = doc.property(kCarattereFile).toString();
    return delFile.isEmpty() ? QFontInfo(doc.defaultFont()).family() : delFile;
}

DocumentoTesto LeggiDocumento(const QTextDocument& doc) {
    DocumentoTesto d;
    d.carattere = CarattereDelDocumento(doc);
    LeggiContenuto(
        doc.rootFrame()->begin(),
        [&](Paragrafo p, std::shared_ptr<Tabella> t) { d.blocchi.append(Blocco{std::move(p), std::move(t)}); }, true);
    return d;
}

void ImpostaCelleTabella(QTextTableFormat& f, bool interna) {
    f.setCellPadding(MargineCelleProprio / TwipPerPixel);
    f.setCellSpacing(0);
    // Lines shared by a table within a cell are laid out narrower than its words: they break letter by letter.
    f.setBorderCollapse(!interna);
}

void InserisciCampo(QTextCursor& cursore, const QString& segnaposto) {
    QTextCharFormat f = cursore.charFormat();
    // Beside a picture the caret carries the picture's format: the field's letters are text, in its font.
    if (f.isImageFormat())
        for (const int p : {int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageTitle),
                            int(QTextFormat::ImageAltText), int(QTextFormat::ImageWidth), int(QTextFormat::ImageHeight),
                            int(QTextFormat::ImageQuality)})
            f.clearProperty(p);
    f.setProperty(ProprietaCampo, NuovoNumeroCampo());
    cursore.insertText(segnaposto, f);
    f.clearProperty(ProprietaCampo);
    cursore.setCharFormat(f);
}

namespace {

// Where the fields of `doc` start and end, in the order of the text: the pieces side by side that carry the
// same field's number, within a paragraph.
QList<std::pair<int, int>> EstensioniCampi(const QTextDocument& doc) {
    QList<std::pair<int, int>> elenco;
    int precedente = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const int campo = fr.charFormat().property(ProprietaCampo).toInt();
            if (campo && campo == precedente && !elenco.isEmpty() && elenco.last().second == fr.position()) {
                elenco.last().second = fr.position() + fr.length();
            } else if (campo) {
                elenco.append({fr.position(), fr.position() + fr.length()});
            }
            precedente = campo;
        }
        precedente = 0;
    }
    return elenco;
}

const QString PrefissoSegnoCampo = QStringLiteral("plimo-campo-");

// Whether a field stands, whole or in part, from `da` to `a` of `doc`.
bool CampiTra(const QTextDocument& doc, int da, int a) {
    for (QTextBlock b = doc.findBlock(da); b.isValid() && b.position() < a; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (fr.position() < a && fr.position() + fr.length() > da && fr.charFormat().property(ProprietaCampo).toInt())
                return true;
        }
    return false;
}

// The pieces of text from `da` to `a` (those whose format `scelto` takes, when given), each with its format, so
// that their formats can be changed one by one after they were all found.
QList<std::pair<QTextCursor, QTextCharFormat>> Pezzi(QTextDocument& doc, int da, int a,
                                                     const std::function<bool(const QTextCharFormat&)>& scelto = {}) {
    QList<std::pair<QTextCursor, QTextCharFormat>> pezzi;
    for (QTextBlock b = doc.findBlock(da); b.isValid() && b.position() < a; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const int inizio = std::max(da, fr.position()), fine = std::min(a, fr.position() + fr.length());
            if (inizio >= fine || (scelto && !scelto(fr.charFormat()))) continue;
            QTextCursor c(&doc);
            c.setPosition(inizio);
            c.setPosition(fine, QTextCursor::KeepAnchor);
            pezzi.append({c, fr.charFormat()});
        }
    return pezzi;
}

}  // namespace

QString HtmlConCampi(const QTextDocument& doc, bool frammento) {
    const QList<std::pair<int, int>> estensioni = EstensioniCampi(doc);
    if (estensioni.isEmpty()) return frammento ? QTextDocumentFragment(&doc).toHtml() : doc.toHtml();
    std::unique_ptr<QTextDocument> copia(doc.clone());
    const QString famiglia = doc.defaultFont().family();
    // Nothing to take back on the copy.
    copia->setUndoRedoEnabled(false);
    for (qsizetype i = 0; i < estensioni.size(); ++i)
        for (auto& [c, f] : Pezzi(*copia, estensioni[i].first, estensioni[i].second)) {
            QStringList famiglie = f.fontFamilies().toStringList();
            if (famiglie.isEmpty()) famiglie << famiglia;
            f.setFontFamilies(famiglie << PrefissoSegnoCampo + QString::number(i + 1));
            c.setCharFormat(f);
        }
    return frammento ? QTextDocumentFragment(copia.get()).toHtml() : copia->toHtml();
}

void CampiDaHtml(QTextDocument& doc, int da, int a, bool campi) {
    QHash<QString, int> numeri;  // of the fields, by their mark
    const auto segnato = [](const QTextCharFormat& f) {
        if (!f.hasProperty(QTextFormat::FontFamilies)) return false;
        const QStringList famiglie = f.fontFamilies().toStringList();
        return std::any_of(famiglie.begin(), famiglie.end(),
                           [](const QString& famiglia) { return famiglia.startsWith(PrefissoSegnoCampo); });
    };
    for (auto& [c, f] : Pezzi(doc, da, a, segnato)) {
        QStringList famiglie = f.fontFamilies().toStringList();
        QString segno;
        for (qsizetype i = famiglie.size() - 1; i >= 0; --i)
            if (famiglie[i].startsWith(PrefissoSegnoCampo)) segno = famiglie.takeAt(i);
        if (segno.isEmpty()) continue;
        if (famiglie.isEmpty()) f.clearProperty(QTextFormat::FontFamilies);
        else f.setFontFamilies(famiglie);
        if (!campi) f.clearProperty(ProprietaCampo);
        else if (!numeri.contains(segno)) numeri.insert(segno, NuovoNumeroCampo());
        if (campi) f.setProperty(ProprietaCampo, numeri.value(segno));
        c.setCharFormat(f);
    }
}

QList<CampiTesto::Estensione> CampiTesto::estensioni() const {
    QList<Estensione> elenco;
    for (const auto& [inizio, fine] : EstensioniCampi(doc_)) elenco.append({inizio, fine});
    return elenco;
}

bool CampiTesto::seleziona(int numero) {
    const QList<Estensione> e = estensioni();
    if (numero < 1 || numero > e.size()) return false;
    scelta_ = e[numero - 1];
    return true;
}

QString CampiTesto::testo() const {
    QTextCursor c(&doc_);
    c.setPosition(scelta_.inizio);
    c.setPosition(scelta_.fine, QTextCursor::KeepAnchor);
    return c.selectedText().remove(QChar(SegnoCampoVuoto));
}

void CampiTesto::impostaTesto(const QString& testo) {
    QTextCursor c(&doc_);
    c.setPosition(scelta_.inizio + 1);
    const QTextCharFormat f = c.charFormat();
    c.setPosition(scelta_.inizio);
    c.setPosition(scelta_.fine, QTextCursor::KeepAnchor);
    const QString scritto = testo.isEmpty() ? QString(QChar(SegnoCampoVuoto)) : testo;
    c.insertText(scritto, f);
    scelta_.fine = scelta_.inizio + int(scritto.size());
}

void CampiTesto::togliCampiVuoti() {
    const QList<Estensione> e = estensioni();
    QTextCursor c(&doc_);
    for (auto it = e.crbegin(); it != e.crend(); ++it) {
        scelta_ = *it;
        if (!testo().isEmpty()) continue;
        c.setPosition(it->inizio);
        c.setPosition(it->fine, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    scelta_ = {};
}

void ScriviFuoriDalCampo(QTextEdit& testo) {
    QTextCursor c = testo.textCursor();
    if (c.hasSelection()) return;
    QTextCharFormat f = c.charFormat();  // the format of the character before the caret
    const int campo = f.property(ProprietaCampo).toInt();
    if (!campo) return;
    // At the start of a paragraph the caret takes the format of the character after it: it writes before the
    // field there.
    if (!c.atBlockEnd() && !c.atBlockStart()) {
        QTextCursor dopo = c;
        dopo.movePosition(QTextCursor::NextCharacter);
        if (dopo.charFormat().property(ProprietaCampo).toInt() == campo) return;  // inside the field
    }
    f.clearProperty(ProprietaCampo);
    testo.setCurrentCharFormat(f);
}

namespace {

// Reads the bytes of a document of `formato` as "Apri" reads them, into `doc`, or, with no `doc`, only as far
// as to know whether they would be read: the same reader, the same caps, every picture decoded.
EsitoCaricamentoFile CaricaDati(DocumentoScrittura* doc, const QByteArray& dati, FormatoDocumento formato,
                                const QString& cartella, const LimitiDocumento& limiti,
                                int attributi[NumeroAttributiPagina], RecPagina& pagina, LimiteSuperato* superato,
                                QStringList* lasciate = nullptr) {
    for (int i = 0; i < NumeroAttributiPagina; ++i) attributi[i] = 0;
    const auto rtf = [&](const QByteArray& testo, DocumentoTesto& d) {
        ImmaginiPezzi immagini;
        if (!LeggiRtf(testo, d, limiti, superato)) return false;
        return doc ? RiempiDocumento(*doc, d, limiti, superato) : DecodificaImmaginiDi(d.blocchi, immagini, limiti, superato);
    };
    if (dati.size() > ByteFileMassimi(limiti)) {
        if (superato) *superato = LimiteSuperato::File;
        return EsitoCaricamentoFile::NonApribile;
    }
    switch (formato) {
    case FormatoDocumento::Proprio: {
        RecPagina letta;
        int inizio = 0;
        if (LeggiIntestazione(dati, letta, inizio) != EsitoIntestazione::Letta) return EsitoCaricamentoFile::VersioneErrata;
        DocumentoTesto d;
        if (!rtf(dati.mid(inizio), d)) return EsitoCaricamentoFile::NonCaricabile;
        pagina = letta;
        return EsitoCaricamentoFile::Caricato;
    }
    case FormatoDocumento::Rtf: {
        DocumentoTesto d;
        if (!rtf(dati, d)) return EsitoCaricamentoFile::NonCaricabile;
        for (int i = 0; i < NumeroAttributiPagina; ++i) attributi[i] = d.attributi[i];
        return EsitoCaricamentoFile::Caricato;
    }
    case FormatoDocumento::Html: {
        const QString html = DecodificaTesto(dati);
        if (!HtmlEntroLimiti(html, limiti, superato)) return EsitoCaricamentoFile::NonCaricabile;
        if (doc) {
            if (!RiempiDaHtml(*doc, html, cartella, superato, lasciate)) return EsitoCaricamentoFile::NonCaricabile;
            doc->setModified(false);
        } else {
            ContoImmagini conto;
            ImmaginiNominate immagini;
            QString testo;
            if (!HtmlConImmaginiLette(html, cartella, limiti, false, testo, immagini, conto, superato))
                return EsitoCaricamentoFile::NonCaricabile;
        }
        RecPagina p;
        if (PaginaDaHtml(html, p)) {
            const int valori[NumeroAttributiPagina] = {p.larghezza, p.lunghezza, p.sinistro, p.superiore, p.destro, p.inferiore};
            for (int i = 0; i < NumeroAttributiPagina; ++i) attributi[i] = valori[i];
        }
        return EsitoCaricamentoFile::Caricato;
    }
    case FormatoDocumento::Testo: {
        QStringList paragrafi;
        if (dati.size() > limiti.byteMassimi) {
            if (superato) *superato = LimiteSuperato::File;
            return EsitoCaricamentoFile::NonApribile;
        }
        if (!ParagrafiDelTesto(DecodificaTesto(dati), paragrafi, limiti, superato)) return EsitoCaricamentoFile::NonCaricabile;
        if (doc) {
            doc->clear();
            doc->setPlainText(paragrafi.join(QLatin1Char('\n')));
            doc->setModified(false);
        }
        return EsitoCaricamentoFile::Caricato;
    }
    }
    return EsitoCaricamentoFile::NonCaricabile;
}

}  // namespace

EsitoCaricamentoFile CaricaFile(DocumentoScrittura& doc, const QString& percorso, FormatoDocumento formato,
                            int attributi[NumeroAttributiPagina], RecPagina& pagina, LimiteSuperato* superato,
                            QStringList* immaginiLasciate) {
    for (int i = 0; i < NumeroAttributiPagina; ++i) attributi[i] = 0;
    QByteArray dati;
    if (!LeggiFile(percorso, dati, ByteFileMassimi(), superato)) return EsitoCaricamentoFile::NonApribile;
    return CaricaDati(&doc, dati, formato, QFileInfo(percorso).absolutePath(), {}, attributi, pagina, superato,
                      immaginiLasciate);
}

QByteArray ByteImmagineScritta(const QTextDocument& doc, const QString& nome) {
    bool jpeg = false;
    return ByteImmagine(doc, nome, jpeg);
}

bool RiletturaRiuscita(const QByteArray& dati, FormatoDocumento formato, const LimitiDocumento& limiti,
                       LimiteSuperato* superato) {
    int attributi[NumeroAttributiPagina] = {};
    RecPagina pagina;
    LimiteSuperato oltre = LimiteSuperato::Nessuno;
    const bool letto =
        CaricaDati(nullptr, dati, formato, QString(), limiti, attributi, pagina, &oltre) == EsitoCaricamentoFile::Caricato;
    // Bytes refused with no cap named are damaged: the writer wrote what its reader does not know.
    if (superato) *superato = letto ? LimiteSuperato::Nessuno : oltre == LimiteSuperato::Nessuno ? LimiteSuperato::Danneggiato : oltre;
    return letto;
}

QString PerditeSalvando(const QTextDocument& doc, FormatoDocumento formato) {
    if (formato == FormatoDocumento::Html) return {};
    int immagini = 0, senzaDati = 0, tabelle = 0, collegamenti = 0, sfondi = 0;
    QSet<const QTextList*> elenchi;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (const QTextList* l = b.textList()) elenchi.insert(l);
        const QTextBlockFormat fb = b.blockFormat();
        if (fb.hasProperty(QTextFormat::BackgroundBrush) && fb.background().style() != Qt::NoBrush) ++sfondi;
        QString indirizzo;  // that of the link before, in this paragraph
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QString questo = f.isAnchor() ? f.anchorHref() : QString();
            if (!questo.isEmpty() && questo != indirizzo) ++collegamenti;
            indirizzo = questo;
            if (!f.isImageFormat()) continue;
            bool jpeg = false;
            immagini += it.fragment().length();
            if (ByteImmagine(doc, f.toImageFormat().name(), jpeg).isEmpty()) senzaDati += it.fragment().length();
        }
    }
    const std::function<void(const QTextFrame*)> conta = [&](const QTextFrame* f) {
        for (const QTextFrame* figlio : f->childFrames()) {
            if (qobject_cast<const QTextTable*>(figlio)) ++tabelle;
            conta(figlio);
        }
    };
    conta(doc.rootFrame());
    const auto quante = [](int n, const char* una, const char* molte) {
        return n == 1 ? QString::fromUtf8(una) : QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(molte);
    };
    // "a, b e c".
    const auto elenca = [](QStringList parti) {
        const QString ultima = parti.takeLast();
        return parti.isEmpty() ? ultima : parti.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultima;
    };
    if (formato == FormatoDocumento::Testo) {
        QStringList perse;
        if (immagini > 0) perse << quante(immagini, "l'immagine", "immagini");
        if (tabelle > 0) perse << quante(tabelle, "la forma della tabella (ne resta il testo)", "tabelle (ne resta il testo)");
        // A list's marks are drawn by the editor, not written in its text.
        if (!elenchi.isEmpty())
            perse << (elenchi.size() == 1 ? QStringLiteral("i punti o i numeri dell'elenco (ne resta il testo)")
                                          : QStringLiteral("i punti o i numeri di %1 elenchi (ne resta il testo)").arg(elenchi.size()));
        // A field is filled from an account only while it is one.
        const qsizetype campi = EstensioniCampi(doc).size();
        if (campi > 0)
            perse << quante(int(campi), "il campo di indirizzo (ne resta il testo)", "campi di indirizzo (ne resta il testo)");
        if (perse.isEmpty()) return {};
        return QStringLiteral("Il formato Solo testo non conserva ") + elenca(perse) + QLatin1Char('.');
    }
    // An own document or RTF keeps no link (its words stay) and no paragraph's background.
    QStringList perse;
    if (senzaDati > 0) perse << quante(senzaDati, "un'immagine", "immagini") + QStringLiteral(" di cui il documento non ha i dati");
    if (collegamenti > 0) perse << quante(collegamenti, "il collegamento (ne resta il testo)", "collegamenti (ne resta il testo)");
    if (sfondi > 0) perse << quante(sfondi, "lo sfondo del paragrafo", "sfondi di paragrafi");
    if (perse.isEmpty()) return {};
    return QStringLiteral("Il file non conterrà ") + elenca(perse) + QLatin1Char('.');
}

bool SalvaFile(const QTextDocument& doc, const QString& percorso, FormatoDocumento formato, const RecPagina& p,
               LimiteSuperato* superato) {
    if (superato) *superato = LimiteSuperato::Nessuno;
    QByteArray dati;
    switch (formato) {
    // The mark a picture leaves in the text is no character of the text.
    case FormatoDocumento::Testo: dati = doc.toPlainText().remove(QChar::ObjectReplacementCharacter).toUtf8(); break;
    case FormatoDocumento::Html:
        dati = HtmlConPagina(FamiglieConRiserva(HtmlConImmagini(HtmlConCampi(doc), doc)), p).toUtf8();
        break;
    case FormatoDocumento::Rtf:
    case FormatoDocumento::Proprio: {
        DocumentoTesto d = LeggiDocumento(doc);
        const int valori[NumeroAttributiPagina] = {p.larghezza, p.lunghezza, p.sinistro, p.superiore, p.destro, p.inferiore};
        for (int i = 0; i < NumeroAttributiPagina; ++i) d.attributi[i] = valori[i];
        dati = ScriviRtf(d);
        if (formato == FormatoDocumento::Proprio) dati.prepend(ScriviIntestazione(p));
        break;
    }
    }
    // Whatever is written opens again: what "Apri" would refuse is not written.
    if (!RiletturaRiuscita(dati, formato, {}, superato)) return false;
    return ScriviDocumento(percorso, dati);
}

namespace {

// RTF inserted at the cursor as the program reads an RTF file, within what the caps leave to the document.
bool InserisciRtfAlCursore(QTextCursor& cursore, const QByteArray& dati, LimiteSuperato* superato) {
    const LimitiDocumento limiti = LimitiRimasti(*cursore.document());
    DocumentoTesto d;
    ImmaginiPezzi immagini;
    if (!LeggiRtf(dati, d, limiti, superato) || !DecodificaImmaginiDi(d.blocchi, immagini, limiti, superato))
        return false;
    ScriviBlocchi(cursore, d.blocchi, immagini);
    return true;
}

// The names RTF goes by on a clipboard ("text/richtext" is the mail kind of rich text, not RTF).
const char* const FormatiRtf[] = {"text/rtf", "application/rtf"};

}  // namespace

bool InserisciFile(QTextCursor& cursore, const QString& percorso, LimiteSuperato* superato) {
    QByteArray dati;
    if (!LeggiFile(percorso, dati, DimensioneMassimaFile, superato)) return false;
    if (percorso.toUpper().endsWith(QLatin1String("RTF"))) return InserisciRtfAlCursore(cursore, dati, superato);
    return InserisciTestoSemplice(cursore, DecodificaTesto(dati), superato);
}

bool DatiRtf(const QMimeData& dati) {
    return std::any_of(std::begin(FormatiRtf), std::end(FormatiRtf),
                       [&](const char* f) { return dati.hasFormat(QLatin1String(f)); });
}

QMimeData* DatiDaCopiare(const QTextCursor& selezione) {
    auto* dati = new QMimeData;
    const QTextDocumentFragment parte(selezione);
    dati->setText(parte.toPlainText());
    // The fields it takes are pasted as fields.
    QString html;
    if (CampiTra(*selezione.document(), selezione.selectionStart(), selezione.selectionEnd())) {
        QTextDocument copia;
        copia.setDefaultFont(selezione.document()->defaultFont());
        QTextCursor(&copia).insertFragment(parte);
        html = HtmlConCampi(copia, true);
    } else {
        html = parte.toHtml();
    }
    dati->setHtml(HtmlConImmagini(html, *selezione.document()));
    return dati;
}

bool InserisciImmagine(QTextCursor& cursore, const QString& percorso) {
    QByteArray dati;
    return LeggiFile(percorso, dati) && InserisciByteImmagine(cursore, dati, nullptr);
}

bool InserisciDati(QTextCursor& cursore, const QMimeData& dati, LimiteSuperato* superato) {
    if (dati.hasHtml()) {
        const QString html = dati.html();
        QTextDocument& doc = *cursore.document();
        const LimitiDocumento limiti = LimitiRimasti(doc);
        ContoImmagini conto;
        ImmaginiNominate immagini;
        QString testo;
        if (!HtmlEntroLimiti(html, limiti, superato) ||
            !HtmlConImmaginiLette(html, QString(), limiti, true, testo, immagini, conto, superato))
            return false;
        for (const auto& [nome, immagine] : immagini) AggiungiImmagine(doc, nome, immagine);
        // One step with the fields it marks made fields again (plain text in an editor that holds none).
        const auto* scrittura = dynamic_cast<const DocumentoScrittura*>(&doc);
        cursore.beginEditBlock();
        const int inizio = cursore.selectionStart();
        cursore.insertHtml(testo);
        CampiDaHtml(doc, inizio, cursore.position(), scrittura && scrittura->tieneCampi());
        ImmaginiComeInserite(doc, inizio, cursore.position());
        TabelleInterneConLineeProprie(doc);
        cursore.endEditBlock();
        return true;
    }
    // RTF (a word processor's copy) is read as an RTF file is, as one step.
    for (const char* formato : FormatiRtf) {
        if (!dati.hasFormat(QLatin1String(formato))) continue;
        cursore.beginEditBlock();
        const bool inserito = InserisciRtfAlCursore(cursore, dati.data(QLatin1String(formato)), superato);
        cursore.endEditBlock();
        // RTF the reader refuses leaves the document as it was: the plain text offered beside it is pasted.
        if (inserito || !dati.hasText()) return inserito;
        if (superato) *superato = LimiteSuperato::Nessuno;
        break;
    }
    for (const QString& formato : dati.formats())
        if (formato.startsWith(QLatin1String("image/")) && InserisciByteImmagine(cursore, dati.data(formato), superato))
            return true;
    if (dati.hasImage()) {
        // A picture handed over already decoded goes through the same decoding as one read from a file.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (qvariant_cast<QImage>(dati.imageData()).save(&buffer, "PNG")) return InserisciByteImmagine(cursore, png, superato);
    }
    return dati.hasText() && InserisciTestoSemplice(cursore, dati.text(), superato);
}

}  // namespace plimo
