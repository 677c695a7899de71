// The settlement of one register for a month or a quarter: what it counts of its own register only (rows and
// deferred items), where each deferred item falls by its dates, the pro-rata, a register without rows, and
// the window through its fields.
#include "registri_prova.h"
#include "banco_prova.h"
#include "stampanti_prova.h"

#include "vat/liquidazione/liquidazione_iva.h"
#include "vat/ui/LIQIVASR.h"
#include "vat/ui/VIVA.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Every test starts from the same archives and balances, written afresh by SetUp. The compile
// tests call liquida directly and read its figures or lines, while the window test drives the
// fields and reads what reached the test printers. Register 1 carries nearly all the cases.
// Register 2 holds amounts that must stay out of register 1's figures, and the window test later
// settles it alone. A changed amount here therefore moves expected values in all three tests.
class LiquidazioneRegistro : public RegistriProva {
protected:
    void SetUp() override {
        RegistriProva::SetUp();
        Sessione& s = sessione();
        // Each row gives month, register, code, taxable and VAT. For register 1 in January only
        // the 220 of code 22 reaches the deductible VAT directly: the 22 of 22I is printed as
        // non-deductible, and the 7 of ZZ enters no total. March adds 110, which shows up in the
        // quarter and in the March case.
        AggiungiRighe(s.ia, ApriIA, ChiudiIA,
                      {{"01", "1", "22", 1000, 220}, {"03", "1", "22", 500, 110},
                       {"01", "2", "22", 300, 66},   // another register
                       {"01", "1x", "10", 200, 20},  // deferred: through its items only
                       {"01", "1", "22I", 100, 22}, {"01", "1", "E15", 0, 0},
                       {"01", "1", "ZZ", 70, 7}});   // a code not in the table
        // On the sales side the 22I row counts in full, so register 1 owes 440 + 22 = 462 for
        // January. The 219.78 belongs to register 2.
        AggiungiRighe(s.iv, ApriIV, ChiudiIV,
                      {{"01", "1", "22", 2000, 440}, {"01", "1", "22I", 100, 22}, {"01", "2", "22", 999, 219.78}});
        // The member pointer says which field takes the first date of each item: the registration
        // date for purchases, the document date for sales. The second date is the payment. A
        // payment inside the period, both ends included, makes the item due now, here 5 + 4 + 3 =
        // 12 of VAT for January. An item dated in the period but not paid by its end is reported
        // as due later, here the 2 of the open one.
        AggiungiDifferite(s.if_, ApriIF, ChiudiIF, &CampiIvaDifferita::dataRegistrazione,
                          {{"1", "20240110", "20240101", 50, 5},  // paid on January's first day
                           {"1", "20231215", "20240131", 40, 4},  // of December, paid on the last day
                           {"1", "20240115", "20240120", 30, 3},  // registered and paid in January
                           {"1", "20240120", "", 20, 2},          // registered in January, open
                           {"2", "20240110", "20240115", 1000, 100}});
        // Invoiced in January, collected in February.
        AggiungiDifferite(s.is, ApriIS, ChiudiIS, &CampiIvaDifferita::dataDocumento,
                          {{"1", "20240105", "20240210", 60, 6}});
        // Two different opening balances, so that a test can tell which one was taken: January and
        // the first quarter open with the prior-year credit of 1000, March with the 50 of the
        // period balance.
        RecSI saldi;
        saldi.saldoPeriodo[2] = 50;
        saldi.creditoAnnoPrecedente = 1000;
        RegistraSaldi(saldi);
    }

    // Keeps the document, figures, warnings and outcome of one run together, so they can be read
    // after the archives are closed. righe() reads index 0 of the document only.
    struct Esito {
        DocumentoReport doc;
        FigureLiquidazione figure;
        AvvisiRegistro avvisi;
        EsitoReport esito;
        QStringList righe() const { return doc.righe(0); }
    };

    // Compiles one settlement as the program would, but without a window. The locals end in
    // reverse order, so the read transaction closes before the archives it reads are released. The
    // outcome is handed back unchecked: a caller that relies on the figures has to look at esito
    // first.
    static std::unique_ptr<Esito> liquida(const OpzioniLiquidazione& o) {
        auto e = std::make_unique<Esito>();
        ArchiviInUso archivi;
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_FALSE(UsaArchiviLiquidazione(archivi));
        TransazioneLettura lettura;
        e->esito = CompilaLiquidazioneIva(e->doc, o, e->figure, e->avvisi);
        return e;
    }
};

TEST_F(LiquidazioneRegistro, CasiDelPeriodo) {
    // The expected amounts are whole cents, which keeps the comparisons exact: 22000 stands for
    // 220,00. They are written as sums so that each part can be traced to a row of SetUp, as in
    // 22000 + 500 + 400 + 300 for January's purchases. The register without rows still opens with
    // 100000, since the credit is not kept per register.
    const struct Caso {
        const char* nome;
        bool trimestrale;
        int numero;
        const char* registro;
        bool proRata;
        double percento;
        qint64 precedente, acquisti, detrazione, vendite, risultato, detraibiliDopo, esigibiliDopo;
    } casi[] = {
        // January: the prior-year credit; the items paid on the first and the last day and the one registered
        // and paid in January are due now, the open one later; the sales code with a non-deductible share counts.
        {"gennaio", false, 1, "1", false, 0, 100000, 22000 + 500 + 400 + 300, 23200, 46200, 100000 + 23200 - 46200,
         200, 600},
        // The first quarter: the prior-year credit too; the sale collected in February is due now.
        {"trimestre", true, 1, "1", false, 0, 100000, 22000 + 11000 + 1200, 34200, 46200 + 600,
         100000 + 34200 - 46800, 200, 0},
        {"marzo", false, 3, "1", false, 0, 5000, 11000, 11000, 0, 16000, 0, 0},
        {"pro-rata 100", false, 1, "1", true, 100, 100000, 23200, 23200, 46200, 100000 + 23200 - 46200, 200, 600},
        {"pro-rata 0", false, 1, "1", true, 0, 100000, 23200, 0, 46200, 100000 - 46200, 200, 600},
        {"registro senza righe", false, 1, "5", false, 0, 100000, 0, 0, 0, 100000, 0, 0},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        OpzioniLiquidazione o;
        o.periodo = {k.trimestrale, k.numero};
        o.registro = QString::fromLatin1(k.registro);
        o.proRata = k.proRata;
        o.percentualeProRata = k.percento;
        const auto e = liquida(o);
        // Leaves the whole test at the first case that does not compile, as the figures would mean
        // nothing; the trace above names that case.
        ASSERT_EQ(e->esito.tipo, EsitoReport::Tipo::Pronto);
        const FigureLiquidazione& f = e->figure;
        EXPECT_EQ(c(f.saldoPrecedente), k.precedente);
        EXPECT_EQ(c(f.ivaAcquisti), k.acquisti);
        // The deduction is the purchase VAT after the pro-rata, and the result is built on it. At
        // 0% the purchase VAT stays 23200 while the deduction is 0, giving 100000 - 46200 = 53800.
        EXPECT_EQ(c(f.detrazione), k.detrazione);
        EXPECT_EQ(c(f.ivaVendite), k.vendite);
        EXPECT_EQ(c(f.risultato), k.risultato);
        EXPECT_EQ(c(f.ivaDetraibileSuccessivi), k.detraibiliDopo);
        EXPECT_EQ(c(f.ivaEsigibileSuccessivi), k.esigibiliDopo);
        const QStringList r = e->righe();
        EXPECT_FALSE(r.join(QLatin1Char('\n')).contains(QStringLiteral("corrispettivi"), Qt::CaseInsensitive));
        // What falls due later is printed after the result only.
        const qsizetype risultato = r.indexOf(QRegularExpression(QStringLiteral("Iva a (credito|debito):.*")));
        // The pattern has to match a whole line, hence its closing ".*". A missing result line
        // gives -1 and stops here, before the position is compared below.
        ASSERT_GT(risultato, 0);
        // One line for each side with something left over: two in January, one for the quarter,
        // none for March.
        EXPECT_EQ(r.filter(QStringLiteral("periodi successivi  ")).size(),
                  (k.detraibiliDopo != 0) + (k.esigibiliDopo != 0));
        // indexOf finds the first equal line, so a copy printed ahead of the result would be
        // caught too.
        for (const QString& l : r.filter(QStringLiteral("periodi successivi  "))) EXPECT_GT(r.indexOf(l), risultato);
        if (k.proRata) {
            // contains wants the entire line, widths included: 3 characters for the percentage and
            // 21 for the amount, so 232,00 follows 15 blanks.
            EXPECT_TRUE(r.contains(QStringLiteral("Pro-rata ") + QString::number(k.percento).rightJustified(3) + "%" +
                                   Importo::daCentesimi(k.detrazione).testo().rightJustified(21)));
        }
    }
}

// Fixes the full layout for register 1 in January. The two skip lines open the page, and the four
// empty lines under the title hold the place of the company heading that is switched off. The
// figures follow from SetUp: 1.000 + 120 taxable and 220 + 12 VAT on purchases, then 1.000 + 232 -
// 462 = 770 of credit.
TEST_F(LiquidazioneRegistro, Stampa) {
    OpzioniLiquidazione o;
    o.periodo = {false, 1};
    o.registro = QStringLiteral("1");
    o.righeSalto = 2;
    o.intestazioneAzienda = false;
    o.nota1 = QStringLiteral("Nota uno");
    const QStringList r = liquida(o)->righe();
    const QStringList testa = {"", "", macron(91), sp(22) + "LIQUIDAZIONE IVA  Mese: Gennaio  Anno: 2024  Registro: 1",
                               "", "", "", "", macron(91), " ", "                   IVA ACQUISTI", macron(50),
                               "IVA NORMALE", "Aliquota             Imponibile       Imposta",
                               "22" + sp(15) + "      1.000,00        220,00", macron(50),
                               sp(17) + "      1.000,00        220,00", macron(50), "Operazioni con", "iva differita ",
                               "e con imposta", "detraibile nel", "corrente periodo " + sp(8) + "120,00" + sp(9) + "12,00",
                               sp(17) + macron(33), sp(17) + "      1.120,00        232,00", macron(50), "  ",
                               "IVA INDETRAIBILE", "Aliquota             Imponibile       Imposta",
                               "22" + sp(15) + "        100,00         22,00", macron(50),
                               sp(17) + "        100,00         22,00", macron(50), "  ", "ESENTE - NON SOGGETTO",
                               "Articolo           Imponibile  ", macron(50), sp(15) + "          0,00", macron(50),
                               " ", " ", "                   IVA VENDITE ", macron(50), "IVA NORMALE",
                               "Aliquota             Imponibile       Imposta",
                               "22" + sp(15) + "      2.000,00        440,00",
                               "22" + sp(15) + "        100,00         22,00", macron(50),
                               sp(17) + "      2.100,00        462,00", macron(50), "  ", "ESENTE - NON SOGGETTO",
                               "Articolo           Imponibile  ", macron(50), sp(15) + "          0,00", macron(50),
                               " ", " ", "Credito precedente:" + sp(7) + "1.000,00",
                               "Iva acquisti:      " + sp(9) + "232,00", "Iva vendite:       " + sp(9) + "462,00",
                               macron(50), "Iva a credito:     " + sp(9) + "770,00", macron(50), " ",
                               "Operazioni effettuate nel", "periodo corrente ma con",
                               "imposta detraibile nei    " + QStringLiteral("     Imp.") + "       Imposta",
                               "periodi successivi    " + sp(8) + "20,00" + sp(10) + "2,00", macron(50), " ",
                               "Operazioni effettuate nel", "periodo corrente ma con",
                               "imposta esigibile nei    " + QStringLiteral("      Imp.") + "       Imposta",
                               "periodi successivi    " + sp(8) + "60,00" + sp(10) + "6,00", macron(50), "Nota uno"};
    // The lists are compared whole, so an extra blank line or a changed order fails as much as a
    // wrong amount.
    EXPECT_EQ(r, testa);
}

TEST_F(LiquidazioneRegistro, Finestra) {
    AssicuraApplicazioneFinestre();
    // The preset choices checked below follow from this date, 15 March giving month 3 and quarter
    // 1, so it is set before the window is built.
    sessione().dataOdierna = QStringLiteral("15/03/2024");
    StampantiProva stampanti;
    LIQIVASR w;
    BancoProva banco(w, servizi_);
    EXPECT_TRUE(banco.campo<QRadioButton>("mese3")->isChecked());
    EXPECT_TRUE(banco.campo<QRadioButton>("trim1")->isChecked());
    // The quarters read "1" to "4"; the VAT situation's keep their "1°" to "4°".
    VIVA situazione;
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(banco.campo<QRadioButton>(QStringLiteral("trim%1").arg(t))->text(), QString::number(t));
        EXPECT_EQ(situazione.findChild<QRadioButton*>(QStringLiteral("trim%1").arg(t))->text(),
                  QStringLiteral("%1°").arg(t));
    }
    EXPECT_EQ(banco.testo("Text3"), QStringLiteral("1"));
    // The percentage is closed until the pro-rata box is ticked, which is why Check7 is pressed
    // before text900 is written further down.
    EXPECT_FALSE(banco.campo("text900")->isEnabled());

    // Only the digits 1 to 9; a field left empty becomes "1".
    banco.scrivi("Text3", QStringLiteral("0a")).esci("Text3");
    EXPECT_EQ(banco.testo("Text3"), QStringLiteral("1"));
    // One beep for each refused character, the "0" and the "a".
    EXPECT_EQ(servizi_.beep_, 2);
    banco.scrivi("Text3", QStringLiteral("2"));
    EXPECT_EQ(banco.testo("Text3"), QStringLiteral("2"));

    banco.premi("Check7").scrivi("text900", QStringLiteral("50")).premi("mese1").premi("command1");
    // Must hold before the first printed document is indexed.
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    QStringList r = stampanti.stampati[0].righe(0);
    EXPECT_EQ(r[1], sp(22) + "LIQUIDAZIONE IVA  Mese: Gennaio  Anno: 2024  Registro: 2");
    // Register 2: 66,00 and the item paid in January, 100,00, at 50%; its sales, 219,78.
    EXPECT_TRUE(r.contains("Pro-rata  50%" + sp(16) + "83,00"));
    // The credit of 1000 applies to register 2 as well: 1.000,00 + 83,00 - 219,78 = 863,22.
    EXPECT_TRUE(r.contains("Iva a credito:     " + sp(9) + "863,22"));

    // Unticking the pro-rata clears its percentage.
    banco.premi("Check7");
    EXPECT_EQ(banco.testo("text900"), QStringLiteral("0"));
    // Option2 moves from months to quarters, and the quarter preset at opening is the one printed.
    banco.premi("Option2").scrivi("Text3", QStringLiteral("1")).premi("command1");
    ASSERT_EQ(stampanti.stampati.size(), 2u);
    r = stampanti.stampati[1].righe(0);
    EXPECT_EQ(r[1], sp(22) + "LIQUIDAZIONE IVA  1° Trimestre  Anno: 2024  Registro: 1");
    EXPECT_FALSE(r.join(QLatin1Char('\n')).contains(QStringLiteral("Pro-rata")));
    // January and the first quarter have both been printed by now, yet the balances are still
    // those written by SetUp.
    EXPECT_EQ(SaldiRegistrati().creditoAnnoPrecedente, 1000);  // nothing stored
    EXPECT_EQ(SaldiRegistrati().saldoPeriodo[1], 0);
}

}  // namespace
