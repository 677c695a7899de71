// The archive upgrades of the company choice and the show-once information windows.
#include "avvio_prova.h"
#include "guasti_prova.h"

#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/rapporto_errori.h"
#include "companies/file_di_una_riga.h"
#include "companies/informazioni.h"
#include "companies/nuova_azienda.h"
#include "companies/ui/info5.h"
#include "companies/ui/sugger6.h"
#include "common/ui/registro_finestre.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

using namespace plimo;

namespace {

// Each test starts with the company already chosen through ConfermaScelta, which leaves the
// session's archives ready to be read and altered directly.
class Aggiornamenti : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ConfermaScelta("Azienda di prova", installazione.anno, dialoghi), EsitoScelta::Fatta);
    }
    NomeArchivio nome(const char* tag) { return NomeDiArchivio(Ambito::AnnoAzienda, tag); }
    // An empty version removes the record instead of storing an empty text, which stands for
    // archives with no version recorded. A failed ASSERT here ends only this helper, not the test
    // that called it.
    void impostaVersione(const QString& versione) {
        auto& pr = sessione().pr;
        if (versione.isEmpty()) {
            const int s = pr.elimina("versione").stato;
            ASSERT_TRUE(s == 0 || s == 1);
            return;
        }
        pr.r2 = RecPR{};
        pr.r2.testo = versione;
        ASSERT_EQ(pr.put("versione", PutInserisciOSostituisci), 0);
    }
    // A journal of three lines, and one deferred-VAT purchase item dated and one not.
    void riempi() {
        Archivio<RecMC> mc;
        ASSERT_EQ(mc.apri(nome("mc")), 0);
        // The three lines are dated 20260101 to 20260103 with amounts 10.5, 21 and 31.5; their
        // names are made from 10, 20 and 30.
        for (int i = 1; i <= 3; ++i) {
            mc.r2 = RecMC{};
            mc.r2.dataRegistrazione = "2026010" + QString::number(i);
            mc.r2.conto = "00011";
            mc.r2.importoDare = 10.5 * i;
            mc.r2.descrizione = QStringLiteral("riga %1").arg(i);
            mc.r2.chiaveData = mc.r2.dataRegistrazione + "x";
            ASSERT_EQ(mc.put(NomeOttoCifre(i * 10), PutSoloInserimento), 0);
        }
        // The journal must be closed before an upgrade, because one held open cannot be replaced.
        mc.chiudi();
        EXPECT_FALSE(ApriIF());
        auto& fornitori = sessione().if_;
        fornitori.r2 = RecIF{};
        fornitori.r2.dataDocumento = "20260105";
        ASSERT_EQ(fornitori.put("00000001", PutSoloInserimento), 0);
        // The record is not cleared between the two writes, so the second item keeps the document
        // date 20260105 and gains a registration date of its own. The first has none, and that is
        // the gap the upgrade must fill.
        fornitori.r2.dataRegistrazione = "20260110";
        ASSERT_EQ(fornitori.put("00000002", PutSoloInserimento), 0);
        ChiudiIF();
    }
    // Turns the journal into one text per line, in name order, so two moments can be compared
    // whole; the first line ends "20260101|10.5|riga 1". A failed opening or reading adds a text
    // of its own, so it shows up against a good listing.
    QStringList giornale() {
        Archivio<RecMC> mc;
        QStringList righe;
        if (mc.apri(nome("mc")) != 0) return {"non aperto"};
        const ErroreArchivio s = mc.scorri(ChiaveNome, [&](const RecMC& r) {
            righe << mc.nome + "|" + r.dataRegistrazione + "|" + QString::number(r.importoDare) + "|" + r.descrizione;
            return true;
        });
        mc.chiudi();
        if (s) righe << "errore di lettura";
        return righe;
    }
    QString dataRegistrazioneIF(const QString& nomeRecord) {
        EXPECT_FALSE(ApriIF());
        EXPECT_EQ(sessione().if_.trova(0, nomeRecord), 0);
        // The date is copied before the archive is closed, so the result does not depend on the
        // record buffer afterwards.
        const QString data = sessione().if_.r.dataRegistrazione;
        ChiudiIF();
        return data;
    }

    // Members are built in this order and destroyed in reverse, so the folder and services exist
    // before the recording window and outlast it.
    prova::AziendaDiProva installazione;
    prova::FinestraProva finestra;
    prova::DialoghiProva dialoghi;
};

// Counts the journal rebuilds through the progress it reports.
struct Conta : AvanzamentoAggiornamento {
    int ricostruzioni = 0;
    void inizio(int) override { ++ricostruzioni; }
};

}  // namespace

TEST_F(Aggiornamenti, TheVersionDecidesWhichStepsRun) {
    struct Caso {
        QString versione;
        bool giornale;
        bool dateIva;
    };
    // No version, or 6.5.3, needs both steps; 7.0.5 needs only the dates; from 7.1.12 on neither
    // runs. The journal limit therefore lies above 6.5.3 and no higher than 7.0.5, and the date
    // limit above 7.0.5 and no higher than 7.1.12.
    const Caso casi[] = {
        {"", true, true},        {"6.5.3", true, true},   {"7.0.5", false, true},
        {"7.1.12", false, false}, {"8.0.10", false, false}, {"8.0.14", false, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.versione.toStdString());
        impostaVersione(c.versione);
        EXPECT_FALSE(ApriIF());
        sessione().if_.r2 = RecIF{};
        sessione().if_.r2.dataDocumento = "20260301";
        // Replacing the record matters: an earlier pass may have filled its registration date, and
        // this puts it back to empty before the next version is tried.
        ASSERT_EQ(sessione().if_.put("00000009", PutInserisciOSostituisci), 0);
        ChiudiIF();
        Conta conta;
        EXPECT_FALSE(AggiornaArchivi(&conta));
        EXPECT_EQ(conta.ricostruzioni, c.giornale ? 1 : 0);
        EXPECT_EQ(dataRegistrazioneIF("00000009"), c.dateIva ? "20260301" : "");
    }
    // The version is split at its first point and both parts are read as numbers: "7.0.5" gives a
    // coda of 0.5.
    EXPECT_EQ(AnalizzaVersione("7.0.5").coda, 0.5);
    EXPECT_EQ(AnalizzaVersione("8.0.14").maggiore, 8.0);
}

TEST_F(Aggiornamenti, TheRebuildKeepsEveryLineAndTheStepsFillWhatIsMissing) {
    riempi();
    const QStringList prima = giornale();
    ASSERT_EQ(prima.size(), 3);
    // Missing company archives and predefined accounts come back.
    ASSERT_EQ(VmxKill(NomeDiArchivio(Ambito::Azienda, "cx")), 0);
    ASSERT_EQ(sessione().pc.elimina("00026"), 0);
    ASSERT_EQ(sessione().pr.elimina("isf"), 0);
    // VAT rows: "25" missing, "30" already used.
    auto& civa = sessione().civa;
    // All eleven rows are cleared, whether or not the installation wrote them, so row 30 can then
    // be inserted as new and the others must come from the upgrade.
    for (int riga = 25; riga <= 35; ++riga) {
        const int tolta = civa.elimina(QString::number(riga)).stato;
        ASSERT_TRUE(tolta == stato::Ok || tolta == stato::NonTrovato) << riga;
    }
    civa.r2 = RecCIVA{};
    civa.r2.codice = "MIO";
    ASSERT_EQ(civa.put("30", PutSoloInserimento), 0);

    // With no version recorded every step runs, so one call covers the journal, the dates, the
    // missing archive, the accounts and the VAT rows.
    impostaVersione("");
    EXPECT_FALSE(AggiornaArchivi());
    EXPECT_EQ(giornale(), prima);
    EXPECT_EQ(dataRegistrazioneIF("00000001"), "20260105");
    // The item that already had a registration date keeps it: the step fills empty dates and does
    // not overwrite.
    EXPECT_EQ(dataRegistrazioneIF("00000002"), "20260110");
    EXPECT_TRUE(ArchivioEsiste(NomeDiArchivio(Ambito::Azienda, "cx")));
    EXPECT_EQ(sessione().pc.trova(0, "00026"), 0);
    EXPECT_EQ(sessione().pr.trova(0, "isf"), 0);
    for (int riga = 25; riga <= 35; ++riga) EXPECT_EQ(civa.trova(0, QString::number(riga)), 0) << riga;
    ASSERT_EQ(civa.trova(0, "30"), 0);
    // Row 30 was taken by another code, and the upgrade must leave it alone while filling the rows
    // around it.
    EXPECT_EQ(civa.r.codice, "MIO");
}

TEST_F(Aggiornamenti, AnInterruptedUpgradeLeavesTheArchivesAsTheyWereAndRunsAgain) {
    riempi();
    const QStringList prima = giornale();
    impostaVersione("");
    // Another window of this workstation has the journal open: it cannot be replaced.
    Archivio<RecMC> inUso;
    ASSERT_EQ(inUso.apri(nome("mc")), 0);
    installazione.servizi.messaggi.clear();
    // A failed upgrade does not refuse the company: the choice still ends as Fatta, and the
    // failure is told by a message.
    EXPECT_EQ(ConfermaScelta("Azienda di prova", installazione.anno, dialoghi), EsitoScelta::Fatta);
    inUso.chiudi();

    ASSERT_FALSE(installazione.servizi.messaggi.empty());
    EXPECT_EQ(installazione.servizi.messaggi.back().titolo, "Errore (aggiorna mc)");
    EXPECT_EQ(installazione.servizi.messaggi.back().tipo, 48);
    EXPECT_EQ(giornale(), prima);
    QString versione;
    EXPECT_FALSE(LeggiVersioneArchivi(versione));
    // The version must stay unrecorded after a failure, since that is what makes the next choice
    // try the upgrade again.
    EXPECT_TRUE(versione.isEmpty());

    Conta conta;
    // Hands the counter to ConfermaScelta through the dialogs, so rebuilds are counted on the path
    // the program takes. The pointer has no initial value and must be set before the first choice.
    struct ConAvanzamento : prova::DialoghiProva {
        AvanzamentoAggiornamento* a;
        AvanzamentoAggiornamento* avanzamento() override { return a; }
    } dialoghiConta;
    dialoghiConta.a = &conta;
    EXPECT_EQ(ConfermaScelta("Azienda di prova", installazione.anno, dialoghiConta), EsitoScelta::Fatta);
    EXPECT_EQ(conta.ricostruzioni, 1);
    EXPECT_FALSE(LeggiVersioneArchivi(versione));
    EXPECT_EQ(versione, VersioneArchivi);
    EXPECT_EQ(giornale(), prima);

    // Upgraded: the next choice rebuilds nothing.
    EXPECT_EQ(ConfermaScelta("Azienda di prova", installazione.anno, dialoghiConta), EsitoScelta::Fatta);
    // The count is still 1 because the second choice recorded VersioneArchivi, which tells the
    // third that nothing is left to do.
    EXPECT_EQ(conta.ricostruzioni, 1);
}

TEST_F(Aggiornamenti, EveryCutOfTheJournalRebuildLeavesTheFilesAsTheyWereAndIsReported) {
    riempi();
    const QStringList righe = giornale();
    const QString dati = installazione.cartella.percorso();
    // The action passes the rebuild's error to ControllaStato, which reports it, and returns true
    // only when there was none.
    EXPECT_TRUE(prova::OgniChiamataTagliata(dati, installazione.servizi, [] {
        const ErroreArchivio e = AggiornaMC();
        ControllaStato(e);
        return !e;
    }));
    EXPECT_EQ(giornale(), righe);
}

TEST_F(Aggiornamenti, TheInformationWindowsShowUntilTurnedOff) {
    const QString dati = installazione.cartella.percorso();
    EXPECT_TRUE(DaMostrare(Informazione::Sugger6));
    EXPECT_TRUE(DaMostrare(Informazione::Info5));
    // A single "n" is enough to silence Sugger6 but not Info5, so only the latter is offered
    // below.
    ScriviRigaDiTesto(dati + "sugg5.dat", "n");
    ScriviRigaDiTesto(dati + "sugg5y.dat", "n");
    // Drops whatever the choice made in SetUp may have shown, so the list holds this offer alone.
    dialoghi.mostrati.clear();
    OffriInformazioni(dialoghi);
    EXPECT_EQ(dialoghi.mostrati, QStringList{"INFO5"});  // its flag needs "nn"

    // Without its file the note counts as not yet turned off, which the next block needs.
    QFile::remove(dati + "sugg5.dat");
    {
        SUGGER6 nota;  // closed without OK, or OK without the tick: shown again
        nota.show();
        nota.findChild<QPushButton*>("command1")->click();
        EXPECT_TRUE(DaMostrare(Informazione::Sugger6));
        EXPECT_TRUE(TestoNotaAggiornamento().startsWith(
            "MODIFICHE IVA PER CASSA (iva ad esigibilità e detraibilità differita)\r\n"));
        EXPECT_EQ(TestoNotaAggiornamento().count("\r\n"), 52);
    }
    {
        // Placed as the company choice places it, the note stays on a 1366x768 screen with room for a title bar.
        SUGGER6 nota;
        PreparaFinestra(&nota, {Posto::Centro});
        nota.show();
        QCoreApplication::processEvents();
        const QRect schermo = nota.screen()->availableGeometry();
        // The whole frame must fit below a strip of 30 pixels at the top: on a screen with 768
        // available, within the lower 738. The minimum height may then be at most 384.
        EXPECT_TRUE(schermo.adjusted(0, 30, 0, 0).contains(nota.frameGeometry()));
        EXPECT_LE(nota.minimumSizeHint().height(), schermo.height() / 2);  // it gives way on a smaller screen
        EXPECT_GE(nota.height(), 500);                                     // and asks for room to read
    }
    {
        SUGGER6 nota;
        nota.findChild<QCheckBox*>("Check1")->setChecked(true);
        // The tick is saved by the OK click, even though this window was never shown.
        nota.findChild<QPushButton*>("command1")->click();
        EXPECT_FALSE(DaMostrare(Informazione::Sugger6));
    }
    {
        INFO5 info;
        info.show();
        auto* immagine = info.findChild<QLabel*>("Image1");
        // A release of the left button alone is sent straight to the picture, and that must be
        // enough to open the page. The test services record the address, and the window stays
        // open.
        QMouseEvent clic(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(immagine, &clic);
        EXPECT_EQ(installazione.servizi.documentiAperti, std::vector<QString>{IndirizzoInformazioni()});
        EXPECT_TRUE(info.isVisible());
        info.findChild<QCheckBox*>("Check1")->setChecked(true);
        info.findChild<QPushButton*>("command1")->click();
        EXPECT_FALSE(DaMostrare(Informazione::Info5));
    }
    // The tick replaced the single "n" written at the start with the "nn" that turns Info5 off.
    EXPECT_EQ(LeggiElementoDiTesto(dati + "sugg5y.dat"), "nn");
}
