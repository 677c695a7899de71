// The party card's hint line once it fills, and the search window brought back from the menu with its list, in
// the main window's area as the program shows them.
#include "parti_prova.h"

#include "banco_prova.h"
#include "common/ui/campi/suggerimento.h"
#include "common/ui/registro_finestre.h"
#include "parties/ui/scheda_parte_finestra.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QKeyEvent>
#include <QMouseEvent>

namespace plimo::prova {
namespace {

// The card and the search window registered in a main window's area, as the menu opens them.
class SchedaERicerca : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
        AssicuraApplicazioneFinestre();
        ASSERT_FALSE(Archivio<RecSD>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecSD::tag)));
        ASSERT_FALSE(Archivio<RecST>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecST::tag)));
        ASSERT_FALSE(Registra(Clienti(), parte("Bianchi")).isEmpty());
        ASSERT_FALSE(Registra(Clienti(), parte("Rossi & C.")).isEmpty());
        area_ = new QMdiArea;
        principale_.setCentralWidget(area_);
        principale_.resize(1366, 768);
        principale_.show();
        principale_.activateWindow();
        RegistroFinestre& registro = RegistroFinestre::istanza();
        registro.impostaArea(area_);
        registro.registra(QStringLiteral("VISCLI"), [] { return new VISCLI; });
        registro.registra(QStringLiteral("TROVA"), [] { return new TROVA; });
    }
    void TearDown() override {
        for (const char* nome : {"VISCLI", "TROVA"})
            if (QWidget* w = RegistroFinestre::istanza().finestra(QLatin1String(nome))) w->close();
        QCoreApplication::processEvents();
        RegistroFinestre& registro = RegistroFinestre::istanza();
        registro.impostaArea(nullptr);
        registro.rimuovi(QStringLiteral("VISCLI"));
        registro.rimuovi(QStringLiteral("TROVA"));
        CancellaSuggerimento();
    }

    QMainWindow principale_;
    QMdiArea* area_ = nullptr;
};

// "F5 ricerca facilitata" stands while the name field has the focus and goes when the card fills: the fill empties
// the hint line, whether Enter or leaving the field ran it.
TEST_F(SchedaERicerca, IlSuggerimentoF5VaQuandoLaSchedaSiRiempie) {
    QWidget* scheda = MostraFinestra(QStringLiteral("VISCLI"));
    ASSERT_NE(scheda, nullptr);
    BancoProva banco(*scheda, servizi);
    QCoreApplication::processEvents();
    banco.clicca("text1");
    EXPECT_EQ(SuggerimentoAttuale(), TestoSuggerimentoF5);
    banco.digita("text1", "Bianchi").tasto("text1", Qt::Key_Return);
    EXPECT_EQ(banco.testo("Label1"), "Bianchi");
    EXPECT_EQ(QApplication::focusWidget(), banco.campo("text1"));
    EXPECT_EQ(SuggerimentoAttuale(), QString());
    // Entered again, the field shows the hint again; a name not found keeps the line empty as well, and the card
    // the party shown before.
    banco.esci("text1");
    banco.clicca("text1");
    EXPECT_EQ(SuggerimentoAttuale(), TestoSuggerimentoF5);
    banco.scrivi("text1", "Nessuno").tasto("text1", Qt::Key_Return);
    EXPECT_EQ(banco.testo("Label1"), "Bianchi");
    EXPECT_EQ(SuggerimentoAttuale(), QString());
    // Closed with Esc from the field: the line empty.
    banco.scrivi("text1", "Bianchi").esci("text1");
    banco.clicca("text1");
    ASSERT_EQ(SuggerimentoAttuale(), TestoSuggerimentoF5);
    banco.tasto("text1", Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(RegistroFinestre::istanza().finestra(QStringLiteral("VISCLI")), nullptr);
    EXPECT_EQ(SuggerimentoAttuale(), QString());
}

// The search window stays behind another window with its list: chosen again from the menu it comes back with the
// lines it showed, the focus back in the pattern field where the user left it, as it came back from a card opened
// by a double click. The pattern field entered by the user empties the list; left, it lists anew.
TEST_F(SchedaERicerca, LaRicercaRiportataDalMenuMostraLaSuaLista) {
    QWidget* ricerca = MostraFinestra(QStringLiteral("TROVA"));
    ASSERT_NE(ricerca, nullptr);
    BancoProva banco(*ricerca, servizi);
    QCoreApplication::processEvents();
    auto* lista = banco.campo<QListWidget>("List1");
    QWidget* modello = banco.campo("text1");
    banco.clicca("text1");
    banco.digita("text1", "*ross*");
    EXPECT_EQ(lista->count(), 0);

    // Another window from the menu while the pattern has the focus: the field is left, the search runs.
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        QWidget* scheda = MostraFinestra(QStringLiteral("VISCLI"));
        ASSERT_NE(scheda, nullptr);
        QCoreApplication::processEvents();
        ASSERT_TRUE(scheda->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(lista->count(), 1);
        // Back from the menu: the focus where it was, the list as it was.
        EXPECT_EQ(MostraFinestra(QStringLiteral("TROVA")), ricerca);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), modello);
        ASSERT_EQ(lista->count(), 1);
        EXPECT_TRUE(lista->item(0)->text().startsWith("Rossi & C."));
    }

    // The line double-clicked opens the card of its party; the search comes back from the menu with its list.
    const QPoint punto = lista->visualItemRect(lista->item(0)).center();
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                 QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(punto), lista->viewport()->mapToGlobal(QPointF(punto)), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lista->viewport(), &e);
    }
    QCoreApplication::processEvents();
    QWidget* scheda = RegistroFinestre::istanza().finestra(QStringLiteral("VISCLI"));
    ASSERT_NE(scheda, nullptr);
    EXPECT_EQ(scheda->findChild<QLabel*>(QStringLiteral("Label1"))->text(), "Rossi & C.");
    MostraFinestra(QStringLiteral("TROVA"));
    QCoreApplication::processEvents();
    EXPECT_EQ(lista->count(), 1);

    // Left with Tab: the same search again, its lines once.
    banco.tasto("text1", Qt::Key_Tab);
    QWidget* dopo = QApplication::focusWidget();
    ASSERT_NE(dopo, modello);
    EXPECT_EQ(lista->count(), 1);
    // Entered by the user (Shift+Tab back, or a click): emptied; a new pattern left with Tab lists anew.
    QKeyEvent indietro(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(dopo, &indietro);
    ASSERT_EQ(QApplication::focusWidget(), modello);
    EXPECT_EQ(lista->count(), 0);
    banco.scrivi("text1", "bianchi").tasto("text1", Qt::Key_Tab);
    ASSERT_EQ(lista->count(), 1);
    EXPECT_TRUE(lista->item(0)->text().startsWith("Bianchi"));
    banco.clicca("text1");
    EXPECT_EQ(lista->count(), 0);
}

}  // namespace
}  // namespace plimo::prova
