// The collection window driven through its fields, and the credit-note dialog's buttons.
#include "banco_prova.h"
#include "data_cliccata_prova.h"
#include "prima_nota_prova.h"

#include "archive/record_manager.h"
#include "base/messaggio.h"
#include "common/report/documento_report.h"
#include "common/ui/registro_finestre.h"
#include "journal/ui/AMC.h"
#include "journal/ui/MCIF.h"
#include "journal/ui/MCIFAC.h"
#include "journal/ui/finestra_revisione.h"
#include "reports/giornale/stampa_giornale.h"
#include "righe_salvate_prova.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QMouseEvent>
#include <QCoreApplication>
#include <map>
#include <memory>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// A click with the left button on a list's line, as the mouse sends it (`doppio`: a double click).
void CliccaRiga(QListWidget* elenco, int riga, bool doppio = false) {
    QWidget* area = elenco->viewport();
    const QPointF punto = QPointF(elenco->visualItemRect(elenco->item(riga)).center());
    const QPointF globale = area->mapToGlobal(punto);
    std::vector<std::pair<QEvent::Type, Qt::MouseButtons>> eventi = {{QEvent::MouseButtonPress, Qt::LeftButton},
                                                                     {QEvent::MouseButtonRelease, Qt::NoButton}};
    if (doppio) {
        eventi.push_back({QEvent::MouseButtonDblClick, Qt::LeftButton});
        eventi.push_back({QEvent::MouseButtonRelease, Qt::NoButton});
    }
    for (const auto& [tipo, pulsanti] : eventi) {
        QMouseEvent evento(tipo, punto, globale, Qt::LeftButton, pulsanti, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &evento);
    }
}

class FinestreIncasso : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        sessione().param.r.completamentoAutomatico = 1;
        // The customer's search key, by which the type-ahead of the customer field finds it.
        auto& pc = sessione().pc;
        pc.r2 = LeggiConto(Rossi);
        pc.r2.ricercaTipo = QStringLiteral("cRossi Mario");
        ASSERT_EQ(pc.put(Rossi, PutRiscrivi), 0);
        ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 1, Rossi, "100045", "20240215", 10000, "");
        ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 2, Rossi, "100046", "20240220", -2000, "");
        ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 3, Rossi, "100047", "20240225", -3000, "");
    }

    static std::vector<RecSD> Scadenze() { return TuttiIRecord(sessione().sd, ApriSD, ChiudiSD); }

    // Invoice 45 collected for 100,00 in cash, typed without a document number and saved by "&Registra" from
    // the row's amount; the credit notes are removed first, so the save offers none.
    static void IncassoSenzaNumero(BancoProva& banco) {
        EXPECT_FALSE(ApriSD());
        ASSERT_EQ(sessione().sd.elimina(QStringLiteral("00000002")), 0);
        ASSERT_EQ(sessione().sd.elimina(QStringLiteral("00000003")), 0);
        ChiudiSD();
        banco.scrivi("text1", "20032024").esci("text1");
        banco.scrivi("text5", "Rossi Mario").esci("text5");
        banco.scrivi("text7", "Cassa").esci("text7");
        banco.scrivi("nfatt(0)", "45").esci("nfatt(0)");
        banco.scrivi("impfatt(0)", "100").premi("command1");
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(FinestreIncasso, ACollectionTypedAndChosenFromTheListIsSavedAndSettlesItsDueDate) {
    MCIF finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(banco.testo("text4"), "Incasso fattura");
    banco.scrivi("text1", "20032024").esci("text1");
    banco.scrivi("text5", "Ros").esci("text5");
    EXPECT_EQ(banco.testo("text5"), "Rossi Mario");
    EXPECT_EQ(finestra.contoParte(), Rossi);
    auto* elenco = banco.campo<QListWidget>("List1");
    ASSERT_EQ(elenco->count(), 3);
    EXPECT_FALSE(elenco->isVisible());
    EXPECT_EQ(elenco->item(0)->data(Qt::UserRole).toString(), "00000001");
    EXPECT_EQ(elenco->item(0)->text(), "45      15/01/2024         100,00   15/02/2024          00000001");
    banco.premi("Command5");
    EXPECT_TRUE(elenco->isVisible());

    finestra.scegliScadenza(1);  // a credit note fills no row
    EXPECT_TRUE(banco.testo("impfatt(0)").isEmpty());
    finestra.scegliScadenza(0);
    finestra.scegliScadenza(0);  // one due date fills one row
    EXPECT_EQ(banco.testo("nfatt(0)"), "45");
    EXPECT_EQ(banco.testo("dfatt(0)"), "15/01/2024");
    EXPECT_EQ(banco.testo("impfatt(0)"), "100,00");
    EXPECT_EQ(banco.testo("dscad(0)"), "15/02/2024");
    EXPECT_TRUE(banco.testo("impfatt(1)").isEmpty());
    EXPECT_EQ(banco.testo("text6"), "100,00");
    banco.scrivi("text6", "5").tasto("text6", Qt::Key_F6);
    EXPECT_EQ(banco.testo("text6"), "100,00");

    banco.scrivi("text7", "Cassa").esci("text7");
    // Without credit notes left, the save offers none.
    EXPECT_FALSE(ApriSD());
    ASSERT_EQ(sessione().sd.elimina(QStringLiteral("00000002")), 0);
    ASSERT_EQ(sessione().sd.elimina(QStringLiteral("00000003")), 0);
    ChiudiSD();
    banco.premi("command1");
    EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();

    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].conto, Cassa);
    EXPECT_EQ(InCentesimi(righe[0].importoDare), 10000);
    EXPECT_EQ(righe[1].conto, Rossi);
    EXPECT_EQ(righe[1].riferimentoPartita, Rossi + "20240115000045");
    EXPECT_EQ(Scadenze().front().dataSaldo, "20240320");
    EXPECT_TRUE(ContabilitaCoerente());
    // Cleared for the next collection; the date and the description stay.
    EXPECT_EQ(banco.testo("text1"), "20/03/2024");
    EXPECT_EQ(banco.testo("text4"), "Incasso fattura");
    EXPECT_TRUE(banco.testo("text5").isEmpty());
    EXPECT_TRUE(banco.testo("impfatt(0)").isEmpty());
    EXPECT_FALSE(elenco->isVisible());
    // The counterpart comes back for the customer.
    banco.scrivi("text5", "Rossi Mario").esci("text5");
    EXPECT_EQ(banco.testo("text7"), "Cassa");
    EXPECT_EQ(elenco->count(), 0);  // the due date is settled
}

// "&Registra" by its accelerator from a row's amount: the amount's exit first sums the rows into the amount.
TEST_F(FinestreIncasso, TheSaveFromARowAmountSumsTheRowsFirst) {
    MCIF finestra;
    BancoProva banco(finestra, servizi_);
    IncassoSenzaNumero(banco);
    EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].conto, Cassa);
    EXPECT_EQ(InCentesimi(righe[0].importoDare), 10000);
}

// A collection typed without a document number keeps six zeros and shows the number 0 where the journal's lines
// are listed (the journal revision list, the general journal print), and an empty number in its revision window
// opened from the list by "&Varia".
TEST_F(FinestreIncasso, ACollectionWithoutADocumentNumberShowsZeroInTheListsAndNoNumberInItsRevision) {
    MCIF finestra;
    BancoProva banco(finestra, servizi_);
    IncassoSenzaNumero(banco);
    ASSERT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].numeroDocumento, "000000");

    RegistroFinestre& registro = RegistroFinestre::istanza();
    registro.registra(QStringLiteral("MCIF2"), &CreaRevisione<MCIF2>);
    registro.impostaModaleSenzaAttesa(true);
    {
        AMC revisione;
        BancoProva bancoAMC(revisione, servizi_);
        bancoAMC.scrivi("text1", "01012024").esci("text1");
        bancoAMC.scrivi("text2", "31122024").esci("text2");
        bancoAMC.premi("Option6");
        auto* lista = bancoAMC.campo<QListWidget>("List1");
        ASSERT_EQ(lista->count(), 3);
        EXPECT_EQ(lista->item(1)->text().left(34), "20/03 0" + QString(16, u' ') + "20/03/2024 ");
        lista->setCurrentRow(1);
        bancoAMC.premi("command2");
        auto* aperta = qobject_cast<MCIF2*>(registro.finestra(QStringLiteral("MCIF2")));
        ASSERT_NE(aperta, nullptr);
        BancoProva bancoMCIF2(*aperta, servizi_);
        EXPECT_EQ(bancoMCIF2.testo("text2"), "");
        EXPECT_EQ(bancoMCIF2.testo("nfatt(0)"), "45");
        ChiudiFinestra(aperta);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    registro.rimuovi(QStringLiteral("MCIF2"));
    registro.impostaModaleSenzaAttesa(false);

    OpzioniGiornale o;
    o.dalla = o.alla = QStringLiteral("20240320");
    o.anno = QStringLiteral("2024");
    DocumentoReport doc;
    RisultatoGiornale r;
    ASSERT_FALSE(ApriMC());
    {
        TransazioneLettura lettura;
        EXPECT_EQ(CompilaGiornale(doc, o, r).tipo, EsitoReport::Tipo::Pronto);
    }
    ChiudiMC();
    const QStringList stampate = doc.righe(0);
    ASSERT_GT(stampate.size(), 10);
    EXPECT_EQ(stampate[10], "0000001 20/03/2024  0" + QString(16, u' ') + "20/03/2024");
}

TEST_F(FinestreIncasso, TheDepositWindowsTellTheirSide) {
    const std::pair<LatoIncasso, const char*> lati[] = {
        {LatoIncasso::Clienti, "Registrazione incasso acconto su fattura"},
        {LatoIncasso::Fornitori, "Registrazione pagamento acconto su fattura fornitore"}};
    for (const auto& [lato, titolo] : lati) EXPECT_EQ(FinestraAcconto(lato).windowTitle(), QString::fromUtf8(titolo));
}

TEST_F(FinestreIncasso, TheCreditNoteDialogDeletesOnlyTheSelectedOnesOnceAnItemWasChosen) {
    FinestraNoteCredito dialogo(LatoIncasso::Clienti, Rossi);
    BancoProva banco(dialogo, servizi_);
    EXPECT_EQ(dialogo.objectName(), "SCADNC2");
    auto* elenco = banco.campo<QListWidget>("List1");
    ASSERT_EQ(elenco->count(), 2);
    banco.premi("command1");  // nothing chosen yet: the dialog stays
    EXPECT_EQ(Scadenze().size(), 3u);
    EXPECT_EQ(dialogo.result(), 0);
    elenco->setCurrentItem(elenco->item(1));
    elenco->item(1)->setSelected(true);
    elenco->item(0)->setSelected(false);
    banco.premi("command1");
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    const auto scadenze = Scadenze();
    ASSERT_EQ(scadenze.size(), 2u);
    EXPECT_EQ(scadenze[1].numeroFattura, "100046");
}


// The credit-note dialogs, shown as the save shows them: their lines in columns under the heading, chosen by
// clicks on the list; "OK" deletes the lines selected at that moment, "&Annulla" nothing.
TEST_F(FinestreIncasso, TheCreditNoteDialogsListInColumnsAndDeleteWhatIsSelectedByClicks) {
    ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 4, Rossi, "100012", "20240301", -123450, "");
    ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, 1, Bianchi, "NC/2024-7", "20240301", -5000, "");
    ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, 2, Bianchi, "NC/2024-8", "20240302", -2500, "20240310");
    struct Caso {
        LatoIncasso lato;
        const char* nome;
        int voci;
        const char* riga;
    };
    const Caso casi[] = {
        {LatoIncasso::Clienti, "SCADNC2", 3, "12      15/01/2024      -1.234,50          00000004"},
        {LatoIncasso::Fornitori, "SCADNC1", 1, "NC/2024-7         15/01/2024         -50,00          00000001"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        FinestraNoteCredito dialogo(caso.lato, caso.lato == LatoIncasso::Clienti ? Rossi : Bianchi);
        PreparaFinestra(&dialogo, {Posto::Centro});
        BancoProva banco(dialogo, servizi_);
        EXPECT_EQ(dialogo.objectName(), caso.nome);
        auto* elenco = banco.campo<QListWidget>("List1");
        ASSERT_EQ(elenco->count(), caso.voci);
        EXPECT_EQ(elenco->item(caso.voci - 1)->text(), caso.riga);
        EXPECT_GE(elenco->viewport()->width(),
                  QFontMetrics(elenco->font()).horizontalAdvance(elenco->item(caso.voci - 1)->text()));
        EXPECT_TRUE(dialogo.screen()->availableGeometry().contains(dialogo.frameGeometry()));
    }

    const auto numeri = [] {
        QStringList n;
        for (const RecSD& s : Scadenze()) n << s.numeroFattura;
        return n;
    };
    {  // Two lines clicked, the first clicked again: only the other one goes.
        FinestraNoteCredito dialogo(LatoIncasso::Clienti, Rossi);
        BancoProva banco(dialogo, servizi_);
        auto* elenco = banco.campo<QListWidget>("List1");
        CliccaRiga(elenco, 0);
        CliccaRiga(elenco, 2);
        CliccaRiga(elenco, 0);
        banco.clicca("command1");
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
        EXPECT_EQ(numeri(), (QStringList{"100045", "100046", "100047"}));
    }
    {  // "&Annulla" after a click deletes nothing.
        FinestraNoteCredito dialogo(LatoIncasso::Clienti, Rossi);
        BancoProva banco(dialogo, servizi_);
        CliccaRiga(banco.campo<QListWidget>("List1"), 0);
        banco.clicca("Command2");
        EXPECT_EQ(dialogo.result(), QDialog::Rejected);
        EXPECT_EQ(numeri(), (QStringList{"100045", "100046", "100047"}));
    }
    {  // A line clicked and then cleared again: "OK" closes and deletes nothing.
        FinestraNoteCredito dialogo(LatoIncasso::Clienti, Rossi);
        BancoProva banco(dialogo, servizi_);
        auto* elenco = banco.campo<QListWidget>("List1");
        CliccaRiga(elenco, 1);
        CliccaRiga(elenco, 1);
        banco.clicca("command1");
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
        EXPECT_EQ(numeri(), (QStringList{"100045", "100046", "100047"}));
    }
    EXPECT_TRUE(servizi_.messaggi.empty());
}


// The list that takes the focus by Tab makes no line current by itself: "OK" then does nothing and the dialog stays;
// a line clicked is deleted by "OK"; a line only moved to with the arrow keys, selected by nobody, is current and
// "OK" closes deleting nothing.
TEST_F(FinestreIncasso, TheCreditNoteDialogsOkDoesNothingUntilALineIsChosen) {
    const auto numeri = [] {
        QStringList n;
        for (const RecSD& s : Scadenze()) n << s.numeroFattura;
        return n;
    };
    {
        FinestraNoteCredito dialogo(LatoIncasso::Clienti, Rossi);
        BancoProva banco(dialogo, servizi_);
        auto* elenco = banco.campo<QListWidget>("List1");
        ASSERT_EQ(banco.tab("Command2", 1), (QStringList{"Command2", "List1"}));
        EXPECT_EQ(elenco->currentItem(), nullptr);
        banco.clicca("command1");
        EXPECT_TRUE(dialogo.isVisible());
        EXPECT_EQ(dialogo.result(), 0);
        EXPECT_EQ(numeri(), (QStringList{"100045", "100046", "100047"}));
        CliccaRiga(elenco, 1);
        banco.clicca("command1");
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
        EXPECT_EQ(numeri(), (QStringList{"100045", "100046"}));
    }
    FinestraNoteCredito dialogo(LatoIncasso::Clienti, Rossi);
    BancoProva banco(dialogo, servizi_);
    banco.tab("Command2", 1);
    banco.tasto("List1", Qt::Key_Down);
    EXPECT_EQ(banco.campo<QListWidget>("List1")->currentRow(), 0);
    banco.clicca("command1");
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(numeri(), (QStringList{"100045", "100046"}));
    EXPECT_TRUE(servizi_.messaggi.empty());
}

// A payment typed as the user types it: a document number of any characters, one row from the list by a double
// click and one typed whose number differs from the stored one only by its zeros. Only the row taken from the
// list settles its due date; the neighbour stays open with its date and amount.
TEST_F(FinestreIncasso, APaymentSettlesOnlyTheDueDateItsRowNamesCharacterForCharacter) {
    ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, 1, Bianchi, "F-9", "20240215", 30000, "");
    ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, 2, Bianchi, "12", "20240301", 20000, "");
    MCPF finestra;
    PreparaFinestra(&finestra, RegistroFinestre::istanza().regola(QStringLiteral("MCPF")));
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(finestra.windowTitle(), "Registrazione pagamento fattura");
    EXPECT_EQ(banco.testo("text4"), "Pagamento fattura");
    banco.scrivi("text1", "20032024").esci("text1");
    banco.scrivi("text2", "FT/A-12 bis 2024 ecc").esci("text2");
    EXPECT_EQ(banco.testo("text2"), "FT/A-12 bis 2024");  // sixteen characters at most
    banco.scrivi("text5", "Bianchi srl").esci("text5");
    banco.premi("Command5");
    auto* elenco = banco.campo<QListWidget>("List1");
    ASSERT_EQ(elenco->count(), 2);
    EXPECT_EQ(elenco->item(0)->text().size(), 74);
    CliccaRiga(elenco, 0, true);
    EXPECT_EQ(banco.testo("nfatt(0)"), "F-9");
    banco.scrivi("nfatt(1)", "0012").esci("nfatt(1)");
    banco.scrivi("dfatt(1)", "15012024").esci("dfatt(1)");
    banco.scrivi("impfatt(1)", "200").esci("impfatt(1)");
    banco.scrivi("dscad(1)", "01032024").esci("dscad(1)");
    EXPECT_EQ(banco.testo("text6"), "500,00");
    banco.scrivi("text7", "Cassa").esci("text7");
    banco.premi("command1");
    EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();

    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].conto, Cassa);
    EXPECT_EQ(InCentesimi(righe[0].importoAvere), 50000);
    EXPECT_EQ(righe[1].riferimentoPartita, Bianchi + "20240115F-9");
    EXPECT_EQ(InCentesimi(righe[2].importoDare), 20000);
    for (const auto& r : righe) {
        EXPECT_EQ(r.numeroDocumento, "FT/A-12 bis 2024");
        EXPECT_EQ(r.chiaveData, "2024032099990");
        EXPECT_EQ(r.tipoOperazione, "pf");
    }
    const auto scadenze = TuttiIRecord(sessione().sf, ApriSF, ChiudiSF);
    ASSERT_EQ(scadenze.size(), 2u);
    EXPECT_EQ(scadenze[0].dataSaldo, "20240320");
    EXPECT_TRUE(scadenze[1].dataSaldo.isEmpty());
    EXPECT_EQ(scadenze[1].dataScadenza, "20240301");
    EXPECT_EQ(InCentesimi(scadenze[1].importo), 20000);
    EXPECT_TRUE(ContabilitaCoerente());
}


// A collection (payment) of a credit note alone, typed in a row: the amount follows the row below zero and the save
// takes it when it equals the rows, refusing one that does not; the money goes back to the customer (comes back
// from the supplier): the counterpart on its other side, the party's line on the side that closes the note, the
// note settled, the books balanced. Its revision shows the amount below zero and writes the same lines again.
TEST_F(FinestreIncasso, ACollectionOrPaymentOfACreditNoteAloneIsSavedOnTheOtherSides) {
    ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, 1, Bianchi, "NC-9", "20240220", -5000, "");
    EXPECT_FALSE(ApriSD());
    ASSERT_EQ(sessione().sd.elimina(QStringLiteral("00000003")), 0);  // no other note left to offer after the save
    ChiudiSD();
    struct Caso {
        LatoIncasso lato;
        const char* parte;
        QString conto;
        const char* numero;
        const char* importo;
        qint64 centesimi;
        const char* riferimento;
    };
    const Caso casi[] = {{LatoIncasso::Clienti, "Rossi Mario", Rossi, "46", "-20", 2000, "20240115000046"},
                         {LatoIncasso::Fornitori, "Bianchi srl", Bianchi, "NC-9", "-50", 5000, "20240115NC-9"}};
    for (const Caso& c : casi) {
        const bool clienti = c.lato == LatoIncasso::Clienti;
        SCOPED_TRACE(c.parte);
        const size_t prima = RigheGiornaleScritte().size();
        FinestraIncasso finestra(c.lato);
        BancoProva banco(finestra, servizi_);
        banco.scrivi("text1", "20032024").esci("text1");
        banco.scrivi("text5", QLatin1String(c.parte)).esci("text5");
        banco.scrivi("text7", "Cassa").esci("text7");
        banco.scrivi("nfatt(0)", QLatin1String(c.numero)).esci("nfatt(0)");
        banco.scrivi("dfatt(0)", "15012024").esci("dfatt(0)");
        banco.scrivi("impfatt(0)", QLatin1String(c.importo)).esci("impfatt(0)");
        banco.scrivi("dscad(0)", "20022024").esci("dscad(0)");
        const QString totale = Importo::daCentesimi(-c.centesimi).testo();
        EXPECT_EQ(banco.testo("text6"), totale);

        // An amount typed below zero that is not the rows' sum: refused as unbalanced, nothing written.
        banco.scrivi("text6", "-25").esci("text6");
        EXPECT_EQ(banco.testo("text6"), "-25,00");
        banco.premi("command1");
        ASSERT_EQ(banco.messaggi().size(), 1u);
        EXPECT_EQ(banco.messaggi().back().titolo, "SBILANCIO");
        EXPECT_EQ(RigheGiornaleScritte().size(), prima);
        servizi_.messaggi.clear();
        banco.tasto("text6", Qt::Key_F6);
        EXPECT_EQ(banco.testo("text6"), totale);
        banco.premi("command1");
        ASSERT_TRUE(banco.messaggi().empty()) << banco.ultimoMessaggio().toStdString();

        auto righe = RigheGiornaleScritte();
        righe.erase(righe.begin(), righe.begin() + static_cast<std::ptrdiff_t>(prima));
        ASSERT_EQ(righe.size(), 2u);
        EXPECT_EQ(righe[0].conto, Cassa);
        EXPECT_EQ(InCentesimi(righe[0].importoDare), clienti ? 0 : c.centesimi);
        EXPECT_EQ(InCentesimi(righe[0].importoAvere), clienti ? c.centesimi : 0);
        EXPECT_EQ(righe[1].conto, c.conto);
        EXPECT_EQ(InCentesimi(righe[1].importoDare), clienti ? c.centesimi : 0);
        EXPECT_EQ(InCentesimi(righe[1].importoAvere), clienti ? 0 : c.centesimi);
        EXPECT_EQ(righe[1].riferimentoPartita, c.conto + QLatin1String(c.riferimento));
        const QString saldo = clienti ? TuttiIRecord(sessione().sd, ApriSD, ChiudiSD)[1].dataSaldo
                                      : TuttiIRecord(sessione().sf, ApriSF, ChiudiSF)[0].dataSaldo;
        EXPECT_EQ(saldo, "20240320");
        EXPECT_TRUE(ContabilitaCoerente());

        std::unique_ptr<FinestraIncasso> revisione;
        if (clienti) revisione = std::make_unique<MCIF2>();
        else revisione = std::make_unique<MCPF2>();
        BancoProva bancoRevisione(*revisione, servizi_);
        ASSERT_TRUE(revisione->apriRevisione(righe[0].numeroRegistrazione));
        EXPECT_EQ(bancoRevisione.testo("text6"), totale);
        servizi_.messaggi.clear();
        bancoRevisione.premi("command1");
        ASSERT_TRUE(bancoRevisione.messaggi().empty()) << bancoRevisione.ultimoMessaggio().toStdString();
        auto riscritte = RigheGiornaleScritte();
        riscritte.erase(riscritte.begin(), riscritte.begin() + static_cast<std::ptrdiff_t>(prima));
        ASSERT_EQ(riscritte.size(), 2u);
        EXPECT_NE(riscritte[0].numeroRegistrazione, righe[0].numeroRegistrazione);
        EXPECT_EQ(LineeInCentesimi(riscritte), LineeInCentesimi(righe));
        EXPECT_TRUE(ContabilitaCoerente());
    }
}

// The deposit windows as the menu opens them on the 1366x768 screen: the list of due dates under its column
// headings, each due date's date under "Scadenza"; a click on a line fills the residual and its due date.
TEST_F(FinestreIncasso, TheDepositWindowsShowTheirListUnderItsHeadingsAndAClickChoosesADueDate) {
    ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, 1, Bianchi, "F-9", "20240215", 30000, "");
    struct Caso {
        LatoIncasso lato;
        const char* nome;
        const char* parte;
        const char* scadenza;
    };
    const Caso casi[] = {{LatoIncasso::Clienti, "MCIFAC", "Rossi Mario", "15/02/2024"},
                         {LatoIncasso::Fornitori, "MCPFAC", "Bianchi srl", "15/02/2024"}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        FinestraAcconto finestra(caso.lato);
        PreparaFinestra(&finestra, RegistroFinestre::istanza().regola(QString::fromLatin1(caso.nome)));
        BancoProva banco(finestra, servizi_);
        EXPECT_TRUE(finestra.screen()->availableGeometry().contains(finestra.frameGeometry()));
        banco.scrivi("text6", "20").esci("text6");
        banco.scrivi("text5", caso.parte).esci("text5");
        auto* elenco = banco.campo<QListWidget>("List1");
        ASSERT_GE(elenco->count(), 1);
        const QString intestazione = banco.campo<QLabel>("LabelElenco")->text();
        const QString riga = elenco->item(0)->text();
        EXPECT_EQ(intestazione.indexOf(QLatin1String("Scadenza")), riga.indexOf(QLatin1String(caso.scadenza)))
            << intestazione.toStdString() << "\n" << riga.toStdString();
        for (const char* titolo : {"N. fattura", "Data fattura", "Importo"})
            EXPECT_TRUE(intestazione.contains(QLatin1String(titolo))) << titolo;
        EXPECT_GE(elenco->viewport()->width(), QFontMetrics(elenco->font()).horizontalAdvance(riga));
        CliccaRiga(elenco, 0);
        EXPECT_EQ(banco.testo("text10"), caso.lato == LatoIncasso::Clienti ? "80,00" : "280,00");
        EXPECT_EQ(banco.testo("text11"), caso.scadenza);
    }
}

// A due date chosen with the arrow keys is chosen as a click chooses it: the residual and the due date shown
// follow the highlighted row, and "&Registra" records against it, whether the list was clicked first or only
// entered with Tab.
TEST_F(FinestreIncasso, TheDepositWindowsChooseADueDateWithTheArrowKeysAsWithAClick) {
    ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 4, Rossi, "100048", "20240301", 5000, "");
    const std::pair<const char*, qint64> fornitore[] = {
        {"20240215", 10000}, {"20240220", -2000}, {"20240225", -3000}, {"20240301", 5000}};
    for (qint32 n = 1; n <= 4; ++n)
        ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, n, Bianchi, QStringLiteral("F-%1").arg(n),
                       QLatin1String(fornitore[n - 1].first), fornitore[n - 1].second, "");
    auto importi = [](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
        std::vector<qint64> v;
        for (const auto& s : TuttiIRecord(archivio, apri, chiudi)) v.push_back(InCentesimi(s.importo));
        return v;
    };
    struct Caso {
        LatoIncasso lato;
        const char* parte;
    };
    for (const Caso& caso : {Caso{LatoIncasso::Clienti, "Rossi Mario"}, Caso{LatoIncasso::Fornitori, "Bianchi srl"}}) {
        SCOPED_TRACE(caso.parte);
        auto scadenze = [&] {
            return caso.lato == LatoIncasso::Clienti ? importi(sessione().sd, ApriSD, ChiudiSD)
                                                     : importi(sessione().sf, ApriSF, ChiudiSF);
        };
        servizi_.messaggi.clear();
        FinestraAcconto finestra(caso.lato);
        BancoProva banco(finestra, servizi_);
        auto* elenco = banco.campo<QListWidget>("List1");
        banco.scrivi("text1", "20032024").esci("text1");
        banco.scrivi("text6", "20").esci("text6");
        banco.scrivi("text5", caso.parte).esci("text5");
        banco.scrivi("text7", "Cassa").esci("text7");
        ASSERT_EQ(elenco->count(), 4);

        // Clicked on the first row, then moved down with the arrows.
        CliccaRiga(elenco, 0);
        EXPECT_EQ(banco.testo("text10"), "80,00");
        EXPECT_EQ(banco.testo("text11"), "15/02/2024");
        banco.tasto("List1", Qt::Key_Down);
        EXPECT_EQ(banco.testo("text10"), "-40,00");
        EXPECT_EQ(banco.testo("text11"), "20/02/2024");
        banco.tasto("List1", Qt::Key_Down).tasto("List1", Qt::Key_Down);
        EXPECT_EQ(banco.testo("text10"), "30,00");
        EXPECT_EQ(banco.testo("text11"), "01/03/2024");
        banco.premi("command1");
        EXPECT_TRUE(banco.messaggi().empty()) << banco.ultimoMessaggio().toStdString();
        EXPECT_EQ(scadenze(), (std::vector<qint64>{10000, -2000, -3000, 3000}));

        // Entered with Tab and moved with the arrows only.
        banco.scrivi("text6", "10").esci("text6");
        banco.scrivi("text5", caso.parte).esci("text5");
        banco.scrivi("text7", "Cassa");
        ASSERT_EQ(elenco->count(), 4);
        EXPECT_EQ(banco.tab("text7", 1), (QStringList{"text7", "List1"}));
        for (int i = 0; i < 5; ++i) banco.tasto("List1", Qt::Key_Down);
        EXPECT_EQ(banco.testo("text10"), "20,00");
        EXPECT_EQ(banco.testo("text11"), "01/03/2024");
        banco.premi("command1");
        EXPECT_TRUE(banco.messaggi().empty()) << banco.ultimoMessaggio().toStdString();
        EXPECT_EQ(scadenze(), (std::vector<qint64>{10000, -2000, -3000, 2000}));
        EXPECT_TRUE(ContabilitaCoerente());
    }
}


// The residual of a deposit: it follows the amount until it is typed (also when the due date was chosen before the
// amount, and when "&Registra" is pressed by its accelerator with the amount still being typed); a residual typed
// by hand is written as typed, whatever the amount; another due date chosen follows the amount again.
TEST_F(FinestreIncasso, TheDepositWritesTheResidualTypedOrTheOneThatFollowsTheAmount) {
    ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 5, Rossi, "100050", "20240310", 70000, "");
    ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, 1, Bianchi, "F-9", "20240310", 70000, "");
    ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, 2, Bianchi, "F-10", "20240215", 10000, "");
    struct Caso {
        LatoIncasso lato;
        const char* parte;
    };
    for (const Caso& caso : {Caso{LatoIncasso::Clienti, "Rossi Mario"}, Caso{LatoIncasso::Fornitori, "Bianchi srl"}}) {
        SCOPED_TRACE(caso.parte);
        const QString numero = caso.lato == LatoIncasso::Clienti ? QStringLiteral("100050") : QStringLiteral("F-9");
        // The chosen due date as stored: amount, due date, settlement mark.
        auto scadenza = [&] {
            const auto leggi = [&](const auto& tutte) {
                for (const auto& s : tutte)
                    if (s.numeroFattura == numero) return std::tuple{InCentesimi(s.importo), s.dataScadenza, s.dataSaldo};
                return std::tuple{qint64{-1}, QString(), QString()};
            };
            return caso.lato == LatoIncasso::Clienti ? leggi(TuttiIRecord(sessione().sd, ApriSD, ChiudiSD))
                                                     : leggi(TuttiIRecord(sessione().sf, ApriSF, ChiudiSF));
        };
        FinestraAcconto finestra(caso.lato);
        BancoProva banco(finestra, servizi_);
        auto* elenco = banco.campo<QListWidget>("List1");
        const auto scegli = [&](const char* importo) {
            for (int i = 0; i < elenco->count(); ++i)
                if (elenco->item(i)->text().contains(QLatin1String(importo))) return CliccaRiga(elenco, i);
            ADD_FAILURE() << "no due date of " << importo;
        };
        const auto intestazione = [&] {
            banco.scrivi("text1", "20032024").esci("text1");
            banco.scrivi("text5", caso.parte).esci("text5");
            banco.scrivi("text7", "Cassa").esci("text7");
        };
        servizi_.messaggi.clear();
        const std::size_t prima = RigheGiornaleScritte().size();
        // The amount of the deposit's lines from the `n`th written in this case.
        const auto depositato = [&](std::size_t n) {
            const auto righe = RigheGiornaleScritte();
            EXPECT_EQ(righe.size(), prima + n + 2);
            if (righe.size() < prima + n + 2) return qint64{-1};
            const RecMC& r = righe[prima + n];
            return InCentesimi(r.importoDare) + InCentesimi(r.importoAvere);
        };

        // The amount first, the due date of 700,00 chosen: 600,00. Typed 650 by hand, then the amount changed:
        // the residual stays as typed and is written so.
        intestazione();
        banco.scrivi("text6", "100").esci("text6");
        scegli("700,00");
        EXPECT_EQ(banco.testo("text10"), "600,00");
        // A residual typed that is no amount is refused, never written as 0.
        banco.scrivi("text10", "-");
        EXPECT_FALSE(finestra.registra());
        EXPECT_EQ(banco.ultimoMessaggio(), "L'importo inserito non è valido");
        EXPECT_EQ(RigheGiornaleScritte().size(), prima);
        servizi_.messaggi.clear();
        banco.scrivi("text10", "650").esci("text10");
        banco.scrivi("text6", "120").esci("text6");
        EXPECT_EQ(banco.testo("text10"), "650,00");
        banco.clicca("command1");
        EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        EXPECT_EQ(scadenza(), std::tuple(qint64{65000}, QStringLiteral("20240310"), QString()));
        EXPECT_EQ(depositato(0), 12000);

        // A residual typed before the choice goes with it; the due date chosen before the amount: the residual
        // follows the amount typed afterwards, also by the accelerator from the field still being typed in (the
        // whole due date leaves none, refused).
        intestazione();
        banco.scrivi("text10", "10");
        scegli("650,00");
        EXPECT_EQ(banco.testo("text10"), "650,00");
        banco.scrivi("text6", "650");
        banco.premi("command1");
        EXPECT_EQ(banco.ultimoMessaggio(), caso.lato == LatoIncasso::Clienti ? "NON ESISTE IMPORTO RESIDUO DA INCASSARE"
                                                                            : "NON ESISTE IMPORTO RESIDUO DA PAGARE");
        EXPECT_EQ(banco.testo("text10"), "0,00");
        EXPECT_EQ(RigheGiornaleScritte().size(), prima + 2);
        servizi_.messaggi.clear();
        banco.scrivi("text6", "50");
        banco.premi("command1");
        EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        EXPECT_EQ(scadenza(), std::tuple(qint64{60000}, QStringLiteral("20240310"), QString()));
        EXPECT_EQ(depositato(2), 5000);
    }
    EXPECT_TRUE(ContabilitaCoerente());
}

}  // namespace

namespace {

// A collection or payment saved through the form, for its revision.
class RevisioniIncasso : public FinestreIncasso {
protected:
    static Incasso Modulo(LatoIncasso lato, qint64 importo, std::vector<std::pair<const char*, std::pair<qint64, qint64>>> righe) {
        Incasso in;
        in.lato = lato;
        in.dataRegistrazione = QStringLiteral("20/03/2024");
        in.numeroDocumento = QStringLiteral("7");
        in.descrizione = QLatin1String(RegoleDi(lato).descrizione);
        in.parte = lato == LatoIncasso::Clienti ? QStringLiteral("Rossi Mario") : QStringLiteral("Bianchi srl");
        in.importo = Importo::daCentesimi(importo);
        in.contropartita = QStringLiteral("Cassa");
        for (const auto& [numero, importi] : righe)
            in.righe.push_back({QString::fromUtf8(numero), QStringLiteral("15/01/2024"), true,
                                Importo::daCentesimi(importi.first), Importo::daCentesimi(importi.second),
                                QStringLiteral("15/02/2024"), {}});
        return in;
    }

    static QString Registra(const Incasso& in) {
        const EsitoRegistrazione esito = RegistraIncasso(in);
        EXPECT_EQ(esito.esito, EsitoScrittura::Registrata);
        return esito.numeroRegistrazione;
    }

    static std::vector<std::tuple<QString, qint64, qint64, QString>> Linee(const QString& numero) {
        std::vector<std::tuple<QString, qint64, qint64, QString>> v;
        for (const auto& r : RigheGiornaleScritte())
            if (r.numeroRegistrazione == numero)
                v.emplace_back(r.conto, InCentesimi(r.importoDare), InCentesimi(r.importoAvere), r.descrizione);
        return v;
    }
};

TEST_F(RevisioniIncasso, ACollectionRevisedUnchangedIsWrittenAgainUnderANewNumberLeavingTheDueDates) {
    const QString numero = Registra(Modulo(LatoIncasso::Clienti, 9900, {{"45", {9900, 100}}}));
    const auto prima = Linee(numero);
    const auto totali = TotaliPiano();
    const auto scadenze = Scadenze();
    ASSERT_EQ(scadenze[0].dataSaldo, "20240320");

    MCIF2 finestra;
    BancoProva banco(finestra, servizi_);
    servizi_.messaggi.clear();
    ASSERT_TRUE(finestra.apriRevisione(numero));
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, "Lo scadenzario non viene aggiornato");
    EXPECT_EQ(servizi_.messaggi[0].tipo, 64);
    EXPECT_EQ(banco.testo("text2"), "7");
    EXPECT_EQ(banco.testo("text5"), "Rossi Mario");
    EXPECT_EQ(banco.testo("text6"), "99,00");
    EXPECT_EQ(banco.testo("text7"), "Cassa");
    EXPECT_EQ(banco.testo("nfatt(0)"), "45");
    EXPECT_EQ(banco.testo("abbuono(0)"), "1,00");
    EXPECT_EQ(prova::RigheSalvate(numero).front().colonna4, "1,00");
    EXPECT_FALSE(banco.campo<QWidget>("dscad(0)")->isVisible());
    EXPECT_FALSE(banco.campo<QWidget>("Command5")->isVisible());
    // Nothing was removed at opening.
    EXPECT_EQ(Linee(numero), prima);

    servizi_.messaggi.clear();
    banco.premi("command1");
    EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    EXPECT_TRUE(Linee(numero).empty());
    const auto righe = RigheGiornaleScritte();
    const QString nuovo = righe.back().numeroRegistrazione;
    EXPECT_GT(nuovo.toInt(), numero.toInt());
    EXPECT_EQ(Linee(nuovo), prima);
    EXPECT_EQ(TotaliPiano(), totali);
    EXPECT_EQ(prova::RigheSalvate(numero).size(), 1u);  // the old rows stay
    EXPECT_EQ(Scadenze()[0].dataSaldo, "20240320");
    EXPECT_TRUE(ContabilitaCoerente());
}

// A row saved without a discount keeps it empty, and its revision shows nothing where nothing was typed.
TEST_F(RevisioniIncasso, ARowWithoutADiscountKeepsItEmpty) {
    const QString numero = Registra(Modulo(LatoIncasso::Clienti, 10000, {{"45", {10000, 0}}}));
    EXPECT_EQ(prova::RigheSalvate(numero).front().colonna4, "");
    MCIF2 finestra;
    BancoProva banco(finestra, servizi_);
    ASSERT_TRUE(finestra.apriRevisione(numero));
    EXPECT_EQ(banco.testo("impfatt(0)"), "100,00");
    EXPECT_EQ(banco.testo("abbuono(0)"), "");
}

// The saved rows fill the revision from the top: the first row always, a later row without an invoice number
// never, so the next one with a number takes its place.
TEST_F(RevisioniIncasso, ALaterRowWithoutAnInvoiceNumberIsSkippedAtOpening) {
    struct Caso {
        std::vector<std::pair<const char*, std::pair<qint64, qint64>>> righe;
        std::vector<std::pair<const char*, const char*>> mostrate;  // nfatt, impfatt of rows 0, 1, 2
    };
    const Caso casi[] = {
        {{{"45", {6000, 0}}, {"", {1000, 0}}, {"46", {3000, 0}}}, {{"45", "60,00"}, {"46", "30,00"}, {"", ""}}},
        {{{"", {6000, 0}}, {"46", {4000, 0}}}, {{"", "60,00"}, {"46", "40,00"}, {"", ""}}},
    };
    for (const Caso& c : casi) {
        qint64 totale = 0;
        for (const auto& r : c.righe) totale += r.second.first;
        const QString numero = Registra(Modulo(LatoIncasso::Clienti, totale, c.righe));
        ASSERT_EQ(prova::RigheSalvate(numero).size(), c.righe.size());
        MCIF2 finestra;
        BancoProva banco(finestra, servizi_);
        ASSERT_TRUE(finestra.apriRevisione(numero));
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(banco.testo(QStringLiteral("nfatt(%1)").arg(i)), c.mostrate[size_t(i)].first);
            EXPECT_EQ(banco.testo(QStringLiteral("impfatt(%1)").arg(i)), c.mostrate[size_t(i)].second);
        }
    }
}

// The revision does not compare the registration date with the document date: a document dated after the
// registration is saved as typed.
TEST_F(RevisioniIncasso, ADocumentDatedAfterTheRegistrationIsSavedByTheRevision) {
    const QString numero = Registra(Modulo(LatoIncasso::Clienti, 10000, {{"45", {10000, 0}}}));
    MCIF2 finestra;
    BancoProva banco(finestra, servizi_);
    ASSERT_TRUE(finestra.apriRevisione(numero));
    banco.scrivi("text3", "25032024").esci("text3");
    servizi_.messaggi.clear();
    banco.premi("command1");
    EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    const auto righe = RigheGiornaleScritte();
    ASSERT_FALSE(righe.empty());
    EXPECT_NE(righe.back().numeroRegistrazione, numero);
    EXPECT_EQ(righe.back().dataRegistrazione, "20240320");
    EXPECT_EQ(righe.back().dataDocumento, "20240325");
}

// In a revision the registration and the document dates and a row's invoice date keep their dates when entered
// again: after a click in their middle, the dates typed are those written again. A row date passed through without
// a date stays without one.
TEST_F(RevisioniIncasso, TheRevisionKeepsItsHeaderAndRowDatesAndWritesThoseRetyped) {
    for (const LatoIncasso lato : {LatoIncasso::Clienti, LatoIncasso::Fornitori}) {
        const bool clienti = lato == LatoIncasso::Clienti;
        SCOPED_TRACE(clienti ? "MCIF2" : "MCPF2");
        const QString numero = Registra(Modulo(lato, 10000, {{clienti ? "45" : "F-1", {10000, 0}}}));
        std::unique_ptr<FinestraIncasso> finestra;
        if (clienti) finestra = std::make_unique<MCIF2>();
        else finestra = std::make_unique<MCPF2>();
        BancoProva banco(*finestra, servizi_);
        ASSERT_TRUE(finestra->apriRevisione(numero));
        servizi_.messaggi.clear();
        EXPECT_EQ(RiscriviDopoIlClic(*finestra, banco, "text1", "20032024", "21032024").mostrata, "20/03/2024");
        const DopoIlClic documento = RiscriviDopoIlClic(*finestra, banco, "text3", "20032024", "19032024");
        EXPECT_EQ(documento.mostrata, "20/03/2024");
        EXPECT_TRUE(documento.prontaPerUnaData());
        const DopoIlClic fattura = RiscriviDopoIlClic(*finestra, banco, "dfatt(0)", "15012024", "16012024");
        EXPECT_EQ(fattura.mostrata, "15/01/2024");
        EXPECT_TRUE(fattura.prontaPerUnaData());
        prova::MossaVerso(banco.campo("dfatt(1)"), Qt::TabFocusReason);
        banco.tasto("dfatt(1)", Qt::Key_Tab);
        EXPECT_EQ(banco.testo("dfatt(1)"), "__/__/____");
        banco.premi("command1");
        EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        const auto righe = RigheGiornaleScritte();
        ASSERT_GE(righe.size(), 2u);
        const RecMC& parte = righe.back();
        EXPECT_NE(parte.numeroRegistrazione, numero);
        EXPECT_EQ(parte.dataRegistrazione, "20240321");
        EXPECT_EQ(parte.dataDocumento, "20240319");
        EXPECT_EQ(parte.riferimentoPartita, clienti ? Rossi + "20240116000045" : Bianchi + "20240116F-1");
        EXPECT_EQ(righe[righe.size() - 2].dataDocumento, "20240319");
        EXPECT_TRUE(ContabilitaCoerente());
    }
}

// In a revision F6 leaves the amount as it is (leaving a row's amount sums the rows), the party left proposes
// no counterpart and the description typed is not completed, as the entry window does.
TEST_F(RevisioniIncasso, F6ThePartyAndTheDescriptionTypedChangeNothingElseInTheRevision) {
    const QString numero = Registra(Modulo(LatoIncasso::Clienti, 10000, {{"45", {10000, 0}}}));
    MCIF2 finestra;
    BancoProva banco(finestra, servizi_);
    ASSERT_TRUE(finestra.apriRevisione(numero));
    banco.scrivi("impfatt(0)", "50").tasto("impfatt(0)", Qt::Key_F6);
    EXPECT_EQ(banco.testo("text6"), "100,00");
    banco.esci("impfatt(0)");
    EXPECT_EQ(banco.testo("text6"), "50,00");
    banco.scrivi("text7", "").esci("text7");
    banco.scrivi("text5", "Rossi Mario").esci("text5");
    EXPECT_EQ(banco.testo("text7"), "");
    // The description is not completed from the ones kept.
    banco.scrivi("text4", "Inc");
    EXPECT_EQ(banco.testo("text4"), "Inc");
    MCIF nuova;
    BancoProva bancoNuova(nuova, servizi_);
    bancoNuova.scrivi("text4", "Inc");
    EXPECT_EQ(bancoNuova.testo("text4"), "Incasso fattura");
    EXPECT_TRUE(servizi_.messaggi.size() <= 1u);  // the opening's notice only
}

TEST_F(RevisioniIncasso, APaymentRevisionWritesItsFiveLinesAgainInOrder) {
    ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, 1, Bianchi, "A/1", "20240215", 60000, "");
    ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, 2, Bianchi, "A/2", "20240215", 40000, "");
    const QString numero = Registra(Modulo(LatoIncasso::Fornitori, 98000, {{"A/1", {60000, 0}}, {"A/2", {38000, 2000}}}));
    const auto prima = Linee(numero);
    ASSERT_EQ(prima.size(), 5u);
    MCPF2 finestra;
    BancoProva banco(finestra, servizi_);
    ASSERT_TRUE(finestra.apriRevisione(numero));
    EXPECT_EQ(banco.testo("text5"), "Bianchi srl");
    EXPECT_EQ(banco.testo("nfatt(1)"), "A/2");
    ASSERT_TRUE(finestra.registra());
    EXPECT_EQ(Linee(RigheGiornaleScritte().back().numeroRegistrazione), prima);
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(RevisioniIncasso, TheRevisionRefusesRowsThatDoNotBalanceAndARegistrationChangedMeanwhile) {
    const QString numero = Registra(Modulo(LatoIncasso::Clienti, 10000, {{"1", {6010, 0}}, {"2", {3990, 500}}}));
    MCIF2 finestra;
    BancoProva banco(finestra, servizi_);
    ASSERT_TRUE(finestra.apriRevisione(numero));
    banco.scrivi("impfatt(0)", "60").scrivi("impfatt(1)", "39,5");
    banco.scrivi("text6", "100");
    servizi_.messaggi.clear();
    EXPECT_FALSE(finestra.registra());
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].titolo, "SBILANCIO");
    EXPECT_EQ(servizi_.messaggi[0].testo, "0,50");
    EXPECT_EQ(Linee(numero).size(), 5u);

    // Another workstation changes the registration: the save is refused and writes nothing.
    banco.scrivi("impfatt(0)", "60,1").scrivi("impfatt(1)", "39,9");
    auto& mc = sessione().mc;
    EXPECT_FALSE(ApriMC());
    ASSERT_EQ(mc.trova(RecMC::ChiaveNumeroRegistrazione, numero), 0);
    const QString nome = mc.nome;
    mc.r2 = mc.r;
    mc.r2.descrizione = QStringLiteral("Cambiata");
    ASSERT_EQ(mc.put(nome, PutRiscrivi), 0);
    ChiudiMC();
    servizi_.messaggi.clear();
    EXPECT_FALSE(finestra.registra());
    EXPECT_FALSE(servizi_.messaggi.empty());
    EXPECT_EQ(Linee(numero).size(), 5u);
}

TEST_F(RevisioniIncasso, DeletingAsksNamingTheDueDatesThatStaySettled) {
    const QString numero = Registra(Modulo(LatoIncasso::Clienti, 10000, {{"45", {10000, 0}}}));
    for (int risposta : {risposta::Chiusa, risposta::Si}) {
        MCIF2 finestra;
        BancoProva banco(finestra, servizi_);
        ASSERT_TRUE(finestra.apriRevisione(numero));
        servizi_.messaggi.clear();
        servizi_.risposte = {risposta};
        banco.premi("command6");
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].tipo, 292);
        EXPECT_TRUE(servizi_.messaggi[0].testo.contains("15/02/2024")) << servizi_.messaggi[0].testo.toStdString();
        EXPECT_EQ(Linee(numero).empty(), risposta == risposta::Si);
    }
    EXPECT_EQ(Scadenze()[0].dataSaldo, "20240320");
    EXPECT_TRUE(ContabilitaCoerente());
}

}  // namespace

namespace {

TEST_F(FinestreIncasso, ADepositTypedInItsWindowKeepsTheResidualOpenAndItsRevisionLeavesItAsItIs) {
    MCIFAC finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "20032024").esci("text1");
    banco.scrivi("text2", "12");
    banco.scrivi("text5", "Ros").esci("text5");
    banco.scrivi("text6", "20").esci("text6");
    auto* elenco = banco.campo<QListWidget>("List1");
    ASSERT_EQ(elenco->count(), 3);
    finestra.scegliScadenza(0);
    EXPECT_EQ(banco.testo("text10"), "80,00");
    EXPECT_EQ(banco.testo("text11"), "15/02/2024");
    banco.scrivi("text6", "30").esci("text6");  // the residual follows the amount
    EXPECT_EQ(banco.testo("text10"), "70,00");
    banco.scrivi("text11", "30042024").esci("text11");
    banco.scrivi("text7", "Cassa").esci("text7");
    banco.premi("command1");
    EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    EXPECT_EQ(elenco->count(), 0);
    EXPECT_TRUE(banco.testo("text5").isEmpty());
    auto scadenze = Scadenze();
    EXPECT_EQ(InCentesimi(scadenze[0].importo), 7000);
    EXPECT_EQ(scadenze[0].dataScadenza, "20240430");
    EXPECT_EQ(scadenze[0].chiaveScadenzaConto, Rossi + "20240430");
    EXPECT_TRUE(scadenze[0].dataSaldo.isEmpty());
    const QString numero = RigheGiornaleScritte().front().numeroRegistrazione;

    // Revised as an ordinary collection: written again, the due date keeps its residual.
    MCIF2 revisione;
    BancoProva bancoRevisione(revisione, servizi_);
    ASSERT_TRUE(revisione.apriRevisione(numero));
    EXPECT_EQ(bancoRevisione.testo("text6"), "30,00");
    EXPECT_EQ(bancoRevisione.testo("nfatt(0)"), "45");
    servizi_.messaggi.clear();
    ASSERT_TRUE(revisione.registra());
    scadenze = Scadenze();
    EXPECT_EQ(InCentesimi(scadenze[0].importo), 7000);
    EXPECT_TRUE(scadenze[0].dataSaldo.isEmpty());
    EXPECT_TRUE(ContabilitaCoerente());
}


// Opened as the menu opens them on the 1366x768 screen, the collection and the payment windows lie on the screen
// whole with their list of due dates shown, and the list shows a due date's line whole; a double click on a line
// fills a row.
TEST_F(FinestreIncasso, TheWindowsFitTheScreenWithTheirListShownAndADoubleClickFillsARow) {
    struct Caso {
        const char* nome;
        int larghezzaRiga;
    };
    for (const Caso& caso : {Caso{"MCIF", 64}, Caso{"MCPF", 74}}) {
        SCOPED_TRACE(caso.nome);
        const QString nome = QString::fromLatin1(caso.nome);
        std::unique_ptr<FinestraIncasso> finestra;
        if (nome == QLatin1String("MCIF")) finestra = std::make_unique<MCIF>();
        else finestra = std::make_unique<MCPF>();
        PreparaFinestra(finestra.get(), RegistroFinestre::istanza().regola(nome));
        BancoProva banco(*finestra, servizi_);
        // "Scadenzario" checks the date it leaves, as any button that keeps the window: a date of the year first.
        banco.scrivi("text1", "20032024");
        banco.premi("Command5");
        auto* elenco = banco.campo<QListWidget>("List1");
        ASSERT_TRUE(elenco->isVisible());
        const QRect schermo = finestra->screen()->availableGeometry();
        EXPECT_TRUE(schermo.contains(finestra->frameGeometry())) << finestra->frameGeometry().width() << "x"
                                                                 << finestra->frameGeometry().height();
        EXPECT_GE(elenco->viewport()->width(),
                  QFontMetrics(elenco->font()).horizontalAdvance(QString(caso.larghezzaRiga, u'0')));
        EXPECT_TRUE(banco.campo<QWidget>("command1")->isVisible());
    }

    MCIF finestra;
    PreparaFinestra(&finestra, RegistroFinestre::istanza().regola(QStringLiteral("MCIF")));
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text5", "Rossi Mario").esci("text5");
    banco.premi("Command5");
    auto* elenco = banco.campo<QListWidget>("List1");
    ASSERT_EQ(elenco->count(), 3);
    CliccaRiga(elenco, 0, true);
    EXPECT_EQ(banco.testo("nfatt(0)"), "45");
    EXPECT_EQ(banco.testo("impfatt(0)"), "100,00");
    EXPECT_EQ(banco.testo("text6"), "100,00");
}

}  // namespace

namespace {

// A deposit above the chosen due date, or on an open credit note, shows its residual below zero and is refused as
// leaving no residual; a due date deleted at another workstation after the list was filled, clicked after another
// one was chosen, leaves nothing chosen: the save writes nothing, on neither due date.
TEST_F(FinestreIncasso, TheDepositWindowsRefuseANegativeResidualAndADueDateGoneMeanwhile) {
    const std::pair<const char*, qint64> fornitore[] = {{"20240215", 10000}, {"20240220", -2000}, {"20240301", 5000}};
    for (qint32 n = 1; n <= 3; ++n)
        ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, n, Bianchi, QStringLiteral("F-%1").arg(n),
                       QLatin1String(fornitore[n - 1].first), fornitore[n - 1].second, "");
    ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 4, Rossi, "100048", "20240301", 5000, "");
    struct Caso {
        LatoIncasso lato;
        const char* parte;
        int righe;
        const char* messaggio;
    };
    const Caso casi[] = {{LatoIncasso::Clienti, "Rossi Mario", 4, "NON ESISTE IMPORTO RESIDUO DA INCASSARE"},
                         {LatoIncasso::Fornitori, "Bianchi srl", 3, "NON ESISTE IMPORTO RESIDUO DA PAGARE"}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.parte);
        const bool clienti = caso.lato == LatoIncasso::Clienti;
        auto importi = [&] {
            std::vector<qint64> v;
            if (clienti)
                for (const auto& s : Scadenze()) v.push_back(InCentesimi(s.importo));
            else
                for (const auto& s : TuttiIRecord(sessione().sf, ApriSF, ChiudiSF)) v.push_back(InCentesimi(s.importo));
            return v;
        };
        const std::vector<qint64> prima = importi();
        FinestraAcconto finestra(caso.lato);
        BancoProva banco(finestra, servizi_);
        auto* elenco = banco.campo<QListWidget>("List1");
        banco.scrivi("text1", "20032024").esci("text1");
        banco.scrivi("text6", "120").esci("text6");
        banco.scrivi("text5", caso.parte).esci("text5");
        banco.scrivi("text7", "Cassa").esci("text7");
        ASSERT_EQ(elenco->count(), caso.righe);

        // More than the due date, and a credit note: the residual below zero, refused by its own message.
        for (const auto& [riga, residuo] : {std::pair{0, "-20,00"}, std::pair{1, "-140,00"}}) {
            servizi_.messaggi.clear();
            CliccaRiga(elenco, riga);
            EXPECT_EQ(banco.testo("text10"), residuo);
            banco.premi("command1");
            EXPECT_EQ(banco.ultimoMessaggio(), caso.messaggio);
        }
        EXPECT_TRUE(RigheGiornaleScritte().empty());

        // The last due date chosen, then another deleted elsewhere clicked: no due date chosen any more.
        banco.scrivi("text6", "20").esci("text6");
        CliccaRiga(elenco, caso.righe - 1);
        EXPECT_EQ(banco.testo("text10"), "30,00");
        {
            auto cancella = [](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
                EXPECT_FALSE(apri(Dove::current()));
                EXPECT_EQ(archivio.elimina(QStringLiteral("00000001")), 0);
                chiudi();
            };
            if (clienti) cancella(sessione().sd, ApriSD, ChiudiSD);
            else cancella(sessione().sf, ApriSF, ChiudiSF);
        }
        CliccaRiga(elenco, 0);
        EXPECT_TRUE(elenco->selectedItems().isEmpty());
        servizi_.messaggi.clear();
        banco.premi("command1");
        EXPECT_EQ(banco.ultimoMessaggio(), "NON E' STATA SELEZIONATA LA FATTURA");
        EXPECT_TRUE(RigheGiornaleScritte().empty());
        EXPECT_EQ(importi(), std::vector<qint64>(prima.begin() + 1, prima.end()));
    }
}

// A row double-clicked in one customer's list, then the customer changed: the row is a typed one for the new
// customer, whose due dates it does not name. The collection is written on the new customer and settles
// nothing, with no talk of a due date settled meanwhile.
TEST_F(FinestreIncasso, ARowChosenInAnotherCustomersListCountsAsTypedOnceTheCustomerChanges) {
    ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 4, Verdi, "100050", "20240215", 5000, "");
    MCIF finestra;
    PreparaFinestra(&finestra, RegistroFinestre::istanza().regola(QStringLiteral("MCIF")));
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "20032024").esci("text1");
    banco.scrivi("text5", "Rossi Mario").esci("text5");
    banco.premi("Command5");
    CliccaRiga(banco.campo<QListWidget>("List1"), 0, true);
    ASSERT_EQ(banco.testo("nfatt(0)"), "45");
    banco.scrivi("text5", "Verdi Anna").esci("text5");
    EXPECT_EQ(banco.campo<QListWidget>("List1")->count(), 1);
    banco.scrivi("text7", "Cassa").esci("text7");
    banco.premi("command1");
    EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[1].conto, Verdi);
    EXPECT_EQ(InCentesimi(righe[1].importoAvere), 10000);
    for (const RecSD& s : Scadenze()) EXPECT_EQ(s.dataSaldo, "") << s.numeroFattura.toStdString();  // all stay open
    EXPECT_TRUE(ContabilitaCoerente());
}

// Two invoices due on one day, each collected in part from the list: "&Registra" asks nothing and settles both;
// the due date of the list that no row took stays open.
TEST_F(FinestreIncasso, DueDatesCollectedInPartAreSettledWithoutAQuestion) {
    EXPECT_FALSE(ApriSD());  // no credit notes: the save offers none
    ASSERT_EQ(sessione().sd.elimina(QStringLiteral("00000002")), 0);
    ASSERT_EQ(sessione().sd.elimina(QStringLiteral("00000003")), 0);
    ChiudiSD();
    ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 3, Rossi, "100047", "20240301", 3000, "");
    ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 4, Rossi, "100048", "20240215", 5000, "");
    MCIF finestra;
    PreparaFinestra(&finestra, RegistroFinestre::istanza().regola(QStringLiteral("MCIF")));
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "20032024").esci("text1");
    banco.scrivi("text5", "Rossi Mario").esci("text5");
    banco.premi("Command5");
    auto* elenco = banco.campo<QListWidget>("List1");
    ASSERT_EQ(elenco->count(), 3);
    for (const char* numero : {"45 ", "48 "})
        for (int i = 0; i < elenco->count(); ++i)
            if (elenco->item(i)->text().startsWith(QLatin1String(numero))) CliccaRiga(elenco, i, true);
    ASSERT_EQ(banco.testo("nfatt(1)"), "48");
    banco.scrivi("impfatt(0)", "90").esci("impfatt(0)");
    banco.scrivi("impfatt(1)", "40").esci("impfatt(1)");
    banco.scrivi("text7", "Cassa").esci("text7");
    servizi_.messaggi.clear();
    banco.premi("command1");
    EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    std::map<QString, QString> saldi;
    for (const RecSD& s : Scadenze()) saldi[s.numeroFattura] = s.dataSaldo;
    EXPECT_EQ(saldi, (std::map<QString, QString>{{"100045", "20240320"}, {"100047", ""}, {"100048", "20240320"}}));
    EXPECT_EQ(RigheGiornaleScritte().size(), 3u);
    EXPECT_TRUE(ContabilitaCoerente());
}

// "&Elimina" after fields were typed over: the question names the due dates the registration as saved
// settled, not those the fields would name.
TEST_F(RevisioniIncasso, DeletingAfterTypingOverNamesTheDueDatesTheRegistrationSettled) {
    const QString numero = Registra(Modulo(LatoIncasso::Clienti, 10000, {{"45", {10000, 0}}}));
    struct Caso {
        const char* campo;
        const char* testo;
    };
    for (const Caso& c : {Caso{"text1", "21032024"}, Caso{"text5", "Verdi Anna"}, Caso{"nfatt(0)", "46"}}) {
        SCOPED_TRACE(c.campo);
        MCIF2 finestra;
        BancoProva banco(finestra, servizi_);
        ASSERT_TRUE(finestra.apriRevisione(numero));
        banco.scrivi(c.campo, c.testo).esci(c.campo);
        servizi_.messaggi.clear();
        servizi_.risposte = {risposta::No};
        banco.premi("command6");
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_TRUE(servizi_.messaggi[0].testo.contains("15/02/2024")) << servizi_.messaggi[0].testo.toStdString();
        EXPECT_FALSE(Linee(numero).empty());
    }
}

}  // namespace
