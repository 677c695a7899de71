/*
 * Tests the rebuild of the chart's debit and credit totals from the journal, against figures
 * worked by hand and against what the posting engine leaves. The fixture creates an empty journal
 * and opens it; riga() writes one line per call and voce() reads an entry back. Tests that run
 * RicostruisciProgressivi must close the journal first, and they open it again at the end so that
 * TearDown finds it open. Accounts the rebuild cannot find come back in the mancanti list, not as
 * messages.
 */
#include "piano_prova.h"

#include "accounts/registrazione_conto.h"
#include "accounts/ricostruzione_progressivi.h"

namespace plimo::prova {
namespace {

class RicostruzioneProgressivi : public ConPiano {
protected:
    // The archive must exist before ApriMC can open it. ApriMC gives back an error that tests
    // false on success, hence EXPECT_FALSE.
    void SetUp() override {
        ConPiano::SetUp();
        ASSERT_EQ(Archivio<RecMC>::crea(NomeDiArchivio(Ambito::AnnoAzienda, "mc")), 0);
        EXPECT_FALSE(ApriMC());
    }
    void TearDown() override { ChiudiMC(); }

    // The buffer r2 is reset first, so that no field of the preceding line leaks into this one.
    // chiaveData joins date and operation: "20240105" and "mg" give "20240105mg", which sorts by
    // date first. A failed ASSERT here leaves riga() only, not the test that called it.
    void riga(const QString& data, const QString& conto, double dare, double avere, const QString& operazione = "mg",
              const QString& descrizione = "Giroconto") {
        auto& mc = sessione().mc;
        mc.r2 = RecMC{};
        mc.r2.dataRegistrazione = data;
        mc.r2.conto = conto;
        mc.r2.importoDare = dare;
        mc.r2.importoAvere = avere;
        mc.r2.tipoOperazione = operazione;
        mc.r2.descrizione = descrizione;
        mc.r2.chiaveData = data + operazione;
        ASSERT_EQ(mc.put(QStringLiteral("%1").arg(++righe, 8, 10, QLatin1Char('0')), PutSoloInserimento), 0);
    }
    // Returns a copy, so a later lookup cannot alter it. EXPECT is used because a gtest ASSERT
    // cannot stand in a function that returns a value.
    RecPC voce(const QString& numero) {
        EXPECT_EQ(sessione().pc.trova(0, numero), 0);
        return sessione().pc.r;
    }
    // Incremented before use, so keys run 00000001, 00000002 and so on; the put only inserts, and
    // needs a new key for each line.
    int righe = 0;
};

TEST_F(RicostruzioneProgressivi, TotaliDaRigheDellAnno) {
    ASSERT_EQ(Registra({Livello::Sottoconto, "Banca", Importo::daCentesimi(100000), {}, "Imposta Valore Aggiunto"}), "00051");
    ASSERT_EQ(Registra({Livello::Sottoconto, "Spese", Importo::daCentesimi(5000), {}, "Costi diversi"}), "00052");
    ChiudiMC();  // the rebuild opens the journal itself
    scriviTotali("00012", 0, 999, 1);  // stale totals are thrown away
    EXPECT_FALSE(ApriMC());
    riga("20240105", "00051", 10, 0);
    riga("20240105", "00011", 0, 10);
    riga("20240310", "00052", 200, 0);
    riga("20240311", "00052", 0, 80.1);
    riga("20230101", "00051", 5000, 0);                                      // another year
    riga("20240101", "00051", 1000, 0, "ap", "Bilancio apertura");           // opening entry: account line
    riga("20240101", "00011", 0, 1000, "ap", "Banca");                       // and its transit line
    ChiudiMC();

    std::vector<int> avanzamenti;
    std::vector<ErroreArchivio> mancanti;
    EXPECT_FALSE(RicostruisciProgressivi(mancanti, [&](int n) { avanzamenti.push_back(n); }));
    EXPECT_TRUE(mancanti.empty());
    EXPECT_EQ(avanzamenti, std::vector<int>({1, 2, 3, 4, 5, 6}));  // lines of 2024 on key 12, and on past it

    struct Atteso {
        const char* numero;
        double dare, avere, saldo;
    };
    // The opening line of 00051 stays out of its debit, which is 10 and not 1010, while the
    // transit line does count in 00011: 10 + 1000 = 1010. Parents sum the movements below them but
    // not the opening balances, so 00008 ends at 10 - 1010 = -1000 and 00010 at 200 - 80.10 =
    // 119.90, without the 50 of 00052.
    const Atteso attesi[] = {
        {"00051", 10, 0, 1010},             // opening 1000 + 10
        {"00011", 0, 1010, -1010},
        {"00008", 10, 1010, -1000},         // its conto
        {"00002", 10, 1010, -1000},         // its mastro
        {"00052", 200, 80.1, 169.9},        // "e" entry: opening 50 + 200 - 80.10
        {"00010", 200, 80.1, 119.9},
        {"00004", 200, 80.1, 119.9},
        {"00012", 0, 0, 0},
        {"00001", 0, 0, 0},
    };
    for (const Atteso& a : attesi) {
        const RecPC r = voce(a.numero);
        EXPECT_EQ(r.progressivoDare, a.dare) << a.numero;
        EXPECT_EQ(r.progressivoAvere, a.avere) << a.numero;
        EXPECT_EQ(r.saldoFinale, a.saldo) << a.numero;
    }
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_FALSE(ApriMC());
}

TEST_F(RicostruzioneProgressivi, UnaRigaSenzaContoVieneRiportataENonTocca) {
    riga("20240105", "00077", 10, 0);
    riga("20240105", "00012", 0, 10);
    ChiudiMC();
    std::vector<ErroreArchivio> mancanti;
    EXPECT_FALSE(RicostruisciProgressivi(mancanti));
    ASSERT_EQ(mancanti.size(), 1u);  // the line's account; its mastro and conto are not looked for
    EXPECT_EQ(mancanti[0].stato, stato::NonTrovato);
    EXPECT_EQ(mancanti[0].operazione, operazione::Lettura);
    EXPECT_EQ(mancanti[0].archivio, RecPC::numeroArchivio);
    EXPECT_TRUE(servizi.messaggi.empty());  // the window reports them
    // The missing account does not stop the rebuild: the other line is still added.
    EXPECT_EQ(voce("00012").progressivoAvere, 10);
    EXPECT_EQ(voce("00008").progressivoDare, 0);
    EXPECT_FALSE(ApriMC());
}

TEST_F(RicostruzioneProgressivi, MassimoDellaBarra) {
    // The maximum is 100 before this test stores a value; once the "mc" record holds 1000 it is
    // 1500.
    EXPECT_EQ(MassimoAvanzamentoRicostruzione(), 100);
    auto& pr = sessione().pr;
    pr.r2 = RecPR{};
    pr.r2.valore = 1000;
    ASSERT_EQ(pr.put("mc", PutInserisciOSostituisci), 0);
    EXPECT_EQ(MassimoAvanzamentoRicostruzione(), 1500);
}

}  // namespace
}  // namespace plimo::prova

#include "common/posting/progressivi.h"

namespace plimo::prova {
namespace {

// Registrations posted by the posting engine; then the totals are zeroed and rebuilt: every entry of the chart
// must come back exactly as the postings left it.
TEST_F(RicostruzioneProgressivi, DaLoStessoRisultatoDellaRegistrazione) {
    ASSERT_EQ(Registra({Livello::Sottoconto, "Banca", Importo::daCentesimi(123456), {}, "Imposta Valore Aggiunto"}), "00051");
    ASSERT_EQ(Registra({Livello::Sottoconto, "Spese", Importo::daCentesimi(-1050), {}, "Costi diversi"}), "00052");
    scriviVoce("00060", "Rossi Mario", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005");
    struct Riga {
        const char* conto;
        qint64 dare, avere;
    };
    // Amounts are in cents and each group balances: in the second, 3333 + 733 = 4066. The last one
    // moves 00052 twice, once on each side.
    const std::vector<std::vector<Riga>> registrazioni = {
        {{"00060", 12200, 0}, {"00015", 0, 10000}, {"00012", 0, 2200}},
        {{"00052", 3333, 0}, {"00011", 733, 0}, {"00051", 0, 4066}},
        {{"00051", 12200, 0}, {"00060", 0, 12200}},
        {{"00020", 1, 0}, {"00060", 0, 1}},
        {{"00052", 10, 0}, {"00052", 0, 3}, {"00051", 0, 7}},
    };
    for (const auto& reg : registrazioni)
        for (const Riga& r : reg) {
            // The same amounts go to the journal in euros and to the posting engine in cents, so
            // the two paths must agree to the cent.
            riga("20240215", r.conto, r.dare / 100.0, r.avere / 100.0);
            ASSERT_EQ(AggiornaProgressiviConto(r.conto, Importo::daCentesimi(r.dare), Importo::daCentesimi(r.avere)), 0);
        }
    riga("20230215", "00051", 999, 0);  // another year, never posted to this year's totals
    ChiudiMC();

    // Snapshot of what the postings left, copied by value before the totals are overwritten; the
    // writes below start only once the walk has ended.
    std::map<QString, RecPC> postati;
    auto& pc = sessione().pc;
    ASSERT_EQ(pc.scorri(ChiaveNome, [&](const RecPC& r) {
        postati[pc.nome] = r;
        return true;
    }), 0);
    // Only the opening balance is kept: the rebuild must take it from the entry, as this test
    // writes no "ap" line.
    for (const auto& [numero, r] : postati) scriviTotali(numero, r.saldoIniziale, 0, 0);

    std::vector<ErroreArchivio> mancanti;
    ASSERT_FALSE(RicostruisciProgressivi(mancanti));
    EXPECT_TRUE(mancanti.empty());
    for (const auto& [numero, atteso] : postati) {
        const RecPC r = voce(numero);
        EXPECT_EQ(r.progressivoDare, atteso.progressivoDare) << numero.toStdString();
        EXPECT_EQ(r.progressivoAvere, atteso.progressivoAvere) << numero.toStdString();
        EXPECT_EQ(r.saldoFinale, atteso.saldoFinale) << numero.toStdString();
    }
    // 22 comes from 00012, 40.66 and 0.07 from 00051.
    EXPECT_EQ(voce("00008").progressivoAvere, 22 + 40.66 + 0.07);  // the conto carries its sottoconti
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_FALSE(ApriMC());
}

}  // namespace
}  // namespace plimo::prova
