// A drop is one step measured as every other: a selection moved within the editor and what another editor or
// program drops are refused whole beyond a cap, naming it, the moved text back where it was and the drag not
// taken (so that its source keeps what it carried); within the caps the drop is one step, undone at once.
#include "scrittura_prova.h"

#include "cartella_prova.h"
#include "pagine_prova.h"
#include "finestre_chiuse_prova.h"
#include "servizi_prova.h"
#include "common/ui/editor_ricco.h"
#include "office/limiti_documento.h"
#include "office/notes.h"
#include "office/pagina_rileggibile.h"
#include "office/ui/AGENDA.h"
#include "office/ui/NOTES2.h"
#include "office/ui/documento_qt.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace plimo::prova {
namespace {

const LimitiDocumento kLimitiScrittura;

// The point of the editor's viewport where a drop lands at `posizione`.
QPoint PuntoDi(QTextEdit* editor, int posizione) {
    QTextCursor c(editor->document());
    c.setPosition(posizione);
    const QPoint punto = editor->cursorRect(c).center();
    EXPECT_EQ(editor->cursorForPosition(punto).position(), posizione);
    return punto;
}

void Seleziona(QTextEdit* editor, int da, int a) {
    QTextCursor c = editor->textCursor();
    c.setPosition(da);
    c.setPosition(a, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
}

// A drag from elsewhere carrying `dati` over the editor: it enters, moves over the positions `lungo` in turn,
// then to `posizione`, and drops there, each event delivered by the application as a drag's are. Whether the
// drop was taken.
bool LasciaDaFuori(QTextEdit* editor, const QMimeData& dati, int posizione, const QList<int>& lungo = {}) {
    QWidget* vista = editor->viewport();
    const QPoint punto = PuntoDi(editor, posizione);
    const Qt::DropActions azioni = Qt::MoveAction | Qt::CopyAction;
    QDragEnterEvent entra(lungo.isEmpty() ? punto : PuntoDi(editor, lungo.front()), azioni, &dati, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(vista, &entra);
    EXPECT_TRUE(entra.isAccepted());
    for (const int p : lungo) {
        QDragMoveEvent passa(PuntoDi(editor, p), azioni, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vista, &passa);
    }
    QDragMoveEvent muove(punto, azioni, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vista, &muove);
    QDropEvent cade(QPointF(punto), azioni, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vista, &cade);
    return cade.isAccepted() && cade.dropAction() != Qt::IgnoreAction;
}

// The selection dragged within its own editor and dropped at `posizione` as a move, carrying what a drag of it
// carries; whether the drop was taken.
bool SpostaSelezione(QTextEdit* editor, int posizione) {
    auto* ricco = qobject_cast<EditorRicco*>(editor);
    EXPECT_NE(ricco, nullptr);
    const std::unique_ptr<QMimeData> dati(DatiDaCopiare(editor->textCursor()));
    return ricco->lasciaCadere(*dati, PuntoDi(editor, posizione), Qt::MoveAction, editor->viewport());
}

class TrascinamentiScrittura : public ConScrittura {
protected:
    ZQWRITE* apri() {
        auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
        EXPECT_NE(w, nullptr);
        return w;
    }
    static QString avviso(ZQWRITE* w) { return w->findChild<QLabel*>(QStringLiteral("Avviso"))->text(); }
};

// Two words of 1.500 letters with a third between them: moving the middle one (with its blanks) away would join
// the two into one beyond the word cap. Refused whole, naming the cap: the text and the selection as they were,
// nothing to undo. Moving the middle word alone is one step: Ctrl+Z puts it back at once; the page then saved
// opens again as shown.
TEST_F(TrascinamentiScrittura, SpostamentoCheUnisceDueParoleRifiutatoIntero) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    BancoProva banco(*w, servizi);
    const QString a(1500, QLatin1Char('a')), b(1500, QLatin1Char('b'));
    const QString testo = a + QStringLiteral(" mezzo ") + b;
    editor->setPlainText(testo);
    editor->document()->clearUndoRedoStacks();
    const int fine = int(testo.size());

    Seleziona(editor, 1500, 1507);  // " mezzo "
    const int beep = servizi.beep_;
    EXPECT_FALSE(SpostaSelezione(editor, fine));
    EXPECT_EQ(servizi.beep_, beep + 1);
    EXPECT_EQ(editor->toPlainText(), testo);
    EXPECT_EQ(editor->textCursor().anchor(), 1500);
    EXPECT_EQ(editor->textCursor().position(), 1507);
    EXPECT_FALSE(editor->document()->isUndoAvailable());
    EXPECT_FALSE(editor->document()->isRedoAvailable());
    EXPECT_EQ(avviso(w), QStringLiteral("Non inserito: ") + NomeLimite(LimiteSuperato::Parola));

    Seleziona(editor, 1501, 1506);  // "mezzo"
    EXPECT_TRUE(SpostaSelezione(editor, fine));
    const QString spostato = a + QStringLiteral("  ") + b + QStringLiteral("mezzo");
    EXPECT_EQ(editor->toPlainText(), spostato);
    EXPECT_EQ(editor->textCursor().position(), fine);
    editor->setFocus();
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->toPlainText(), testo);
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor->toPlainText(), spostato);

    const std::size_t messaggi = servizi.messaggi.size();
    salvaNuovoERiapri(banco, QStringLiteral("trascinato.zqw"));
    EXPECT_EQ(servizi.messaggi.size(), messaggi) << servizi.messaggi.back().testo.toStdString();
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), spostato);
}

// What another editor or program drops: beyond the word cap the drop is not taken (its source keeps the text it
// would move) and the editor is unchanged; within it the text lands where it was dropped. A move whose text the
// editor will not take (tables deeper than a document holds) leaves the moved text where it stood.
TEST_F(TrascinamentiScrittura, CadutaDaFuoriOltreIlLimiteNonPresa) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    const QString testo = QString(1500, QLatin1Char('b')) + QStringLiteral(" fine");
    editor->setPlainText(testo);
    editor->document()->clearUndoRedoStacks();

    QMimeData troppo;
    troppo.setText(QString(kLimitiScrittura.caratteriParolaMassimi - 1500 + 1, QLatin1Char('c')));
    const int beep = servizi.beep_;
    EXPECT_FALSE(LasciaDaFuori(editor, troppo, 1500));
    EXPECT_EQ(servizi.beep_, beep + 1);
    EXPECT_EQ(editor->toPlainText(), testo);
    EXPECT_FALSE(editor->document()->isUndoAvailable());

    QMimeData entro;
    entro.setText(QString(kLimitiScrittura.caratteriParolaMassimi - 1500, QLatin1Char('c')));
    EXPECT_TRUE(LasciaDaFuori(editor, entro, 1500));
    const QString preso = QString(1500, QLatin1Char('b')) + entro.text() + QStringLiteral(" fine");
    EXPECT_EQ(editor->toPlainText(), preso);

    // The selection " fine" moved with what a drag of it could not carry into the editor.
    Seleziona(editor, int(preso.size()) - 5, int(preso.size()));
    QString annidate;
    for (int i = 0; i <= kLimitiScrittura.tabelleAnnidateMassime; ++i) annidate += QStringLiteral("<table><tr><td>");
    QMimeData rifiutato;
    rifiutato.setHtml(QStringLiteral("<html><body>") + annidate + QStringLiteral("x</body></html>"));
    auto* ricco = qobject_cast<EditorRicco*>(editor);
    ASSERT_NE(ricco, nullptr);
    EXPECT_FALSE(ricco->lasciaCadere(rifiutato, PuntoDi(editor, 0), Qt::MoveAction, editor->viewport()));
    EXPECT_EQ(editor->toPlainText(), preso);
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral(" fine"));
}

// A notes card: moving away the line between two long paragraphs would join them into one longer than a page's
// paragraph may be. Refused whole, the card and the page stored as they were; moving the line's letter alone is
// taken and stored.
class TrascinamentiNotes : public ConPagine {};

TEST_F(TrascinamentiNotes, SpostamentoCheUnisceDueParagrafiRifiutatoIntero) {
    NOTES2::ultimaSchedaNotes() = 2;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    QTextEdit* pagina = w->RichTextBox1();
    const QString lungo = QString::fromLatin1(QByteArray("ab ").repeated(LimitiPagina().caratteriParagrafoMassimi / 5));
    const QString testo = lungo + QStringLiteral("\nx\n") + lungo;
    pagina->setPlainText(testo);
    QCoreApplication::processEvents();
    const QString prima = notes(NomeNotecard(2));
    ASSERT_TRUE(prima.contains(QLatin1String("ab ab")));
    const int fine = int(testo.size());

    Seleziona(pagina, int(lungo.size()), int(lungo.size()) + 3);  // the line with its two ends
    const int beep = servizi.beep_;
    EXPECT_FALSE(SpostaSelezione(pagina, fine));
    QCoreApplication::processEvents();
    EXPECT_EQ(servizi.beep_, beep + 1);
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
    EXPECT_EQ(pagina->toPlainText(), testo);
    EXPECT_EQ(notes(NomeNotecard(2)), prima);

    Seleziona(pagina, int(lungo.size()) + 1, int(lungo.size()) + 2);  // "x"
    EXPECT_TRUE(SpostaSelezione(pagina, fine));
    QCoreApplication::processEvents();
    const QString spostato = lungo + QStringLiteral("\n\n") + lungo + QStringLiteral("x");
    EXPECT_EQ(pagina->toPlainText(), spostato);
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
    EXPECT_NE(notes(NomeNotecard(2)), prima);
    EXPECT_TRUE(w->close());
}

// A mouse event of the left button at `punto` of `w`, handed to its window as the window system hands it.
void MouseSullaFinestra(QWidget* w, QEvent::Type tipo, QPoint punto, Qt::MouseButtons tasti) {
    QWidget* alto = w->window();
    QMouseEvent e(tipo, QPointF(w->mapTo(alto, punto)), QPointF(w->mapToGlobal(punto)),
                  tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, tasti, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::instance()->notify(alto->windowHandle(), &e);
}

void AspettaEventi(int millisecondi) {
    QEventLoop attesa;
    QTimer::singleShot(millisecondi, &attesa, &QEventLoop::quit);
    attesa.exec();
}

// The Agenda's lines dragged in a few steps onto a notes card whose word they would make longer than a word may
// be: the drop refused, and the drag, begun by a move that left the Agenda's page at once, over. Nothing is left of it:
// with the pointer resting outside the page neither page scrolls or drags again by itself, and a click and
// keys in each page write where they are given.
TEST_F(TrascinamentiNotes, DopoUnaCadutaRifiutataLeFinestreRispondono) {
    NOTES2::ultimaSchedaNotes() = 2;
    auto* notes = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    auto* agenda = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_TRUE(notes && agenda);
    QTextEdit* scheda = notes->RichTextBox1();
    QTextEdit* giorno = agenda->RichTextBox1();
    const QString parola = QStringLiteral("x ") + QString(kLimitiScrittura.caratteriParolaMassimi - 100, QLatin1Char('b'));
    scheda->setPlainText(parola);
    QStringList righe{QStringLiteral("spostami") + QString(200, QLatin1Char('c'))};
    for (int i = 0; i < 80; ++i) righe << QStringLiteral("riga %1").arg(i);
    const QString testo = righe.join(QLatin1Char('\n'));
    giorno->setPlainText(testo);
    QCoreApplication::processEvents();
    giorno->setFocus();
    Seleziona(giorno, 0, int(righe.front().size()));
    QWidget* pagina = giorno->viewport();
    ASSERT_GT(giorno->verticalScrollBar()->maximum(), 0);
    const int scorrimento = giorno->verticalScrollBar()->value();

    // The button pressed on the selection; the selection dropped onto the card's word, and refused.
    const QPoint presa = PuntoDi(giorno, 3);
    MouseSullaFinestra(pagina, QEvent::MouseButtonPress, presa, Qt::LeftButton);
    QMimeData trascinati;
    trascinati.setText(giorno->textCursor().selectedText());
    const int beep = servizi.beep_;
    EXPECT_FALSE(LasciaDaFuori(scheda, trascinati, 10, {0, 3, 6, 8}));
    EXPECT_EQ(servizi.beep_, beep + 1);
    // The move that began the drag, already outside the page; the pointer rests below it.
    const QPoint fuori(pagina->width() / 2, pagina->height() + 60);
    MouseSullaFinestra(pagina, QEvent::MouseMove, fuori, Qt::LeftButton);
    QCursor::setPos(pagina->mapToGlobal(fuori));
    AspettaEventi(600);
    EXPECT_EQ(giorno->verticalScrollBar()->value(), scorrimento);
    EXPECT_EQ(giorno->toPlainText(), testo);
    EXPECT_EQ(scheda->toPlainText(), parola);

    // A click after "riga 0" and a key; then in the card, after its "x".
    const int dopoRiga0 = int(righe[0].size() + 1 + righe[1].size());
    ClicDelMouse(pagina, PuntoDi(giorno, dopoRiga0));
    AspettaEventi(300);
    BancoProva(*agenda, servizi).digita(QStringLiteral("RichTextBox1"), QStringLiteral("z"));
    EXPECT_EQ(giorno->toPlainText(), QString(testo).insert(dopoRiga0, QLatin1Char('z')));
    ClicDelMouse(scheda->viewport(), PuntoDi(scheda, 1));
    BancoProva(*notes, servizi).digita(QStringLiteral("RichTextBox1"), QStringLiteral("y"));
    EXPECT_EQ(scheda->toPlainText(), QString(parola).insert(1, QLatin1Char('y')));
}

}  // namespace
}  // namespace plimo::prova
