// The general journal print read back from its document (line numbers across two final prints, the page
// break, the year's totals, an empty range), and the window driven through its fields: the marks move only
// after a print the user confirms.
#include "schede_prova.h"

#include "data_cliccata_prova.h"
#include "banco_prova.h"
#include "stampanti_prova.h"

#include "common/report/documento_report.h"
#include "common/ui/antep.h"
#include "reports/giornale/stampa_giornale.h"
#include "reports/ui/STGC.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace plimo;
using namespace plimo::prova;
using namespace plimo::prova::schede;

namespace {

class Giornale : public ConSchede {
protected:
    void SetUp() override {
        ConSchede::SetUp();
        for (const char* k : {"giornale", "paggiorn"}) {
            sessione().pr.r2 = RecPR{};
            ASSERT_EQ(sessione().pr.put(QLatin1String(k), PutInserisciOSostituisci), 0);
        }
    }
    // Registrations of two lines, one a day from `giorno` of January.
    void registrazioni(int quante, int giorno = 1) {
        Transazione tx;
        for (int i = 0; i < quante; ++i) {
            const QByteArray data = QStringLiteral("202401%1").arg(giorno + i, 2, 10, QLatin1Char('0')).toLatin1();
            const QByteArray numero = QByteArray::number(giornale.ultima() + 1);
            giornale.scriviUna({data.constData(), Cassa, 1000, 0, "mg", "", "", "Incasso", numero.constData()});
            giornale.scriviUna({data.constData(), Affitti, 0, 1000, "mg", "", "", "Incasso", numero.constData()});
        }
        ASSERT_EQ(tx.commit(), 0);
    }
    static OpzioniGiornale opzioni(const char* dalla, const char* alla, qint32 primo = 1) {
        OpzioniGiornale o;
        o.dalla = QLatin1String(dalla);
        o.alla = QLatin1String(alla);
        o.primoNumero = primo;
        o.anno = QStringLiteral("2024");
        o.ragioneSociale = QStringLiteral("Plimo Prova srl");
        return o;
    }
    static DocumentoReport stampa(const OpzioniGiornale& o, RisultatoGiornale& r) {
        DocumentoReport doc;
        TransazioneLettura lettura;
        EXPECT_EQ(CompilaGiornale(doc, o, r).tipo, EsitoReport::Tipo::Pronto);
        return doc;
    }
};

TEST_F(Giornale, LineNumbersGoOnAcrossFinalPrintsAndTotalsTakeTheYear) {
    registrazioni(4);
    RisultatoGiornale r;
    DocumentoReport doc = stampa(opzioni("20240101", "20240102"), r);
    EXPECT_EQ(r.ultimoNumero, 4);
    bool scritti = false;
    ASSERT_EQ(ScriviSegniGiornale(r.ultimoNumero, QStringLiteral("20240102"), std::nullopt, scritti), 0);
    EXPECT_TRUE(scritti);
    SegniGiornale segni;
    ASSERT_EQ(LeggiSegniGiornale(segni), 0);
    EXPECT_EQ(segni.ultimoNumero, 4);
    EXPECT_EQ(segni.ultimaData, "20240102");

    doc = stampa(opzioni("20240103", "20240103", segni.ultimoNumero + 1), r);
    const QStringList t = doc.righe(0);
    EXPECT_EQ(t.mid(0, 9), IntestazioneGiornale(opzioni("", ""), 1));
    EXPECT_EQ(t[9], QString(99, u'-'));
    EXPECT_EQ(t[10], "0000005 03/01/2024  " + QString(17, u' ') + "05/01/2024");
    EXPECT_EQ(t[11], "  " + QStringLiteral("Incasso").leftJustified(37) + QStringLiteral("Cassa").leftJustified(30) +
                         QStringLiteral("10,00").rightJustified(15) + QString(15, u' '));
    EXPECT_EQ(t[12].left(7), "0000006");
    // The totals run from 1 January to the last date: three registrations of 10,00.
    EXPECT_EQ(t.mid(14), (QStringList{QString(99, u'-'), "Totali progressivi ", "Dare : 30,00", "Avere: 30,00",
                                     QString(99, u'-')}));
    EXPECT_EQ(r.ultimoNumero, 6);

    // A final print of an earlier number never sets the marks back.
    ASSERT_EQ(ScriviSegniGiornale(2, QStringLiteral("20240101"), std::nullopt, scritti), 0);
    EXPECT_FALSE(scritti);
    ASSERT_EQ(LeggiSegniGiornale(segni), 0);
    EXPECT_EQ(segni.ultimoNumero, 4);

    // An empty range: the heading, the dashed lines and the totals; the last number is the first minus one.
    doc = stampa(opzioni("20240301", "20240301", 7), r);
    EXPECT_EQ(doc.righe(0).size(), 9 + 5);
    EXPECT_EQ(doc.righe(0)[11], "Dare : 40,00");
    EXPECT_EQ(r.ultimoNumero, 6);
}

TEST_F(Giornale, PagesBreakAfterTheLineThatPassesTheLinesPerPage) {
    registrazioni(13);
    OpzioniGiornale o = opzioni("20240101", "20241231");
    o.righePerPagina = 65;
    o.numeraPagine = true;
    o.annoNumero = true;
    o.primaPagina = 5;
    RisultatoGiornale r;
    const DocumentoReport doc = stampa(o, r);
    ASSERT_EQ(doc.numeroPagine(), 2);
    const QStringList primo = doc.righe(0), secondo = doc.righe(1);
    // Eleven registrations take 9 + 55 lines; the first line of the twelfth passes 65.
    EXPECT_EQ(primo.size(), 9 + 55 + 3 + 1);
    EXPECT_EQ(primo.last(), QString(99, u'-'));
    EXPECT_TRUE(primo[2].endsWith(QLatin1String("2024/5")));
    EXPECT_EQ(primo[2].indexOf(QLatin1String("2024/5")), 89);
    EXPECT_TRUE(secondo[2].endsWith(QLatin1String("2024/6")));
    // The second line of the registration goes on without a dashed line.
    EXPECT_EQ(secondo[9].left(7), "0000024");
    EXPECT_EQ(r.ultimaPagina, 6);

    o.annoNumero = false;
    EXPECT_EQ(stampa(o, r).righe(0)[2], QStringLiteral("Plimo Prova srl").leftJustified(94) + " 5");
}

// The line and page that follow the last final print are proposed whole, never cut to their fields.
TEST_F(Giornale, TheNextLineAndPageAreProposedWhole) {
    AssicuraApplicazioneFinestre();
    bool scritti = false;
    ASSERT_EQ(ScriviSegniGiornale(9999999, QStringLiteral("20240102"), 99999, scritti), 0);
    ChiudiMC();
    STGC finestra;
    BancoProva banco(finestra, servizi);
    EXPECT_EQ(banco.testo("text3"), "10000000");
    EXPECT_EQ(banco.testo("text10"), "100000");
    EXPECT_FALSE(ApriMC());  // for the fixture's tear-down
}

TEST_F(Giornale, TheWindowMovesTheMarksOnlyAfterAConfirmedPrint) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    registrazioni(3);
    ChiudiMC();  // the window opens the journal itself
    STGC finestra;
    BancoProva banco(finestra, servizi);
    EXPECT_EQ(banco.testo("text3"), "1");
    EXPECT_EQ(banco.campo<QLabel>("Label4")->text(), "00/00/0000");

    banco.scrivi("text1", "02012024").esci("text1");
    banco.scrivi("text2", "01012024").esci("text2");
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "La data finale è minore della data iniziale");

    // A final print shown in the preview and closed without printing leaves the marks as they were.
    banco.scrivi("text1", "01012024").esci("text1");
    banco.scrivi("text2", "02012024").esci("text2");
    banco.campo<QCheckBox>("Check1")->setChecked(true);
    banco.campo<QCheckBox>("Check2")->setChecked(true);
    QStringList inAnteprima;
    QTimer::singleShot(0, [&inAnteprima] {
        if (auto* a = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) {
            inAnteprima = a->documento().righe(0);
            a->reject();
        }
    });
    banco.premi("command1");
    ASSERT_EQ(inAnteprima.size(), 9 + 2 * 5 + 5);
    EXPECT_EQ(inAnteprima[1], QString(37, u' ') + "GIORNALE CONTABILITA'");
    SegniGiornale segni;
    ASSERT_EQ(LeggiSegniGiornale(segni), 0);
    EXPECT_EQ(segni.ultimoNumero, 0);

    // On paper: "No" leaves them, "Sì" stores them and the window proposes what follows.
    banco.campo<QCheckBox>("Check2")->setChecked(false);
    banco.rispondi({7}).premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "Stampa eseguita correttamente?");
    ASSERT_EQ(LeggiSegniGiornale(segni), 0);
    EXPECT_EQ(segni.ultimoNumero, 0);
    banco.rispondi({6}).premi("command1");
    EXPECT_EQ(stampanti.stampati.size(), 2u);
    ASSERT_EQ(LeggiSegniGiornale(segni), 0);
    EXPECT_EQ(segni.ultimoNumero, 4);
    EXPECT_EQ(segni.ultimaData, "20240102");
    EXPECT_EQ(banco.testo("text3"), "5");
    EXPECT_EQ(banco.campo<QLabel>("Label4")->text(), "02/01/2024");
    EXPECT_EQ(banco.testo("text1"), "03/01/2024");
    EXPECT_FALSE(ApriMC());  // for the fixture's tear-down
}

// A final print shown in the preview and written from it as a PDF file, by "Crea PDF" or by the printer
// chooser's PDF output, is a print: the same question follows, and "Sì" stores the marks. A preview whose PDF
// was not written (its file chooser cancelled) asks nothing and leaves them.
TEST_F(Giornale, APdfWrittenFromThePreviewIsAPrint) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    registrazioni(3);
    ChiudiMC();  // the window opens the journal itself
    struct Caso {
        const char* pulsante;
        const char* stampante;  // the printer chooser's answer
        const char* file;       // the file chooser's answer
        bool scritto;
    };
    const Caso casi[] = {{"Commad5", "", "giornale.pdf", true},
                         {"Command2", "PDF", "scelto.pdf", true},
                         {"Commad5", "", "", false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.pulsante) + " " + c.file);
        for (const char* k : {"giornale", "paggiorn"}) {  // the marks of no final print
            sessione().pr.r2 = RecPR{};
            ASSERT_EQ(sessione().pr.put(QLatin1String(k), PutInserisciOSostituisci), 0);
        }
        servizi.messaggi.clear();
        STGC finestra;
        BancoProva banco(finestra, servizi);
        banco.scrivi("text1", "01012024").esci("text1");
        banco.scrivi("text2", "02012024").esci("text2");
        banco.campo<QCheckBox>("Check1")->setChecked(true);
        banco.campo<QCheckBox>("Check2")->setChecked(true);
        const QString file = *c.file ? cartella.file(QLatin1String(c.file)) : QString();
        if (*c.stampante) servizi.stampantiScelte.push_back(QLatin1String(c.stampante));
        servizi.fileScelti.push_back(file);
        QTimer::singleShot(0, [&c] {
            if (auto* a = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) {
                a->findChild<QPushButton*>(QLatin1String(c.pulsante))->click();
                if (a->isVisible()) a->reject();
            }
        });
        banco.rispondi({6}).premi("command1");
        EXPECT_TRUE(stampanti.stampati.empty());
        EXPECT_EQ(QFile::exists(file), c.scritto);
        SegniGiornale segni;
        ASSERT_EQ(LeggiSegniGiornale(segni), 0);
        if (!c.scritto) {
            EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
            EXPECT_EQ(segni.ultimoNumero, 0);
            servizi.risposte.clear();
            continue;
        }
        EXPECT_EQ(banco.ultimoMessaggio(), "Stampa eseguita correttamente?");
        EXPECT_EQ(segni.ultimoNumero, 4);
        EXPECT_EQ(segni.ultimaData, "20240102");
        EXPECT_EQ(banco.campo<QLabel>("Label4")->text(), "02/01/2024");
    }
    EXPECT_FALSE(ApriMC());  // for the fixture's tear-down
}

// The range's dates start afresh when the user clicks back into them: the dates typed after the click are the
// range printed.
TEST_F(Giornale, TheRangeCorrectedWithAClickIsTheRangePrinted) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    registrazioni(3);
    ChiudiMC();  // the window opens the journal itself
    STGC finestra;
    BancoProva banco(finestra, servizi);
    // A date refused when it is left stays to be corrected.
    banco.scrivi("text1", "01012023").esci("text1");
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));
    EXPECT_EQ(banco.testo("text1"), "01/01/2023");
    servizi.messaggi.clear();
    CorreggiLaData(finestra, banco, "text1", "02012024", "01012024");
    CorreggiLaData(finestra, banco, "text2", "03012024", "31012024");
    EXPECT_EQ(banco.testo("text1"), "02/01/2024");
    EXPECT_EQ(banco.testo("text2"), "03/01/2024");
    banco.premi("command1");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    const QString stampato = stampanti.stampati[0].righe(0).join(u'\n');
    EXPECT_FALSE(stampato.contains("01/01/2024"));
    EXPECT_TRUE(stampato.contains("02/01/2024"));
    EXPECT_TRUE(stampato.contains("03/01/2024"));
    EXPECT_FALSE(ApriMC());  // for the fixture's tear-down
}

}  // namespace
