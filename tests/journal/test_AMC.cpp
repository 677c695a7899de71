// The journal revision window driven through its fields: the dates and a filter fill the list, "&Varia" opens
// the generic movement's revision on the chosen registration, and refuses, asks or cancels by its kind.
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"
#include "guasti_prova.h"
#include "prima_nota_prova.h"

#include "common/posting/registrazione.h"
#include "common/ui/registro_finestre.h"
#include "journal/ui/AMC.h"
#include "journal/ui/MCMG.h"
#include "journal/ui/finestra_revisione.h"

#include <QCoreApplication>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Drives the AMC window by field name through BancoProva against a temporary company folder, with
// messages and scripted answers passing through servizi_. SetUp posts one generic movement of 1000
// cents and registers its revision window, so the list has something to open. A test enters both
// dates, which fill List1, chooses a row and presses command2; it then reads the messages, the
// list, the window registry or the folder. The session and the window registry are reached through
// global accessors, so TearDown undoes what SetUp registered.
class FinestraAMC : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        Sessione& s = sessione();
        s.mascheraDataAnno = QStringLiteral("__/__/2024");
        s.dataOdierna = QStringLiteral("15/03/2024");
        // MCMG2 is the one revision window registered here. The purchase invoice of the last test
        // has none registered by this fixture and meets the "non ancora disponibile" message.
        RegistroFinestre::istanza().registra(QStringLiteral("MCMG2"), &CreaRevisione<MCMG2>);
        // Without waiting, command2 returns while the revision window is still open, so the test
        // can go on and inspect it.
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(true);
        Registrazione mg = MovimentoGenerico({Movimento(Cassa, 1000, 0, "cassa"), Movimento(Affitti, 0, 1000)});
        const EsitoRegistrazione esito = ScriviRegistrazione(mg);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // company without its movement.
        ASSERT_EQ(esito.esito, EsitoScrittura::Registrata);
        movimento_ = esito.numeroRegistrazione;
    }
    void TearDown() override {
        RegistroFinestre& registro = RegistroFinestre::istanza();
        // The window is closed before its factory is removed. It may be absent, since not each
        // test opens it.
        if (QWidget* w = registro.finestra(QStringLiteral("MCMG2"))) ChiudiFinestra(w);
        // No event loop runs between tests, so a window waiting on deleteLater would outlive this
        // one; the deferred deletions are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        registro.rimuovi(QStringLiteral("MCMG2"));
        registro.impostaModaleSenzaAttesa(false);
    }

    static QListWidget* Lista(BancoProva& banco) { return banco.campo<QListWidget>(QStringLiteral("List1")); }
    // Finds the row by the registration number kept in Qt::UserRole and stops at the first match,
    // a line of the registration. ADD_FAILURE does not end the test, so after a miss the caller
    // goes on with the selection unchanged.
    static void Scegli(BancoProva& banco, const QString& numero) {
        QListWidget* lista = Lista(banco);
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->data(Qt::UserRole).toString() == numero) return lista->setCurrentRow(i);
        ADD_FAILURE() << "no row of registration " << numero.toStdString();
    }

    // Members are destroyed in reverse order and after TearDown, so the folder is still there
    // while the revision window is being closed.
    ServiziProva servizi_;
    CartellaProva cartella_;
    QString movimento_;
};

// One window serves the whole test, so each step starts from the dates, filter and message count
// the previous one left.
TEST_F(FinestraAMC, DatesAndAFilterFillTheListAndVariaOpensTheRevisionOfTheChosenMovement) {
    ScriviLinee("fv", "20240215", 0, {{Rossi, 1000, 0, "Fattura", "000045"}, {Vendite, 0, 1000, "Fattura", "000045"}});
    AMC finestra;
    BancoProva banco(finestra, servizi_);
    QListWidget* lista = Lista(banco);
    EXPECT_EQ(banco.testo("Label3").left(18), " Data  N. doc.    ");
    EXPECT_EQ(banco.testo("Option1"), "Tutti");

    // Nothing chosen, then a separator chosen.
    banco.premi("command2");
    EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8("Non è stato scelto un articolo"));
    EXPECT_EQ(servizi_.messaggi.back().titolo, "Errore");

    banco.scrivi("text1", "01012024").esci("text1");
    banco.scrivi("text2", "31122024").esci("text2");
    EXPECT_EQ(lista->count(), 6);  // two registrations of two lines, each after its separator
    lista->setCurrentRow(0);
    banco.premi("command2");
    // The text is the same as for the first refusal; the count rising from 1 to 2 is what proves
    // that the separator was refused as well.
    EXPECT_EQ(servizi_.messaggi.size(), 2u);
    EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8("Non è stato scelto un articolo"));

    // A to-date before the from-date takes the from-date: one day listed.
    banco.scrivi("text1", "15022024").esci("text1");
    banco.scrivi("text2", "01022024").esci("text2");
    // 01/02 comes before 15/02, so the field itself is rewritten to 15/02. The three rows are then
    // the separator and the two lines of the sales invoice.
    EXPECT_EQ(banco.testo("text2"), "15/02/2024");
    EXPECT_EQ(lista->count(), 3);

    // The filter of generic movements over the whole year.
    banco.scrivi("text1", "01012024").esci("text1");
    banco.scrivi("text2", "31122024").esci("text2");
    banco.premi("Option9");
    ASSERT_EQ(lista->count(), 3);
    EXPECT_TRUE(lista->item(1)->text().contains(QStringLiteral("Cassa")));

    // "Dalla data" only in the working year; "Alla data" in any year.
    banco.scrivi("text1", "01012023").esci("text1");
    banco.scrivi("text2", "31012025").esci("text2");
    EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8("La data inserita non è valida"));
    // A refused from-date leaves the list empty instead of showing the rows of the previous range.
    EXPECT_EQ(lista->count(), 0);
    banco.scrivi("text1", "01012024").esci("text1");
    banco.scrivi("text2", "31012025").esci("text2");
    // Still the three earlier messages: two refusals of the choice and one of the 2023 date.
    // 31/01/2025 was therefore accepted.
    EXPECT_EQ(servizi_.messaggi.size(), 3u);
    ASSERT_EQ(lista->count(), 3);

    // Row 2 is the movement's second line. Choosing it still opens the whole registration, whose
    // first line shows "cassa" in cell (0, 1).
    lista->setCurrentRow(2);
    banco.premi("command2");
    EXPECT_EQ(servizi_.messaggi.size(), 3u);
    auto* revisione = qobject_cast<FinestraRegistrazione*>(RegistroFinestre::istanza().finestra(QStringLiteral("MCMG2")));
    ASSERT_NE(revisione, nullptr);
    EXPECT_EQ(revisione->cella(0, 1), "cassa");
    // The number of the chosen registration must not stay behind in the shared session once the
    // revision has been opened.
    EXPECT_TRUE(sessione().numeroRegistrazione.isEmpty());
    EXPECT_EQ(lista->count(), 3);  // rebuilt with the same dates and filter
    EXPECT_TRUE(finestra.isVisible());
}

// Entered by Tab, "Dalla data" starts from the year's mask and, left untouched, is today at once; "Alla data"
// left untouched takes it, and the list is of that day.
TEST_F(FinestraAMC, DatesLeftUntouchedAreTodayAndThenTheFromDate) {
    ScriviLinee("mg", "20240315", 0, {{Cassa, 500, 0}, {Affitti, 0, 500}});
    AMC finestra;
    BancoProva banco(finestra, servizi_);
    // Focus moves by Tab need an active window, and the activation takes effect once the pending
    // events are processed.
    finestra.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.tab("text1", 1), (QStringList{"text1", "text2"}));
    EXPECT_EQ(banco.testo("text1"), "15/03/2024");
    EXPECT_EQ(banco.testo("text2"), "__/__/2024");
    EXPECT_EQ(Lista(banco)->count(), 0);
    banco.tasto("text2", Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.testo("text2"), "15/03/2024");
    EXPECT_EQ(Lista(banco)->count(), 2);  // the movement of today alone, at the start: no separator above it
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list of messages.
    EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
}

TEST_F(FinestraAMC, VariaRefusesAsksOrCancelsByTheKindOfTheRegistration) {
    Sessione& s = sessione();
    const QString documenti = ScriviLinee("fv", "20240301", 1, {{Rossi, 100, 0}, {Vendite, 0, 100}});
    const QString acquisto = ScriviLinee("fa", "20240302", 0, {{Spese, 100, 0}, {Bianchi, 0, 100}});
    ScriviFineAnno({"n", "", "", "", "", ""});
    const QString chiusura = ScriviLinee("ce", "20241231", 0, {{Spese, 0, 100}, {Affitti, 100, 0}});
    struct Caso {
        QString numero;
        std::vector<int> risposte;
        const char* messaggio;
        const char* titolo;
        bool chiude;
        bool annulla;
    };
    // The cases share the same registrations, so the answer that really cancels (6, "Sì") comes
    // last. A refusal leaves the window open, while the question closes it whatever the answer; 7
    // and 0 both leave the archives unchanged.
    const Caso casi[] = {
        {documenti, {}, "La registrazione è stata effettuata con l'emissione documenti", "Attenzione", false, false},
        {acquisto, {}, "Finestra di revisione non ancora disponibile", "Attenzione", false, false},
        {chiusura, {7}, "Si vogliono annullare le registrazioni della chiusura conti economici ?", "ATTENZIONE", true, false},
        {chiusura, {0}, "Si vogliono annullare le registrazioni della chiusura conti economici ?", "ATTENZIONE", true, false},
        {chiusura, {6}, "Si vogliono annullare le registrazioni della chiusura conti economici ?", "ATTENZIONE", true, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        // Taken before the window exists, so the comparison also covers anything that opening it
        // or filling its list might write.
        const std::string prima = IstantaneaCartella(cartella_.percorso());
        servizi_.messaggi.clear();
        AMC finestra;
        BancoProva banco(finestra, servizi_);
        banco.scrivi("text1", "01012024").esci("text1");
        banco.scrivi("text2", "31122024").esci("text2");
        Scegli(banco, c.numero);
        servizi_.risposte.assign(c.risposte.begin(), c.risposte.end());
        banco.premi("command2");
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(servizi_.messaggi[0].titolo, QString::fromUtf8(c.titolo));
        if (!c.risposte.empty()) {
            EXPECT_EQ(servizi_.messaggi[0].tipo, 292);
        }
        EXPECT_EQ(finestra.isVisible(), !c.chiude);
        EXPECT_EQ(IstantaneaCartella(cartella_.percorso()) != prima, c.annulla);
        EXPECT_TRUE(s.numeroRegistrazione.isEmpty());
    }
    // The marker was "n" before the loop; the one confirmed cancellation emptied it.
    EXPECT_TRUE(LeggiFineAnno().chiusuraEconomiciFatta.isEmpty());
    EXPECT_TRUE(ContabilitaCoerente());
}

}  // namespace
