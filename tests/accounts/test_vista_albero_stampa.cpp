/*
 * Tests the chart of accounts in its three outlets: the look-up of one entry, the tree with its
 * window, and the print with its window and preview. Most tests write a few extra entries and
 * totals into a prepared chart, call the function or click the window, then compare exact text, so
 * descriptions, order and column widths all count as part of the result. Print settings live in
 * the shared session, so a test that needs its own sets them before compiling. Read failures are
 * injected by counting archive calls, and the injection has to be switched off again before the
 * results are checked.
 */
#include "stampanti_prova.h"
#include "piano_prova.h"
#include "banco_prova.h"

#include "accounts/albero_conti.h"
#include "accounts/stampa_piano_conti.h"
#include "accounts/ui/LISTAPC.h"
#include "accounts/ui/STPC.h"
#include "accounts/visualizzazione_conto.h"
#include "archive/record_manager.h"
#include "common/report/documento_report.h"
#include "common/report/misura_testo.h"
#include "common/ui/antep.h"
#include "common/ui/disegno_report.h"
#include "companies/nuova_azienda.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QDate>
#include <QPushButton>
#include <QTimer>

#include <sqlite3.h>

namespace plimo::prova {
namespace {

using VistaVoci = ConPiano;
using AlberoConti = ConPiano;
using StampaPianoConti = ConPiano;

// A company made as the program makes a new one: its archives and their initial content, chart included.
class StampaNuovaAzienda : public ::testing::Test {
protected:
    // ASSERT is used because a fatal failure in SetUp keeps the test body from running, so no
    // print is compared against a half-made company.
    void SetUp() override {
        ASSERT_EQ(CreaArchiviAzienda(cartella.percorso(), "AB", "2024"), 0);
        cartella.scegliAzienda("AB", "2024");
    }
    CartellaProva cartella;
    ServiziProva servizi;
};

// Checks that a description leads to the entry's place in the chart and its formatted totals. A
// mastro answers with its nature and no conto, a conto with its mastro, and a customer or supplier
// with both mastro and conto.
TEST_F(VistaVoci, TotaliEPostoNelPiano) {
    scriviVoce("00060", "Rossi Mario", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005");
    scriviVoce("00061", "Bianchi spa", TipoConto::Fornitore, NaturaConto::Patrimoniale, "00002", "00006");
    // The final balance is initial plus dare minus avere: -1000 + 250.5 - 1234567.25 =
    // -1235316.75, shown below as -1.235.316,75. The negative start and the seven-digit figure
    // also exercise the sign and the thousands points.
    scriviTotali("00061", -1000, 250.5, 1234567.25);
    struct Caso {
        const char *descrizione, *mastro, *conto;
        bool rigaConto;
    };
    const Caso casi[] = {
        {"Crediti", "patrimoniale", "", false},         {"Ricavi", "economico", "", false},
        {"Crediti clienti", "Crediti", "", false},      {"Rossi Mario", "Crediti", "Crediti clienti", true},
        {"Bianchi spa", "Debiti", "Debiti verso fornitori", true}, {"Costi", "economico", "", false},
    };
    for (const Caso& c : casi) {
        const VistaVoce v = LeggiVistaVoce(c.descrizione);
        EXPECT_TRUE(v.trovata);
        EXPECT_FALSE(v.errore) << c.descrizione;
        EXPECT_EQ(v.mastro, c.mastro) << c.descrizione;
        EXPECT_EQ(v.conto, c.conto) << c.descrizione;
        EXPECT_EQ(v.rigaConto, c.rigaConto) << c.descrizione;
    }
    const VistaVoce rossi = LeggiVistaVoce("Rossi Mario");
    // Rossi has no totals written, and that reads as four zeros, not as an error or as empty text.
    EXPECT_EQ(QStringList({rossi.saldoIniziale, rossi.progressivoDare, rossi.progressivoAvere, rossi.saldoFinale}),
              QStringList(4, "0,00"));
    const VistaVoce bianchi = LeggiVistaVoce("Bianchi spa");
    EXPECT_EQ(bianchi.saldoIniziale, "-1.000,00");
    EXPECT_EQ(bianchi.progressivoAvere, "1.234.567,25");
    EXPECT_EQ(bianchi.saldoFinale, "-1.235.316,75");

    // The count is taken here so that only the two failed look-ups below are measured. Together
    // they may add one beep, and neither may show a message.
    const int beep = servizi.beep_;
    EXPECT_FALSE(LeggiVistaVoce("Rossi").trovata);  // a part of a description finds nothing
    EXPECT_FALSE(LeggiVistaVoce("").trovata);
    EXPECT_EQ(servizi.beep_, beep + 1);
    EXPECT_TRUE(servizi.messaggi.empty());
}

QStringList testi(const NodoAlbero& n) {
    QStringList t;
    for (const auto& f : n.figli) t << f.testo;
    return t;
}

// Checks the grouping and order of the tree. Entries are sorted by description inside their
// parent, and customers are left out even though they are in the archive.
TEST_F(AlberoConti, NatureMastriContiSottoconti) {
    scriviVoce("00060", "Rossi Mario", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005");
    // Two mastri share the description Banca and differ in nature, so each must appear once under
    // its own group. A tree that matched nodes by description would merge or misplace them.
    scriviVoce("00061", "Banca", TipoConto::Mastro, NaturaConto::Economico, "00061", "");
    scriviVoce("00062", "Banca", TipoConto::Mastro, NaturaConto::Patrimoniale, "00062", "");
    // An entry with an unknown nature and a mastro that does not exist must neither appear in the
    // lists below nor raise an error.
    scriviVoce("00063", "Orfano", TipoConto::Conto, "x", "00099", "00063");
    ErroreArchivio errore;
    const NodoAlbero radice = CostruisciAlberoConti(errore);
    EXPECT_FALSE(errore);
    EXPECT_EQ(radice.testo, "Piano dei conti");
    EXPECT_EQ(testi(radice), QStringList({"Mastri patrimoniali", "Mastri economici"}));
    EXPECT_EQ(testi(radice.figli[0]), QStringList({"Banca", "Crediti", "Debiti"}));
    EXPECT_EQ(testi(radice.figli[1]), QStringList({"Banca", "Costi", "Ricavi"}));
    const NodoAlbero& crediti = radice.figli[0].figli[1];
    EXPECT_EQ(testi(crediti), QStringList({"Crediti clienti"}));
    EXPECT_TRUE(crediti.figli[0].figli.empty());  // customers are never shown
    const NodoAlbero& debiti = radice.figli[0].figli[2];
    EXPECT_EQ(testi(debiti), QStringList({"Debiti verso fornitori", "Imposta Valore Aggiunto"}));
    // The order is that of the plain characters: the space in "Iva a detraibilità" comes before
    // the c of "Iva acquisti", which comes before the d of "Iva ad esigibilità".
    EXPECT_EQ(testi(debiti.figli[1]), QStringList({"Iva a detraibilità differita", "Iva acquisti",
                                                   "Iva ad esigibilità differita", "Iva corrispettivi",
                                                   "Iva indetraibile", "Iva vendite"}));
    // The key is the letter x followed by three five-digit codes: mastro 00002, conto 00008, and
    // 00000 where a sottoconto would have its own code.
    EXPECT_EQ(debiti.figli[1].chiave, "x000020000800000");
}

// Compares the whole page of a new company line by line, in the order by mastro. Unlike the tree,
// this print does not sort by description: Ricavi comes before Costi, and Iva vendite before Iva
// corrispettivi.
TEST_F(StampaNuovaAzienda, PrimaPaginaPerMastro) {
    OpzioniStampaPianoConti o;
    o.data = "14/12/2026";
    o.azienda = "Azienda di prova";
    DocumentoReport doc;
    ASSERT_EQ(CompilaStampaPianoConti(doc, o).tipo, EsitoReport::Tipo::Pronto);
    ASSERT_EQ(doc.numeroPagine(), 1);
    const QString zeri = QStringLiteral("            0,00           0,00           0,00            0,00");
    // These three build the expected line for a mastro, a conto and a sottoconto. The level shows
    // as an indent of 0, 1 or 2 spaces, and padding to 32 columns makes the figures start at the
    // same place whatever the level.
    auto m = [&](const QString& d) { return (d + "  ").leftJustified(32) + zeri; };
    auto c = [&](const QString& d) { return (" " + d + " ").leftJustified(32) + zeri; };
    auto s = [&](const QString& d) { return ("  " + d).leftJustified(32) + zeri; };
    // Five heading lines come first, then a blank line before each mastro. One more blank line
    // separates the patrimonial mastri from the economic ones, which is why two stand together
    // before Ricavi.
    const QStringList attese = {
        RigaSeparatrice(),
        "Data: 14/12/2026                        PIANO DEI CONTI                               Pag.  1",
        "Azienda di prova",
        RigaSeparatrice(),
        "Descrizione                          Saldo iniz.    Progr. dare   Progr. avere    Saldo finale",
        " ", m("Crediti"), c("Crediti clienti"),
        " ", m("Debiti"), c("Debiti verso fornitori"), c("Imposta Valore Aggiunto"), s("Iva acquisti"),
        s("Iva vendite"), s("Iva corrispettivi"), s("Iva indetraibile"), s("Iva ad esigibilità differita"),
        s("Iva a detraibilità differita"),
        " ",
        " ", m("Ricavi"), c("Ricavi diversi"), s("Abbuoni su acquisti"),
        " ", m("Costi"), c("Costi diversi"), s("Abbuoni su vendite"),
        RigaSeparatrice(),
    };
    EXPECT_EQ(doc.righe(0), attese);
    EXPECT_EQ(attese[4], TitoliColonne());
    EXPECT_EQ(RigaSeparatrice(), QString(95, QChar(0x00AF)));

    // Without a date given, the date of printing.
    o.data.clear();
    DocumentoReport oggi;
    ASSERT_EQ(CompilaStampaPianoConti(oggi, o).tipo, EsitoReport::Tipo::Pronto);
    EXPECT_EQ(oggi.righe(0)[1], RigaTitolo(QDate::currentDate().toString("dd/MM/yyyy"), 1));
}

// Checks the alphabetical print: who is left out by default, the mark in the first column, and the
// split into pages.
TEST_F(StampaPianoConti, AlfabeticoSelezioneESaltoPagina) {
    scriviVoce("00060", "Rossi Mario", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005");
    scriviVoce("00061", "Bianchi spa", TipoConto::Fornitore, NaturaConto::Patrimoniale, "00002", "00006");
    scriviVoce("00062", "Verdi agente", TipoConto::Agente, NaturaConto::Patrimoniale, "00002", "00007");
    // Only an avere of 12.5 is written, so the balance checked below is 0 + 0 - 12.5 = -12,50.
    scriviTotali("00011", 0, 0, 12.5);
    OpzioniStampaPianoConti o;
    o.alfabetico = true;
    o.data = "01/02/2024";
    DocumentoReport doc;
    ASSERT_EQ(CompilaStampaPianoConti(doc, o).tipo, EsitoReport::Tipo::Pronto);
    ASSERT_EQ(doc.numeroPagine(), 1);
    const QStringList pagina = doc.righe(0);
    EXPECT_EQ(pagina[4], TitoliColonne(true));
    QStringList descrizioni;
    // Starts after the 5 heading lines and stops before the closing rule. Column 0 holds the mark,
    // so the description is read from column 1 for 30 characters; index i in the list is therefore
    // line i + 5 of the page.
    for (qsizetype i = 5; i + 1 < pagina.size(); ++i) descrizioni << pagina[i].mid(1, 30).trimmed();
    EXPECT_EQ(descrizioni.size(), 18);  // the 17 entries and the agent
    EXPECT_TRUE(descrizioni.contains("Verdi agente"));
    EXPECT_FALSE(descrizioni.contains("Rossi Mario"));
    EXPECT_FALSE(descrizioni.contains("Bianchi spa"));
    // The mastro Costi carries an asterisk in the first column, where the sottoconto Iva acquisti
    // further down has a space. With no indent in this order, that column is what tells them
    // apart.
    EXPECT_EQ(pagina[5 + descrizioni.indexOf("Costi")],
              "*" + QString("Costi").leftJustified(30) + "            0,00           0,00           0,00            0,00");
    EXPECT_EQ(descrizioni.first(), "Abbuoni su acquisti");
    const QString iva = pagina[5 + descrizioni.indexOf("Iva acquisti")];
    EXPECT_EQ(iva.left(1), " ");
    EXPECT_EQ(iva.mid(31), "            0,00           0,00          12,50          -12,50");

    // The lines per page of the print settings, every line counted: 5 heading lines and the closing rule
    // leave 4 entries on a page of 10; 20 entries fill 5 pages and no page is left with the heading alone.
    o.clienti = o.fornitori = true;
    sessione().stampa.righePerPagina = 10;
    DocumentoReport paginato;
    ASSERT_EQ(CompilaStampaPianoConti(paginato, o).tipo, EsitoReport::Tipo::Pronto);
    ASSERT_EQ(paginato.numeroPagine(), 5);
    QStringList tutte;
    for (int p = 0; p < 5; ++p) {
        const QStringList r = paginato.righe(p);
        ASSERT_EQ(r.size(), 10) << p;
        EXPECT_EQ(r[1], RigaTitolo("01/02/2024", p + 1));
        EXPECT_EQ(r[4], TitoliColonne(true));
        EXPECT_EQ(r.last(), RigaSeparatrice());
        // Gathers the 4 entries of each page. With 20 in all and no duplicates, no entry was lost
        // or repeated at a page break.
        tutte << r.mid(5, 4);
    }
    EXPECT_EQ(tutte.size(), 20);
    EXPECT_EQ(tutte.removeDuplicates(), 0);
    EXPECT_TRUE(tutte.last().contains("Verdi agente"));
}

// The margins are settings written as text with their unit, and the first element of the page must
// start exactly there: "22mm" gives x = 22 and "12mm" gives y = 12.
TEST_F(StampaPianoConti, IMarginiDelleImpostazioni) {
    sessione().stampa.margineSinistro = "22mm";
    sessione().stampa.margineAlto = "12mm";
    DocumentoReport doc;
    ASSERT_EQ(CompilaStampaPianoConti(doc, {}).tipo, EsitoReport::Tipo::Pronto);
    EXPECT_TRUE(doc.concluso());
    const ElementoReport& primo = doc.pagine()[0].elementi.first();
    EXPECT_DOUBLE_EQ(primo.x, 22);
    EXPECT_DOUBLE_EQ(primo.y, 12);
}

// A read error anywhere in the walk stops the print with the error, in both orders: never a short print.
TEST_F(StampaPianoConti, ErroreDiLetturaFermaLaStampa) {
    for (const bool alfabetico : {true, false}) {
        OpzioniStampaPianoConti o;
        o.alfabetico = alfabetico;
        // Zero means no fault. This clean run measures how many archive calls the print makes, so
        // that the loop below can fail each of them in turn.
        SimulaGuastoArchivio(0);
        DocumentoReport intero;
        ASSERT_EQ(CompilaStampaPianoConti(intero, o).tipo, EsitoReport::Tipo::Pronto);
        const int chiamate = ChiamateArchivioContate();
        // At least one call per entry is expected. A count of zero would leave the loop with
        // nothing to do and the test would pass without testing.
        ASSERT_GT(chiamate, 17);
        for (int n = 1; n <= chiamate; ++n) {
            SimulaGuastoArchivio(n);
            DocumentoReport doc;
            const EsitoReport e = CompilaStampaPianoConti(doc, o);
            // Switched off before the checks, so the fault cannot reach anything outside the print
            // being tested.
            SimulaGuastoArchivio(0);
            EXPECT_EQ(e.tipo, EsitoReport::Tipo::Errore) << alfabetico << " " << n;
            EXPECT_EQ(e.errore.stato, 14);
            EXPECT_EQ(e.errore.archivio, 1);
        }
    }
}

// Adds test printers to the prepared chart. They keep the documents sent to them in stampati, so a
// test can tell whether something was printed and measure what was.
class FinestraStampa : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
    }
    prova::StampantiProva stampanti;
};


TEST_F(FinestraStampa, UnAltroPostoRegistraMentreLAnteprimaEAperta) {
    STPC w;
    w.show();
    w.Check3->setChecked(true);
    bool registra = false;
    QStringList inAnteprima;
    // Queued before the click because the click does not return while the modal preview is open;
    // the preview's own event loop runs this.
    QTimer::singleShot(0, [&] {
        if (auto* a = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) {
            // The update changes no value but still needs the write lock. It succeeds only if the
            // print has finished its reading and released the archive before showing the preview.
            registra = AltraConnessioneRegistra(cartella.file("2024AB.db"), "UPDATE pc SET descrizione = descrizione");
            inAnteprima = a->documento().righe(0);
            // Closing the preview lets the click return. The lines are copied first, while the
            // window and its document still exist.
            a->reject();
        }
    });
    w.command1->click();
    // Stays false if the preview never opened, so this also proves that the timer found it.
    EXPECT_TRUE(registra);
    ASSERT_GT(inAnteprima.size(), 6);
    EXPECT_EQ(inAnteprima[1], RigaTitolo(sessione().dataOdierna, 1));
    EXPECT_TRUE(stampanti.stampati.empty());
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(FinestraStampa, ErroreDiLetturaMostratoENienteStampato) {
    STPC w;
    w.show();
    // Armed after the window is shown, so the fifth call is counted from the click and falls
    // inside the reading of the chart.
    SimulaGuastoArchivio(5);
    w.command1->click();
    SimulaGuastoArchivio(0);
    EXPECT_TRUE(stampanti.stampati.empty());
    ASSERT_EQ(servizi.messaggi.size(), 2u);
    EXPECT_EQ(servizi.messaggi[0].testo, "ERRORE DISCO");
    EXPECT_TRUE(servizi.messaggi[1].testo.contains("Archivio: piano conti"));
    // The error path must also end any transaction; one left open would hold the archive against
    // other users.
    EXPECT_FALSE(Transazione::inCorso());
}

// The tree window opens folded; the user opens it with the Right key and clicks nodes: each click puts the
// node's text on the clipboard, and the root keeps its two groups in their order.
TEST_F(AlberoConti, LaFinestraCopiaIlTestoDelNodoCliccato) {
    AssicuraApplicazioneFinestre();
    LISTAPC finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    QTreeWidget* albero = finestra.TreeView1;
    ASSERT_EQ(albero->topLevelItemCount(), 1);
    QTreeWidgetItem* radice = albero->topLevelItem(0);
    EXPECT_FALSE(radice->isExpanded());
    // The click lands on the node's visible rectangle, so every ancestor must already be open: a
    // node under a folded parent has no place on the viewport.
    const auto clicca = [&](QTreeWidgetItem* nodo) {
        ClicDelMouse(albero->viewport(), albero->visualItemRect(nodo).center());
        QCoreApplication::processEvents();
    };
    // The click makes the node current, and the Right key then opens the current node.
    const auto apri = [&](QTreeWidgetItem* nodo) {
        clicca(nodo);
        QKeyEvent destra(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(albero, &destra);
        EXPECT_TRUE(nodo->isExpanded()) << nodo->text(0).toStdString();
    };
    // A missing node is recorded as a failure and the parent is returned, so the steps after it
    // never use a null pointer.
    const auto figlio = [](QTreeWidgetItem* nodo, const char* testo) -> QTreeWidgetItem* {
        for (int i = 0; i < nodo->childCount(); ++i)
            if (nodo->child(i)->text(0) == QString::fromUtf8(testo)) return nodo->child(i);
        ADD_FAILURE() << testo;
        return nodo;
    };
    apri(radice);
    ASSERT_EQ(radice->childCount(), 2);
    EXPECT_EQ(radice->child(0)->text(0), "Mastri patrimoniali");
    EXPECT_EQ(radice->child(1)->text(0), "Mastri economici");
    clicca(radice->child(1));
    EXPECT_EQ(QApplication::clipboard()->text(), "Mastri economici");
    apri(radice->child(0));
    QTreeWidgetItem* debiti = figlio(radice->child(0), "Debiti");
    apri(debiti);
    QTreeWidgetItem* iva = figlio(debiti, "Imposta Valore Aggiunto");
    apri(iva);
    clicca(figlio(iva, "Iva acquisti"));
    EXPECT_EQ(QApplication::clipboard()->text(), "Iva acquisti");
    EXPECT_TRUE(servizi.messaggi.empty());
}


// Whatever the print font and margin of the settings, every line of the chart print stays on the A4 paper:
// a font too wide for the 95 characters of the rule is made smaller.
TEST_F(FinestraStampa, LeRigheStannoNelFoglioA4) {
    // With Courier New at 0.6 of its size per character, 95 characters take about 241 mm at 12
    // points and 201 mm at 10, too wide once the margin is added; at 8 points they take about 161
    // mm and fit as they are.
    struct Caso {
        int punti;
        const char* margine;
    };
    for (const Caso c : {Caso{10, "15mm"}, Caso{12, "25mm"}, Caso{8, "10mm"}}) {
        SCOPED_TRACE(c.punti);
        sessione().stampa.carattereStampa = "Courier New";
        sessione().stampa.dimensioneCarattere = c.punti;
        sessione().stampa.margineSinistro = c.margine;
        STPC w;
        w.show();
        w.Option1->click();
        // The printers outlive the cases, so each case looks for one document more than before.
        const size_t prima = stampanti.stampati.size();
        w.command1->click();
        ASSERT_EQ(stampanti.stampati.size(), prima + 1);
        int righe = 0;
        for (const ElementoReport& e : stampanti.stampati.back().pagine()[0].elementi) {
            if (e.tipo != ElementoReport::Tipo::Testo) continue;
            ++righe;
            // The right end is the left margin plus characters times character width, and must
            // leave 10 mm of the sheet free. The tiny tolerance absorbs floating-point rounding.
            EXPECT_LE(e.x + e.testo.size() * MisuraPassoFisso::larghezzaCarattere(e.carattere), kLarghezzaA4 - 10 + 1e-6)
                << e.testo.toStdString();
        }
        // Guards against a page with no text, where the loop would check nothing.
        EXPECT_GT(righe, 17);
    }
}

}  // namespace
}  // namespace plimo::prova
