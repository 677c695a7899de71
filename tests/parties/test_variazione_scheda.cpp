/*
 * Drives the change of a customer's or supplier's data, and the card that shows a party, on
 * accounts each test registers for itself. A change takes two steps: Carica finds the party by
 * name and fills a ParteCaricata, then VariaParte saves the edited data against that same object,
 * so without a successful load nothing is saved. The question about a changed name takes its reply
 * from servizi.risposte, and refusals are read from servizi.messaggi. The card test writes
 * deadlines straight into the archives and compares the lines, totals and mail address built from
 * them.
 */
#include "parti_prova.h"

#include "archive/apertura_archivi.h"
#include "base/messaggio.h"
#include "common/ui/domande_finestra.h"
#include "parties/registrazione_parte.h"
#include "parties/scheda_parte.h"
#include "parties/variazione_parte.h"

namespace plimo::prova {
namespace {

// The change as the window runs it: the question asked (from the scripted answers) with nothing held.
bool Varia(const TipoParte& tipo, const ParteCaricata& caricata, const DatiParte& dati) {
    // Starts false, so a refusal that never touches the flag reads as not saved.
    bool scritto = false;
    ControllaStato(
        EseguiChiedendo([&](Domande& domande) { return VariaParte(tipo, caricata, dati, domande, scritto); }));
    return scritto;
}

using VariazioneParte = ConPiano;

// The closing balance must come from the new opening and the totals on disk at the time of the
// save: 150 + 45 - 10 = 185. The debit of 40 seen at load time would give 180, and the old opening
// of 100 would give 135.
TEST_F(VariazioneParte, SaldoFinaleDalNuovoInizialeEDaiTotaliLettiSottoIlBlocco) {
    ASSERT_EQ(Registra(Clienti(), parte("Rossi")), "00051");
    scriviTotali("00051", 100, 40, 10);
    ParteCaricata caricata;
    auto dati = Carica(Clienti(), "Rossi", caricata);
    ASSERT_TRUE(dati);
    EXPECT_EQ(dati->saldoIniziale, Importo::daCentesimi(10000));
    // Another workstation posts between the load and the save: its totals survive.
    scriviTotali("00051", 100, 45, 10);
    dati->saldoIniziale = Importo::daCentesimi(15000);
    dati->descrizione = "ROSSI";  // capitals only: no question
    dati->indirizzo = "Via Po 1";
    EXPECT_TRUE(Varia(Clienti(), caricata, *dati));
    EXPECT_TRUE(servizi.messaggi.empty());
    auto& pc = sessione().pc;
    ASSERT_EQ(pc.trova(0, "00051"), 0);
    EXPECT_EQ(pc.r.saldoIniziale, 150.0);
    EXPECT_EQ(pc.r.progressivoDare, 45.0);
    EXPECT_EQ(pc.r.saldoFinale, 185.0);
    EXPECT_EQ(pc.r.descrizione, "ROSSI");
    // Both search fields follow the new spelling, each behind its own prefix; left alone they
    // would still hold the old name.
    EXPECT_EQ(pc.r.ricercaTipo, "cROSSI");
    EXPECT_EQ(pc.r.ricercaGruppo, "cfROSSI");
    EXPECT_EQ(pc.r.indirizzo, "Via Po 1");
    EXPECT_EQ(pc.r.codiceCompleto, "000010000500051");
}

TEST_F(VariazioneParte, RifiutiEDomandaDelCambioDiNome) {
    ASSERT_EQ(Registra(Clienti(), parte("Rossi")), "00051");
    ASSERT_EQ(Registra(Fornitori(), parte("Verdi")), "00052");
    ParteCaricata caricata;
    // Another kind is refused with a beep only.
    EXPECT_FALSE(Carica(Clienti(), "Verdi", caricata));
    // The refused load leaves the account blank, and the save below is tried with this same
    // object.
    EXPECT_TRUE(caricata.contoInVariazione.isEmpty());
    // Nothing loaded: nothing saved.
    EXPECT_FALSE(Varia(Clienti(), caricata, parte("Rossi")));
    auto dati = Carica(Clienti(), "Rossi", caricata);
    ASSERT_TRUE(dati);

    // This name belongs to supplier 00052 and is refused for a customer too: a name is unique
    // across both kinds.
    dati->descrizione = "Verdi";
    EXPECT_FALSE(Varia(Clienti(), caricata, *dati));
    EXPECT_EQ(servizi.messaggi.back().testo, "Descrizione già registrata");

    dati->descrizione = "Rossi Mario";
    // Closing the question and answering No both leave the chart without the new name. One answer
    // is scripted for each turn, for the one question asked.
    for (int r : {risposta::Chiusa, risposta::No}) {
        servizi.risposte = {r};
        EXPECT_FALSE(Varia(Clienti(), caricata, *dati));
        EXPECT_EQ(servizi.messaggi.back().tipo, 292);
        EXPECT_TRUE(servizi.messaggi.back().testo.startsWith("La ragione sociale è stata cambiata."));
        EXPECT_EQ(sessione().pc.cerca(RecPC::ChiaveDescrizione, "Rossi Mario"), Lettura::Assente);
    }
    servizi.risposte = {risposta::Si};
    EXPECT_TRUE(Varia(Clienti(), caricata, *dati));
    // Found under the same number as before: a new name does not move the account.
    ASSERT_EQ(sessione().pc.trova(0, "00051"), 0);
    EXPECT_EQ(sessione().pc.r.descrizione, "Rossi Mario");

    dati->descrizione = "  ";
    EXPECT_FALSE(Varia(Clienti(), caricata, *dati));
    EXPECT_EQ(servizi.messaggi.back().testo, "Non è stata inserita la ragione sociale");
}

TEST_F(VariazioneParte, SchedaConScadenzeAperteETotali) {
    auto dati = parte("Rossi");
    // Holds characters that have a meaning in a mailto link, to see them encoded at the end: ?
    // becomes %3F and the % of %20 becomes %25, while @ stays.
    dati.email = "a@b.it?bcc=spia@x.it&body=ciao%20";
    ASSERT_EQ(Registra(Clienti(), dati), "00051");
    ASSERT_EQ(Registra(Fornitori(), parte("Verdi")), "00052");
    auto& s = sessione();
    ASSERT_EQ(Archivio<RecSD>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecSD::tag)), 0);
    ASSERT_EQ(Archivio<RecST>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecST::tag)), 0);
    ASSERT_EQ(Archivio<RecSF>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecSF::tag)), 0);
    EXPECT_FALSE(ApriSD());
    EXPECT_FALSE(ApriST());
    EXPECT_FALSE(ApriSF());
    auto sd = [&](const char* nome, const char* conto, const char* numero, double importo, const char* scadenza,
                  const char* saldo) {
        s.sd.r2 = RecSD{};
        s.sd.r2.conto = conto, s.sd.r2.numeroFattura = numero, s.sd.r2.dataFattura = "20240110";
        s.sd.r2.importo = importo, s.sd.r2.dataScadenza = scadenza, s.sd.r2.dataSaldo = saldo;
        // Account, then due date: 0005120240215 sorts before 0005120240301, the order the card's
        // lines are expected in, although they are inserted the other way round.
        s.sd.r2.chiaveScadenzaConto = QString(conto) + scadenza;
        ASSERT_EQ(s.sd.put(nome, PutSoloInserimento), 0);
    };
    // For 00051 the open amounts are 100.10 and 1234.50, together 133460 cents; the settled 50 and
    // the other party's 7 stay out.
    sd("00000001", "00051", "100012", 100.10, "20240301", "");
    sd("00000002", "00051", "100013", 50, "20240201", "20240201");  // settled
    sd("00000003", "00051", "100014", 1234.5, "20240215", "");
    sd("00000004", "00052", "100015", 7, "20240215", "");
    auto st = [&](const char* nome, const char* scadenza, const char* saldo) {
        s.st.r2 = RecST{};
        s.st.r2.conto = "00051", s.st.r2.numeroFattura = "100020", s.st.r2.dataFattura = "20240110";
        s.st.r2.importo = 10, s.st.r2.dataScadenza = scadenza, s.st.r2.dataSaldo = saldo;
        ASSERT_EQ(s.st.put(nome, PutSoloInserimento), 0);
    };
    st("00000001", "20240609", "");  // yesterday
    st("00000002", "20240610", "");  // today
    st("00000003", "20240611", "x");
    s.sf.r2 = RecSF{};
    s.sf.r2.conto = "00052", s.sf.r2.numeroFattura = "A/12", s.sf.r2.dataFattura = "20240105";
    s.sf.r2.importo = -3, s.sf.r2.dataScadenza = "20240205", s.sf.r2.chiaveScadenzaConto = "0005220240205";
    ASSERT_EQ(s.sf.put("00000001", PutSoloInserimento), 0);
    ChiudiSD();
    ChiudiST();
    ChiudiSF();

    const auto c = Scheda(Clienti(), "Rossi   ", "20240610");
    ASSERT_TRUE(c);
    // The number takes 8 characters, the date 10, the right-aligned amount 15, then a blank and
    // the due date: 44 in all.
    EXPECT_EQ(c->rimesse, QStringList({"14      10/01/2024       1.234,50 15/02/2024",
                                       "12      10/01/2024         100,10 01/03/2024"}));
    EXPECT_EQ(c->rimesse[0].size(), 44);
    EXPECT_EQ(c->totaleRimesse, Importo::daCentesimi(133460));
    EXPECT_EQ(c->ricevute.size(), 2);
    EXPECT_EQ(c->totaleRicevute, Importo::daCentesimi(2000));
    EXPECT_EQ(IndirizzoMail(c->dati.email), "mailto:a@b.it%3Fbcc%3Dspia@x.it%26body%3Dciao%2520");

    const auto f = Scheda(Fornitori(), "Verdi", "20240610");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->rimesse, QStringList({"A/12             05/01/2024          -3,00 05/02/2024"}));
    // The number column is 17 wide for a supplier against 8 for a customer, hence 53 rather than
    // 44.
    EXPECT_EQ(f->rimesse[0].size(), 53);
    EXPECT_TRUE(f->ricevute.isEmpty());

    EXPECT_FALSE(Scheda(Fornitori(), "Rossi", "20240610"));
    EXPECT_EQ(IndirizzoMail(""), "mailto:");
    EXPECT_EQ(EmailRiga1(QString(30, 'a')), QString(24, 'a'));
    // Of 45 characters the first line takes 24, and the 21 left over are cut to 16.
    EXPECT_EQ(EmailRiga2(QString(45, 'a')), QString(16, 'a'));
}

}  // namespace
}  // namespace plimo::prova
