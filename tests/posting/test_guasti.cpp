// A registration is all of it or none of it: a failure of any archive call of its save leaves every archive
// exactly as it was, and is reported.
#include "common/posting/esito.h"
#include "registrazioni_prova.h"

#include <sqlite3.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Every row of every table of the company's files, read through a connection of its own.
std::string Istantanea(const QString& cartella) {
    std::string testo;
    for (const char* file : {"plimo.db", "AB.db", "2024AB.db"}) {
        sqlite3* db = nullptr;
        const QByteArray percorso = (cartella + QLatin1String(file)).toUtf8();
        if (sqlite3_open_v2(percorso.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return "cannot open " + std::string(file);
        }
        std::vector<std::string> tabelle;
        sqlite3_exec(
            db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
            [](void* t, int, char** valori, char**) {
                static_cast<std::vector<std::string>*>(t)->push_back(valori[0]);
                return 0;
            },
            &tabelle, nullptr);
        for (const auto& tabella : tabelle) {
            testo += "== " + std::string(file) + " " + tabella + "\n";
            const std::string sql = "SELECT * FROM \"" + tabella + "\" ORDER BY rowid";
            sqlite3_exec(
                db, sql.c_str(),
                [](void* t, int n, char** valori, char**) {
                    auto* s = static_cast<std::string*>(t);
                    for (int i = 0; i < n; ++i) *s += (valori[i] ? valori[i] : "NULL") + std::string("|");
                    *s += "\n";
                    return 0;
                },
                &testo, nullptr);
        }
        sqlite3_close(db);
    }
    return testo;
}

struct Guasti : ::testing::Test {
    ServiziProva servizi;
    CartellaProva cartella;
    void SetUp() override { PreparaAzienda(cartella); }
    void TearDown() override { SimulaGuasto(0); }

    // Makes each archive call of the save fail in turn, until the save gets through.
    void ogniChiamataFallisce(const Registrazione& r) {
        int n = 1;
        for (;; ++n) {
            const std::string prima = Istantanea(cartella.percorso());
            servizi.messaggi.clear();
            SimulaGuasto(n);
            const auto e = ScriviRegistrazione(r);
            SimulaGuasto(0);
            if (e.esito == EsitoScrittura::Registrata) break;
            ASSERT_EQ(e.esito, EsitoScrittura::Errore) << "call " << n;
            ASSERT_EQ(Istantanea(cartella.percorso()), prima) << "call " << n;
            ASSERT_FALSE(servizi.messaggi.empty()) << "call " << n << ": the failure was not reported";
        }
        EXPECT_GT(n, 30);  // the save was cut at every one of its calls
        EXPECT_TRUE(ContabilitaCoerente());
    }
};

}  // namespace

TEST_F(Guasti, AFailureAnywhereInADeferredPurchaseLeavesNothingBehind) {
    auto r = FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200), RigaIva(Affitti, "10", 5000, 500)});
    r.origine = 2;
    r.memorizzaDescrizione = true;
    r.memorizzaContropartita = true;
    ogniChiamataFallisce(r);
    EXPECT_EQ(TuttiIRecord(sessione().if_, ApriIF, ChiudiIF).size(), 3u);
    EXPECT_EQ(TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).size(), 3u);
}

TEST_F(Guasti, AFailureAnywhereInARevisionKeepsTheRegistrationItWouldReplace) {
    auto vecchia = FatturaVendita({RigaIva(Vendite, "22", 10000, 2200)});
    vecchia.origine = 2;
    const auto e = ScriviRegistrazione(vecchia);
    ASSERT_EQ(e.esito, EsitoScrittura::Registrata);
    auto nuova = FatturaVendita({RigaIva(Vendite, "22", 30000, 6600), RigaIva(Vendite, "4", 1000, 40)});
    nuova.origine = 2;
    nuova.sostituisce = e.numeroRegistrazione;
    nuova.memorizzaContropartita = true;
    ogniChiamataFallisce(nuova);
    EXPECT_EQ(TuttiIRecord(sessione().iv, ApriIV, ChiudiIV).size(), 2u);
    EXPECT_EQ(TuttiIRecord(sessione().is, ApriIS, ChiudiIS).size(), 2u);
}
