// The closings of the income-statement and balance-sheet accounts and the opening entry: one procedure whose
// differences are data.
#include "anno_prova.h"

#include "altra_postazione.h"
#include "archive/rapporto_errori.h"
#include "accounts/ricostruzione_progressivi.h"
#include "guasti_prova.h"
#include "programmi_prova.h"
#include "yearend/anno_nuovo.h"
#include "yearend/chiusura_conti.h"
#include "yearend/saldi_iniziali.h"

#include <QFileInfo>
#include <QProcess>

namespace plimo::prova {
namespace {

// Runs the year-end closings and the opening entry on a small set of 2013 books, prepared anew for
// each test, and compares what they leave on file. A test builds its input with Dati, runs the
// closing, then reads the journal lines, account balances, line counter and done-markers back
// through the shared session(). Whichever year that session has selected is the one read. Amounts
// are compared in whole cents, and debits count positive in a balance. Snapshots of the folder
// prove that a refused or repeated closing changes nothing.
class Chiusure : public ::testing::Test {
protected:
    void SetUp() override { PreparaAnno2013(cartella); }

    // One expected journal line: its eight-digit record name, its account, and debit and credit in
    // cents, so 300000 stands for 3000.00.
    struct Riga {
        const char* numero;
        QString conto;
        qint64 dare, avere;
        const char* descrizione;
        QString riferimento;
    };
    // The journal lines from `primo` on are exactly `attese`, all of one registration with code `codice` and
    // date `data`.
    static void VerificaRighe(const std::vector<Riga>& attese, const char* codice, const char* data,
                              const char* primo) {
        std::vector<std::pair<QString, RecMC>> righe;
        EXPECT_FALSE(ApriMC());
        // The walk starts at the record named `primo` and runs to the end of the journal, so a
        // line too many after the expected ones is caught as well as a missing one.
        ASSERT_EQ(sessione().mc.scorriDa(0, QLatin1String(primo), [&](const RecMC& r) {
            righe.emplace_back(sessione().mc.nome, r);
            return true;
        }), 0);
        ChiudiMC();
        // Sizes must agree before the loop, which indexes `righe` by the positions of `attese`.
        ASSERT_EQ(righe.size(), attese.size());
        for (size_t i = 0; i < attese.size(); ++i) {
            const auto& [nome, r] = righe[i];
            const Riga& a = attese[i];
            SCOPED_TRACE(a.numero);
            EXPECT_EQ(nome, QLatin1String(a.numero));
            EXPECT_EQ(r.conto, a.conto);
            EXPECT_EQ(InCentesimi(r.importoDare), a.dare);
            EXPECT_EQ(InCentesimi(r.importoAvere), a.avere);
            EXPECT_EQ(r.descrizione, QString::fromUtf8(a.descrizione));
            EXPECT_EQ(r.riferimentoPartita, a.riferimento);
            // All lines share the number of the first one without its leading zeros: for
            // "00000042" each carries "42", while the record names go on to 43, 44 and so on.
            EXPECT_EQ(r.numeroRegistrazione, QString::number(QLatin1String(primo).toInt()));
            EXPECT_EQ(r.tipoOperazione, QLatin1String(codice));
            EXPECT_EQ(r.dataRegistrazione, QLatin1String(data));
            EXPECT_EQ(r.dataDocumento, QLatin1String(data));
            // "7" is the document number that Dati puts in every closing; the date key below is
            // date plus number, "20131231" + "7" = "201312317".
            EXPECT_EQ(r.numeroDocumento, QStringLiteral("7"));
            EXPECT_EQ(r.chiaveData, QLatin1String(data) + QStringLiteral("7"));
            EXPECT_EQ(r.chiaveContoData, a.conto + QLatin1String(data));
            EXPECT_TRUE(r.protocollo.isEmpty());
            EXPECT_TRUE(r.registroIva.isEmpty());
        }
    }

    // The chart as the rebuild of totals from the journal leaves it equals the chart as posting left it.
    static void RicostruzioneUguale() {
        const std::string prima = TabellaPC();
        EXPECT_FALSE(ApriMC());
        std::vector<ErroreArchivio> mancanti;
        // A true result here means the rebuild failed. `mancanti` has to stay empty too, or the
        // journal would name something the rebuild could not place.
        ASSERT_FALSE(RicostruisciProgressivi(mancanti));
        EXPECT_TRUE(mancanti.empty());
        ChiudiMC();
        EXPECT_EQ(TabellaPC(), prima);
    }
    // Flattens the chart into text, one row per account with opening balance, debit total, credit
    // total and final balance, so that two states compare with a single ==. Cents keep
    // floating-point noise out of the comparison.
    static std::string TabellaPC() {
        std::string t;
        EXPECT_EQ(sessione().pc.scorri(0, [&](const RecPC& r) {
            t += sessione().pc.nome.toStdString() + " " + std::to_string(InCentesimi(r.saldoIniziale)) + " " +
                 std::to_string(InCentesimi(r.progressivoDare)) + " " + std::to_string(InCentesimi(r.progressivoAvere)) +
                 " " + std::to_string(InCentesimi(r.saldoFinale)) + "\n";
            return true;
        }), 0);
        return t;
    }

    // The date goes in as the window shows it, dd/mm/yyyy, and comes out in the journal as
    // yyyymmdd. The transit account is given by its description, not by its number.
    static DatiChiusura Dati(const char* data, const char* transitorio) {
        return {QLatin1String(data), QStringLiteral("7"), QString::fromUtf8(transitorio)};
    }

    CartellaProva cartella;
    // Collects the messages and beeps raised during a test. They pile up over successive calls, so
    // tests that count them clear them first.
    ServiziProva servizi;
};

// The closing as its window runs it: what it stopped on reported once it ended.
RisultatoChiusura Chiudi(TipoChiusura tipo, const DatiChiusura& dati) {
    const RisultatoChiusura r = EseguiChiusura(tipo, dati);
    ControllaStato(r.errore);
    return r;
}

TEST_F(Chiusure, IncomeStatementAccountsCloseAgainstTheTransitAccount) {
    const RisultatoChiusura r = Chiudi(TipoChiusura::Economici, Dati("31/12/2013", "Profitti e perdite"));
    ASSERT_EQ(r.esito, EsitoChiusura::Registrata);
    // The counter holds the last line number used: 41 before this closing, so the registration
    // takes 42, and its four lines bring the counter to 45.
    EXPECT_EQ(r.numeroRegistrazione, QStringLiteral("42"));
    // Lines on the transit account carry a reference made of account, date and document number;
    // the lines on the closed accounts have none.
    const QString rif = ProfittiPerdite + QStringLiteral("201312317");
    // Each account yields a pair: a line on the side opposite its balance, which brings it to
    // zero, then the same amount on the other side of the transit account, described with the
    // closed account's name. Costs of 300000 in debit are thus credited, and the transit account
    // is debited.
    VerificaRighe({{"00000042", Costi, 0, 300000, "Chiusura a profitti e perdite", {}},
                   {"00000043", ProfittiPerdite, 300000, 0, "Costi acquisti", rif},
                   {"00000044", Ricavi, 500000, 0, "Chiusura a profitti e perdite", {}},
                   {"00000045", ProfittiPerdite, 0, 500000, "Ricavi vendite", rif}},
                  "ce", "20131231", "00000042");
    // 300000 debit less 500000 credit leaves -200000 on the transit account: a profit of 2000.00.
    EXPECT_EQ(InCentesimi(LeggiConto(ProfittiPerdite).saldoFinale), -200000);
    EXPECT_EQ(LeggiConto(Costi).saldoFinale, 0);
    EXPECT_EQ(LeggiConto(Ricavi).saldoFinale, 0);
    EXPECT_EQ(InCentesimi(LeggiConto(Cassa13).saldoFinale), 125040);
    EXPECT_EQ(Contatore(QStringLiteral("mc")), 45);
    const RecCT ct = Controllo();
    // Each kind of closing has its own marker, so closing the income statement does not count as
    // closing the balance sheet.
    EXPECT_EQ(ct.chiusuraEconomiciFatta, QStringLiteral("n"));
    EXPECT_TRUE(ct.chiusuraPatrimonialiFatta.isEmpty());
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, QStringLiteral("L'operazione successiva è la registrazione dell'articolo: "
                                                        "Profitti e perdite a utile/perdita d'esercizio"));
    EXPECT_TRUE(ContabilitaCoerente());
    RicostruzioneUguale();

    // Taken after the rebuild check, so that only the second attempt lies between the two
    // snapshots.
    const std::string dopo = IstantaneaCartella(cartella.percorso());
    EXPECT_EQ(Chiudi(TipoChiusura::Economici, Dati("31/12/2013", "Profitti e perdite")).esito,
              EsitoChiusura::GiaEffettuata);
    EXPECT_EQ(servizi.messaggi.back().testo, QStringLiteral("Operazione già effettuata"));
    EXPECT_EQ(IstantaneaCartella(cartella.percorso()), dopo);
}

TEST_F(Chiusure, BalanceSheetAccountsCloseCustomersAndSuppliersIncluded) {
    const RisultatoChiusura r = Chiudi(TipoChiusura::Patrimoniali, Dati("31/12/2013", "Bilancio di chiusura"));
    ASSERT_EQ(r.esito, EsitoChiusura::Registrata);
    const QString t = BilancioChiusura;
    const QString rif = t + QStringLiteral("201312317");
    // The transit account gets 120000 + 125040 = 245040 in debit and 30000 + 15040 = 45040 in
    // credit. The difference, 200000, is the year's profit, still open on the income-statement
    // accounts because that closing was not run here.
    VerificaRighe({{"00000042", Alfa, 0, 120000, "Chiusura conto", {}},
                   {"00000043", t, 120000, 0, "Alfa Srl", rif},
                   {"00000044", Beta, 30000, 0, "Chiusura conto", {}},
                   {"00000045", t, 0, 30000, "Beta Spa", rif},
                   {"00000046", Capitale, 15040, 0, "Chiusura conto", {}},
                   {"00000047", t, 0, 15040, "Capitale sociale", rif},
                   {"00000048", Cassa13, 0, 125040, "Chiusura conto", {}},
                   {"00000049", t, 125040, 0, "Cassa", rif}},
                  "cp", "20131231", "00000042");
    EXPECT_EQ(InCentesimi(LeggiConto(Costi).saldoFinale), 300000);  // income statement untouched
    EXPECT_TRUE(servizi.messaggi.empty());
    const RecCT ct = Controllo();
    EXPECT_EQ(ct.chiusuraPatrimonialiFatta, QStringLiteral("n"));
    EXPECT_TRUE(ct.chiusuraEconomiciFatta.isEmpty());
    EXPECT_TRUE(ContabilitaCoerente());
    RicostruzioneUguale();
}

TEST_F(Chiusure, RefusalsWriteNothing) {
    // The date cases name a valid transit account, so only the date can cause the refusal: a day
    // of another year, a day that does not exist, a mask left unfilled. A null `messaggio` means a
    // beep with no message.
    struct Caso {
        DatiChiusura dati;
        EsitoChiusura esito;
        const char* messaggio;
    } const casi[] = {
        {Dati("31/12/2013", ""), EsitoChiusura::TransitorioNonValido, nullptr},
        {Dati("31/12/2013", "Profitti"), EsitoChiusura::TransitorioNonValido, nullptr},
        {Dati("31/12/2013", "Alfa Srl"), EsitoChiusura::TransitorioNonValido, nullptr},         // a customer
        {Dati("31/12/2013", "Gruppo di prova"), EsitoChiusura::TransitorioNonValido, nullptr},  // a conto
        {Dati("31/12/2012", "Profitti e perdite"), EsitoChiusura::DataNonValida, "La data inserita non è valida"},
        {Dati("31/02/2013", "Profitti e perdite"), EsitoChiusura::DataNonValida, "La data inserita non è valida"},
        {Dati("__/__/2013", "Profitti e perdite"), EsitoChiusura::DataNonValida, "La data inserita non è valida"},
    };
    // One snapshot serves all the refusals below, those of the opening entry included; it is
    // compared once at the end.
    const std::string prima = IstantaneaCartella(cartella.percorso());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.dati.transitorio.toStdString() + " " + c.dati.dataRegistrazione.toStdString());
        servizi.messaggi.clear();
        servizi.beep_ = 0;
        EXPECT_EQ(Chiudi(TipoChiusura::Economici, c.dati).esito, c.esito);
        EXPECT_GT(servizi.beep_, 0);
        if (c.messaggio) {
            ASSERT_EQ(servizi.messaggi.size(), 1u);
            EXPECT_EQ(servizi.messaggi[0].testo, QString::fromUtf8(c.messaggio));
        } else {
            EXPECT_TRUE(servizi.messaggi.empty());
        }
    }
    // The opening entry takes no date for the one never typed: it says the date is missing.
    for (const char* data : {"__/__/2013", "__/__/____", ""}) {
        SCOPED_TRACE(data);
        servizi.messaggi.clear();
        servizi.beep_ = 0;
        // The same unfilled "__/__/2013" is DataNonValida for a closing but DataMancante here.
        EXPECT_EQ(Chiudi(TipoChiusura::Apertura, Dati(data, "Bilancio apertura")).esito, EsitoChiusura::DataMancante);
        EXPECT_GT(servizi.beep_, 0);
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, "Non è stata inserita la data");
        EXPECT_EQ(servizi.messaggi[0].titolo, "Errore");
    }
    EXPECT_EQ(IstantaneaCartella(cartella.percorso()), prima);
}

TEST_F(Chiusure, AFailureAtAnyCallLeavesBooksAndMarkerAsTheyWere) {
    // The callback answers true only for Registrata, so a run that ends in any other outcome does
    // not pass for a completed closing.
    EXPECT_TRUE(OgniChiamataTagliata(cartella.percorso(), servizi, [] {
        return Chiudi(TipoChiusura::Economici, Dati("31/12/2013", "Profitti e perdite")).esito ==
               EsitoChiusura::Registrata;
    }));
    // The closing does go through in the end, and its marker is then set.
    EXPECT_EQ(Controllo().chiusuraEconomiciFatta, QStringLiteral("n"));
    EXPECT_TRUE(ContabilitaCoerente());
}

// Another workstation holding one account keeps the closing from locking the chart as a whole: it locks the
// accounts one by one as always, so that only an account it posts to is "in use". (The balance-sheet closing
// reaches most of this chart, and would lock it whole.)
TEST_F(Chiusure, AnAccountHeldElsewhereStopsTheClosingOnlyWhenItIsPostedTo) {
    // The wait is reached through a reference and outlives this test, hence the saved value put
    // back below. At 200 ms the held account is reported quickly.
    const int attesa = attesaBloccoMs();
    attesaBloccoMs() = 200;
    // The order matters: the held Cassa13 stops the first closing before anything is posted, so
    // the second can still succeed. The other way round, the year would already be closed at the
    // second case. Costi may stay held because a balance-sheet closing does not post to it.
    const struct {
        QString conto;
        EsitoChiusura esito;
    } casi[] = {{Cassa13, EsitoChiusura::RecordInUso}, {Costi, EsitoChiusura::Registrata}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.conto.toStdString());
        // Lives for one pass of the loop, so Cassa13 is free again when the second case has to
        // close it.
        AltraPostazione altra(cartella.percorso(), "2013", "pc", 0, c.conto);
        ASSERT_EQ(altra.stato(), 0);
        const RisultatoChiusura r = EseguiChiusura(TipoChiusura::Patrimoniali, Dati("31/12/2013", "Bilancio di chiusura"));
        EXPECT_EQ(r.esito, c.esito);
        // `conti` counts accounts, not journal lines: Alfa, Beta, Capitale and Cassa13 make 4,
        // with eight lines between them.
        if (c.esito == EsitoChiusura::RecordInUso) EXPECT_EQ(r.datoInUso, c.conto);
        else EXPECT_EQ(r.conti, 4);
    }
    attesaBloccoMs() = attesa;
    EXPECT_EQ(Controllo().chiusuraPatrimonialiFatta, QStringLiteral("n"));
    EXPECT_EQ(LeggiConto(Cassa13).saldoFinale, 0);
    EXPECT_TRUE(ContabilitaCoerente());
}

// The opening entry in the new year, after its opening balances were brought over.
TEST_F(Chiusure, OpeningEntryShowsTheOpeningBalancesAndMovesOnlyTheTransitAccount) {
    ASSERT_EQ(ApriAnnoNuovo().esito, EsitoAnnoNuovo::Creato);
    // From here on the session reads and writes the 2014 books, which must have been created
    // first.
    ScegliAnno(QStringLiteral("2014"));
    // Nothing to close in a new year: nothing written, the marker stays empty.
    EXPECT_EQ(Chiudi(TipoChiusura::Economici, Dati("31/12/2014", "Profitti e perdite")).esito,
              EsitoChiusura::NessunConto);
    EXPECT_TRUE(Controllo().chiusuraEconomiciFatta.isEmpty());
    // Brings over the balances that the opening entry then shows; it has to come before that
    // entry, since it is refused afterwards, as the end of this test checks.
    ASSERT_EQ(AggiornaSaldi().esito, EsitoSaldiIniziali::Aggiornati);
    const std::string prima = TabellaPC();

    const RisultatoChiusura r = Chiudi(TipoChiusura::Apertura, Dati("01/01/2014", "Bilancio apertura"));
    ASSERT_EQ(r.esito, EsitoChiusura::Registrata);
    EXPECT_EQ(r.numeroRegistrazione, QStringLiteral("1"));
    const QString t = BilancioApertura;
    const QString rif = t + QStringLiteral("201401017");
    // The sides are the reverse of the balance-sheet closing: Alfa, credited there with 120000, is
    // debited here. Costi and Ricavi have no lines.
    VerificaRighe({{"00000001", Alfa, 120000, 0, "Bilancio apertura", {}},
                   {"00000002", t, 0, 120000, "Alfa Srl", rif},
                   {"00000003", Beta, 0, 30000, "Bilancio apertura", {}},
                   {"00000004", t, 30000, 0, "Beta Spa", rif},
                   {"00000005", Capitale, 0, 15040, "Bilancio apertura", {}},
                   {"00000006", t, 15040, 0, "Capitale sociale", rif},
                   {"00000007", Cassa13, 125040, 0, "Bilancio apertura", {}},
                   {"00000008", t, 0, 125040, "Cassa", rif}},
                  "ap", "20140101", "00000001");
    // The opened accounts keep their totals; the transit account takes its lines.
    for (const QString& conto : {Alfa, Beta, Capitale, Cassa13}) {
        const RecPC c = LeggiConto(conto);
        EXPECT_EQ(c.progressivoDare, 0);
        EXPECT_EQ(c.progressivoAvere, 0);
    }
    const RecPC transito = LeggiConto(BilancioApertura);
    // Debit is 30000 + 15040 = 45040 from Beta and Capitale, credit 120000 + 125040 = 245040 from
    // Alfa and Cassa13.
    EXPECT_EQ(InCentesimi(transito.progressivoDare), 45040);
    EXPECT_EQ(InCentesimi(transito.progressivoAvere), 245040);
    const RecCT ct = Controllo();
    EXPECT_EQ(ct.aperturaContiFatta, QStringLiteral("n"));
    EXPECT_EQ(ct.dataApertura, QStringLiteral("20140101"));
    EXPECT_TRUE(ContabilitaCoerente());
    // The rebuild has to make the same exception as posting: Alfa's opening line of 120000 stays
    // out of its totals, while the transit account's lines count.
    RicostruzioneUguale();
    EXPECT_NE(TabellaPC(), prima);

    servizi.messaggi.clear();
    EXPECT_EQ(AggiornaSaldi().esito, EsitoSaldiIniziali::AperturaEffettuata);
    EXPECT_EQ(servizi.messaggi.back().testo,
              QStringLiteral("Operazione non effettuabile. Bilancio apertura già effettuato."));
}

}  // namespace
}  // namespace plimo::prova

namespace plimo::prova {
namespace {

// Run by hand, without CTest naming the folder, the test still finds its helper program.
TEST(ProgrammiDiProva, AHelperProgramIsFoundBesideTheTestsWhenNoFolderIsNamed) {
    // The variable belongs to the whole process, so it is put back right after the lookup and
    // before the check. An empty value means there was nothing to restore.
    const QByteArray nominata = qgetenv("PLIMO_TEST_BIN_DIR");
    qunsetenv("PLIMO_TEST_BIN_DIR");
    const QFileInfo programma(ProgrammaDiProva(QStringLiteral("prova_chiusura")));
    if (!nominata.isEmpty()) qputenv("PLIMO_TEST_BIN_DIR", nominata);
    EXPECT_TRUE(programma.isExecutable()) << programma.filePath().toStdString();
}

TEST_F(Chiusure, TwoProcessesClosingOneYearPostItOnce) {
    QProcess a, b;
    const QString programma = ProgrammaDiProva(QStringLiteral("prova_chiusura"));
    // start() does not wait for the program to end, so both helpers are under way before the loop
    // below waits for the first.
    a.start(programma, {cartella.percorso()});
    b.start(programma, {cartella.percorso()});
    QStringList esiti;
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        esiti << QString::fromLatin1(p->readAllStandardOutput().trimmed());
    }
    // Either process may come first, so the outcomes are sorted as text, and the expected pair
    // below has to stand in that same order.
    esiti.sort();
    const QStringList attesi = {QString::number(int(EsitoChiusura::Registrata)),
                                QString::number(int(EsitoChiusura::GiaEffettuata))};
    EXPECT_EQ(esiti, attesi);
    ScegliAnno(QStringLiteral("2013"));
    // Six lines were there before, and one closing adds four; the counter agrees, 41 + 4 = 45.
    EXPECT_EQ(RigheGiornaleScritte().size(), 6u + 4u);
    EXPECT_EQ(Contatore(QStringLiteral("mc")), 45);
    EXPECT_TRUE(ContabilitaCoerente());
}

}  // namespace
}  // namespace plimo::prova
