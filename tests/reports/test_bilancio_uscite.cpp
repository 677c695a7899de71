// The balance sheet as the user gets it: the printed pages (headers, titles, page and sheet numbers, page
// breaks, a real PDF), the spreadsheet rows, the budget entry and the budget sheet, and the window BIL.
#include "bilancio_prova.h"

#include "data_cliccata_prova.h"

#include "banco_prova.h"
#include "stampanti_prova.h"

#include "common/foglio/foglio_dati.h"
#include "common/foglio/riempimento.h"
#include "common/report/documento_report.h"
#include "common/report/misura_testo.h"
#include "common/ui/antep.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/campo_numero.h"
#include "reports/balance/foglio_bilancio.h"
#include "reports/balance/stampa_bilancio.h"
#include "reports/budget/budget.h"
#include "reports/ui/BIL.h"
#include "reports/ui/BIL2.h"
#include "reports/ui/REGBP.h"
#include "spreadsheet/ui/foglio.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>

namespace plimo::prova::bilancio {
namespace {

const QString Riga95(95, QChar(0xAF));
const QString Riga45(45, QChar(0xAF));

QString Conto30(const QString& descrizione, const QString& importo) {
    return descrizione.leftJustified(30) + importo.rightJustified(15);
}

OpzioniStampaBilancio Opzioni() {
    OpzioniStampaBilancio o;
    o.movimenti = true;
    o.dataDa = QStringLiteral("01/01/2024");
    o.dataA = QStringLiteral("31/12/2024");
    o.dataStampa = QStringLiteral("31/12/2024");
    o.anno = QStringLiteral("2024");
    o.ragioneSociale = QStringLiteral("Plimo Prova srl");
    o.indirizzo = QStringLiteral("Via Roma 1");
    o.citta = QStringLiteral("Milano");
    o.partitaIva = QStringLiteral("01234567890");
    return o;
}

using Uscite = ConBilancio;

TEST_F(Uscite, PrintOfTheYearLineForLine) {
    const BilancioCompilato b = Compila();
    DocumentoReport doc;
    doc.impostaCarattere(QStringLiteral("Liberation Mono"), 8);
    StampaBilancio(doc, Opzioni(), b.patrimoniale, b.economico);
    ASSERT_EQ(doc.numeroPagine(), 4);
    const QStringList testata = {"Plimo Prova srl", "Via Roma 1", "Milano", "P.IVA 01234567890", Riga95, " "};
    const QString sp = QStringLiteral("Data: 31/12/2024          SITUAZIONE PATRIMONIALE (01/01/2024-31/12/2024)");
    const QString pp = QStringLiteral("Data: 31/12/2024              PROFITTI E PERDITE (01/01/2024-31/12/2024)");
    auto pagina = [&](const QString& titolo, int numero, const QString& sezione, const QStringList& corpo) {
        return QStringList{Riga95, titolo + QString(numero < 3 ? 15 : 16, u' ') + "Pag. " + QString::number(numero)} +
               testata + QStringList{sezione} + corpo;
    };
    EXPECT_EQ(doc.righe(0), pagina(sp, 1, "A T T I V I T A'",
                                   {"Disponibilità liquide", Conto30("Cassa", "11.220,00"), "Imposta Valore Aggiunto",
                                    Conto30("Iva acquisti", "132,00"), Riga45,
                                    Conto30("Totale a pareggio", "11.352,00")}));
    EXPECT_EQ(doc.righe(1), pagina(sp, 2, "P A S S I V I T A'",
                                   {Conto30("Debiti verso fornitori", "732,00"), "Imposta Valore Aggiunto",
                                    Conto30("Iva vendite", "220,00"), "Patrimonio netto",
                                    Conto30("Capitale sociale", "10.000,00"), Riga45,
                                    Conto30("Utile d'esercizio", "400,00"), Riga45,
                                    Conto30("Totale a pareggio", "11.352,00")}));
    EXPECT_EQ(doc.righe(2), pagina(pp, 3, "C O S T I",
                                   {"Costi diversi", Conto30("Merci c/acquisti", "600,00"), Riga45,
                                    Conto30("Utile d'esercizio", "400,00"), Riga45,
                                    Conto30("Totale a pareggio", "1.000,00")}));
    EXPECT_EQ(doc.righe(3), pagina(pp, 4, "R I C A V I",
                                   {"Ricavi diversi", Conto30("Merci c/vendite", "1.000,00"), Riga45,
                                    Conto30("Totale a pareggio", "1.000,00")}));
    // An amount wider than its column is printed whole.
    EXPECT_EQ(RigaImportoBilancio("Grande", Importo::daCentesimi(123'456'789'012'340)), "Grande" + QString(24, u' ') + "1.234.567.890.123,40");
}

TEST(StampaBilancioPagine, TitleColumnsOfEverySource) {
    OpzioniStampaBilancio o = Opzioni();
    struct Caso {
        bool movimenti, economico, primaCosti;
        int colonnaTitolo, colonnaPagina;  // from 1
    };
    for (const Caso c : {Caso{true, false, false, 27, 89}, Caso{false, false, false, 37, 89},
                         Caso{true, true, false, 31, 89}, Caso{false, true, true, 41, 88},
                         Caso{false, true, false, 42, 89}}) {
        o.movimenti = c.movimenti;
        const QString t = RigaTitoloBilancio(o, c.economico, 7, c.primaCosti);
        const QString titolo = c.economico ? "PROFITTI E PERDITE" : "SITUAZIONE PATRIMONIALE";
        EXPECT_EQ(t.indexOf(titolo) + 1, c.colonnaTitolo) << t.toStdString();
        EXPECT_EQ(t.indexOf("Pag. 7") + 1, c.colonnaPagina) << t.toStdString();
        EXPECT_TRUE(t.endsWith("Pag. 7"));
    }
    o.numerazioneFogli = true;
    EXPECT_EQ(RigaTitoloBilancio(o, false, 7), "Data: 31/12/2024" + QString(20, u' ') + "SITUAZIONE PATRIMONIALE");
    EXPECT_EQ(RigaAziendaBilancio(o, 12), QStringLiteral("Plimo Prova srl").leftJustified(92) + "12");
    EXPECT_EQ(RigaAziendaBilancio(o, -3), QStringLiteral("Plimo Prova srl").leftJustified(91) + "-3");
    o.fogliConAnno = true;
    EXPECT_EQ(RigaAziendaBilancio(o, 12), QStringLiteral("Plimo Prova srl").leftJustified(87) + "2024/12");
}

TEST(StampaBilancioPagine, BreaksAfterAccountLinesAndSheetNumbers) {
    // 130 assets without headings, or with one heading on top: 60 lines on the first page, 61 on the next.
    for (const bool conIntestazione : {false, true}) {
        ProspettoBilancio p;
        if (conIntestazione) p.positivo.push_back({true, QStringLiteral("Gruppo"), {}, {}, {}, {}});
        for (int i = 0; i < 130; ++i) p.positivo.push_back({false, QStringLiteral("Voce %1").arg(i), {}, Importo::daCentesimi(100), {}, {}});
        p.totalePositivo = Importo::daCentesimi(13'000);
        DocumentoReport doc;
        doc.impostaCarattere(QStringLiteral("Liberation Mono"), 8);
        OpzioniStampaBilancio o = Opzioni();
        o.intestazioneCompleta = false;
        o.numerazioneFogli = o.fogliConAnno = true;
        o.primoFoglio = 12;
        StampaBilancio(doc, o, p, ProspettoBilancio{});
        ASSERT_EQ(doc.numeroPagine(), 6);
        QList<int> voci;
        for (int i = 0; i < 3; ++i) {
            const QStringList righe = doc.righe(i);
            voci << int(std::count_if(righe.begin(), righe.end(), [](const QString& r) { return r.startsWith("Voce"); }));
            EXPECT_TRUE(righe[2].endsWith(QStringLiteral("2024/%1").arg(12 + i))) << righe[2].toStdString();
            EXPECT_FALSE(righe[1].contains("Pag."));
        }
        EXPECT_EQ(voci, conIntestazione ? QList<int>({59, 61, 10}) : QList<int>({60, 61, 9}));
        EXPECT_EQ(doc.righe(0).last(), Riga95);  // a page closes with a rule
        EXPECT_TRUE(doc.righe(3)[2].endsWith("2024/15"));  // the liabilities, on the next sheet
        EXPECT_TRUE(doc.righe(5)[2].endsWith("2024/17"));
    }
}

TEST_F(Uscite, PrintToPdfReadBack) {
    AssicuraApplicazioneFinestre();
    const BilancioCompilato b = Compila();
    DocumentoReport doc;
    PreparaReport(doc);
    StampaBilancio(doc, Opzioni(), b.patrimoniale, b.economico);
    const QString pdf = cartella.file("bilancio.pdf");
    servizi.fileScelti = {pdf};
    ASSERT_TRUE(SalvaReportPdf(doc));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList pagine = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    ASSERT_GE(pagine.size(), 4);
    EXPECT_TRUE(pagine[0].contains("SITUAZIONE PATRIMONIALE (01/01/2024-31/12/2024)"));
    EXPECT_TRUE(pagine[0].contains(QRegularExpression("Cassa +11\\.220,00")));
    EXPECT_TRUE(pagine[1].contains(QRegularExpression("Utile d'esercizio +400,00")));
    EXPECT_TRUE(pagine[3].contains(QRegularExpression("Totale a pareggio +1\\.000,00")));
}

// The sheet's rows as "text|amount|budget|difference" (trailing empty cells left out).
QStringList Righe(const FoglioDati& f) {
    QStringList l;
    for (int r = 1; r <= f.ultimaRiga(); ++r) {
        QStringList celle;
        for (int c : {1, 2, 4, 5}) celle << f.testo(r, c);
        while (!celle.isEmpty() && celle.last().isEmpty()) celle.removeLast();
        l << celle.join(u'|');
    }
    return l;
}

TEST_F(Uscite, SheetOfTheYear) {
    const BilancioCompilato b = Compila();
    FoglioDati f;
    OpzioniFoglioBilancio o;
    o.movimenti = true;
    o.dataDa = QStringLiteral("01/01/2024");
    o.dataA = QStringLiteral("31/12/2024");
    o.dataStampa = QStringLiteral("31/12/2024");
    o.ragioneSociale = QStringLiteral("Plimo Prova srl");
    o.indirizzo = QStringLiteral("Via Roma 1");
    o.citta = QStringLiteral("Milano");
    o.partitaIva = QStringLiteral("01234567890");
    EXPECT_EQ(ScriviFoglioBilancio(f, o, b.patrimoniale, b.economico), 37);
    EXPECT_EQ(Righe(f),
              QStringList({"Data: 31/12/2024", "Plimo Prova srl", "Via Roma 1", "Milano", "P.IVA 01234567890", "",
                           "Periodo: dal 01/01/2024 al 31/12/2024", "", "SITUAZIONE PATRIMONIALE", "ATTIVITA'",
                           "Disponibilità liquide", "Cassa|11220", "Imposta Valore Aggiunto", "Iva acquisti|132",
                           "Totale a pareggio   |11352", "", "PASSIVITA'", "Debiti verso fornitori|732",
                           "Imposta Valore Aggiunto", "Iva vendite|220", "Patrimonio netto", "Capitale sociale|10000",
                           "Utile d'esercizio |400", "Totale a pareggio   |11352", "", "", "PROFITTI E PERDITE",
                           "COSTI", "Costi diversi", "Merci c/acquisti|600", "Utile d'esercizio |400",
                           "Totale a pareggio   |1000", "", "RICAVI", "Ricavi diversi", "Merci c/vendite|1000",
                           "Totale a pareggio   |1000"}));
    EXPECT_EQ(f.valore(12, 2), ValoreCella::diNumero(11220));  // a number, never a text
    EXPECT_EQ(f.stile(38, 2).formatoNumero, "#.##0,00");
    EXPECT_EQ(f.testoMostrato(15, 2), "11.352,00");
    EXPECT_GT(f.larghezzaColonna(1), f.larghezzaColonna(3));  // fitted to "Periodo: dal ..."
}

TEST_F(Uscite, BudgetEntrySavesLoadsAndReplaces) {
    AssicuraApplicazioneFinestre();
    REGBP w;
    BancoProva banco(w, servizi);
    auto leggi = [](const QString& conto) {
        EXPECT_FALSE(ApriBP());
        ImportiMesi m;
        const Lettura l = LeggiBudget(conto, m);
        ChiudiBP();
        return std::pair{l, m};
    };
    // A sub-account: twelve zeros, then March saved.
    banco.scrivi("text5", "Cassa").esci("text5");
    EXPECT_EQ(w.conto(), Cassa);
    EXPECT_EQ(banco.testo("text1(3)"), "0,00");
    banco.scrivi("text1(3)", "9000,5").esci("text1(3)");
    banco.esci("text5");  // leaving the description again keeps what was typed
    EXPECT_EQ(banco.testo("text1(3)"), "9.000,50");
    banco.premi("command1");
    EXPECT_EQ(banco.testo("text5"), "");
    EXPECT_EQ(banco.testo("text1(3)"), "0,00");
    auto [letto, mesi] = leggi(Cassa);
    ASSERT_EQ(letto, Lettura::Trovato);
    EXPECT_EQ(mesi[2], Importo::daCentesimi(900'050));
    EXPECT_EQ(mesi[3], Importo());
    // Loaded again and replaced, a negative amount kept with its sign.
    banco.scrivi("text5", "Cassa").esci("text5");
    EXPECT_EQ(banco.testo("text1(3)"), "9.000,50");
    banco.scrivi("text1(3)", "-1,00").esci("text1(3)").premi("command1");
    EXPECT_EQ(leggi(Cassa).second[2], Importo::daCentesimi(-100));
    // The conto of all customers is typed; a customer, a mastro or a wrong name beeps and keeps the focus.
    banco.scrivi("text5", "Crediti clienti").esci("text5");
    EXPECT_EQ(w.conto(), "00005");
    for (const char* rifiutato : {"Rossi", "Crediti", "Cass"}) {
        const int beep = servizi.beep_;
        banco.scrivi("text5", rifiutato).esci("text5");
        EXPECT_EQ(servizi.beep_, beep + 1) << rifiutato;
        EXPECT_EQ(w.conto(), "") << rifiutato;
        EXPECT_EQ(banco.fuoco(), banco.campo("text5")) << rifiutato;
        banco.premi("command1");  // nothing saved under a refused name
    }
    EXPECT_EQ(leggi("00001").first, Lettura::Assente);
    EXPECT_EQ(leggi(Rossi).first, Lettura::Assente);
    banco.scrivi("text5", "").premi("command1");
    EXPECT_EQ(leggi("00005").first, Lettura::Assente);
}

TEST_F(Uscite, BudgetSheetBesideMarch) {
    AssicuraApplicazioneFinestre();
    EXPECT_FALSE(ApriBP());
    auto budget = [](const QString& conto, qint64 marzo) {
        ImportiMesi m{};
        m[1] = Importo::daCentesimi(777);  // February: never shown for March
        m[2] = Importo::daCentesimi(marzo);
        ASSERT_EQ(ScriviBudget(conto, m), 0);
    };
    budget("00005", 100'000);
    budget(Cassa, 900'000);
    budget(Capitale, -50'000);
    budget(Vendite, 80'000);
    budget("00099", 5'000);  // an account without amounts: not shown
    ChiudiBP();
    BIL2 w;
    EXPECT_EQ(w.Combo1->count(), 12);
    EXPECT_EQ(w.Combo1->currentText(), "12");  // the month of today's date
    w.text2->impostaTesto(QStringLiteral("31/03/2024"));
    w.Combo1->setCurrentIndex(2);
    w.ok();
    ASSERT_TRUE(finestraFoglio().visibile());
    const FoglioDati& f = finestraFoglio().foglio();
    EXPECT_EQ(Righe(f),
              QStringList({"SITUAZIONE PATRIMONIALE", "ATTIVITA'||Bil. Prev.|    +/-", "Crediti clienti|1220|1000|220",
                           "Disponibilità liquide", "Cassa|10000|9000|1000", "Imposta Valore Aggiunto",
                           "Iva acquisti|132|0|132", "Totale a pareggio   |11352|10000|1352", "", "PASSIVITA'",
                           "Debiti verso fornitori|732|0|732", "Imposta Valore Aggiunto", "Iva vendite|220|0|220",
                           "Patrimonio netto", "Capitale sociale|10000|-500|10500", "Utile d'esercizio |400|-500|11452",
                           "Totale a pareggio   |11352", "", "", "PROFITTI E PERDITE", "COSTI", "Costi diversi",
                           "Merci c/acquisti|600|0|600", "Utile d'esercizio |400|0|600",
                           "Totale a pareggio   |1000", "", "RICAVI", "Ricavi diversi", "Merci c/vendite|1000|800|200",
                           "Totale a pareggio   |1000|800|200"}));
    EXPECT_EQ(f.stile(16, 4).sopra.stile, 2);   // the budget totals under their own line
    EXPECT_EQ(f.stile(17, 4).sopra.stile, 0);
    EXPECT_EQ(f.stile(31, 6).formatoNumero, "#.##0,00");
    finestraFoglio().chiudi();
}

// A changed sheet on screen that the user keeps at its closing question ("No"): neither balance sheet writes over
// its cells, and each says that it loaded nothing; answered "Sì", the sheet gives way to the balance sheet.
TEST_F(Uscite, AChangedSheetTheUserKeepsIsNeverWrittenOverAndTheUserIsTold) {
    AssicuraApplicazioneFinestre();
    InstallaFoglio();
    const auto foglioDellUtente = [] {
        Foglio* f = Foglio::carica();
        f->F1Book1().impostaTesto(1, 1, QStringLiteral("mio"));
        f->F1Book1().impostaNumero(12, 2, 5);
        f->segnaModifica();
        return f;
    };
    const QString tenuto = FoglioTenutoNonCaricato();
    for (const bool previsionale : {false, true}) {
        SCOPED_TRACE(previsionale ? "BIL2" : "BIL");
        servizi.messaggi.clear();
        Foglio* foglio = foglioDellUtente();
        std::unique_ptr<QWidget> w;
        if (previsionale) {
            auto* b = new BIL2;
            b->text2->impostaTesto(QStringLiteral("31/03/2024"));
            w.reset(b);
        } else {
            w.reset(new BIL);
        }
        BancoProva banco(*w, servizi);
        if (!previsionale) {
            banco.clicca("Option2");
            banco.scrivi("text2", "31122024");
            banco.clicca("Check30");
        }
        banco.rispondi({7}).clicca("command1");
        ASSERT_EQ(servizi.messaggi.size(), 2u);
        EXPECT_EQ(servizi.messaggi[0].testo, "Uscire senza registrare il foglio Foglio1");
        EXPECT_EQ(servizi.messaggi[1].testo, tenuto);
        ASSERT_EQ(Foglio::istanza(), foglio);
        EXPECT_EQ(foglio->F1Book1().testo(1, 1), "mio");
        EXPECT_EQ(foglio->F1Book1().valore(12, 2), ValoreCella::diNumero(5));
        EXPECT_TRUE(foglio->foglioModificato() != 0);

        banco.rispondi({6}).clicca("command1");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_NE(Foglio::istanza(), nullptr);
        EXPECT_EQ(Foglio::istanza()->F1Book1().testo(1, 1), previsionale ? "SITUAZIONE PATRIMONIALE" : "Data: 31/12/2024");
        EXPECT_EQ(servizi.messaggi.size(), 3u);
        delete Foglio::istanza();
    }
    ImpostaFinestraFoglio(nullptr);
}

TEST_F(Uscite, WindowChecksAndPreview) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    BIL w;
    BancoProva banco(w, servizi);
    EXPECT_EQ(w.text1->testo(), "01/01/2024");
    EXPECT_EQ(w.Check5->text(), "Stampa: 2024/numero");
    // The boxes' rules, cascading.
    w.Check4->setChecked(true);
    w.Check5->setChecked(true);
    EXPECT_TRUE(w.text10->isEnabled());
    w.Check3->setChecked(false);
    EXPECT_FALSE(w.Check4->isChecked() || w.Check4->isEnabled() || w.Check5->isChecked() || w.Check5->isEnabled() ||
                 w.text10->isEnabled());
    w.Check30->setChecked(true);
    EXPECT_FALSE(w.Check2->isEnabled());
    w.Check30->setChecked(false);
    w.Check2->setChecked(true);
    EXPECT_FALSE(w.Check30->isEnabled());
    // A to-date before the from-date: a beep, no message, the focus on the to-date.
    w.Option2->setChecked(true);
    w.text2->impostaTesto(QStringLiteral("31/12/2023"));
    banco.premi("command1");
    EXPECT_EQ(servizi.beep_, 1);
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_EQ(banco.fuoco(), w.text2);
    // A first sheet of 0 is refused for the print.
    w.text2->impostaTesto(QStringLiteral("31/12/2024"));
    w.Check3->setChecked(true);
    w.Check4->setChecked(true);
    w.text10->impostaValore(0);
    banco.premi("command1");
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "Il numero di pagina iniziale non può essere zero");
    w.Check4->setChecked(false);
    // The journal of the year in the preview, told once about the lines on an account missing from the chart.
    EXPECT_FALSE(ApriMC());
    for (const char* numero : {"00000100", "00000101"}) {
        sessione().mc.r2 = RecMC{};
        sessione().mc.r2.conto = QStringLiteral("00099");
        sessione().mc.r2.dataRegistrazione = QStringLiteral("20240601");
        sessione().mc.r2.chiaveContoData = QStringLiteral("0009920240601");
        sessione().mc.r2.importoDare = 1;
        ASSERT_EQ(sessione().mc.put(QLatin1String(numero), PutInserisciOSostituisci), 0);
    }
    ChiudiMC();
    QStringList anteprima;
    QTimer::singleShot(0, [&anteprima] {
        if (auto* a = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) {
            anteprima = a->documento().righe(0);
            a->reject();
        }
    });
    banco.premi("command1");
    ASSERT_GT(anteprima.size(), 2);
    EXPECT_EQ(anteprima[1], "Data: 31/12/2024          SITUAZIONE PATRIMONIALE (01/01/2024-31/12/2024)" +
                                QString(15, u' ') + "Pag. 1");
    EXPECT_TRUE(stampanti.stampati.empty());
    EXPECT_FALSE(sessione().mc.aperto());
    ASSERT_EQ(servizi.messaggi.size(), 2u);
    EXPECT_TRUE(servizi.messaggi[1].testo.contains("00099")) << servizi.messaggi[1].testo.toStdString();
}

// The dates proposed stay when the user enters them (Tab, a click); a click in a date's year puts the caret at the
// day, so the dates typed there are the dates printed.
TEST_F(Uscite, TheDatesCorrectedWithAClickAreTheDatesPrinted) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    BIL w;
    BancoProva banco(w, servizi);
    banco.premi("Option2");  // the period shows in the title of the journal's balance sheet
    EXPECT_EQ(banco.tab("Option2", 3), QStringList({"Option2", "text1", "text2", "text3"}));
    EXPECT_EQ(banco.testo("text1"), "01/01/2024");
    EXPECT_EQ(banco.testo("text2"), "31/12/2024");
    EXPECT_EQ(banco.testo("text3"), "31/12/2024");
    banco.esci("text3");
    CorreggiLaData(w, banco, "text3", "15072024");
    CorreggiLaData(w, banco, "text2", "30062024");
    EXPECT_EQ(banco.testo("text2"), "30/06/2024");
    EXPECT_EQ(banco.testo("text3"), "15/07/2024");
    banco.premi("command1");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    const QStringList righe = stampanti.stampati[0].righe(0);
    ASSERT_GT(righe.size(), 2);
    EXPECT_TRUE(righe[1].startsWith("Data: 15/07/2024 ")) << righe[1].toStdString();
    EXPECT_TRUE(righe[1].contains("(01/01/2024-30/06/2024)")) << righe[1].toStdString();

    // The budget's date proposed stays as well.
    BIL2 budget;
    BancoProva banco2(budget, servizi);
    EXPECT_EQ(banco2.tab("Combo1", 1).last(), "text2");
    EXPECT_EQ(banco2.testo("text2"), "31/12/2024");
}

// A box or an option clicked straight from a date that is refused: the choice stays as it was and tells nobody it
// was clicked, the date's message comes once and the date comes back wholly selected; a date accepted lets the
// click through. The click lands on the box or on its text, quick (press and release handled before the date's
// check runs) or held for a moment (the check runs in between).
TEST_F(Uscite, AChoiceClickedFromARefusedDateStaysAsItWas) {
    AssicuraApplicazioneFinestre();
    struct Caso {
        const char* data;
        const char* scelta;
        bool sulTesto, lento, cambia;
    };
    const Caso casi[] = {
        {"31022024", "Check2", false, false, false}, {"31022024", "Check2", true, false, false},
        {"31022024", "Check3", false, true, false},  {"31022024", "Option2", true, false, false},
        {"31022024", "Option2", false, true, false}, {"15032024", "Check2", true, false, true},
        {"15032024", "Check3", false, false, true},  {"15032024", "Option2", false, true, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.data) + " " + c.scelta + (c.sulTesto ? " text" : "") + (c.lento ? " slow" : ""));
        servizi.messaggi.clear();
        BIL w;
        BancoProva banco(w, servizi);
        w.activateWindow();
        QCoreApplication::processEvents();
        auto* scelta = banco.campo<QAbstractButton>(QLatin1String(c.scelta));
        ASSERT_TRUE(scelta);
        const bool prima = scelta->isChecked();
        int cliccata = 0;
        QObject::connect(scelta, &QAbstractButton::clicked, [&cliccata] { ++cliccata; });
        banco.scrivi("text1", QLatin1String(c.data));
        const int indicatore = scelta->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, scelta);
        const int x = c.sulTesto ? indicatore + 4 + scelta->fontMetrics().horizontalAdvance(scelta->text()) / 2
                                 : indicatore / 2 + 1;
        ClicDelMouse(scelta, QPoint(x, scelta->height() / 2), c.lento);
        QCoreApplication::processEvents();
        EXPECT_EQ(scelta->isChecked(), prima != c.cambia);
        EXPECT_EQ(cliccata, c.cambia ? 1 : 0);
        if (c.cambia) {
            EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
            EXPECT_EQ(banco.fuoco(), scelta);
            continue;
        }
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, "La data inserita non è valida");
        EXPECT_EQ(banco.fuoco(), w.text1);
        EXPECT_EQ(w.text1->testo(), "31/02/2024");
        EXPECT_EQ(w.text1->selectedText(), w.text1->testo());
        EXPECT_EQ(w.Check30->isEnabled(), !w.Check2->isChecked());  // nothing ruled by the box ran
    }
}

// The first sheet number typed as 0 with the numbering ticked: a beep and the message for the print; the
// spreadsheet does not number sheets and goes on.
TEST_F(Uscite, FirstSheetZeroBeepsForThePrintOnly) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    BIL w;
    BancoProva banco(w, servizi);
    banco.clicca("Option2");
    banco.scrivi("text2", "31122024");
    banco.clicca("Check4");
    ASSERT_TRUE(w.Check4->isChecked());
    banco.scrivi("text10", "0");
    banco.clicca("command1");
    EXPECT_EQ(servizi.beep_, 1);
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "Il numero di pagina iniziale non può essere zero");
    EXPECT_EQ(servizi.messaggi[0].tipo, 48);
    EXPECT_EQ(servizi.messaggi[0].titolo, "Errore");
    EXPECT_TRUE(stampanti.stampati.empty());
    banco.clicca("Check30");
    banco.clicca("command1");
    EXPECT_EQ(servizi.beep_, 1);
    EXPECT_EQ(servizi.messaggi.size(), 1u);
    ASSERT_TRUE(finestraFoglio().visibile());
    EXPECT_EQ(finestraFoglio().foglio().valore(12, 2), ValoreCella::diNumero(11220));
    finestraFoglio().chiudi();
}

// At the installed print settings (Courier New 10, 15 mm on the left) every line stays on the A4 paper, the
// rules and the title lines with their period and page number whole, for either source of amounts and with
// the sheet numbers.
TEST_F(Uscite, PrintStaysOnThePaperAtTheInstalledFont) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    sessione().stampa.carattereStampa = QStringLiteral("Courier New");
    sessione().stampa.dimensioneCarattere = 10;
    sessione().stampa.margineSinistro = QStringLiteral("15mm");
    BIL w;
    BancoProva banco(w, servizi);
    banco.scrivi("text2", "31122024");
    const struct {
        const char* fonte;
        bool fogli;
    } casi[] = {{"Option2", false}, {"Option1", false}, {"Option2", true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.fonte) + (c.fogli ? " fogli" : ""));
        banco.clicca(c.fonte);
        if (c.fogli != w.Check4->isChecked()) banco.clicca("Check4");
        if (c.fogli && !w.Check5->isChecked()) banco.clicca("Check5");
        const size_t prima = stampanti.stampati.size();
        banco.clicca("command1");
        ASSERT_EQ(stampanti.stampati.size(), prima + 1) << banco.ultimoMessaggio().toStdString();
        bool regola = false;
        for (const PaginaReport& pagina : stampanti.stampati.back().pagine())
            for (const ElementoReport& e : pagina.elementi) {
                if (e.tipo != ElementoReport::Tipo::Testo) continue;
                EXPECT_LE(e.x + e.testo.size() * MisuraPassoFisso::larghezzaCarattere(e.carattere),
                          kLarghezzaA4 - 10 + 1e-6)
                    << e.testo.toStdString();
                regola |= e.testo == Riga95;
            }
        EXPECT_TRUE(regola);
    }
}

TEST_F(Uscite, BudgetEntryStartsFromZerosOnEveryEntryToTheDescription) {
    AssicuraApplicazioneFinestre();
    REGBP w;
    BancoProva banco(w, servizi);
    // March typed for the cash, then the user clicks back into the description and leaves it unchanged: the
    // months start again from zeros and load what is stored (nothing yet), so the save keeps no stray amount.
    banco.scrivi("text5", "Cassa").esci("text5");
    banco.scrivi("text1(3)", "500").esci("text1(3)");
    EXPECT_EQ(banco.testo("text1(3)"), "500,00");
    banco.clicca("text5");
    EXPECT_EQ(banco.testo("text1(3)"), "0,00");
    banco.esci("text5");
    EXPECT_EQ(w.conto(), Cassa);
    EXPECT_EQ(banco.testo("text1(3)"), "0,00");
    banco.premi("command1");
    EXPECT_FALSE(ApriBP());
    ImportiMesi mesi;
    EXPECT_EQ(LeggiBudget(Cassa, mesi), Lettura::Trovato);
    ChiudiBP();
    EXPECT_EQ(mesi[2], Importo());
}

}  // namespace
}  // namespace plimo::prova::bilancio
