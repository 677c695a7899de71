// The rich-text editor every page is written in, on its own: a step through its gate (a paste, a drop) is taken
// back whole by Ctrl+Z in an editor that keeps steps, while one whose document keeps none keeps none after it; a
// key that writes no letter is never measured as one.
#include "banco_prova.h"
#include "servizi_prova.h"
#include "common/ui/editor_ricco.h"
#include "office/limiti_documento.h"
#include "office/ui/cancello_editori.h"
#include "office/ui/ZQWRITE.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace plimo::prova {
namespace {

class EditoreRicco : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        RegistraCancelloEditori();  // lent before the editor is made, as at the program's start
        editore = std::make_unique<EditorRicco>();
        editore->resize(500, 300);
        editore->show();
        editore->setFocus();
    }

public:
    // The editor holding `testo`, nothing to undo, the caret at `caret`.
    void prepara(const QString& testo, int caret) {
        editore->setPlainText(testo);
        editore->document()->clearUndoRedoStacks();
        QTextCursor c = editore->textCursor();
        c.setPosition(caret);
        editore->setTextCursor(c);
    }
    void tasto(int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, tasto, modificatori);
        QCoreApplication::sendEvent(editore.get(), &e);
    }
    void incolla(const QString& testo) {
        auto* dati = new QMimeData;
        dati->setText(testo);
        QGuiApplication::clipboard()->setMimeData(dati);
        tasto(Qt::Key_V, Qt::ControlModifier);
    }
    // What another editor drops at `posizione`, through the drag's events.
    void lascia(const QString& testo, int posizione) {
        QMimeData dati;
        dati.setText(testo);
        QTextCursor c(editore->document());
        c.setPosition(posizione);
        const QPoint punto = editore->cursorRect(c).center();
        const Qt::DropActions azioni = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent entra(punto, azioni, &dati, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editore->viewport(), &entra);
        QDragMoveEvent muove(punto, azioni, &dati, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editore->viewport(), &muove);
        QDropEvent cade(QPointF(punto), azioni, &dati, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editore->viewport(), &cade);
    }

    ServiziProva servizi;
    std::unique_ptr<EditorRicco> editore;
};

struct PassoDiProva {
    const char* nome;
    QString testo;  // before the step, the caret at `caret`
    int caret;
    std::function<void(EditoreRicco&)> passo;
    QString dopo;
};

// A paste and a drop in an editor that keeps steps are taken back by Ctrl+Z; in one whose document keeps none,
// they stay, and the document still keeps none.
TEST_F(EditoreRicco, AnnullaSoloDoveIPassiSonoTenuti) {
    const PassoDiProva passi[] = {
        {"incolla", QStringLiteral("uno due"), 4, [](EditoreRicco& p) { p.incolla(QStringLiteral("XYZ ")); },
         QStringLiteral("uno XYZ due")},
        {"caduta", QStringLiteral("uno due"), 0, [](EditoreRicco& p) { p.lascia(QStringLiteral("XYZ "), 4); },
         QStringLiteral("uno XYZ due")},
    };
    for (const bool tenuti : {true, false}) {
        for (const PassoDiProva& p : passi) {
            SCOPED_TRACE(std::string(p.nome) + (tenuti ? ", passi tenuti" : ", nessun passo tenuto"));
            prepara(p.testo, p.caret);
            editore->document()->setUndoRedoEnabled(tenuti);
            p.passo(*this);
            ASSERT_EQ(editore->toPlainText(), p.dopo);
            EXPECT_EQ(editore->document()->isUndoRedoEnabled(), tenuti);
            tasto(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(editore->toPlainText(), tenuti ? p.testo : p.dopo);
        }
    }
}

// Ctrl+Z after a measured step puts the caret back where it stood before the step, as after any step of the
// editor: Backspace and Delete (alone and over a selection), a letter over a selection, a paste; after a drop,
// where the drop landed.
TEST_F(EditoreRicco, AnnullaRimetteIlCaretDovEra) {
    struct Caso {
        const char* nome;
        int ancora, caret;  // the selection before the step (the caret alone when equal)
        std::function<void(EditoreRicco&)> passo;
        int dopo;  // the caret after Ctrl+Z
    };
    const auto tastoSolo = [](int t) { return [t](EditoreRicco& p) { p.tasto(t); }; };
    const Caso casi[] = {
        {"BackSpace", 8, 8, tastoSolo(Qt::Key_Backspace), 8},
        {"Canc", 4, 4, tastoSolo(Qt::Key_Delete), 4},
        {"Canc sulla selezione", 4, 8, tastoSolo(Qt::Key_Delete), 8},
        {"lettera sulla selezione", 8, 4,
         [](EditoreRicco& p) {
             QKeyEvent e(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
             QCoreApplication::sendEvent(p.editore.get(), &e);
         },
         4},
        {"incolla", 8, 8, [](EditoreRicco& p) { p.incolla(QStringLiteral("XYZ ")); }, 8},
        {"caduta", 8, 8, [](EditoreRicco& p) { p.lascia(QStringLiteral("XYZ "), 4); }, 4},
    };
    const QString testo = QStringLiteral("uno due tre");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        prepara(testo, c.ancora);
        QTextCursor selezione = editore->textCursor();
        selezione.setPosition(c.caret, QTextCursor::KeepAnchor);
        editore->setTextCursor(selezione);
        c.passo(*this);
        ASSERT_NE(editore->toPlainText(), testo);
        tasto(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editore->toPlainText(), testo);
        EXPECT_EQ(editore->textCursor().position(), c.dopo);
    }
}

// A paragraph as long as a paragraph may be: Tab would make it longer, and is refused naming the cap, the page
// unchanged; Esc and Ctrl+G write nothing, so they are neither refused nor taken by the page (Esc is left to
// the window, which closes on it).
TEST_F(EditoreRicco, TastiCheNonScrivonoAlLimite) {
    const LimitiDocumento l;
    const QString pieno = QStringLiteral("ab ").repeated(l.caratteriParagrafoMassimi / 3) +
                          QString(l.caratteriParagrafoMassimi % 3, QLatin1Char('c'));
    prepara(pieno, int(pieno.size()));
    QStringList rifiuti;
    QObject::connect(editore.get(), &EditorRicco::rifiutato, editore.get(), [&](const QString& m) { rifiuti << m; });
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(editore.get(), &tab);
    EXPECT_EQ(rifiuti, QStringList{NomeLimite(LimiteSuperato::CaratteriParagrafo)});
    EXPECT_EQ(servizi.beep_, 1);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QCoreApplication::sendEvent(editore.get(), &esc);
    EXPECT_FALSE(esc.isAccepted());
    QKeyEvent ctrlG(QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier, QStringLiteral("\x07"));
    QCoreApplication::sendEvent(editore.get(), &ctrlG);
    EXPECT_EQ(servizi.beep_, 1);
    EXPECT_EQ(rifiuti.size(), 1);
    EXPECT_TRUE(editore->toPlainText() == pieno);
}

// A page lays out its text without the font's shaping (a key in a long paragraph lays it out again whole, and the
// shaping was most of it): from its making, through a page shown and a change of the program's font; the word
// processor's document, printed as a document, keeps it, and keeps its own size whatever the program's font.
TEST_F(EditoreRicco, UnaPaginaSiDisponeSenzaFormeLaScritturaConLeForme) {
    const auto senzaForme = [](const QTextEdit& e) {
        return bool(e.document()->defaultFont().styleStrategy() & QFont::PreferNoShaping);
    };
    EditorScrittura scrittura;
    QTextEdit semplice;
    EXPECT_FALSE(senzaForme(scrittura));
    EXPECT_TRUE(senzaForme(*editore));
    ASSERT_TRUE(editore->mostraPagina(QStringLiteral("{\\rtf1\\ansi Riunione}"), QStringLiteral("Notes")));
    EXPECT_TRUE(senzaForme(*editore));
    const QFont programma = QApplication::font();
    QFont grande = programma;
    grande.setPointSize(programma.pointSize() + 3);
    QApplication::setFont(grande);
    // The program's font followed as by any editor; the word processor's text keeps the font its bar names.
    EXPECT_EQ(editore->document()->defaultFont().pointSize(), semplice.document()->defaultFont().pointSize());
    EXPECT_EQ(scrittura.document()->defaultFont().pointSize(), 12);
    EXPECT_TRUE(senzaForme(*editore));
    EXPECT_FALSE(senzaForme(scrittura));
    QApplication::setFont(programma);
}

}  // namespace
}  // namespace plimo::prova
