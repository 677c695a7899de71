// The closing window: date typed (and corrected with a click in it), transit account completed while typing, OK.
#include "anno_prova.h"

#include "data_cliccata_prova.h"

#include "banco_prova.h"
#include "yearend/ui/finestra_chiusura.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <functional>
#include <memory>

namespace plimo::prova {
namespace {

TEST(FinestreFineAnno, CHEClosesWithTheTypedDateAndTheCompletedTransitAccount) {
    AssicuraApplicazioneFinestre();
    CartellaProva cartella;
    ServiziProva servizi;
    PreparaAnno2013(cartella);
    sessione().param.r.completamentoAutomatico = 1;
    CHE finestra;
    BancoProva banco(finestra, servizi);
    EXPECT_EQ(banco.testo("text2"), QStringLiteral("Profitti e perdite"));
    // A click back in the date starts it afresh: the date typed after it is the date posted.
    CorreggiLaData(finestra, banco, "text1", "30122013", "31122013");
    EXPECT_EQ(banco.testo("text1"), "30/12/2013");
    banco.scrivi("text3", "7");
    banco.scrivi("text2", "Gruppo");  // a conto: refused, the window stays
    banco.premi("command1");
    EXPECT_EQ(banco.fuoco(), banco.campo("text2"));
    EXPECT_TRUE(Controllo().chiusuraEconomiciFatta.isEmpty());
    banco.scrivi("text2", "pro");
    EXPECT_EQ(banco.testo("text2"), QStringLiteral("Profitti e perdite"));
    banco.premi("command1");
    EXPECT_EQ(finestra.result(), QDialog::Accepted);
    EXPECT_EQ(Controllo().chiusuraEconomiciFatta, QStringLiteral("n"));
    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 10u);
    EXPECT_EQ(righe.back().dataRegistrazione, QStringLiteral("20131230"));
    EXPECT_EQ(righe.back().numeroDocumento, QStringLiteral("7"));
    EXPECT_EQ(righe.back().conto, ProfittiPerdite);
}

// The date field as the user meets it: it starts anew at each entry, an untouched one becomes today's date in
// the closings and stays empty in the opening entry; the transit account is checked as the field is left.
TEST(FinestreFineAnno, DateAndTransitAccountAreCheckedAsTheFieldsAreLeft) {
    AssicuraApplicazioneFinestre();
    CartellaProva cartella;
    ServiziProva servizi;
    PreparaAnno2013(cartella);
    sessione().dataOdierna = QStringLiteral("20/12/2013");
    const size_t righe = RigheGiornaleScritte().size();
    struct Caso {
        std::function<FinestraChiusura*()> apri;
        const char* lasciata;  // the untouched date once left
    };
    const Caso casi[] = {
        {[] { return new CHE; }, "20/12/2013"},
        {[] { return new CHP; }, "20/12/2013"},
        {[] { return new BAP; }, "__/__/2013"},
    };
    for (const Caso& c : casi) {
        std::unique_ptr<FinestraChiusura> finestra(c.apri());
        SCOPED_TRACE(finestra->windowTitle().toStdString());
        BancoProva banco(*finestra, servizi);
        finestra->activateWindow();
        QCoreApplication::processEvents();
        servizi.messaggi.clear();
        servizi.beep_ = 0;
        banco.tab("text1", 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(banco.testo("text1"), c.lasciata);
        EXPECT_EQ(banco.fuoco(), banco.campo("text3"));
        EXPECT_TRUE(servizi.messaggi.empty());
        banco.scrivi("text1", "31122013").esci("text1");
        QCoreApplication::processEvents();
        banco.tab("text1", 0);
        EXPECT_EQ(banco.testo("text1"), "__/__/2013");

        // A conto, a name of no account: a beep and the focus stays; an empty field passes until OK.
        for (const char* transito : {"Gruppo di prova", "Nessuno"}) {
            const int beep = servizi.beep_;
            banco.scrivi("text2", transito).esci("text2");
            QCoreApplication::processEvents();
            EXPECT_EQ(servizi.beep_, beep + 1) << transito;
            EXPECT_EQ(banco.fuoco(), banco.campo("text2")) << transito;
        }
        const int beep = servizi.beep_;
        banco.scrivi("text2", "").esci("text2");
        QCoreApplication::processEvents();
        EXPECT_EQ(servizi.beep_, beep);
        EXPECT_EQ(banco.fuoco(), banco.campo("command1"));
        EXPECT_TRUE(servizi.messaggi.empty());
    }
    EXPECT_EQ(RigheGiornaleScritte().size(), righe);
}

// "Annulla" leaves without using the entries: a transit account that names no sub-account is not checked on the
// way out, and the window closes.
TEST(FinestreFineAnno, AnnullaClosesWithoutCheckingTheTransitAccount) {
    AssicuraApplicazioneFinestre();
    CartellaProva cartella;
    ServiziProva servizi;
    PreparaAnno2013(cartella);
    CHE finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text2", "Nessuno");
    servizi.messaggi.clear();
    servizi.beep_ = 0;
    banco.clicca("Command2");
    QCoreApplication::processEvents();
    EXPECT_EQ(servizi.beep_, 0);
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_EQ(finestra.result(), QDialog::Rejected);
    EXPECT_FALSE(finestra.isVisible());
}

// The opening entry with its date never typed: OK says the date is missing and gives the date back to be typed,
// nothing written; the date typed then is the date posted.
TEST(FinestreFineAnno, BAPWithTheDateNeverTypedSaysItIsMissing) {
    AssicuraApplicazioneFinestre();
    CartellaProva cartella;
    ServiziProva servizi;
    PreparaAnno2013(cartella);
    const size_t righe = RigheGiornaleScritte().size();
    BAP finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    servizi.messaggi.clear();
    banco.clicca("command1");
    QCoreApplication::processEvents();
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "Non è stata inserita la data");
    EXPECT_EQ(servizi.messaggi[0].titolo, "Errore");
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));
    auto* data = banco.campo<QLineEdit>("text1");
    EXPECT_EQ(data->selectedText(), data->displayText());
    EXPECT_NE(finestra.result(), QDialog::Accepted);
    EXPECT_EQ(RigheGiornaleScritte().size(), righe);
    EXPECT_TRUE(Controllo().aperturaContiFatta.isEmpty());
}

}  // namespace
}  // namespace plimo::prova
