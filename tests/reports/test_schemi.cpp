// Balance-sheet schemas in the company's archive and the custom balance sheet computed from them, on the
// balance-sheet company (2024) with a previous year 2023 of two lines.
#include "bilancio_prova.h"
#include "guasti_prova.h"

#include "archive/contatori.h"
#include "archive/records/rec_ct.h"
#include "common/foglio/foglio_dati.h"
#include "reports/schema/archivio_schemi.h"
#include "reports/schema/valutazione_schema.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace plimo::prova::bilancio {
namespace {

// Takes whole euros and stores them as cents, so Euro(500) is 50000 cents and the expected amounts
// never pass through a floating-point value.
Importo Euro(qint64 euro) { return Importo::daCentesimi(euro * 100); }

// The schema of the examples: 1 "Ricavi" + sales, 2 "Costi" + purchases, 3 "Utile" B1-B2.
EditorSchema Esempio() {
    EditorSchema e;
    e.riga(1).descrizione = QStringLiteral("Ricavi");
    e.aggiungiVoce(1, u'+', Vendite, QStringLiteral("Merci c/vendite"));
    e.riga(2).descrizione = QStringLiteral("Costi");
    e.aggiungiVoce(2, u'+', Acquisti, QStringLiteral("Merci c/acquisti"));
    e.riga(3).descrizione = QStringLiteral("Utile");
    // Typed untidily on purpose, with a small letter and blanks: the tests below expect it back as
    // "B1-B2", both after a load and after an evaluation.
    e.riga(3).formula = QStringLiteral("b1 - B2");
    return e;
}

// Fixture for the schema tests. The 2023 archives are members of their own, next to the session's
// open archives, so that both years can be read in one evaluation.
class Schemi : public ConBilancio {
protected:
    void SetUp() override {
        ConBilancio::SetUp();
        // The result converts to true on an error, hence EXPECT_FALSE for a success. The fatal
        // check on the next line keeps the test body from running without an open schema archive.
        EXPECT_FALSE(ApriCX());
        ASSERT_TRUE(sessione().cx.aperto());
    }
    void TearDown() override {
        // A test may have closed the archive itself, as the two-process test does between its
        // evaluations.
        if (sessione().cx.aperto()) ChiudiCX();
    }

    void salva(const QString& nome, const EditorSchema& e) {
        // A fatal assertion in a helper returns from the helper only: the test is marked failed
        // but goes on with its next statement.
        ASSERT_EQ(SalvaSchemaBilancio(nome, e).tipo, EsitoReport::Tipo::Pronto);
    }

    // The year 2023: the two accounts of goods, a sale of 500 and a purchase of 300, and a line of 2024
    // left in its journal.
    void annoPrecedente() {
        // Fills and leaves open pc23 and mc23, which valuta hands over when a previous year is
        // asked for; a test must therefore call this first.
        const QString d = sessione().cartellaDati;
        auto nome = [&](const char* tag) { return NomeArchivio::diAnno(d, "2023", "AB", QLatin1String(tag)); };
        ASSERT_EQ(Archivio<RecPC>::crea(nome("pc")), 0);
        ASSERT_EQ(Archivio<RecMC>::crea(nome("mc")), 0);
        ASSERT_EQ(Archivio<RecCT>::crea(nome("ct")), 0);
        ASSERT_EQ(pc23.apri(nome("pc")), 0);
        ASSERT_EQ(mc23.apri(nome("mc")), 0);
        for (const auto& [numero, mastro, conto] : {std::tuple{Vendite, "00003", "00009"},
                                                     std::tuple{Acquisti, "00004", "00010"}}) {
            // r2 is the record that put writes. Starting from a blank one keeps the fields of the
            // preceding account out of this one.
            pc23.r2 = RecPC{};
            pc23.r2.tipoConto = QStringLiteral("s");
            pc23.r2.codiceMastro = QLatin1String(mastro);
            pc23.r2.codiceConto = QLatin1String(conto);
            ASSERT_EQ(pc23.put(numero, PutInserisciOSostituisci), 0);
        }
        int n = 0;
        // Date, account, debit, credit. The second line falls on the last day of 2023 and must
        // count; the third is dated 2024 and must not. If it did, the purchases of the previous
        // year would come out as 1299 instead of 300.
        for (const auto& [data, conto, dare, avere] : {std::tuple{"20230610", Vendite, 0.0, 500.0},
                                                        std::tuple{"20231231", Acquisti, 300.0, 0.0},
                                                        std::tuple{"20240105", Acquisti, 999.0, 0.0}}) {
            mc23.r2 = RecMC{};
            mc23.r2.dataRegistrazione = QLatin1String(data);
            mc23.r2.conto = conto;
            mc23.r2.importoDare = dare;
            mc23.r2.importoAvere = avere;
            // The key is the running number padded to eight digits: the first line is stored under
            // "00000001".
            ASSERT_EQ(mc23.put(QStringLiteral("%1").arg(++n, 8, 10, QLatin1Char('0')), PutInserisciOSostituisci), 0);
        }
    }

    // Runs one evaluation from opening the journal to closing it, and returns its outcome; the
    // computed rows and warnings are left in valutato for the test to read.
    EsitoReport valuta(const QString& nome, const char* da, const char* a, bool precedente = false,
                       bool arrotonda = true) {
        RichiestaSchemaBilancio q;
        q.nome = nome;
        q.da = QLatin1String(da);
        q.a = QLatin1String(a);
        q.anno = QStringLiteral("2024");
        q.annoPrecedente = precedente;
        q.arrotonda = arrotonda;
        if (ErroreArchivio aperto = ApriMC()) return EsitoReport::fallito(std::move(aperto));
        EsitoReport e;
        {
            // The inner block ends the read transaction before the journal is closed.
            TransazioneLettura lettura;
            // Null pointers stand for a previous year that was not asked for.
            e = ValutaSchema(q, precedente ? &pc23 : nullptr, precedente ? &mc23 : nullptr, valutato);
        }
        ChiudiMC();
        return e;
    }

    Archivio<RecPC> pc23;
    Archivio<RecMC> mc23;
    SchemaValutato valutato;
};

TEST_F(Schemi, SaveAndLoadKeepItemsByNumberFormulasAndRow999) {
    EditorSchema e = Esempio();
    e.aggiungiVoce(1, u'-', Cassa, QStringLiteral("Cassa"));
    e.riga(RigheSchema).descrizione = QStringLiteral("Fine");
    e.riga(RigheSchema).formula = QStringLiteral("=B3");
    // The name is saved with blanks around it and found below without them, as the key is the row
    // number in three digits followed by the trimmed name.
    salva(NomeSchema(QStringLiteral("  Conto economico  ")), e);
    auto& cx = sessione().cx;
    ASSERT_EQ(cx.trova(ChiaveNome, QStringLiteral("001Conto economico")), 0);
    // The items of a record are counted from 1, those of an editor row from 0: voci[1] here is the
    // voci[0] checked after the load.
    EXPECT_EQ(cx.r.voci[1], "+" + Vendite);
    EXPECT_EQ(cx.r.voci[2], "-" + Cassa);
    ASSERT_EQ(cx.trova(ChiaveNome, QStringLiteral("999Conto economico")), 0);
    // The leading equals sign is dropped on saving.
    EXPECT_EQ(cx.r.formula, QStringLiteral("B3"));

    // Record names ignore letter case: the same name in other capitals is the same schema, listed once.
    salva(QStringLiteral("CONTO economico"), EditorSchema{});
    salva(QStringLiteral("Altro"), EditorSchema{});
    QStringList nomi;
    ASSERT_EQ(ElencoSchemiBilancio(nomi).tipo, EsitoReport::Tipo::Pronto);
    // Two names after three saves: the one in capitals replaced the first schema instead of adding
    // another.
    ASSERT_EQ(nomi.size(), 2);
    EXPECT_EQ(nomi[0], QStringLiteral("Altro"));
    EXPECT_EQ(nomi[1].toUpper(), QStringLiteral("CONTO ECONOMICO"));

    // The save in capitals had replaced the rows with blank ones, so the full schema is needed
    // again before it can be read back.
    salva(QStringLiteral("Conto economico"), e);
    EditorSchema letto;
    // Starts at a value the load cannot leave there if it works, so that the 0 below proves it was
    // set.
    int mancanti = -1;
    ASSERT_EQ(CaricaSchemaBilancio(QStringLiteral(" Conto economico "), letto, mancanti).tipo, EsitoReport::Tipo::Pronto);
    EXPECT_EQ(mancanti, 0);
    EXPECT_EQ(letto.riga(1).voci[0].conto, Vendite);
    // An item's own text is padded with blanks to a fixed width, while the preview on the next
    // line joins the items without the padding.
    EXPECT_EQ(letto.riga(1).voci[1].testo(), QStringLiteral("- Cassa                         "));
    EXPECT_EQ(letto.riga(1).anteprima, QStringLiteral("+ Merci c/vendite - Cassa"));
    EXPECT_EQ(letto.riga(3).formula, QStringLiteral("B1-B2"));
    EXPECT_EQ(letto.riga(RigheSchema).descrizione, QStringLiteral("Fine"));
    EXPECT_EQ(letto.riga(RigheSchema).formula, QStringLiteral("B3"));

    // A name without row 1 loads nothing and leaves the editor as it was.
    EXPECT_EQ(CaricaSchemaBilancio(QStringLiteral("Nessuno"), letto, mancanti).tipo, EsitoReport::Tipo::Vuoto);
    EXPECT_EQ(letto.riga(1).descrizione, QStringLiteral("Ricavi"));
}

TEST_F(Schemi, AnAccountGoneFromTheChartIsToldOnLoadAndLeavesAnEmptyElement) {
    EditorSchema e;
    e.aggiungiVoce(1, u'+', Vendite, QStringLiteral("Merci c/vendite"));
    e.aggiungiVoce(1, u'-', Acquisti, QStringLiteral("Merci c/acquisti"));
    e.aggiungiVoce(1, u'+', Cassa, QStringLiteral("Cassa"));
    salva(QStringLiteral("S"), e);
    // Removed after the schema was saved, so the stored item now refers to an account the chart no
    // longer has.
    ASSERT_EQ(sessione().pc.elimina(Acquisti), 0);

    EditorSchema letto;
    int mancanti = 0;
    ASSERT_EQ(CaricaSchemaBilancio(QStringLiteral("S"), letto, mancanti).tipo, EsitoReport::Tipo::Pronto);
    EXPECT_EQ(mancanti, 1);
    EXPECT_EQ(letto.riga(1).voci[1].segno, u'-');  // shown as its sign alone
    EXPECT_EQ(letto.riga(1).voci[1].conto, QString());
    // Saving what was loaded must keep the positions: the gap stays at 2 and Cassa stays at 3
    // instead of moving up.
    salva(QStringLiteral("S"), letto);
    ASSERT_EQ(sessione().cx.trova(ChiaveNome, QStringLiteral("001S")), 0);
    EXPECT_EQ(sessione().cx.r.voci[1], "+" + Vendite);
    EXPECT_EQ(sessione().cx.r.voci[2], QString());
    EXPECT_EQ(sessione().cx.r.voci[3], "+" + Cassa);
}

TEST_F(Schemi, FailedSaveOrDeleteChangesNothing) {
    salva(QStringLiteral("S"), Esempio());
    const std::string prima = IstantaneaCartella(cartella.percorso());
    EditorSchema altro;
    altro.riga(1).descrizione = QStringLiteral("Altro");
    // The number picks the archive call that fails: the first, one in the middle and the one for
    // the last row. In the last case 998 rows are already written and all must be undone.
    for (int n : {1, 500, RigheSchema}) {
        SimulaGuastoArchivio(n);
        const EsitoReport e = SalvaSchemaBilancio(QStringLiteral("S"), altro);
        // The simulated failure is switched off before the checks, since it would otherwise reach
        // the later archive calls too.
        SimulaGuastoArchivio(0);
        EXPECT_EQ(e.tipo, EsitoReport::Tipo::Errore) << n;
        EXPECT_EQ(e.errore.archivio, RecCX::numeroArchivio) << n;
        EXPECT_EQ(e.errore.operazione, operazione::Registrazione) << n;
        EXPECT_EQ(IstantaneaCartella(cartella.percorso()), prima) << n;
    }
    // Fails well inside the deletion, so the rows already removed must come back.
    SimulaGuastoArchivio(700);
    EXPECT_EQ(EliminaSchemaBilancio(QStringLiteral("S")).tipo, EsitoReport::Tipo::Errore);
    SimulaGuastoArchivio(0);
    EXPECT_EQ(IstantaneaCartella(cartella.percorso()), prima);

    ASSERT_EQ(EliminaSchemaBilancio(QStringLiteral(" S ")).tipo, EsitoReport::Tipo::Pronto);
    QStringList nomi;
    ASSERT_EQ(ElencoSchemiBilancio(nomi).tipo, EsitoReport::Tipo::Pronto);
    EXPECT_TRUE(nomi.isEmpty());
}

TEST_F(Schemi, TheYearWithThePreviousYearOnTheSheet) {
    salva(QStringLiteral("Esempio"), Esempio());
    annoPrecedente();
    ASSERT_EQ(valuta(QStringLiteral("Esempio"), "20240101", "20241231", true).tipo, EsitoReport::Tipo::Pronto);
    EXPECT_TRUE(valutato.avvisi.isEmpty());
    EXPECT_EQ(valutato.righe[1].importo, Euro(1000));
    EXPECT_EQ(valutato.righe[2].importo, Euro(600));
    // The 2023 amounts come from annoPrecedente: one sale of 500 and one purchase of 300 within
    // that year.
    EXPECT_EQ(valutato.righe[1].importoPrecedente, Euro(500));
    EXPECT_EQ(valutato.righe[2].importoPrecedente, Euro(300));  // the 2024 line of that journal left out
    EXPECT_EQ(valutato.righe[3].formula, QStringLiteral("B1-B2"));
    // The formula for the previous year is the same one moved to column C.
    EXPECT_EQ(valutato.righe[3].formulaC, QStringLiteral("C1-C2"));
    EXPECT_EQ(valutato.righe[4].descrizione, QString());  // every row is saved, used or not

    FoglioDati f;
    OpzioniFoglioSchema o;
    o.intestazione = IntestazioneSchema(QStringLiteral("Esempio"), QStringLiteral("01/01/2024"),
                                        QStringLiteral("31/12/2024"));
    o.colonnaC = true;
    ScriviFoglioSchema(f, o, valutato);
    // The dates are given with slashes but appear with hyphens, because a spreadsheet does not
    // accept a slash in a sheet name.
    EXPECT_EQ(f.nomeFoglio(), QStringLiteral("Esempio Periodo dal 01-01-2024 al 31-12-2024"));
    EXPECT_EQ(f.ultimaRiga(), 3);
    EXPECT_EQ(f.valore(1, 2), ValoreCella::diNumero(1000));
    // Formula cells carry their computed value as well: 1000 - 600 = 400 here, and 500 - 300 = 200
    // in column C.
    EXPECT_EQ(f.valore(3, 2), ValoreCella::diNumero(400));
    EXPECT_EQ(f.valore(3, 3), ValoreCella::diNumero(200));
    EXPECT_EQ(f.formula(3, 3), QStringLiteral("C1-C2"));
    // The description is bold on a row with a formula and plain on a row of items. The font is
    // tested for presence before it is read.
    EXPECT_TRUE(f.stile(3, 1).carattere && f.stile(3, 1).carattere->grassetto);
    EXPECT_FALSE(f.stile(1, 1).carattere && f.stile(1, 1).carattere->grassetto);
    // The two formats differ at zero: "#.###" shows no digit, "#.##0" shows a 0.
    EXPECT_EQ(f.stile(1, 2).formatoNumero, QStringLiteral("#.###"));
    EXPECT_EQ(f.stile(3, 2).formatoNumero, QStringLiteral("#.##0"));
    EXPECT_EQ(f.testoMostrato(1, 2), QStringLiteral("1.000"));
}

TEST_F(Schemi, ItemsOnAContoAndOnMissingAccounts) {
    EditorSchema e;
    e.riga(1).descrizione = QStringLiteral("Crediti verso clienti");
    // A five-digit code names a whole conto rather than a single account.
    e.aggiungiVoce(1, u'+', QStringLiteral("00005"), QStringLiteral("Crediti verso clienti"));
    e.riga(2).descrizione = QStringLiteral("Margine");
    e.aggiungiVoce(2, u'-', Acquisti, QStringLiteral("Merci c/acquisti"));  // a debit balance subtracted
    e.aggiungiVoce(2, u'+', Vendite, QStringLiteral("Merci c/vendite"));    // a credit balance added
    e.aggiungiVoce(2, u'+', QStringLiteral("00099"), QStringLiteral("Sparito"));
    e.aggiungiVoce(4, u'+', Cassa, QStringLiteral("Cassa"));  // no description: no amount on the sheet
    salva(QStringLiteral("Clienti"), e);

    ASSERT_EQ(valuta(QStringLiteral("Clienti"), "20240101", "20240331").tipo, EsitoReport::Tipo::Pronto);
    EXPECT_EQ(valutato.righe[1].importo, Euro(1220));
    // The purchases' debit of 600 is subtracted and the sales' credit of 1000 added, giving 400.
    // The item on the missing account adds nothing and only leaves a warning with its row.
    EXPECT_EQ(valutato.righe[2].importo, Euro(400));
    EXPECT_EQ(valutato.avvisi, QStringList({"Una voce inserita non risulta registrata nel piano dei conti. "
                                             "Posizione: 2"}));
    ASSERT_EQ(valuta(QStringLiteral("Clienti"), "20240101", "20241231").tipo, EsitoReport::Tipo::Pronto);
    EXPECT_EQ(valutato.righe[1].importo, Importo{});

    FoglioDati f;
    OpzioniFoglioSchema o;
    // Set for the sheet only; the evaluation above ran with rounding on. It is what gives the
    // formats their two decimals.
    o.arrotonda = false;
    ScriviFoglioSchema(f, o, valutato);
    EXPECT_EQ(f.stile(1, 2).formatoNumero, QStringLiteral("#.###"));  // a zero without formula
    EXPECT_EQ(f.stile(2, 2).formatoNumero, QStringLiteral("#.##0,00"));
    EXPECT_EQ(f.testo(4, 1), QString());
    EXPECT_EQ(f.testo(4, 2), QString());
    EXPECT_EQ(f.ultimaRiga(), 2);
}

TEST_F(Schemi, AFormulaOutsideTheGrammarNeverReachesTheSheet) {
    EditorSchema e = Esempio();
    salva(QStringLiteral("S"), e);
    RecCX r;
    r.descrizione = QStringLiteral("Collegamento");
    r.formula = QStringLiteral("HYPERLINK(\"http://x\";B1)");
    sessione().cx.r2 = r;
    // Written straight to the archive, past SalvaSchemaBilancio, so that the evaluation meets a
    // stored formula that saving did not check. It takes the place of the blank row 4 saved with
    // the schema.
    ASSERT_EQ(sessione().cx.put(NomeRecordSchema(4, QStringLiteral("S")), PutInserisciOSostituisci), 0);
    ASSERT_EQ(valuta(QStringLiteral("S"), "20240101", "20241231").tipo, EsitoReport::Tipo::Pronto);
    // The formula is dropped and reported, while the evaluation still completes with the other
    // rows.
    EXPECT_EQ(valutato.righe[4].formula, QString());
    EXPECT_EQ(valutato.avvisi, QStringList({QStringLiteral("La formula nella riga 4 è errata")}));
}

TEST_F(Schemi, AReadFailureStopsTheEvaluationAndTheChartIsNeverWritten) {
    salva(QStringLiteral("S"), Esempio());
    const std::string prima = IstantaneaCartella(cartella.percorso());
    const int inizio = ChiamateArchivioContate();
    ASSERT_EQ(valuta(QStringLiteral("S"), "20240101", "20241231").tipo, EsitoReport::Tipo::Pronto);
    // Archive calls made by one complete evaluation, used below to place failures at its start,
    // middle and very end.
    const int chiamate = ChiamateArchivioContate() - inizio;
    for (int n : {1, 2, 5, chiamate / 2, chiamate - 1, chiamate}) {
        SimulaGuastoArchivio(n);
        const EsitoReport e = valuta(QStringLiteral("S"), "20240101", "20241231");
        SimulaGuastoArchivio(0);
        EXPECT_EQ(e.tipo, EsitoReport::Tipo::Errore) << n << " of " << chiamate;
    }
    // A different period from the earlier runs, so balances stored in the chart by an evaluation
    // would show up as a difference from the snapshot.
    ASSERT_EQ(valuta(QStringLiteral("S"), "20240101", "20240331").tipo, EsitoReport::Tipo::Pronto);
    EXPECT_EQ(IstantaneaCartella(cartella.percorso()), prima);
}

// The second workstation of the next test: posts sales of 1,00 into the data folder it is given.
TEST(SchemiSecondoProcesso, DISABLED_RegistraVendite) {
    const QString cartella = qEnvironmentVariable("PLIMO_SCHEMI_CARTELLA");
    // Without the folder variable this is not a run started by the next test, and there are no
    // books to post to.
    if (cartella.isEmpty()) GTEST_SKIP();
    ServiziProva servizi;
    Sessione& s = sessione();
    s.cartellaDati = cartella;
    s.codiceAzienda = QStringLiteral("AB");
    s.annoContabile = QStringLiteral("2024");
    s.dataOdierna = QStringLiteral("31/12/2024");
    // Two minutes, to let a posting wait for the other process instead of giving up.
    attesaBloccoMs() = 120000;
    ASSERT_EQ(s.pc.apri(NomeDiArchivio(Ambito::AnnoAzienda, QStringLiteral("pc"))), 0);
    ASSERT_EQ(s.pr.apri(NomeDiArchivio(Ambito::AnnoAzienda, QStringLiteral("pr"))), 0);
    EXPECT_FALSE(ApriCIVA());
    const int volte = qEnvironmentVariableIntValue("PLIMO_SCHEMI_VOLTE");
    // Amounts are in cents: each posting moves 1,00 from sales to cash, on a date inside the
    // evaluated period.
    for (int i = 0; i < volte; ++i) Registra("15/03/2024", {{Cassa, 100, 0}, {Vendite, 0, 100}});
    azzeraSessione();
}

TEST_F(Schemi, PostingsOfAnotherProcessDuringEvaluationsAreAllKept) {
    salva(QStringLiteral("S"), Esempio());
    ChiudiCX();
    constexpr int Volte = 20;
    QProcess altro;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PLIMO_SCHEMI_CARTELLA"), cartella.percorso());
    env.insert(QStringLiteral("PLIMO_SCHEMI_VOLTE"), QString::number(Volte));
    altro.setProcessEnvironment(env);
    // The test starts its own executable again. The path can be empty when no application object
    // exists, and then the running program is reached through /proc.
    altro.start(QCoreApplication::applicationFilePath().isEmpty() ? QStringLiteral("/proc/self/exe")
                                                                   : QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SchemiSecondoProcesso.DISABLED_RegistraVendite"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(altro.waitForStarted(30000));
    int valutazioni = 0;
    // Evaluates at least once, even if the other process is quick, and then again after each wait
    // of 20 ms until that process has ended.
    do {
        EXPECT_FALSE(ApriCX());
        ASSERT_EQ(valuta(QStringLiteral("S"), "20240101", "20241231").tipo, EsitoReport::Tipo::Pronto);
        ChiudiCX();
        // One state of the books: the sales seen are the first ones plus whole postings of the other process.
        const Importo vendite = valutato.righe[1].importo;
        EXPECT_TRUE(vendite >= Euro(1000) && vendite <= Euro(1000 + Volte) && vendite.centesimi() % 100 == 0)
            << vendite.centesimi();
        ++valutazioni;
    } while (!altro.waitForFinished(20));
    // Checked first because the exit code means nothing after a crash.
    ASSERT_EQ(altro.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(altro.exitCode(), 0) << altro.readAllStandardOutput().constData();
    EXPECT_GE(valutazioni, 1);

    EXPECT_FALSE(ApriCX());
    ASSERT_EQ(valuta(QStringLiteral("S"), "20240101", "20241231").tipo, EsitoReport::Tipo::Pronto);
    EXPECT_EQ(valutato.righe[1].importo, Euro(1000 + Volte));
    auto& pc = sessione().pc;
    ASSERT_EQ(pc.trova(ChiaveNome, Vendite), 0);
    // The running totals kept in the chart must include each posting: 1000 + 20 = 1020 for sales
    // and 10000 + 1220 + 20 = 11240 for cash. An evaluation writing back an account it had read
    // earlier would lose some of them.
    EXPECT_DOUBLE_EQ(pc.r.progressivoAvere, 1000.0 + Volte);
    ASSERT_EQ(pc.trova(ChiaveNome, Cassa), 0);
    EXPECT_DOUBLE_EQ(pc.r.progressivoDare, 10000.0 + 1220.0 + Volte);
    // No account may keep a period balance, since those belong to the evaluation and not to the
    // chart.
    const ErroreArchivio s = pc.scorri(ChiaveNome, [](const RecPC& r) {
        EXPECT_EQ(r.saldoPeriodo, 0.0);
        return true;
    });
    EXPECT_EQ(s.stato, 0);
}

}  // namespace
}  // namespace plimo::prova::bilancio
