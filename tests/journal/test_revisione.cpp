// The journal revision's list (date range, filter, grouping, the row layout) and its dispatch by the kind of
// a registration's first line.
#include "prima_nota_prova.h"

#include "journal/annullamenti.h"
#include "journal/revisione_prima_nota.h"

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class Revisione : public ::testing::Test {
protected:
    void SetUp() override {
        PreparaAzienda(cartella_);
        fattura_ = ScriviLinee("fv", "20240115", 0,
                               {{Rossi, 12200, 0, "Fattura vendita", "000045", "20240115", "1"},
                                {Vendite, 0, 10000, "Fattura vendita", "000045", "20240115", "1"},
                                {QStringLiteral("00012"), 0, 2200, "Fattura vendita", "000045", "20240115", "1"}});
        acquisto_ = ScriviLinee("fa", "20240120", 0,
                                {{Spese, 10000, 0, "Fattura acquisto", "A/12", "20240118", "1"},
                                 {Bianchi, 0, 10000, "Fattura acquisto", "A/12", "20240118", "1"}});
        movimento_ = ScriviLinee("mg", "20240210", 0,
                                 {{Cassa, 500, 0, "Giroconto B&B cassa"}, {Affitti, 0, 500, "Giroconto B&B"}});
        chiusura_ = ScriviLinee("ce", "20241231", 0, {{Spese, 0, 10000}, {Affitti, 10000, 0}});
    }

    // The registration number of every row ("" for a separator).
    static std::vector<QString> Numeri(const QString& dalla, const QString& alla, const char* filtro) {
        std::vector<RigaElencoRevisione> righe;
        bool oltre = true;
        EXPECT_EQ(ElencoRevisione(dalla, alla, QLatin1String(filtro), righe, oltre), 0);
        EXPECT_FALSE(oltre);
        std::vector<QString> numeri;
        for (const auto& r : righe) {
            EXPECT_EQ(r.separatore(), r.testo == QLatin1String(" "));
            numeri.push_back(r.numeroRegistrazione);
        }
        return numeri;
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
    QString fattura_, acquisto_, movimento_, chiusura_;
};

TEST_F(Revisione, ListsTheRangeGroupedByRegistrationUnderEachFilter) {
    const QString& A = fattura_;
    const QString& B = acquisto_;
    const QString& C = movimento_;
    const QString& D = chiusura_;
    struct Caso {
        const char* dalla;
        const char* alla;
        const char* filtro;
        std::vector<QString> attesi;
    };
    const Caso casi[] = {
        {"20240101", "20241231", "tt", {"", A, A, A, "", B, B, "", C, C, "", D, D}},
        {"20240101", "20241231", "fv", {"", A, A, A}},
        {"20240101", "20241231", "mg", {"", C, C}},  // the closing entry only under "Tutti"
        {"20240116", "20240210", "tt", {"", B, B, "", C, C}},
        {"20240201", "20240201", "tt", {}},          // no line that day
        {"20240211", "20241230", "tt", {}},          // the next line lies after the range
        // A first line standing exactly at the start (no document number) opens the list without a separator;
        // one left out by the filter does not.
        {"20240210", "20241231", "tt", {C, C, "", D, D}},
        {"20240210", "20241231", "mg", {C, C}},
        {"20240210", "20241231", "ce", {"", D, D}},
        {"20240115", "20240120", "fv", {"", A, A, A}},  // a first line with its document number
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.dalla) + " " + c.alla + " " + c.filtro);
        EXPECT_EQ(Numeri(QLatin1String(c.dalla), QLatin1String(c.alla), c.filtro), c.attesi);
    }
    EXPECT_TRUE(servizi_.messaggi.empty());
}

TEST_F(Revisione, RowsKeepTheirColumnsAndShowSalesNumbersWithoutZerosAndAmpersandsAsThemselves) {
    std::vector<RigaElencoRevisione> righe;
    bool oltre = false;
    ASSERT_EQ(ElencoRevisione(QStringLiteral("20240101"), QStringLiteral("20240210"), QStringLiteral("tt"), righe, oltre),
              0);
    ASSERT_EQ(righe.size(), 10u);
    const QString blu13(13, u' ');
    // day, document number (17), document date, description (27), account (30), debit and credit (12 each)
    EXPECT_EQ(righe[1].testo, QStringLiteral("15/01 45               15/01/2024 Fattura vendita             "
                                             "Rossi Mario                         122,00            ") +
                                  blu13 + fattura_);
    EXPECT_EQ(righe[5].testo.mid(6, 17), QStringLiteral("A/12             "));  // a purchase number as stored
    EXPECT_EQ(righe[8].testo.mid(6, 28), QStringLiteral("                 //         "));  // no document
    EXPECT_EQ(righe[8].testo.mid(34, 27), QStringLiteral("Giroconto B&B cassa        "));
    EXPECT_EQ(righe[9].testo.mid(92, 24), QStringLiteral("                    5,00"));  // blank debit
    for (const auto& r : righe) {
        if (!r.separatore()) {
            EXPECT_TRUE(r.testo.endsWith(blu13 + r.numeroRegistrazione));
        }
    }

    // A number that does not begin with digits shows 0; an account the chart lacks leaves its column blank.
    RecMC riga;
    riga.dataRegistrazione = QStringLiteral("20240305");
    riga.numeroDocumento = QStringLiteral("X12");
    riga.tipoOperazione = QStringLiteral("co");
    riga.importoAvere = 1234567.5;
    riga.numeroRegistrazione = QStringLiteral("77");
    EXPECT_EQ(TestoRigaRevisione(riga, QString()),
              QStringLiteral("05/03 0                //         ") + QString(27 + 1 + 30 + 12, u' ') +
                  QStringLiteral("  1234567,50") + blu13 + QStringLiteral("77"));
}

// The list stops a number of lines after the first one read (10.000 in the program) and says that lines were
// left out; a range that fits is listed whole.
TEST_F(Revisione, TheListStopsAtItsCapAfterTheFirstLineAndSaysSo) {
    const QString E = ScriviLinee("mg", "20240301", 0, {{Cassa, 100, 0}, {Affitti, 0, 100}});
    const QString F = ScriviLinee("mg", "20240302", 0, {{Cassa, 100, 0}, {Affitti, 0, 100}});
    struct Caso {
        const char* dalla;
        int massimo;
        std::vector<QString> attesi;
        bool oltre;
    };
    const Caso casi[] = {
        {"20240301", 3, {E, E, "", F, F}, false},  // the first line at the start is not counted
        {"20240301", 2, {E, E, "", F}, true},
        {"20240229", 4, {"", E, E, "", F, F}, false},  // from a day before them every line counts
        {"20240229", 3, {"", E, E, "", F}, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.dalla) + " " + std::to_string(c.massimo));
        std::vector<RigaElencoRevisione> righe;
        bool oltre = !c.oltre;
        ASSERT_EQ(ElencoRevisione(QLatin1String(c.dalla), QStringLiteral("20240331"), QStringLiteral("mg"), righe,
                                  oltre, c.massimo),
                  0);
        std::vector<QString> numeri;
        for (const auto& r : righe) numeri.push_back(r.numeroRegistrazione);
        EXPECT_EQ(numeri, c.attesi);
        EXPECT_EQ(oltre, c.oltre);
    }
    EXPECT_EQ(RigheMassimeElencoRevisione, 10000);
}

TEST_F(Revisione, TheFirstLineChoosesTheRevisionWindowOrTheCancellation) {
    struct Caso {
        const char* codice;
        int origine;
        const char* finestra;  // nullptr: no window
        Annullamento annulla;
        const char* titolo;
    };
    const Caso casi[] = {
        {"mg", 0, "MCMG2", nullptr, nullptr},  {"fa", 0, "MCFA2", nullptr, nullptr},
        {"ca", 0, "mcca2", nullptr, nullptr},  {"fv", 2, "mcfv2", nullptr, nullptr},
        {"cv", 0, "mccv2", nullptr, nullptr},  {"if", 0, "MCIF2", nullptr, nullptr},
        {"pf", 0, "MCPF2", nullptr, nullptr},  {"co", 0, "mcco2", nullptr, nullptr},
        {"if", 2, nullptr, &AnnullaIncassoIvaDifferita, "Attenzione"},
        {"pf", 2, nullptr, &AnnullaPagamentoIvaDifferita, "Attenzione"},
        {"ce", 0, nullptr, &AnnullaChiusuraContiEconomici, "ATTENZIONE"},
        {"cp", 0, nullptr, &AnnullaChiusuraContiPatrimoniali, "ATTENZIONE"},
        {"ap", 0, nullptr, &AnnullaBilancioApertura, "ATTENZIONE"},
        {"fv", 1, nullptr, nullptr, nullptr},  // the documents module's: refused
        {"if", 3, nullptr, nullptr, nullptr},  {"nc", 0, nullptr, nullptr, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.codice) + " " + std::to_string(c.origine));
        const SmistamentoRevisione* s = SmistamentoDi(QLatin1String(c.codice), c.origine);
        if (!c.finestra && !c.annulla) {
            EXPECT_EQ(s, nullptr);
            continue;
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(QString::fromLatin1(s->finestra ? s->finestra : ""), QString::fromLatin1(c.finestra ? c.finestra : ""));
        EXPECT_EQ(s->annulla, c.annulla);
        EXPECT_EQ(QString::fromUtf8(s->titolo ? s->titolo : ""), QString::fromUtf8(c.titolo ? c.titolo : ""));
    }
    EXPECT_EQ(QString::fromUtf8(SmistamentoDi(QStringLiteral("ce"), 0)->domanda),
              QStringLiteral("Si vogliono annullare le registrazioni della chiusura conti economici ?"));
    EXPECT_EQ(QString::fromUtf8(SmistamentoDi(QStringLiteral("if"), 2)->domanda),
              QStringLiteral("La registrazione dell'incasso fattura con Iva ad esigibilità differita può essere solo "
                             "annullata. Lo scadenzario clienti non verrà aggiornato. Dopo l'annullamento verificare "
                             "la situazione Iva ad esigibilità differita. Confermare l'annullamento?"));

    PrimaRiga prima;
    ASSERT_EQ(PrimaRigaRegistrazione(acquisto_, prima), Lettura::Trovato);
    EXPECT_EQ(prima.conto, Spese);
    EXPECT_EQ(PrimaRigaRegistrazione(QStringLiteral("9999"), prima), Lettura::Assente);
}

}  // namespace
