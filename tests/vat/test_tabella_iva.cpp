// The VAT code table: the check of repeated codes, the load that never shows the row read before, the save of
// the 36 rows, the rate as the view shows it, and the entry window typed into and saved.
#include "iva_prova.h"
#include "banco_prova.h"

#include "archive/record_manager.h"
#include "common/posting/righe_iva.h"
#include "vat/tabella_iva.h"
#include "vat/ui/rtiva.h"


using namespace plimo;
using namespace plimo::prova;

namespace {

TabellaCodiciIva conCodici(std::initializer_list<std::pair<int, const char*>> codici) {
    TabellaCodiciIva t;
    for (const auto& [riga, codice] : codici) t[riga].codice = QString::fromUtf8(codice);
    return t;
}

TEST(TabellaIva, CodiciRipetuti) {
    struct Caso {
        TabellaCodiciIva tabella;
        const char* messaggio;
    };
    const Caso casi[] = {
        {conCodici({{3, "a"}, {7, "A"}}), "Il codice a è stato inserito  2 volte"},
        {conCodici({{0, "4"}, {20, "4"}, {35, "4"}}), "Il codice 4 è stato inserito  3 volte"},
        {conCodici({{1, "X"}, {2, "Y"}, {5, "y"}, {9, "x"}}), "Il codice X è stato inserito  2 volte"},
        {conCodici({{1, "22"}, {2, " 22"}}), ""},  // a leading blank makes another code
        {TabellaCodiciIva{}, ""},                   // empty codes are never reported
    };
    for (const Caso& c : casi) EXPECT_EQ(CodiceIvaRipetuto(c.tabella), QString::fromUtf8(c.messaggio));
}

TEST(TabellaIva, NomiEPosizioniDelleRighe) {
    EXPECT_EQ(NomeRigaIva(0), QStringLiteral("0"));
    EXPECT_EQ(NomeRigaIva(7), QStringLiteral("07"));
    EXPECT_EQ(NomeRigaIva(35), QStringLiteral("35"));
    EXPECT_EQ(TestoAliquota(22), QStringLiteral("22"));
    EXPECT_EQ(TestoAliquota(10.5), QStringLiteral("10,5"));
    EXPECT_EQ(TestoAliquota(0), QStringLiteral("0"));
}

class TabellaIvaArchivio : public ::testing::Test {
protected:
    void SetUp() override { cartella_.scegliAzienda(); }
    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(TabellaIvaArchivio, SalvataggioERiletturaConRigaNonLetta) {
    TabellaCodiciIva t;
    t[0] = {QStringLiteral("22"), 22, false, QStringLiteral("Ordinaria")};
    t[1] = {QStringLiteral("22I"), 22, true, QStringLiteral("Indetraibile")};
    t[2] = {QString(), 4, true, QStringLiteral("libera")};  // a free row: written, never shown
    t[30] = {QStringLiteral("N1"), 0, false, QStringLiteral("Esclusa")};
    ASSERT_FALSE(ScriviTabellaIva(t));
    EXPECT_FALSE(ApriCIVA());
    ASSERT_EQ(sessione().civa.trova(ChiaveNome, QStringLiteral("02")), 0);
    EXPECT_EQ(sessione().civa.r.descrizione, QStringLiteral("libera"));
    EXPECT_EQ(sessione().civa.r.indetraibile, 100);

    QList<ErroreArchivio> errori;
    const TabellaCodiciIva letta = LeggiTabellaIva(errori);
    EXPECT_TRUE(errori.empty());
    EXPECT_EQ(letta[1].codice, QStringLiteral("22I"));
    EXPECT_TRUE(letta[1].indetraibile);
    EXPECT_EQ(letta[2].descrizione, QString());
    EXPECT_EQ(letta[30].codice, QStringLiteral("N1"));
    EXPECT_TRUE(servizi_.messaggi.empty());

    // The read of row 1 fails: the row shows empty, not row 0, and the report names the read.
    SimulaGuastoArchivio(2);
    const TabellaCodiciIva guasta = LeggiTabellaIva(errori);
    SimulaGuastoArchivio(0);
    ASSERT_EQ(errori.size(), 1);
    EXPECT_EQ(errori[0].operazione, operazione::Lettura);
    EXPECT_EQ(errori[0].archivio, RecCIVA::numeroArchivio);
    EXPECT_EQ(guasta[0].codice, QStringLiteral("22"));
    EXPECT_EQ(guasta[1].codice, QString());
    EXPECT_EQ(guasta[1].descrizione, QString());
    EXPECT_EQ(guasta[30].codice, QStringLiteral("N1"));
}

TEST_F(TabellaIvaArchivio, FinestraRifiutaCodiceRipetutoPoiSalva) {
    AssicuraApplicazioneFinestre();
    rtiva finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(banco.testo("Text1(0)"), QStringLiteral("22"));  // the supplied table
    EXPECT_EQ(banco.testo("text2(0)"), QStringLiteral("22,0"));
    banco.scrivi("Text1(20)", "k").scrivi("text2(20)", "7,5").scrivi("Text4(20)", "Sette e mezzo");
    banco.scrivi("Text1(21)", "K");
    banco.premi("command1");
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, QStringLiteral("Il codice k è stato inserito  2 volte"));
    EXPECT_EQ(servizi_.messaggi[0].tipo, 48);
    EXPECT_EQ(servizi_.messaggi[0].titolo, QStringLiteral("Errore"));
    EXPECT_FALSE(ApriCIVA());
    EXPECT_EQ(sessione().civa.cerca(RecCIVA::ChiaveCodice, QStringLiteral("k")), Lettura::Assente);  // nothing written

    banco.scrivi("Text1(21)", "K2");
    banco.premi("command1");
    EXPECT_EQ(servizi_.messaggi.size(), 1u);
    ASSERT_EQ(sessione().civa.trova(ChiaveNome, QStringLiteral("20")), 0);
    EXPECT_EQ(sessione().civa.r.codice, QStringLiteral("k"));
    EXPECT_EQ(sessione().civa.r.aliquota, 7.5);
    EXPECT_EQ(sessione().civa.r.descrizione, QStringLiteral("Sette e mezzo"));
    ASSERT_EQ(sessione().civa.trova(ChiaveNome, QStringLiteral("21")), 0);
    EXPECT_EQ(sessione().civa.r.codice, QStringLiteral("K2"));
    EXPECT_EQ(finestra.result(), QDialog::Accepted);
}

}  // namespace
