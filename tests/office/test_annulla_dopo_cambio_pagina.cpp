// Undo in a notes or agenda page reaches back only to what was typed on that page: the page shown after a
// change of card or day is not undone into emptiness, nor into the page shown before it.
#include "../accounts/piano_prova.h"

#include "banco_prova.h"
#include "pagine_prova.h"
#include "finestre_chiuse_prova.h"
#include "common/ui/registro_finestre.h"
#include "office/agenda.h"
#include "office/notes.h"
#include "office/ui/AGENDA.h"
#include "office/ui/NOTES2.h"
#include "office/ui/libro_notes.h"
#include "shell/ui/tabella_finestre.h"

#include <QCalendarWidget>
#include <QScrollBar>
#include <QTextEdit>

#include <utility>

namespace plimo::prova {
namespace {

class AnnullaDopoCambioPagina : public ConPagine {
protected:
    // Ctrl+Z pressed a few times more than anything was typed.
    static void Annulla(BancoProva& banco) {
        for (int i = 0; i < 4; ++i) banco.tasto(QStringLiteral("RichTextBox1"), Qt::Key_Z, Qt::ControlModifier);
    }
};

TEST_F(AnnullaDopoCambioPagina, NotecardMostrataNonSiAnnulla) {
    NOTES2::ultimaSchedaNotes() = 0;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    w->vaTabPro1()->setCurrentIndex(1);
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Seconda"));
    w->vaTabPro1()->setCurrentIndex(0);
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Uno"));
    w->vaTabPro1()->setCurrentIndex(1);
    ASSERT_EQ(w->RichTextBox1()->toPlainText(), "Seconda");
    Annulla(banco);
    EXPECT_EQ(w->RichTextBox1()->toPlainText(), "Seconda");
    EXPECT_TRUE(notes(NomeNotecard(1)).contains(QLatin1String("Seconda")));

    // What was typed on the card shown is undone, down to the card as it was shown.
    w->RichTextBox1()->moveCursor(QTextCursor::End);
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("!"));
    Annulla(banco);
    EXPECT_EQ(w->RichTextBox1()->toPlainText(), "Seconda");
    EXPECT_TRUE(notes(NomeNotecard(0)).contains(QLatin1String("Uno")));
}

TEST_F(AnnullaDopoCambioPagina, GiornoMostratoNonSiAnnulla) {
    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    const QDate giorno(2024, 6, 3);
    w->CSCalendar1()->setSelectedDate(giorno);
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Riunione"));
    w->CSCalendar1()->setSelectedDate(giorno.addDays(1));
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Banca"));
    w->CSCalendar1()->setSelectedDate(giorno);
    ASSERT_EQ(w->RichTextBox1()->toPlainText(), "Riunione");
    Annulla(banco);
    EXPECT_EQ(w->RichTextBox1()->toPlainText(), "Riunione");
    EXPECT_TRUE(agenda(NumeroGiorno(giorno)).contains(QLatin1String("Riunione")));
    EXPECT_TRUE(agenda(NumeroGiorno(giorno.addDays(1))).contains(QLatin1String("Banca")));
}

// Ctrl+Y redoes on every desktop, as Ctrl+Shift+Z does, in a notecard and an agenda day; what is redone is stored.
TEST_F(AnnullaDopoCambioPagina, CtrlYRipristina) {
    NOTES2::ultimaSchedaNotes() = 0;
    auto* schede = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    auto* giorni = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_TRUE(schede && giorni);
    giorni->CSCalendar1()->setSelectedDate(QDate(2024, 6, 3));
    for (QWidget* w : {static_cast<QWidget*>(schede), static_cast<QWidget*>(giorni)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        BancoProva banco(*w, servizi);
        const auto* pagina = banco.campo<QTextEdit>(QStringLiteral("RichTextBox1"));
        banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Riunione"));
        const std::pair<Qt::Key, Qt::KeyboardModifiers> ripristini[] = {
            {Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}};
        for (const auto& [tasto, modificatori] : ripristini) {
            banco.tasto(QStringLiteral("RichTextBox1"), Qt::Key_Z, Qt::ControlModifier);
            ASSERT_EQ(pagina->toPlainText(), "");
            banco.tasto(QStringLiteral("RichTextBox1"), tasto, modificatori);
            EXPECT_EQ(pagina->toPlainText(), "Riunione");
        }
    }
    EXPECT_TRUE(notes(NomeNotecard(0)).contains(QLatin1String("Riunione")));
    EXPECT_TRUE(agenda(NumeroGiorno(QDate(2024, 6, 3))).contains(QLatin1String("Riunione")));
}

}  // namespace
}  // namespace plimo::prova
