// The blank-sheet numbering window and the notes' print, through the report document to the printer.
#include "stampanti_prova.h"
#include "finestre_prova.h"

#include "common/ui/disegno_report.h"
#include "shell/ui/mdiform1.h"
#include "shell/ui/menu_popup_finestre.h"
#include "shell/ui/numeraz_finestra.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

namespace plimo {
namespace {

// Drives the numbering window and the notes popup through their controls and commands, then checks
// the report documents that reach the test printers instead of paper. The fixture sets the
// accounting year in the shared session and shows a main window, because both tests start from its
// commands or its windows. Each test opens a window, feeds it input, triggers the print and reads
// the result from stampanti_.stampati, which gains one document per successful print.
class NumerazTest : public prova::FinestreProva {
protected:
    void SetUp() override {
        FinestreProva::SetUp();
        sessione().annoContabile = QStringLiteral("2012");
        principale_ = std::make_unique<MDIForm1>();
        principale_->show();
    }
    void TearDown() override {
        // The main window is destroyed before the base fixture is torn down, the reverse of the
        // order in SetUp.
        principale_.reset();
        FinestreProva::TearDown();
    }
    void scrivi(QWidget* w, const char* nome, const QString& testo) {
        // The result of findChild is used at once, so nome must match, case included, the object
        // name of a QLineEdit below w.
        w->findChild<QLineEdit*>(QString::fromLatin1(nome))->setText(testo);
    }

    prova::StampantiProva stampanti_;
    std::unique_ptr<MDIForm1> principale_;
};

TEST_F(NumerazTest, OnePagePerNumberWithTheHeadingAndTheNumberAtItsColumn) {
    principale_->EseguiComando(QStringLiteral("v7"));
    QWidget* w = RegistroFinestre::istanza().finestra(QStringLiteral("NUMERAZ"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Intestazione e numerazione fogli");
    auto* check1 = w->findChild<QCheckBox*>(QStringLiteral("Check1"));
    EXPECT_EQ(check1->text(), "Stampa: 2012/numero");
    auto ok = [w] { w->findChild<QPushButton*>(QStringLiteral("command1"))->click(); };

    // Nothing typed: the first check's message, a beep, nothing printed.
    ok();
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, "Non è stato inserito il numero iniziale");
    EXPECT_EQ(servizi_.messaggi[0].tipo, 48);
    EXPECT_EQ(servizi_.beep_, 1);
    EXPECT_TRUE(stampanti_.stampati.empty());

    scrivi(w, "text1", QStringLiteral("Ditta Rossi Srl"));
    scrivi(w, "text3", QStringLiteral("Libro giornale"));
    scrivi(w, "text10", QStringLiteral("1"));
    scrivi(w, "text11", QStringLiteral("3"));
    scrivi(w, "text20", QStringLiteral("60"));
    check1->setChecked(true);
    ok();
    ASSERT_EQ(stampanti_.stampati.size(), 1u);
    // This reference is used only up to the next ok(), which adds a document to the same
    // container; later checks index stampati again.
    const DocumentoReport& doc = stampanti_.stampati[0];
    ASSERT_EQ(doc.numeroPagine(), 3);
    for (int pagina = 0; pagina < 3; ++pagina) {
        SCOPED_TRACE(pagina);
        // The 60 typed in text20 counts the characters before the number: "Ditta Rossi Srl" takes
        // 15, so 45 blanks follow. The number runs from 1 to 3 while pagina runs from 0 to 2,
        // hence the + 1.
        EXPECT_EQ(doc.righe(pagina), QStringList({"Ditta Rossi Srl" + QString(45, u' ') + QStringLiteral("2012/%1").arg(pagina + 1),
                                                  "", "Libro giornale", ""}));
    }
    // The window stays open with its entries; the same first and last number give one page.
    scrivi(w, "text10", QStringLiteral("3"));
    // The 2 in text21 puts two empty lines above the heading, which the joined text below shows as
    // "||".
    scrivi(w, "text21", QStringLiteral("2"));
    ok();
    ASSERT_EQ(stampanti_.stampati.size(), 2u);
    EXPECT_EQ(stampanti_.stampati[1].numeroPagine(), 1);
    EXPECT_EQ(stampanti_.stampati[1].righe(0).mid(0, 3).join(u'|'), "||Ditta Rossi Srl" + QString(45, u' ') + "2012/3");
}

TEST_F(NumerazTest, TheNotesPrintThePageRightClickedLast) {
    registra(QStringLiteral("NOTES"), [] {
        return new prova::NotesFinte(QStringLiteral("Telefonare al commercialista"),
                                     QStringLiteral("Rinnovo contratto"));
    });
    ASSERT_NE(MostraFinestra(QStringLiteral("NOTES")), nullptr);
    // Stands in for the right click, so it has to be set before the popup command runs; 2 selects
    // the second text given to NotesFinte.
    paginaNotes() = 2;
    EseguiVocePopup(QStringLiteral("pop7f"));
    ASSERT_EQ(stampanti_.stampati.size(), 1u);
    const PaginaReport& pagina = stampanti_.stampati[0].pagine().first();
    ASSERT_FALSE(pagina.elementi.isEmpty());
    EXPECT_EQ(pagina.elementi.first().tipo, ElementoReport::Tipo::TestoRicco);
    EXPECT_TRUE(pagina.elementi.first().testo.contains(QStringLiteral("Rinnovo contratto")));
    // The first note's text must be absent, which shows that one page was printed and not both.
    EXPECT_FALSE(pagina.elementi.first().testo.contains(QStringLiteral("commercialista")));
}

}  // namespace
}  // namespace plimo
