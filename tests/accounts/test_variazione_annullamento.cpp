/*
 * Exercises the change and the deletion of a chart entry by the steps the window takes. A change
 * starts with TrovaVoceDaVariare, whose VoceTrovata goes to Varia with the new text and opening
 * balance; a deletion works from the description alone, checked by Annullabile and carried out by
 * Annulla. Questions take their answers from servizi.risposte, while messages and beeps collect in
 * servizi, so refusals are judged by their text and by the record left in the archive. The last
 * two tests make archive calls fail and require the entry to survive the failure.
 */
#include "guasti_prova.h"
#include "piano_prova.h"

#include "accounts/annullamento_conto.h"
#include "common/riportato.h"
#include "accounts/registrazione_conto.h"
#include "accounts/variazione_conto.h"
#include "common/ui/domande_finestra.h"
#include "archive/rapporto_errori.h"

#include <QFile>
#include <QRegularExpression>


namespace plimo::prova {
namespace {

// The change and the deletion as the window runs them: each question asked (from the scripted answers) with
// nothing held.
bool Varia(const VoceTrovata& voce, const QString& descrizione, Importo saldo) {
    // Starts false, so a path on which VariaVoce does not set it counts as no change. Riportato's
    // result is dropped because the tests read the outcome from this flag and the messages.
    bool variata = false;
    (void)Riportato(
        EseguiChiedendo([&](Domande& domande) { return VariaVoce(voce, descrizione, saldo, domande, variata); }));
    return variata;
}
bool Annulla(const QString& descrizione) {
    // Unlike Varia, this takes no entry found beforehand: AnnullaVoce gets the description and
    // looks the entry up itself.
    bool annullata = false;
    (void)Riportato(EseguiChiedendo([&](Domande& domande) { return AnnullaVoce(descrizione, domande, annullata); }));
    return annullata;
}
// The check of the field as the window runs it: whether the entry may be deleted.
bool Annullabile(const QString& descrizione, bool uscita) {
    // uscita decides what an empty description means: with true it is accepted, with false it is
    // refused.
    bool annullabile = false;
    (void)Riportato(ControllaVoceAnnullabile(descrizione, uscita, annullabile));
    return annullabile;
}

using VariazioneConto = ConPiano;
using AnnullamentoConto = ConPiano;

// Gives the line before the last: with lines A, B, C it returns B. A run of line ends is one
// separator and empty lines are skipped. A file that cannot be opened or has fewer than two lines
// gives an empty string, which then fails the comparison in the test.
QString ultimaRigaLog() {
    QFile f(FileLog());
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList righe = QString::fromUtf8(f.readAll()).split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
    return righe.size() >= 2 ? righe[righe.size() - 2] : QString();
}

TEST_F(VariazioneConto, AvvisoSulleVociPredefinite) {
    // Each case pairs the description with the original name the warning must end with. The second
    // has none, so its message must stop right after the colon and space.
    const std::pair<const char*, const char*> casi[] = {
        {"Iva acquisti", "Iva acquisti"}, {"Iva ad esigibilità differita", ""}, {"Crediti", "Crediti"}};
    for (const auto& [descrizione, nome] : casi) {
        servizi.messaggi.clear();
        VoceTrovata v;
        ASSERT_TRUE(TrovaVoceDaVariare(descrizione, v));
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_TRUE(servizi.messaggi[0].testo.endsWith(QStringLiteral("L'impostazione originaria è: ") + nome));
        EXPECT_EQ(servizi.messaggi[0].titolo, "ATTENZIONE");
    }
    servizi.messaggi.clear();
    ASSERT_EQ(Registra({Livello::Sottoconto, "Banca", {}, {}, "Imposta Valore Aggiunto"}), "00051");
    VoceTrovata v;
    EXPECT_TRUE(TrovaVoceDaVariare("Banca", v));
    EXPECT_EQ(v.codiceVoce, "00051");
    EXPECT_TRUE(servizi.messaggi.empty());
    const int beep = servizi.beep_;
    // The description must match in full: "Banc" does not find "Banca" and beeps once.
    EXPECT_FALSE(TrovaVoceDaVariare("Banc", v));
    EXPECT_EQ(servizi.beep_, beep + 1);
}

TEST_F(VariazioneConto, SaldoInizialeSenzaSovrascrivereIProgressiviPostatiNelFrattempo) {
    ASSERT_EQ(Registra({Livello::Sottoconto, "Banca", Importo::daCentesimi(1000), {}, "Imposta Valore Aggiunto"}), "00051");
    VoceTrovata v;
    ASSERT_TRUE(TrovaVoceDaVariare("Banca", v));
    scriviTotali("00051", 10, 300, 100);  // posted after the window found the entry
    EXPECT_TRUE(Varia(v, "Banca", Importo::daCentesimi(50000)));
    EXPECT_TRUE(servizi.messaggi.empty());  // same description: no question
    auto& pc = sessione().pc;
    ASSERT_EQ(pc.trova(0, "00051"), 0);
    // The new opening balance is joined to the totals as they now stand in the archive, not as
    // they were when the entry was found: 500 + 300 - 100 = 700.
    EXPECT_EQ(pc.r.saldoIniziale, 500);
    EXPECT_EQ(pc.r.progressivoDare, 300);
    EXPECT_EQ(pc.r.progressivoAvere, 100);
    EXPECT_EQ(pc.r.saldoFinale, 700);
    EXPECT_EQ(ultimaRigaLog(), "Variata voce del piano dei conti 00051 Banca / Banca");
}

// What the record cannot hold to the cent is refused naming the entry, and nothing is written.
TEST_F(VariazioneConto, ImportiOltreIlLimiteDelRecord) {
    const double massimo = Importo::daCentesimi(Importo::MassimoCentesimi).euro();
    scriviVoce("00060", "Banca", TipoConto::Sottoconto, NaturaConto::Patrimoniale, "00002", "00008");
    VoceTrovata v;
    ASSERT_TRUE(TrovaVoceDaVariare("Banca", v));
    struct Caso {
        double iniziale, dare, avere;
        qint64 nuovoSaldo;  // cents
        const char* messaggio;
    };
    // One cent past the limit upward, one cent past it downward, and a stored total already out of
    // range, which is refused even with a new balance of 0.
    const Caso casi[] = {
        {0, massimo, 0, 1, "Il saldo finale della voce 00060 supera l'importo massimo registrabile"},
        {0, 0, massimo, -1, "Il saldo finale della voce 00060 supera l'importo massimo registrabile"},
        {0, 1e300, 0, 0, "Il saldo finale della voce 00060 supera l'importo massimo registrabile"},
    };
    auto& pc = sessione().pc;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.dare);
        servizi.messaggi.clear();
        scriviTotali("00060", c.iniziale, c.dare, c.avere);
        EXPECT_FALSE(Varia(v, "Banca", Importo::daCentesimi(c.nuovoSaldo)));
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, c.messaggio);
        ASSERT_EQ(pc.trova(0, "00060"), 0);
        EXPECT_EQ(pc.r.saldoIniziale, c.iniziale);
    }
    // At the limit the sum is exact to the cent.
    scriviTotali("00060", 0, Importo::daCentesimi(Importo::MassimoCentesimi - 99).euro(), 0);
    // MassimoCentesimi - 99 plus 99 gives the limit itself, which is accepted.
    EXPECT_TRUE(Varia(v, "Banca", Importo::daCentesimi(99)));
    ASSERT_EQ(pc.trova(0, "00060"), 0);
    EXPECT_EQ(Importo::daEuro(pc.r.saldoFinale), Importo::daCentesimi(Importo::MassimoCentesimi));

    // An opening balance stored beyond the limit is not taken into the window.
    scriviTotali("00060", -1e300, 0, 0);
    servizi.messaggi.clear();
    EXPECT_FALSE(TrovaVoceDaVariare("Banca", v));
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "La voce 00060 contiene un importo non valido");
}

TEST_F(VariazioneConto, CambioDiDescrizione) {
    ASSERT_EQ(Registra({Livello::Sottoconto, "Banca", {}, {}, "Imposta Valore Aggiunto"}), "00051");
    VoceTrovata v;
    ASSERT_TRUE(TrovaVoceDaVariare("Banca", v));
    // Case only: no lookup, no question, stored with its new case.
    EXPECT_TRUE(Varia(v, "BANCA", {}));
    EXPECT_TRUE(servizi.messaggi.empty());
    // The search ignores case. Finding the entry again refreshes v, whose descrizioneLetta is the
    // old description that the log line at the end reports as BANCA.
    ASSERT_TRUE(TrovaVoceDaVariare("banca", v));
    EXPECT_EQ(v.descrizioneLetta, "BANCA");

    // An existing description is refused; No (or closing the box) keeps the old one.
    EXPECT_FALSE(Varia(v, "Iva vendite", {}));
    EXPECT_EQ(servizi.messaggi.back().testo, "Descrizione già registrata");
    servizi.risposte = {7};
    const int beep = servizi.beep_;
    EXPECT_FALSE(Varia(v, "Banca Intesa", {}));
    EXPECT_EQ(servizi.messaggi.back().tipo, 292);
    EXPECT_TRUE(servizi.messaggi.back().testo.startsWith("La descrizione è stata cambiata."));
    EXPECT_EQ(servizi.beep_, beep + 1);  // once, before the question
    // Index 1 searches by description, index 0 by number; a result of 1 means no such entry, so
    // the refused text was not stored.
    EXPECT_EQ(sessione().pc.trova(1, "Banca Intesa"), 1);
    EXPECT_FALSE(Varia(v, "  ", {}));
    EXPECT_EQ(servizi.messaggi.back().testo, "Non è stata inserita la descrizione");

    servizi.risposte = {6};
    EXPECT_TRUE(Varia(v, "Banca Intesa", {}));
    auto& pc = sessione().pc;
    ASSERT_EQ(pc.trova(0, "00051"), 0);
    EXPECT_EQ(pc.r.descrizione, "Banca Intesa");
    // The search keys embed the description and have to change with it, keeping their prefixes "s"
    // and "ss". codiceCompleto is mastro 00002, conto 00008 and the entry's own 00051, so a new
    // description leaves it alone.
    EXPECT_EQ(pc.r.ricercaTipo, "sBanca Intesa");
    EXPECT_EQ(pc.r.ricercaGruppo, "ssBanca Intesa");
    EXPECT_EQ(pc.r.codiceCompleto, "000020000800051");
    EXPECT_EQ(ultimaRigaLog(), "Variata voce del piano dei conti 00051 BANCA / Banca Intesa");
}

TEST_F(VariazioneConto, UnClienteTieneLeSueChiaviDiRicerca) {
    scriviVoce("00060", "Rossi Mario", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005");
    VoceTrovata v;
    ASSERT_TRUE(TrovaVoceDaVariare("Rossi Mario", v));
    servizi.risposte = {6};
    EXPECT_TRUE(Varia(v, "Rossi Mario srl", {}));
    ASSERT_EQ(sessione().pc.trova(0, "00060"), 0);
    // A customer's prefixes are "c" and "cf"; rebuilding the keys with those of a sottoconto would
    // file the entry under the wrong kind.
    EXPECT_EQ(sessione().pc.r.ricercaTipo, "cRossi Mario srl");
    EXPECT_EQ(sessione().pc.r.ricercaGruppo, "cfRossi Mario srl");
}

TEST_F(AnnullamentoConto, RifiutiDelControlloDelCampo) {
    ASSERT_EQ(Registra({Livello::Sottoconto, "Banca", {}, {}, "Imposta Valore Aggiunto"}), "00051");
    ASSERT_EQ(Registra({Livello::Sottoconto, "Cassa", {}, {}, "Imposta Valore Aggiunto"}), "00052");
    scriviTotali("00051", 0, 10, 10);   // final balance zero, progressive debit not
    scriviTotali("00052", 5, 0, 0);     // the final balance alone
    struct Caso {
        const char* descrizione;
        bool esito;
        const char* testo;
    };
    // Banca's movements cancel out at 10 - 10 and Cassa has a balance of 5 without movements:
    // either is enough to refuse. "Cas" names no entry, so it beeps without a message, and an
    // empty field may be left.
    const Caso casi[] = {
        {"Iva acquisti", false, "Un conto predefinito non può essere annullato"},
        {"Banca", false, "Non può essere annullato - Valori contabili già registrati"},
        {"Cassa", false, "Non può essere annullato - Valori contabili già registrati"},
        {"Cas", false, nullptr},
        {"", true, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        servizi.messaggi.clear();
        const int beep = servizi.beep_;
        EXPECT_EQ(Annullabile(c.descrizione, true), c.esito);
        EXPECT_EQ(servizi.beep_, beep + (c.esito ? 0 : 1));
        if (c.testo) {
            ASSERT_EQ(servizi.messaggi.size(), 1u);
            EXPECT_EQ(servizi.messaggi[0].testo, c.testo);
        } else {
            EXPECT_TRUE(servizi.messaggi.empty());
        }
    }
    // After F5 closed without a choice the empty text names no entry.
    EXPECT_FALSE(Annullabile("", false));
}

TEST_F(AnnullamentoConto, FigliConfermaECancellazione) {
    // A chain of three levels, each entry the parent of the next: mastro 00051, conto 00052,
    // sottoconto 00053.
    ASSERT_EQ(Registra({Livello::Mastro, "Immobilizzazioni", {}, NaturaConto::Patrimoniale, ""}), "00051");
    ASSERT_EQ(Registra({Livello::Conto, "Impianti", {}, {}, "Immobilizzazioni"}), "00052");
    ASSERT_EQ(Registra({Livello::Sottoconto, "Macchinari", {}, {}, "Impianti"}), "00053");
    const char* figli = "Non può essere annullato - Risultano registrati conti o sottoconti associati";

    EXPECT_FALSE(Annulla("Immobilizzazioni"));
    EXPECT_EQ(servizi.messaggi.back().testo, figli);
    EXPECT_FALSE(Annulla("Impianti"));
    EXPECT_EQ(servizi.messaggi.back().testo, figli);

    // One answer for two calls: the first takes the No, the second finds the list empty.
    servizi.risposte = {7};
    EXPECT_FALSE(Annulla("Macchinari"));
    EXPECT_EQ(servizi.messaggi.back().testo, "Confermare la cancellazione ?");
    EXPECT_EQ(servizi.messaggi.back().tipo, 292);
    EXPECT_FALSE(Annulla("Macchinari"));  // closed without an answer
    EXPECT_EQ(sessione().pc.trova(0, "00053"), 0);

    // From the leaf up, because a parent is refused while an entry still hangs from it.
    for (const char* d : {"Macchinari", "Impianti", "Immobilizzazioni"}) {
        servizi.risposte = {6};
        EXPECT_TRUE(Annulla(d)) << d;
        EXPECT_EQ(sessione().pc.trova(1, d), 1);
    }
    const size_t n = servizi.messaggi.size();
    EXPECT_FALSE(Annulla(""));
    EXPECT_EQ(servizi.messaggi.size(), n);
}

TEST_F(AnnullamentoConto, LaCancellazioneRicontrollaITotali) {
    ASSERT_EQ(Registra({Livello::Sottoconto, "Banca", {}, {}, "Imposta Valore Aggiunto"}), "00051");
    EXPECT_TRUE(Annullabile("Banca", true));
    scriviTotali("00051", 0, 25, 0);  // posted from another workstation after the field was left
    // A yes is ready, so the refusal comes from the totals read again at deletion and not from a
    // missing answer.
    servizi.risposte = {6};
    EXPECT_FALSE(Annulla("Banca"));
    EXPECT_EQ(servizi.messaggi.back().testo, "Non può essere annullato - Valori contabili già registrati");
    EXPECT_EQ(sessione().pc.trova(0, "00051"), 0);
}

TEST_F(AnnullamentoConto, UnErroreDiLetturaNelContoDeiFigliRifiutaLaCancellazione) {
    ASSERT_EQ(Registra({Livello::Mastro, "Immobilizzazioni", {}, NaturaConto::Patrimoniale, ""}), "00051");
    ASSERT_EQ(Registra({Livello::Conto, "Impianti", {}, {}, "Immobilizzazioni"}), "00052");
    // Call 1 finds the mastro; the walk over the descriptions reaches it at call 10 and its conto at call 11.
    for (int n = 2; n <= 11; ++n) {
        SCOPED_TRACE(n);
        servizi.messaggi.clear();
        // Answers are ready so that a question asked in spite of the failure would be confirmed
        // and the entry really deleted, which the checks below would catch.
        servizi.risposte = {6, 6, 6};
        // Makes the n-th archive call from here fail; 0 switches this off again, which has to
        // happen before the lookup that ends the loop body.
        SimulaGuastoArchivio(n);
        EXPECT_FALSE(Annulla("Immobilizzazioni"));
        SimulaGuastoArchivio(0);
        ASSERT_FALSE(servizi.messaggi.empty());
        EXPECT_EQ(servizi.messaggi.back().titolo, "Errore durante operazione sugli archivi");
        // A walk cut short cannot show that the mastro has no children, so the question must not
        // be reached.
        for (const auto& m : servizi.messaggi) EXPECT_NE(m.testo, "Confermare la cancellazione ?");
        EXPECT_EQ(sessione().pc.trova(0, "00051"), 0);
    }
}

// The deletion cut at each of its archive calls in turn leaves every file as it was and says so; once no
// call is cut, the entry goes.
TEST_F(AnnullamentoConto, UnGuastoInOgniChiamataNonCambiaNulla) {
    ASSERT_EQ(Registra({Livello::Mastro, "Immobilizzazioni", {}, NaturaConto::Patrimoniale, ""}), "00051");
    // Receives the number of calls cut; the check on it at the end makes sure the cuts went deep
    // into the operation and not just through its first calls.
    int tagli = 0;
    EXPECT_TRUE(OgniChiamataTagliata(cartella.percorso(), servizi, [&] {
        // Set again on each run, since a run that reaches the question uses the answer up.
        servizi.risposte = {6};
        const bool annullata = Annulla("Immobilizzazioni");
        if (!annullata && !servizi.messaggi.empty()) {
            EXPECT_EQ(servizi.messaggi.back().titolo, "Errore durante operazione sugli archivi");
        }
        return annullata;
    }, &tagli));
    // Two finds, two walks of the whole chart, the delete and the flush.
    EXPECT_GT(tagli, 40);
    EXPECT_EQ(sessione().pc.trova(0, "00051"), 1);
}

}  // namespace
}  // namespace plimo::prova
