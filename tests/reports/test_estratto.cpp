// The statement of account: items grouped by reference in both modes, summed in whole cents, the line whose
// reference is the bare account number, and the print read back from its document.
#include "schede_prova.h"

#include "common/report/documento_report.h"
#include "reports/schede/estratto_conto.h"

using namespace plimo;
using namespace plimo::prova;
using namespace plimo::prova::schede;

namespace {

class Estratto : public ConSchede {
protected:
    void SetUp() override {
        ConSchede::SetUp();
        giornale.scrivi({
            {"20240110", Rossi, 122000, 0, "fv", "000123", "", "Fattura 123", "", "20240110", "00051202401101"},
            {"20240115", Rossi, 0, 122000, "if", "", "", "Incasso 123", "", "20240110", "00051202401101"},
            {"20240201", Rossi, 50000, 0, "fv", "000124", "", "Fattura & C.", "", "20240201", "00051202402012"},
            {"20240210", Rossi, 0, 20000, "if", "", "", "Acconto", "", "20240201", "00051202402012"},
            {"20240301", Rossi, 10, 0, "mg", "", "", "Dieci", "", "20240301", "00051202403013"},
            {"20240301", Rossi, 20, 0, "mg", "", "", "Venti", "", "20240301", "00051202403013"},
            {"20240302", Rossi, 0, 30, "mg", "", "", "Trenta", "", "20240301", "00051202403013"},
            {"20240303", Rossi, 500, 0, "mg", "", "", "Senza partita", "", "20240303", "00051"},
            {"20240304", Bianchi, 0, 30000, "fa", "B/7", "00001", "Acquisto", "", "20240304", "00053202403047"},
        });
    }
    static QStringList descrizioni(ModoEstratto modo, const QString& conto = Rossi) {
        std::vector<RigaEstratto> righe;
        EXPECT_EQ(RigheEstratto(conto, modo, righe), 0);
        QStringList t;
        for (const RigaEstratto& r : righe) t << (r.nomeRiga.isEmpty() ? QString() : r.testo.mid(28, 36).trimmed());
        return t;
    }
};

TEST_F(Estratto, ItemsInBothModes) {
    // Open items: the bare-number line, the invoice collected in part with all its lines; the invoice
    // collected in full and the item of 0,10 + 0,20 - 0,30 are closed.
    EXPECT_EQ(descrizioni(ModoEstratto::PartiteAperte),
              (QStringList{"", "Senza partita", "", "Fattura & C.", "Acconto"}));
    EXPECT_EQ(descrizioni(ModoEstratto::Storico),
              (QStringList{"", "Senza partita", "", "Fattura 123", "Incasso 123", "", "Fattura & C.", "Acconto", "",
                           "Dieci", "Venti", "Trenta"}));
    EXPECT_TRUE(descrizioni(ModoEstratto::Storico, Affitti).isEmpty());

    std::vector<RigaEstratto> righe;
    ASSERT_EQ(RigheEstratto(Rossi, ModoEstratto::Storico, righe), 0);
    EXPECT_EQ(righe[3].testo, QStringLiteral("123").leftJustified(17) + "10/01/2024 " +
                                  QStringLiteral("Fattura 123").leftJustified(36) +
                                  QStringLiteral("1.220,00").rightJustified(14) + QString(14, u' '));
    EXPECT_TRUE(righe[4].testo.startsWith(QLatin1String("0                10/01/2024")));  // a collection without number
    EXPECT_EQ(righe[3].nomeRiga, "00000001");
}

TEST_F(Estratto, ThePrintHeadsThePartyAndEndsWithItsStoredTotals) {
    struct Caso {
        QString conto;
        const char* intestazione;
    };
    const Caso casi[] = {{Rossi, "Cliente: Rossi Mario"}, {Bianchi, "Fornitore: Bianchi srl"},
                         {Agente, "Fornitore: Blu Agenzia"}};
    for (const Caso& c : casi) {
        OpzioniStampaEstratto o{c.conto, ModoEstratto::PartiteAperte, QStringLiteral("31/12/2024"),
                                QStringLiteral("Plimo Prova srl")};
        DocumentoReport doc;
        TransazioneLettura lettura;
        ASSERT_EQ(CompilaStampaEstratto(doc, o).tipo, EsitoReport::Tipo::Pronto);
        const QStringList t = doc.righe(0);
        EXPECT_EQ(t[3], QString::fromUtf8(c.intestazione));
        if (c.conto != Rossi) continue;
        EXPECT_EQ(t[1].indexOf(QLatin1String("ESTRATTO CONTO")), 36);
        EXPECT_EQ(t[1].indexOf(QLatin1String("Pag. 1")), 78);
        EXPECT_EQ(t[5].indexOf(QLatin1String("Avere")) + 5, 92);
        // The heading, a blank line and the bare-number line, a blank line and the open item, the totals.
        ASSERT_EQ(t.size(), 7 + 5 + 6);
        EXPECT_EQ(t[8].mid(28, 13), "Senza partita");
        EXPECT_EQ(t.mid(12), (QStringList{RegolaEstratto(), "Saldo iniz. :            0,00",
                                          "Prog. dare  :        1.220,00", "Prog. Avere :          500,00",
                                          "Saldo Finale:          720,00", RegolaEstratto()}));
    }
}

TEST_F(Estratto, PagesBreakAfterARowAtTheLinesPerPage) {
    Transazione tx;
    for (int i = 0; i < 70; ++i)
        giornale.scriviUna({"20240401", Affitti, 100, 0, "mg", "", "", "Riga", "", "20240401", "00058202404019"});
    ASSERT_EQ(tx.commit(), 0);
    OpzioniStampaEstratto o{Affitti, ModoEstratto::Storico, QStringLiteral("31/12/2024"), QStringLiteral("Prova")};
    o.righePerPagina = 40;
    DocumentoReport doc;
    TransazioneLettura lettura;
    ASSERT_EQ(CompilaStampaEstratto(doc, o).tipo, EsitoReport::Tipo::Pronto);
    ASSERT_EQ(doc.numeroPagine(), 3);
    // 7 heading lines, the blank line and 33 rows take the count past 40; the rule closes the page.
    EXPECT_EQ(doc.righe(0).size(), 7 + 1 + 33 + 1);
    EXPECT_EQ(doc.righe(0).last(), RegolaEstratto());
    EXPECT_EQ(doc.righe(1)[1], doc.righe(0)[1].replace(QLatin1String("Pag. 1"), QLatin1String("Pag. 2")));
    EXPECT_EQ(doc.righe(1).size(), 7 + 34 + 1);
    // The last 3 rows and the totals: 7 + 3 + 6 = 16 lines fit the third page.
    EXPECT_EQ(doc.righe(2).size(), 7 + 3 + 6);
}

TEST_F(Estratto, APageCountsSixtyFiveLinesWhateverThePrintSettings) {
    Transazione tx;
    for (int i = 0; i < 70; ++i)
        giornale.scriviUna({"20240401", Affitti, 100, 0, "mg", "", "", "Riga", "", "20240401", "00058202404019"});
    ASSERT_EQ(tx.commit(), 0);
    for (const int impostate : {40, 65, 72}) {
        sessione().stampa.righePerPagina = impostate;
        OpzioniStampaEstratto o{Affitti, ModoEstratto::Storico, QStringLiteral("31/12/2024"), QStringLiteral("Prova")};
        DocumentoReport doc;
        TransazioneLettura lettura;
        ASSERT_EQ(CompilaStampaEstratto(doc, o).tipo, EsitoReport::Tipo::Pronto);
        ASSERT_EQ(doc.numeroPagine(), 2) << impostate;
        // 7 heading lines, the blank line and 58 rows take the count past 65; the rule closes the page.
        EXPECT_EQ(doc.righe(0).size(), 7 + 1 + 58 + 1) << impostate;
        EXPECT_EQ(doc.righe(1).size(), 7 + 12 + 6) << impostate;
    }
}

}  // namespace
