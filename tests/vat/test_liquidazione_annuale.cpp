// The annual settlement with deferred VAT: the class each instalment falls into by its invoice date and its
// date of collection or payment, the blocks a class prints, the rows marked as deferred, a purchase code
// missing from the table, the rounding to whole euro of the result, and the window.
#include "registri_prova.h"
#include "banco_prova.h"
#include "stampanti_prova.h"

#include "vat/liquidazione/liquidazione_annuale.h"
#include "vat/ui/LIQIVA2.h"

#include <QCheckBox>
#include <QLabel>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Checks the annual settlement from stored rows to printed lines. The three tests of the
// computation write register rows, and where needed deferred instalments, a previous credit or a
// VAT table, and only then call liquida, which reads the archives and hands back figures, warnings
// and document together. Figures are compared in cents, so 22000 stands for 220,00. The printed
// pages are read by index: 0 for purchases, 1 for sales and takings, 2 for the result. The last
// test drives the window instead and reads what reached the test printers.
class LiquidazioneAnnuale : public RegistriProva {
protected:
    // The credit is in euro, not in cents: 500 here becomes 50000 in the figures. The other fields
    // of the balance record keep their defaults.
    static void saldoPrecedente(double credito) {
        RecSI saldi;
        saldi.creditoAnnoPrecedente = credito;
        RegistraSaldi(saldi);
    }

    // Everything one run produces, kept together so that a test can check the figures against the
    // lines printed from them.
    struct Esito {
        DocumentoReport doc;
        FigureLiquidazione figure;
        AvvisiRegistro avvisi;
        EsitoReport esito;
    };

    // The result lives on the heap and outlasts the archives, which are released on return; being
    // declared later, the read transaction ends before them. The opening is checked with EXPECT
    // because the fatal ASSERT macros need a function returning void.
    static std::unique_ptr<Esito> liquida(const OpzioniLiquidazione& o) {
        auto e = std::make_unique<Esito>();
        ArchiviInUso archivi;
        EXPECT_FALSE(UsaArchiviLiquidazione(archivi));
        TransazioneLettura lettura;
        e->esito = CompilaLiquidazioneAnnualeDifferita(e->doc, o, e->figure, e->avvisi);
        return e;
    }
};

// The lines of a class block: its label and its two amounts.
QString importi(const char* etichetta, const char* imponibile, const char* imposta) {
    // Each amount is right-aligned in 14 characters. The label is not padded here, so callers
    // include its trailing spaces: with labels of 18 characters the amounts end at columns 32 and
    // 46.
    return QString::fromUtf8(etichetta) + QString::fromLatin1(imponibile).rightJustified(14) +
           QString::fromLatin1(imposta).rightJustified(14);
}

TEST_F(LiquidazioneAnnuale, ClassiEPagine) {
    Sessione& s = sessione();
    // Only the first row reaches both the deductible VAT and the class of rows not deferred. The
    // "1x" row is marked as deferred, "22I" is not deductible, ZZ and zz are one code missing from
    // the table, and LUNGA has no VAT but a description long enough to be cut.
    AggiungiRighe(s.ia, ApriIA, ChiudiIA,
                  {{"05", "1", "22", 1000, 220}, {"05", "1x", "10", 200, 20}, {"05", "1", "22I", 100, 22},
                   {"05", "1", "ZZ", 70, 7}, {"05", "1", "zz", 1, 1}, {"05", "1", "LUNGA", 50, 0}});
    AggiungiDifferite(s.if_, ApriIF, ChiudiIF, &CampiIvaDifferita::dataDocumento,
                      {{"1", "20240101", "20240601", 10, 1},  // dated 1 January, paid in the year: of the year only
                       {"1", "20231120", "20240310", 30, 3},  // of the year before, paid in this one
                       {"1", "20240901", "", 40, 4},          // still open: later years
                       {"1", "20241201", "20250110", 50, 5},  // paid next year: later years
                       {"1", "20230501", "", 60, 6}});        // of an earlier year, open: nowhere
    // The "1x" sale has the same 500 and 110 as the instalment collected in the year, added below.
    // Its VAT must enter through that instalment alone, or the total would be 682,00 instead of
    // 572,00.
    AggiungiRighe(s.iv, ApriIV, ChiudiIV,
                  {{"05", "1", "22", 2000, 440}, {"05", "1x", "22", 500, 110}, {"05", "1", "22I", 100, 22}});
    AggiungiDifferite(s.is, ApriIS, ChiudiIS, &CampiIvaDifferita::dataDocumento,
                      {{"1", "20240115", "20240415", 500, 110},  // of the year
                       {"1", "20231210", "20240105", 100, 0}});  // of the year before, VAT 0: no block
    AggiungiRighe(s.ic, ApriIC, ChiudiIC, {{"05", "1", "22", 100, 22}});
    saldoPrecedente(500);

    OpzioniLiquidazione o;
    o.descrizioni = false;
    const auto e = liquida(o);
    ASSERT_EQ(e->esito.tipo, EsitoReport::Tipo::Pronto);
    const FigureLiquidazione& f = e->figure;
    EXPECT_EQ(c(f.ivaAcquisti), 22000 + 100 + 300);  // the "x" row, the non-deductible and the missing codes out
    // 440 + 22 + 110 collected in the year: on the sales side the "22I" row counts, while on the
    // purchase side its VAT is left out.
    EXPECT_EQ(c(f.ivaVendite), 44000 + 2200 + 11000);
    EXPECT_EQ(c(f.ivaCorrispettivi), 2200);
    EXPECT_EQ(c(f.saldoPrecedente), 50000);
    // Previous credit plus purchases, less sales and takings: 500 + 224 - 572 - 22 = 130,00. A
    // positive result is a credit, printed below as "Iva a credito".
    EXPECT_EQ(c(f.risultato), 50000 + 22400 - 57200 - 2200);
    // The open instalment and the one paid in 2025, 4 + 5. The 6 of the open 2023 invoice stays
    // out.
    EXPECT_EQ(c(f.ivaDetraibileSuccessivi), 900);
    EXPECT_EQ(c(f.ivaEsigibileSuccessivi), 0);
    ASSERT_EQ(e->avvisi.numero(), 1);  // one code, whatever its capitals and rows

    ASSERT_EQ(e->doc.numeroPagine(), 3);
    const QStringList acquisti = e->doc.righe(0), vendite = e->doc.righe(1), risultato = e->doc.righe(2);
    EXPECT_EQ(acquisti[1], sp(35) + "LIQUIDAZIONE IVA Anno: 2024");
    EXPECT_EQ(vendite[1], acquisti[1]);
    // The "x" row is in the summary by code, and not in the class of the rows not deferred.
    EXPECT_TRUE(acquisti.contains("10" + sp(15) + "        200,00         20,00"));
    EXPECT_TRUE(acquisti.contains("Esente articolo 10 comma" + sp(1) + "           50,00"));
    const QStringList classi = acquisti.mid(acquisti.indexOf(QStringLiteral("Operazioni con iva")));
    // The comparison runs to the end of the page, so it fixes the order of the three blocks and
    // also fails on any extra line after them.
    EXPECT_EQ(classi, (QStringList{"Operazioni con iva", "non differita ", "effettuate nell'anno",
                                   "corrente e con  " + sp(12) + "Imp.       Imposta",
                                   importi("imposta detraibile", "1.000,00", "220,00"), sp(17) + macron(33),
                                   "Operazioni con iva", "differita effettuate", "nell'anno corrente", "e con imposta",
                                   "detraibile nel" + sp(14) + "Imp.       Imposta",
                                   importi("corrente anno     ", "10,00", "1,00"), sp(17) + macron(33),
                                   "Operazioni con iva", "differita effettuate", "in anni precedenti ",
                                   "ma con imposta", "detraibile nel" + sp(14) + "Imp.       Imposta",
                                   importi("corrente anno     ", "30,00", "3,00"), sp(17) + macron(33), " ", " "}));
    // On the sales side the class of earlier years has VAT 0 and prints nothing.
    EXPECT_TRUE(vendite.contains(importi("imposta esigibile ", "2.100,00", "462,00")));
    EXPECT_TRUE(vendite.contains(importi("corrente anno     ", "500,00", "110,00")));
    EXPECT_FALSE(vendite.contains(QStringLiteral("in anni precedenti ")));
    EXPECT_TRUE(vendite.contains(QStringLiteral("                  CORRISPETTIVI")));
    // Skips the eight lines at the head of the page; a change in their number shifts the whole
    // comparison. No block for later sales is expected, since their VAT is 0.
    const QStringList fine = risultato.mid(8);
    EXPECT_EQ(fine, (QStringList{"Credito precedente:" + sp(9) + "500,00", "Iva acquisti:      " + sp(9) + "224,00",
                                 "Iva vendite:       " + sp(9) + "572,00", "Iva corrispettivi: " + sp(10) + "22,00",
                                 macron(50), "Iva a credito:     " + sp(9) + "130,00", macron(50), " ",
                                 "Operazioni effettuate ", "nell'anno corrente ma ",
                                 "con imposta detraibile   " + QStringLiteral("      Imp.       Imposta"),
                                 "in anni successivi    " + sp(8) + "90,00" + sp(10) + "9,00", macron(50), " "}));
}

TEST_F(LiquidazioneAnnuale, ArrotondamentoAdUnEuro) {
    Sessione& s = sessione();
    AggiungiRighe(s.ia, ApriIA, ChiudiIA, {{"05", "1", "22", 5611.36, 1234.50}});
    // A negative sales total raises the credit, and it shows how halves round: -2,50 becomes
    // -2,00, upwards and not away from zero.
    AggiungiRighe(s.iv, ApriIV, ChiudiIV, {{"05", "1", "22", -11.36, -2.50}});
    AggiungiRighe(s.ic, ApriIC, ChiudiIC, {{"05", "1", "22", 2.23, 0.49}});
    saldoPrecedente(0.30);  // never rounded
    // Expected values in cents. With rounding, each VAT total goes to whole euro first and the
    // pro-rata share is then taken and rounded again: 1234,50 gives 1235, half of it 617,50 gives
    // 618, and the result is 0,30 + 618 + 2 = 620,30. Without rounding the share is 617,25.
    const struct {
        bool arrotonda, proRata;
        double percento;
        qint64 acquisti, vendite, corrispettivi, detrazione, risultato;
    } casi[] = {
        {false, false, 0, 123450, -250, 49, 123450, 30 + 123450 + 250 - 49},
        {true, false, 0, 123500, -200, 0, 123500, 30 + 123500 + 200},
        {true, true, 50, 123500, -200, 0, 61800, 30 + 61800 + 200},  // 617,50 rounds up
        {false, true, 50, 123450, -250, 49, 61725, 30 + 61725 + 250 - 49},
    };
    for (const auto& k : casi) {
        // Identifies the failing case: tens for the rounding, units for the pro-rata, so 11 means
        // both.
        SCOPED_TRACE(k.arrotonda * 10 + k.proRata);
        OpzioniLiquidazione o;
        o.arrotonda = k.arrotonda;
        o.proRata = k.proRata;
        o.percentualeProRata = k.percento;
        const auto e = liquida(o);
        const FigureLiquidazione& f = e->figure;
        EXPECT_EQ(c(f.ivaAcquisti), k.acquisti);
        EXPECT_EQ(c(f.ivaVendite), k.vendite);
        EXPECT_EQ(c(f.ivaCorrispettivi), k.corrispettivi);
        EXPECT_EQ(c(f.detrazione), k.detrazione);
        EXPECT_EQ(c(f.risultato), k.risultato);
        const QStringList r = e->doc.righe(2);
        // This line shows the purchase VAT before the pro-rata: 1.235,00 even where only 618,00 is
        // deducted.
        EXPECT_TRUE(r.contains("Iva acquisti:      " + Importo::daCentesimi(k.acquisti).testo().rightJustified(15)));
        EXPECT_TRUE(r.contains("Iva vendite:       " + Importo::daCentesimi(k.vendite).testo().rightJustified(15)));
    }
}

TEST_F(LiquidazioneAnnuale, TestiTroppoLarghiNonFermanoLaStampa) {
    TabellaCodiciIva t;
    // A rate with three decimals, and a description longer than its column.
    t[1] = {"X", 12.345, false, "Descrizione molto lunga di un codice di esempio"};
    t[2] = {"E", 0, false, "Descrizione esente lunga oltre la colonna"};
    ASSERT_FALSE(ScriviTabellaIva(t));
    Sessione& s = sessione();
    AggiungiRighe(s.ia, ApriIA, ChiudiIA, {{"05", "1", "X", 9999999999.99, 1234567890.12}, {"05", "1", "E", 10, 0}});
    AggiungiRighe(s.ic, ApriIC, ChiudiIC, {{"05", "1", "E", 5, 1}});
    OpzioniLiquidazione o;
    o.descrizioni = true;
    const auto e = liquida(o);
    ASSERT_EQ(e->esito.tipo, EsitoReport::Tipo::Pronto);
    const QStringList p1 = e->doc.righe(0);
    // With descriptions on, a taxed code prints its own in full after the amounts, even when these
    // are wider than their columns.
    EXPECT_TRUE(p1.contains("12.345" + sp(13) + " 9.999.999.999,99 1.234.567.890,12  " +
                            QStringLiteral("Descrizione molto lunga di un codice di esempio")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Descrizione esente lunga ") + sp(11) + "10,00"));
    // The takings leave less room than the purchases: the same description is cut to 17
    // characters, and the VAT of 1 on the zero-rate code is still printed.
    EXPECT_TRUE(e->doc.righe(1).contains(QStringLiteral("Descrizione esent") + sp(10) + "5,00" + sp(10) + "1,00"));
    EXPECT_EQ(p1[p1.indexOf(QStringLiteral("IVA NORMALE  (riepilogo generale registrazioni) ")) - 1], macron(75));
}

TEST_F(LiquidazioneAnnuale, Finestra) {
    // Qt needs its application object before any widget is built, so this comes before the window.
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    AggiungiRighe(sessione().ia, ApriIA, ChiudiIA, {{"05", "1", "22", 1000, 220}});
    LIQIVA2 w;
    BancoProva banco(w, servizi_);
    EXPECT_EQ(banco.testo("Label1"), QStringLiteral("Dati riepilogativi iva 2024"));
    EXPECT_TRUE(banco.campo<QCheckBox>("Check3")->isChecked());
    EXPECT_TRUE(banco.campo<QCheckBox>("Check20")->isChecked());
    EXPECT_FALSE(banco.campo("text900")->isEnabled());
    // The percentage field starts disabled, so the boxes are pressed before it is filled in. Half
    // of the 220,00 of purchase VAT gives the 110,00 expected on the result page.
    banco.premi("Check6").premi("Check7").scrivi("text900", QStringLiteral("50")).premi("command1");
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    const QStringList r = stampanti.stampati[0].righe(2);
    EXPECT_TRUE(r.contains("Pro-rata  50%" + sp(15) + "110,00"));
    EXPECT_EQ(r[2], QStringLiteral("Alfa Srl"));
    // Pressing the box a second time takes the pro-rata off and puts the percentage back to 0, so
    // the 50 typed earlier does not linger.
    banco.premi("Check7");
    EXPECT_EQ(banco.testo("text900"), QStringLiteral("0"));
}

}  // namespace
