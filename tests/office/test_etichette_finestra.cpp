// The labels: where they fall on the sheets of the report document, the names print with its copies, the
// print's checks, the preview of one sheet with the cells' outlines, and the layout file through the window.
#include "../accounts/piano_prova.h"

#include "banco_prova.h"
#include "finestre_chiuse_prova.h"
#include "stampanti_prova.h"
#include "common/report/documento_report.h"
#include "common/ui/disegno_report.h"
#include "common/ui/registro_finestre.h"
#include "office/etichette.h"
#include "office/ui/ETIC.h"
#include "office/ui/foglio_anteprima.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

namespace plimo::prova {
namespace {

// The cells written on each page (x, y of every label) and the outlines drawn.
struct Celle {
    QList<QList<QPointF>> etichette;
    int bordi = 0;
};
Celle celle(const DocumentoReport& doc) {
    Celle c;
    for (const PaginaReport& p : doc.pagine()) {
        c.etichette.append(QList<QPointF>());
        for (const ElementoReport& e : p.elementi) {
            if (e.tipo == ElementoReport::Tipo::TestoRicco) c.etichette.last() << QPointF(e.x, e.y);
            if (e.tipo == ElementoReport::Tipo::Riquadro) ++c.bordi;
        }
    }
    return c;
}

LayoutEtichette griglia(int colonne, int righe) {
    LayoutEtichette l;
    l.colonne = colonne;
    l.righe = righe;
    l.larghezza = 700;
    l.altezza = 371;
    l.margineAlto = 45;
    l.margineSinistro = 50;
    l.allineamento = 0;  // top left: a label's text starts at its cell's corner
    return l;
}

TEST(ImpaginaEtichette, FogliPienoEUltimoParziale) {
    const struct {
        int etichette, colonne, righe;
        int fogli, ultimo;
    } casi[] = {{7, 3, 2, 2, 1}, {12, 3, 2, 2, 6}, {111, 10, 11, 2, 1}, {0, 3, 2, 1, 0}};
    for (const auto& c : casi) {
        DocumentoReport doc;
        ImpaginaEtichette(doc, griglia(c.colonne, c.righe), QList<QString>(c.etichette, QStringLiteral("A\nB")),
                          false);
        const Celle r = celle(doc);
        ASSERT_EQ(r.etichette.size(), c.fogli) << c.etichette;
        EXPECT_EQ(r.etichette.last().size(), c.ultimo) << c.etichette;
        EXPECT_EQ(r.bordi, 0) << "the printed labels have no outline";
    }
    DocumentoReport doc;
    ImpaginaEtichette(doc, griglia(3, 2), QList<QString>(7, QStringLiteral("X")), false);
    const Celle r = celle(doc);
    EXPECT_EQ(r.etichette[1][0], QPointF(5, 4.5)) << "the seventh label at row 1, column 1 of the second sheet";
    EXPECT_EQ(r.etichette[0][5], QPointF(5 + 2 * 70, 4.5 + 37.1));
    EXPECT_DOUBLE_EQ(doc.pagine()[0].altezza, 297);

    LayoutEtichette dodici = griglia(3, 2);
    dodici.foglio = 3;
    DocumentoReport alto;
    ImpaginaEtichette(alto, dodici, {QStringLiteral("X")}, true);
    EXPECT_DOUBLE_EQ(alto.pagine()[0].altezza, 12 * 25.4);
    EXPECT_EQ(celle(alto).bordi, 1);
}

class FinestraEtichette : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
        // The print and its checks measure the fonts as the program does.
        UsaMisuraQt();
        RegistraFinestre();
        w = dynamic_cast<ETIC*>(MostraFinestra(QStringLiteral("ETIC")));
        ASSERT_NE(w, nullptr);
        banco = std::make_unique<BancoProva>(*w, servizi);
    }
    void TearDown() override {
        banco.reset();
        ChiudiFinestreProva();
        impostaMisuraTesto(nullptr);
        ConPiano::TearDown();
    }
    ETIC* w = nullptr;
    std::unique_ptr<BancoProva> banco;
    StampantiProva stampanti;

    // The common A4 sheet of 3 x 8 labels of 70 x 37,1 mm with a five-line address in Courier New of the given
    // size, saved with "Salva" to the file.
    void salvaIndirizzo(double punti, const QString& file) {
        banco->scrivi("text1", "3").scrivi("text2", "8").scrivi("text3", "70").scrivi("text4", "37,1");
        servizi.caratteriScelti = {CarattereScelto{QStringLiteral("Courier New"), punti}};
        banco->premi("command1");
        const char* indirizzo[] = {"Spett.le", "Rossi Mario & Figli S.r.l.", "Via Giuseppe Garibaldi 123/B", "20100 Milano (MI)",
                                   "ITALIA"};
        for (int i = 0; i < 5; ++i) banco->scrivi(QStringLiteral("testo%1").arg(i + 1), QString::fromUtf8(indirizzo[i]));
        servizi.fileScelti = {file};
        banco->premi("Command2");
    }
};

TEST_F(FinestraEtichette, ControlliDellaStampa) {
    banco->premi(QStringLiteral("Option11"));
    banco->scrivi(QStringLiteral("text7"), QStringLiteral("0"));
    banco->premi(QStringLiteral("Command4"));
    EXPECT_TRUE(servizi.messaggi.empty()) << "number 0: nothing at all";

    const struct {
        const char* foglio;
        const char *altezza, *colonne, *righe;
        const char* messaggio;
    } casi[] = {
        {"Option11", "0", "0", "0", "Non è stato inserita l'altezza del foglio personalizzato"},
        {"Option8", "", "0", "2", "Non è stato inserito il numero di colonne"},
        {"Option8", "", "3", "0", "Non è stato inserito il numero di righe"},
    };
    for (const auto& c : casi) {
        banco->premi(QLatin1String(c.foglio));
        if (*c.altezza) banco->scrivi(QStringLiteral("text25"), QLatin1String(c.altezza));
        banco->scrivi(QStringLiteral("text1"), QLatin1String(c.colonne)).scrivi(QStringLiteral("text2"), QLatin1String(c.righe));
        banco->scrivi(QStringLiteral("text7"), QStringLiteral("7"));
        servizi.messaggi.clear();
        banco->premi(QStringLiteral("Command4"));
        ASSERT_EQ(servizi.messaggi.size(), 1u) << c.messaggio;
        EXPECT_EQ(servizi.messaggi[0].testo, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(servizi.messaggi[0].tipo, 48);

        // The save asks for the same value before its dialog: a layout the reader refuses is never written.
        const QString file = cartella.file(QStringLiteral("incompleto.eti"));
        servizi.messaggi.clear();
        servizi.fileScelti = {file};
        banco->premi(QStringLiteral("Command2"));
        ASSERT_EQ(servizi.messaggi.size(), 1u) << c.messaggio;
        EXPECT_EQ(servizi.messaggi[0].testo, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(servizi.fileScelti.size(), 1u) << "no save dialog";
        EXPECT_FALSE(QFile::exists(file));
        servizi.fileScelti.clear();
    }

    // The printer chooser cancelled: nothing printed, nothing said; confirmed: two sheets.
    servizi.messaggi.clear();
    banco->scrivi(QStringLiteral("text1"), QStringLiteral("3")).scrivi(QStringLiteral("text2"), QStringLiteral("2"));
    banco->scrivi(QStringLiteral("text3"), QStringLiteral("70")).scrivi(QStringLiteral("text4"), QStringLiteral("37,1"));
    banco->premi(QStringLiteral("Command4"));
    EXPECT_TRUE(stampanti.stampati.empty());
    servizi.stampantiScelte = {QStringLiteral("Prova")};
    banco->premi(QStringLiteral("Command4"));
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    EXPECT_EQ(celle(stampanti.stampati[0]).etichette.size(), 2);
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(FinestraEtichette, NominativiTreCopieEAnteprimaDelFoglio) {
    scriviVoce("00060", "ALFA SRL", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Milano");
    scriviVoce("00061", "BETA & C.", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Roma");
    scriviVoce("00062", "GAMMA AGENTE", TipoConto::Agente, NaturaConto::Patrimoniale, "00001", "00002");
    banco->premi(QStringLiteral("Option2"));
    ASSERT_EQ(w->List1()->count(), 2);
    EXPECT_EQ(w->List1()->selectedItems().size(), 2);
    EXPECT_EQ(banco->testo(QStringLiteral("text7")), "1");
    EXPECT_EQ(w->TabPro1()->tabText(1), "Clienti");
    banco->scrivi(QStringLiteral("text7"), QStringLiteral("3"));
    banco->scrivi(QStringLiteral("text1"), QStringLiteral("2")).scrivi(QStringLiteral("text2"), QStringLiteral("4"));
    banco->scrivi(QStringLiteral("text3"), QStringLiteral("100")).scrivi(QStringLiteral("text4"), QStringLiteral("30"));
    servizi.stampantiScelte = {QStringLiteral("Prova")};
    banco->premi(QStringLiteral("Command4"));
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    QStringList testi;
    for (const ElementoReport& e : stampanti.stampati[0].pagine()[0].elementi) testi << e.testo;
    ASSERT_EQ(testi.size(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(testi[i].contains(i < 3 ? "ALFA SRL" : "BETA &amp; C.")) << i;

    // The user takes one name off: only the other's labels.
    w->List1()->item(0)->setSelected(false);
    servizi.stampantiScelte = {QStringLiteral("Prova")};
    banco->premi(QStringLiteral("Command4"));
    ASSERT_EQ(stampanti.stampati.size(), 2u);
    EXPECT_EQ(celle(stampanti.stampati[1]).etichette[0].size(), 3);

    // The preview, drawn in the "Anteprima" tab when it is clicked: the (locked) manual lines in every cell of
    // one sheet, with outlines; the fixed note beside the buttons.
    EXPECT_EQ(banco->testo(QStringLiteral("Label39")), "ATTENZIONE: DEVE ESSERE IN PRIMO PIANO LA SCHEDA ANTEPRIMA");
    auto* foglio = banco->campo<FoglioAnteprima>(QStringLiteral("VSPrinter1"));
    ASSERT_NE(foglio, nullptr);
    EXPECT_TRUE(foglio->documento().pagine().isEmpty()) << "nothing drawn before the tab is shown";
    QTabBar* schede = w->TabPro1()->tabBar();
    ClicDelMouse(schede, schede->tabRect(2).center());
    ASSERT_EQ(w->TabPro1()->currentIndex(), 2);
    ASSERT_TRUE(foglio->isVisible());
    Celle anteprima = celle(foglio->documento());
    ASSERT_EQ(anteprima.etichette.size(), 1);
    EXPECT_EQ(anteprima.etichette[0].size(), 8);
    EXPECT_EQ(anteprima.bordi, 8);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no window of its own";
    // What the tab shows: the white sheet and the outlines of its cells, on the grey around it and its shadow.
    const QImage immagine = foglio->grab().toImage();
    int bianchi = 0, linee = 0;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x) {
            const int grigio = qGray(immagine.pixel(x, y));
            bianchi += grigio > 250;
            linee += grigio <= 250 && grigio != 128 && grigio != 64;
        }
    EXPECT_GT(bianchi, immagine.width() * immagine.height() / 10);
    EXPECT_GT(linee, 500);

    // Another layout, and a click on the tab in front draws it again.
    banco->premi(QStringLiteral("Option1"));
    banco->scrivi(QStringLiteral("text1"), QStringLiteral("3")).scrivi(QStringLiteral("text2"), QStringLiteral("5"));
    ClicDelMouse(schede, schede->tabRect(2).center());
    anteprima = celle(foglio->documento());
    ASSERT_EQ(anteprima.etichette.size(), 1);
    EXPECT_EQ(anteprima.etichette[0].size(), 15);
}

// Tab runs through the settings in their order; the number is selected on entry, so typing replaces it; the
// printer chooser's PDF output that already named its file writes there without asking again.
TEST_F(FinestraEtichette, TabNumeroEPdfChiestoUnaVolta) {
    const char* ordine[] = {"text1", "text2", "text3", "text4", "text5", "text6", "command1", "Combo1", "testo1"};
    banco->campo(QStringLiteral("text1"))->setFocus();
    for (size_t i = 1; i < std::size(ordine); ++i) {
        banco->tasto(QLatin1String(ordine[i - 1]), Qt::Key_Tab);
        EXPECT_EQ(banco->fuoco(), banco->campo(QLatin1String(ordine[i]))) << "Tab from " << ordine[i - 1];
    }

    banco->premi(QStringLiteral("Option2"));
    EXPECT_EQ(banco->testo(QStringLiteral("text7")), "1");
    // A click into the field: the focus comes by the mouse, and the press places the caret.
    QWidget* numero = banco->campo(QStringLiteral("text7"));
    prova::EntraCon(numero, Qt::MouseFocusReason);
    const QPointF punto(numero->width() - 3, numero->height() / 2);
    for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent clic(tipo, punto, numero->mapToGlobal(punto), Qt::LeftButton,
                         tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(numero, &clic);
    }
    QCoreApplication::processEvents();
    banco->digita(QStringLiteral("text7"), QStringLiteral("3"));
    EXPECT_EQ(banco->testo(QStringLiteral("text7")), "3");

    banco->premi(QStringLiteral("Option1"));
    banco->scrivi(QStringLiteral("text7"), QStringLiteral("2"));
    banco->scrivi(QStringLiteral("text1"), QStringLiteral("2")).scrivi(QStringLiteral("text2"), QStringLiteral("2"));
    banco->scrivi(QStringLiteral("text3"), QStringLiteral("70")).scrivi(QStringLiteral("text4"), QStringLiteral("37,1"));
    const QString pdf = cartella.file(QStringLiteral("etichette.pdf"));
    servizi.stampantiScelte = {QStringLiteral("PDF:") + pdf};
    banco->premi(QStringLiteral("Command4"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_TRUE(stampanti.stampati.empty());
}

// The layout saved over a file that is there: asked first; No leaves the file as it was.
TEST_F(FinestraEtichette, LayoutNonSostituitoSenzaDomanda) {
    const QString file = cartella.file(QStringLiteral("fogli.eti"));
    QFile vecchio(file);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("di prima");
    vecchio.close();
    servizi.fileScelti = {cartella.file(QStringLiteral("fogli"))};  // "eti" added by the dialog
    servizi.risposte = {7};
    banco->premi(QStringLiteral("Command2"));
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_TRUE(servizi.messaggi[0].testo.endsWith(QString::fromUtf8("fogli.eti esiste già. Sostituirlo?")));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "di prima");
    f.close();
    servizi.fileScelti = {file};
    servizi.risposte = {6};
    banco->premi(QStringLiteral("Command2"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ScriviLayoutEtichette(w->layout()));
}

TEST_F(FinestraEtichette, LayoutSalvatoERiletto) {
    banco->premi(QStringLiteral("Option11")).scrivi(QStringLiteral("text25"), QStringLiteral("700"));
    banco->scrivi(QStringLiteral("text1"), QStringLiteral("3")).scrivi(QStringLiteral("text2"), QStringLiteral("8"));
    banco->scrivi(QStringLiteral("text3"), QStringLiteral("70")).scrivi(QStringLiteral("text4"), QStringLiteral("37,1"));
    banco->scrivi(QStringLiteral("text5"), QStringLiteral("4")).tasto(QStringLiteral("text5"), Qt::Key_Period, Qt::KeypadModifier);
    banco->digita(QStringLiteral("text5"), QStringLiteral("5"));
    EXPECT_EQ(banco->testo(QStringLiteral("text5")), "4,5") << "the keypad's point types the comma";
    banco->scrivi(QStringLiteral("testo1"), QStringLiteral("Spett.le ditta"));
    banco->scrivi(QStringLiteral("testo2"), QStringLiteral("Via Roma, 10"));
    banco->scrivi(QStringLiteral("testo3"), QStringLiteral("Città più bella"));
    const QString file = cartella.file(QStringLiteral("fogli.eti"));
    servizi.fileScelti = {file};
    banco->premi(QStringLiteral("Command2"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray scritto = f.readAll();
    EXPECT_TRUE(scritto.contains("\r\nVia Roma, 10\r\nCitt\xe0 pi\xf9 bella\r\n"));
    EXPECT_TRUE(scritto.contains("\r\n 45 \r\n"));

    ChiudiFinestreProva();
    w = dynamic_cast<ETIC*>(MostraFinestra(QStringLiteral("ETIC")));
    ASSERT_NE(w, nullptr);
    BancoProva nuova(*w, servizi);
    servizi.fileScelti = {file};
    nuova.premi(QStringLiteral("Command3"));
    EXPECT_EQ(ScriviLayoutEtichette(w->layout()), scritto);
    EXPECT_EQ(nuova.testo(QStringLiteral("testo2")), "Via Roma, 10");
    EXPECT_EQ(nuova.testo(QStringLiteral("text5")), "4,5");

    // A value its field does not take stops the load there, without a word: the lines before it are applied,
    // the fields after it keep what they held. A layout whose lines the labels cannot show is read whole, and the
    // save then names it.
    const struct {
        const char *da, *a;
        int fermo;  // the line the load stops at; 20: read whole
    } guasti[] = {
        {"3\r\n8\r\n", "3\r\n100\r\n", 3},
        {"\r\nFalse\r\n", "\r\nVero\r\n", 10},
        {" 371 ", " 100 ", 20},
    };
    for (const auto& g : guasti) {
        SCOPED_TRACE(g.a);
        QFile guasto(file);
        ASSERT_TRUE(guasto.open(QIODevice::WriteOnly));
        QByteArray dati = scritto;
        const qsizetype dove = dati.indexOf(g.da);
        ASSERT_GE(dove, 0) << g.da;
        guasto.write(dati.replace(dove, qstrlen(g.da), g.a));
        guasto.close();
        nuova.scrivi(QStringLiteral("text1"), QStringLiteral("5")).scrivi(QStringLiteral("text2"), QStringLiteral("6"));
        nuova.scrivi(QStringLiteral("testo2"), QStringLiteral("altro"));
        servizi.messaggi.clear();
        servizi.fileScelti = {file};
        nuova.premi(QStringLiteral("Command3"));
        EXPECT_TRUE(servizi.messaggi.empty()) << nuova.ultimoMessaggio().toStdString();
        EXPECT_EQ(nuova.testo(QStringLiteral("text1")), g.fermo > 2 ? "3" : "5");
        EXPECT_EQ(nuova.testo(QStringLiteral("text2")), g.fermo > 3 ? "8" : "6");
        EXPECT_EQ(nuova.testo(QStringLiteral("testo2")), g.fermo > 16 ? "Via Roma, 10" : "altro");
    }
    EXPECT_EQ(nuova.testo(QStringLiteral("text4")), "10");
    servizi.fileScelti = {cartella.file(QStringLiteral("stretto.eti"))};
    nuova.premi(QStringLiteral("Command2"));
    EXPECT_EQ(nuova.ultimoMessaggio(), QString::fromUtf8("Valore non valido (Testo): Città più bella\n"
                                                         "Le righe non entrano in un'etichetta di 70 mm x 10 mm con il carattere di 10 punti."));
    EXPECT_FALSE(QFile::exists(cartella.file(QStringLiteral("stretto.eti"))));
}

// The save writes only a layout that "Apri" reads back: manual lines longer than the labels show are named,
// with the focus on their field, and nothing is written; a layout at the bounds of the window's fields is
// written and read back as it was.
TEST_F(FinestraEtichette, LayoutAiLimitiDellaFinestra) {
    const QString file = cartella.file(QStringLiteral("limiti.eti"));
    salvaIndirizzo(14, file);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(banco->ultimoMessaggio(), "Valore non valido (Testo): ITALIA\n"
                                        "Le righe non entrano in un'etichetta di 70 mm x 37,1 mm con il carattere di 14 punti.");
    EXPECT_EQ(w->focusWidget(), banco->campo("testo5"));
    banco->scrivi("testo5", QString(300, QLatin1Char('x')));
    EXPECT_EQ(banco->testo("testo5").size(), 255) << "the field takes no longer line than a label keeps";

    const struct {
        const char* nome;
        const char* foglio;
        std::vector<std::pair<const char*, const char*>> campi;
    } casi[] = {
        {"the address in 10 points", "Option8", {{"testo5", "ITALIA"}}},
        {"the widest grid of the tallest sheet", "Option11",
         {{"text25", "999"}, {"text1", "99"}, {"text2", "99"}, {"text3", "10"}, {"text4", "10"}, {"text5", "0"},
          {"text6", "0"}, {"testo1", "Ditta"}, {"testo2", ""}, {"testo3", ""}, {"testo4", ""}, {"testo5", ""}}},
    };
    servizi.caratteriScelti = {CarattereScelto{QStringLiteral("Courier New"), 10}};
    banco->premi("command1");
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        banco->premi(QLatin1String(c.foglio));
        for (const auto& [campo, valore] : c.campi) banco->scrivi(QLatin1String(campo), QString::fromUtf8(valore));
        servizi.messaggi.clear();
        servizi.fileScelti = {file};
        if (QFile::exists(file)) servizi.risposte = {6};  // the file of the case before replaced
        banco->premi("Command2");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray scritto = f.readAll();
        f.close();
        EXPECT_EQ(scritto, ScriviLayoutEtichette(w->layout()));
        banco->scrivi("testo1", "altro").scrivi("text3", "1");
        servizi.fileScelti = {file};
        banco->premi("Command3");
        EXPECT_EQ(ScriviLayoutEtichette(w->layout()), scritto) << banco->ultimoMessaggio().toStdString();
    }
}

// A value the file cannot keep as typed is named at the save as the user typed it, with why (the character, the
// measure), the focus on its field, and nothing is written: a character beyond the file's code page (it would
// come back as "?"), a label left with no width for its lines. What the code page keeps (accents, the euro sign, a size with a comma) is reopened as typed.
TEST_F(FinestraEtichette, SalvaNominaCioCheIlFileNonTiene) {
    const QString file = cartella.file(QStringLiteral("rifiutato.eti"));
    const struct {
        const char* campo;
        const char* valore;
        const char* messaggio;
        const char* fuoco;
    } casi[] = {
        {"testo2", "Łódź 12", "Valore non valido (Testo): Łódź 12\nIl carattere \"Ł\" non può essere salvato nel file delle etichette.", "testo2"},
        {"testo5", "Straße → 1", "Valore non valido (Testo): Straße → 1\nIl carattere \"→\" non può essere salvato nel file delle etichette.", "testo5"},
        {"testo3", "Ω 5", "Valore non valido (Testo): Ω 5\nIl carattere \"Ω\" non può essere salvato nel file delle etichette.", "testo3"},
        {"command1", "Noto Sans 日本", "Valore non valido (Carattere): Noto Sans 日本\nIl carattere \"日\" non può essere salvato nel file delle etichette.", "command1"},
        {"text3", "", "Valore non valido (Larghezza): \nLe righe non entrano in un'etichetta di 0 mm x 37,1 mm con il carattere di 10 punti.", "text3"},
        // Narrower than twice the font's size: a character could run into the next label.
        {"text3", "6", "Valore non valido (Larghezza): 6\nLe righe non entrano in un'etichetta di 6 mm x 37,1 mm con il carattere di 10 punti.", "text3"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.campo);
        banco->scrivi("text1", "3").scrivi("text2", "8").scrivi("text3", "70").scrivi("text4", "37,1").scrivi("text5", "0");
        banco->scrivi("testo1", "Spett.le ditta Rossi");
        for (int i = 2; i <= 5; ++i) banco->scrivi(QStringLiteral("testo%1").arg(i), QString());
        servizi.caratteriScelti = {CarattereScelto{QStringLiteral("Courier New"), 10}};
        banco->premi("command1");
        if (QLatin1String(c.campo) == QLatin1String("command1")) {
            servizi.caratteriScelti = {CarattereScelto{QString::fromUtf8(c.valore), 10}};
            banco->premi("command1");
        } else {
            banco->scrivi(QLatin1String(c.campo), QString::fromUtf8(c.valore));
        }
        servizi.messaggi.clear();
        servizi.fileScelti = {file};
        banco->premi("Command2");
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(banco->ultimoMessaggio(), QString::fromUtf8(c.messaggio));
        EXPECT_EQ(w->focusWidget(), banco->campo(QLatin1String(c.fuoco)));
        servizi.fileScelti.clear();
    }

    banco->scrivi("text3", "38,1").scrivi("text5", "4,5").scrivi("text6", "0,5");
    const char* righe[] = {"Città € 5", "Àèìòù", "  spazi  ", "", "“virgolette”"};
    for (int i = 0; i < 5; ++i) banco->scrivi(QStringLiteral("testo%1").arg(i + 1), QString::fromUtf8(righe[i]));
    servizi.caratteriScelti = {CarattereScelto{QStringLiteral("Courier New"), 10.5}};
    banco->premi("command1");
    servizi.messaggi.clear();
    servizi.fileScelti = {file};
    banco->premi("Command2");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco->ultimoMessaggio().toStdString();
    ASSERT_TRUE(QFile::exists(file));

    banco.reset();
    ChiudiFinestreProva();
    w = dynamic_cast<ETIC*>(MostraFinestra(QStringLiteral("ETIC")));
    ASSERT_NE(w, nullptr);
    banco = std::make_unique<BancoProva>(*w, servizi);
    servizi.fileScelti = {file};
    banco->premi("Command3");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco->ultimoMessaggio().toStdString();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(banco->testo(QStringLiteral("testo%1").arg(i + 1)), QString::fromUtf8(righe[i])) << i;
    const struct {
        const char* campo;
        const char* valore;
    } attesi[] = {{"text3", "38,1"}, {"text5", "4,5"}, {"text6", "0,5"}, {"Label2", "Courier New  10,5"}};
    for (const auto& a : attesi) EXPECT_EQ(banco->testo(QLatin1String(a.campo)), QString::fromUtf8(a.valore)) << a.campo;
}

// The address of five lines on the common sheet of 70 x 37,1 mm labels, in 12 points (two of its lines wrap),
// saved, and opened in a new window: every value back as typed.
TEST_F(FinestraEtichette, IndirizzoSalvatoERiaperto) {
    const QString file = cartella.file(QStringLiteral("indirizzo.eti"));
    salvaIndirizzo(12, file);
    EXPECT_TRUE(servizi.messaggi.empty()) << banco->ultimoMessaggio().toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray scritto = f.readAll();
    f.close();

    banco.reset();
    ChiudiFinestreProva();
    w = dynamic_cast<ETIC*>(MostraFinestra(QStringLiteral("ETIC")));
    ASSERT_NE(w, nullptr);
    banco = std::make_unique<BancoProva>(*w, servizi);
    servizi.fileScelti = {file};
    banco->premi("Command3");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco->ultimoMessaggio().toStdString();
    EXPECT_EQ(ScriviLayoutEtichette(w->layout()), scritto);
    const struct {
        const char* campo;
        const char* valore;
    } attesi[] = {{"text1", "3"},       {"text2", "8"}, {"text3", "70"}, {"text4", "37,1"}, {"Label2", "Courier New  12"},
                  {"testo1", "Spett.le"}, {"testo4", "20100 Milano (MI)"}, {"testo5", "ITALIA"}};
    for (const auto& a : attesi) EXPECT_EQ(banco->testo(QLatin1String(a.campo)), QString::fromUtf8(a.valore)) << a.campo;
}

// The sizes' fields take no more than the layout file keeps: 999 mm for a label, 99 mm for a margin, typed
// key by key; what they take is saved.
TEST_F(FinestraEtichette, MisureFinoAQuelleCheIlFileTiene) {
    const struct {
        const char* campo;
        const char* digitato;
        const char* preso;
    } casi[] = {{"text3", "999,9", "999,"}, {"text3", "1000", "100"}, {"text4", "999,0", "999,0"},
                {"text5", "99,9", "99,"},   {"text6", "100", "10"},   {"text6", "12,5", "12,5"}};
    for (const auto& c : casi) {
        banco->scrivi(QLatin1String(c.campo), QLatin1String(c.digitato));
        EXPECT_EQ(banco->testo(QLatin1String(c.campo)), QLatin1String(c.preso)) << c.campo << " " << c.digitato;
    }
    banco->scrivi("text1", "1").scrivi("text2", "1").scrivi("text3", "999,9").scrivi("text5", "99,9");
    const QString file = cartella.file(QStringLiteral("grandi.eti"));
    servizi.fileScelti = {file};
    banco->premi("Command2");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco->ultimoMessaggio().toStdString();
    EXPECT_TRUE(QFile::exists(file));
}

// "Stampa" refuses what "Salva" refuses, with the same message and the focus on the same field, before the
// printer is asked: the address in 14 points on labels that show it in 12. In 12 points it prints; in the names
// mode the (locked) manual lines do not stop the print.
TEST_F(FinestraEtichette, StampaRifiutaCioCheIlSalvataggioRifiuta) {
    const QString file = cartella.file(QStringLiteral("stampa.eti"));
    salvaIndirizzo(14, file);
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    const QString rifiuto = servizi.messaggi[0].testo;
    servizi.messaggi.clear();
    banco->scrivi("testo1", "Spett.le");
    banco->scrivi("text7", "1");
    servizi.stampantiScelte = {QStringLiteral("Prova")};
    banco->premi("Command4");
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, rifiuto);
    EXPECT_EQ(w->focusWidget(), banco->campo("testo5"));
    EXPECT_TRUE(stampanti.stampati.empty());
    EXPECT_EQ(servizi.stampantiScelte.size(), 1u) << "no printer asked";

    scriviVoce("00060", "ALFA SRL", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Milano");
    banco->premi("Option2");
    servizi.messaggi.clear();
    banco->premi("Command4");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco->ultimoMessaggio().toStdString();
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    // A name's label that 10 mm labels would cut is refused, named, once it is read.
    banco->scrivi("text4", "10");
    servizi.stampantiScelte = {QStringLiteral("Prova")};
    banco->premi("Command4");
    EXPECT_EQ(banco->ultimoMessaggio(), "Etichetta non stampabile: ALFA SRL\n"
                                        "Le righe non entrano in un'etichetta di 70 mm x 10 mm con il carattere di 14 punti.");
    EXPECT_EQ(stampanti.stampati.size(), 1u);
    banco->scrivi("text4", "37,1");
    servizi.messaggi.clear();

    banco->premi("Option1");
    servizi.caratteriScelti = {CarattereScelto{QStringLiteral("Courier New"), 12}};
    banco->premi("command1");
    banco->scrivi("text7", "1");
    servizi.stampantiScelte = {QStringLiteral("Prova")};
    banco->premi("Command4");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco->ultimoMessaggio().toStdString();
    ASSERT_EQ(stampanti.stampati.size(), 2u);
}

// Lines are measured as they print. On the 5 x 13 sheet of 38,1 x 21,2 mm labels the five-line address in 12
// points wraps to eight lines: "Salva" and "Stampa" refuse it alike, naming the measure. On the common 70 x 37,1
// mm label every font and size the check takes prints every line whole (none cut by its cell), the larger sizes
// are refused, and the address in Courier New 10 prints.
TEST_F(FinestraEtichette, RigheMisurateComeStampate) {
    const QString file = cartella.file(QStringLiteral("stretta.eti"));
    banco->scrivi("text1", "5").scrivi("text2", "13").scrivi("text3", "38,1").scrivi("text4", "21,2");
    servizi.caratteriScelti = {CarattereScelto{QStringLiteral("Courier New"), 12}};
    banco->premi("command1");
    const char* indirizzo[] = {"Spett.le", "Rossi Mario & Figli S.r.l.", "Via Giuseppe Garibaldi 123/B", "20100 Milano (MI)",
                               "ITALIA"};
    for (int i = 0; i < 5; ++i) banco->scrivi(QStringLiteral("testo%1").arg(i + 1), QString::fromUtf8(indirizzo[i]));
    const QString misura = QStringLiteral("Le righe non entrano in un'etichetta di 38,1 mm x 21,2 mm con il carattere di 12 punti.");
    servizi.fileScelti = {file};
    banco->premi("Command2");
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(banco->ultimoMessaggio().endsWith(misura)) << banco->ultimoMessaggio().toStdString();
    servizi.messaggi.clear();
    banco->scrivi("text7", "1");
    servizi.stampantiScelte = {QStringLiteral("Prova")};
    banco->premi("Command4");
    EXPECT_TRUE(banco->ultimoMessaggio().endsWith(misura)) << banco->ultimoMessaggio().toStdString();
    EXPECT_TRUE(stampanti.stampati.empty());

    banco->scrivi("text1", "3").scrivi("text2", "8").scrivi("text3", "70").scrivi("text4", "37,1");
    int rifiutate = 0;
    for (const char* nome : {"Courier New", "Sans Serif", "Serif"}) {
        for (int punti = 8; punti <= 20; punti += 2) {
            SCOPED_TRACE(std::string(nome) + " " + std::to_string(punti));
            servizi.caratteriScelti = {CarattereScelto{QLatin1String(nome), double(punti)}};
            banco->premi("command1");
            servizi.messaggi.clear();
            stampanti.stampati.clear();
            banco->scrivi("text7", "1");
            servizi.stampantiScelte = {QStringLiteral("Prova")};
            banco->premi("Command4");
            if (!servizi.messaggi.empty()) {
                ++rifiutate;
                EXPECT_TRUE(banco->ultimoMessaggio().contains(QLatin1String("Le righe non entrano in un'etichetta di 70 mm x 37,1 mm")))
                    << banco->ultimoMessaggio().toStdString();
                EXPECT_TRUE(stampanti.stampati.empty());
                EXPECT_FALSE(QByteArray(nome) == "Courier New" && punti == 10) << "the ordinary label prints";
                continue;
            }
            ASSERT_EQ(stampanti.stampati.size(), 1u);
            int etichette = 0;
            for (const ElementoReport& e : stampanti.stampati[0].pagine()[0].elementi) {
                if (e.tipo != ElementoReport::Tipo::TestoRicco) continue;
                ++etichette;
                const QList<double> righe = MisuraTestoQt().righeTestoRicco(e.testo, e.carattere, e.larghezza);
                ASSERT_FALSE(righe.isEmpty());
                EXPECT_LE(righe.last(), e.altezza) << "lines cut off by the cell";
                EXPECT_LE(e.altezza, 37.1);
            }
            EXPECT_EQ(etichette, 1);
        }
    }
    EXPECT_GT(rifiutate, 0) << "the larger sizes do not fit";
    EXPECT_LT(rifiutate, 3 * 7);
}

// The font chosen in the dialog prints in the font the window shows it in, at its size: an alias ("Sans Serif",
// "Serif", "Monospace") as the screen resolves it anywhere, a font not installed as it prints.
TEST_F(FinestraEtichette, CarattereStampatoComeMostrato) {
    banco->scrivi("text1", "1").scrivi("text2", "1").scrivi("testo1", "Rossi");
    for (const char* nome : {"Sans Serif", "Serif", "Monospace", "Courier New", "Carattere Che Non Esiste"}) {
        SCOPED_TRACE(nome);
        const bool generico = QByteArray(nome) == "Sans Serif" || QByteArray(nome) == "Serif" || QByteArray(nome) == "Monospace";
        servizi.caratteriScelti = {CarattereScelto{QLatin1String(nome), 14}};
        banco->premi("command1");
        const QFont mostrato = w->findChild<QLabel*>("Label2")->font();
        banco->scrivi("text7", "1");
        servizi.stampantiScelte = {QStringLiteral("Prova")};
        stampanti.stampati.clear();
        banco->premi("Command4");
        ASSERT_EQ(stampanti.stampati.size(), 1u) << banco->ultimoMessaggio().toStdString();
        const ElementoReport* testo = nullptr;
        for (const ElementoReport& e : stampanti.stampati[0].pagine()[0].elementi)
            if (e.tipo == ElementoReport::Tipo::TestoRicco) testo = &e;
        ASSERT_NE(testo, nullptr);
        const QFont stampato = CarattereQt(testo->carattere);
        EXPECT_EQ(QFontInfo(stampato).family(), QFontInfo(mostrato).family());
        if (generico) { EXPECT_EQ(QFontInfo(stampato).family(), QFontInfo(QFont(QLatin1String(nome))).family()); }
        EXPECT_DOUBLE_EQ(stampato.pointSizeF(), 14);
    }
}

}  // namespace
}  // namespace plimo::prova
