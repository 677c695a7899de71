// The data folder an installation lays out.
#include "archive/apertura_archivi.h"
#include "archive/codici_azienda.h"
#include "archive/installazione.h"
#include "archive/sessione.h"
#include "cartella_prova.h"
#include "companies/file_di_una_riga.h"
#include "companies/nuova_azienda.h"

#include <gtest/gtest.h>

using namespace plimo;

// Checks what a new data folder contains and what survives when the installers run over it again.
// CartellaProva has already laid the folder out, so the tests open its archives by scope and tag,
// look rows up by record name (key 0) or by another field (key 1), and read the result from `r`.
// Changes go through `r2` and `put`. InstallaCartellaDati and InstallaAziendaDiProva keep such
// changes, while CreaRegistroAziende starts the registry afresh.
TEST(Installazione, TheSuppliedArchivesAreThere) {
    prova::CartellaProva cartella;
    for (auto tag : {"civa", "param", "parnot", "cpag", "nn", "wwcx", "dataz"})
        EXPECT_TRUE(ArchivioEsiste(NomeDiArchivio(Ambito::Installazione, tag))) << tag;

    auto& civa = sessione().civa;
    ASSERT_EQ(civa.apri(NomeDiArchivio(Ambito::Installazione, "civa")), 0);
    ASSERT_EQ(civa.trova(1, "22"), 0);
    EXPECT_EQ(civa.r.aliquota, 22.0);
    // Names count from "0", so finding "35" and "0" covers both ends.
    EXPECT_EQ(civa.trova(0, "35"), 0);  // all 36 rows
    EXPECT_EQ(civa.trova(0, "0"), 0);

    auto& cpag = sessione().cpag;
    ASSERT_EQ(cpag.apri(NomeDiArchivio(Ambito::Installazione, "cpag")), 0);
    ASSERT_EQ(cpag.trova(1, "Rimessa diretta"), 0);
    EXPECT_EQ(cpag.r.numeroRate, 0);
    ASSERT_EQ(cpag.trova(1, "Ricevuta bancaria 30 gg f.m."), 0);
    EXPECT_EQ(cpag.r.tipoPagamento, "rb");
    // The row just read is measured: its description has 28 characters against the limit of 30.
    for (const auto& c : {cpag.r.descrizione}) EXPECT_LE(c.size(), 30);
}

TEST(Installazione, TheRegistryHoldsEveryCodeWithTwoCompaniesInUse) {
    prova::CartellaProva cartella;
    EXPECT_EQ(CodiciAzienda().size(), 380);
    EXPECT_TRUE(CodiceAziendaValido("AB"));
    // Refused for different reasons: "ab" is lower case, "A" and "ABC" have the wrong length, and
    // the others are upper-case pairs outside the 380.
    for (auto codice : {"AA", "JB", "ZW", "ab", "A", "ABC", "OB", "KB"}) EXPECT_FALSE(CodiceAziendaValido(codice)) << codice;
    auto& dataz = sessione().dataz;
    ASSERT_EQ(dataz.apri(NomeDiArchivio(Ambito::Installazione, "dataz")), 0);
    int usati = 0, codici = 0;
    ASSERT_EQ(dataz.scorri(ChiaveNome, [&](const RecDATAZ& r) {
        ++codici;
        usati += r.codiceUsato;
        // Returning true lets the scan go on to the next row.
        return true;
    }), 0);
    EXPECT_EQ(codici, 380);
    EXPECT_EQ(usati, 2);
    ASSERT_EQ(dataz.trova(1, "azienda di prova"), 0);
    EXPECT_EQ(dataz.nome, "AB");
}

TEST(Installazione, RunningItAgainKeepsWhatIsThere) {
    prova::CartellaProva cartella;
    auto& civa = sessione().civa;
    ASSERT_EQ(civa.apri(NomeDiArchivio(Ambito::Installazione, "civa")), 0);
    civa.r2.codice = QStringLiteral("MIO");
    ASSERT_EQ(civa.put("30", PutInserisciOSostituisci), 0);
    // Closed and reopened around the installer, so the lookup of "MIO" reads what the folder now
    // holds.
    civa.chiudi();
    ASSERT_EQ(InstallaCartellaDati(cartella.percorso()), 0);
    ASSERT_EQ(civa.apri(NomeDiArchivio(Ambito::Installazione, "civa")), 0);
    EXPECT_EQ(civa.trova(1, "MIO"), 0);
}

TEST(Installazione, TheDemoCompanyGetsItsArchivesForTheYearOnce) {
    prova::CartellaProva cartella;
    ASSERT_EQ(InstallaAziendaDiProva(cartella.percorso(), "2026"), 0);
    const auto ct = NomeArchivio::diAnno(cartella.percorso(), "2026", "AB", "ct");
    EXPECT_TRUE(ArchivioEsiste(ct));
    EXPECT_TRUE(ArchivioEsiste(NomeArchivio::diAzienda(cartella.percorso(), "AB", "cx")));
    EXPECT_EQ(LeggiRigaDiTesto(cartella.file("www")), "Azienda di prova");

    // Running the installer again keeps the demo company's work and the last company used.
    Archivio<RecCT> archivio;
    ASSERT_EQ(archivio.apri(ct), 0);
    archivio.r2.aperturaContiFatta = QStringLiteral("n");
    ASSERT_EQ(archivio.put("1", PutRiscrivi), 0);
    archivio.chiudi();
    // A different last company, so that a rewritten `www` would show: the first installation put
    // "Azienda di prova" there.
    ScriviRigaDiTesto(cartella.file("www"), "Altra");
    ASSERT_EQ(InstallaCartellaDati(cartella.percorso()), 0);
    ASSERT_EQ(InstallaAziendaDiProva(cartella.percorso(), "2026"), 0);
    ASSERT_EQ(archivio.apri(ct), 0);
    ASSERT_EQ(archivio.trova(0, "1"), 0);
    EXPECT_EQ(archivio.r.aperturaContiFatta, "n");
    archivio.chiudi();
    EXPECT_EQ(LeggiRigaDiTesto(cartella.file("www")), "Altra");
}

TEST(Installazione, TheRegistryIsMadeAnewAlsoWhileOpen) {
    prova::CartellaProva cartella;
    auto& dataz = sessione().dataz;
    ASSERT_EQ(dataz.apri(NomeDiArchivio(Ambito::Installazione, "dataz")), 0);
    dataz.r2.ragioneSociale = QStringLiteral("Rossi Srl");
    // Every code has its row from the start, so a name is given to the unused "AD" by rewriting,
    // not inserting.
    ASSERT_EQ(dataz.put("AD", PutRiscrivi), 0);
    ASSERT_EQ(CreaRegistroAziende(cartella.percorso()), 0);
    // Remaking the registry closes the session's archive, which must be opened again before the
    // lookup.
    EXPECT_FALSE(dataz.aperto());
    ASSERT_EQ(dataz.apri(NomeDiArchivio(Ambito::Installazione, "dataz")), 0);
    ASSERT_EQ(dataz.trova(0, "AD"), 0);
    EXPECT_TRUE(dataz.r.ragioneSociale.isEmpty());
}
