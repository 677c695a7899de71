// The loads of the document lists from the VAT registers: one row per document, the marks, the warnings, the
// parameter check, and a list that a failed read leaves as it was.
#include "common/decimillesimi.h"
#include "elenchi_prova.h"

#include "vatcomm/importi_elenco.h"

namespace plimo::prova {
namespace {

QStringList celle(const RigaElenco& r) { return r.celle; }

ParametriElenchi conEscluso(const char* codice) {
    ParametriElenchi p;
    p.esclusi[0] = QLatin1String(codice);
    return p;
}

TEST(ImportiElenco, Testi) {
    struct Caso {
        qint64 centesimi;
        const char *semplice, *inferiori;
    };
    for (const Caso& c : {Caso{123450, "1234.5", "1234"}, Caso{360000, "3600", "3600"}, Caso{50, ".5", "0"},
                          Caso{-50, "-.5", "-1"}, Caso{0, "0", "0"}, Caso{-1000, "-10", "-10"},
                          Caso{123456, "1234.56", "1234"}, Caso{40, ".4", "0"}}) {
        const Importo i = Importo::daCentesimi(c.centesimi);
        EXPECT_EQ(TestoImportoSemplice(i), QLatin1String(c.semplice)) << c.centesimi;
        EXPECT_EQ(TestoUnitaInferiori(i), QLatin1String(c.inferiori)) << c.centesimi;
    }
    // Register sums: truncated toward zero, never "-0".
    EXPECT_EQ(TestoUnitaTroncate(InDecimillesimi(-0.40)), "0");
    EXPECT_EQ(TestoUnitaTroncate(InDecimillesimi(-123.45)), "-123");
    EXPECT_EQ(TestoUnitaTroncate(InDecimillesimi(1500.40) + InDecimillesimi(-0.40)), "1500");
    EXPECT_EQ(TestoUnitaTroncate(InDecimillesimi(270.04)), "270");
}

TEST_F(ConElenchi, FattureENoteDellEsempio) {
    registroEsempio();
    std::vector<RigaElenco> fe, ne;
    ASSERT_EQ(Carica(SezioneElenco::FE, fe, conEscluso("FC")), EsitoCaricamentoRegistri::Caricato);
    ASSERT_EQ(fe.size(), 1u);
    EXPECT_EQ(celle(fe[0]), (QStringList{"Alfa && Beta Srl", "01234567897", "", "20/03/2013", "12", "1500", "270", "",
                                         "", "", " 1", ""}));
    EXPECT_EQ(fe[0].nascosto, "00200");
    EXPECT_EQ(fe[0].codici[5], codice_cella::Importo);
    EXPECT_EQ(fe[0].codici[7], codice_cella::Segno);
    ASSERT_EQ(Carica(SezioneElenco::NE, ne, conEscluso("FC")), EsitoCaricamentoRegistri::Caricato);
    ASSERT_EQ(ne.size(), 1u);
    EXPECT_EQ(celle(ne[0]), (QStringList{"Gamma", "", "RSSMRA80A01H501U", "25/03/2013", "13", "-100", "-22", " 1", ""}));
    EXPECT_EQ(ne[0].nascosto, "00201");
    EXPECT_TRUE(servizi.messaggi.empty());

    // The code of VAT not shown: the invoice is marked and, its VAT being 270, the warning follows.
    ParametriElenchi p = conEscluso("FC");
    p.nonEsposta1 = QStringLiteral("10");
    servizi.risposte = {risposta::Si};
    ASSERT_EQ(Carica(SezioneElenco::FE, fe, p), EsitoCaricamentoRegistri::Caricato);
    ASSERT_EQ(fe.size(), 1u);
    EXPECT_EQ(fe[0].celle[7], "X");
    ASSERT_EQ(servizi.messaggi.size(), 2u);
    EXPECT_EQ(servizi.messaggi[1].testo,
              QStringLiteral("Risulta una fatture marcata con iva non esposta, ma l'importo dell'iva non è zero."));
    EXPECT_EQ(servizi.messaggi[1].titolo, "Attenziane");

    // The same code also excluded: the parameter message, and the rows stay after the Yes.
    p.esclusi[0] = QStringLiteral("10");
    servizi.messaggi.clear();
    servizi.risposte = {risposta::Si};
    EXPECT_EQ(Carica(SezioneElenco::FE, fe, p), EsitoCaricamentoRegistri::Parametri);
    EXPECT_EQ(fe.size(), 1u);
    EXPECT_TRUE(servizi.messaggi.back().testo.startsWith("Nella scheda parametri iva"));
    // A No keeps them too, without the check.
    servizi.risposte = {risposta::No};
    EXPECT_EQ(Carica(SezioneElenco::FE, fe, conEscluso("FC")), EsitoCaricamentoRegistri::Annullato);
    EXPECT_EQ(servizi.messaggi.back().testo,
              "I dati caricati sostituiranno quelli già presenti. Confermare l'operazione ?");
    EXPECT_EQ(fe[0].celle[7], "X");
}

TEST_F(ConElenchi, DocumentiSegniEMarche) {
    vendita("00007", "00200", "01/02/2013", "10", 100, 10);        // register 1, number 7: marked by its
    vendita("00007", "00200", "01/02/2013", "22", 0, 0);           // first row, though the last is ordinary
    vendita("00007", "00200", "02/02/2013", "22", 100, 22, "2");   // register 2, same number: its own row
    vendita("00000", "00201", "03/02/2013", "22", 10, 2.2);        // number 0: a document of its own
    vendita("00008", "00200", "04/02/2013", "22", 100, -5, "1x");  // positive taxable, negative VAT: an invoice
    vendita("00009", "00200", "05/02/2013", "22", 0.40, 0.09);     // listed as 0 and 0
    vendita("00010", "00200", "06/02/2013", "22", 100, 22);
    vendita("00010", "00200", "06/02/2013", "XX", 50, 11);         // excluded: not summed
    ParametriElenchi p = conEscluso("xx");  // the exclusion ignores case
    p.nonEsposta1 = QStringLiteral("10");
    std::vector<RigaElenco> fe, ne;
    ASSERT_EQ(Carica(SezioneElenco::FE, fe, p), EsitoCaricamentoRegistri::Caricato);
    ASSERT_EQ(fe.size(), 6u);
    struct Atteso {
        const char *numero, *imponibile, *imposta, *nonEsposta, *registro;
    };
    const Atteso attesi[] = {{"0", "10", "2", "", " 1"},   {"7", "100", "10", "X", " 1"},
                             {"8", "100", "-5", "", " 1"}, {"9", "0", "0", "", " 1"},
                             {"10", "100", "22", "", " 1"}, {"7", "100", "22", "", " 2"}};
    for (size_t i = 0; i < fe.size(); ++i) {
        EXPECT_EQ(fe[i].celle[4], QLatin1String(attesi[i].numero)) << i;
        EXPECT_EQ(fe[i].celle[5], QLatin1String(attesi[i].imponibile)) << i;
        EXPECT_EQ(fe[i].celle[6], QLatin1String(attesi[i].imposta)) << i;
        EXPECT_EQ(fe[i].celle[7], QLatin1String(attesi[i].nonEsposta)) << i;
        EXPECT_EQ(fe[i].celle[10], QLatin1String(attesi[i].registro)) << i;
    }
    // The C.F. is left empty for a customer with a VAT number; Gamma has only its tax code.
    EXPECT_EQ(fe[0].celle[2], "RSSMRA80A01H501U");
    EXPECT_EQ(fe[1].celle[2], "");
    ASSERT_FALSE(servizi.messaggi.empty());
    EXPECT_EQ(servizi.messaggi.back().testo, QStringLiteral("Risulta una riga con imponibile ed iva azzerati, uno dei "
                                                            "due importi deve essere maggiore di zero."));
    // The invoice with negative VAT enters FE only.
    ASSERT_EQ(Carica(SezioneElenco::NE, ne, p), EsitoCaricamentoRegistri::Caricato);
    EXPECT_TRUE(ne.empty());
}

TEST_F(ConElenchi, RicevuteReverseEAutofattura) {
    acquisto("00001", "00300", "10/01/2013", "22", 1000, 220, "A-15");
    acquisto("00002", "00301", "11/01/2013", "RC", 500, 110, "7");   // own VAT number and reverse charge
    acquisto("00003", "00300", "12/01/2013", "22", -50, -11, "NC1");  // a note
    ParametriElenchi p;
    p.reverse2 = QStringLiteral("RC");
    std::vector<RigaElenco> fr, nr;
    ASSERT_EQ(Carica(SezioneElenco::FR, fr, p), EsitoCaricamentoRegistri::Caricato);
    ASSERT_EQ(fr.size(), 2u);
    EXPECT_EQ(celle(fr[0]), (QStringList{"Fornitore Uno", "00000000018", "10/01/2013", "1000", "220", "", "", "", "1",
                                         "A-15", " 1", ""}));
    EXPECT_EQ(fr[1].celle[6], "X");
    EXPECT_EQ(fr[1].celle[7], "X");
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo,
              QStringLiteral("Risulta una fatture marcata sia come reverse charge, sia come autofattura. Non è ammesso."));
    ASSERT_EQ(Carica(SezioneElenco::NR, nr, p), EsitoCaricamentoRegistri::Caricato);
    ASSERT_EQ(nr.size(), 1u);
    EXPECT_EQ(celle(nr[0]), (QStringList{"Fornitore Uno", "00000000018", "12/01/2013", "-50", "-11", "3", "NC1", " 1", ""}));
}

TEST_F(ConElenchi, ParteMancanteEErroreDiLettura) {
    vendita("00001", "00999", "10/01/2013", "22", 100, 22);  // an account not in the chart
    vendita("00002", "00200", "11/01/2013", "22", 100, 22);
    std::vector<RigaElenco> fe;
    ASSERT_EQ(Carica(SezioneElenco::FE, fe, {}), EsitoCaricamentoRegistri::Caricato);
    ASSERT_EQ(fe.size(), 1u);
    EXPECT_EQ(fe[0].nascosto, "00200");
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_TRUE(servizi.messaggi[0].testo.contains("registro 1 n. 1 (conto 00999)"));

    // A read that fails half-way: the report, and the list as it was.
    int errori = 0;
    for (int n = 3; n <= 7; ++n) {
        servizi.messaggi.clear();
        servizi.risposte = {risposta::Si};
        SimulaGuastoArchivio(n);
        const EsitoCaricamentoRegistri esito = Carica(SezioneElenco::FE, fe, {});
        SimulaGuastoArchivio(0);
        if (esito == EsitoCaricamentoRegistri::Caricato) continue;  // the cut fell after the last read
        EXPECT_EQ(esito, EsitoCaricamentoRegistri::Errore) << n;
        ++errori;
        ASSERT_EQ(fe.size(), 1u) << n;
        EXPECT_EQ(servizi.messaggi.back().titolo, "Errore durante operazione sugli archivi") << n;
    }
    EXPECT_GE(errori, 3);
}

}  // namespace
}  // namespace plimo::prova
