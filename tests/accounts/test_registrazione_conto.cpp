/*
 * Registers mastri, conti and sottoconti in the chart through Registra, then reads the stored
 * entries back through the session's archive or checks the message that refused them. Registra
 * returns the new entry's number, or an empty string when nothing was registered. The expected
 * numbers assume that the fixture's chart leaves 00051 as the next one, so the order of
 * registrations inside a test matters. The formatting of amounts is tested apart, without the
 * chart.
 */
#include "piano_prova.h"

#include "accounts/registrazione_conto.h"

namespace plimo::prova {
namespace {

using RegistrazioneConto = ConPiano;

// An accepted entry is checked field by field, from its number to its search keys and balances.
TEST_F(RegistrazioneConto, NumeriCodiciChiaviDiMastroContoSottoconto) {
    struct Caso {
        NuovaVoce voce;
        const char *numero, *tipo, *natura, *mastro, *conto, *completo, *ricercaTipo;
        double saldo;
    };
    // The order is binding: Impianti names the mastro registered first, and Macchinari names
    // Impianti. The complete code joins mastro, conto and own number, five digits each, with zeros
    // for the missing levels: 00051, 00053 and 00054 give 000510005300054. Impianti asks for
    // Economico but is expected as "p", the nature of its mastro.
    const Caso casi[] = {
        {{Livello::Mastro, "  Immobilizzazioni ", {}, NaturaConto::Patrimoniale, ""}, "00051", "m", "p", "00051", "",
         "000510000000000", "xImmobilizzazioni", 0},
        {{Livello::Mastro, "Proventi", {}, NaturaConto::Economico, ""}, "00052", "m", "e", "00052", "",
         "000520000000000", "xProventi", 0},
        {{Livello::Conto, "Impianti", {}, NaturaConto::Economico, "Immobilizzazioni"}, "00053", "cc", "p", "00051",
         "00053", "000510005300000", "xImpianti", 0},
        {{Livello::Sottoconto, "Macchinari", Importo::daCentesimi(123456), {}, "Impianti"}, "00054", "s", "p", "00051", "00053",
         "000510005300054", "sMacchinari", 1234.56},
        {{Livello::Sottoconto, "Iva & altro", Importo::daCentesimi(-5), {}, "Imposta Valore Aggiunto"}, "00055", "s", "p", "00002",
         "00008", "000020000800055", "sIva & altro", -0.05},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(Registra(c.voce), c.numero);
        auto& pc = sessione().pc;
        // A return of 0 means found, and the entry is then in pc.r, which the checks below read.
        ASSERT_EQ(pc.trova(0, c.numero), 0);
        EXPECT_EQ(pc.r.descrizione, c.voce.descrizione.trimmed());
        EXPECT_EQ(pc.r.tipoConto, c.tipo);
        EXPECT_EQ(pc.r.natura, c.natura);
        EXPECT_EQ(pc.r.codiceMastro, c.mastro);
        EXPECT_EQ(pc.r.codiceConto, c.conto);
        EXPECT_EQ(pc.r.codiceCompleto, c.completo);
        EXPECT_EQ(pc.r.ricercaTipo, c.ricercaTipo);
        EXPECT_EQ(pc.r.ricercaGruppo, "ss" + c.voce.descrizione.trimmed());
        // An opening balance sets both the initial and the final balance, and leaves the debit
        // total at zero.
        EXPECT_EQ(pc.r.saldoIniziale, c.saldo);
        EXPECT_EQ(pc.r.saldoFinale, c.saldo);
        EXPECT_EQ(pc.r.progressivoDare, 0);
    }
    EXPECT_TRUE(servizi.messaggi.empty());
    // The parents' totals are untouched by an opening balance.
    ASSERT_EQ(sessione().pc.trova(0, "00053"), 0);
    // Macchinari opened with 1234.56 under this conto, which has to be loaded again because pc.r
    // still holds the last case.
    EXPECT_EQ(sessione().pc.r.saldoFinale, 0);
}

TEST_F(RegistrazioneConto, RifiutiConIlTestoEsatto) {
    struct Caso {
        NuovaVoce voce;
        const char* testo;
    };
    // The second case differs from a registered description only in capitals and a trailing space,
    // and still counts as a duplicate. A description of spaces alone counts as empty.
    const Caso casi[] = {
        {{Livello::Sottoconto, "Iva acquisti", {}, {}, "Imposta Valore Aggiunto"}, "Descrizione già registrata"},
        {{Livello::Sottoconto, "iva ACQUISTI ", {}, {}, "Imposta Valore Aggiunto"}, "Descrizione già registrata"},
        {{Livello::Conto, "Nuovo conto", {}, {}, ""}, "Non è stato associato nessun mastro"},
        {{Livello::Sottoconto, "Nuovo sottoconto", {}, {}, ""}, "Non è stato associato nessun conto"},
        {{Livello::Mastro, "   ", {}, NaturaConto::Patrimoniale, ""}, "Non è stata inserita nessuna descrizione"},
    };
    for (const Caso& c : casi) {
        // Cleared each time so that the count below concerns this case alone.
        servizi.messaggi.clear();
        EXPECT_EQ(Registra(c.voce), "");
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, c.testo);
        EXPECT_EQ(servizi.messaggi[0].tipo, 48);
        EXPECT_EQ(servizi.messaggi[0].titolo, "Errore");
    }
    // None of them took a number.
    EXPECT_EQ(Registra({Livello::Mastro, "Primo", {}, NaturaConto::Patrimoniale, ""}), "00051");
}

// Unlike the refusals above, these use up a number: three refused sottoconti take 00051 to 00053,
// and the next good one gets 00054.
TEST_F(RegistrazioneConto, ContiRiservatiLascianoUnNumeroVuoto) {
    scriviVoce("00007", "Agenti", TipoConto::Conto, NaturaConto::Patrimoniale, "00002", "00007");
    const std::pair<const char*, const char*> casi[] = {
        {"Crediti clienti", "Il conto selezionato è riservato ai clienti"},
        {"Debiti verso fornitori", "Il conto selezionato è riservato ai fornitori"},
        {"Agenti", "Il conto selezionato è riservato agli agenti"},
    };
    for (const auto& [conto, testo] : casi) {
        servizi.messaggi.clear();
        EXPECT_EQ(Registra({Livello::Sottoconto, "Cliente rossi", {}, {}, conto}), "");
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, testo);
    }
    EXPECT_EQ(Registra({Livello::Sottoconto, "Banca", {}, {}, "Imposta Valore Aggiunto"}), "00054");
}

// A parent whose description is not in the chart stops the registration before anything is stored,
// and 00051 stays free for the next entry.
TEST_F(RegistrazioneConto, UnPadreNonPiuPresenteFermaLaRegistrazione) {
    EXPECT_EQ(Registra({Livello::Sottoconto, "Banca", {}, {}, "Conto cancellato"}), "");
    // Searched by description this time; 1 is the answer for an entry that is not there.
    EXPECT_EQ(sessione().pc.trova(1, "Banca"), 1);
    EXPECT_EQ(Registra({Livello::Mastro, "Primo", {}, NaturaConto::Patrimoniale, ""}), "00051");
}

TEST_F(RegistrazioneConto, ElenchiDeiPadriConLaEcommercialeRaddoppiata) {
    ASSERT_EQ(Registra({Livello::Mastro, "Soci & amministratori", {}, NaturaConto::Patrimoniale, ""}), "00051");
    QStringList mastri;
    ASSERT_FALSE(DescrizioniDelTipo(TipoConto::Mastro, mastri));
    EXPECT_EQ(mastri, QStringList({"Costi", "Crediti", "Debiti", "Ricavi", "Soci & amministratori"}));
    // Qt reads a single "&" in a label as a shortcut mark, so list lines carry it doubled. It must
    // be undone before the text goes back to Registra as a parent's name, or the mastro would not
    // be found.
    const QString riga = RaddoppiaE(mastri.last());
    EXPECT_EQ(riga, "Soci && amministratori");
    EXPECT_EQ(Registra({Livello::Conto, "Finanziamento soci", {}, {}, TogliRaddoppio(riga)}), "00052");
    ASSERT_EQ(sessione().pc.trova(0, "00052"), 0);
    // The code begins with 00051, which proves that the conto was attached to the mastro with the
    // "&".
    EXPECT_EQ(sessione().pc.r.codiceCompleto, "000510005200000");
}

// Amounts get two decimals, so -1234567.891 ends in ,89, and a value too large for the format
// gives a row of asterisks instead of digits.
TEST(ImportiDelPiano, Formato) {
    const std::pair<double, const char*> formati[] = {{0, "0,00"},
                                                      {1234.5, "1.234,50"},
                                                      {-0.5, "-0,50"},
                                                      {-1234567.891, "-1.234.567,89"},
                                                      {999999999.99, "999.999.999,99"},
                                                      {1e300, "**************"}};
    for (const auto& [v, t] : formati) EXPECT_EQ(FormatoImporto(v), t);
}

}  // namespace
}  // namespace plimo::prova
