// The notebook, the notecards and their parameters windows: pages typed are stored under their own records,
// the boxes that store nothing are read-only, the notecards reopen on the last card, and "OK" of the
// parameters reaches the open window at once.
#include "../accounts/piano_prova.h"

#include "banco_prova.h"
#include "finestre_chiuse_prova.h"
#include "common/ui/registro_finestre.h"
#include "office/notes.h"
#include "office/ui/NOTES.h"
#include "office/ui/NOTES2.h"
#include "office/ui/PARNOTE.h"
#include "office/ui/libro_notes.h"
#include "shell/ui/tabella_finestre.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

namespace plimo::prova {
namespace {

class FinestreNotes : public ::testing::Test {
protected:
    void SetUp() override {
        RegistraFinestre();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(true);
    }
    void TearDown() override {
        ChiudiFinestreProva();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(false);
    }
    // The page `nome` as stored (empty when it has no record).
    static QString pagina(const QString& nome) {
        EXPECT_FALSE(ApriPagineNotes());
        QString rtf;
        EXPECT_FALSE(LeggiPaginaNotes(nome, rtf));
        ChiudiPagineNotes();
        return rtf;
    }
    CartellaProva cartella;
    ServiziProva servizi;
};

TEST_F(FinestreNotes, NotebookScriveOgniPaginaSulSuoRecord) {
    auto* w = dynamic_cast<NOTES*>(MostraFinestra(QStringLiteral("NOTES")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    w->vaiA(3, 7);
    banco.digita(QStringLiteral("RichTextBox2"), QStringLiteral("Pagina sette"));
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Pagina sei"));
    EXPECT_TRUE(pagina(QStringLiteral("1307")).contains(QLatin1String("Pagina sette")));
    EXPECT_TRUE(pagina(QStringLiteral("1306")).contains(QLatin1String("Pagina sei")));

    w->sfoglia(true);
    EXPECT_EQ(w->pagina(), 8);
    EXPECT_TRUE(w->RichTextBox2()->toPlainText().isEmpty());
    w->sfoglia(false);
    EXPECT_EQ(w->RichTextBox2()->toPlainText(), "Pagina sette");

    // Page 10, then page 0 of the next tab: its left box shows page 10 of this tab and stores nothing.
    w->vaiA(3, 10);
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Dieci"));
    EXPECT_FALSE(w->RichTextBox2()->isVisible());
    w->sfoglia(true);
    EXPECT_EQ(w->scheda(), 4);
    EXPECT_EQ(w->pagina(), 0);
    EXPECT_EQ(w->RichTextBox1()->toPlainText(), "Dieci");
    EXPECT_TRUE(w->RichTextBox1()->isReadOnly());

    // An emptied page loses its record.
    w->vaiA(3, 7);
    w->RichTextBox2()->clear();
    EXPECT_TRUE(pagina(QStringLiteral("1307")).isEmpty());
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(FinestreNotes, NotecardsRiapronoSullUltimaScheda) {
    NOTES2::ultimaSchedaNotes() = 0;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->vaTabPro1()->currentIndex(), 0);
    w->vaTabPro1()->setCurrentIndex(5);
    BancoProva(*w, servizi).digita(QStringLiteral("RichTextBox1"), QStringLiteral("Telefonare"));
    w->close();
    ChiudiFinestreProva();
    EXPECT_TRUE(pagina(QStringLiteral("2500")).contains(QLatin1String("Telefonare")));

    w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->vaTabPro1()->currentIndex(), 5);
    EXPECT_EQ(w->RichTextBox1()->toPlainText(), "Telefonare");
}

TEST_F(FinestreNotes, ParametriApplicatiAlNotebookAperto) {
    auto* notes = dynamic_cast<NOTES*>(MostraFinestra(QStringLiteral("NOTES")));
    ASSERT_NE(notes, nullptr);

    // "&Annulla" writes nothing, even after a colour was chosen.
    auto annullata = std::make_unique<PARNOTE1>();
    BancoProva annulla(*annullata, servizi);
    servizi.coloriScelti = {0x00FF00u};
    annulla.scrivi(QStringLiteral("text1(1)"), QStringLiteral("Mai"));
    annulla.premi(QStringLiteral("command1(1)"));
    annulla.premi(QStringLiteral("Command6"));
    ParametriNotes letti;
    ASSERT_FALSE(LeggiParametriNotes(letti));
    EXPECT_NE(letti.notebook[0].etichetta, "Mai");

    auto finestra = std::make_unique<PARNOTE1>();
    BancoProva banco(*finestra, servizi);
    servizi.coloriScelti = {0xD7F0F7u, 0x102030u};
    banco.scrivi(QStringLiteral("text1(1)"), QStringLiteral("Fatture"));
    banco.premi(QStringLiteral("command1(1)"));
    banco.premi(QStringLiteral("Option1(1)"));
    banco.premi(QStringLiteral("command8"));
    banco.premi(QStringLiteral("command5"));
    EXPECT_EQ(finestra->result(), QDialog::Accepted);

    EXPECT_EQ(notes->vaTabPro1()->tabText(0), "Fatture");
    EXPECT_EQ(notes->vaTabPro1()->coloreScheda(0), QColor::fromRgb(0xD7F0F7u));
    EXPECT_EQ(notes->vaTabPro1()->tabTextColor(0), QColor(Qt::white));
    ASSERT_FALSE(LeggiParametriNotes(letti));
    EXPECT_EQ(letti.notebook[0].etichetta, "Fatture");
    EXPECT_EQ(letti.copertina, 0x102030u);
}

// Longer captions applied by "OK" of the notecards' parameters to the open window: all eight tabs stay in view,
// without scroll arrows, a caption too long for its tab shortened with its whole text in the tab's tooltip.
TEST_F(FinestreNotes, EtichetteLungheTutteLeSchedeInVista) {
    NOTES2::ultimaSchedaNotes() = 0;
    auto* notes = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(notes, nullptr);
    SchedeColorate* schede = notes->vaTabPro1();
    const int larghezza = notes->width();
    auto finestra = std::make_unique<PARNOTE2>();
    BancoProva banco(*finestra, servizi);
    const QString lunga = QStringLiteral("Scadenze fiscali e appuntamenti con il commercialista");
    for (int i = 1; i <= 8; ++i)
        banco.scrivi(QStringLiteral("text2(%1)").arg(i), i == 8 ? lunga : QStringLiteral("Scheda numero %1").arg(i));
    banco.premi(QStringLiteral("command5"));
    QCoreApplication::processEvents();
    EXPECT_EQ(notes->width(), larghezza) << "the window keeps its size";
    EXPECT_EQ(schede->tabText(7), lunga);
    EXPECT_EQ(schede->tabToolTip(7), lunga);
    for (const QToolButton* freccia : schede->findChildren<QToolButton*>()) EXPECT_FALSE(freccia->isVisible()) << "no scroll arrows";
    for (int i = 0; i < 8; ++i) {
        EXPECT_GE(schede->tabRect(i).left(), 0) << i;
        EXPECT_LE(schede->tabRect(i).right(), schede->width()) << "tab " << i + 1 << " in view";
    }
}

}  // namespace
}  // namespace plimo::prova
