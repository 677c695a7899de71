// The dates of the invoice, credit-note and receipts windows and of their revisions, along a person's gesture:
// a whole date typed, Tab, a click back in the middle of the date, eight digits typed, Tab. The registration date
// of an entry window and every date of a revision keep what they show when entered again, so the click puts the
// caret at the day; an entry's document and reference dates start again from the working year's empty date. Either
// way the field shows the eight digits typed, and they are what the save writes. After a save the entry window
// keeps its registration date and shows its document dates empty until they are entered.
#include "finestre_giornale_prova.h"
#include "data_cliccata_prova.h"
#include "documenti_fattura_prova.h"

#include "base/dati_sessione.h"
#include "common/date.h"
#include "common/posting/eliminazione.h"
#include "journal/ui/finestra_fattura.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

using DateFinestreFattura = FinestreGiornale;

// The gesture of a person correcting a date in field `nome`: "05/03/2024" typed whole and Tab, a click back
// between "202" and the year's last digit, `cifre` typed and Tab. What the field showed when the click entered it
// is handed back.
QString CorreggiLaData(BancoProva& banco, QWidget& finestra, const char* nome, const char* cifre) {
    auto* campo = banco.campo<QLineEdit>(QLatin1String(nome));
    if (!campo) return {};
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi(QLatin1String(nome), QStringLiteral("05032024"));
    EXPECT_EQ(campo->displayText(), "05/03/2024") << nome;
    PremiTab(finestra);
    EXPECT_FALSE(campo->hasFocus()) << nome;
    ClicNelCampo(finestra, campo, DopoICaratteri(campo, 9));
    EXPECT_TRUE(campo->hasFocus()) << nome;
    const QString trovato = campo->displayText();
    banco.digita(QLatin1String(nome), QLatin1String(cifre));
    EXPECT_EQ(campo->displayText(), DataConBarre(QLatin1String(cifre))) << nome;
    PremiTab(finestra);
    return trovato;
}

void RigaDellaFattura(BancoProva& banco, const char* conto) {
    banco.scrivi("controp(0)", conto).esci("controp(0)");
    banco.scrivi("imponibile(0)", "100").esci("imponibile(0)");
    banco.scrivi("codiva(0)", "22").esci("codiva(0)");
}

TEST_F(DateFinestreFattura, ADateCorrectedWithAClickInItsMiddleIsTheDateTypedAndSaved) {
    struct Data {
        const char* nome;
        bool tiene;  // keeps its date when entered again (otherwise starts from the empty date)
        const char* cifre;
    };
    struct Caso {
        const char* finestra;
        std::function<std::unique_ptr<FinestraFattura>()> crea;
        const char* documento;  // a revision: the kind of the document registered first
        std::function<void(BancoProva&)> completa;
        std::vector<Data> date;
    };
    const Data registrazione{"text1", true, "21032024"};
    const Caso casi[] = {
        {"MCFA", [] { return std::make_unique<MCFA>(); }, nullptr,
         [](BancoProva& banco) {
             banco.scrivi("text2", "A/12");
             banco.scrivi("text7", "7").esci("text7");
             banco.scrivi("text5", "Bianchi srl").esci("text5");
             RigaDellaFattura(banco, "Spese varie");
         },
         {registrazione, {"text3", false, "19032024"}}},
        {"mcca", [] { return std::make_unique<mcca>(); }, nullptr,
         [](BancoProva& banco) {
             banco.scrivi("text2", "NC7");
             banco.scrivi("text7", "42").esci("text7");
             banco.scrivi("Text8", "F15");
             banco.scrivi("text5", "Bianchi srl").esci("text5");
             RigaDellaFattura(banco, "Spese varie");
         },
         {registrazione, {"text3", false, "19032024"}, {"text9", false, "12032024"}}},
        {"mccv", [] { return std::make_unique<mccv>(); }, nullptr,
         [](BancoProva& banco) {
             banco.scrivi("text2", "9").esci("text2");
             banco.scrivi("text7", "15");
             banco.scrivi("text5", "Rossi Mario").esci("text5");
             RigaDellaFattura(banco, "Vendite merci");
         },
         {registrazione, {"text3", false, "19032024"}, {"Text8", false, "12032024"}}},
        {"mcco", [] { return std::make_unique<mcco>(); }, nullptr,
         [](BancoProva& banco) {
             banco.scrivi("text2", "1").esci("text2");
             banco.scrivi("text5", "Cassa").esci("text5");
             RigaDellaFattura(banco, "Vendite merci");
         },
         {registrazione, {"text3", false, "19032024"}}},
        {"MCFA2", [] { return std::make_unique<MCFA2>(); }, "fa", {}, {registrazione, {"text3", true, "19032024"}}},
        {"mcfv2", [] { return std::make_unique<mcfv2>(); }, "fv", {}, {registrazione, {"text3", true, "19032024"}}},
        {"mcca2", [] { return std::make_unique<mcca2>(); }, "ca", {},
         {registrazione, {"text3", true, "19032024"}, {"text9", true, "12032024"}}},
        {"mccv2", [] { return std::make_unique<mccv2>(); }, "cv", {},
         {registrazione, {"text3", true, "19032024"}, {"Text8", true, "12032024"}}},
        {"mcco2", [] { return std::make_unique<mcco2>(); }, "co", {}, {registrazione, {"text3", true, "19032024"}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        const std::unique_ptr<FinestraFattura> finestra = c.crea();
        if (c.documento) {
            const EsitoRegistrazione scritta = ScriviRegistrazione(DocumentoFatturaProva(QLatin1String(c.documento)));
            ASSERT_EQ(scritta.esito, EsitoScrittura::Registrata);
            ASSERT_TRUE(finestra->apriRevisione(scritta.numeroRegistrazione));
        }
        BancoProva banco(*finestra, servizi_);
        QCoreApplication::processEvents();
        if (!c.documento) {
            // At the opening the registration date shows the empty date of the year, the others nothing.
            for (const Data& d : c.date)
                EXPECT_EQ(banco.testo(QLatin1String(d.nome)), d.tiene ? "__/__/2024" : "") << d.nome;
        }
        if (c.completa) c.completa(banco);
        for (const Data& d : c.date)
            EXPECT_EQ(CorreggiLaData(banco, *finestra, d.nome, d.cifre),
                      d.tiene ? QStringLiteral("05/03/2024") : QStringLiteral("__/__/2024"))
                << d.nome;
        servizi_.messaggi.clear();
        banco.premi("command1");
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();

        const auto righe = RigheGiornaleScritte();
        ASSERT_FALSE(righe.empty());
        EXPECT_EQ(righe.front().dataRegistrazione, "20240321");
        EXPECT_EQ(righe.front().dataDocumento, "20240319");
        if (c.date.size() > 2) {
            EXPECT_TRUE(righe.front().riferimentoPartita.contains("20240312"))
                << righe.front().riferimentoPartita.toStdString();
        }
        ASSERT_FALSE(EliminaRegistrazione(righe.front().numeroRegistrazione));  // the next case starts afresh
        if (c.documento) continue;

        // Ready for the next document: the registration date kept, the other dates empty; entered again, the
        // first keeps its date and the others take the empty date of the year back with their mask. A date refused
        // there stays as typed, to be corrected.
        QCoreApplication::processEvents();
        EXPECT_EQ(banco.testo("text1"), "21/03/2024");
        for (size_t i = 1; i < c.date.size(); ++i) EXPECT_EQ(banco.testo(c.date[i].nome), "") << c.date[i].nome;
        for (const Data& d : c.date) {
            auto* campo = banco.campo<QLineEdit>(QLatin1String(d.nome));
            ClicNelCampo(*finestra, campo, DopoICaratteri(campo, 0));
            EXPECT_EQ(campo->displayText(), d.tiene ? "21/03/2024" : "__/__/2024") << d.nome;
            EXPECT_TRUE(ProntaPerUnaData(campo)) << d.nome;
            if (d.tiene) continue;
            servizi_.messaggi.clear();
            banco.digita(QLatin1String(d.nome), "31022024");
            PremiTab(*finestra);
            EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8("La data inserita non è valida")) << d.nome;
            EXPECT_TRUE(campo->hasFocus()) << d.nome;
            EXPECT_EQ(campo->displayText(), "31/02/2024") << d.nome;
            banco.scrivi(QLatin1String(d.nome), "10032024");
            PremiTab(*finestra);
        }
    }
    EXPECT_TRUE(ContabilitaCoerente());
}

// A reference date the user never entered is empty, without its mask: the save asks for it and gives it the focus,
// which shows the empty date of the year to type into; the date typed there is the one saved.
TEST_F(DateFinestreFattura, AReferenceDateNeverEnteredIsAskedForWithTheYearsEmptyDate) {
    mcca finestra;
    BancoProva banco(finestra, servizi_);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi("text1", "20032024").esci("text1");
    banco.scrivi("text2", "NC7");
    banco.scrivi("text7", "42").esci("text7");
    banco.scrivi("Text8", "F15");
    banco.scrivi("text5", "Bianchi srl").esci("text5");
    RigaDellaFattura(banco, "Spese varie");
    EXPECT_EQ(banco.testo("text9"), "");
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (DATA FATTURA)");
    EXPECT_EQ(banco.fuoco(), banco.campo("text9"));
    EXPECT_EQ(banco.testo("text9"), "__/__/2024");
    EXPECT_TRUE(RigheGiornaleScritte().empty());
    banco.digita("text9", "12032024");
    servizi_.messaggi.clear();
    banco.premi("command1");
    ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    const auto righe = RigheGiornaleScritte();
    ASSERT_FALSE(righe.empty());
    EXPECT_EQ(righe.front().riferimentoPartita, Bianchi + "20240312F15");
    EXPECT_EQ(righe.front().dataDocumento, "20240320");  // never entered: the registration date
}

}  // namespace
