// The reverse-charge and intra-EU forms, their VAT halves: Shift+Tab walks each form back along its order; the
// self-invoice's VAT typed after a double click, a zero-rate or empty code left in either row, and the registration
// that follows, which balances; a VAT of 0 saved shows empty again in every revision window.
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"
#include "iva_prova.h"

#include "common/posting/registrazione.h"
#include "journal/ui/finestra_autofattura.h"
#include "journal/ui/finestra_fattura.h"
#include "journal/ui/MCMG.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

using namespace plimo;
using namespace plimo::prova;

namespace {

class AutofatturaIva : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
    }
    ServiziProva servizi_;
    CartellaProva cartella_;
};

// Shift+Tab walks the reverse-charge window back along its order, from "Annulla" to the registration date,
// skipping the read-only amounts and the clearing grid: once past the purchase row's VAT code it must not be
// thrown back there by the taxable amount it crosses.
TEST_F(AutofatturaIva, ShiftTabPercorreLOrdineAlRovescio) {
    MCREVERSEXX finestra;
    BancoProva banco(finestra, servizi_);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi("text1", "20012024").tasto("text1", Qt::Key_Tab);
    banco.scrivi("text3", "15012024").tasto("text3", Qt::Key_Tab);
    const QStringList ordine = {"text1",      "Text8",     "text2",     "text3",         "text4",     "text7",
                                "text5",      "Combo1",    "Command5",  "controp(0)",    "imponibile(0)",
                                "codiva(0)",  "Text7x",    "text2x",    "text3x",        "text4x",    "text5x",
                                "controp(1)", "codiva(1)", "Text9x",    "command1",      "Command2",  "Command3",
                                "command4"};
    auto indietro = [&](const QString& da, int passi) {
        banco.campo(da)->setFocus();
        QCoreApplication::processEvents();
        QStringList visti{da};
        for (int i = 0; i < passi; ++i) {
            QWidget* f = banco.fuoco();
            if (!f) break;
            QKeyEvent su(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
            QCoreApplication::sendEvent(f, &su);
            QCoreApplication::processEvents();
            QWidget* ora = banco.fuoco();
            while (ora && ora->objectName().isEmpty() && ora->parentWidget()) ora = ora->parentWidget();
            // The buttons' names are compared without their case.
            visti << (ora ? ora->objectName() : QString());
        }
        return visti.join(' ').toLower().toStdString();
    };
    auto atteso = [&](const QString& da, const QString& a) {
        QStringList parte = ordine.mid(ordine.indexOf(a), ordine.indexOf(da) - ordine.indexOf(a) + 1);
        std::reverse(parte.begin(), parte.end());
        return parte.join(' ').toLower().toStdString();
    };
    QStringList avanti = banco.tab("text1", int(ordine.size()) - 1);
    EXPECT_EQ(avanti.join(' ').toLower().toStdString(), ordine.join(' ').toLower().toStdString());
    EXPECT_EQ(indietro("command4", 14), atteso("command4", "controp(0)"));
    EXPECT_EQ(indietro("controp(0)", 9), atteso("controp(0)", "text1"));
}

// A double click on a VAT amount as the mouse gives it.
void DoppioClicSullaCella(QWidget* w) {
    const QPoint p = w->rect().center();
    QMouseEvent d(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &d);
    QMouseEvent r(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &r);
}

// After 1000 at 22%: a VAT typed into the self-invoice after a double click comes back as the purchase's, and the
// clearing credit follows; a zero-rate code in either row leaves the self-invoice's VAT equal to the purchase's, so
// that the clearing entry balances; an empty code left in the purchase row gives a VAT of 0, shown empty in both
// halves.
// Whatever the window shows, a registration it accepts balances.
TEST_F(AutofatturaIva, IvaDellAutofatturaCodiceAZeroECodiceVuoto) {
    MCREVERSEXX finestra;
    BancoProva banco(finestra, servizi_);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    auto lascia = [&](const char* campo, const char* testo) {
        banco.scrivi(campo, testo).tasto(campo, Qt::Key_Tab);
        EXPECT_NE(banco.fuoco(), banco.campo(campo)) << campo << " refused";
    };
    lascia("text1", "20012024");
    lascia("text5", "Bianchi srl");
    lascia("text5x", "Neri Luca");
    lascia("controp(1)", "Vendite merci");
    lascia("controp(0)", "Spese varie");
    banco.scrivi("imponibile(0)", "1000").tasto("imponibile(0)", Qt::Key_Tab);
    lascia("codiva(0)", "22");
    lascia("codiva(1)", "22");
    ASSERT_EQ(banco.testo("importoiva(1)"), "220,00");

    // A zero-rate code in the purchase row empties the purchase VAT, and the self-invoice's with it.
    servizi_.messaggi.clear();
    lascia("codiva(0)", "N2");
    EXPECT_FALSE(servizi_.messaggi.empty());
    EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "");
    EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "");
    EXPECT_EQ(banco.testo("text6").toStdString(), "1.000,00");
    lascia("codiva(0)", "22");
    ASSERT_EQ(banco.testo("importoiva(1)").toStdString(), "220,00");

    DoppioClicSullaCella(banco.campo("importoiva(1)"));
    banco.scrivi("importoiva(1)", "50").tasto("importoiva(1)", Qt::Key_Tab);
    EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "220,00");
    EXPECT_EQ(banco.testo("avere(0)").toStdString(), "1.220,00");
    EXPECT_EQ(banco.testo("dare(2)").toStdString(), "220,00");

    // The purchase VAT typed after a double click: the self-invoice, the total and the clearing follow it.
    DoppioClicSullaCella(banco.campo("importoiva(0)"));
    banco.scrivi("importoiva(0)", "100").tasto("importoiva(0)", Qt::Key_Tab);
    EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "100,00");
    EXPECT_EQ(banco.testo("text6").toStdString(), "1.100,00");
    EXPECT_EQ(banco.testo("avere(0)").toStdString(), "1.100,00");
    EXPECT_EQ(banco.testo("dare(2)").toStdString(), "100,00");
    lascia("codiva(0)", "22");
    ASSERT_EQ(banco.testo("importoiva(1)").toStdString(), "220,00");

    servizi_.messaggi.clear();
    lascia("codiva(1)", "N2");
    EXPECT_FALSE(servizi_.messaggi.empty());
    EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "220,00");
    EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "220,00");
    EXPECT_EQ(banco.testo("text6").toStdString(), "1.220,00");
    EXPECT_EQ(banco.testo("avere(0)").toStdString(), "1.220,00");
    EXPECT_EQ(banco.testo("dare(1)").toStdString(), "1.000,00");
    EXPECT_EQ(banco.testo("dare(2)").toStdString(), "220,00");
    for (const char* mai : {"dare(0)", "avere(1)", "avere(2)"}) EXPECT_EQ(banco.testo(mai), "") << mai;

    servizi_.messaggi.clear();
    lascia("codiva(0)", "");
    EXPECT_TRUE(servizi_.messaggi.empty());
    EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "") << "a VAT of 0 shown";
    EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "") << "a VAT of 0 shown";
    EXPECT_EQ(banco.testo("text6").toStdString(), "1.000,00");
    EXPECT_EQ(banco.testo("avere(0)").toStdString(), "1.000,00");
    for (const char* mai : {"dare(0)", "avere(1)", "avere(2)"}) EXPECT_EQ(banco.testo(mai), "") << mai;

    // Back to 22 in the purchase row, then the zero-rate code in the self-invoice: the halves differ; the
    // registration refuses or balances.
    lascia("codiva(0)", "22");
    lascia("codiva(1)", "N2");
    banco.scrivi("text2", "RC-9");
    lascia("text7", "4");
    lascia("text2x", "8");
    servizi_.messaggi.clear();
    banco.rispondi({risposta::Si, risposta::Si, risposta::Si}).premi("command1");
    if (!RigheGiornaleScritte().empty()) {
        EXPECT_TRUE(ContabilitaCoerente());
    }
}


// The first line of the registration of operation `codice` among the journal lines written.
QString NumeroDellaRegistrazione(const char* codice) {
    for (const RecMC& r : RigheGiornaleScritte())
        if (r.tipoOperazione == QLatin1String(codice)) return r.numeroRegistrazione;
    ADD_FAILURE() << "no registration " << codice;
    return {};
}

// A self-invoiced purchase whose VAT is 0 (0,05 at 4%), saved, as each revision window shows it again: the
// purchase and the self-invoice with their VAT empty as the entry showed it and kept it, the clearing with its
// amounts.
TEST_F(AutofatturaIva, UnaIvaZeroRegistrataSiRivedeVuota) {
    {
        MCREVERSEXX finestra;
        BancoProva banco(finestra, servizi_);
        finestra.activateWindow();
        QCoreApplication::processEvents();
        auto lascia = [&](const char* campo, const char* testo) {
            banco.scrivi(campo, testo).tasto(campo, Qt::Key_Tab);
            EXPECT_NE(banco.fuoco(), banco.campo(campo)) << campo << " refused";
        };
        lascia("text1", "20012024");
        lascia("text5", "Bianchi srl");
        lascia("text5x", "Neri Luca");
        lascia("controp(1)", "Vendite merci");
        lascia("codiva(1)", "4");
        lascia("controp(0)", "Spese varie");
        banco.scrivi("imponibile(0)", "0,05").tasto("imponibile(0)", Qt::Key_Tab);
        lascia("codiva(0)", "4");
        EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "");
        EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "");
        banco.scrivi("text2", "RC-2");
        lascia("text7", "4");
        lascia("text2x", "8");
        servizi_.messaggi.clear();
        banco.premi("command1");
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        EXPECT_TRUE(ContabilitaCoerente());
    }
    // What was kept: the VAT of 0 empty, as the entry showed it.
    for (const char* codice : {"fa", "fv"}) {
        std::vector<RecTT> salvate;
        ASSERT_FALSE(RigheSalvate(NumeroDellaRegistrazione(codice), salvate));
        ASSERT_EQ(salvate.size(), 1u) << codice;
        EXPECT_EQ(salvate[0].colonna4.toStdString(), "") << codice;
    }
    {
        MCFA2 revisione;
        ASSERT_TRUE(revisione.apriRevisione(NumeroDellaRegistrazione("fa")));
        BancoProva banco(revisione, servizi_);
        EXPECT_EQ(banco.testo("imponibile(0)").toStdString(), "0,05");
        EXPECT_EQ(banco.testo("codiva(0)").toStdString(), "4");
        EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "");
        revisione.close();
    }
    {
        mcfv2 revisione;
        ASSERT_TRUE(revisione.apriRevisione(NumeroDellaRegistrazione("fv")));
        BancoProva banco(revisione, servizi_);
        EXPECT_EQ(banco.testo("imponibile(0)").toStdString(), "0,05");
        EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "");
        revisione.close();
    }
    {
        MCMG2 revisione;
        ASSERT_TRUE(revisione.apriRevisione(NumeroDellaRegistrazione("mg")));
        BancoProva banco(revisione, servizi_);
        EXPECT_EQ(banco.testo("conto(0)").toStdString(), "Neri Luca");
        EXPECT_EQ(banco.testo("avere(0)").toStdString(), "0,05");
        EXPECT_EQ(banco.testo("conto(1)").toStdString(), "Vendite merci");
        EXPECT_EQ(banco.testo("dare(1)").toStdString(), "0,05");
        revisione.close();
    }
}

// The intra-EU form: a row whose VAT is 0 shows it empty beside a row with VAT; the self-invoice sums them; the
// clearing lines the form never fills stay empty; the saved purchase comes back in its revision as shown.
TEST_F(AutofatturaIva, IntraUnaRigaConIvaZeroAccantoAUnaConIva) {
    {
        MCINTRAXX finestra;
        BancoProva banco(finestra, servizi_);
        finestra.activateWindow();
        QCoreApplication::processEvents();
        banco.scrivi("text1", "20012024").esci("text1");
        banco.scrivi("text2", "UE-2");
        banco.scrivi("text3", "15012024").esci("text3");
        banco.scrivi("text7", "7").esci("text7");
        banco.scrivi("text5", "Bianchi srl").esci("text5");
        for (const char* cella : {"dare(0)", "avere(1)", "avere(2)", "avere(0)", "dare(1)", "dare(2)", "text6"})
            EXPECT_EQ(banco.testo(cella).toStdString(), "") << cella << " after the supplier";
        const char* righe[][3] = {{"Spese varie", "100", "22"}, {"Affitti passivi", "0,05", "4"}};
        for (int i = 0; i < 2; ++i) {
            const QString n = QStringLiteral("(%1)").arg(i);
            banco.scrivi("controp" + n, righe[i][0]).esci("controp" + n);
            banco.scrivi("imponibile" + n, righe[i][1]).esci("imponibile" + n);
            banco.scrivi("codiva" + n, righe[i][2]).esci("codiva" + n);
        }
        EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "22,00");
        EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "");
        for (const char* vuota : {"imponibile(2)", "importoiva(2)", "dare(0)", "avere(1)", "avere(2)"})
            EXPECT_EQ(banco.testo(vuota).toStdString(), "") << vuota;
        banco.scrivi("text2x", "5").esci("text2x");
        banco.scrivi("text5x", "Neri Luca").esci("text5x");
        banco.scrivi("controp(6)", "Vendite merci").esci("controp(6)");
        banco.scrivi("codiva(6)", "22").esci("codiva(6)");
        EXPECT_EQ(banco.testo("imponibile(6)").toStdString(), "100,05");
        EXPECT_EQ(banco.testo("importoiva(6)").toStdString(), "22,00");
        EXPECT_EQ(banco.testo("text6").toStdString(), "122,05");
        EXPECT_EQ(banco.testo("avere(0)").toStdString(), "122,05");
        EXPECT_EQ(banco.testo("dare(2)").toStdString(), "22,00");
        // Every purchase VAT 0: the self-invoice's VAT shows empty too; back to 22 it comes back.
        banco.scrivi("codiva(0)", "N2").esci("codiva(0)");
        EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "");
        EXPECT_EQ(banco.testo("importoiva(6)").toStdString(), "");
        EXPECT_EQ(banco.testo("text6").toStdString(), "100,05");
        EXPECT_EQ(banco.testo("avere(0)").toStdString(), "100,05");
        banco.scrivi("codiva(0)", "22").esci("codiva(0)");
        EXPECT_EQ(banco.testo("importoiva(6)").toStdString(), "22,00");
        EXPECT_EQ(banco.testo("dare(2)").toStdString(), "22,00");
        for (const char* mai : {"dare(0)", "avere(1)", "avere(2)"}) EXPECT_EQ(banco.testo(mai).toStdString(), "") << mai;
        servizi_.messaggi.clear();
        banco.premi("command1");
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        EXPECT_TRUE(ContabilitaCoerente());
    }
    MCFA2 revisione;
    ASSERT_TRUE(revisione.apriRevisione(NumeroDellaRegistrazione("fa")));
    BancoProva banco(revisione, servizi_);
    EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "22,00");
    EXPECT_EQ(banco.testo("imponibile(1)").toStdString(), "0,05");
    EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "");
    revisione.close();
}


// Shift+Tab across a purchase row of the intra-EU form goes back from the VAT code to the taxable amount and on
// to the counterpart, as it does in the reverse-charge form.
TEST_F(AutofatturaIva, IntraShiftTabAttraversaUnaRiga) {
    MCINTRAXX finestra;
    BancoProva banco(finestra, servizi_);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi("text1", "20012024").esci("text1");
    banco.campo("codiva(1)")->setFocus();
    QCoreApplication::processEvents();
    QStringList visti{"codiva(1)"};
    for (int i = 0; i < 2; ++i) {
        QKeyEvent su(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        QCoreApplication::sendEvent(banco.fuoco(), &su);
        QCoreApplication::processEvents();
        visti << (banco.fuoco() ? banco.fuoco()->objectName() : QString());
    }
    EXPECT_EQ(visti.join(' ').toStdString(), "codiva(1) imponibile(1) controp(1)");
}


}  // namespace
