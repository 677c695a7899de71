// The file a document would be saved as, weighed at every step as its reader counts it: never under what the
// saves write (own document, RTF, HTML), so that a step whose result no save could write is refused at the step
// with "file troppo grande", and what the steps take up to the cap stores and opens again.
#include "banco_prova.h"
#include "cartella_prova.h"
#include "finestre_chiuse_prova.h"
#include "pagine_prova.h"
#include "servizi_prova.h"
#include "common/ui/editor_ricco.h"
#include "office/limiti_documento.h"
#include "office/notes.h"
#include "office/rtf.h"
#include "office/ui/NOTES2.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/cancello_editori.h"
#include "office/ui/crescita_documento.h"
#include "office/ui/documento_qt.h"
#include "office/ui/pagina_rtf.h"
#include "office/ui/peso_documento.h"
#include "common/ui/registro_finestre.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>

#include <functional>
#include <utility>

namespace plimo::prova {
namespace {

// Whether the reader of `formato` takes `dati` within a file cap of `byte`.
bool LettoEntro(const QByteArray& dati, FormatoDocumento formato, qint64 byte) {
    LimitiDocumento l;
    l.byteMassimi = byte;
    return RiletturaRiuscita(dati, formato, l);
}

struct DocumentoDiProva {
    const char* caso;
    std::function<void(QTextCursor&)> scrivi;
    double fattore;  // how far over the largest measure of the readers the weight may be
};

std::vector<DocumentoDiProva> DocumentiDiProva() {
    return {
        {"testo con CR LF", [](QTextCursor& c) {
             QMimeData d;
             d.setText(QStringLiteral("Spett.le ditta\r\nVia Roma 1\r\n\r\nOggetto: fattura n. 12\r\n").repeated(40));
             InserisciDati(c, d);
         }, 1.35},
        {"accenti Latin-1", [](QTextCursor& c) {
             c.insertText(QStringLiteral("perché la città è più già così, Ñandú ¿qué? © ° § ").repeated(200));
         }, 1.1},
        {"greco", [](QTextCursor& c) { c.insertText(QStringLiteral("αβγδεζηθικ λμνξοπρστυ ").repeated(500)); }, 1.1},
        {"oltre i 16 bit e segni di RTF e HTML", [](QTextCursor& c) {
             c.insertText(QStringLiteral("\U0001F600 {graffe} \\barra & <a> \"b\" \t tab ").repeated(100));
             c.insertText(QString(QChar(QChar::LineSeparator)).repeated(50));
         }, 1.2},
        {"mille paragrafi vuoti", [](QTextCursor& c) {
             for (int i = 0; i < 1000; ++i) c.insertBlock();
         }, 1.2},
        {"pezzi, elenchi e rientri", [](QTextCursor& c) {
             QTextCharFormat f;
             f.setFontFamilies({QStringLiteral("DejaVu Serif")});
             f.setFontPointSize(14);
             f.setFontWeight(QFont::Bold);
             f.setFontItalic(true);
             f.setFontUnderline(true);
             f.setFontStrikeOut(true);
             f.setForeground(QColor(200, 10, 10));
             f.setBackground(QColor(10, 200, 10));
             f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
             for (int i = 0; i < 300; ++i) {
                 c.insertText(QStringLiteral("x"), f);
                 c.insertText(QStringLiteral("y"), QTextCharFormat());
             }
             QTextBlockFormat b;
             b.setAlignment(Qt::AlignJustify);
             b.setTopMargin(7);
             b.setBottomMargin(3);
             b.setLeftMargin(30);
             b.setRightMargin(12);
             b.setTextIndent(-9);
             b.setTabPositions({QTextOption::Tab(40, QTextOption::LeftTab), QTextOption::Tab(90, QTextOption::LeftTab)});
             b.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
             for (int i = 0; i < 200; ++i) c.insertBlock(b);
             QTextListFormat elenco;
             elenco.setStyle(QTextListFormat::ListUpperRoman);
             elenco.setIndent(3);
             c.insertList(elenco);
             for (int i = 0; i < 200; ++i) {
                 c.insertText(QStringLiteral("voce"));
                 c.insertBlock();
             }
             InserisciCampo(c, QStringLiteral("Ragione sociale"));
         }, 4},
        {"tabelle con linee, sfondi, unioni e annidate", [](QTextCursor& c) {
             QTextTableFormat f;
             f.setBorder(3);
             f.setBorderStyle(QTextFrameFormat::BorderStyle_Dashed);
             QTextTable* t = c.insertTable(30, 20, f);
             t->mergeCells(0, 0, 3, 4);
             QTextCharFormat sfondo;
             sfondo.setBackground(QColor(1, 2, 3));
             for (int r = 5; r < 30; ++r) t->cellAt(r, 7).setFormat(sfondo);
             QTextCursor dentro = t->cellAt(6, 6).firstCursorPosition();
             QTextTable* interna = dentro.insertTable(8, 8);
             QTextCursor piuDentro = interna->cellAt(2, 2).firstCursorPosition();
             piuDentro.insertTable(5, 5, f);
             QTextCursor vuota = t->cellAt(10, 10).firstCursorPosition();
             vuota.insertTable(4, 4, QTextTableFormat());
             c.movePosition(QTextCursor::End);
             c.insertText(QStringLiteral("dopo"));
         }, 2.5},
        {"interlinea, celle con margini e posti propri, tabelle centrate", [](QTextCursor& c) {
             QTextBlockFormat b;
             b.setLineHeight(1000, QTextBlockFormat::FixedHeight);  // beyond the cap: written at it
             for (int i = 0; i < 300; ++i) c.insertBlock(b);
             QTextTableFormat f;
             f.setAlignment(Qt::AlignHCenter);
             QTextTableCellFormat cella;
             cella.setPadding(1000);
             cella.setVerticalAlignment(QTextCharFormat::AlignBottom);
             for (int n = 0; n < 2; ++n) {
                 QTextTable* t = c.insertTable(30, 20, f);
                 for (int r = 0; r < 30; ++r)
                     for (int k = 0; k < 20; ++k) t->cellAt(r, k).setFormat(cella);
                 c.movePosition(QTextCursor::End);
             }
         }, 2.5},
        {"linee proprie delle celle, tabelle dalle linee colorate", [](QTextCursor& c) {
             // A table without lines whose every cell draws its own, one of green lines where every other cell
             // does; lines wider than the cap (written at it), each cell's of a colour of its own.
             QTextTableFormat f;
             f.setBorderBrush(QColor(0, 170, 0));
             for (int n = 0; n < 2; ++n) {
                 f.setBorder(2 * n);
                 QTextTable* t = c.insertTable(20 - 16 * n, 10, f);
                 for (int r = 0; r < t->rows(); ++r)
                     for (int k = n * (r % 2); k < 10; k += 1 + n) {
                         QTextTableCellFormat cella;
                         cella.setBorder(40);
                         cella.setBorderStyle(QTextFrameFormat::BorderStyle_Dashed);
                         cella.setBorderBrush(QColor(n, r, k));
                         t->cellAt(r, k).setFormat(cella);
                     }
                 c.movePosition(QTextCursor::End);
             }
         }, 2.5},
        {"immagini", [](QTextCursor& c) {
             QMimeData d;
             d.setData(QStringLiteral("image/png"), PngDiRumore(100, 3));
             for (int i = 0; i < 3; ++i) {
                 InserisciDati(c, d);
                 c.insertText(QStringLiteral(" accanto "));
             }
             QImage jpeg(64, 48, QImage::Format_RGB32);
             jpeg.fill(Qt::darkCyan);
             d.setImageData(jpeg);
             InserisciDati(c, d);
         }, 1.05},
    };
}

// The weight is never under what each save writes, as its reader counts it, and never far over it: an
// ordinary document is not refused for a file it would not fill.
TEST(PesoFile, MaiSottoIlFileCheISalvataggiScrivono) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    for (const DocumentoDiProva& d : DocumentiDiProva()) {
        SCOPED_TRACE(d.caso);
        DocumentoScrittura doc;
        QTextCursor c(&doc);
        d.scrivi(c);
        const PesoFile peso = PesoFileDelDocumento(doc);
        // Somewhat under the weight, the reader of at least one format refuses what its save writes.
        const qint64 sotto = qint64((peso.maggiore() - 2048) / d.fattore);
        bool rifiutatoSotto = false;
        for (const auto& [nome, formato] : {std::pair{"d.zqw", FormatoDocumento::Proprio}, std::pair{"d.rtf", FormatoDocumento::Rtf},
                                           std::pair{"d.htm", FormatoDocumento::Html}}) {
            const QString percorso = cartella.filePath(QString::fromLatin1(nome));
            ASSERT_TRUE(SalvaFile(doc, percorso, formato, RecPagina{})) << nome;
            QFile f(percorso);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray dati = f.readAll();
            EXPECT_TRUE(LettoEntro(dati, formato, formato == FormatoDocumento::Html ? peso.html : peso.rtf)) << nome;
            rifiutatoSotto = rifiutatoSotto || !LettoEntro(dati, formato, sotto);
        }
        EXPECT_TRUE(rifiutatoSotto) << "RTF " << peso.rtf << ", HTML " << peso.html;
    }
}

// Under a small file cap: a paste, a key and a redo are measured in the bytes the writer writes; what is taken
// up to the cap is written and read again within it, and the next byte is refused.
TEST(PesoFile, PassiFinoAlLimiteLettiEntroIlLimite) {
    QMimeData foto;
    foto.setData(QStringLiteral("image/png"), PngDiRumore(60, 9));
    const QString greco = QStringLiteral("αβγδεζηθικ ").repeated(30);
    const auto pagina = [&](DocumentoScrittura& d, const QString& altro) {
        QTextCursor inizio(&d);
        InserisciDati(inizio, foto);
        inizio.insertText(QStringLiteral("perché αβγ\n") + altro);
        return inizio;
    };
    // The cap: what the page weighs with the Greek line, as much as it can hold.
    LimitiDocumento l;
    {
        DocumentoScrittura piena;
        pagina(piena, greco);
        l.byteMassimi = PesoFileDelDocumento(piena).maggiore();
    }
    DocumentoScrittura doc;
    QTextCursor c = pagina(doc, QString());
    QMimeData testo;
    const auto scrittoELetto = [&] { return LettoEntro(ScriviRtf(LeggiDocumento(doc)), FormatoDocumento::Rtf, l.byteMassimi); };
    testo.setText(greco + QStringLiteral("a"));
    EXPECT_EQ(PassoEntroLimiti(doc, [&] { InserisciDati(c, testo); }, l), LimiteSuperato::File);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("\uFFFCperché αβγ\n"));
    testo.setText(greco);
    EXPECT_EQ(PassoEntroLimiti(doc, [&] { InserisciDati(c, testo); }, l), LimiteSuperato::Nessuno);
    EXPECT_EQ(PesoFileDelDocumento(doc).maggiore(), l.byteMassimi);
    EXPECT_TRUE(scrittoELetto());
    for (const QString& tasto : {QStringLiteral("ω"), QStringLiteral("a"), QStringLiteral("\r")})
        EXPECT_EQ(LimiteBattendo(c, tasto, l), LimiteSuperato::File) << tasto.toStdString();
    // The paste undone, then redone under a cap a byte smaller: the redo is refused, the page as undone.
    doc.undo();
    --l.byteMassimi;
    EXPECT_EQ(RipresaEntroLimiti(doc, true, l), LimiteSuperato::File);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("\uFFFCperché αβγ\n"));
    EXPECT_TRUE(scrittoELetto());
}

// A key is measured against the file cap on the weight kept from the key before, with what that key added: only
// when it was written as measured. Whatever else changed the page where the caret stands (the same letter in a
// heavier format, a picture in its place, a paragraph given a format) is measured whole, so a key is refused
// exactly where the whole measure refuses it.
TEST(PesoFile, UnTastoSulPesoTenutoSoloSeScrittoComeMisurato) {
    QMimeData foto;
    foto.setData(QStringLiteral("image/png"), PngDiRumore(60, 3));
    QTextCharFormat pesante;
    pesante.setFontFamilies({QStringLiteral("Un carattere dal nome lungo")});
    pesante.setFontWeight(QFont::Bold);
    pesante.setFontItalic(true);
    pesante.setForeground(QColor(200, 10, 10));
    pesante.setBackground(QColor(250, 250, 0));
    QTextBlockFormat paragrafo;
    paragrafo.setAlignment(Qt::AlignRight);
    paragrafo.setLeftMargin(30);
    paragrafo.setTopMargin(12);
    const std::pair<const char*, std::function<void(QTextCursor&)>> cambi[] = {
        {"battuta come misurata", [](QTextCursor& c) { c.insertText(QStringLiteral("x")); }},
        {"la stessa lettera in un altro formato", [&](QTextCursor& c) { c.insertText(QStringLiteral("x"), pesante); }},
        {"un'immagine al suo posto", [&](QTextCursor& c) { InserisciDati(c, foto); }},
        {"un formato al paragrafo", [&](QTextCursor& c) { c.setBlockFormat(paragrafo); }},
    };
    for (const auto& [nome, cambia] : cambi) {
        SCOPED_TRACE(nome);
        DocumentoScrittura doc;
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("Riunione alle dieci "));
        const auto intero = [&](const QString& t) {
            PesoFile p = PesoFileDelDocumento(doc);
            p += PesoDelBattuto(c, t);
            return p.misura();
        };
        LimitiDocumento l;
        l.byteMassimi = intero(QStringLiteral("x")) + 1000;
        ASSERT_EQ(LimiteBattendo(c, QStringLiteral("x"), l), LimiteSuperato::Nessuno);
        cambia(c);
        l.byteMassimi = intero(QStringLiteral("y")) - 1;
        EXPECT_EQ(LimiteBattendo(c, QStringLiteral("y"), l), LimiteSuperato::File);
        l.byteMassimi += 1;
        EXPECT_EQ(LimiteBattendo(c, QStringLiteral("y"), l), LimiteSuperato::Nessuno);
        // Then typed as measured, key after key, still refused where the whole measure refuses.
        for (const QChar lettera : QStringLiteral("yz")) {
            l.byteMassimi = intero(QString(lettera)) + 1000;
            ASSERT_EQ(LimiteBattendo(c, QString(lettera), l), LimiteSuperato::Nessuno);
            c.insertText(QString(lettera));
            l.byteMassimi = intero(QStringLiteral("w")) - 1;
            EXPECT_EQ(LimiteBattendo(c, QStringLiteral("w"), l), LimiteSuperato::File);
            l.byteMassimi += 1;
            EXPECT_EQ(LimiteBattendo(c, QStringLiteral("w"), l), LimiteSuperato::Nessuno);
        }
    }
}

// The word processor's document may be saved as HTML too, and is measured so; every other editor keeps a page,
// stored as RTF alone, before and after a paste. Many short lines weigh more as HTML: under a cap between the two
// weights the page is within it and the document beyond it.
TEST(PesoFile, UnaPaginaSiMisuraSulSuoRtf) {
    RegistraCancelloEditori();
    EditorScrittura scrittura;
    EditorRicco pagina;
    const std::pair<QTextEdit*, Conservazione> editori[] = {{&scrittura, Conservazione::Documento},
                                                            {&pagina, Conservazione::Pagina}};
    for (const auto& [editor, conservazione] : editori) {
        SCOPED_TRACE(editor->metaObject()->className());
        EXPECT_EQ(ConservazioneDi(*editor->document()), conservazione);
        auto* righe = new QMimeData;
        righe->setText(QStringLiteral("riga\n").repeated(2000));
        QGuiApplication::clipboard()->setMimeData(righe);
        editor->paste();
        const QTextDocument& doc = *editor->document();
        ASSERT_EQ(doc.blockCount(), 2001);
        EXPECT_EQ(ConservazioneDi(doc), conservazione);
        const PesoFile peso = PesoFileDelDocumento(doc);
        ASSERT_GT(peso.html, 2 * peso.rtf);
        LimitiDocumento l;
        l.byteMassimi = (peso.rtf + peso.html) / 2;
        EXPECT_EQ(LimiteDelDocumento(doc, 0, doc.characterCount(), l),
                  conservazione == Conservazione::Pagina ? LimiteSuperato::Nessuno : LimiteSuperato::File);
    }
}

class PesoFilePagina : public ::testing::Test {
protected:
    void SetUp() override { RegistraFinestre(); }
    void TearDown() override { ChiudiFinestreProva(); }
    CartellaProva cartella;
    ServiziProva servizi;
};

void Incolla(QWidget* box, QMimeData* dati) {
    QGuiApplication::clipboard()->setMimeData(dati);
    QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(box, &incolla);
}

void IncollaTesto(QWidget* box, const QString& testo) {
    auto* dati = new QMimeData;
    dati->setText(testo);
    Incolla(box, dati);
}

// A notecard holding five photographs of 6,3 MB (within the pictures' caps), then text and many short Greek
// lines up to the file cap of its store, the RTF (the word processor's HTML, far heavier for many paragraphs, is
// never written for a page): the paste one byte beyond it, and then a key, are refused naming the file, the page
// as it was; the card full to the byte is stored without a word.
TEST_F(PesoFilePagina, NotecardDiRigheBreviFinoAlFile) {
    NOTES2::ultimaSchedaNotes() = 0;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* box = w->RichTextBox1();
    auto* editor = qobject_cast<EditorRicco*>(box);
    ASSERT_NE(editor, nullptr);
    QStringList rifiuti;
    QObject::connect(editor, &EditorRicco::rifiutato, box, [&](const QString& m) { rifiuti << m; });
    box->setFocus();
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Cantiere "));
    for (quint32 i = 0; i < 5; ++i) {
        auto* foto = new QMimeData;
        foto->setData(QStringLiteral("image/png"), PngDiRumore(1450, i));
        Incolla(box, foto);
    }
    ASSERT_EQ(box->toPlainText(), QStringLiteral("Cantiere ") + QString(5, QChar::ObjectReplacementCharacter));
    ASSERT_TRUE(rifiuti.isEmpty()) << rifiuti.join(", ").toStdString();
    const QTextDocument& doc = *box->document();
    const LimitiDocumento l;
    const auto resto = [&] { return l.byteMassimi - PesoFileDelDocumento(doc).misura(); };
    ASSERT_GT(resto(), 1000000) << "the photographs leave room for text";

    // Paragraphs of letters of one byte each up to 700.000 bytes from the cap; then short Greek lines, each letter
    // written in six bytes: a first thousand tells what a line weighs, then as many as leave a little less.
    const QString parole = QStringLiteral("aaaaaaaaa ").repeated(10000);
    IncollaTesto(box, QStringList(int((resto() - 700000) / (parole.size() + 64)), parole).join(QLatin1Char('\n')));
    const QString riga = QStringLiteral("αβγδεζηθικ");
    const auto righe = [&](qint64 n) { return QStringLiteral("\n") + QStringList(int(n), riga).join(QLatin1Char('\n')); };
    const qint64 prima = resto();
    IncollaTesto(box, righe(1000));
    const qint64 pesoRiga = (prima - resto()) / 1000;
    IncollaTesto(box, righe((resto() - 4000) / pesoRiga));
    ASSERT_TRUE(rifiuti.isEmpty()) << rifiuti.join(", ").toStdString();
    ASSERT_GT(resto(), 0);
    ASSERT_LT(resto(), 4000 + 2 * pesoRiga);
    EXPECT_GT(PesoFileDelDocumento(doc).html, l.byteMassimi) << "a page the HTML measure would have refused";

    // What is left of the cap, in letters of one byte each: one more is refused, as many are taken.
    const auto lettere = [](qint64 n) {
        QString s;
        for (qint64 i = 0; i < n; ++i) s += i % 10 == 9 ? QLatin1Char(' ') : QLatin1Char('a');
        return s;
    };
    const QString avanti = box->toPlainText();
    const qint64 lasciati = resto();
    IncollaTesto(box, lettere(lasciati + 1));
    ASSERT_EQ(rifiuti, QStringList({"file troppo grande"}));
    EXPECT_TRUE(box->toPlainText() == avanti);
    IncollaTesto(box, lettere(lasciati));
    EXPECT_EQ(rifiuti.size(), 1);
    EXPECT_EQ(resto(), 0);
    const QString piena = box->toPlainText();
    EXPECT_TRUE(piena == avanti + lettere(lasciati));

    // A Greek letter typed, or a line begun, at the cap: refused with the same reason. The card full to the byte
    // is stored without a word.
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("ω"));
    banco.tasto(QStringLiteral("RichTextBox1"), Qt::Key_Return);
    EXPECT_EQ(rifiuti, QStringList({"file troppo grande", "file troppo grande", "file troppo grande"}));
    EXPECT_TRUE(box->toPlainText() == piena);
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
}

}  // namespace
}  // namespace plimo::prova
