// The deferred-VAT windows driven through their fields: the collection choosing two items and a due date, the
// release with its question, and the deferred sales invoice's form kept of origin 2 with one item.
#include "banco_prova.h"
#include "data_cliccata_prova.h"
#include "prima_nota_prova.h"

#include "journal/ui/MCIF55.h"

#include "journal/ui/MCIF6.h"
#include "journal/ui/finestra_fattura.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class FinestreIvaDifferita : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        ASSERT_FALSE(ApriIS());
        for (qint32 n : {1, 2}) {
            RecIS v;
            v.numeroDocumento = QStringLiteral("00012");
            v.dataDocumento = QStringLiteral("20240110");
            v.chiaveDocumento = QStringLiteral("10001220240110");
            v.registro = QStringLiteral("1");
            v.conto = Rossi;
            v.imposta = 110;
            v.imponibile = 500;
            v.importoRata = 610;
            sessione().is.r2 = v;
            ASSERT_EQ(sessione().is.put(NomeOttoCifre(n), PutSoloInserimento), 0);
        }
        ChiudiIS();
        ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 1, Rossi, "100012", "20240210", 61000, "");
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(FinestreIvaDifferita, TwoItemsChosenInTheCollectionAreSavedWithTheirDueDateAndTheWindowClears) {
    MCIF55 finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(banco.testo("text4"), "Incasso fattura");
    EXPECT_TRUE(banco.campo<QCheckBox>("Check1")->isChecked());
    banco.scrivi("text1", "20022024").esci("text1");
    banco.scrivi("text2", "7").esci("text2").esci("text3");  // untouched: the registration date
    banco.scrivi("text5", LeggiConto(Rossi).descrizione).esci("text5");
    auto* voci = banco.campo<QListWidget>("List1");
    auto* scadenze = banco.campo<QListWidget>("List2");
    ASSERT_EQ(voci->count(), 2);
    ASSERT_EQ(scadenze->count(), 1);
    EXPECT_EQ(voci->item(1)->data(Qt::UserRole).toString(), "00000002");
    voci->item(0)->setSelected(true);
    voci->item(1)->setSelected(true);
    scadenze->item(0)->setSelected(true);
    EXPECT_EQ(banco.testo("text6"), "1.220,00");
    banco.scrivi("text7", LeggiConto(Cassa).descrizione).esci("text7");
    banco.premi("command1");
    EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();

    ASSERT_EQ(RigheGiornaleScritte().size(), 7u);
    for (const auto& v : TuttiIRecord(sessione().is, ApriIS, ChiudiIS)) EXPECT_EQ(v.dataIncasso, "20240220");
    EXPECT_EQ(TuttiIRecord(sessione().sd, ApriSD, ChiudiSD)[0].dataSaldo, "20240220");
    EXPECT_EQ(voci->count(), 0);
    EXPECT_TRUE(banco.testo("text5").isEmpty());
    EXPECT_EQ(banco.testo("text4"), "Incasso fattura");
    EXPECT_FALSE(banco.testo("text7").isEmpty());

    // Nothing selected any more: refused with its message.
    banco.premi("command1");
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, "Non è stata selezionata nessuna fattura");
}

TEST_F(FinestreIvaDifferita, TheReleaseAsksFirstAndDatesOnlyOnYes) {
    MCIF6 finestra;
    BancoProva banco(finestra, servizi_);
    auto* elenco = banco.campo<QListWidget>("List1");
    ASSERT_EQ(elenco->count(), 2);
    EXPECT_EQ(banco.testo("text4"), "Incasso fattura");
    banco.scrivi("text1", "15032024").esci("text1");
    elenco->item(0)->setSelected(true);
    banco.rispondi({7}).premi("command1");
    EXPECT_TRUE(RigheGiornaleScritte().empty());
    EXPECT_EQ(elenco->count(), 2);
    banco.rispondi({6}).premi("command1");
    EXPECT_EQ(RigheGiornaleScritte().size(), 2u);
    EXPECT_EQ(elenco->count(), 1);  // the item dated is gone from the list
    EXPECT_EQ(elenco->item(0)->data(Qt::UserRole).toString(), "00000002");
}

// The date and the description, with their labels, are written in the list's fixed-pitch font, and a description
// typed to its full length is shown whole in it.
TEST_F(FinestreIvaDifferita, TheReleaseWindowsWriteTheDateAndTheDescriptionInTheFontOfTheList) {
    MCIF6 clienti;
    MCIF6F fornitori;
    for (QWidget* finestra : {static_cast<QWidget*>(&clienti), static_cast<QWidget*>(&fornitori)}) {
        SCOPED_TRACE(finestra->objectName().toStdString());
        BancoProva banco(*finestra, servizi_);
        const QFont fisso = banco.campo<QListWidget>("List1")->font();
        for (const char* nome : {"Label1", "text1", "Label4", "text4"}) {
            SCOPED_TRACE(nome);
            const QFont font = banco.campo(QLatin1String(nome))->font();
            EXPECT_EQ(font.family(), fisso.family());
            EXPECT_EQ(font.pointSizeF(), fisso.pointSizeF());
        }
        const QString descrizione = QStringLiteral("Incasso acconto fattura 7");
        banco.scrivi("text4", descrizione).esci("text4");
        auto* text4 = banco.campo<QLineEdit>("text4");
        EXPECT_EQ(text4->text(), descrizione);
        EXPECT_GE(text4->width(), QFontMetrics(text4->font()).horizontalAdvance(descrizione));
        banco.scrivi("text1", "15032024").esci("text1");
        EXPECT_EQ(banco.testo("text1"), "15/03/2024");
    }
}

TEST_F(FinestreIvaDifferita, TheDeferredSalesInvoiceFormSavesOneItemOfOriginTwoAndRefusesAnInvoiceWithoutVat) {
    mcfv5 finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(finestra.windowTitle(), "Registrazione fattura vendita con Iva ad esigibilità differita");
    EXPECT_FALSE(banco.campo<QCheckBox>("Check1")->isVisibleTo(&finestra));
    auto riga = [&](int i, const char* imponibile, const char* codice) {
        const QString n = QStringLiteral("(%1)").arg(i);
        banco.scrivi("controp" + n, LeggiConto(Vendite).descrizione).esci("controp" + n);
        banco.scrivi("imponibile" + n, imponibile).esci("imponibile" + n);
        banco.scrivi("codiva" + n, codice).esci("codiva" + n);
    };
    banco.scrivi("text1", "10042024").esci("text1");
    banco.scrivi("text2", "44").esci("text2");
    banco.scrivi("text5", LeggiConto(Rossi).descrizione).esci("text5");
    riga(0, "100", "N4");  // exempt: its description is shown, no VAT
    servizi_.messaggi.clear();
    banco.premi("command1");
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, "Non è stato inserito nessun importo Iva.");
    EXPECT_TRUE(RigheGiornaleScritte().empty());

    riga(1, "1000", "22");
    EXPECT_EQ(banco.testo("text6"), "1.320,00");
    servizi_.messaggi.clear();
    banco.premi("command1");
    ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 3u);
    for (const auto& l : righe) EXPECT_EQ(l.origine, 2);
    EXPECT_EQ(righe[2].conto, "00025");
    // Rossi pays in two instalments: two due dates, one item for the whole invoice. The exempt row stays out
    // of the item's taxable amount, so that the settlement does not count it a second time.
    EXPECT_EQ(TuttiIRecord(sessione().sd, ApriSD, ChiudiSD).size(), 3u);
    int voci = 0;
    for (const auto& v : TuttiIRecord(sessione().is, ApriIS, ChiudiIS))
        if (v.numeroDocumento == "00044") {
            ++voci;
            EXPECT_EQ(InCentesimi(v.imponibile), 100000);
            EXPECT_EQ(InCentesimi(v.imposta), 22000);
            EXPECT_EQ(InCentesimi(v.importoRata), 132000);
        }
    EXPECT_EQ(voci, 1);
    EXPECT_EQ(TuttiIRecord(sessione().iv, ApriIV, ChiudiIV).back().registro, "1x");
    // Its revision names the register Text7 and the due-date box Check1, ticked.
    mcfv52 revisione;
    EXPECT_EQ(revisione.objectName(), "mcfv52");
    EXPECT_NE(revisione.findChild<QLineEdit*>(QStringLiteral("Text7")), nullptr);
    const auto* scadenzario = revisione.findChild<QCheckBox*>(QStringLiteral("Check1"));
    ASSERT_NE(scadenzario, nullptr);
    EXPECT_EQ(scadenzario->text(), "Registra anche nello scadenzario");
    EXPECT_TRUE(scadenzario->isChecked());
}

// Each visit to the document date starts from the empty date of the working year, in both windows; left
// untouched, the date takes the registration date again.
TEST_F(FinestreIvaDifferita, TheDocumentDateIsEmptiedAtEveryVisit) {
    for (const LatoIncasso lato : {LatoIncasso::Clienti, LatoIncasso::Fornitori}) {
        FinestraIncassoIvaDifferita finestra(lato);
        BancoProva banco(finestra, servizi_);
        banco.scrivi("text1", "20022024").esci("text1");
        banco.scrivi("text3", "05022024").esci("text3");
        EXPECT_EQ(banco.testo("text3"), "05/02/2024");
        banco.clicca("text3");
        EXPECT_EQ(banco.testo("text3"), "__/__/2024");
        banco.esci("text3");
        EXPECT_EQ(banco.testo("text3"), "20/02/2024");
    }
}

// The user's gesture on the dates: the collection's document date starts again from the year's mask, its
// registration date and the release's date keep theirs and take the digits from the day; the lines and the items
// carry the dates typed last.
TEST_F(FinestreIvaDifferita, TheDatesTypedAfterAClickInTheirMiddleAreTheDatesSaved) {
    {
        MCIF55 finestra;
        BancoProva banco(finestra, servizi_);
        EXPECT_EQ(RiscriviDopoIlClic(finestra, banco, "text1", "20022024", "21022024").mostrata, "20/02/2024");
        banco.scrivi("text2", "7").esci("text2");
        const DopoIlClic documento = RiscriviDopoIlClic(finestra, banco, "text3", "18022024", "19022024");
        EXPECT_EQ(documento.mostrata, "__/__/2024");
        EXPECT_TRUE(documento.prontaPerUnaData());
        // Unticked, the customer's line carries the document's number and date as the counterpart's does.
        auto* casella = banco.campo<QCheckBox>("Check1");
        ClicDelMouse(casella, QPoint(6, casella->height() / 2));
        ASSERT_FALSE(casella->isChecked());
        banco.scrivi("text5", LeggiConto(Rossi).descrizione).esci("text5");
        banco.campo<QListWidget>("List1")->item(0)->setSelected(true);
        banco.scrivi("text7", LeggiConto(Cassa).descrizione).esci("text7");
        banco.premi("command1");
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        const auto righe = RigheGiornaleScritte();
        ASSERT_FALSE(righe.empty());
        int conDocumento = 0;
        for (const RecMC& r : righe) {
            EXPECT_EQ(r.dataRegistrazione, "20240221");
            if (r.conto != Cassa && r.conto != Rossi) continue;  // the release lines carry the invoice's date
            EXPECT_EQ(r.dataDocumento, "20240219");
            ++conDocumento;
        }
        EXPECT_EQ(conDocumento, 2);
        EXPECT_EQ(TuttiIRecord(sessione().is, ApriIS, ChiudiIS)[0].dataIncasso, "20240221");
    }
    MCIF6 rilascio;
    BancoProva banco(rilascio, servizi_);
    const DopoIlClic data = RiscriviDopoIlClic(rilascio, banco, "text1", "15032024", "16032024");
    EXPECT_EQ(data.mostrata, "15/03/2024");
    EXPECT_TRUE(data.prontaPerUnaData());
    auto* elenco = banco.campo<QListWidget>("List1");
    ASSERT_EQ(elenco->count(), 1);
    elenco->item(0)->setSelected(true);
    banco.rispondi({6}).premi("command1");
    EXPECT_EQ(TuttiIRecord(sessione().is, ApriIS, ChiudiIS)[1].dataIncasso, "20240316");
    EXPECT_TRUE(ContabilitaCoerente());
}

}  // namespace
