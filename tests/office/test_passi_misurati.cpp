// Every step that changes a document is held to the caps its save and its reader keep: keys that remove or
// replace text (BackSpace and Delete joining two words or two paragraphs, a letter over a selection), letters
// that come with AltGr or Alt or from an input method, a field inserted from the popup, "Grassetto" parting a
// piece, "Sostituisci tutto", undo and redo are measured on what they leave; what they leave is saved and opened
// again.
#include "scrittura_prova.h"
#include "tasti_prova.h"

#include "common/ui/editor_ricco.h"
#include "office/limiti_documento.h"
#include "office/ui/NOTES2.h"
#include "office/ui/crescita_documento.h"
#include "office/ui/dialoghi_modifica.h"
#include "shell/ui/menu_popup_finestre.h"

#include <QClipboard>
#include <QFont>
#include <QInputMethodEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QTextTable>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextEdit>

#include <functional>

namespace plimo::prova {
namespace {

class PassiMisurati : public ConScrittura {
protected:
    ZQWRITE* apri() {
        auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
        EXPECT_NE(w, nullptr);
        return w;
    }
    QString avviso(ZQWRITE* w) const { return w->findChild<QLabel*>(QStringLiteral("Avviso"))->text(); }
    // Puts the caret at `posizione` of the editor.
    static void caret(QTextEdit* editor, int posizione) {
        QTextCursor c = editor->textCursor();
        c.setPosition(posizione);
        editor->setTextCursor(c);
    }
    // The document saved as .zqw, "Nuovo", and opened again: no message, the same text.
    void salvatoERiaperto(ZQWRITE* w, const QString& atteso) {
        BancoProva banco(*w, servizi);
        const std::size_t messaggi = servizi.messaggi.size();
        salvaNuovoERiapri(banco, QStringLiteral("passi.zqw"));
        EXPECT_EQ(servizi.messaggi.size(), messaggi) << servizi.messaggi.back().testo.toStdString();
        EXPECT_EQ(w->VisualWriter1()->toPlainText(), atteso);
    }
};

const LimitiDocumento kLimiti;

void IncollaNellEditor(QTextEdit* editor, const QString& testo) {
    auto* dati = new QMimeData;
    dati->setText(testo);
    QGuiApplication::clipboard()->setMimeData(dati);
    QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(editor, &incolla);
}
const QString kMezza(kLimiti.caratteriParolaMassimi * 3 / 4, QLatin1Char('a'));

// BackSpace and Delete that would join two words into one beyond the cap are refused, naming it, and leave
// both words and the blank between them; the same keys between two shorter words join them, and the page saved
// after either opens again.
TEST_F(PassiMisurati, CancellazioniCheUnisconoParoleOParagrafi) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    BancoProva banco(*w, servizi);
    editor->setFocus();
    struct Caso {
        const char* nome;
        QString separatore;
        Qt::Key tasto;
        int dopo;  // the caret after the separator (BackSpace) or before it (Delete)
    };
    const Caso casi[] = {
        {"BackSpace sul blank", QStringLiteral(" "), Qt::Key_Backspace, 1},
        {"Canc sul blank", QStringLiteral(" "), Qt::Key_Delete, 0},
        {"BackSpace tra paragrafi", QStringLiteral("\n"), Qt::Key_Backspace, 1},
        {"Canc tra paragrafi", QStringLiteral("\n"), Qt::Key_Delete, 0},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString testo = kMezza + caso.separatore + kMezza;
        editor->setPlainText(testo);
        caret(editor, int(kMezza.size()) + caso.dopo);
        const int beep = servizi.beep_;
        banco.tasto("VisualWriter1", caso.tasto);
        EXPECT_EQ(editor->toPlainText(), testo);
        EXPECT_EQ(servizi.beep_, beep + 1);
        EXPECT_EQ(avviso(w), "Non inserito: parola troppo lunga");
        // Nothing of the refused step is left to redo.
        EXPECT_FALSE(editor->document()->isRedoAvailable());
        // Two shorter words join.
        const QString corta(10, QLatin1Char('b'));
        editor->setPlainText(corta + caso.separatore + kMezza);
        caret(editor, int(corta.size()) + caso.dopo);
        banco.tasto("VisualWriter1", caso.tasto);
        EXPECT_EQ(editor->toPlainText(), corta + kMezza);
    }
    salvatoERiaperto(w, QString(10, QLatin1Char('b')) + kMezza);
}

// A letter typed over a selection that holds the blank between two long words joins them: refused; the
// selection cut with Ctrl+X the same.
TEST_F(PassiMisurati, LetteraSullaSelezioneETaglio) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    BancoProva banco(*w, servizi);
    editor->setFocus();
    const QString testo = kMezza + " x " + kMezza;
    editor->setPlainText(testo);
    QTextCursor c = editor->textCursor();
    c.setPosition(int(kMezza.size()));
    c.setPosition(int(kMezza.size()) + 3, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
    banco.digita("VisualWriter1", "z");
    EXPECT_EQ(editor->toPlainText(), testo);
    banco.tasto("VisualWriter1", Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(editor->toPlainText(), testo);
    // Over the "x" alone the letter takes its place: the blanks stay.
    c.setPosition(int(kMezza.size()) + 1);
    c.setPosition(int(kMezza.size()) + 2, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
    banco.digita("VisualWriter1", "z");
    EXPECT_EQ(editor->toPlainText(), kMezza + " z " + kMezza);
    salvatoERiaperto(w, kMezza + " z " + kMezza);
}

// "Sostituisci tutto" of the blanks by nothing, that would make one word of all: refused whole, nothing
// replaced; of a letter by another, every place replaced in one step that undo takes back whole.
TEST_F(PassiMisurati, SostituisciTuttoMisuratoSulRisultato) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    QStringList parole;
    for (int i = 0; i < 250; ++i) parole << QStringLiteral("parolaxyz%1").arg(i % 10);
    const QString testo = parole.join(' ');
    editor->setPlainText(testo);
    DialogoTrova trova(editor, 2);
    trova.findChild<QLineEdit*>("Text1")->setText(" ");
    trova.findChild<QLineEdit*>("Text2")->setText("");
    EXPECT_EQ(trova.sostituisciTutto(), 0);
    EXPECT_EQ(editor->toPlainText(), testo);
    EXPECT_EQ(avviso(w), "Non inserito: parola troppo lunga");
    trova.findChild<QLineEdit*>("Text1")->setText("XYZ");
    trova.findChild<QLineEdit*>("Text2")->setText("-");
    EXPECT_EQ(trova.sostituisciTutto(), 250);
    EXPECT_EQ(editor->toPlainText(), QString(testo).replace("xyz", "-"));
    editor->document()->undo();
    EXPECT_EQ(editor->toPlainText(), testo);
}

// Undo and redo are measured as every step is: a join made by a way no key takes (the program's own insert),
// undone, is not redone beyond the cap by Ctrl+Y; undo and redo within the caps go on as before.
TEST_F(PassiMisurati, AnnullaERipristinaMisurati) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    BancoProva banco(*w, servizi);
    editor->setFocus();
    const QString testo = kMezza + " " + kMezza;
    editor->setPlainText(testo);
    QTextCursor c(editor->document());
    c.setPosition(int(kMezza.size()));
    c.deleteChar();
    c.insertText("  ");
    c.setPosition(int(kMezza.size()));
    c.deleteChar();
    c.deleteChar();
    ASSERT_EQ(editor->toPlainText(), kMezza + kMezza);
    banco.tasto("VisualWriter1", Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(editor->toPlainText(), kMezza + "  " + kMezza);
    const int beep = servizi.beep_;
    banco.tasto("VisualWriter1", Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor->toPlainText(), kMezza + "  " + kMezza);
    EXPECT_EQ(servizi.beep_, beep + 1);
    EXPECT_EQ(avviso(w), "Non inserito: parola troppo lunga");
    // Within the caps: typed letters undone and redone.
    editor->setPlainText("uno");
    caret(editor, 3);
    banco.digita("VisualWriter1", " due");
    banco.tasto("VisualWriter1", Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->toPlainText(), "uno");
    banco.tasto("VisualWriter1", Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor->toPlainText(), "uno due");
}

// A word of exactly as many letters as the cap is closed by a blank or a hyphen, and the text goes on after it;
// one letter more is refused; the page opens again.
TEST_F(PassiMisurati, ParolaAlLimiteChiusaDaBlankOTrattino) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    BancoProva banco(*w, servizi);
    editor->setFocus();
    const QString parola(kLimiti.caratteriParolaMassimi, QLatin1Char('a'));
    for (const char* chiusura : {" ", "-"}) {
        SCOPED_TRACE(chiusura);
        editor->setPlainText(parola);
        caret(editor, int(parola.size()));
        const int beep = servizi.beep_;
        banco.digita("VisualWriter1", QString::fromLatin1(chiusura) + "b");
        EXPECT_EQ(editor->toPlainText(), parola + chiusura + "b");
        EXPECT_EQ(servizi.beep_, beep);
        caret(editor, int(parola.size()));
        banco.digita("VisualWriter1", "c");
        EXPECT_EQ(editor->toPlainText(), parola + chiusura + "b");
        EXPECT_EQ(servizi.beep_, beep + 1);
    }
    salvatoERiaperto(w, parola + "-b");
}

// The paragraphs of one table cell are held to the cap the reader keeps: a paste of one line more than a cell
// may hold is refused whole, one of as many taken, and Return in the full cell refused, each naming the cell;
// the cell beside it takes its own; the document saved opens again.
TEST_F(PassiMisurati, ParagrafiDiUnaCella) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    BancoProva banco(*w, servizi);
    editor->setFocus();
    QTextCursor c = editor->textCursor();
    QTextTable* t = c.insertTable(1, 2);
    editor->setTextCursor(t->cellAt(0, 0).firstCursorPosition());
    const int massimi = kLimiti.paragrafiCellaMassimi;
    const QString righe = QStringLiteral("r\n").repeated(massimi - 1);
    IncollaNellEditor(editor, righe + "r\nr");
    EXPECT_EQ(t->cellAt(0, 0).lastCursorPosition().blockNumber() - t->cellAt(0, 0).firstCursorPosition().blockNumber(), 0);
    EXPECT_EQ(avviso(w), "Non inserito: troppi paragrafi in una cella");
    IncollaNellEditor(editor, righe + "r");
    const auto paragrafi = [&](int colonna) {
        return t->cellAt(0, colonna).lastCursorPosition().blockNumber() -
               t->cellAt(0, colonna).firstCursorPosition().blockNumber() + 1;
    };
    EXPECT_EQ(paragrafi(0), massimi);
    const int beep = servizi.beep_;
    w->findChild<QLabel*>(QStringLiteral("Avviso"))->clear();
    banco.tasto("VisualWriter1", Qt::Key_Return);
    EXPECT_EQ(paragrafi(0), massimi);
    EXPECT_EQ(servizi.beep_, beep + 1);
    EXPECT_EQ(avviso(w), "Non inserito: troppi paragrafi in una cella");
    editor->setTextCursor(t->cellAt(0, 1).firstCursorPosition());
    banco.tasto("VisualWriter1", Qt::Key_Return);
    EXPECT_EQ(paragrafi(1), 2);
    const int blocchi = editor->document()->blockCount();
    BancoProva b(*w, servizi);
    const std::size_t messaggi = servizi.messaggi.size();
    salvaNuovoERiapri(b, QStringLiteral("cella.zqw"));
    EXPECT_EQ(servizi.messaggi.size(), messaggi) << servizi.messaggi.back().testo.toStdString();
    EXPECT_EQ(editor->document()->blockCount(), blocchi);
}

// A step refused beyond a cap leaves what Ctrl+Y would redo: letters typed and taken back with Ctrl+Z come back
// after a BackSpace or a letter over a selection that would have joined two words beyond the cap, in the word
// processor and in a notecard.
TEST_F(PassiMisurati, RipristinoDopoUnPassoRifiutato) {
    ZQWRITE* scrittura = apri();
    NOTES2::ultimaSchedaNotes() = 0;
    auto* schede = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_TRUE(scrittura && schede);
    const QString testo = kMezza + " " + kMezza;
    const int blank = int(kMezza.size());
    const struct {
        const char* nome;
        std::function<void(BancoProva&, const QString&, QTextEdit*)> rifiutato;
    } passi[] = {
        {"BackSpace", [&](BancoProva& b, const QString& campo, QTextEdit* e) { caret(e, blank + 1); b.tasto(campo, Qt::Key_Backspace); }},
        {"lettera sul blank", [&](BancoProva& b, const QString& campo, QTextEdit* e) {
             QTextCursor c = e->textCursor();
             c.setPosition(blank);
             c.setPosition(blank + 1, QTextCursor::KeepAnchor);
             e->setTextCursor(c);
             b.digita(campo, QStringLiteral("x"));
         }},
    };
    const std::pair<QWidget*, QString> luoghi[] = {{scrittura, QStringLiteral("VisualWriter1")},
                                                   {schede, QStringLiteral("RichTextBox1")}};
    for (const auto& [finestra, campo] : luoghi)
        for (const auto& passo : passi) {
            SCOPED_TRACE(campo.toStdString() + " " + passo.nome);
            BancoProva banco(*finestra, servizi);
            auto* editor = banco.campo<QTextEdit>(campo);
            ASSERT_NE(editor, nullptr);
            editor->setFocus();
            editor->setPlainText(testo);
            caret(editor, int(testo.size()));
            banco.digita(campo, QStringLiteral(" fine"));
            banco.tasto(campo, Qt::Key_Z, Qt::ControlModifier);
            ASSERT_EQ(editor->toPlainText(), testo);
            const int beep = servizi.beep_;
            passo.rifiutato(banco, campo, editor);
            ASSERT_EQ(servizi.beep_, beep + 1);
            ASSERT_EQ(editor->toPlainText(), testo);
            banco.tasto(campo, Qt::Key_Y, Qt::ControlModifier);
            EXPECT_TRUE(editor->toPlainText() == testo + " fine") << "redone: \"..." << editor->toPlainText().right(8).toStdString() << "\"";
        }
}

// BackSpace at the start of a list item, or of an indented paragraph, after a paragraph it would join beyond a
// word's cap takes away the list or the indent, as ever: no beep, both paragraphs stay.
TEST_F(PassiMisurati, BackSpaceAllInizioDiUnaVoceTogliElencoORientro) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* editor = w->VisualWriter1();
    for (const bool elenco : {true, false}) {
        SCOPED_TRACE(elenco ? "list" : "indent");
        editor->setFocus();
        editor->setPlainText(kMezza + "\n" + kMezza);
        QTextCursor c(editor->document()->lastBlock());
        if (elenco) {
            c.createList(QTextListFormat::ListDisc);
        } else {
            QTextBlockFormat f = c.blockFormat();
            f.setIndent(1);
            c.setBlockFormat(f);
        }
        caret(editor, int(kMezza.size()) + 1);
        const int beep = servizi.beep_;
        banco.tasto("VisualWriter1", Qt::Key_Backspace);
        EXPECT_EQ(servizi.beep_, beep);
        EXPECT_EQ(editor->document()->blockCount(), 2);
        if (elenco) EXPECT_FALSE(editor->textCursor().currentList());
        else EXPECT_EQ(editor->textCursor().blockFormat().indent(), 0);
    }
}

// Letters that come with AltGr (an Italian keyboard's "€", "@", "[" on Windows arrive with Control and Alt),
// with Alt, or from an input method (accented letters composed, letters of another script) at the end of a
// word already as long as a word may be: each is refused as a letter typed plainly is, and the page saves.
TEST_F(PassiMisurati, LettereDaAltGrEDalMetodoDiInputMisurate) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    w->resize(1000, 700);
    QTextEdit* editor = w->VisualWriter1();
    editor->setFocus();
    const QString parola(kLimiti.caratteriParolaMassimi, QLatin1Char('a'));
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
        caret(editor, int(parola.size()));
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
    caret(editor, int(parola.size()) + 1);
    Premi(editor, 0x20ac, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("€"));
    QInputMethodEvent immissione;
    immissione.setCommitString(QString::fromUtf8("è"));
    QCoreApplication::sendEvent(editor, &immissione);
    EXPECT_EQ(editor->toPlainText(), parola + QString::fromUtf8(" €è"));
    salvatoERiaperto(w, editor->toPlainText());
}

// A field inserted from the editor's popup ("Inserisci campo", "Cap") into a long word makes it longer: refused
// when the word would go beyond the cap, as a paste of the same text is; the page saves.
TEST_F(PassiMisurati, CampoInseritoNellaParolaMisurato) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    w->resize(1000, 700);
    QTextEdit* editor = w->VisualWriter1();
    editor->setFocus();
    const QString meta(kLimiti.caratteriParolaMassimi / 2, QLatin1Char('a'));
    editor->setPlainText(meta + meta);
    caret(editor, int(meta.size()));
    const int beep = servizi.beep_;
    EseguiVocePopup(QStringLiteral("pop66d"));
    EXPECT_EQ(editor->toPlainText().size(), 2 * meta.size());
    EXPECT_EQ(servizi.beep_, beep + 1);
    // Between two short words the field goes in.
    editor->setPlainText(QStringLiteral("Spett. ditta"));
    caret(editor, 7);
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
    salvatoERiaperto(w, editor->toPlainText());
}

// A paragraph of as many pieces as it may hold (a letter in bold, a letter plain, in turn): "Grassetto" over two
// letters inside a piece parts it in three, which the save could not write; refused, the paragraph as it was.
TEST_F(PassiMisurati, GrassettoCheSpezzaUnPezzoOltreIlLimite) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    w->resize(1000, 700);
    QTextEdit* editor = w->VisualWriter1();
    BancoProva banco(*w, servizi);
    QTextCursor c(editor->document());
    QTextCharFormat grassetto, normale;
    grassetto.setFontWeight(QFont::Bold);
    normale.setFontWeight(QFont::Normal);
    c.beginEditBlock();
    for (int i = 0; i < kLimiti.pezziParagrafoMassimi - 1; ++i) c.insertText(QStringLiteral("ab "), i % 2 ? grassetto : normale);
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
    salvatoERiaperto(w, editor->toPlainText());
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

// What a stretch taken away joins, measured before the step with small caps (a word of 5 letters, a paragraph of
// 12): beyond a cap only when the join is certain; a stretch out of its cell, or line ends written, are left to
// the measure of what the step leaves.
TEST(TogliendoPrima, SoloQuandoLUnioneECerta) {
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("abc de\nfghij"));  // 0 abc, 3 blank, 4 de, 6 line end, 7 fghij
    c.insertImage(QStringLiteral("foto"));           // 12
    c.insertText(QStringLiteral("kl"));
    QTextTable* t = c.insertTable(1, 2);
    t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("xy"));
    t->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("zw"));
    const int cella0 = t->cellAt(0, 0).firstPosition(), cella1 = t->cellAt(0, 1).firstPosition();
    LimitiDocumento l;
    l.caratteriParolaMassimi = 5;
    l.caratteriParagrafoMassimi = 12;
    const struct {
        const char* caso;
        int da, a;
        const char* testo;
        LimiteSuperato atteso;
    } casi[] = {
        {"the blank between two words", 3, 4, "", LimiteSuperato::Nessuno},
        {"the blank with a letter", 3, 4, "x", LimiteSuperato::Parola},
        {"the line end: de + fghij", 6, 7, "", LimiteSuperato::CaratteriParagrafo},
        {"the line end written again", 6, 7, "\n", LimiteSuperato::Nessuno},
        {"up to the picture, which ends the run", 9, 12, "", LimiteSuperato::Nessuno},
        {"two letters in a cell", cella0, cella0 + 1, "abcdefgh", LimiteSuperato::Parola},
        {"from one cell to the next", cella0 + 1, cella1, "", LimiteSuperato::Nessuno},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        EXPECT_EQ(LimiteTogliendo(doc, caso.da, caso.a, QString::fromUtf8(caso.testo), l), caso.atteso);
    }
}

}  // namespace
}  // namespace plimo::prova
