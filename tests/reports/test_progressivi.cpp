// The register counters and print marks: what the window reads, and the corrections it writes (only the
// counters changed, never one moved meanwhile, one that goes down only after a Yes).
#include "schede_prova.h"

#include "banco_prova.h"
#include "reports/contatori/progressivi_contabili.h"
#include "reports/ui/PROGRES.h"

#include <QLabel>
#include <QLineEdit>

using namespace plimo;
using namespace plimo::prova;
using namespace plimo::prova::schede;

namespace {

// Fixture that gives the register counters and print marks known contents before each test. A
// record pairs a number with a text: in the keys prefixed prot and co the tests use the number, in
// regia and regiv the text holds a month, and giornale carries a date as its text.
class Progressivi : public ConSchede {
protected:
    void SetUp() override {
        ConSchede::SetUp();
        QStringList chiavi = {QStringLiteral("giornale")};
        // Four keys for each n from 1 to 9, plus giornale, make 37 records. All are zeroed first,
        // so a key the test doesn't set reads as 0 with an empty text.
        for (int n = 1; n <= 9; ++n)
            chiavi << QStringLiteral("prot%1").arg(n) << QStringLiteral("co%1").arg(n) << QStringLiteral("regia%1").arg(n)
                   << QStringLiteral("regiv%1").arg(n);
        for (const QString& k : chiavi) scrivi(k, 0);
        scrivi(QStringLiteral("prot1"), 12, QStringLiteral("testo"));
        scrivi(QStringLiteral("co2"), 3);
        scrivi(QStringLiteral("regia2"), 0, QStringLiteral("03"));
        scrivi(QStringLiteral("regiv1"), 0, QStringLiteral("12"));
        scrivi(QStringLiteral("giornale"), 40, QStringLiteral("20231231"));
    }
    // Replaces the whole record, so leaving out the text clears the one stored. A failed ASSERT
    // here leaves only this helper; the calling test goes on.
    static void scrivi(const QString& chiave, qint32 valore, const QString& testo = {}) {
        sessione().pr.r2 = RecPR{valore, testo};
        ASSERT_EQ(sessione().pr.put(chiave, PutInserisciOSostituisci), 0);
    }
    // Uses EXPECT because ASSERT can't be used in a function that returns a value.
    static RecPR leggi(const QString& chiave) {
        EXPECT_EQ(sessione().pr.trova(ChiaveNome, chiave), 0);
        return sessione().pr.r;
    }
};

TEST_F(Progressivi, CountersAndMarksAsShown) {
    ProgressiviContabili p;
    ASSERT_EQ(LeggiProgressiviContabili(p), 0);
    // The arrays count from 0 and the keys from 1: prot1 is protocolli[0], and regia2 with text 03
    // is meseAcquisti[1], Marzo.
    EXPECT_EQ(p.protocolli[0], 12);
    EXPECT_EQ(p.corrispettivi[1], 3);
    EXPECT_EQ(p.meseAcquisti[1], "Marzo");
    EXPECT_EQ(p.meseVendite[0], "Dicembre");
    // An empty text gives an empty month name.
    EXPECT_EQ(p.meseAcquisti[0], "");
    EXPECT_EQ(p.giornale, "31/12/2023");
}

TEST_F(Progressivi, OnlyChangedCountersStillHoldingTheirValueAreWritten) {
    ProgressiviContabili letti;
    ASSERT_EQ(LeggiProgressiviContabili(letti), 0);
    ProgressiviContabili nuovi = letti;
    nuovi.protocolli[0] = 20;
    nuovi.corrispettivi[1] = 5;
    nuovi.protocolli[2] = 7;
    const auto variazioni = ContatoriVariati(letti, nuovi);
    ASSERT_EQ(variazioni.size(), 3u);  // receipts first, unchanged keys left out
    EXPECT_EQ(variazioni[0].chiave, "co2");
    EXPECT_EQ(variazioni[1].chiave, "prot1");
    EXPECT_EQ(variazioni[2].chiave, "prot3");

    scrivi(QStringLiteral("prot3"), 9);  // a registration took protocol 9 meanwhile
    // prot3 was read as 0 and now holds 9, so its change to 7 is dropped and its key reported.
    // That isn't an error, and the other two changes are still written.
    const EsitoVariazione esito = ScriviContatori(variazioni);
    EXPECT_FALSE(esito.errore);
    EXPECT_EQ(esito.cambiatiNelFrattempo, QStringList{"prot3"});
    EXPECT_EQ(leggi(QStringLiteral("prot3")).valore, 9);
    const RecPR prot1 = leggi(QStringLiteral("prot1"));
    EXPECT_EQ(prot1.valore, 20);
    // Changing the number must keep the text stored beside it.
    EXPECT_EQ(prot1.testo, "testo");
    EXPECT_EQ(leggi(QStringLiteral("co2")).valore, 5);
}

TEST_F(Progressivi, TheWindowAsksBeforeLoweringACounter) {
    AssicuraApplicazioneFinestre();
    struct Caso {
        std::initializer_list<int> risposte;
        qint32 atteso;
    };
    // Answer 6 is Yes and lowers 12 to 4; 7, which is No, and 0 both leave 12.
    const Caso casi[] = {{{7}, 12}, {{0}, 12}, {{6}, 4}};
    for (const Caso& c : casi) {
        // Restores 12 so that no case depends on the one before it.
        scrivi(QStringLiteral("prot1"), 12, QStringLiteral("testo"));
        PROGRES finestra;
        BancoProva banco(finestra, servizi);
        EXPECT_EQ(banco.campo<QLabel>("ria(2)")->text(), "Marzo");
        EXPECT_EQ(banco.campo<QLabel>("Label2")->text(), "31/12/2023");
        EXPECT_TRUE(banco.campo<QLineEdit>("nprot(1)")->isReadOnly());
        // The counter fields are read-only until this button is pressed.
        banco.premi("Command1");
        banco.scrivi("nprot(1)", "4");
        banco.rispondi(c.risposte).premi("command2");
        EXPECT_EQ(leggi(QStringLiteral("prot1")).valore, c.atteso);
    }
    // "OK" without "&Variazione" writes nothing.
    PROGRES finestra;
    BancoProva banco(finestra, servizi);
    // The window was filled while co2 held 3, so an OK that wrote back its own figures would undo
    // this 8.
    scrivi(QStringLiteral("co2"), 8);
    banco.premi("command2");
    EXPECT_EQ(leggi(QStringLiteral("co2")).valore, 8);
}

}  // namespace
