// The edit menu (right click) on the entry windows' fields that start again on entering: the dates that go back
// to the empty mask and the protocols proposed from the register. The focus that the menu hands back is no new
// entry, so what was typed there is copied and pasted by the menu and stays in its field.
#include "../shell/finestre_prova.h"
#include "azienda_giornale_prova.h"
#include "banco_prova.h"

#include "common/ui/menu_contesto.h"
#include "journal/ui/MCMG.h"
#include "journal/ui/finestra_autofattura.h"
#include "journal/ui/finestra_fattura.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class MenuModificaRegistrazioniProva : public AziendaGiornale {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        preparaAzienda();
        InstallaMenuContesto();
    }
};

TEST_F(MenuModificaRegistrazioniProva, TheEditMenuCopiesWhatWasTypedAndLeavesItInPlace) {
    struct Caso {
        const char* finestra;
        std::function<std::unique_ptr<QWidget>()> crea;
        const char* campo;
        const char* digitato;
        const char* atteso;
        const char* altrove;  // the field it is pasted into, over all its text
        const char* daTab;    // a number field is entered with Tab from here and proposes the register's next one
    };
    const auto nota = [] { return std::make_unique<mcca>(); };
    const auto reverse = [] { return std::make_unique<MCREVERSEXX>(); };
    const Caso casi[] = {
        {"mcca", nota, "text3", "18032024", "18/03/2024", "text9", nullptr},  // document date
        {"mcca", nota, "text9", "10032024", "10/03/2024", "text3", nullptr},  // date of the credited invoice
        {"mcca", nota, "text7", "7", "7", "Text8", "text4"},                  // protocol typed over the proposal
        {"mcco", [] { return std::make_unique<mcco>(); }, "text2", "5", "5", "text4", "Text7"},  // receipts number
        {"MCREVERSEXX", reverse, "text3", "18032024", "18/03/2024", "text2", nullptr},
        {"MCREVERSEXX", reverse, "text7", "7", "7", "text2", "text4"},
        {"MCMG", [] { return std::make_unique<MCMG>(); }, "text3", "18032024", "18/03/2024", "text2", nullptr},
        {"MCFA", [] { return std::make_unique<MCFA>(); }, "text3", "18032024", "18/03/2024", "text2", nullptr},
        {"mcfv", [] { return std::make_unique<mcfv>(); }, "text3", "18032024", "18/03/2024", "text4", nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + " " + c.campo);
        const auto finestra = c.crea();
        BancoProva banco(*finestra, servizi);
        finestra->activateWindow();  // the menu hands the focus back within the active window
        QCoreApplication::processEvents();
        // A right click in the field and the item chosen in the menu shown, as a person does.
        const auto dalMenu = [&](const char* nome, const char* voce) {
            DalMenuModifica(*finestra, banco.campo(QLatin1String(nome)), QString::fromUtf8(voce));
        };
        banco.scrivi("text1", "20032024").esci("text1");
        if (c.daTab) {
            EXPECT_EQ(banco.tab(QLatin1String(c.daTab), 1), (QStringList{c.daTab, c.campo}));
            EXPECT_EQ(banco.testo(QLatin1String(c.campo)), "1");
        }
        banco.scrivi(QLatin1String(c.campo), QLatin1String(c.digitato));
        ASSERT_EQ(banco.testo(QLatin1String(c.campo)), QLatin1String(c.atteso));
        QApplication::clipboard()->clear();

        dalMenu(c.campo, "Seleziona tutto");
        dalMenu(c.campo, "Copia");
        EXPECT_EQ(banco.testo(QLatin1String(c.campo)), QLatin1String(c.atteso));
        EXPECT_EQ(QApplication::clipboard()->text(), QLatin1String(c.atteso));

        dalMenu(c.altrove, "Seleziona tutto");
        dalMenu(c.altrove, "Incolla");
        EXPECT_EQ(banco.testo(QLatin1String(c.altrove)), QLatin1String(c.atteso));
        EXPECT_EQ(banco.testo(QLatin1String(c.campo)), QLatin1String(c.atteso));
        for (const MessaggioMostrato& m : servizi.messaggi) ADD_FAILURE() << m.testo.toStdString();
    }
}

// The document date typed, pasted and copied by the edit menu before the registration date was ever left: it
// stays as typed, and leaving it gives the registration date today's date, without a message.
TEST_F(MenuModificaRegistrazioniProva, TheInvoiceDocumentDateTypedBeforeTheRegistrationDateStays) {
    sessione().dataOdierna = QStringLiteral("20/03/2024");
    struct Caso {
        const char* finestra;
        std::function<std::unique_ptr<QWidget>()> crea;
    };
    const Caso casi[] = {
        {"MCFA", [] { return std::make_unique<MCFA>(); }},
        {"mcfv", [] { return std::make_unique<mcfv>(); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        const auto finestra = c.crea();
        BancoProva banco(*finestra, servizi);
        finestra->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(banco.fuoco(), banco.campo("text1"));
        ASSERT_EQ(banco.testo("text1"), "__/__/2024");

        // A right click in the document date, the date pasted from the menu, then copied back.
        QApplication::clipboard()->setText(QStringLiteral("18/03/2024"));
        DalMenuModifica(*finestra, banco.campo("text3"), QStringLiteral("Incolla"));
        EXPECT_EQ(banco.testo("text1"), "20/03/2024");
        EXPECT_EQ(banco.testo("text3"), "18/03/2024");
        DalMenuModifica(*finestra, banco.campo("text3"), QStringLiteral("Seleziona tutto"));
        DalMenuModifica(*finestra, banco.campo("text3"), QStringLiteral("Copia"));
        EXPECT_EQ(banco.testo("text3"), "18/03/2024");

        // Tab on: the typed date stands.
        banco.tasto("text3", Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(banco.fuoco(), banco.campo("text4"));
        EXPECT_EQ(banco.testo("text3"), "18/03/2024");
        EXPECT_EQ(banco.testo("text1"), "20/03/2024");
        for (const MessaggioMostrato& m : servizi.messaggi) ADD_FAILURE() << m.testo.toStdString();
    }
}

}  // namespace
