// The manual entries' "&Inserisci" refusing the date typed (not a date, or for the received documents a date of
// another year): its message once, nothing added, the date kept wholly selected so that the next date typed
// replaces it; then inserted. The same for "Inserisci" of the DF, FN and SE tabs of the communication window.
#include "elenchi_prova.h"

#include "vatcomm/ui/ELENCO.h"
#include "vatcomm/ui/dialoghi_elenco.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>

namespace plimo::prova {
namespace {

// Runs the same two attempts for each entry form: a bad date is typed and the insert button
// clicked, then a good date is typed over what the refusal left selected and the button clicked
// again. Each case builds its own window, so its list starts empty, and clears the recorded
// messages once. One message still counted at the end therefore shows that the second attempt
// raised none.
class DataRifiutataInserimento : public ConElenchi {};

TEST_F(DataRifiutataInserimento, TheRefusedDateComesBackWhollySelected) {
    struct Caso {
        DialogoElenco membro;
        const char* parte;
        const char* data;
    };
    // 31022013 (31 February) and 31132013 (month 13) are no dates at all; 20032012 and 15062014
    // are real days outside 2013, refused for their year.
    const Caso casi[] = {{DialogoElenco::ELENCO2, "Alfa & Beta Srl", "31022013"},
                         {DialogoElenco::ELENCO3, "Fornitore Uno", "20032012"},
                         {DialogoElenco::ELENCO2CC, "Alfa & Beta Srl", "31132013"},
                         {DialogoElenco::ELENCO3CA, "Fornitore Uno", "15062014"}};
    for (const Caso& c : casi) {
        // Declared before the dialog that adds rows to it, so that it outlives the dialog.
        std::vector<RigaElenco> righe;
        DialogoDocumento dialogo(c.membro, righe, [] {});
        SCOPED_TRACE(dialogo.windowTitle().toStdString() + " " + c.data);
        BancoProva banco(dialogo, servizi);
        servizi.messaggi.clear();
        // The focus checks below need an active window, and activation takes effect only once
        // events are processed.
        dialogo.activateWindow();
        QCoreApplication::processEvents();
        // Leaving the name looks the party up; without that the insertion would be refused for the
        // name, not the date.
        banco.scrivi("text1", QString::fromUtf8(c.parte)).esci("text1");
        banco.scrivi("text4", "100").scrivi("text3", QLatin1String(c.data));
        banco.clicca("command1");
        QCoreApplication::processEvents();
        EXPECT_TRUE(righe.empty());
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, "La data inserita non è valida");
        auto* data = banco.campo<QLineEdit>("text3");
        EXPECT_EQ(banco.fuoco(), data);
        EXPECT_EQ(data->selectedText(), data->text());
        // The beep counter is not reset between cases, so only its change counts: no key of the
        // good date may be refused.
        const int beep = servizi.beep_;
        banco.digita("text3", "17112013");
        EXPECT_EQ(servizi.beep_, beep);
        EXPECT_EQ(banco.testo("text3"), "17/11/2013");
        banco.clicca("command1");
        EXPECT_EQ(righe.size(), 1u);
        EXPECT_EQ(servizi.messaggi.size(), 1u);
    }
}

TEST_F(DataRifiutataInserimento, TheTabsOfTheWindowGiveTheRefusedDateBackWhollySelected) {
    struct Caso {
        SezioneElenco sezione;
        const char* data;
        const char* inserisci;
        // Fills what the row needs besides the date, so that the date alone can cause the refusal.
        std::function<void(BancoProva&)> riempi;
    };
    const Caso casi[] = {
        {SezioneElenco::DF, "Text703", "XPButton2013",
         [](BancoProva& b) { b.scrivi("Text702", "RSSMRA80A01H501U").scrivi("Text705", "4000"); }},
        {SezioneElenco::FN, "Text811", "XPButton2016", [](BancoProva& b) { b.scrivi("Text813", "100"); }},
        {SezioneElenco::SE, "Text911", "XPButton209", [](BancoProva& b) { b.scrivi("Text913", "100"); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.data);
        ELENCO finestra;
        BancoProva banco(finestra, servizi);
        servizi.messaggi.clear();
        const QString nome = QLatin1String(c.data);
        auto* data = banco.campo<QLineEdit>(nome);
        auto* schede = banco.campo<QTabWidget>("TabPro1");
        // A field on a hidden page cannot take the focus, so the page that holds the date is
        // brought to the front first.
        for (int i = 0; i < schede->count(); ++i)
            if (schede->widget(i)->isAncestorOf(data)) schede->setCurrentIndex(i);
        finestra.activateWindow();
        QCoreApplication::processEvents();
        c.riempi(banco);
        banco.scrivi(nome, "15062014");  // another year
        banco.clicca(QLatin1String(c.inserisci));
        QCoreApplication::processEvents();
        EXPECT_TRUE(finestra.elenco(c.sezione).empty());
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, "La data inserita non è valida");
        EXPECT_EQ(banco.fuoco(), data);
        EXPECT_EQ(data->selectedText(), data->text());
        const int beep = servizi.beep_;
        banco.digita(nome, "17112013");
        EXPECT_EQ(servizi.beep_, beep);
        EXPECT_EQ(banco.testo(nome), "17/11/2013");
        banco.clicca(QLatin1String(c.inserisci));
        // Stops here if no row was added, since the next line reads the first one.
        ASSERT_EQ(finestra.elenco(c.sezione).size(), 1u);
        // Searches the whole row because the date's column differs by section: 2 in DF, 10 in FN,
        // 11 in SE.
        EXPECT_TRUE(finestra.elenco(c.sezione)[0].celle.contains(QStringLiteral("17/11/2013")));
        EXPECT_EQ(servizi.messaggi.size(), 1u);
    }
}

}  // namespace
}  // namespace plimo::prova
