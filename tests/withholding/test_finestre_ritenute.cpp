#include "ritenute_prova.h"

#include "data_cliccata_prova.h"

#include "common/ui/campi/campo_parte.h"
#include "withholding/elenco_ritenute.h"
#include "withholding/ui/REGRA.h"
#include "withholding/ui/elenco_finestre.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include <QCoreApplication>

namespace plimo::prova {
namespace {

TEST_F(ConRitenute, FinestraRegistrazione) {
    REGRA finestra;
    BancoProva banco(finestra, servizi);
    EXPECT_EQ(banco.testo("text1"), "15/06/2013");
    EXPECT_EQ(banco.testo("text4"), "20,00");

    // A customer's description: a beep and the focus back on the field.
    banco.scrivi("text50", "Verdi Spa").esci("text50");
    QCoreApplication::processEvents();
    EXPECT_EQ(servizi.beep_, 1);
    EXPECT_EQ(banco.fuoco(), banco.campo("text50"));

    banco.scrivi("text1", "10/06/2013").esci("text1");
    // The supplier by type-ahead: "Ros" is completed to the supplier's whole description.
    banco.scrivi("text50", "Ros");
    EXPECT_EQ(banco.testo("text50"), "Rossi Mario");
    banco.esci("text50");
    banco.scrivi("text2", "1000").esci("text2");
    EXPECT_EQ(banco.testo("text5"), "200,00");
    EXPECT_EQ(banco.testo("text7"), "800,00");
    // A withholding typed by hand stays until an amount or the rate changes.
    banco.scrivi("text5", "150").esci("text5");
    banco.esci("text3");
    EXPECT_EQ(banco.testo("text5"), "150,00");
    banco.scrivi("text2", "333,33").esci("text2");
    banco.scrivi("text3", "50").esci("text3");
    EXPECT_EQ(banco.testo("text5"), "66,67");
    EXPECT_EQ(banco.testo("text7"), "316,66");
    banco.scrivi("text6", "Saldo").premi("command1");
    QCoreApplication::processEvents();

    ElencoRitenute elenco;
    ASSERT_FALSE(RitenuteDalGiorno(QStringLiteral("20130101"), elenco));
    ASSERT_EQ(elenco.voci.size(), 1u);
    const VoceRitenuta& r = elenco.voci[0];
    EXPECT_EQ(r.nomeRecord, "00000001");
    EXPECT_EQ(r.data, "20130610");
    EXPECT_EQ(r.fornitore, "00101");
    EXPECT_EQ(r.importi.ritenuta, Importo::daCentesimi(6667));
    EXPECT_EQ(r.importi.corrisposto, Importo::daCentesimi(31666));
    EXPECT_EQ(r.causale, "Saldo");
    // After the save the date and the rate stay; the rest starts again.
    EXPECT_EQ(banco.testo("text1"), "10/06/2013");
    EXPECT_EQ(banco.testo("text4"), "20,00");
    EXPECT_EQ(banco.testo("text50"), "");
    EXPECT_EQ(banco.testo("text7"), "0,00");
    EXPECT_EQ(banco.fuoco(), banco.campo("text50"));
    // An empty form saves nothing and says nothing.
    banco.premi("command1");
    ASSERT_FALSE(RitenuteDalGiorno(QStringLiteral("20130101"), elenco));
    EXPECT_EQ(elenco.voci.size(), 1u);
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(ConRitenute, VisualizzazioneEAnnullamento) {
    treRegistrazioni();
    {
        VISRA finestra;
        BancoProva banco(finestra, servizi);
        EXPECT_EQ(banco.testo("text1"), "01/01/2013");
        // A wrong to-date is refused like the from-date, and the list stays empty.
        banco.scrivi("text2", "31022013").esci("text2");
        QCoreApplication::processEvents();
        EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
        EXPECT_EQ(banco.campo<QTableWidget>("XPLV1")->rowCount(), 0);
        // Left empty, the to-date becomes today's date and the list fills.
        banco.scrivi("text2", "").esci("text2");
        QCoreApplication::processEvents();
        EXPECT_EQ(banco.testo("text2"), "15/06/2013");
        auto* lista = banco.campo<QTableWidget>("XPLV1");
        ASSERT_EQ(lista->rowCount(), 3);
        EXPECT_EQ(lista->item(1, 1)->text(), "Rossi Mario");
        EXPECT_EQ(lista->item(1, 3)->text(), "20,00");
        EXPECT_EQ(lista->item(1, 4)->text(), "200,00");
        EXPECT_EQ(banco.testo("Label3"), "286,67");
    }
    ANNRA finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text1", "15032013").esci("text1");
    QCoreApplication::processEvents();
    auto* lista = banco.campo<QListWidget>("List1");
    ASSERT_EQ(lista->count(), 2);
    lista->setCurrentRow(0);
    // Only Yes deletes.
    for (int risposta : {7, 0}) {
        banco.rispondi({risposta}).premi("command1");
        EXPECT_EQ(lista->count(), 2);
    }
    banco.rispondi({6}).premi("command1");
    EXPECT_EQ(servizi.messaggi.back().testo, "Cancellare la registrazione selezionata?");
    EXPECT_EQ(servizi.messaggi.back().tipo, 292);
    ASSERT_EQ(lista->count(), 1);
    EXPECT_TRUE(lista->item(0)->text().endsWith("00000003"));
    ElencoRitenute elenco;
    ASSERT_FALSE(RitenuteDalGiorno(QStringLiteral("20130101"), elenco));
    EXPECT_EQ(elenco.voci.size(), 2u);
}

// The to-date of the view is any real day, the working year's or not: left empty on a day after the working year
// it becomes that day and the list runs from the first of January to it. The from-date stays a date of the year.
TEST_F(ConRitenute, VisualizzazioneFinoAOggiFuoriDallAnno) {
    treRegistrazioni();
    sessione().dataOdierna = QStringLiteral("18/12/2026");
    const struct {
        const char* digitata;
        const char* mostrata;
        int righe;
    } casi[] = {{"", "18/12/2026", 3}, {"31122014", "31/12/2014", 3}, {"14032013", "14/03/2013", 1}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.digitata);
        servizi.messaggi.clear();
        VISRA finestra;
        BancoProva banco(finestra, servizi);
        // Tab through the from-date into the to-date, the date typed there (or none), Tab on.
        EXPECT_EQ(banco.tab("text1", 1), (QStringList{"text1", "text2"}));
        banco.digita("text2", QString::fromLatin1(k.digitata));
        EXPECT_EQ(banco.tab("text2", 1), (QStringList{"text2", "XPLV1"}));
        QCoreApplication::processEvents();
        EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        EXPECT_EQ(banco.testo("text1"), "01/01/2013");
        EXPECT_EQ(banco.testo("text2"), QString::fromLatin1(k.mostrata));
        EXPECT_EQ(banco.fuoco(), banco.campo("XPLV1"));
        EXPECT_EQ(banco.campo<QTableWidget>("XPLV1")->rowCount(), k.righe);
    }
    // The from-date left empty takes today's date too, which is refused: it is not a date of the working year.
    VISRA finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text1", "").esci("text1");
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));
}

// The entry's date keeps what it shows when the user clicks back into it, the caret at the day: the date typed
// there is the date saved, and it stays for the next entry. The lists' from-dates keep theirs as well.
TEST_F(ConRitenute, LaDataCorrettaConUnClicELaDataRegistrata) {
    treRegistrazioni();
    {
        REGRA finestra;
        BancoProva banco(finestra, servizi);
        CorreggiLaData(finestra, banco, "text1", "12062013", "10062013");
        EXPECT_EQ(banco.testo("text1"), "12/06/2013");
        banco.scrivi("text50", "Rossi Mario").esci("text50");
        banco.scrivi("text2", "500").esci("text2");
        banco.premi("command1");
        QCoreApplication::processEvents();
        EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        ElencoRitenute elenco;
        ASSERT_FALSE(RitenuteDalGiorno(QStringLiteral("20130611"), elenco));
        ASSERT_EQ(elenco.voci.size(), 1u);
        EXPECT_EQ(elenco.voci[0].data, "20130612");
        ClicNellAnno(finestra, banco, "text1");
        EXPECT_EQ(banco.testo("text1"), "12/06/2013");
        EXPECT_TRUE(ProntaPerUnaData(banco.campo<QLineEdit>("text1")));
    }
    VISRA finestra;
    BancoProva banco(finestra, servizi);
    banco.esci("text1");  // the window opens in the from-date
    QCoreApplication::processEvents();
    ClicNellAnno(finestra, banco, "text1");
    EXPECT_EQ(banco.testo("text1"), "01/01/2013");
    banco.digita("text1", "01062013").esci("text1");
    CorreggiLaData(finestra, banco, "text2", "11062013", "30062013");
    QCoreApplication::processEvents();
    auto* lista = banco.campo<QTableWidget>("XPLV1");
    ASSERT_EQ(lista->rowCount(), 1);  // the 10th only: the 12th is after the to-date
    EXPECT_EQ(lista->item(0, 0)->text(), "10/06/2013");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}

}  // namespace
}  // namespace plimo::prova
