// The dates of the due-date windows as the user corrects them with a click: the entry's invoice date and due
// date, the from-dates of the view, the change and the print start afresh on every entry; the change window's due
// date keeps the date of the item clicked. In every case the date used is the one typed last.
#include "scadenzari_prova.h"

#include "banco_prova.h"
#include "data_cliccata_prova.h"
#include "stampanti_prova.h"
#include "duedates/ui/REGSCA.h"
#include "duedates/ui/STSCAD.h"
#include "duedates/ui/finestra_scadenzario.h"

#include <QCoreApplication>
#include <QListWidget>

using namespace plimo;
using namespace plimo::prova;

namespace {
using DateScadenzari = ConScadenzari;
}  // namespace

TEST_F(DateScadenzari, TheEntrysDatesCorrectedWithAClickAreTheDatesSaved) {
    AssicuraApplicazioneFinestre();
    REGSCA finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text1", "Rossi Mario").esci("text1");
    banco.scrivi("text2", "45");
    CorreggiLaData(finestra, banco, "text3", "16122026", "17122026");
    EXPECT_EQ(banco.testo("text3"), "16/12/2026");
    banco.scrivi("text4", "100").esci("text4");
    CorreggiLaData(finestra, banco, "text5", "15012027", "31012027");
    EXPECT_EQ(banco.testo("text5"), "15/01/2027");
    banco.premi("command1");
    const auto v = voci(Scadenzario::ClientiRimesseDirette);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].dataFattura, "20261216");
    EXPECT_EQ(v[0].dataScadenza, "20270115");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    // The next due date starts from the year's mask again.
    banco.tab("text2", 1);
    EXPECT_EQ(banco.testo("text3"), "__/__/2024");
}

// The change window's due date keeps the item's date when entered (Tab or click): a click in its year puts the
// caret at the day, and the date typed over it is the one rewritten. The from-date starts afresh.
TEST_F(DateScadenzari, TheChangedDueDateIsTheDateTypedOverTheItemsDate) {
    AssicuraApplicazioneFinestre();
    scriviVoce(Scadenzario::ClientiRimesseDirette, "00000001", voce("123456", "00051", 100, "20240320"));
    scriviVoce(Scadenzario::ClientiRimesseDirette, "00000002", voce("123457", "00051", 200, "20240305"));
    VARSCA finestra;
    BancoProva banco(finestra, servizi);
    auto* lista = banco.campo<QListWidget>("List1");
    CorreggiLaData(finestra, banco, "text1", "10032024", "01032024");
    EXPECT_EQ(banco.testo("text1"), "10/03/2024");
    ASSERT_EQ(lista->count(), 1);  // from the 10th: the item due on the 5th is left out
    ClicDelMouse(lista->viewport(), lista->visualItemRect(lista->item(0)).center());
    ASSERT_EQ(banco.testo("text3"), "20/03/2024");
    EXPECT_EQ(banco.tab("text2", 1).last(), "text3");
    EXPECT_EQ(banco.testo("text3"), "20/03/2024");
    banco.esci("text3");
    CorreggiLaData(finestra, banco, "text3", "25042024");
    EXPECT_EQ(banco.testo("text3"), "25/04/2024");
    banco.premi("command1");
    const auto v = voci(Scadenzario::ClientiRimesseDirette, "20240310");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nome, "00000001");
    EXPECT_EQ(v[0].dataScadenza, "20240425");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    // Another schedule waits for its from-date typed afresh.
    banco.premi("Option3");
    EXPECT_EQ(lista->count(), 0);
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));
    EXPECT_EQ(banco.testo("text1"), "__/__/2024");
}

TEST_F(DateScadenzari, TheViewAndThePrintTakeTheFromDateTypedLast) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    scriviVoce(Scadenzario::ClientiRimesseDirette, "00000001", voce("100001", "00051", 10000, "20240315"));
    scriviVoce(Scadenzario::ClientiRimesseDirette, "00000002", voce("100002", "00051", 20000, "20240316"));
    {
        VISSCA finestra;
        BancoProva banco(finestra, servizi);
        CorreggiLaData(finestra, banco, "text1", "16032024", "15032024");
        EXPECT_EQ(banco.testo("text1"), "16/03/2024");
        auto* lista = banco.campo<QListWidget>("List1");
        ASSERT_EQ(lista->count(), 1);
        EXPECT_TRUE(lista->item(0)->text().startsWith("100002"));
    }
    STSCAD finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.testo("text2"), "__/__/____");  // no date until it is entered
    // Another window in front for a while is no leaving: the untouched date is neither filled nor checked.
    UnAltraFinestraDavanti(finestra);
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));
    EXPECT_EQ(banco.testo("text1"), "__/__/2024");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    // A wrong from-date is refused when it is left and stays to be corrected.
    banco.scrivi("text1", "31022024").esci("text1");
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));
    EXPECT_EQ(banco.testo("text1"), "31/02/2024");
    servizi.messaggi.clear();
    CorreggiLaData(finestra, banco, "text1", "16032024", "15032024");
    CorreggiLaData(finestra, banco, "text2", "31032024", "15032024");
    EXPECT_EQ(banco.testo("text1"), "16/03/2024");
    EXPECT_EQ(banco.testo("text2"), "31/03/2024");
    banco.premi("command1");
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    const QStringList righe = stampanti.stampati[0].righe(0);
    EXPECT_EQ(righe.filter("100001").size(), 0);
    EXPECT_EQ(righe.filter("100002").size(), 1);
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}
