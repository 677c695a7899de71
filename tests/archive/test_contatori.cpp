// Named counters: raising, locking, and the next free number after a used one.
#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "blocco_altrui.h"
#include "cartella_prova.h"
#include "servizi_prova.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace plimo;

namespace {

// Raises and locks counters kept as rows of the session's `pr` archive, each test in a data folder
// of its own. SetUp chooses the company, which leaves `pr` ready for use; imposta then writes a
// counter through the write buffer `r2`, and valore reads it back through the read buffer `r`.
// Both buffers belong to the session, so what a helper leaves in them is there for the next call.
// In the lock tests a second holder on the same archive plays another workstation.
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
    // The missing counter gives the one message: raising "conto" was silent, and the 7 passed as
    // second argument comes back as the position.
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_TRUE(servizi.messaggi[0].testo.contains("Operazione: lettura dati\rArchivio: progressivi\rPosizione:  7"));
}

TEST_F(Contatori, IncrementaKeepsTheTextOfTheWriteBuffer) {
    imposta("giornale", 3, "20241231");
    // The increment takes the text from `r2`, so the new "mc" row gets this one; otherwise it
    // would get the "20241231" left there by imposta.
    sessione().pr.r2.testo = QStringLiteral("altro");
    IncrementaContatore("mc", 1);
    IncrementaContatore("mc", 1);
    EXPECT_EQ(valore("mc"), 2);
    EXPECT_EQ(sessione().pr.r.testo, "altro");
    EXPECT_EQ(valore("giornale"), 3);
}

TEST_F(Contatori, NuovoNumeroMCSkipsUsedLineNumbers) {
    ASSERT_EQ(ApriMC().stato, stato::FileMancante);  // the plain open creates nothing
    ASSERT_EQ(Archivio<RecMC>::crea(NomeDiArchivio(Ambito::AnnoAzienda, "mc")), 0);
    servizi.messaggi.clear();
    ASSERT_FALSE(ApriMC());
    auto& mc = sessione().mc;
    imposta("mc", 120);
    for (auto n : {"00000121", "00000122"}) ASSERT_EQ(mc.put(n, PutSoloInserimento), 0);
    mc.r2.descrizione = QStringLiteral("riga nuova");
    // The insert is refused, with the new row still in `r2`. From 120 the counter passes 121 and
    // 122, both taken, and the row goes in as 00000123.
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
    ASSERT_EQ(ApriTT().stato, stato::FileMancante);
    ASSERT_EQ(Archivio<RecTT>::crea(NomeDiArchivio(Ambito::AnnoAzienda, "tt")), 0);
    EXPECT_FALSE(ApriTT());
    // Counter "dati" at 4 leads to " 5", which is taken below, so the new row must land on " 6".
    imposta("dati", 4);
    ASSERT_EQ(sessione().tt.put(" 5", PutSoloInserimento), 0);
    ASSERT_EQ(sessione().tt.put(" 5", PutSoloInserimento), stato::NomeEsistente);
    NuovoNumeroTT();
    EXPECT_EQ(sessione().tt.trova(0, " 6"), 0);
    ChiudiTT();
}

TEST_F(Contatori, AccountNumbersComeFromTheLockedCounter) {
    imposta("conto", 50);
    for (const char* atteso : {"00051", "00052"}) {
        QString numero;
        // An ErroreArchivio that tests false means success. The second pass gets 00052 because the
        // first stored 51.
        EXPECT_FALSE(NuovoNumeroConto(numero));
        EXPECT_EQ(numero, atteso);
    }
}

TEST_F(Contatori, ALockHeldElsewhereIsWaitedForOnlyWithNothingHeldAndComesBackInUseWithoutAQuestion) {
    attesaBloccoMs() = 300;
    prova::BloccoAltrui altro(sessione().pr.h, "conto");
    ASSERT_TRUE(altro.preso());
    QElapsedTimer tempo;
    // Nothing held: waited for, then "in use".
    tempo.start();
    EXPECT_EQ(BloccaChiave(sessione().pr.h, "conto"), stato::Bloccato);
    EXPECT_GE(tempo.elapsed(), 300);
    EXPECT_EQ(DatoInUso(), "conto");
    // Starts filled, so that the empty string below proves a refused call clears it.
    QString numero = "x";
    EXPECT_EQ(NuovoNumeroConto(numero).stato, stato::Bloccato);
    EXPECT_EQ(numero, "");
    // A transaction holding a file's write lock, or a write: refused at once.
    {
        Transazione t;
        ASSERT_EQ(sessione().pr.trova(0, "mc"), stato::NonTrovato);
        tempo.start();
        EXPECT_EQ(BloccaChiave(sessione().pr.h, "conto"), stato::Bloccato);
        EXPECT_LT(tempo.elapsed(), 300);
    }
    tempo.start();
    // No lock is named beforehand, so the lambda itself meets the held one; ScriviInOrdine repeats
    // it until the 300 ms are up.
    EXPECT_EQ(ScriviInOrdine({}, [] { return BloccaChiave(sessione().pr.h, "conto"); }), stato::Bloccato);
    EXPECT_LT(tempo.elapsed(), 1000);  // the attempt ran again only while the wait lasted
    EXPECT_TRUE(servizi.messaggi.empty());

    altro.rilascia();
    EXPECT_EQ(BloccaChiave(sessione().pr.h, "conto"), 0);
    ASSERT_EQ(VmxUnlock(sessione().pr.h, "conto"), 0);
    attesaBloccoMs() = 5000;
}

TEST_F(Contatori, AWriteTakesItsNamedLocksInOneOrderAndLeavesThoseItFoundHeld) {
    // Whatever order they are named in: protocol counters, "mc", the other counters, the other records. With
    // "mc" and the account held elsewhere, "mc" is the one found in use.
    auto& pr = sessione().pr;
    // Listed in exactly the reverse of the order they are taken in: "prot1", "mc", "dati", then
    // "00051".
    const std::vector<BloccoPrevisto> blocchi{
        {sessione().pc.h, "00051"}, {pr.h, "dati"}, {pr.h, "mc"}, {pr.h, "prot1"}};
    Handle altro = 0, altroPc = 0;
    ASSERT_EQ(VmxOpen(NomeDiArchivio(Ambito::AnnoAzienda, "pr"), altro), 0);
    ASSERT_EQ(VmxOpen(NomeDiArchivio(Ambito::AnnoAzienda, "pc"), altroPc), 0);
    ASSERT_EQ(VmxLock(altro, "mc"), 0);
    ASSERT_EQ(VmxLock(altroPc, "00051"), 0);
    attesaBloccoMs() = 100;
    EXPECT_EQ(ScriviInOrdine(blocchi, [] { return 0; }), stato::Bloccato);
    // Taking them as listed would have stopped at "00051" instead.
    EXPECT_EQ(DatoInUso(), "mc");
    EXPECT_EQ(VmxLock(altro, "prot1"), 0);  // taken before it, and let go
    // Closing the handles lets go of "mc", "prot1" and "00051", which the next write needs free.
    VmxClose(altro);
    VmxClose(altroPc);

    // A lock the write's caller holds stays held after it.
    ASSERT_EQ(pr.blocca("mc"), 0);
    // Runs while the write holds its locks; a 1 would come back as the result of ScriviInOrdine.
    const auto tenuti = [&] { return BloccoTenuto(pr.h, "prot1") && BloccoTenuto(pr.h, "mc") ? 0 : 1; };
    EXPECT_EQ(ScriviInOrdine(blocchi, tenuti), 0);
    EXPECT_TRUE(BloccoTenuto(pr.h, "mc"));
    EXPECT_FALSE(BloccoTenuto(pr.h, "prot1"));
    (void)pr.sblocca("mc");
    attesaBloccoMs() = 5000;
}

TEST_F(Contatori, ALockReleasedInsideATransactionIsHeldUntilItEnds) {
    Handle altro = 0;
    ASSERT_EQ(VmxOpen(NomeDiArchivio(Ambito::AnnoAzienda, "pr"), altro), 0);
    {
        Transazione t;
        ASSERT_EQ(sessione().pr.blocca("mc"), 0);
        IncrementaContatore("mc", 1);
        // The raised value is not committed yet: if the lock went now, another workstation could
        // read the old counter and hand out the same number.
        sessione().pr.sblocca("mc");
        EXPECT_EQ(VmxLock(altro, "mc"), stato::Bloccato);
        ASSERT_EQ(t.commit(), 0);
    }
    EXPECT_EQ(VmxLock(altro, "mc"), 0);
    VmxClose(altro);
}
