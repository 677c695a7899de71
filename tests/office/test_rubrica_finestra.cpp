// The address book window: its list and its copy to the spreadsheet.
#include "../accounts/piano_prova.h"

#include "banco_prova.h"
#include "finestre_chiuse_prova.h"
#include "common/foglio/foglio_dati.h"
#include "common/foglio/riempimento.h"
#include "common/ui/registro_finestre.h"
#include "office/ui/RUBRICA.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QTreeWidget>

namespace plimo::prova {
namespace {

// Adds to the chart-of-accounts fixture the window registration that MostraFinestra needs to open
// a window by its name.
class FinestraRubrica : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
        RegistraFinestre();
    }
    // The windows close first, while the base fixture they were opened on still stands.
    void TearDown() override {
        ChiudiFinestreProva();
        ConPiano::TearDown();
    }
};

TEST_F(FinestraRubrica, ListaEFoglio) {
    scriviVoce("00060", "ROSSI & FIGLI", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Milano");
    auto& pc = sessione().pc;
    // Relies on scriviVoce leaving its record in pc.r2: only the telephone is added, and the put
    // under the same key keeps the name and town checked below.
    pc.r2.telefono = QStringLiteral("02 123");
    ASSERT_FALSE(pc.put(QStringLiteral("00060"), PutInserisciOSostituisci));
    scriviVoce("00061", "SENZA NUMERI", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002");

    auto* w = dynamic_cast<RUBRICA*>(MostraFinestra(QStringLiteral("RUBRICA")));
    ASSERT_NE(w, nullptr);
    // Two accounts were written but one row is expected: 00061, with no telephone, stays out.
    ASSERT_EQ(w->XPLV1()->topLevelItemCount(), 1);
    EXPECT_EQ(w->XPLV1()->topLevelItem(0)->text(0), "ROSSI & FIGLI");
    EXPECT_EQ(w->XPLV1()->topLevelItem(0)->text(1), "02 123");
    BancoProva banco(*w, servizi);
    banco.premi(QStringLiteral("Option2"));
    EXPECT_EQ(w->XPLV1()->topLevelItemCount(), 0);
    // Option2 has just emptied the list, so Option1 brings the entry back before Command1 copies
    // it.
    banco.premi(QStringLiteral("Option1"));
    banco.premi(QStringLiteral("Command1"));
    FoglioDati& f = finestraFoglio().foglio();
    // The sheet counts from 1 with headings in row 1, so the tree's item 0, column 0 is cell (2,
    // 1) here.
    EXPECT_EQ(f.testo(1, 1), "Nominativo");
    EXPECT_EQ(f.testo(1, 6), "Fax");
    EXPECT_EQ(f.testo(2, 1), "ROSSI & FIGLI");
    EXPECT_EQ(f.testo(2, 4), "Milano");
}

}  // namespace
}  // namespace plimo::prova
