// What the books cannot hold is refused before anything is written, and the message names it: a date that
// is not a date of the working year, an amount or a total beyond what a record keeps to the cent, an account
// or a VAT code that does not exist.
#include "guasti_prova.h"
#include "registrazioni_prova.h"

using namespace plimo;
using namespace plimo::prova;

namespace {

// Taken from the engine's own limit, so the cases built as Massimo + 1 or Massimo - 50 move with
// it.
constexpr qint64 Massimo = Importo::MassimoCentesimi;

// Brings the progressive debit of an entry to `centesimi` (its balance follows).
void ProgressivoDare(const QString& numero, qint64 centesimi) {
    // Only the debit and the final balance change. With opening and credit at zero, a debit of
    // Massimo - 50 gives a balance of Massimo - 50 too.
    RecPC c = LeggiConto(numero);
    c.progressivoDare = Importo::daCentesimi(centesimi).euro();
    // The sum is done in whole cents and turned into euro only at the end, so no rounding of
    // doubles creeps in near the maximum.
    c.saldoFinale = Importo::daCentesimi(InCentesimi(c.saldoIniziale) + centesimi - InCentesimi(c.progressivoAvere)).euro();
    sessione().pc.r2 = c;
    ASSERT_EQ(sessione().pc.put(numero, PutRiscrivi), 0);
}

// The movement balances at 100 cents on existing accounts, which leaves the date as the only
// ground for refusal. The text is passed on unparsed, so blank and impossible dates reach the
// engine as written.
Registrazione ConData(const char* data) {
    auto r = MovimentoGenerico({Movimento(Cassa, 100, 0), Movimento(Spese, 0, 100)});
    r.dataRegistrazione = QString::fromUtf8(data);
    return r;
}

struct Rifiuti : ::testing::Test {
    ServiziProva servizi;
    CartellaProva cartella;
    void SetUp() override { PreparaAzienda(cartella); }
};

}  // namespace

// All cases run in turn on one prepared company. This works because a refusal leaves the folder
// unchanged, so only what prepara wrote can carry over to the next case.
TEST_F(Rifiuti, EachRefusalWritesNothingAndNamesWhatTheBooksCannotHold) {
    struct Caso {
        const char* perche;
        std::function<void()> prepara;  // before the files are read
        // Kept as a function so that the registration is built inside the loop, after prepara has
        // run.
        std::function<Registrazione()> registrazione;
        const char* nominato;  // in the message
    };
    const Caso casi[] = {
        {"an amount of 999.999.999.999.999,99", [] {},
         [] { return MovimentoGenerico({Movimento(Cassa, 99'999'999'999'999'999, 0), Movimento(Spese, 0, 100)}); },
         "del conto 00057"},
        {"one cent beyond the maximum, on the credit side", [] {},
         [] { return MovimentoGenerico({Movimento(Cassa, 100, 0), Movimento(Spese, 0, Massimo + 1)}); },
         "del conto 00055"},
        {"a document total beyond the maximum", [] {},
         [] {
             // The line itself is small, 100 + 22; only the document total is pushed over the
             // limit.
             auto r = FatturaVendita({RigaIva(Vendite, "22", 100, 22)});
             r.totale = Importo::daCentesimi(Massimo + 1);
             return r;
         },
         "del conto 00051"},
        {"counterparts of one account summing beyond the maximum", [] {},
         [] {
             // Each line fits by itself, but both go to Spese and together make Massimo + 1. The
             // total is set to 100 so that the document total stays within the limit and the sum
             // on the account is what gets refused.
             auto r = FatturaAcquisto({RigaIva(Spese, "22", Massimo, 0), RigaIva(Spese, "10", 1, 0)});
             r.totale = Importo::daCentesimi(100);
             return r;
         },
         "Il totale del conto 00055"},
        {"the registration's total beyond the maximum", [] {},
         [] {
             // Four different accounts, none above Massimo, and the two sides balance at Massimo +
             // 1 each, so only the sum of the whole registration is too large.
             return MovimentoGenerico({Movimento(Cassa, Massimo, 0), Movimento(Affitti, 1, 0), Movimento(Spese, 0, Massimo),
                                       Movimento(Vendite, 0, 1)});
         },
         "Il totale della registrazione"},
        {"an account's progressive total", [] { ProgressivoDare(Cassa, Massimo - 50); },
         [] { return MovimentoGenerico({Movimento(Cassa, 100, 0), Movimento(Spese, 0, 100)}); }, "del conto 00057"},
        {"its conto's progressive total", [] { ProgressivoDare(Liquidita, Massimo - 50); },
         [] { return MovimentoGenerico({Movimento(Spese, 0, 100), Movimento(Cassa, 100, 0)}); }, "del conto 00056"},
        {"its mastro's progressive total", [] { ProgressivoDare("00001", Massimo - 50); },
         [] { return MovimentoGenerico({Movimento(Spese, 0, 100), Movimento(Cassa, 100, 0)}); }, "del conto 00001"},
        {"a day that does not exist", [] {}, [] { return ConData("31/02/2024"); }, "La data inserita non è valida"},
        {"a blank date", [] {}, [] { return ConData(""); }, "\"\" non è valida"},
        {"a date of the previous year", [] {}, [] { return ConData("31/12/2023"); },
         "31/12/2023 non è dell'anno contabile 2024"},
        {"an account not in the chart", [] {},
         [] { return MovimentoGenerico({Movimento(Cassa, 100, 0), Movimento("00099", 0, 100)}); },
         "Il conto 00099 non esiste"},
        {"a sales VAT code not in the table", [] {},
         [] { return FatturaVendita({RigaIva(Vendite, "Z9", 100, 22)}); }, "Il codice IVA Z9 non esiste"},
        {"a purchase VAT code not in the table", [] {},
         [] { return FatturaAcquisto({RigaIva(Spese, "22", 100, 22), RigaIva(Affitti, "Q7", 100, 0)}); },
         "Il codice IVA Q7 non esiste"},
        {"an account's balance, its totals within the maximum",
         [] {
             // The opening balance is raised and the totals are left alone: a debit of 100 is
             // small as a total but takes the balance to Massimo + 50. The loop does not reset
             // Affitti, so this stays in place for whatever runs later; keep the case last, or
             // restore the account.
             RecPC c = LeggiConto(Affitti);
             c.saldoIniziale = c.saldoFinale = Importo::daCentesimi(Massimo - 50).euro();
             sessione().pc.r2 = c;
             ASSERT_EQ(sessione().pc.put(Affitti, PutRiscrivi), 0);
         },
         [] { return MovimentoGenerico({Movimento(Affitti, 100, 0), Movimento(Spese, 0, 100)}); },
         "Il saldo del conto 00058"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.perche);
        // Undoes the debit a previous case may have left on the account, its conto or its mastro.
        // Otherwise a leftover Massimo - 50 on Cassa could cause the refusal in the case meant for
        // Liquidita, and the message would name the wrong account.
        for (const QString& numero : {Cassa, Liquidita, QString("00001")}) ProgressivoDare(numero, 0);
        // Where a debit is prepared at Massimo - 50, the movement of 100 on Cassa ends 50 cents
        // over. For Liquidita and 00001 the same movement is refused through the level above the
        // account.
        c.prepara();
        // Taken after prepara, whose own writes would otherwise show up as a difference.
        const std::string prima = IstantaneaCartella(cartella.percorso());
        servizi.messaggi.clear();
        const auto e = ScriviRegistrazione(c.registrazione());
        EXPECT_EQ(e.esito, EsitoScrittura::Errore);
        EXPECT_EQ(IstantaneaCartella(cartella.percorso()), prima);
        // The refusal comes back naming it; the engine shows nothing.
        EXPECT_TRUE(servizi.messaggi.empty());
        // Only a fragment is matched, so the wording around it may change, but the account, code
        // or date it names must remain.
        EXPECT_TRUE(e.errore.testo.contains(QString::fromUtf8(c.nominato))) << e.errore.testo.toStdString();
    }
    // A registration within every limit still posts.
    for (const QString& numero : {Cassa, Liquidita, QString("00001")}) ProgressivoDare(numero, 0);
    // 2024 is a leap year, so this date is real and lies in the working year, right beside the
    // refused 31/02. It also shows that the run of refusals has not blocked posting.
    EXPECT_EQ(ScriviRegistrazione(ConData("29/02/2024")).esito, EsitoScrittura::Registrata);
    EXPECT_TRUE(ContabilitaCoerente());
}
