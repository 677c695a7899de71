// The entry from an automated causal: a movement registered from a scheme through the window's fields, the
// same as the movement typed in the generic movement entry, and the save's refusals.
#include "../posting/azienda_prova.h"
#include "banco_prova.h"
#include "data_cliccata_prova.h"

#include "archive/sessione.h"
#include "common/conti/regole_conti.h"
#include "common/posting/registrazione.h"
#include "common/ui/kit/dimensioni.h"
#include "journal/causali_automatiche.h"
#include "journal/ui/MCMG.h"
#include "journal/ui/MCXX.h"
#include "righe_salvate_prova.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class CausaleMovimento : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        ASSERT_EQ(Archivio<RecAX>::crea(NomeDiArchivio(Ambito::Azienda, QStringLiteral("ax"))), 0);
        SchemaCausale s;
        s.nome = QStringLiteral("AFFITTO");
        s.descrizione = QStringLiteral("Affitto");
        s.righe[0] = {QStringLiteral("Affitti passivi"), QStringLiteral("canone"), Sezione::Dare};
        s.righe[5] = {QStringLiteral("Cassa"), {}, Sezione::Avere};
        ASSERT_EQ(ScriviSchema(s), 0);
    }

    // Picks the scheme in the combo and types the registration (its document date when given).
    static void registraDaSchema(BancoProva& banco, const char* dare, const char* avere,
                                 const char* dataDocumento = nullptr) {
        banco.scrivi("Combo1", "AFFITTO").esci("Combo1");
        banco.scrivi("text1", "10022024").esci("text1");
        banco.scrivi("text2", "7");
        if (dataDocumento) banco.scrivi("text3", QString::fromLatin1(dataDocumento)).esci("text3");
        banco.scrivi("dare(0)", QString::fromUtf8(dare)).esci("dare(0)");
        banco.scrivi("avere(5)", QString::fromUtf8(avere)).esci("avere(5)");
        banco.premi("command1");
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(CausaleMovimento, AMovementFromASchemeEqualsTheSameMovementTypedAsAGenericMovement) {
    {
        MCXX finestra;
        BancoProva banco(finestra, servizi_);
        auto* combo = banco.campo<QComboBox>("Combo1");
        EXPECT_EQ(combo->count(), 1);
        banco.scrivi("Combo1", "AFFITTO").esci("Combo1");
        // Only the scheme's rows, their accounts fixed, one amount on the scheme row's side.
        EXPECT_FALSE(combo->isEnabled());
        EXPECT_EQ(banco.testo("text4"), "Affitto");
        EXPECT_EQ(banco.testo("agg(0)"), "canone");
        EXPECT_TRUE(banco.campo("conto(0)")->isVisible());
        EXPECT_FALSE(banco.campo("conto(0)")->isEnabled());
        EXPECT_TRUE(banco.campo("dare(0)")->isVisible());
        EXPECT_FALSE(banco.campo("avere(0)")->isVisible());
        EXPECT_FALSE(banco.campo("conto(1)")->isVisible());
        EXPECT_TRUE(banco.campo("avere(5)")->isVisible());
        EXPECT_FALSE(banco.campo("dare(5)")->isVisible());
        banco.premi("Command5");
        EXPECT_TRUE(combo->isEnabled());
        EXPECT_FALSE(banco.campo("conto(0)")->isVisible());

        registraDaSchema(banco, "1000", "1000");
        EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        // Ready for the next registration: the date stays, the same scheme loads again on leaving the combo.
        EXPECT_EQ(banco.testo("text1"), "10/02/2024");
        EXPECT_TRUE(combo->isEnabled());
        EXPECT_FALSE(banco.campo("avere(5)")->isVisible());
        EXPECT_EQ(combo->currentText(), "AFFITTO");
        banco.esci("Combo1");
        EXPECT_TRUE(banco.campo("avere(5)")->isVisible());
    }
    const auto daSchema = RigheGiornaleScritte();
    ASSERT_EQ(daSchema.size(), 2u);
    const QString primo = daSchema[0].numeroRegistrazione;
    EXPECT_TRUE(TuttiIRecord(sessione().dx, ApriDX, ChiudiDX).empty());  // no description remembered
    {
        MCMG finestra;
        BancoProva banco(finestra, servizi_);
        banco.scrivi("text1", "10022024").esci("text1");
        banco.scrivi("text2", "7").scrivi("text4", "Affitto");
        banco.scrivi("conto(0)", "Affitti passivi").esci("conto(0)");
        banco.scrivi("agg(0)", "canone").esci("agg(0)");
        banco.scrivi("dare(0)", "1000").esci("dare(0)");
        banco.scrivi("conto(1)", "Cassa").esci("conto(1)");
        banco.scrivi("avere(1)", "1000").esci("avere(1)");
        banco.premi("command1");
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    }
    const auto tutte = RigheGiornaleScritte();
    ASSERT_EQ(tutte.size(), 4u);
    const QString secondo = tutte[2].numeroRegistrazione;
    for (size_t i = 0; i < 2; ++i) {
        RecMC a = tutte[i], b = tutte[i + 2];
        EXPECT_EQ(a.numeroRegistrazione, primo);
        EXPECT_EQ(b.numeroRegistrazione, secondo);
        a.numeroRegistrazione = b.numeroRegistrazione;
        EXPECT_EQ(a.dataRegistrazione, b.dataRegistrazione);
        EXPECT_EQ(a.numeroDocumento, b.numeroDocumento);
        EXPECT_EQ(a.dataDocumento, b.dataDocumento);
        EXPECT_EQ(a.conto, b.conto);
        EXPECT_EQ(a.importoDare, b.importoDare);
        EXPECT_EQ(a.importoAvere, b.importoAvere);
        EXPECT_EQ(a.descrizione, b.descrizione);
        EXPECT_EQ(a.riferimentoPartita, b.riferimentoPartita);
        EXPECT_EQ(a.chiaveContoData, b.chiaveContoData);
        EXPECT_EQ(a.chiaveData, b.chiaveData);
        EXPECT_EQ(a.tipoOperazione, b.tipoOperazione);
    }
    EXPECT_EQ(tutte[0].conto, Affitti);
    EXPECT_EQ(tutte[0].descrizione, "Affitto canone");
    const auto salvateSchema = prova::RigheSalvate(primo), salvateMovimento = prova::RigheSalvate(secondo);
    ASSERT_EQ(salvateSchema.size(), 2u);
    ASSERT_EQ(salvateMovimento.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(salvateSchema[i].colonna1, salvateMovimento[i].colonna1);
        EXPECT_EQ(salvateSchema[i].colonna2, salvateMovimento[i].colonna2);
        EXPECT_EQ(salvateSchema[i].colonna3, salvateMovimento[i].colonna3);
        EXPECT_EQ(salvateSchema[i].colonna4, salvateMovimento[i].colonna4);
    }
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(CausaleMovimento, TheSaveRefusesWhatTheSchemeOrTheChartNoLongerAllow) {
    struct Caso {
        bool carica;
        const char* dare;
        const char* messaggio;
    };
    const Caso casi[] = {
        {false, "", ""},  // no scheme: nothing written, the window cleared, nothing said
        {true, "", "E' STATO INSERITO UN CONTO MA NON L'IMPORTO"},
        {true, "900", "100,00"},  // unbalanced: the box shows the difference
    };
    for (const Caso& c : casi) {
        servizi_.messaggi.clear();
        MCXX finestra;
        BancoProva banco(finestra, servizi_);
        if (c.carica) {
            registraDaSchema(banco, c.dare, "1000");
        } else {
            banco.scrivi("text1", "10022024").esci("text1");
            banco.scrivi("text2", "7").scrivi("text4", "Affitto marzo");
            banco.premi("command1");
            EXPECT_EQ(banco.testo("text1"), "10/02/2024");
            EXPECT_TRUE(banco.testo("text2").isEmpty());
            EXPECT_TRUE(banco.testo("text4").isEmpty());
            EXPECT_EQ(banco.fuoco(), banco.campo("Combo1"));
            EXPECT_EQ(servizi_.beep_, 0);
        }
        EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8(c.messaggio));
        EXPECT_TRUE(RigheGiornaleScritte().empty());
    }

    // An account renamed in the chart after the scheme was saved: the message quotes the scheme's text.
    auto& pc = sessione().pc;
    pc.r2 = LeggiConto(Cassa);
    pc.r2.descrizione = QStringLiteral("Cassa sede");
    ImpostaChiaviRicerca(pc.r2);
    ASSERT_EQ(pc.put(Cassa, PutRiscrivi), 0);
    servizi_.messaggi.clear();
    MCXX finestra;
    BancoProva banco(finestra, servizi_);
    registraDaSchema(banco, "1000", "1000");
    EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8("Un conto (Cassa) non risulta più registrato nel piano dei conti"));
    EXPECT_TRUE(RigheGiornaleScritte().empty());
    EXPECT_TRUE(banco.campo("avere(5)")->isVisible());  // the window keeps what was typed
}

// The registration date as the user leaves it: empty, by Tab or by a click elsewhere, it takes today's date;
// refused at the save because the document is later, it keeps what was typed, so that correcting the document
// date alone saves the date typed.
TEST_F(CausaleMovimento, TheRegistrationDateIsTodayWhenLeftEmptyAndKeptWhenTheSaveRefusesIt) {
    sessione().dataOdierna = QStringLiteral("12/03/2024");
    for (const Qt::FocusReason uscita : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
        SCOPED_TRACE(uscita);
        MCXX finestra;
        BancoProva banco(finestra, servizi_);
        finestra.activateWindow();
        QCoreApplication::processEvents();
        banco.scrivi("Combo1", "AFFITTO").esci("Combo1");
        prova::MossaVerso(banco.campo("text1"), Qt::TabFocusReason);
        ASSERT_TRUE(banco.campo("text1")->hasFocus());
        prova::MossaVerso(banco.campo("text2"), uscita);
        QCoreApplication::processEvents();
        EXPECT_EQ(banco.testo("text1"), "12/03/2024");
        EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        EXPECT_EQ(banco.fuoco(), banco.campo("text2"));
    }

    MCXX finestra;
    BancoProva banco(finestra, servizi_);
    registraDaSchema(banco, "1000", "1000", "15022024");
    EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8("La data di registrazione è precedente alla data del documento"));
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.testo("text1"), "10/02/2024");
    banco.scrivi("text3", "05022024").esci("text3");
    banco.premi("command1");
    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].dataRegistrazione, "20240210");
    EXPECT_EQ(righe[0].dataDocumento, "20240205");
}

// A date typed after a click in the middle of the date shown is the date saved: both dates start again from the
// year's mask at every entry. After the save the registration date stays shown; entered again, it starts afresh.
TEST_F(CausaleMovimento, ADateTypedAfterAClickInTheMiddleOfTheDateShownIsTheDateSaved) {
    MCXX finestra;
    BancoProva banco(finestra, servizi_);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi("Combo1", "AFFITTO").esci("Combo1");
    banco.scrivi("text1", "10022024").esci("text1");
    banco.scrivi("text2", "7");
    banco.scrivi("text3", "05022024").esci("text3");
    EXPECT_EQ(DataCliccataERiscritta(banco, "text1", "16022024"), "16/02/2024");
    EXPECT_EQ(DataCliccataERiscritta(banco, "text3", "12022024"), "12/02/2024");
    banco.scrivi("dare(0)", "1000").esci("dare(0)");
    banco.scrivi("avere(5)", "1000").esci("avere(5)");
    banco.premi("command1");
    EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 2u);
    for (const auto& riga : righe) {
        EXPECT_EQ(riga.dataRegistrazione, "20240216");
        EXPECT_EQ(riga.dataDocumento, "20240212");
    }

    EXPECT_EQ(banco.testo("text1"), "16/02/2024");
    QCoreApplication::processEvents();
    ASSERT_EQ(banco.fuoco(), banco.campo("Combo1"));
    banco.tasto("Combo1", Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(banco.fuoco(), banco.campo("text1"));
    EXPECT_EQ(banco.testo("text1"), "__/__/2024");
}

// The window opens at the size the window kit gives it with room for every row of a scheme: the rows a scheme
// uses show whole at their places under the headings, also in a window made larger.
TEST_F(CausaleMovimento, TheRowsOfASchemeShowWholeUnderTheirHeadings) {
    for (const bool ingrandita : {false, true}) {
        SCOPED_TRACE(ingrandita);
        MCXX finestra;
        kit::Dimensiona(&finestra);
        if (ingrandita) finestra.resize(1300, 700);
        BancoProva banco(finestra, servizi_);
        banco.scrivi("Combo1", "AFFITTO").esci("Combo1");
        QCoreApplication::processEvents();
        const auto* intestazione = banco.campo("Label7");  // "Dare"
        const auto* dare = banco.campo("dare(0)");
        const auto* cassa = banco.campo("avere(5)");
        for (const QWidget* campo : {static_cast<const QWidget*>(banco.campo("conto(0)")), dare,
                                     static_cast<const QWidget*>(banco.campo("conto(5)")), cassa}) {
            EXPECT_EQ(campo->visibleRegion(), QRegion(campo->rect())) << campo->objectName().toStdString();
        }
        const int sottoIntestazione = dare->mapTo(&finestra, QPoint()).y() -
                                      intestazione->mapTo(&finestra, QPoint(0, intestazione->height())).y();
        EXPECT_GE(sottoIntestazione, 0);
        EXPECT_LT(sottoIntestazione, dare->height());
        // Row 5 stands five rows below row 0.
        EXPECT_NEAR(cassa->mapTo(&finestra, QPoint()).y() - dare->mapTo(&finestra, QPoint()).y(), 5 * dare->height(),
                    5 * 8);
    }
}

// The scheme loads when the user leaves its name for another control; the menu bar taking the focus for a while
// (Alt or F10) leaves the name as typed and the combo open to changes.
TEST_F(CausaleMovimento, TheMenuBarTakingTheFocusDoesNotLoadTheScheme) {
    MCXX finestra;
    auto* barra = new QMenuBar(&finestra);
    barra->addMenu(QStringLiteral("&File"));
    BancoProva banco(finestra, servizi_);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    auto* combo = banco.campo<QComboBox>("Combo1");
    banco.scrivi("Combo1", "AFFITTO");
    ASSERT_TRUE(combo->hasFocus());
    barra->setFocus(Qt::MenuBarFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_FALSE(banco.campo("dare(0)")->isVisible());
    combo->setFocus(Qt::MenuBarFocusReason);
    banco.tasto("Combo1", Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_TRUE(banco.campo("dare(0)")->isVisible());
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));
}

// Every way out closes the window and writes nothing: "&Annulla", Esc in the combo, a click on the label of the
// document date.
TEST_F(CausaleMovimento, EveryWayOutClosesTheWindowWithoutSaving) {
    sessione().dataOdierna = QStringLiteral("12/03/2024");  // the registration date left empty takes it
    const char* modi[] = {"command3", "Esc", "Label3"};
    for (const char* modo : modi) {
        SCOPED_TRACE(modo);
        MCXX finestra;
        BancoProva banco(finestra, servizi_);
        finestra.show();
        finestra.activateWindow();
        QCoreApplication::processEvents();
        banco.scrivi("Combo1", "AFFITTO");
        if (QString(modo) == "Esc") {
            banco.tasto("Combo1", Qt::Key_Escape);
        } else {
            banco.esci("Combo1");
            banco.scrivi("dare(0)", "1000").esci("dare(0)");
            ClicDelMouse(banco.campo(modo));
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(finestra.isVisible());
        EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    }
    EXPECT_TRUE(RigheGiornaleScritte().empty());
}

}  // namespace
