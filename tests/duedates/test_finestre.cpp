// The due-date windows wired to their work: a customer's due date typed and saved, a condition registered,
// shown and deleted, an item of the change list rewritten, the change list fitting its window for every schedule.
#include "scadenzari_prova.h"

#include "banco_prova.h"
#include "stampanti_prova.h"
#include "duedates/ui/REGPAG.h"
#include "duedates/ui/REGSCA.h"
#include "duedates/ui/STSCAD.h"
#include "duedates/ui/finestra_scadenzario.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

using namespace plimo;
using namespace plimo::prova;

namespace {

using FinestreScadenze = ConScadenzari;

// Lists the change window's items due from 1 March 2024; the list that shows them.
QListWidget* ElencaDalPrimoMarzo(BancoProva& banco) {
    banco.scrivi("text1", "01032024").esci("text1");
    return banco.campo<QListWidget>("List1");
}

}  // namespace

TEST_F(FinestreScadenze, ACustomersDueDateTypedInTheFieldsIsSaved) {
    AssicuraApplicazioneFinestre();
    REGSCA finestra;
    BancoProva banco(finestra, servizi);
    EXPECT_EQ(finestra.windowTitle(), "Registrazione scadenzario");
    banco.scrivi("text1", "Rossi Mario").esci("text1");
    banco.scrivi("text10", "x2").esci("text10");  // the letter is refused
    banco.scrivi("text2", "45");
    banco.scrivi("text3", "10012024").esci("text3");
    banco.scrivi("text4", "1234").tasto("text4", Qt::Key_Period, Qt::KeypadModifier).digita("text4", "5");
    // The due date is missing.
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "NON E' STATA INSERITA LA DATA DELLA SCADENZA");
    banco.scrivi("text5", "10022024").esci("text5");
    banco.premi("command1");
    const auto v = voci(Scadenzario::ClientiRimesseDirette);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nome, "00000001");
    EXPECT_EQ(v[0].numeroFattura, "200045");
    EXPECT_EQ(v[0].conto, Rossi);
    EXPECT_EQ(v[0].dataFattura, "20240110");
    EXPECT_EQ(v[0].dataScadenza, "20240210");
    EXPECT_EQ(InCentesimi(v[0].importo), 123450);
    EXPECT_EQ(servizi.messaggi.size(), 1u);
    // Emptied for the next one; the register digit stays.
    EXPECT_EQ(banco.testo("text1"), "");
    EXPECT_EQ(banco.testo("text2"), "");
    EXPECT_EQ(banco.testo("text10"), "2");

    // A customer is not a supplier: the save refuses the party.
    banco.premi("Option2");
    EXPECT_FALSE(banco.campo("text2")->isVisibleTo(&finestra));
    EXPECT_TRUE(banco.campo("text2F")->isVisibleTo(&finestra));
    EXPECT_EQ(banco.testo("Label1"), "Fornitore:");
    banco.scrivi("text1", "Rossi Mario");
    banco.scrivi("text3", "10012024").scrivi("text4", "10").scrivi("text5", "10022024");
    banco.premi("command1");
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));
    EXPECT_TRUE(voci(Scadenzario::Fornitori).empty());
    EXPECT_EQ(banco.testo("text4"), "10");  // the fields keep what was typed
}

// A party that is no customer, left for a click on "&Registra": a beep, the focus back in the party, and the
// button does not act (no word about the other fields, nothing saved); the party corrected, the next click saves.
TEST_F(FinestreScadenze, APartyRefusedOnItsWayToRegistraStopsTheButton) {
    AssicuraApplicazioneFinestre();
    REGSCA finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    banco.scrivi("text2", "45");
    banco.scrivi("text3", "10012024").esci("text3");
    banco.scrivi("text4", "100").esci("text4");
    banco.scrivi("text5", "10022024").esci("text5");
    banco.scrivi("text1", "Nessuno");
    servizi.beep_ = 0;
    banco.clicca("command1");
    QCoreApplication::processEvents();
    EXPECT_EQ(servizi.beep_, 1);
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));
    EXPECT_TRUE(voci(Scadenzario::ClientiRimesseDirette).empty());
    banco.scrivi("text1", "Rossi Mario").clicca("command1");
    QCoreApplication::processEvents();
    ASSERT_EQ(voci(Scadenzario::ClientiRimesseDirette).size(), 1u);
    EXPECT_EQ(voci(Scadenzario::ClientiRimesseDirette)[0].conto, Rossi);
}

TEST_F(FinestreScadenze, AConditionRegisteredShownAndDeletedAfterTheQuestion) {
    AssicuraApplicazioneFinestre();
    svuotaCondizioni();
    REGPAG2 finestra;
    BancoProva banco(finestra, servizi);
    auto* lista = banco.campo<QListWidget>("List1");
    EXPECT_EQ(lista->count(), 0);
    banco.premi("tiporb").premi("rate2").premi("salto60").premi("giornofm");
    banco.scrivi("text1", "Ri.Ba. & 60/90").premi("command1");  // "&" is refused
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), "Ri.Ba.  60/90");
    EXPECT_EQ(banco.testo("text1"), "");
    // At sight: no first instalment, the document's day; a description only disables every choice.
    banco.premi("rate0");
    EXPECT_FALSE(banco.campo("salto30")->isEnabled());
    EXPECT_FALSE(banco.campo("giorno15")->isEnabled());
    EXPECT_TRUE(banco.campo<QRadioButton>("giornodf")->isChecked());
    banco.premi("Check3");
    EXPECT_FALSE(banco.campo("tipord")->isEnabled());
    EXPECT_FALSE(banco.campo("Check1")->isEnabled());
    banco.scrivi("text1", "Da concordare").premi("command1");
    ASSERT_EQ(lista->count(), 2);
    // Clicking the first condition shows it, every choice enabled again.
    lista->setCurrentRow(0);
    emit lista->itemClicked(lista->item(0));
    EXPECT_EQ(banco.testo("text1"), "Ri.Ba.  60/90");
    for (const char* scelto : {"tiporb", "rate2", "salto60", "giornofm"})
        EXPECT_TRUE(banco.campo<QRadioButton>(scelto)->isChecked()) << scelto;
    EXPECT_TRUE(banco.campo("salto30")->isEnabled());
    EXPECT_FALSE(banco.campo<QCheckBox>("Check3")->isChecked());

    // The deletion asks first: closing the box keeps the condition, Yes deletes it.
    banco.rispondi({0}).premi("Command2");
    EXPECT_EQ(servizi.messaggi.back().tipo, 292);
    EXPECT_EQ(lista->count(), 2);
    banco.rispondi({6}).premi("Command2");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), "Da concordare");
    EXPECT_EQ(banco.testo("text1"), "");
    banco.premi("Command2");
    EXPECT_EQ(banco.ultimoMessaggio(), "Non è stato selezionato nessun pagamento");
    // The other look lists the same archive.
    REGPAG altra;
    EXPECT_EQ(altra.findChild<QListWidget*>("List1")->count(), 1);
}

TEST_F(FinestreScadenze, AnItemOfTheChangeListIsRewrittenFromItsRow) {
    AssicuraApplicazioneFinestre();
    scriviVoce(Scadenzario::Fornitori, "00000004", voce("FT 9", "00053", -9999999999, "20240320", "", "rd"));
    scriviVoce(Scadenzario::Fornitori, "00000005", voce("FT 10", "00053", 500, "20240301", "20240302", "rb"));
    VARSCA finestra;
    BancoProva banco(finestra, servizi);
    banco.premi("Option3");
    auto* lista = ElencaDalPrimoMarzo(banco);
    ASSERT_EQ(lista->count(), 1);  // the settled item is left out
    EXPECT_TRUE(lista->item(0)->text().endsWith("rd       00000004"));
    lista->setCurrentRow(0);
    emit lista->itemClicked(lista->item(0));
    EXPECT_EQ(banco.testo("text2"), "-99.999.999,99");  // the whole fourteen columns
    EXPECT_EQ(banco.testo("text3"), "20/03/2024");
    banco.scrivi("text3", "25032024");
    banco.premi("command1");
    const auto v = voci(Scadenzario::Fornitori, "20240303");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].dataScadenza, "20240325");
    EXPECT_EQ(InCentesimi(v[0].importo), -9999999999);
    ASSERT_EQ(lista->count(), 1);  // loaded again
    lista->setCurrentRow(0);
    banco.premi("Command2");
    EXPECT_EQ(lista->count(), 0);
    EXPECT_TRUE(voci(Scadenzario::Fornitori, "20240303").empty());
    EXPECT_TRUE(servizi.messaggi.empty());
}

// The due date of the change window refuses being left empty, as any wrong date; "&Varia" names a zero amount.
TEST_F(FinestreScadenze, TheChangeWindowsDueDateLeftEmptyIsAWrongDate) {
    AssicuraApplicazioneFinestre();
    scriviVoce(Scadenzario::ClientiRimesseDirette, "00000001", voce("123456", "00051", 100, "20240320"));
    VARSCA finestra;
    BancoProva banco(finestra, servizi);
    auto* lista = ElencaDalPrimoMarzo(banco);
    ASSERT_EQ(lista->count(), 1);
    lista->setCurrentRow(0);
    emit lista->itemClicked(lista->item(0));
    servizi.messaggi.clear();
    banco.scrivi("text3", "").esci("text3");
    QCoreApplication::processEvents();  // the check follows the focus change
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
    EXPECT_EQ(banco.fuoco(), banco.campo("text3"));
    banco.scrivi("text3", "25032024").esci("text3");
    banco.scrivi("text2", "0").esci("text2");
    QCoreApplication::processEvents();
    servizi.messaggi.clear();
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "Non è stato inserito l'importo");
    EXPECT_EQ(voci(Scadenzario::ClientiRimesseDirette)[0].dataScadenza, "20240320");
}

TEST_F(FinestreScadenze, EveryScheduleOfTheChangeListFitsTheWindowAsItOpenedAndReturnFillsIt) {
    AssicuraApplicazioneFinestre();
    scriviVoce(Scadenzario::ClientiRimesseDirette, "00000001", voce("123456", "00051", 100, "20240320"));
    scriviVoce(Scadenzario::ClientiRicevuteBancarie, "00000002", voce("123457", "00051", 200, "20240320"));
    scriviVoce(Scadenzario::Fornitori, "00000003", voce("FT/2024/00012345", "00053", -9999999999, "20240320", "", "rb"));
    VARSCA finestra;
    BancoProva banco(finestra, servizi);
    QCoreApplication::processEvents();
    const int larghezza = finestra.width();  // as it opened, sized to what it held
    auto* lista = banco.campo<QListWidget>("List1");
    for (const char* opzione : {"Option3", "Option2", "Option1", "Option3"}) {
        SCOPED_TRACE(opzione);
        banco.premi(opzione);
        banco.scrivi("text1", "01032024").tasto("text1", Qt::Key_Return);  // Return leaves the date as Tab does
        QCoreApplication::processEvents();
        ASSERT_EQ(lista->count(), 1);
        EXPECT_EQ(banco.fuoco(), lista);
        // Heading and rows whole within the width the window opened with: nothing to scroll.
        EXPECT_LE(finestra.minimumSizeHint().width(), larghezza);
        const QString intestazione = banco.campo<QLabel>("Label2")->text();
        EXPECT_TRUE(intestazione.endsWith("Scadenza ")) << intestazione.toStdString();
        EXPECT_GE(banco.campo<QLabel>("Label2")->width(), QFontMetrics(lista->font()).horizontalAdvance(intestazione));
        EXPECT_GE(lista->viewport()->width(), QFontMetrics(lista->font()).horizontalAdvance(lista->item(0)->text()));
    }
}

TEST_F(FinestreScadenze, ThePrintChecksItsRangeThenPrints) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    sessione().stampa.righePerPagina = 65;
    scriviVoce(Scadenzario::ClientiRimesseDirette, "00000001", voce("100001", "00051", 10000, "20240315"));
    scriviVoce(Scadenzario::ClientiRimesseDirette, "00000002", voce("100002", "00051", 10000, "20240316"));
    STSCAD finestra;
    BancoProva banco(finestra, servizi);
    EXPECT_EQ(finestra.windowTitle(), "Stampa scadenzario");
    banco.premi("command1");  // the to-date never had the focus
    EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
    banco.scrivi("text1", "").esci("text1");  // nothing typed: today
    EXPECT_EQ(banco.testo("text1"), "15/03/2024");
    banco.scrivi("text2", "14032024").esci("text2").premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "La data finale è minore della data iniziale");
    EXPECT_TRUE(stampanti.stampati.empty());
    banco.scrivi("text2", "").esci("text2");  // nothing typed: the from-date
    banco.premi("command1");
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    const QStringList righe = stampanti.stampati[0].righe(0);
    EXPECT_EQ(righe.filter("100001").size(), 1);
    EXPECT_EQ(righe.filter("100002").size(), 0);
    EXPECT_EQ(righe.last(), "Totale importo: 100,00");
}

// A row chosen with the arrow keys shows its item as a click does, in both lists: the change then rewrites the
// item chosen with its own figures, never another item's.
TEST_F(FinestreScadenze, ARowChosenWithTheArrowKeysShowsItsItem) {
    AssicuraApplicazioneFinestre();
    scriviVoce(Scadenzario::ClientiRimesseDirette, "00000001", voce("100001", "00051", 100000, "20240320"));
    scriviVoce(Scadenzario::ClientiRimesseDirette, "00000002", voce("100002", "00051", 200, "20240325"));
    VARSCA finestra;
    BancoProva banco(finestra, servizi);
    auto* lista = ElencaDalPrimoMarzo(banco);
    ASSERT_EQ(lista->count(), 2);
    ClicDelMouse(lista->viewport(), lista->visualItemRect(lista->item(0)).center());
    EXPECT_EQ(banco.testo("text2"), "1.000,00");
    banco.tasto("List1", Qt::Key_Down);
    EXPECT_EQ(banco.testo("text2"), "2,00");
    EXPECT_EQ(banco.testo("text3"), "25/03/2024");
    banco.premi("command1");
    const auto v = voci(Scadenzario::ClientiRimesseDirette);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(InCentesimi(v[0].importo), 100000);
    EXPECT_EQ(v[1].dataScadenza, "20240325");
    EXPECT_EQ(InCentesimi(v[1].importo), 200);

    svuotaCondizioni();
    REGPAG2 condizioni;
    BancoProva banco2(condizioni, servizi);
    for (const char* descrizione : {"A vista", "Ri.Ba. 60"}) {
        if (descrizione[0] == 'R') banco2.premi("tiporb").premi("rate2");
        banco2.scrivi("text1", descrizione).premi("command1");
    }
    auto* elenco = banco2.campo<QListWidget>("List1");
    ASSERT_EQ(elenco->count(), 2);
    ClicDelMouse(elenco->viewport(), elenco->visualItemRect(elenco->item(0)).center());
    EXPECT_EQ(banco2.testo("text1"), "A vista");
    banco2.tasto("List1", Qt::Key_Down);
    EXPECT_EQ(banco2.testo("text1"), "Ri.Ba. 60");
    EXPECT_TRUE(banco2.campo<QRadioButton>("rate2")->isChecked());
    EXPECT_TRUE(servizi.messaggi.empty());
}
