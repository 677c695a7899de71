// The sheet tools and the report side of the spreadsheet: the automatic sum, the account balances written
// next to their names, the export files and the fill contract without a window.
#include "valori_prova.h"
#include "archive/record_manager.h"
#include "common/foglio/esportazione.h"
#include "common/foglio/foglio_dati.h"
#include "common/foglio/riempimento.h"
#include "spreadsheet/strumenti_foglio.h"
#include "common/foglio/xlsx.h"

#include "cartella_prova.h"
#include "servizi_prova.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace plimo {
namespace {

// Each case runs on its own sheet and its own ServiziProva, so beeps and formulas left by one case
// cannot count in the next.
TEST(StrumentiFoglio, SommaFoglioWritesBelowAColumnOrBesideARow) {
    struct Caso {
        Intervallo selezione;
        int riga, colonna;  // where the sum goes; 0: nowhere
        int beep;
    };
    // Part of a single row gets its sum to the right, part of a single column below. A block of
    // several rows and columns is left alone without a beep, while a single cell beeps, and so
    // does a row ending at the sheet's last column, which has no cell beside it.
    const Caso casi[] = {
        {{2, 2, 2, 4}, 2, 5, 0},
        {{2, 2, 9, 2}, 10, 2, 0},
        {{2, 2, 9, 3}, 0, 0, 0},
        {{3, 3, 3, 3}, 0, 0, 1},
        {{1, MaxColonneFoglio - 1, 1, MaxColonneFoglio}, 0, 0, 1},
    };
    for (const Caso& c : casi) {
        prova::ServiziProva servizi;
        FoglioDati f;
        // The numbers also cover the target cells: E2 holds 25 and B10 holds 102 before the call,
        // so the sum has to replace what is there.
        for (int r = 1; r <= 10; ++r)
            for (int k = 1; k <= 5; ++k) f.impostaNumero(r, k, r * 10 + k);
        f.selezionaIntervallo(c.selezione.riga1, c.selezione.colonna1, c.selezione.riga2, c.selezione.colonna2);
        SommaFoglio2(f);
        EXPECT_EQ(servizi.beep_, c.beep);
        int formule = 0;
        // The comparison adds 0 or 1 per cell. Counting over the whole sheet also catches a
        // formula written in the wrong place.
        f.perOgniCella([&](int, int, const CellaFoglio& cella) { formule += cella.tipo == CellaFoglio::Tipo::Formula; });
        EXPECT_EQ(formule, c.riga ? 1 : 0);
        if (c.riga) {
            EXPECT_EQ(f.formula(c.riga, c.colonna), "SUM(" + RiferimentoIntervallo(c.selezione) + ")");
        }
    }
    FoglioDati f;
    f.impostaNumero(2, 2, 1.5);
    f.impostaNumero(3, 2, 2);
    f.selezionaIntervallo(2, 2, 3, 2);
    SommaFoglio(f);
    EXPECT_EQ(f.valore(4, 2), ValoreCella::diNumero(3.5));
}

TEST(StrumentiFoglio, RiempiFoglioWritesTheBalancesOfTheAccountsNamed) {
    prova::CartellaProva cartella;
    prova::ServiziProva servizi;
    cartella.scegliAzienda();
    Archivio<RecPC>& pc = sessione().pc;
    // r2 is the buffer that put stores under the given key. Clearing it first keeps leftover
    // fields out of the record; the second account then changes just the name and the balance.
    pc.r2 = RecPC{};
    pc.r2.descrizione = "Cassa";
    pc.r2.saldoFinale = 1234.5;
    ASSERT_EQ(pc.put("00100", 0), 0);
    pc.r2.descrizione = "Banca";
    pc.r2.saldoFinale = -20;
    ASSERT_EQ(pc.put("00101", 0), 0);

    FoglioDati f;
    f.impostaTesto(1, 1, "Cassa");
    f.impostaTesto(1, 2, "da sostituire");
    f.impostaTesto(2, 1, "Nessun conto");
    f.impostaTesto(2, 2, "resta");
    f.impostaTesto(3, 2, "banca");  // the last used column: the balance lands beyond it
    // A read that fails is not taken for a text naming no account: the filling stops with it.
    SimulaGuastoArchivio(1);
    const ErroreArchivio guasto = RiempiFoglio(f);
    // Zero switches the simulated fault off, so that the next call reads the archive normally.
    SimulaGuastoArchivio(0);
    EXPECT_EQ(guasto.stato, 14);
    EXPECT_EQ(guasto.archivio, RecPC::numeroArchivio);
    // The balance would have gone into this cell first, so its old text shows that the failed run
    // wrote nothing here.
    EXPECT_EQ(f.testo(1, 2), "da sostituire");

    // With no error the result converts to false. The same sheet is used again, so a filling that
    // was stopped can simply be repeated.
    EXPECT_FALSE(RiempiFoglio(f));
    EXPECT_EQ(f.valore(1, 2), ValoreCella::diNumero(1234.5));
    // The grouping and the two decimals come from a number format; the general one would show
    // 1234,5.
    EXPECT_EQ(f.testoMostrato(1, 2), "1.234,50");
    EXPECT_EQ(f.testo(2, 2), "resta");
    EXPECT_EQ(f.valore(3, 3), ValoreCella::diNumero(-20));
    // The active cell ends where the last balance was written, to the right of "banca", which
    // matched "Banca" without regard to case.
    EXPECT_EQ(f.rigaAttiva(), 3);
    EXPECT_EQ(f.colonnaAttiva(), 3);
    EXPECT_TRUE(servizi.messaggi.empty());  // texts that name no account are not reported
}

TEST(StrumentiFoglio, ExportFilesStayInTheTempFolder) {
    prova::CartellaProva cartella;
    const QString temp = QDir(cartella.percorso()).filePath("Temp");
    EXPECT_EQ(PercorsoFoglioEsterno(), QDir(temp).filePath("Foglio1.xlsx"));
    // Outer blanks go and inner ones become underscores one by one, hence the double one in
    // Bilancio__2024. Dots, slashes, colons and backslashes are dropped, accented letters stay,
    // and an empty name leaves the bare extension.
    const std::pair<const char*, const char*> casi[] = {
        {"  Bilancio  2024 ", "Bilancio__2024.xlsx"},
        {"../../etc/passwd", "etcpasswd.xlsx"},
        {"C:\\Windows\\x", "CWindowsx.xlsx"},
        {"Società sì", "Società_sì.xlsx"},
        {"", ".xlsx"},
    };
    for (const auto& [nome, file] : casi) {
        const QString p = PercorsoFoglioConNome(QString::fromUtf8(nome));
        EXPECT_EQ(p, QDir(temp).filePath(QString::fromUtf8(file))) << nome;
        EXPECT_EQ(QFileInfo(p).absolutePath(), QFileInfo(temp).absoluteFilePath()) << nome;
    }
}

TEST(StrumentiFoglio, ReportFillWithoutAWindow) {
    prova::CartellaProva cartella;
    // The outside program's workbook goes into this folder, and writing a workbook fails when its
    // folder is missing.
    ASSERT_TRUE(QDir(cartella.percorso()).mkpath("Temp"));
    prova::ServiziProva servizi;
    auto scrivi = [](FoglioDati& f) {
        f.impostaTesto(5, 5, "Totale");
        f.selezionaIntervallo(5, 5, 6, 6);
    };

    // The program's own sheet: it stays, with cell (1, 1) active.
    RiempiFoglioReport(scrivi);
    ASSERT_TRUE(finestraFoglio().visibile());
    EXPECT_EQ(finestraFoglio().foglio().testo(5, 5), "Totale");
    // The filler left E5:F6 selected; the selection must be back on A1 once the report is done.
    EXPECT_EQ(finestraFoglio().foglio().selezione(), (Intervallo{1, 1, 1, 1}));
    EXPECT_TRUE(servizi.programmiAvviati.empty());

    // The outside program: the next report starts on a new sheet, written to Temp/Foglio1.xlsx.
    sessione().param.r.usaFoglioEsterno = 1;
    sessione().param.r.programmaFoglio = "/usr/bin/libreoffice";
    RiempiFoglioReport([](FoglioDati& f) {
        EXPECT_EQ(f.testo(5, 5), "");
        f.impostaNumero(1, 1, 42);
    });
    ASSERT_EQ(servizi.programmiAvviati.size(), 1u);
    EXPECT_EQ(servizi.programmiAvviati[0].first, "/usr/bin/libreoffice");
    // The program gets the path as one separate argument, in the platform's own separators, so
    // blanks in it need no quoting.
    EXPECT_EQ(servizi.programmiAvviati[0].second, QStringList{QDir::toNativeSeparators(PercorsoFoglioEsterno())});
    EXPECT_FALSE(finestraFoglio().visibile());
    FoglioDati letto;
    ASSERT_TRUE(LeggiCartellaXlsx(PercorsoFoglioEsterno(), letto));
    EXPECT_EQ(letto.valore(1, 1), ValoreCella::diNumero(42));

    // No program named: the user is told, and the sheet stays.
    sessione().param.r.programmaFoglio.clear();
    // The outside sheet is still switched on here; the empty program name alone makes the report
    // fall back to the window.
    RiempiFoglioReport([](FoglioDati& f) { f.impostaNumero(1, 1, 7); });
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "Il programma del foglio elettronico non è indicato nei parametri.");
    ASSERT_TRUE(finestraFoglio().visibile());
    EXPECT_EQ(finestraFoglio().foglio().valore(1, 1), ValoreCella::diNumero(7));
    finestraFoglio().chiudi();
}

}  // namespace
}  // namespace plimo
