// The word processor, the notes and the agenda tried the ways a person takes that no earlier test takes: keys
// with AltGr or Alt, an input method's letters, a field inserted from the popup, the format buttons, the facing
// page of the notebook, tables saved as HTML and tables pasted into a card. Every step either stays within what
// the save writes, or is refused at once; nothing typed is dropped without a question.
#include "scrittura_prova.h"

#include "cartella_prova.h"
#include "finestre_chiuse_prova.h"
#include "pagine_prova.h"
#include "base/messaggio.h"
#include "common/ui/editor_ricco.h"
#include "office/limiti_documento.h"
#include "office/notes.h"
#include "office/pagina_rileggibile.h"
#include "office/ui/NOTES.h"
#include "office/ui/NOTES2.h"
#include "office/rtf.h"
#include "office/ui/larghezze_tabella.h"
#include "office/ui/peso_documento.h"
#include "office/ui/libro_notes.h"
#include "shell/ui/menu_popup_finestre.h"

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QRandomGenerator>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <QToolButton>

namespace plimo::prova {
namespace {

const LimitiDocumento kCapi;

void Caret(QTextEdit* editor, int posizione) {
    QTextCursor c = editor->textCursor();
    c.setPosition(posizione);
    editor->setTextCursor(c);
}

class Rottura96 : public ConScrittura {
protected:
    // The notecards open next time on the first card, as for every other test.
    void TearDown() override {
        ConScrittura::TearDown();
        NOTES2::ultimaSchedaNotes() = 0;
    }
    ZQWRITE* apri() {
        auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
        EXPECT_NE(w, nullptr);
        if (w) w->resize(1000, 700);
        return w;
    }
    static QString avviso(ZQWRITE* w) { return w->findChild<QLabel*>(QStringLiteral("Avviso"))->text(); }
    // Saved as .zqw, "Nuovo", opened again: no message, and the text as it was.
    void salvatoERiaperto(ZQWRITE* w, const QString& nome) {
        BancoProva banco(*w, servizi);
        const QString prima = w->VisualWriter1()->toPlainText();
        const std::size_t messaggi = servizi.messaggi.size();
        salvaNuovoERiapri(banco, nome);
        for (std::size_t i = messaggi; i < servizi.messaggi.size(); ++i)
            ADD_FAILURE() << servizi.messaggi[i].testo.toStdString();
        EXPECT_TRUE(w->VisualWriter1()->toPlainText() == prima) << w->VisualWriter1()->toPlainText().size();
    }
};

// A key delivered as the window system delivers one, with its modifiers and its text.
void Premi(QWidget* w, int tasto, Qt::KeyboardModifiers modificatori, const QString& testo) {
    QKeyEvent giu(QEvent::KeyPress, tasto, modificatori, testo);
    QCoreApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, tasto, modificatori, testo);
    QCoreApplication::sendEvent(w, &su);
}

// Letters that come with AltGr (an Italian keyboard's "€", "@", "[" on Windows arrive with Control and Alt),
// with Alt, or from an input method (accented letters composed, letters of another script) at the end of a
// word already as long as a word may be: each is refused as a letter typed plainly is, and the page saves.
TEST_F(Rottura96, LettereDaAltGrEDalMetodoDiInputMisurate) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    editor->setFocus();
    const QString parola(kCapi.caratteriParolaMassimi, QLatin1Char('a'));
    struct Caso {
        const char* nome;
        int tasto;
        Qt::KeyboardModifiers modificatori;
        QString testo;
        bool metodoDiInput;
    };
    const Caso casi[] = {
        {"AltGr euro", 0x20ac, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("€"), false},
        {"AltGr chiocciola", Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"), false},
        {"Alt lettera", Qt::Key_B, Qt::AltModifier, QStringLiteral("b"), false},
        {"metodo di input", 0, Qt::NoModifier, QString::fromUtf8("èé"), true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        editor->setPlainText(parola);
        Caret(editor, int(parola.size()));
        const int beep = servizi.beep_;
        if (caso.metodoDiInput) {
            QInputMethodEvent immissione;
            immissione.setCommitString(caso.testo);
            QCoreApplication::sendEvent(editor, &immissione);
        } else {
            Premi(editor, caso.tasto, caso.modificatori, caso.testo);
        }
        EXPECT_EQ(editor->toPlainText().size(), parola.size());
        EXPECT_EQ(servizi.beep_, beep + 1);
        EXPECT_EQ(avviso(w), "Non inserito: parola troppo lunga");
    }
    // After a blank they are letters as any other.
    editor->setPlainText(parola + " ");
    Caret(editor, int(parola.size()) + 1);
    Premi(editor, 0x20ac, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("€"));
    QInputMethodEvent immissione;
    immissione.setCommitString(QString::fromUtf8("è"));
    QCoreApplication::sendEvent(editor, &immissione);
    EXPECT_EQ(editor->toPlainText(), parola + QString::fromUtf8(" €è"));
    salvatoERiaperto(w, QStringLiteral("altgr.zqw"));
}

// A field inserted from the editor's popup ("Inserisci campo", "Cap") into a long word makes it longer: refused
// when the word would go beyond the cap, as a paste of the same text is; the page saves.
TEST_F(Rottura96, CampoInseritoNellaParolaMisurato) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    editor->setFocus();
    const QString meta(kCapi.caratteriParolaMassimi / 2, QLatin1Char('a'));
    editor->setPlainText(meta + meta);
    Caret(editor, int(meta.size()));
    const int beep = servizi.beep_;
    EseguiVocePopup(QStringLiteral("pop66d"));
    EXPECT_EQ(editor->toPlainText().size(), 2 * meta.size());
    EXPECT_EQ(servizi.beep_, beep + 1);
    // Between two short words the field goes in.
    editor->setPlainText(QStringLiteral("Spett. ditta"));
    Caret(editor, 7);
    EseguiVocePopup(QStringLiteral("pop66d"));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Spett. [Cap]ditta"));
    // The keypad's point writes a comma: over the blanks between two halves of a word it would join them.
    editor->setPlainText(meta + " x " + meta);
    QTextCursor selezione = editor->textCursor();
    selezione.setPosition(int(meta.size()));
    selezione.setPosition(int(meta.size()) + 3, QTextCursor::KeepAnchor);
    editor->setTextCursor(selezione);
    Premi(editor, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    EXPECT_EQ(editor->toPlainText().size(), 2 * meta.size() + 3);
    EXPECT_EQ(servizi.beep_, beep + 2);
    salvatoERiaperto(w, QStringLiteral("campo.zqw"));
}

// A paragraph of as many pieces as it may hold (a letter in bold, a letter plain, in turn): "Grassetto" over two
// letters inside a piece parts it in three, which the save could not write; refused, the paragraph as it was.
TEST_F(Rottura96, GrassettoCheSpezzaUnPezzoOltreIlLimite) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    BancoProva banco(*w, servizi);
    QTextCursor c(editor->document());
    QTextCharFormat grassetto, normale;
    grassetto.setFontWeight(QFont::Bold);
    normale.setFontWeight(QFont::Normal);
    c.beginEditBlock();
    for (int i = 0; i < kCapi.pezziParagrafoMassimi - 1; ++i) c.insertText(QStringLiteral("ab "), i % 2 ? grassetto : normale);
    c.insertText(QStringLiteral("uno due tre"), normale);
    c.endEditBlock();
    const QString testo = editor->toPlainText();
    QTextCursor selezione = editor->textCursor();
    selezione.movePosition(QTextCursor::End);
    selezione.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, 5);
    selezione.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 3);
    editor->setTextCursor(selezione);
    const int beep = servizi.beep_;
    banco.premi("Grassetto");
    EXPECT_EQ(servizi.beep_, beep + 1);
    EXPECT_FALSE(editor->document()->find(QStringLiteral("due")).charFormat().fontWeight() >= QFont::Bold);
    EXPECT_TRUE(editor->toPlainText() == testo);
    salvatoERiaperto(w, QStringLiteral("pezzi.zqw"));
    // Within the caps the button makes the selection bold.
    banco.premi("CSCmdBtn1");
    banco.digita("VisualWriter1", "uno due");
    QTextCursor uno = editor->textCursor();
    uno.setPosition(0);
    uno.setPosition(3, QTextCursor::KeepAnchor);
    editor->setTextCursor(uno);
    banco.premi("Grassetto");
    EXPECT_GE(editor->document()->find(QStringLiteral("uno")).charFormat().fontWeight(), QFont::Bold);
}

// The notebook's two facing pages: the left one refused at its store stays unsaved after the right one is
// stored, and turning the page asks before its changes are dropped. A click on the tab already shown reads its
// page again: that asks too. No keeps the page as typed.
TEST_F(Rottura96, PaginaNonRegistrataNelNotebook) {
    auto* w = dynamic_cast<NOTES*>(MostraFinestra(QStringLiteral("NOTES")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    auto* schede = banco.campo<QTabBar>(QStringLiteral("vaTabPro1"));
    const QString troppo =
        QString::fromLatin1(QByteArray("ab ").repeated(LimitiPagina().caratteriParagrafoMassimi / 3 + 1));
    struct Caso {
        const char* nome;
        int pagina;              // of the third tab
        const char* rifiutata;   // the box whose store is refused
        const char* accanto;     // the facing box, typed in and stored; none on the tab's first page
    };
    const Caso casi[] = {
        {"pagina girata", 3, "RichTextBox1", "RichTextBox2"},
        {"clic sulla scheda mostrata", 1, "RichTextBox2", nullptr},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        w->vaiA(2, caso.pagina);
        QTextEdit* box = banco.campo<QTextEdit>(QLatin1String(caso.rifiutata));
        ASSERT_FALSE(box->isReadOnly());
        servizi.messaggi.clear();
        box->setPlainText(troppo);
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        if (caso.accanto) banco.digita(QLatin1String(caso.accanto), QStringLiteral("Appunto importante"));
        servizi.risposte = {risposta::No};
        if (caso.accanto) banco.premi(QStringLiteral("paginaSuccessiva"));
        else ClicDelMouse(schede, schede->tabRect(2).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(servizi.messaggi.size(), 2u) << "the page's changes dropped unasked";
        EXPECT_TRUE(box->toPlainText() == troppo);
        EXPECT_EQ(schede->currentIndex(), 2);
        // Yes leaves it.
        servizi.risposte = {risposta::Si};
        w->vaiA(3, 1);
    }
    EXPECT_TRUE(w->close());
}

// The widths of the columns of every table of `testo`, the outer tables first, in pixels.
std::vector<std::vector<int>> Colonne(QTextFrame* cornice) {
    std::vector<std::vector<int>> tutte;
    for (QTextFrame* figlio : cornice->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(figlio)) {
            std::vector<int> pixel;
            for (const double l : LarghezzeDisposte(*t)) pixel.push_back(qRound(l));
            tutte.push_back(pixel);
        }
        for (const auto& interne : Colonne(figlio)) tutte.push_back(interne);
    }
    return tutte;
}

// "Tabella" 2 x 10 with a heading in its first two cells, saved as HTML and opened again: the table comes back
// as wide as it showed, its eight empty columns included.
TEST_F(Rottura96, TabellaSalvataComeHtml) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    rispondi = [&](QDialog& d) {
        if (d.objectName() != "Write4") return int(QDialog::Rejected);
        d.show();
        BancoProva dialogo(d, servizi);
        dialogo.campo<QComboBox>("Combo1")->setCurrentText(QStringLiteral("2"));
        dialogo.campo<QComboBox>("Combo2")->setCurrentText(QStringLiteral("10"));
        dialogo.campo("Combo2")->setFocus();
        dialogo.tasto("Combo2", Qt::Key_Return);
        return d.result();
    };
    banco.premi("CSCmdBtn15");
    rispondi = nullptr;
    banco.digita("VisualWriter1", "Nome").tasto("VisualWriter1", Qt::Key_Tab).digita("VisualWriter1", "Importo");
    const auto mostrate = Colonne(testo->document()->rootFrame());
    ASSERT_EQ(mostrate.size(), 1u);
    ASSERT_EQ(mostrate[0].size(), 10u);
    for (const char* nome : {"tabella.htm"}) {
        SCOPED_TRACE(nome);
        salvaNuovoERiapri(banco, QLatin1String(nome));
        EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        const auto riaperte = Colonne(testo->document()->rootFrame());
        ASSERT_EQ(riaperte.size(), 1u);
        ASSERT_EQ(riaperte[0].size(), 10u);
        for (size_t c = 0; c < 10; ++c) EXPECT_NEAR(riaperte[0][c], mostrate[0][c], 1) << "column " << c;
    }
}

// A table with empty columns pasted into a notecard comes back as wide as it showed after another card was
// shown and the window closed and opened again.
TEST_F(Rottura96, TabellaIncollataInUnaScheda) {
    NOTES2::ultimaSchedaNotes() = 1;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    w->resize(900, 500);
    BancoProva banco(*w, servizi);
    QTextEdit* box = w->RichTextBox1();
    auto* dati = new QMimeData;
    dati->setHtml(QStringLiteral("<table border=1><tr><td>Nome</td><td>Importo</td><td></td><td></td><td></td><td></td></tr>"
                                 "<tr><td></td><td></td><td></td><td></td><td><table border=1><tr><td>x</td><td></td>"
                                 "</tr></table></td><td></td></tr></table>"));
    QGuiApplication::clipboard()->setMimeData(dati);
    box->setFocus();
    banco.tasto(QStringLiteral("RichTextBox1"), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const auto mostrate = Colonne(box->document()->rootFrame());
    ASSERT_EQ(mostrate.size(), 2u);
    w->vaTabPro1()->setCurrentIndex(2);
    w->vaTabPro1()->setCurrentIndex(1);
    EXPECT_TRUE(w->close());
    ChiudiFinestreProva();
    w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    w->resize(900, 500);
    QCoreApplication::processEvents();
    ASSERT_EQ(w->vaTabPro1()->currentIndex(), 1);
    const auto riaperte = Colonne(w->RichTextBox1()->document()->rootFrame());
    ASSERT_EQ(riaperte.size(), mostrate.size());
    for (size_t t = 0; t < mostrate.size(); ++t) {
        ASSERT_EQ(riaperte[t].size(), mostrate[t].size());
        for (size_t c = 0; c < mostrate[t].size(); ++c)
            EXPECT_NEAR(riaperte[t][c], mostrate[t][c], 1) << "table " << t << " column " << c;
    }
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
}

void IncollaNelBox(QTextEdit* box, QMimeData* dati) {
    QGuiApplication::clipboard()->setMimeData(dati);
    box->setFocus();
    QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(box, &incolla);
    QCoreApplication::processEvents();
}

// A notecard with two photographs (within the pictures' caps) filled with Chinese and Greek lines up to the file
// cap: a Chinese letter from an input method and a "€" with AltGr are refused there, naming the file; the card
// left for another, and the window closed, the page is stored without a word and opens again whole.
TEST_F(Rottura96, SchedaPienaDiCineseRegistrataERiaperta) {
    NOTES2::ultimaSchedaNotes() = 4;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* box = w->RichTextBox1();
    auto* editor = qobject_cast<EditorRicco*>(box);
    ASSERT_NE(editor, nullptr);
    QStringList rifiuti;
    QObject::connect(editor, &EditorRicco::rifiutato, box, [&](const QString& m) { rifiuti << m; });
    banco.digita(QStringLiteral("RichTextBox1"), QString::fromUtf8("Cantiere 工地 "));
    for (quint32 i = 0; i < 2; ++i) {
        auto* foto = new QMimeData;
        foto->setData(QStringLiteral("image/png"), PngDiRumore(2300, i + 11, 100));
        IncollaNelBox(box, foto);
    }
    ASSERT_TRUE(rifiuti.isEmpty()) << rifiuti.join(", ").toStdString();
    ASSERT_EQ(box->toPlainText().count(QChar::ObjectReplacementCharacter), 2);
    const QTextDocument& doc = *box->document();
    qint64 resto = kCapi.byteMassimi - PesoFileDelDocumento(doc).misura();
    ASSERT_GT(resto, 300000);
    // Lines of Chinese and Greek, each letter written in eight or six bytes, pasted up to a little less than the
    // cap; then single Chinese letters by the input method until one is refused.
    const QString riga = QString::fromUtf8("中文字符测试 αβγδεζ ").repeated(400);
    const int righe = int((resto - 3000) / (ByteTestoRtf(riga) + 64));
    auto* testo = new QMimeData;
    testo->setText(QStringLiteral("\n") + QStringList(righe, riga).join(QLatin1Char('\n')));
    IncollaNelBox(box, testo);
    ASSERT_TRUE(rifiuti.isEmpty()) << rifiuti.join(", ").toStdString();
    // Then letters of one byte each, up to a few Chinese letters from the cap.
    resto = kCapi.byteMassimi - PesoFileDelDocumento(doc).misura();
    ASSERT_GT(resto, 100);
    ASSERT_LT(resto, 70000);
    QString lettere;
    for (qint64 i = 0; i < resto - 60; ++i) lettere += i % 10 == 9 ? QLatin1Char(' ') : QLatin1Char('a');
    testo = new QMimeData;
    testo->setText(lettere);
    IncollaNelBox(box, testo);
    ASSERT_TRUE(rifiuti.isEmpty()) << rifiuti.join(", ").toStdString();
    box->moveCursor(QTextCursor::End);
    for (int i = 0; i < 20 && rifiuti.isEmpty(); ++i) {
        QInputMethodEvent immissione;
        immissione.setCommitString(QString::fromUtf8("字"));
        QCoreApplication::sendEvent(box, &immissione);
    }
    ASSERT_EQ(rifiuti, QStringList({"file troppo grande"}));
    Premi(box, 0x20ac, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("€"));
    EXPECT_EQ(rifiuti.size(), 2);
    const QString piena = box->toPlainText();
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
    w->vaTabPro1()->setCurrentIndex(5);
    EXPECT_TRUE(w->close());
    ChiudiFinestreProva();
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
    w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    w->vaTabPro1()->setCurrentIndex(4);
    EXPECT_TRUE(w->RichTextBox1()->toPlainText() == piena);
    EXPECT_FALSE(w->RichTextBox1()->isReadOnly());
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
}

}  // namespace
}  // namespace plimo::prova
