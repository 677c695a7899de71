// The company data REGDATI: name, address, town and VAT number of the current company.
#include "avvio_prova.h"

#include "archive/record_manager.h"
#include "companies/dati_aziendali.h"
#include "companies/password.h"
#include "companies/ui/regdati.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace plimo;

namespace {

// Puts each test in the state after the company choice: the demo company is current and has a
// password. The members are built before SetUp runs, so the archives, the window double and the
// dialogs are ready for ConfermaScelta.
struct DatiAziendaliTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(ConfermaScelta("Azienda di prova", installazione.anno, dialoghi), EsitoScelta::Fatta);
        ASSERT_EQ(SalvaPassword("Segreto", "Segreto").esito, EsitoCambioPassword::Salvata);
        // Tests count messages from zero, so anything said during the preparation is dropped.
        installazione.servizi.messaggi.clear();
    }
    prova::AziendaDiProva installazione;
    prova::FinestraProva finestra;
    prova::DialoghiProva dialoghi;
};

}  // namespace

TEST_F(DatiAziendaliTest, TheWindowShowsAndSavesTheDataKeepingCodeFlagsAndPassword) {
    // Copied before the window opens, because saving rewrites the whole record and the password is
    // not among the fields the window offers.
    const QString password = sessione().dataz.r.password;
    REGDATI regdati;
    regdati.show();
    auto* text1 = regdati.findChild<QLineEdit*>("text1");
    EXPECT_EQ(text1->text(), "Azienda di prova");
    EXPECT_EQ(text1->maxLength(), 40);
    EXPECT_EQ(regdati.findChild<QLineEdit*>("text4")->maxLength(), 16);
    text1->setText("Azienda di Prova Srl ");
    regdati.findChild<QLineEdit*>("text3")->setText("Milano");
    regdati.findChild<QPushButton*>("command1")->click();
    EXPECT_FALSE(regdati.isVisible());
    EXPECT_TRUE(installazione.servizi.messaggi.empty());
    // The main window must show the new name at once, without the company being chosen again.
    EXPECT_EQ(finestra.azienda, "Azienda di Prova Srl ");

    auto& dataz = sessione().dataz;
    EXPECT_EQ(dataz.r.citta, "Milano");
    // The check above saw the record in memory. trova now reads it again into r, so the checks
    // from here on concern the archive.
    ASSERT_EQ(dataz.trova(0, "AB"), 0);
    EXPECT_EQ(dataz.r.ragioneSociale, "Azienda di Prova Srl ");  // stored as typed
    EXPECT_EQ(dataz.r.citta, "Milano");
    EXPECT_EQ(dataz.r.password, password);
    EXPECT_EQ(dataz.r.codiceUsato, 1);
    EXPECT_EQ(dataz.r.aziendaAttiva, 1);
}

TEST_F(DatiAziendaliTest, ABlankNameOrAnotherCompanysNameIsRefused) {
    const QString errore = QStringLiteral("Errore");
    struct Caso {
        QString nome;
        EsitoDatiAziendali esito;
        QString messaggio;
    };
    // The accepted row has to stay last: it changes the stored name, while the refused rows expect
    // "Azienda di prova" unchanged. "AZIENDA aaaaaaaaa" is refused because it differs from the
    // name of AC only in its capitals.
    const Caso casi[] = {
        {"   ", EsitoDatiAziendali::NomeMancante, "La ragione sociale non è stata inserita"},
        {"AZIENDA aaaaaaaaa", EsitoDatiAziendali::NomeGiaPresente, "Ragione sociale già registrata"},
        // Its own name, even in other capitals, is no other company's.
        {"AZIENDA DI PROVA", EsitoDatiAziendali::Salvati, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        installazione.servizi.messaggi.clear();
        EXPECT_EQ(SalvaDatiAziendali({c.nome, "", "", ""}).esito, c.esito);
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(installazione.servizi.messaggi.empty());
        } else {
            ASSERT_EQ(installazione.servizi.messaggi.size(), 1u);
            EXPECT_EQ(installazione.servizi.messaggi[0].testo, c.messaggio);
            EXPECT_EQ(installazione.servizi.messaggi[0].titolo, errore);
            EXPECT_EQ(sessione().dataz.r.ragioneSociale, "Azienda di prova");
        }
    }
    // Moving to AC replaces the current record in memory, so this check waits until the rows are
    // done.
    ASSERT_EQ(sessione().dataz.trova(0, "AC"), 0);
    EXPECT_EQ(sessione().dataz.r.ragioneSociale, "Azienda AAAAAAAAA");
}

// The registry could not be read when the window opened: what the user then types is not saved over the
// company's record, whose password and flags stay, and the company in use keeps its data in memory.
TEST_F(DatiAziendaliTest, AFailedReadAtOpeningWritesNothingOverTheCompany) {
    auto& dataz = sessione().dataz;
    // A copy and not a reference, because the later trova overwrites dataz.r and the comparison
    // needs the values from before.
    const RecDATAZ prima = dataz.r;
    // The fault is on only while the window is being constructed. The archive works again before
    // OK is pressed, so a wrong save would really reach the disk and be caught below.
    SimulaGuastoArchivio(1);
    REGDATI regdati;
    SimulaGuastoArchivio(0);
    regdati.show();
    EXPECT_FALSE(installazione.servizi.messaggi.empty());  // the failed read is reported
    auto* text1 = regdati.findChild<QLineEdit*>("text1");
    EXPECT_TRUE(text1->text().isEmpty());  // nothing of another record is shown
    text1->setText("Rossi Srl");
    regdati.findChild<QPushButton*>("command1")->click();
    // The test does not require OK to close the window after the failed read. Command2 makes sure
    // that it ends closed either way.
    regdati.findChild<QPushButton*>("Command2")->click();
    EXPECT_FALSE(regdati.isVisible());

    // Memory is compared first, because the trova below would refill r from the archive and hide
    // any damage to it.
    EXPECT_EQ(dataz.r.ragioneSociale, prima.ragioneSociale);
    EXPECT_EQ(dataz.r.password, prima.password);
    ASSERT_EQ(dataz.trova(0, "AB"), 0);
    EXPECT_EQ(dataz.r.ragioneSociale, "Azienda di prova");
    EXPECT_EQ(dataz.r.password, prima.password);
    EXPECT_EQ(dataz.r.codiceUsato, 1);
    EXPECT_EQ(dataz.r.aziendaAttiva, 1);
    EXPECT_EQ(finestra.azienda, "Azienda di prova");
}
