// The rebuild of the totals follows the same rule as posting: after registrations of every kind, totals
// thrown away and rebuilt come back exactly as posting left them; and the rebuild is all of it or none of it.
#include "accounts/ricostruzione_progressivi.h"
#include "archive/rapporto_errori.h"
#include "guasti_prova.h"
#include "registrazioni_prova.h"

using namespace plimo;
using namespace plimo::prova;

namespace {

// The defaulted comparison is exact on all three doubles, with no tolerance, so a rebuilt total
// that is off by a rounding error counts as different.
struct Totali {
    double dare, avere, saldo;
    bool operator==(const Totali&) const = default;
};

// The key comes from pc.nome, which the scan keeps in step with the record passed to the callback.
// Comparing two of these maps therefore also catches an entry that has appeared or vanished. The
// check is EXPECT and not ASSERT because a function that returns a value cannot use the fatal
// form.
std::map<QString, Totali> TotaliDelPiano() {
    std::map<QString, Totali> t;
    auto& pc = sessione().pc;
    EXPECT_EQ(pc.scorri(0, [&](const RecPC& c) {
        t[pc.nome] = {c.progressivoDare, c.progressivoAvere, c.saldoFinale};
        return true;
    }), 0);
    return t;
}

// Every entry's totals thrown away: debit and credit 0, final balance = opening balance.
void AzzeraTotali() {
    // Entries are copied out first and rewritten only once the scan has ended, so no put happens
    // while the scan is still walking the chart.
    auto& pc = sessione().pc;
    std::vector<std::pair<QString, RecPC>> voci;
    ASSERT_EQ(pc.scorri(0, [&](const RecPC& c) {
        voci.emplace_back(pc.nome, c);
        return true;
    }), 0);
    for (auto& [nome, c] : voci) {
        c.progressivoDare = c.progressivoAvere = 0;
        c.saldoFinale = c.saldoIniziale;
        // put receives only the key and the mode; the record to write must already be in r2.
        pc.r2 = c;
        ASSERT_EQ(pc.put(nome, PutRiscrivi), 0);
    }
}

// Starts from a generic movement and replaces its code and description. When no description is
// given the field becomes empty, and does not keep what MovimentoGenerico put there.
Registrazione DiCodice(const char* codice, std::vector<RigaGriglia> righe, const char* descrizione = "") {
    auto r = MovimentoGenerico(std::move(righe));
    r.tipoOperazione = QLatin1String(codice);
    r.descrizione = QString::fromUtf8(descrizione);
    return r;
}

Registrazione Settlement(const char* codice, const QString& soggetto, qint64 importo, qint64 abbuono) {
    Registrazione r;
    r.tipoOperazione = QLatin1String(codice);
    r.dataRegistrazione = QStringLiteral("20/02/2024");
    r.descrizione = QStringLiteral("Saldo");
    r.conto = Cassa;
    r.soggetto = soggetto;
    // Total and invoice line both carry the amount net of the allowance, so importo is what the
    // payment and the allowance settle together. A negative allowance makes the payment larger
    // than importo.
    r.totale = Importo::daCentesimi(importo - abbuono);
    RigaGriglia fattura;
    fattura.conto = soggetto;
    fattura.importo = Importo::daCentesimi(importo - abbuono);
    r.righe = {fattura};
    r.abbuono = Importo::daCentesimi(abbuono);
    return r;
}

struct Ricostruzione : ::testing::Test {
    ServiziProva servizi;
    CartellaProva cartella;
    void SetUp() override { PreparaAzienda(cartella); }

    // One registration of every kind the engine knows.
    void registraOgniTipo() {
        // A failed ASSERT leaves only this lambda, so the remaining kinds are still attempted; the
        // streamed code tells which one was refused.
        auto scrivi = [](const Registrazione& r) {
            const auto e = ScriviRegistrazione(r);
            ASSERT_EQ(e.esito, EsitoScrittura::Registrata) << r.tipoOperazione.toStdString();
        };
        scrivi(MovimentoGenerico({Movimento(Cassa, 7000, 0), Movimento(Spese, 0, 7000)}));
        auto fa = FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200), RigaIva(Affitti, "22I", 1000, 220)});
        fa.origine = 2;
        scrivi(fa);
        // Built as a purchase invoice and then given another code, so every other field stays as
        // the helper filled it.
        auto ca = FatturaAcquisto({RigaIva(Spese, "22", 3000, 660)}, "8");
        ca.tipoOperazione = QStringLiteral("ca");
        scrivi(ca);
        scrivi(FatturaVendita({RigaIva(Vendite, "22", 20000, 4400), RigaIva(Vendite, "10", 1001, 100)}));
        auto cv = FatturaVendita({RigaIva(Vendite, "22", 5000, 1100)}, "46");
        cv.tipoOperazione = QStringLiteral("cv");
        scrivi(cv);
        // Filled by hand, without an invoice helper; the total must equal its one line with VAT,
        // 10000 + 2200 = 12200.
        Registrazione co;
        co.tipoOperazione = QStringLiteral("co");
        co.dataRegistrazione = QStringLiteral("31/01/2024");
        co.numeroDocumento = QStringLiteral("3");
        co.registroIva = QStringLiteral("2");
        co.descrizione = QStringLiteral("Corrispettivi");
        co.conto = Cassa;
        co.righe = {RigaIva(Vendite, "22", 10000, 2200)};
        co.totale = Importo::daCentesimi(12200);
        scrivi(co);
        // The two settlements cover both signs of the allowance: 10000 with 100 pays 9900, 5000
        // with -50 pays 5050.
        scrivi(Settlement("if", Rossi, 10000, 100));
        scrivi(Settlement("pf", Bianchi, 5000, -50));
        scrivi(DiCodice("ce", {Movimento(Vendite, 30000, 0), Movimento(Affitti, 0, 30000)}));
        scrivi(DiCodice("cp", {Movimento(Cassa, 0, 2000), Movimento(Affitti, 2000, 0)}));
        // The opening entry: the customer's line shows its opening balance, the transit line takes the totals.
        scrivi(DiCodice("ap", {Movimento(Rossi, 15025, 0), Movimento(Affitti, 0, 15025, "Rossi Mario")}));
    }
};

}  // namespace

TEST_F(Ricostruzione, TotalsRebuiltAfterRegistrationsOfEveryKindAreThoseThatPostingLeft) {
    // Read before anything is posted, because the checks on the balance and on the credit of
    // Affitti below are differences from this starting point.
    const RecPC rossiPrima = LeggiConto(Rossi);
    const RecPC affittiPrima = LeggiConto(Affitti);
    registraOgniTipo();
    // Only the opening entry's transit line moved the totals.
    const RecPC rossi = LeggiConto(Rossi);
    EXPECT_EQ(InCentesimi(rossi.progressivoDare), 20000 + 4400 + 1001 + 100);  // the sales invoice alone
    // The right side uses the totals whole, not as differences, so it relies on Rossi starting
    // with none. The 15025 of the opening entry appears in neither side.
    EXPECT_EQ(InCentesimi(rossi.saldoFinale) - InCentesimi(rossiPrima.saldoFinale),
              InCentesimi(rossi.progressivoDare) - InCentesimi(rossi.progressivoAvere));
    // The 30000 comes from the ce entry and the 15025 from the transit line of ap. The 2000 of cp
    // is a debit on the same account and so does not count here.
    EXPECT_EQ(InCentesimi(LeggiConto(Affitti).progressivoAvere) - InCentesimi(affittiPrima.progressivoAvere),
              30000 + 15025);
    EXPECT_TRUE(ContabilitaCoerente());

    // The snapshot has to be taken before the wipe, since it is the only copy of what posting
    // produced.
    const auto postati = TotaliDelPiano();
    AzzeraTotali();
    std::vector<ErroreArchivio> mancanti;
    // The returned error converts to true when something went wrong, so false means success.
    // Missing items are reported separately in mancanti, which must stay empty as well.
    ASSERT_FALSE(RicostruisciProgressivi(mancanti));
    EXPECT_TRUE(mancanti.empty());
    EXPECT_EQ(TotaliDelPiano(), postati);
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(Ricostruzione, AFailureAnywhereInTheRebuildLeavesTheChartAsItWas) {
    registraOgniTipo();
    const auto postati = TotaliDelPiano();
    // Starting from wiped totals makes the chart differ from postati, so the last comparison can
    // hold only if a rebuild really ran to the end.
    AzzeraTotali();
    int tagli = 0;
    // The callback returns true only when the rebuild reports no error, and uses a fresh mancanti
    // on each run so that nothing carries over from an interrupted one.
    EXPECT_TRUE(OgniChiamataTagliata(cartella.percorso(), servizi, [] {
        std::vector<ErroreArchivio> mancanti;
        const ErroreArchivio e = RicostruisciProgressivi(mancanti);
        ControllaStato(e);
        return !e;
    }, &tagli));
    // The lower bound keeps the test from passing when hardly any call was cut.
    EXPECT_GT(tagli, 60);  // every read of the chart and the journal and every rewrite
    EXPECT_EQ(TotaliDelPiano(), postati);
}
