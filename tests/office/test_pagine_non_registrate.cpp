// A notes or agenda page whose last changes could not be stored stays unsaved: another card, another day or
// closing the window asks first, and only Yes leaves it; a paste the caps refuse is taken back before anything
// is stored, with no word of a page not stored.
#include "banco_prova.h"
#include "pagine_prova.h"
#include "base/messaggio.h"
#include "cartella_prova.h"
#include "finestre_chiuse_prova.h"
#include "common/ui/registro_finestre.h"
#include "office/agenda.h"
#include "office/notes.h"
#include "office/pagina_rileggibile.h"
#include "office/ui/AGENDA.h"
#include "office/ui/NOTES.h"
#include "office/ui/NOTES2.h"
#include "office/ui/libro_notes.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>

namespace plimo::prova {
namespace {

const QString kDomanda = QString::fromUtf8(
    "Le ultime modifiche della pagina non sono state registrate perché non si potrebbe riaprire. Lasciare la "
    "pagina perdendole?");

// A text whose one paragraph is longer than a page's may be: its store is refused.
QString ParagrafoTroppoLungo() {
    return QString::fromLatin1(QByteArray("ab ").repeated(LimitiPagina().caratteriParagrafoMassimi / 3 + 1));
}

class PagineNonRegistrate : public ConPagine {
protected:
    // The questions asked since `da`.
    int domande(std::size_t da) const {
        int n = 0;
        for (std::size_t i = da; i < servizi.messaggi.size(); ++i) n += servizi.messaggi[i].testo == kDomanda;
        return n;
    }
};

// A notecard whose store was refused: another card asks (No keeps the card and what it shows), closing asks (No
// keeps the window open); Yes closes it, the card stored before staying as it was, the card beside it written.
TEST_F(PagineNonRegistrate, NotecardNonRegistrataChiedePrimaDiLasciarla) {
    NOTES2::ultimaSchedaNotes() = 0;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("prima"));
    const QString prima = notes(NomeNotecard(0));
    ASSERT_TRUE(prima.contains(QLatin1String("prima")));
    w->RichTextBox1()->setPlainText(ParagrafoTroppoLungo());
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("x"));
    EXPECT_EQ(servizi.messaggi.size(), 1u);

    servizi.risposte = {risposta::No};
    w->vaTabPro1()->setCurrentIndex(1);
    EXPECT_EQ(domande(1), 1);
    EXPECT_EQ(w->vaTabPro1()->currentIndex(), 0);
    EXPECT_TRUE(w->RichTextBox1()->toPlainText().startsWith(QLatin1String("ab ab")));
    servizi.risposte = {risposta::No};
    EXPECT_FALSE(w->close());
    EXPECT_EQ(domande(1), 2);
    EXPECT_TRUE(w->isVisible());
    // Yes: the card beside it is shown and written; leaving it asks nothing more.
    servizi.risposte = {risposta::Si};
    w->vaTabPro1()->setCurrentIndex(1);
    EXPECT_EQ(w->vaTabPro1()->currentIndex(), 1);
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("accanto"));
    EXPECT_TRUE(w->close());
    EXPECT_EQ(domande(1), 3);
    ChiudiFinestreProva();
    EXPECT_EQ(notes(NomeNotecard(0)), prima);
    EXPECT_TRUE(notes(NomeNotecard(1)).contains(QLatin1String("accanto")));
}

// An agenda day whose store was refused: another day asks, No puts the calendar back on it; a store that
// succeeds again ends the question; Yes moves on.
TEST_F(PagineNonRegistrate, GiornoNonRegistratoChiedePrimaDiLasciarlo) {
    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    const QDate giorno(2024, 3, 15);
    w->CSCalendar1()->setSelectedDate(giorno);
    w->RichTextBox1()->setPlainText(ParagrafoTroppoLungo());
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    servizi.risposte = {risposta::No};
    w->CSCalendar1()->setSelectedDate(giorno.addDays(1));
    EXPECT_EQ(domande(1), 1);
    EXPECT_EQ(w->CSCalendar1()->selectedDate(), giorno);
    EXPECT_EQ(w->HPScroll()->value(), NumeroGiorno(giorno));
    // The page made storable again is stored, and the day is left without a question.
    w->RichTextBox1()->setPlainText(QStringLiteral("riunione"));
    w->CSCalendar1()->setSelectedDate(giorno.addDays(1));
    EXPECT_EQ(domande(1), 1);
    EXPECT_TRUE(agenda(NumeroGiorno(giorno)).contains(QLatin1String("riunione")));
    // Refused again, and left with Yes: the day keeps what was stored last.
    w->CSCalendar1()->setSelectedDate(giorno);
    w->RichTextBox1()->setPlainText(ParagrafoTroppoLungo());
    servizi.risposte = {risposta::Si};
    w->CSCalendar1()->setSelectedDate(giorno.addDays(2));
    EXPECT_EQ(domande(1), 2);
    EXPECT_EQ(w->CSCalendar1()->selectedDate(), giorno.addDays(2));
    EXPECT_TRUE(w->close());
    ChiudiFinestreProva();
    EXPECT_TRUE(agenda(NumeroGiorno(giorno)).contains(QLatin1String("riunione")));
}

// A paste the caps refuse on a card is taken back with only its refusal: no word of a page not stored, and the
// card as it was.
TEST_F(PagineNonRegistrate, IncollaRifiutatoNonParlaDiPaginaNonRegistrata) {
    NOTES2::ultimaSchedaNotes() = 2;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    // A paragraph that the pasted line would make longer than a paragraph may be.
    const QString testo = QString::fromLatin1(QByteArray("ab ").repeated(LimitiPagina().caratteriParagrafoMassimi / 4));
    w->RichTextBox1()->setPlainText(testo);
    w->RichTextBox1()->moveCursor(QTextCursor::End);
    const QString prima = notes(NomeNotecard(2));
    ASSERT_TRUE(prima.contains(QLatin1String("ab ab")));
    auto* dati = new QMimeData;
    dati->setText(QString::fromLatin1(QByteArray("cd ").repeated(LimitiPagina().caratteriParagrafoMassimi / 9)));
    QGuiApplication::clipboard()->setMimeData(dati);
    const int beep = servizi.beep_;
    banco.tasto(QStringLiteral("RichTextBox1"), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(servizi.beep_, beep + 1);
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
    EXPECT_EQ(w->RichTextBox1()->toPlainText(), testo);
    EXPECT_EQ(notes(NomeNotecard(2)), prima);
    EXPECT_TRUE(w->close());
}

// The notebook's two facing pages: the left one refused at its store stays unsaved after the right one is
// stored, and turning the page asks before its changes are dropped. A click on the tab already shown reads its
// page again: that asks too. No keeps the page as typed.
TEST_F(PagineNonRegistrate, PaginaNonRegistrataNelNotebook) {
    auto* w = dynamic_cast<NOTES*>(MostraFinestra(QStringLiteral("NOTES")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    auto* schede = banco.campo<QTabBar>(QStringLiteral("vaTabPro1"));
    const QString troppo = ParagrafoTroppoLungo();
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

}  // namespace
}  // namespace plimo::prova
