// Named counters: raising, locking, and the next free number after a used one.
#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "blocco_altrui.h"
#include "cartella_prova.h"
#include "servizi_prova.h"

#include <gtest/gtest.h>

using namespace plimo;

namespace {

struct Contatori : ::testing::Test {
    prova::ServiziProva servizi;
    prova::CartellaProva cartella;
    void SetUp() override { cartella.scegliAzienda(); }
    void imposta(const QString& nome, qint32 valore, const QString& testo = {}) {
        sessione().pr.r2 = RecPR{valore, testo};
        ASSERT_EQ(sessione().pr.put(nome, PutInserisciOSostituisci), 0);
    }
    qint32 valore(const QString& nome) {
        EXPECT_EQ(sessione().pr.trova(0, nome), 0);
        return sessione().pr.r.valore;
    }
};

}  // namespace

TEST_F(Contatori, IncrementaRaisesByOneAndAMissingCounterStartsFromZero) {
    imposta("conto", 50);
    EXPECT_EQ(IncrementaContatore("conto", 1), 51);
    EXPECT_EQ(valore("conto"), 51);
    EXPECT_EQ(IncrementaContatore("nuovo", 7), 1);  // reported as not found, then written
    EXPECT_EQ(valore("nuovo"), 1);
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_TRUE(servizi.messaggi[0].testo.contains("Operazione: lettura dati\rArchivio: progressivi\rPosizione:  7"));
}

TEST_F(Contatori, IncrementaKeepsTheTextOfTheWriteBuffer) {
    imposta("giornale", 3, "20241231");
    sessione().pr.r2.testo = QStringLiteral("altro");
    IncrementaContatore("mc", 1);
    IncrementaContatore("mc", 1);
    EXPECT_EQ(valore("mc"), 2);
    EXPECT_EQ(sessione().pr.r.testo, "altro");
    EXPECT_EQ(valore("giornale"), 3);
}

TEST_F(Contatori, NuovoNumeroMCSkipsUsedLineNumbers) {
    ApriMC();
    ASSERT_EQ(statoArchivio(), stato::FileMancante);  // the plain open creates nothing
    ASSERT_EQ(Archivio<RecMC>::crea(NomeDiArchivio(Ambito::AnnoAzienda, "mc")), 0);
    servizi.messaggi.clear();
    ApriMC();
    ASSERT_EQ(statoArchivio(), 0);
    auto& mc = sessione().mc;
    imposta("mc", 120);
    for (auto n : {"00000121", "00000122"}) ASSERT_EQ(mc.put(n, PutSoloInserimento), 0);
    mc.r2.descrizione = QStringLiteral("riga nuova");
    ASSERT_EQ(mc.put("00000121", PutSoloInserimento), stato::NomeEsistente);
    NuovoNumeroMC();
    EXPECT_EQ(statoArchivio(), 0);
    EXPECT_EQ(valore("mc"), 123);
    ASSERT_EQ(mc.trova(0, "00000123"), 0);
    EXPECT_EQ(mc.r.descrizione, "riga nuova");
    ChiudiMC();
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(Contatori, NumbersOfSavedAndRegisterRowsHaveALeadingBlank) {
    EXPECT_EQ(NomeConSpazio(7), " 7");
    EXPECT_EQ(NomeOttoCifre(123), "00000123");
    ApriTT();
    ASSERT_EQ(Archivio<RecTT>::crea(NomeDiArchivio(Ambito::AnnoAzienda, "tt")), 0);
    ApriTT();
    imposta("dati", 4);
    ASSERT_EQ(sessione().tt.put(" 5", PutSoloInserimento), 0);
    ASSERT_EQ(sessione().tt.put(" 5", PutSoloInserimento), stato::NomeEsistente);
    NuovoNumeroTT();
    EXPECT_EQ(sessione().tt.trova(0, " 6"), 0);
    ChiudiTT();
}

TEST_F(Contatori, AccountNumbersComeFromTheLockedCounter) {
    imposta("conto", 50);
    EXPECT_EQ(NuovoNumeroConto(1), "00051");
    EXPECT_EQ(NuovoNumeroConto(1), "00052");
}

TEST_F(Contatori, ALockHeldElsewhereAsksTheUserAndCanBeGivenUp) {
    attesaBloccoMs() = 50;
    {
        prova::BloccoAltrui altro(sessione().pr.h, "conto");
        ASSERT_TRUE(altro.preso());
        servizi.risposte = {6, 7};  // try again once, then give up
        EXPECT_EQ(BloccaChiave(sessione().pr.h, "conto"), stato::Bloccato);
        ASSERT_EQ(servizi.messaggi.size(), 2u);
        EXPECT_EQ(servizi.messaggi[0].tipo, 36);
        servizi.risposte = {0};  // closing the question gives up too
        EXPECT_EQ(NuovoNumeroConto(1), "");
    }
    EXPECT_EQ(BloccaChiave(sessione().pr.h, "conto"), 0);
    ASSERT_EQ(VmxUnlock(sessione().pr.h, "conto"), 0);

    // Inside a transaction nothing is asked: the refusal comes back and the box follows the rollback.
    prova::BloccoAltrui altro(sessione().pr.h, "conto");
    ASSERT_TRUE(altro.preso());
    servizi.messaggi.clear();
    {
        Transazione t;
        EXPECT_EQ(BloccaChiave(sessione().pr.h, "conto"), stato::Bloccato);
        EXPECT_TRUE(servizi.messaggi.empty());
    }
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].tipo, tipo_messaggio::Avviso);
    attesaBloccoMs() = 5000;
}

TEST_F(Contatori, ALockReleasedInsideATransactionIsHeldUntilItEnds) {
    Handle altro = 0;
    ASSERT_EQ(VmxOpen(NomeDiArchivio(Ambito::AnnoAzienda, "pr"), altro), 0);
    {
        Transazione t;
        ASSERT_EQ(sessione().pr.blocca("mc"), 0);
        IncrementaContatore("mc", 1);
        ASSERT_EQ(sessione().pr.sblocca("mc"), 0);
        EXPECT_EQ(VmxLock(altro, "mc"), stato::Bloccato);
        ASSERT_EQ(t.commit(), 0);
    }
    EXPECT_EQ(VmxLock(altro, "mc"), 0);
    VmxClose(altro);
}
