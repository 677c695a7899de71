// The ledger card: its rows from a date on, the lines of a registration, the print read back from its
// document (running balance, period and stored figures, opening entry, page breaks, the kinds of a print of
// many cards), and the windows visched and visched1 driven through their fields.
#include "schede_prova.h"

#include "data_cliccata_prova.h"

#include "banco_prova.h"
#include "common/report/documento_report.h"
#include "common/ui/registro_finestre.h"
#include "ledger/scheda_contabile.h"
#include "reports/schede/stampa_scheda.h"
#include "ledger/ui/visched.h"
#include "reports/ui/STSCHED.h"
#include "stampanti_prova.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

using namespace plimo;
using namespace plimo::prova;
using namespace plimo::prova::schede;

namespace {

// The card rows as "date|document|document date|protocol|description|debit|credit".
QStringList Righe(const QString& conto, const char* dalla) {
    std::vector<RigaScheda> righe;
    EXPECT_EQ(CaricaScheda(conto, QLatin1String(dalla), righe), 0);
    QStringList testi;
    for (const RigaScheda& r : righe) testi << QStringList(r.celle.begin(), r.celle.end()).join(u'|');
    return testi;
}

TEST_F(ConSchede, CardRowsFromADate) {
    giornale.scrivi({
        {"20240110", Rossi, 122000, 0, "fv", "000123", "", "Fattura & C."},
        {"20240120", Bianchi, 0, 30000, "fa", " A/12 ", "00045", "Fattura acquisto"},
        {"20240120", Rossi, 0, 50000, "if", "", "00000", "Incasso"},
        {"20240215", Rossi, 100, 0, "mg", "7", "", "Rettifica"},
        {"20240215", Cassa, 0, 100},
    });
    struct Caso {
        QString conto;
        const char* dalla;
        QStringList righe;
    };
    const Caso casi[] = {
        // Sales numbers without leading zeros, a collection without a number shows 0, zero amounts empty.
        {Rossi, "20240101",
         {"10/01/2024|123|05/01/2024||Fattura & C.|1.220,00|", "20/01/2024|0|05/01/2024||Incasso||500,00",
          "15/02/2024|7|05/01/2024||Rettifica|1,00|"}},
        // From a date with a line, from a date between lines, after the last line.
        {Rossi, "20240120", {"20/01/2024|0|05/01/2024||Incasso||500,00", "15/02/2024|7|05/01/2024||Rettifica|1,00|"}},
        {Rossi, "20240121", {"15/02/2024|7|05/01/2024||Rettifica|1,00|"}},
        {Rossi, "20240216", {}},
        // A purchase number as stored, trimmed; the protocol's value.
        {Bianchi, "20240101", {"20/01/2024|A/12|05/01/2024|45|Fattura acquisto||300,00"}},
        {Affitti, "20240101", {}},
    };
    for (const Caso& c : casi) EXPECT_EQ(Righe(c.conto, c.dalla), c.righe) << c.conto.toStdString() << " " << c.dalla;
}

TEST_F(ConSchede, ABusyAccountIsListedWhole) {
    Transazione tx;
    for (int i = 0; i < 5100; ++i) giornale.scriviUna({"20240301", Cassa, 100, 0});
    giornale.scriviUna({"20240302", Affitti, 100, 0});
    ASSERT_EQ(tx.commit(), 0);
    std::vector<RigaScheda> righe;
    ASSERT_EQ(CaricaScheda(Cassa, QStringLiteral("20240101"), righe), 0);
    EXPECT_EQ(righe.size(), 5100u);
    EXPECT_EQ(righe.back().nomeRiga, "00005100");
}

TEST_F(ConSchede, RegistrationLinesAndTheAccountsTheyOpen) {
    giornale.scrivi({
        {"20240110", Rossi, 122000, 0, "fv", "45", "", "Fattura", "1"},
        {"20240110", QStringLiteral("00099"), 0, 100000, "fv", "45", "", "Fattura", "1"},  // not in the chart
        {"20240110", Cassa, 0, 22000, "fv", "45", "", "Fattura", "1"},
        {"20240111", Cassa, 5, 0},
    });
    QStringList voci;
    ASSERT_EQ(CaricaRegistrazione(QStringLiteral("00000002"), voci), 0);
    ASSERT_EQ(voci.size(), 3);
    EXPECT_EQ(voci[0], QStringLiteral("Rossi Mario").leftJustified(30) + QStringLiteral("      1.220,00") +
                           QString(14, u' ') + QString(10, u' ') + Rossi);
    EXPECT_EQ(voci[1].left(30), QString(30, u' '));
    EXPECT_EQ(voci[2].size(), 73);
    EXPECT_EQ(ContoDellaVoce(voci[2]), Cassa);
    ASSERT_EQ(CaricaRegistrazione(QStringLiteral("00000099"), voci), 0);
    EXPECT_TRUE(voci.isEmpty());
}

TEST_F(ConSchede, TheFieldAcceptsOnlyAccountsThatTakePostings) {
    ContoScheda conto;
    EXPECT_EQ(ContoDellaScheda(QStringLiteral("Blu Agenzia"), conto), Lettura::Trovato);
    EXPECT_EQ(conto.numero, Agente);
    for (const char* d : {"Crediti", "Disponibilità liquide", "Nessuno"})
        EXPECT_EQ(ContoDellaScheda(QString::fromUtf8(d), conto), Lettura::Assente) << d;
}

// --- The print -------------------------------------------------------------------------------------------

class StampaScheda : public ConSchede {
protected:
    // Prints with `o`, completed with the defaults of the tests.
    DocumentoReport stampa(OpzioniStampaScheda& o, EsitoReport::Tipo atteso = EsitoReport::Tipo::Pronto) {
        if (o.testoDalla.isEmpty()) o.testoDalla = QStringLiteral("01/01/2024");
        if (o.testoAlla.isEmpty()) o.testoAlla = QStringLiteral("31/12/2024");
        o.data = QStringLiteral("31/12/2024");
        o.azienda = QStringLiteral("Plimo Prova srl");
        DocumentoReport doc;
        TransazioneLettura lettura;
        EXPECT_EQ(CompilaStampaScheda(doc, o).tipo, atteso);
        return doc;
    }
    static OpzioniStampaScheda una(const QString& conto) {
        OpzioniStampaScheda o;
        o.conto = conto;
        return o;
    }
    // Every line of the document, page after page.
    static QStringList testo(const DocumentoReport& doc) {
        QStringList t;
        for (int p = 0; p < doc.numeroPagine(); ++p) t << doc.righe(p);
        return t;
    }
    // The running balances printed, in order.
    static QStringList saldi(const DocumentoReport& doc) {
        QStringList t;
        for (const QString& r : testo(doc))
            if (r.size() == 93 && r.startsWith(QString(11, u' ')) && !r.endsWith(QLatin1String("Saldo")))
                t << r.right(16).trimmed();
        return t;
    }
};

TEST_F(StampaScheda, RunningBalancePeriodAndStoredFigures) {
    giornale.scrivi({
        {"20231231", Cassa, 7000, 0, "mg", "", "", "Anno prima"},
        {"20240105", Cassa, 20000, 0, "mg", "", "", "Prima del periodo"},
        {"20240201", Cassa, 0, 5000, "fa", "A/1", "00045", "Acquisto"},
        {"20240301", Cassa, 30000, 0, "fv", "000123", "", "Vendita"},
        {"20240401", Cassa, 1000, 0, "mg", "", "", "Dopo il periodo"},
    });
    OpzioniStampaScheda o = una(Cassa);
    o.testoDalla = QStringLiteral("01/12/2023");
    o.testoAlla = QStringLiteral("31/03/2024");
    // Lines before 1 January print but leave the balance; lines before the range count but do not print.
    DocumentoReport doc = stampa(o);
    EXPECT_EQ(saldi(doc), (QStringList{"1.000,00", "1.200,00", "1.150,00", "1.450,00"}));
    o.testoDalla = QStringLiteral("01/02/2024");
    doc = stampa(o);
    const QStringList t = testo(doc);
    ASSERT_EQ(doc.numeroPagine(), 1);
    EXPECT_EQ(t.mid(0, 8), IntestazioneScheda(o, QStringLiteral("Cassa"), 1));
    EXPECT_TRUE(t[1].endsWith(QLatin1String("Dalla data: 01/02/2024      Pag. 1")));
    EXPECT_EQ(t[2], QStringLiteral("Plimo Prova srl").leftJustified(40) + QString(20, u' ') + "Alla  data: 31/03/2024");
    EXPECT_EQ(t[6].indexOf(QLatin1String("Dare")) + 4, 62);
    EXPECT_EQ(t[6].indexOf(QLatin1String("Saldo")) + 5, 93);
    EXPECT_EQ(t[8], "01/02/2024 A/1              05/01/2024  45   ");
    EXPECT_EQ(t[9], QString(11, u' ') + QStringLiteral("Acquisto").leftJustified(36) + QString(15, u' ') +
                        QStringLiteral("50,00").rightJustified(15) + QStringLiteral("1.150,00").rightJustified(16));
    EXPECT_EQ(t[10].left(28), "01/03/2024 123              ");
    // Period: 300,00 debit, 50,00 credit; the stored figures end at column w + 49.
    const QStringList chiusura = t.mid(12, 6);
    EXPECT_EQ(chiusura[0], RegolaScheda());
    EXPECT_EQ(chiusura[1], "Totali periodo           Saldo iniz. : " + QStringLiteral("1.000,00").rightJustified(16));
    EXPECT_EQ(chiusura[2], "Dare : 300,00            Prog. dare  : " + QStringLiteral("500,00").rightJustified(16));
    EXPECT_EQ(chiusura[3], "Avere:  50,00            Prog. Avere : " + QStringLiteral("0,00").rightJustified(16));
    EXPECT_EQ(chiusura[4], "Saldo: 250,00            Saldo Finale: " + QStringLiteral("1.500,00").rightJustified(16));
    for (int i = 1; i < 5; ++i) EXPECT_EQ(chiusura[i].size(), 6 + 49) << i;
    EXPECT_EQ(t.size(), 18);

    // A range without lines: the heading and a closing block of zeros.
    o.testoDalla = o.testoAlla = QStringLiteral("10/02/2024");
    const QStringList vuota = testo(stampa(o));
    ASSERT_EQ(vuota.size(), 14);
    EXPECT_TRUE(vuota[11].startsWith(QLatin1String("Avere: 0,00 ")));
}

TEST_F(StampaScheda, TheOpeningEntryIsNotCountedTwice) {
    giornale.scrivi({
        {"20240101", Cassa, 100000, 0, "ap"},
        {"20240101", Cassa, 500, 0, "ap"},
        {"20240102", Cassa, 0, 100},
    });
    struct Caso {
        bool aperturaFatta;
        const char* dataApertura;
        QStringList saldi;
    };
    const Caso casi[] = {
        {true, "20240101", {"1.000,00", "1.005,00", "1.004,00"}},
        {false, "20240101", {"2.000,00", "2.005,00", "2.004,00"}},
        {true, "20240102", {"2.000,00", "2.005,00", "2.004,00"}},  // no opening line on the entry's date
    };
    for (const Caso& c : casi) {
        OpzioniStampaScheda o = una(Cassa);
        o.aperturaFatta = c.aperturaFatta;
        o.dataApertura = QLatin1String(c.dataApertura);
        EXPECT_EQ(saldi(stampa(o)), c.saldi) << c.aperturaFatta << c.dataApertura;
    }
}

TEST_F(StampaScheda, PagesBreakAfterTwentyNineLinesWithTheHeadingRepeated) {
    Transazione tx;
    for (int i = 0; i < 30; ++i) giornale.scriviUna({"20240301", Cassa, 100, 0});
    ASSERT_EQ(tx.commit(), 0);
    OpzioniStampaScheda o = una(Cassa);
    const DocumentoReport doc = stampa(o);
    ASSERT_EQ(doc.numeroPagine(), 2);
    const QStringList primo = doc.righe(0), secondo = doc.righe(1);
    EXPECT_EQ(primo.size(), 8 + 58 + 1);
    EXPECT_EQ(primo.last(), RegolaScheda());
    EXPECT_EQ(secondo.mid(0, 8), IntestazioneScheda(o, QStringLiteral("Cassa"), 2));
    EXPECT_TRUE(secondo[1].endsWith(QLatin1String("Pag.  2")));
    // No carried-forward line: the last card line follows the heading, then the closing block.
    EXPECT_EQ(secondo.size(), 8 + 2 + 6);
    EXPECT_EQ(secondo[9].right(16).trimmed(), "1.030,00");

    // At 66 lines a page holds 30 journal lines.
    o.righePerPagina = 66;
    EXPECT_EQ(stampa(o).righe(0).size(), 8 + 60 + 1);
}

TEST_F(StampaScheda, TheClosingBlockThatDoesNotFitMovesToANewPage) {
    Transazione tx;
    for (int i = 0; i < 28; ++i) giornale.scriviUna({"20240301", Cassa, 100, 0});
    ASSERT_EQ(tx.commit(), 0);
    OpzioniStampaScheda o = una(Cassa);
    const DocumentoReport doc = stampa(o);
    ASSERT_EQ(doc.numeroPagine(), 2);
    EXPECT_EQ(doc.righe(0).size(), 8 + 56);
    EXPECT_EQ(doc.righe(1).size(), 8 + 6);
    EXPECT_TRUE(doc.righe(1)[10].startsWith(QLatin1String("Dare : 28,00")));
}

TEST_F(StampaScheda, CardsOfAKind) {
    giornale.scrivi({{"20240301", Bianchi, 0, 30000}, {"20240301", Agente, 0, 1000}});
    // A final balance of less than half a cent counts as zero.
    ScriviConto({QStringLiteral("00060"), "Zeta residuo", "s", 0, 100, 100, 0});
    ASSERT_EQ(sessione().pc.trova(ChiaveNome, QStringLiteral("00060")), 0);
    sessione().pc.r2 = sessione().pc.r;
    sessione().pc.r2.saldoFinale = 0.004;
    ASSERT_EQ(sessione().pc.put(QStringLiteral("00060"), PutInserisciOSostituisci), 0);

    using S = OpzioniStampaScheda::Scelta;
    struct Caso {
        S scelta;
        bool soloConSaldo;
        bool soloMovimentati;
        QStringList conti;  // in description order
    };
    const Caso casi[] = {
        {S::Fornitori, false, false, {"Bianchi srl", "Blu Agenzia"}},
        {S::Sottoconti, false, false, {"Affitti passivi", "Cassa", "Zeta residuo"}},
        {S::Sottoconti, true, false, {"Cassa"}},
        {S::Sottoconti, false, true, {"Cassa", "Zeta residuo"}},
        {S::Clienti, false, false, {"Rossi Mario"}},
    };
    for (const Caso& c : casi) {
        OpzioniStampaScheda o;
        o.scelta = c.scelta;
        o.soloConSaldo = c.soloConSaldo;
        o.soloMovimentati = c.soloMovimentati;
        const DocumentoReport doc = stampa(o);
        QStringList conti;
        for (int p = 0; p < doc.numeroPagine(); ++p) {
            const QStringList r = doc.righe(p);
            EXPECT_TRUE(r[1].endsWith(QLatin1String("Pag. 1"))) << p;  // every card on a page of its own
            conti << r[3].mid(7);
        }
        EXPECT_EQ(conti, c.conti) << static_cast<int>(c.scelta);
    }
    OpzioniStampaScheda nessuno;
    nessuno.scelta = S::Clienti;
    nessuno.soloConSaldo = true;
    ScriviConto({Rossi, "Rossi Mario", "c"});
    stampa(nessuno, EsitoReport::Tipo::Vuoto);
}

// --- The windows -----------------------------------------------------------------------------------------

class FinestraScheda : public ConSchede {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        ConSchede::SetUp();
        RegistroFinestre::istanza().registra(QStringLiteral("visched1"), [] { return new visched1; });
        giornale.scrivi({
            {"20231215", Rossi, 100, 0, "mg", "", "", "Anno prima"},
            {"20240110", Rossi, 122000, 0, "fv", "000045", "", "Fattura", "2"},
            {"20240110", Cassa, 0, 122000, "fv", "000045", "", "Fattura", "2"},
            {"20240301", Rossi, 0, 50000, "if", "", "", "Incasso"},
        });
    }
    void TearDown() override {
        if (QWidget* w = RegistroFinestre::istanza().finestra(QStringLiteral("visched1"))) delete w;
        RegistroFinestre::istanza().rimuovi(QStringLiteral("visched1"));
        ConSchede::TearDown();
    }
};

TEST_F(FinestraScheda, TypedAccountAndDateListTheCardAndOpenTheCardOfAnotherAccount) {
    sessione().param.r.completamentoAutomatico = 1;
    visched finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text2", "ros");
    EXPECT_EQ(banco.testo("text2"), "Rossi Mario");  // completed by the type-ahead
    banco.esci("text2");
    EXPECT_EQ(finestra.contoCorrente(), Rossi);
    EXPECT_EQ(banco.campo<QLabel>("Label8")->text(), "0,00");
    EXPECT_EQ(banco.campo<QLabel>("Label9")->text(), "1.220,00");
    EXPECT_EQ(banco.campo<QLabel>("Label11")->text(), "720,00");

    // An untouched date lists from 1 January; the stored totals do not change.
    banco.scrivi("text1", "").esci("text1");
    auto* lista = banco.campo<QTreeWidget>("XPLV1");
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    EXPECT_EQ(lista->topLevelItem(0)->text(1), "45");
    EXPECT_EQ(lista->topLevelItem(1)->text(6), "500,00");
    banco.scrivi("text1", "01022024").esci("text1");
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(banco.campo<QLabel>("Label9")->text(), "1.220,00");
    // A click back in the date starts it afresh: the date typed after it is the one listed.
    CorreggiLaData(finestra, banco, "text1", "05012024");
    EXPECT_EQ(banco.testo("text1"), "05/01/2024");
    EXPECT_EQ(lista->topLevelItemCount(), 2);

    // A date outside the year is refused with its message and lists nothing.
    banco.scrivi("text1", "01012023").esci("text1");
    EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
    EXPECT_EQ(lista->topLevelItemCount(), 0);

    banco.scrivi("text1", "").esci("text1");
    finestra.MostraRegistrazione(lista->topLevelItem(0));
    auto* registrazione = banco.campo<QListWidget>("List1");
    ASSERT_EQ(registrazione->count(), 2);
    // A double click on a line of the registration opens the card of its account; another replaces it.
    for (const QString& conto : {Cassa, Rossi}) {
        registrazione->setCurrentRow(conto == Cassa ? 1 : 0);
        emit registrazione->itemDoubleClicked(registrazione->currentItem());
        auto* scheda = qobject_cast<visched1*>(RegistroFinestre::istanza().finestra(QStringLiteral("visched1")));
        ASSERT_NE(scheda, nullptr);
        EXPECT_EQ(scheda->contoCorrente(), conto);
        EXPECT_EQ(scheda->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
                  conto == Cassa ? "Cassa" : "Rossi Mario");
        EXPECT_EQ(scheda->findChild<QTreeWidget*>(QStringLiteral("XPLV1"))->topLevelItemCount(), 0);
    }

    // A mastro or conto is refused with a beep and no current account.
    const int beep = servizi.beep_;
    sessione().param.r.completamentoAutomatico = 0;
    banco.scrivi("text2", "Crediti").esci("text2");
    EXPECT_EQ(servizi.beep_, beep + 1);
    EXPECT_TRUE(finestra.contoCorrente().isEmpty());
    EXPECT_TRUE(banco.campo<QLabel>("Label8")->text().isEmpty());
}

TEST_F(FinestraScheda, TheCardOfAGivenAccountKeepsItsDateAndItsAccount) {
    ASSERT_TRUE(ApriSchedaConto(Rossi));
    auto* scheda = qobject_cast<visched1*>(RegistroFinestre::istanza().finestra(QStringLiteral("visched1")));
    ASSERT_NE(scheda, nullptr);
    BancoProva banco(*scheda, servizi);
    EXPECT_EQ(banco.campo<QLabel>("Label10")->text(), "500,00");
    banco.scrivi("text1", "01032024").esci("text1");
    auto* lista = banco.campo<QTreeWidget>("XPLV1");
    EXPECT_EQ(lista->topLevelItemCount(), 1);
    // Entering the date again (a click in its year) empties the card and keeps the date, wholly selected: the
    // date typed there is the one listed.
    ClicNellAnno(*scheda, banco, "text1");
    EXPECT_EQ(banco.testo("text1"), "01/03/2024");
    EXPECT_TRUE(ProntaPerUnaData(banco.campo<QLineEdit>("text1")));
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    banco.digita("text1", "01012024").esci("text1");
    EXPECT_EQ(banco.testo("text1"), "01/01/2024");
    EXPECT_EQ(lista->topLevelItemCount(), 2);
    // An account missing from the chart beeps and leaves the open card as it is.
    EXPECT_FALSE(ApriSchedaConto(QStringLiteral("00099")));
    EXPECT_EQ(scheda->contoCorrente(), Rossi);
}

// The print window: the typed account, the end date left untouched taking the start date, and a year without
// its state record, whose read failure is reported while the card still prints.
TEST_F(FinestraScheda, ThePrintWindowPrintsTheTypedAccountForTheStartDateEvenWithoutTheYearState) {
    StampantiProva stampanti;
    ChiudiMC();  // the window opens the journal itself
    STSCHED finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text1", "Cassa").esci("text1");
    // The dates start afresh when the user clicks back into them: the dates typed after the click are printed.
    CorreggiLaData(finestra, banco, "text2", "10012024", "01012024");
    EXPECT_EQ(banco.testo("text2"), "10/01/2024");
    CorreggiLaData(finestra, banco, "text3", "", "31122024");
    EXPECT_EQ(banco.testo("text3"), "10/01/2024");  // left untouched: the start date
    banco.premi("command1");
    EXPECT_EQ(banco.messaggi().size(), 1u);  // the archive-error report of the year state
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    const QStringList righe = stampanti.stampati[0].righe(0);
    ASSERT_EQ(righe.size(), 8 + 2 + 6);
    EXPECT_TRUE(righe[2].endsWith(QLatin1String("Alla  data: 10/01/2024")));
    EXPECT_EQ(righe[3], "Conto: Cassa");
    EXPECT_EQ(righe[9].right(16).trimmed(), "-220,00");
    EXPECT_FALSE(sessione().mc.aperto());
}

// The start date never entered sets no start: the card takes every line up to the end date, with no word about
// the dates; a start date typed after the end date is still refused.
TEST_F(FinestraScheda, AStartDateNeverEnteredPrintsEveryLineUpToTheEndDate) {
    struct Caso {
        const char* dalla;  // nullptr: never entered
        const char* alla;
        int righeStampate;  // journal lines printed; -1: refused
    };
    const Caso casi[] = {
        {nullptr, "31122024", 3},  // the line of the year before included, as a range without a start takes it
        {nullptr, "31012024", 2},
        {"01022024", "31012024", -1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.alla);
        StampantiProva stampanti;
        ChiudiMC();
        servizi.messaggi.clear();
        STSCHED finestra;
        BancoProva banco(finestra, servizi);
        banco.scrivi("text1", "Rossi Mario").esci("text1");
        if (c.dalla) banco.scrivi("text2", c.dalla).esci("text2");
        banco.scrivi("text3", c.alla).esci("text3");
        banco.premi("command1");
        const bool rifiutata = std::any_of(banco.messaggi().begin(), banco.messaggi().end(), [](const auto& m) {
            return m.testo == "La data finale è minore della data iniziale";
        });
        EXPECT_EQ(rifiutata, c.righeStampate < 0);
        for (const auto& m : banco.messaggi()) EXPECT_NE(m.testo, "La data inserita non è valida");
        if (c.righeStampate < 0) {
            EXPECT_TRUE(stampanti.stampati.empty());
            EXPECT_EQ(banco.fuoco(), banco.campo("text3"));
            continue;
        }
        ASSERT_EQ(stampanti.stampati.size(), 1u);
        const QStringList righe = stampanti.stampati[0].righe(0);
        ASSERT_EQ(righe.size(), 8 + 2 * c.righeStampate + 6);
        EXPECT_TRUE(righe[1].contains(QLatin1String("Dalla data:       Pag. 1"))) << righe[1].toStdString();
        EXPECT_EQ(righe[8].left(10), "15/12/2023");
    }
}

// The account field typed key by key with the type-ahead on: the key right after a completion replaces the
// selected tail and is not completed; the key after it searches again; Backspace there removes the tail.
TEST_F(FinestraScheda, TheKeyRightAfterACompletionReplacesTheTailAndTheNextSearchesAgain) {
    sessione().param.r.completamentoAutomatico = 1;
    STSCHED finestra;
    BancoProva banco(finestra, servizi);
    auto* campo = banco.campo<QLineEdit>("text1");
    struct Passo {
        const char* tasti;
        const char* testo;
        const char* selezionato;
    };
    const Passo passi[] = {
        {"ro", "ro", ""},                // two characters read nothing
        {"s", "Rossi Mario", "si Mario"},
        {"s", "Ross", ""},               // over the tail, not completed
        {"i", "Rossi Mario", " Mario"},  // searched again
        {"x", "Rossix", ""},
        {"y", "Rossixy", ""},            // nothing begins with it
    };
    banco.scrivi("text1", "");
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.tasti);
        banco.digita("text1", QString::fromUtf8(p.tasti));
        EXPECT_EQ(campo->text(), QString::fromUtf8(p.testo));
        EXPECT_EQ(campo->selectedText(), QString::fromUtf8(p.selezionato));
        if (campo->selectedText().isEmpty()) {
            EXPECT_EQ(campo->cursorPosition(), campo->text().size());
        }
    }
    // Cassa, typed whole over its proposal: found as typed, nothing selected.
    banco.scrivi("text1", "cas");
    EXPECT_EQ(campo->selectedText(), "sa");
    banco.digita("text1", "sa");
    EXPECT_EQ(campo->text(), "Cassa");
    EXPECT_FALSE(campo->hasSelectedText());
    banco.scrivi("text1", "cas").tasto("text1", Qt::Key_Backspace);
    EXPECT_EQ(campo->text(), "Cas");
    EXPECT_FALSE(campo->hasSelectedText());
}

}  // namespace
