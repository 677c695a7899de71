// The agenda window: a page typed on a day stays with that day, and the search finds it.
#include "../accounts/piano_prova.h"

#include "banco_prova.h"
#include "finestre_chiuse_prova.h"
#include "common/ui/registro_finestre.h"
#include "office/agenda.h"
#include "office/ui/AGENDA.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

namespace plimo::prova {
namespace {

class FinestraAgenda : public ::testing::Test {
protected:
    void SetUp() override { RegistraFinestre(); }
    void TearDown() override {
        ChiudiFinestreProva();
    }
    CartellaProva cartella;
    ServiziProva servizi;
};

TEST_F(FinestraAgenda, ScriveSpostaETrova) {
    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CSCalendar1()->selectedDate(), QDate::currentDate());
    EXPECT_EQ(w->HPScroll()->value(), NumeroGiorno(QDate::currentDate()));

    const QDate giorno(2024, 3, 15);
    w->CSCalendar1()->setSelectedDate(giorno);
    BancoProva banco(*w, servizi);
    w->RichTextBox1()->setFocus();
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Chiamare il commercialista"));
    EXPECT_EQ(w->RichTextBox1()->toPlainText(), "Chiamare il commercialista");

    w->HPScroll()->setValue(NumeroGiorno(giorno) + 30);
    EXPECT_EQ(w->CSCalendar1()->selectedDate(), giorno.addDays(30));
    EXPECT_TRUE(w->RichTextBox1()->toPlainText().isEmpty());
    w->CSCalendar1()->setSelectedDate(giorno);
    EXPECT_EQ(w->RichTextBox1()->toPlainText(), "Chiamare il commercialista");

    w->CSCalendar1()->setSelectedDate(QDate(2030, 1, 1));
    w->text1()->setText(QStringLiteral("COMMERCIALISTA"));
    banco.premi(QStringLiteral("XPButton2013"));
    EXPECT_EQ(w->CSCalendar1()->selectedDate(), giorno);
    EXPECT_EQ(w->HPScroll()->value(), NumeroGiorno(giorno));
    EXPECT_EQ(w->RichTextBox1()->textCursor().selectedText(), "commercialista");

    banco.premi(QStringLiteral("XPButton2013"));
    ASSERT_FALSE(banco.messaggi().empty());
    EXPECT_EQ(banco.messaggi().back().testo, "Fine ricerca");
    EXPECT_EQ(banco.messaggi().back().tipo, 64);
    EXPECT_EQ(banco.messaggi().back().titolo, "Agenda");

    // Emptied, the page loses its record.
    w->RichTextBox1()->clear();
    w->close();
    PagineAgenda pagine;
    ASSERT_FALSE(pagine.apri());
    RisultatoRicercaAgenda r;
    ASSERT_FALSE(CercaAgenda(PrimoGiornoAgenda, QStringLiteral("commercialista"), true, r));
    EXPECT_EQ(r.giorno, 0);
    pagine.chiudi();
}

}  // namespace
}  // namespace plimo::prova
