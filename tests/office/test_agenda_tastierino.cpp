// The Agenda's keypad decimal key types a comma, in the day's page and in the search text.
#include "banco_prova.h"
#include "cartella_prova.h"
#include "finestre_chiuse_prova.h"
#include "common/ui/registro_finestre.h"
#include "office/ui/AGENDA.h"
#include "shell/ui/tabella_finestre.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTextEdit>

namespace plimo::prova {
namespace {

// Types the same key code with and without the keypad modifier into the day's page and the search
// field, and expects a comma only for the keypad one.
TEST(AgendaTastierino, IlPuntoDelTastierinoScriveUnaVirgola) {
    CartellaProva cartella;
    ServiziProva servizi;
    RegistraFinestre();
    // The cast gives null for a missing window as well as for one of another type, so the
    // assertion covers both.
    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    w->CSCalendar1()->setSelectedDate(QDate(2024, 3, 15));
    BancoProva banco(*w, servizi);
    w->RichTextBox1()->setFocus();
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Totale 12"));
    banco.tasto(QStringLiteral("RichTextBox1"), Qt::Key_Period, Qt::KeypadModifier);
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("50."));
    EXPECT_EQ(w->RichTextBox1()->toPlainText(), "Totale 12,50.") << "the main keyboard's point stays a point";
    banco.scrivi(QStringLiteral("text1"), QStringLiteral("12"));
    banco.tasto(QStringLiteral("text1"), Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(w->text1()->text(), "12,");
    // Closed here, while servizi and cartella still exist; both are destroyed when the test
    // returns.
    ChiudiFinestreProva();
}

}  // namespace
}  // namespace plimo::prova
