// Entry checks and memories: the row check, the warnings on printed registers and journal, the description
// memory with its completion, and the counterpart memory.
#include "azienda_prova.h"
#include "archive/record_manager.h"
#include "common/controlli/avvisi_stampa.h"
#include "common/controlli/controllo_righe.h"
#include "common/controlli/memorie.h"

using namespace plimo;
using namespace plimo::prova;

namespace {

struct Controlli : ::testing::Test {
    ServiziProva servizi;
    CartellaProva cartella;
    void SetUp() override { cartella.scegliAzienda(); }
    // Replaces a counter already there, so a test can set the same name twice, as happens with the
    // journal's below. A failed write leaves only this helper, and the test goes on.
    void contatore(const QString& nome, const QString& testo) {
        sessione().pr.r2 = RecPR{0, testo};
        ASSERT_EQ(sessione().pr.put(nome, PutInserisciOSostituisci), 0);
    }
};

}  // namespace

TEST_F(Controlli, TheRowCheckRunsEachPassOverAllRowsBeforeTheNext) {
    struct Caso {
        std::function<void(RigheDaControllare&)> righe;
        const char* messaggio;
        qint16 riga, campo;
    };
    // The first case proves the order: row 2 has an account without an amount, yet row 5 is
    // reported, because the pass for amounts without an account covers all the rows first. Going
    // row by row would stop at row 2. The expected campo is 1 when the account is missing and 2
    // when the amount is at fault.
    const Caso casi[] = {
        {[](RigheDaControllare& r) {
             r.dareRighe[5] = Importo::daCentesimi(1000);
             r.contiRighe[2] = "00055";
         },
         "E' STATO INSERITO UN IMPORTO MA NON IL CONTO", 5, 1},
        {[](RigheDaControllare& r) {
             r.contiRighe[3] = "00055";
             r.contiRighe[7] = "00057";
             r.dareRighe[7] = Importo::daCentesimi(500);
             r.avereRighe[7] = Importo::daCentesimi(500);
         },
         "E' STATO INSERITO UN CONTO MA NON L'IMPORTO", 3, 2},
        {[](RigheDaControllare& r) {
             // Debit and credit are equal, so the rows balance and the refusal can come only from
             // both sides being filled.
             r.contiRighe[7] = "00057";
             r.dareRighe[7] = Importo::daCentesimi(500);
             r.avereRighe[7] = Importo::daCentesimi(500);
         },
         "E' STATO INSERITO UN IMPORTO SIA IN DARE CHE IN AVERE", 7, 2},
    };
    for (const auto& c : casi) {
        servizi.messaggi.clear();
        RigheDaControllare r;
        c.righe(r);
        // The outcome comes back in the same object: -1 for a refusal, with the row and the field
        // at fault.
        ControllaRighe(r);
        EXPECT_EQ(r.erroreControllo, -1);
        EXPECT_EQ(r.ritornoRicerca, c.riga);
        EXPECT_EQ(r.campoErrore, c.campo);
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, c.messaggio);
        EXPECT_EQ(servizi.messaggi[0].titolo, "Errore");
    }
}

TEST_F(Controlli, RowsThatDoNotBalanceShowTheDifferenceAndBalancedRowsPass) {
    RigheDaControllare r;
    r.contiRighe[0] = "00057";
    r.dareRighe[0] = Importo::daCentesimi(10000);
    r.contiRighe[1] = "00055";
    r.avereRighe[1] = Importo::daCentesimi(9999);
    // A marker, to show that an imbalance is not pinned on a field and leaves this one alone.
    r.campoErrore = 9;
    ControllaRighe(r);
    EXPECT_EQ(r.erroreControllo, -1);
    EXPECT_EQ(r.campoErrore, 9);  // left as it was
    // 10000 - 9999 is 1 cent, given both here and as the text of the message.
    EXPECT_EQ(r.appoggio1, "0,01");
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].titolo, "SBILANCIO");
    EXPECT_EQ(servizi.messaggi[0].testo, "0,01");

    r.avereRighe[1] = Importo::daCentesimi(10000);
    // Run on the same object, so the -1 of the first run must go back to 0.
    ControllaRighe(r);
    EXPECT_EQ(r.erroreControllo, 0);
    EXPECT_EQ(servizi.messaggi.size(), 1u);
}

TEST_F(Controlli, APrintedPurchaseRegisterOrJournalWarnsForDatesNotAfterIt) {
    // The register's counter holds a month and the journal's a full date: 15/03 falls in the
    // printed month 03 and warns, 31/03 equals the last printed day and warns too, while 01/04 is
    // past both.
    contatore("regia1", "03");
    contatore("giornale", "20240331");
    EXPECT_TRUE(ControllaRegistroAcquisti("15/03/2024", "prot1").avvisato);
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "Il registro iva acquisti è stato stampato al mese di Marzo");
    EXPECT_EQ(servizi.messaggi[0].titolo, "ATTENZIONE");
    EXPECT_FALSE(ControllaRegistroAcquisti("01/04/2024", "prot1").avvisato);
    EXPECT_TRUE(ControllaGiornale("31/03/2024").avvisato);
    EXPECT_EQ(servizi.messaggi.back().testo, "Il giornale di contabilità è stato stampato al 31/03/2024");
    EXPECT_FALSE(ControllaGiornale("01/04/2024").avvisato);
    // Never printed: no warning.
    contatore("giornale", "");
    contatore("regia2", "");
    EXPECT_FALSE(ControllaGiornale("01/01/2024").avvisato);
    EXPECT_FALSE(ControllaRegistroAcquisti("01/01/2024", "prot2").avvisato);
    EXPECT_EQ(servizi.messaggi.size(), 2u);
    // A counter that cannot be read comes back for the window to report, and warns of nothing.
    SimulaGuastoArchivio(1);
    const AvvisoStampa guasto = ControllaGiornale("01/01/2024");
    // Switched off right after the one call, so that nothing after it runs with the fault still
    // on.
    SimulaGuastoArchivio(0);
    // The journal's counter is blank at this point, so avvisato would be false anyway; errore is
    // what tells a failed read from a journal never printed.
    EXPECT_TRUE(guasto.errore);
    EXPECT_FALSE(guasto.avvisato);
    EXPECT_EQ(servizi.messaggi.size(), 2u);
}

TEST_F(Controlli, TypingADescriptionCompletesItFromThoseMemorised) {
    sessione().param.r.completamentoAutomatico = 1;
    EXPECT_FALSE(MemorizzaDescrizione("Affitto locali"));
    EXPECT_FALSE(MemorizzaDescrizione("Acquisto merce"));
    EXPECT_FALSE(MemorizzaDescrizione("   "));  // a blank one is not kept
    // Filled beforehand, to show that a blank text clears the proposal rather than leaving it as
    // it was.
    QString proposta = "x";
    EXPECT_FALSE(PropostaDescrizione(" ", proposta));
    EXPECT_EQ(proposta, "");

    // Two characters: shown as typed; the third brings the proposal with the rest selected.
    auto c = CompletamentoDescrizione("A", true, TastoDescrizione::Carattere, u'f');
    EXPECT_TRUE(c.gestito);
    EXPECT_EQ(c.testo, "Af");
    EXPECT_EQ(c.lunghezzaSelezione, 0);
    c = CompletamentoDescrizione("Af", true, TastoDescrizione::Carattere, u'f');
    // The typed "Aff" is 3 characters and the proposal 14, so the cursor stands at 3 and the other
    // 11 are selected.
    EXPECT_EQ(c.testo, "Affitto locali");
    EXPECT_EQ(c.cursore, 3);
    EXPECT_EQ(c.lunghezzaSelezione, 11);
    // With the proposal selected the next key is the field's own: it replaces the selection.
    EXPECT_FALSE(CompletamentoDescrizione("Affitto locali", false, TastoDescrizione::Carattere, u'x').gestito);
    c = CompletamentoDescrizione("Affx", true, TastoDescrizione::Carattere, u'y');
    // No memorised description starts with "Affxy", so the key is just added to the text.
    EXPECT_EQ(c.testo, "Affxy");
    EXPECT_EQ(c.lunghezzaSelezione, 0);
    // A description memorised in full is shown as typed; Backspace takes one off; Tab and Enter are the window's.
    c = CompletamentoDescrizione("affitto local", true, TastoDescrizione::Carattere, u'i');
    EXPECT_EQ(c.testo, "affitto locali");
    EXPECT_EQ(c.lunghezzaSelezione, 0);
    c = CompletamentoDescrizione("Acq", true, TastoDescrizione::Backspace);
    EXPECT_EQ(c.testo, "Ac");
    EXPECT_FALSE(CompletamentoDescrizione("Acq", true, TastoDescrizione::Invio).gestito);
    sessione().param.r.completamentoAutomatico = 0;
    // The same call brought a proposal above; with the setting at 0 the key is left to the field.
    EXPECT_FALSE(CompletamentoDescrizione("Af", true, TastoDescrizione::Carattere, u'f').gestito);
}

// The key is two letters for the kind followed by the account number, so 00051 is found under IF
// and is still absent under FV.
TEST_F(Controlli, TheLastCounterpartOfAPartyIsRememberedUnderItsKind) {
    EXPECT_FALSE(MemorizzaContropartita("FA00053", "00055", "22"));
    EXPECT_FALSE(MemorizzaContropartita("IF00051", "00057"));
    RecNX m;
    ASSERT_EQ(LeggiContropartita("FA00053", m), Lettura::Trovato);
    EXPECT_EQ(m.conto, "00055");
    EXPECT_EQ(m.codiceIva, "22");
    ASSERT_EQ(LeggiContropartita("IF00051", m), Lettura::Trovato);
    EXPECT_EQ(m.conto, "00057");
    EXPECT_TRUE(m.codiceIva.isEmpty());
    EXPECT_EQ(LeggiContropartita("FV00051", m), Lettura::Assente);
    // The same key again: the new counterpart takes the place of 00055 instead of standing beside
    // it.
    EXPECT_FALSE(MemorizzaContropartita("FA00053", "00058", "10"));
    ASSERT_EQ(LeggiContropartita("FA00053", m), Lettura::Trovato);
    EXPECT_EQ(m.conto, "00058");
}
