// The company password: its stored form, the prompt PASS and the change PASSW.
#include "avvio_prova.h"
#include "banco_prova.h"

#include "archive/record_manager.h"
#include "companies/password.h"
#include "companies/ui/pass.h"
#include "companies/ui/passw.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace plimo;

namespace {

QLineEdit* campo(QWidget& w, const char* nome) { return w.findChild<QLineEdit*>(QLatin1String(nome)); }
QPushButton* pulsante(QWidget& w, const char* nome) { return w.findChild<QPushButton*>(QLatin1String(nome)); }

// The demo company chosen, as the password change finds it.
struct AziendaScelta : prova::AziendaDiProva {
    prova::DialoghiProva dialoghi;
    AziendaScelta() {
        ConfermaScelta("Azienda di prova", anno, dialoghi);
    }
};

}  // namespace

TEST(Password, TheStoredFormIsASaltedHashMatchedAfterTrimming) {
    const QString memorizzata = CodificaPassword("Segreto");
    EXPECT_FALSE(memorizzata.contains("Segreto", Qt::CaseInsensitive));
    EXPECT_NE(CodificaPassword("Segreto"), memorizzata);  // salted anew
    struct Caso {
        const char* digitata;
        bool corrisponde;
    };
    for (const Caso& c : {Caso{"Segreto", true}, {" Segreto ", true}, {"segreto", false}, {"", false}})
        EXPECT_EQ(PasswordCorrisponde(memorizzata, c.digitata), c.corrisponde) << c.digitata;
    EXPECT_TRUE(CodificaPassword("   ").isEmpty());
    EXPECT_FALSE(PasswordCorrisponde(QString(), ""));
    // Fifteen characters are kept whole; the fields take no more.
    const QString lunga = CodificaPassword("123456789012345");
    EXPECT_TRUE(PasswordCorrisponde(lunga, "123456789012345"));
    EXPECT_FALSE(PasswordCorrisponde(lunga, "12345678901234"));
}

TEST(Password, ThePromptEndsTheProgramAtTheSixthWrongAnswerOrWhenClosed) {
    prova::ServiziProva servizi;
    prova::TerminaProva termina;
    const QString memorizzata = CodificaPassword("Segreto");
    {
        PASS prompt(memorizzata);
        prompt.show();
        for (int i = 1; i <= 5; ++i) {
            campo(prompt, "text1")->setText(QStringLiteral("prova%1").arg(i));
            pulsante(prompt, "command1")->click();
            EXPECT_TRUE(campo(prompt, "text1")->text().isEmpty());
        }
        EXPECT_EQ(servizi.beep_, 5);
        EXPECT_EQ(termina.volte, 0);
        EXPECT_TRUE(prompt.isVisible());
        campo(prompt, "text1")->setText("segreto");
        pulsante(prompt, "command1")->click();
        EXPECT_EQ(termina.volte, 1);
        EXPECT_FALSE(prompt.isVisible());
        EXPECT_TRUE(servizi.messaggi.empty());
    }
    {
        PASS prompt(memorizzata);
        prompt.show();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&prompt, &esc);
        EXPECT_TRUE(prompt.isVisible());
        prompt.close();
        EXPECT_EQ(termina.volte, 2);
    }
    {
        PASS prompt(memorizzata);
        prompt.show();
        campo(prompt, "text1")->setText(" Segreto");
        pulsante(prompt, "command1")->click();
        EXPECT_EQ(prompt.result(), QDialog::Accepted);
        EXPECT_EQ(termina.volte, 2);
    }
}

TEST(Password, TheChangeAsksForTheCurrentPasswordAndStoresTheNewOne) {
    AziendaScelta azienda;
    auto& servizi = azienda.servizi;
    const RecDATAZ prima = sessione().dataz.r;

    // No password yet: leaving the empty current field opens the new ones.
    {
        PASSW cambio;
        cambio.show();
        EXPECT_FALSE(campo(cambio, "text2")->isEnabled());
        prova::LasciaCampo(campo(cambio, "text1"));
        EXPECT_TRUE(campo(cambio, "text2")->isEnabled());
        EXPECT_TRUE(pulsante(cambio, "command1")->isEnabled());

        // A typed blank is dropped with a beep.
        QKeyEvent spazio(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(campo(cambio, "text2"), &spazio);
        EXPECT_EQ(servizi.beep_, 1);

        campo(cambio, "text2")->setText("Segreto");
        campo(cambio, "text3")->setText("segreto");
        pulsante(cambio, "command1")->click();
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, "La nuova password e la conferma password non sono uguali");
        EXPECT_TRUE(cambio.isVisible());
        EXPECT_TRUE(sessione().dataz.r.password.isEmpty());

        campo(cambio, "text3")->setText("Segreto");
        pulsante(cambio, "command1")->click();
        EXPECT_EQ(cambio.result(), QDialog::Accepted);
    }
    auto& dataz = sessione().dataz;
    const QString memorizzata = dataz.r.password;
    ASSERT_TRUE(PasswordCorrisponde(memorizzata, "Segreto"));
    const RecDATAZ inMemoria = dataz.r;
    ASSERT_EQ(dataz.trova(0, "AB"), 0);
    EXPECT_EQ(dataz.r.password, memorizzata);
    for (const RecDATAZ* r : {static_cast<const RecDATAZ*>(&dataz.r), &inMemoria}) {
        EXPECT_EQ(r->ragioneSociale, prima.ragioneSociale);
        EXPECT_EQ(r->codiceUsato, prima.codiceUsato);
        EXPECT_EQ(r->aziendaAttiva, prima.aziendaAttiva);
    }

    // "Annulla" leaves without checking the current password typed: no beep, nothing emptied, nothing changed.
    {
        PASSW cambio;
        prova::BancoProva banco(cambio, servizi);
        banco.scrivi("text1", "sbagliata");
        const int beep = servizi.beep_;
        banco.clicca("Command2");
        QCoreApplication::processEvents();
        EXPECT_EQ(servizi.beep_, beep);
        EXPECT_EQ(campo(cambio, "text1")->text(), "sbagliata");
        EXPECT_EQ(cambio.result(), QDialog::Rejected);
        EXPECT_EQ(dataz.r.password, memorizzata);
    }

    // With a password: an empty field opens nothing, a wrong one is emptied, the right one opens the fields;
    // both new fields empty remove the password.
    {
        PASSW cambio;
        cambio.show();
        prova::LasciaCampo(campo(cambio, "text1"));
        EXPECT_FALSE(campo(cambio, "text2")->isEnabled());
        campo(cambio, "text1")->setText("segreto");
        prova::LasciaCampo(campo(cambio, "text1"));
        EXPECT_TRUE(campo(cambio, "text1")->text().isEmpty());
        EXPECT_FALSE(campo(cambio, "text2")->isEnabled());
        campo(cambio, "text1")->setText("Segreto");
        prova::LasciaCampo(campo(cambio, "text1"));
        ASSERT_TRUE(campo(cambio, "text2")->isEnabled());
        pulsante(cambio, "command1")->click();
    }
    EXPECT_TRUE(dataz.r.password.isEmpty());
    ASSERT_EQ(dataz.trova(0, "AB"), 0);
    EXPECT_TRUE(dataz.r.password.isEmpty());
}

TEST(Password, AFailedRewriteKeepsTheOldPasswordEverywhere) {
    AziendaScelta azienda;
    auto& dataz = sessione().dataz;
    dataz.chiudi();  // the registry cannot be written
    const RisultatoCambioPassword esito = SalvaPassword("Segreto", "Segreto");
    EXPECT_EQ(esito.esito, EsitoCambioPassword::ErroreArchivio);
    EXPECT_TRUE(esito.errore);  // for the window to report
    EXPECT_TRUE(dataz.r.password.isEmpty());
    EXPECT_TRUE(azienda.servizi.messaggi.empty());  // nothing reported by the save itself
}

// The registry's read record lost the company in use (a read of the registry failed meanwhile): the change
// still asks for the current password, and a save never writes an empty record over the company.
TEST(Password, TheChangeNeverGoesOnAnEmptiedRecordOfTheCompany) {
    AziendaScelta azienda;
    ASSERT_EQ(SalvaPassword("Segreto", "Segreto").esito, EsitoCambioPassword::Salvata);
    auto& dataz = sessione().dataz;
    SimulaGuastoArchivio(1);
    (void)dataz.trova(0, "AC");  // fails and empties the read record
    SimulaGuastoArchivio(0);
    ASSERT_TRUE(dataz.r.ragioneSociale.isEmpty());
    {
        // Nor can the record be read again: the failure is reported and only Annulla is left.
        azienda.servizi.messaggi.clear();
        SimulaGuastoArchivio(1);
        PASSW cambio;
        SimulaGuastoArchivio(0);
        cambio.show();
        EXPECT_FALSE(azienda.servizi.messaggi.empty());
        EXPECT_FALSE(campo(cambio, "text1")->isEnabled());
        EXPECT_FALSE(campo(cambio, "text2")->isEnabled());
        EXPECT_FALSE(pulsante(cambio, "command1")->isEnabled());
        pulsante(cambio, "Command2")->click();
        EXPECT_EQ(cambio.result(), QDialog::Rejected);
    }

    PASSW cambio;
    cambio.show();
    prova::LasciaCampo(campo(cambio, "text1"));  // empty: unlocks nothing, since the company has a password
    EXPECT_FALSE(campo(cambio, "text2")->isEnabled());
    campo(cambio, "text1")->setText("Segreto");
    prova::LasciaCampo(campo(cambio, "text1"));
    ASSERT_TRUE(campo(cambio, "text2")->isEnabled());
    campo(cambio, "text2")->setText("Nuova");
    campo(cambio, "text3")->setText("Nuova");
    pulsante(cambio, "command1")->click();
    EXPECT_EQ(cambio.result(), QDialog::Accepted);

    ASSERT_EQ(dataz.trova(0, "AB"), 0);
    EXPECT_EQ(dataz.r.ragioneSociale, "Azienda di prova");
    EXPECT_EQ(dataz.r.codiceUsato, 1);
    EXPECT_EQ(dataz.r.aziendaAttiva, 1);
    EXPECT_TRUE(PasswordCorrisponde(dataz.r.password, "Nuova"));
}
