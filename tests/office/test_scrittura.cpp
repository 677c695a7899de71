// The word processor's window and dialogs: documents through the editor, fields, printing, letters, page and
// preview dialogs.
#include "../accounts/piano_prova.h"

#include "banco_prova.h"
#include "pdf_prova.h"
#include "stampanti_prova.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/registro_finestre.h"
#include "office/indirizzi.h"
#include "office/rtf.h"
#include "office/stato_scrittura.h"
#include "office/tabulazioni.h"
#include "office/ui/WRITE5.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/dialoghi_modifica.h"
#include "office/ui/dialoghi_pagina.h"
#include "office/ui/documento_qt.h"
#include "office/ui/stampa_testo.h"
#include "shell/ui/menu_popup_finestre.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTextTable>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QtEndian>

#include <optional>

namespace plimo::prova {
namespace {

// Every job sent to print, with the pages in their order and the text printed.
class StampanteRegistrata : public StampanteScrittura {
public:
    StampanteRegistrata() { impostaStampanteScrittura(this); }
    ~StampanteRegistrata() override { impostaStampanteScrittura(nullptr); }
    struct Lavoro {
        QList<int> pagine;
        QString testo;
    };
    std::vector<Lavoro> lavori;
    QStringList nomi() override { return {QStringLiteral("Prova")}; }
    QString predefinita() override { return QStringLiteral("Prova"); }
    bool stampa(const ImpaginazioneTesto& imp, const QList<int>& sequenza, const QString&) override {
        lavori.push_back({sequenza, imp.documento().toPlainText()});
        return true;
    }
};

QString Ultimo(const ServiziProva& s) { return s.messaggi.empty() ? QString() : s.messaggi.back().testo; }

void Elabora() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A document of `pagine` pages: one paragraph per page.
void Pagine(QTextDocument& doc, int pagine) {
    QTextCursor c(&doc);
    for (int i = 1; i <= pagine; ++i) {
        if (i > 1) {
            QTextBlockFormat f;
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.insertBlock(f);
        }
        c.insertText(QStringLiteral("pagina %1").arg(i));
    }
}

class Scrittura : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
        statoScrittura() = StatoScrittura{};
        sessione().apriNotaIntegrativa = 0;
        RegistraFinestre();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(true);
        ZQWRITE::impostaEsecuzioneDialoghi([this](QDialog& d) { return rispondi ? rispondi(d) : int(QDialog::Rejected); });
    }
    void TearDown() override {
        ZQWRITE::impostaEsecuzioneDialoghi({});
        ZQWRITE::impostaSceltaStampa({});
        for (QWidget* w : QApplication::topLevelWidgets()) {
            w->hide();
            if (w->windowType() != Qt::Popup) w->deleteLater();
        }
        Elabora();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(false);
        ConPiano::TearDown();
    }
    ZQWRITE* apri() {
        auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
        EXPECT_NE(w, nullptr);
        return w;
    }
    QString file(const QString& nome) const { return cartella.percorso() + nome; }
    // "Salva con nome" to the file, "Nuovo", and "Apri" of the same file.
    void salvaNuovoERiapri(BancoProva& banco, const QString& nome) {
        servizi.fileScelti = {file(nome)};
        banco.premi("CSCmdBtn3");
        banco.premi("CSCmdBtn1");
        servizi.fileScelti = {file(nome)};
        banco.premi("CSCmdBtn2");
    }
    void parti() {
        scriviVoce("00060", "ROSSI SPA", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Milano");
        auto& pc = sessione().pc;
        ASSERT_FALSE(pc.trova(0, "00060"));
        pc.r2 = pc.r;
        pc.r2.cap = "20100";
        pc.r2.telefono = "02 1234";
        ASSERT_FALSE(pc.put("00060", PutRiscrivi));
        scriviVoce("00061", "CASSA", TipoConto::Sottoconto, NaturaConto::Patrimoniale, "00001", "00002");
    }
    std::function<int(QDialog&)> rispondi;
};

TEST_F(Scrittura, DocumentoDelWidgetAndataERitorno) {
    DocumentoTesto d;
    FormatoCaratteri g;
    g.grassetto = true;
    g.colore = 0x102030;
    Pezzo testo;
    testo.testo = "Gentile ";
    Pezzo campo;
    campo.tipo = Pezzo::Tipo::Campo;
    campo.testo = "[Cap]";
    campo.formato = g;
    Pezzo immagine;
    immagine.tipo = Pezzo::Tipo::Immagine;
    immagine.immagine = QByteArray("\x89PNG\r\n\x1a\nxx", 10);
    immagine.larghezza = 1500;
    immagine.altezza = 750;
    Paragrafo p;
    p.allineamento = AllineamentoParagrafo::Centro;
    p.tabulazioni = {1500, 3000};
    p.pezzi = {testo, campo, immagine};
    auto t = std::make_shared<Tabella>();
    t->bordiCelle = {1500, 3000};
    Paragrafo cella;
    cella.pezzi = {testo};
    t->righe = {{{cella}, {Paragrafo{}}}, {{Paragrafo{}}, {cella}}};
    t->stileBordo = StileBordo::Tratteggiato;
    t->spessoreBordo = 30;
    d.blocchi = {Blocco{p, nullptr}, Blocco{Paragrafo{}, t}, Blocco{Paragrafo{}, nullptr}};

    QTextDocument doc;
    RiempiDocumento(doc, d);
    const DocumentoTesto letto = LeggiDocumento(doc);
    // Read from the editor, the document names its font: the family the editor's default draws.
    d.carattere = QFontInfo(doc.defaultFont()).family();
    EXPECT_FALSE(d.carattere.isEmpty());
    EXPECT_TRUE(letto == d);

    CampiTesto campi(doc);
    ASSERT_TRUE(campi.seleziona(1));
    EXPECT_EQ(campi.testo(), "[Cap]");
    EXPECT_FALSE(campi.seleziona(2));
    campi.impostaTesto("20100");
    EXPECT_TRUE(doc.toPlainText().contains("Gentile 20100"));
    ASSERT_TRUE(campi.seleziona(1));
    EXPECT_EQ(campi.testo(), "20100");
}

TEST_F(Scrittura, ScriveGrassettoCampoSalvaERiapre) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->testoVariato()) << "a new document starts unmodified";
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    banco.digita("VisualWriter1", "Spett. ditta ");
    // The word "ditta" in bold.
    QTextCursor c = testo->textCursor();
    c.setPosition(7);
    c.setPosition(12, QTextCursor::KeepAnchor);
    testo->setTextCursor(c);
    banco.premi("Grassetto");
    c.movePosition(QTextCursor::End);
    testo->setTextCursor(c);
    EseguiVocePopup("pop66e");  // "Città"
    banco.digita("VisualWriter1", " fine");
    EXPECT_TRUE(w->testoVariato());

    RecPagina p = PaginaA4();
    p.sinistro = 1000;
    w->impostaPagina(p);
    servizi.fileScelti.push_back(file("lettera"));  // no extension: an own document
    banco.premi("CSCmdBtn3");
    EXPECT_FALSE(w->testoVariato());
    EXPECT_EQ(w->windowTitle(), "PlimoWrite (" + file("lettera.zqw") + ")");
    QFile f(file("lettera.zqw"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();
    EXPECT_EQ(qFromLittleEndian<qint32>(dati.constData()), 23);
    EXPECT_EQ(qFromLittleEndian<qint32>(dati.constData() + 4), 1000);

    banco.premi("CSCmdBtn1");  // new text: nothing to ask
    EXPECT_TRUE(testo->toPlainText().isEmpty());
    EXPECT_EQ(w->pagina(), PaginaA4());
    servizi.fileScelti.push_back(file("lettera.zqw"));
    banco.premi("CSCmdBtn2");
    EXPECT_EQ(testo->toPlainText(), QString::fromUtf8("Spett. ditta [Città] fine"));
    EXPECT_EQ(w->pagina(), p);
    QTextCursor g(testo->document());
    g.setPosition(9);
    EXPECT_EQ(g.charFormat().fontWeight(), QFont::Bold);
    g.setPosition(2);
    EXPECT_NE(g.charFormat().fontWeight(), QFont::Bold);
    CampiTesto campi(*testo->document());
    ASSERT_TRUE(campi.seleziona(1));
    EXPECT_EQ(campi.testo(), QString::fromUtf8("[Città]"));
    EXPECT_FALSE(campi.seleziona(2)) << "what was typed after the field is not part of it";
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(Scrittura, CaricamentiFallitiLascianoIlDocumento) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    w->VisualWriter1()->setPlainText("testo mio");
    const auto scrivi = [&](const QString& nome, const QByteArray& dati) {
        QFile f(file(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
    };
    scrivi("rotto.rtf", "{\\rtf1 {{{ senza chiusura");
    w->ApriDocumento(file("rotto.rtf"));
    EXPECT_EQ(Ultimo(servizi), "Impossibile caricare il file: " + file("rotto.rtf"));
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), "testo mio");
    EXPECT_EQ(w->windowTitle(), "PlimoWrite");
    EXPECT_EQ(statoScrittura().percorsoDocumento, "");

    QByteArray v21(28, '\0');
    qToLittleEndian<qint32>(21, v21.data());
    scrivi("v21.zqw", v21 + "{\\rtf1 x}");
    w->ApriDocumento("\"" + file("v21.zqw") + "\"");
    EXPECT_EQ(Ultimo(servizi), "Wrong file type: " + file("v21.zqw"));
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), "testo mio");

    QByteArray v20(4, '\0');
    qToLittleEndian<qint32>(20, v20.data());
    scrivi("v20.zqw", v20 + "{\\rtf1 vecchio}");
    RecPagina stretta = PaginaA4();
    stretta.sinistro = 500;
    w->impostaPagina(stretta);
    w->ApriDocumento(file("v20.zqw"));
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), "vecchio");
    EXPECT_EQ(w->pagina(), PaginaA4());
    EXPECT_EQ(w->windowTitle(), "PlimoWrite (" + file("v20.zqw") + ")");

    // RTF and HTML without page attributes keep the page; with them, take it.
    w->impostaPagina(stretta);
    scrivi("a.rtf", "{\\rtf1 semplice}");
    w->ApriDocumento(file("a.rtf"));
    EXPECT_EQ(w->pagina(), stretta);
    scrivi("b.RTF", "{\\rtf1\\paperw12240\\paperh20160 legale}");
    w->ApriDocumento(file("b.RTF"));
    EXPECT_EQ(w->pagina().lunghezza, 20160);
    EXPECT_EQ(w->pagina().sinistro, 500);
    scrivi("t.txt", "Citt\xe0");
    w->ApriDocumento(file("t.txt"));
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), QString::fromUtf8("Città"));
}

TEST_F(Scrittura, ChiusuraConSalvataggioAnnullatoResta) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    banco.digita("VisualWriter1", "da non perdere");
    servizi.risposte = {6};  // Yes, then the save dialog cancelled
    EXPECT_FALSE(ChiudiFinestra(w));
    EXPECT_EQ(servizi.messaggi.back().testo, QString::fromUtf8("Il testo è stato variato.\n\rVuoi salvare?"));
    EXPECT_EQ(servizi.messaggi.back().tipo, 36);
    EXPECT_EQ(RegistroFinestre::istanza().finestra("ZQWRITE"), w);

    // Typing and deleting everything asks nothing.
    w->VisualWriter1()->clear();
    EXPECT_FALSE(w->testoVariato());
    const size_t prima = servizi.messaggi.size();
    EXPECT_TRUE(ChiudiFinestra(w));
    EXPECT_EQ(servizi.messaggi.size(), prima);
}

TEST_F(Scrittura, NotaIntegrativaConFinestraAperta) {
    QTextDocument nota;
    nota.setPlainText("nota integrativa");
    ASSERT_TRUE(SalvaFile(nota, PercorsoNotaIntegrativa(), FormatoDocumento::Proprio, PaginaA4()));
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    w->VisualWriter1()->setPlainText("altro");
    sessione().apriNotaIntegrativa = 1;
    servizi.risposte = {7};  // No: the text is left
    dynamic_cast<FinestraScrittura*>(w)->apriNotaIntegrativa();
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), "nota integrativa");
    EXPECT_EQ(sessione().apriNotaIntegrativa, 0) << "never taken by a later PlimoWrite";
    EXPECT_FALSE(w->testoVariato());

    // Opened by the menu entry: the window's load opens the note.
    ASSERT_TRUE(ChiudiFinestra(w));
    Elabora();
    sessione().apriNotaIntegrativa = 1;
    ZQWRITE* nuova = apri();
    ASSERT_NE(nuova, nullptr);
    EXPECT_EQ(nuova->VisualWriter1()->toPlainText(), "nota integrativa");
    EXPECT_EQ(sessione().apriNotaIntegrativa, 0);
}

TEST_F(Scrittura, StampaRiempieICampiSuUnaCopia) {
    parti();
    StampanteRegistrata stampante;
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextCursor c = w->VisualWriter1()->textCursor();
    InserisciCampo(c, QString::fromUtf8("[Ragione sociale 1°]"));
    c.insertText(" ");
    InserisciCampo(c, "[Cap]");
    c.insertText(" ");
    InserisciCampo(c, "[Telefono]");
    w->VisualWriter1()->setTextCursor(c);
    ZQWRITE::impostaSceltaStampa([](int, SceltaStampa&) { return true; });

    w->Text1()->setText("ROSSI SPA");
    w->stampa();
    ASSERT_EQ(stampante.lavori.size(), 1u);
    EXPECT_EQ(stampante.lavori[0].testo, "ROSSI SPA 20100 02 1234");
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), QString::fromUtf8("[Ragione sociale 1°] [Cap] [Telefono]"));

    w->Circolare();  // a letter leaves the telephone
    ASSERT_EQ(stampante.lavori.size(), 2u);
    EXPECT_EQ(stampante.lavori[1].testo, "ROSSI SPA 20100 [Telefono]");

    w->Text1()->setText("");  // the placeholders print as they are
    w->stampa();
    EXPECT_EQ(stampante.lavori.back().testo, QString::fromUtf8("[Ragione sociale 1°] [Cap] [Telefono]"));

    w->Text1()->setText("CASSA");  // not a party: nothing printed
    w->stampa();
    EXPECT_EQ(stampante.lavori.size(), 3u);
    EXPECT_TRUE(Ultimo(servizi).contains("CASSA"));

    // Leaving the field with a name that is no customer, supplier or agent: a beep, the focus stays.
    BancoProva banco(*w, servizi);
    banco.scrivi("Text1", "CASSA").esci("Text1");
    EXPECT_EQ(servizi.beep_, 1);
    EXPECT_EQ(banco.fuoco(), w->Text1());
    banco.scrivi("Text1", "ROSSI SPA").esci("Text1");
    EXPECT_EQ(servizi.beep_, 1);

    w->riempiCampiNelTesto();
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), "ROSSI SPA 20100 [Telefono]");
}

// A value left empty keeps its field as a field while the fill goes on: every field after it is filled, in the
// print, in every letter and in "Inserisce dati nei campi", and nothing of the empty field is left behind.
TEST_F(Scrittura, UnValoreVuotoNonFermaICampiDopo) {
    const auto cliente = [](const char* numero, const char* nome, const char* indirizzo, const char* cap,
                            const char* provincia) {
        scriviVoce(QLatin1String(numero), QLatin1String(nome), TipoConto::Cliente, NaturaConto::Patrimoniale,
                   "00001", "00002", "Milano");
        auto& pc = sessione().pc;
        ASSERT_FALSE(pc.trova(0, QLatin1String(numero)));
        pc.r2 = pc.r;
        pc.r2.indirizzo = QLatin1String(indirizzo);
        pc.r2.cap = QLatin1String(cap);
        pc.r2.provincia = QLatin1String(provincia);
        ASSERT_FALSE(pc.put(QLatin1String(numero), PutRiscrivi));
    };
    cliente("00080", "ROSSI SPA", "Via Roma 1", "20100", "MI");  // no "Ragione sociale 2"
    cliente("00081", "VERDI SNC", "", "", "");                  // only the name and the town
    StampanteRegistrata stampante;
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextCursor c = w->VisualWriter1()->textCursor();
    for (const char* riga : {"[Ragione sociale 1°]", "[Ragione sociale 2°]", "[Indirizzo]"}) {
        InserisciCampo(c, QString::fromUtf8(riga));
        c.insertBlock();
    }
    InserisciCampo(c, "[Cap]");
    c.insertText(" ");
    InserisciCampo(c, QString::fromUtf8("[Città]"));
    c.insertText(" ");
    InserisciCampo(c, "[Prov.]");
    const QString segnaposti = w->VisualWriter1()->toPlainText();
    const QString rossi = "ROSSI SPA\n\nVia Roma 1\n20100 Milano MI";
    const QString verdi = "VERDI SNC\n\n\n Milano ";

    ZQWRITE::impostaSceltaStampa([](int, SceltaStampa&) { return true; });
    w->Text1()->setText("ROSSI SPA");
    w->stampa();
    w->Text1()->setText("VERDI SNC");
    w->stampa();
    WRITE5 selezione;  // both customers, one letter each
    selezione.conferma();
    ASSERT_EQ(stampante.lavori.size(), 4u);
    EXPECT_EQ(stampante.lavori[0].testo, rossi);
    EXPECT_EQ(stampante.lavori[1].testo, verdi);
    EXPECT_EQ(stampante.lavori[2].testo, rossi);
    EXPECT_EQ(stampante.lavori[3].testo, verdi);
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), segnaposti) << "the document keeps its placeholders";

    w->Text1()->setText("ROSSI SPA");
    BancoProva(*w, servizi).premi("CSCmdBtn14");  // "Inserisce dati nei campi"
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), rossi);
    CampiTesto campi(*w->VisualWriter1()->document());
    int n = 1;
    for (; campi.seleziona(n); ++n) EXPECT_FALSE(campi.testo().isEmpty()) << n;
    EXPECT_EQ(n - 1, 5) << "the empty field is gone, the filled ones stay";
    EXPECT_TRUE(servizi.messaggi.empty());
}

// What is typed right after a field is not part of it, whichever way the caret came back there: by the arrow
// keys from either side, or by the mouse.
TEST_F(Scrittura, QuelCheSiScriveDopoUnCampoNonNeFaParte) {
    parti();
    StampanteRegistrata stampante;
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    banco.digita("VisualWriter1", "CAP: ");
    EseguiVocePopup("pop66d");  // "Cap"
    banco.digita("VisualWriter1", " subito");
    // Back to the line's start, then right up to the end of the field.
    banco.tasto("VisualWriter1", Qt::Key_Home);
    for (int i = 0; i < 10; ++i) banco.tasto("VisualWriter1", Qt::Key_Right);
    banco.digita("VisualWriter1", "X");
    // From the end of the line, left up to the end of the field.
    banco.tasto("VisualWriter1", Qt::Key_End);
    for (int i = 0; i < 8; ++i) banco.tasto("VisualWriter1", Qt::Key_Left);
    banco.digita("VisualWriter1", "Y");
    EXPECT_EQ(testo->toPlainText(), "CAP: [Cap]YX subito");
    // A click just after the field.
    QTextCursor c(testo->document());
    c.setPosition(10);
    testo->setTextCursor(c);
    banco.digita("VisualWriter1", "Z");
    // A field at the start of a paragraph: typing before it does not join it either.
    banco.tasto("VisualWriter1", Qt::Key_End);
    banco.tasto("VisualWriter1", Qt::Key_Return);
    EseguiVocePopup("pop66d");
    banco.tasto("VisualWriter1", Qt::Key_Home);
    banco.digita("VisualWriter1", "W");
    EXPECT_EQ(testo->toPlainText(), "CAP: [Cap]ZYX subito\nW[Cap]");

    CampiTesto campi(*testo->document());
    ASSERT_TRUE(campi.seleziona(1));
    EXPECT_EQ(campi.testo(), "[Cap]");
    ASSERT_TRUE(campi.seleziona(2));
    EXPECT_EQ(campi.testo(), "[Cap]");
    EXPECT_FALSE(campi.seleziona(3));
    ZQWRITE::impostaSceltaStampa([](int, SceltaStampa&) { return true; });
    w->Text1()->setText("ROSSI SPA");
    w->stampa();
    ASSERT_EQ(stampante.lavori.size(), 1u);
    EXPECT_EQ(stampante.lavori[0].testo, "CAP: 20100ZYX subito\nW20100");
}

// Address fields kept by the .htm save as by the own document and RTF: opened again they are fields that
// "Inserisce dati nei campi" fills; a field copied and pasted (keys and toolbar alike) stays a field of its own;
// the .txt save, which keeps only their text, asks first.
TEST_F(Scrittura, CampiConservatiDaHtmlEIncollati) {
    parti();
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    banco.digita("VisualWriter1", "Spett. ");
    EseguiVocePopup("pop66a");  // "Ragione sociale 1°"
    banco.tasto("VisualWriter1", Qt::Key_Return);
    EseguiVocePopup("pop66d");  // "Cap"
    banco.digita("VisualWriter1", " ");
    EseguiVocePopup("pop66e");  // "Città"
    const QString segnaposti = QString::fromUtf8("Spett. [Ragione sociale 1°]\n[Cap] [Città]");
    ASSERT_EQ(testo->toPlainText(), segnaposti);
    const auto campi = [&] {
        QStringList testi;
        CampiTesto c(*testo->document());
        for (int n = 1; c.seleziona(n); ++n) testi << c.testo();
        return testi;
    };
    for (const char* nome : {"lettera.htm", "lettera.html"}) {
        SCOPED_TRACE(nome);
        servizi.fileScelti = {file(nome)};
        banco.premi("CSCmdBtn3");
        EXPECT_TRUE(servizi.messaggi.empty()) << "nothing to ask: " << Ultimo(servizi).toStdString();
        banco.premi("CSCmdBtn1");
        servizi.fileScelti = {file(nome)};
        banco.premi("CSCmdBtn2");
        ASSERT_EQ(testo->toPlainText(), segnaposti);
        EXPECT_EQ(campi(), (QStringList{QString::fromUtf8("[Ragione sociale 1°]"), "[Cap]", QString::fromUtf8("[Città]")}));
        // The fields' mark is no font of the text.
        for (QTextBlock b = testo->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                EXPECT_FALSE(it.fragment().charFormat().fontFamilies().toStringList().join(',').contains("plimo"));
    }

    // The second line copied with the keys and pasted at the end of the text; then the same through the toolbar.
    banco.tasto("VisualWriter1", Qt::Key_Down);
    banco.tasto("VisualWriter1", Qt::Key_Home);
    banco.tasto("VisualWriter1", Qt::Key_End, Qt::ShiftModifier);
    banco.tasto("VisualWriter1", Qt::Key_C, Qt::ControlModifier);
    banco.tasto("VisualWriter1", Qt::Key_End, Qt::ControlModifier);
    banco.tasto("VisualWriter1", Qt::Key_Return);
    banco.tasto("VisualWriter1", Qt::Key_V, Qt::ControlModifier);
    banco.tasto("VisualWriter1", Qt::Key_Return);
    banco.premi("CSCmdBtn8");  // "Incolla"
    EXPECT_EQ(testo->toPlainText(), segnaposti + QString::fromUtf8("\n[Cap] [Città]\n[Cap] [Città]"));
    EXPECT_EQ(campi().size(), 7) << campi().join('|').toStdString();
    w->Text1()->setText("ROSSI SPA");
    banco.premi("CSCmdBtn14");  // "Inserisce dati nei campi"
    EXPECT_EQ(testo->toPlainText(), "Spett. ROSSI SPA\n20100 Milano\n20100 Milano\n20100 Milano");
    // Pasted into an editor that holds no fields (a Notes page), the same is plain text.
    DocumentoScrittura pagina;
    QTextCursor incolla(&pagina);
    ASSERT_TRUE(InserisciDati(incolla, *QApplication::clipboard()->mimeData()));
    EXPECT_EQ(pagina.toPlainText(), QString::fromUtf8("[Cap] [Città]"));
    EXPECT_FALSE(CampiTesto(pagina).seleziona(1));
    EXPECT_FALSE(pagina.toHtml().contains("plimo-campo"));

    // Plain text keeps only the fields' words: asked first, "No" writes nothing.
    servizi.messaggi.clear();
    servizi.risposte = {7};
    servizi.fileScelti = {file("lettera.txt")};
    banco.premi("CSCmdBtn3");
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo,
              "Il formato Solo testo non conserva 7 campi di indirizzo (ne resta il testo).\n\rVuoi salvare?");
    EXPECT_FALSE(QFile::exists(file("lettera.txt")));
}

// Every save of the word processor over a file that is there asks first; No leaves the file as it was and
// opens the dialog again, Yes replaces it. The PDF of a print without a printer, and the labels layout, the same.
TEST_F(Scrittura, NessunFileSostituitoSenzaDomanda) {
    QFile vecchio(file("NotaIntegrativa.zqw"));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("contenuto di prima");
    vecchio.close();
    const auto contenuto = [&](const QString& nome) {
        QFile f(file(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    banco.premi("CSCmdBtn1");  // "Nuovo testo"
    banco.digita("VisualWriter1", "nuovo");
    const QString domanda = QString::fromUtf8("Il file %1 esiste già. Sostituirlo?").arg(QDir::toNativeSeparators(file("NotaIntegrativa.zqw")));

    // No, and the dialog opened again is cancelled: nothing written, the text still to save.
    servizi.fileScelti = {file("NotaIntegrativa")};  // the dialog's default extension makes it the same file
    servizi.risposte = {7};
    banco.premi("CSCmdBtn3");
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, domanda);
    EXPECT_EQ(servizi.messaggi[0].tipo, 292);
    EXPECT_EQ(contenuto("NotaIntegrativa.zqw"), "contenuto di prima");
    EXPECT_TRUE(w->testoVariato());
    // Closed without an answer: the same.
    servizi.fileScelti = {file("NotaIntegrativa.zqw")};
    banco.premi("CSCmdBtn3");
    EXPECT_EQ(contenuto("NotaIntegrativa.zqw"), "contenuto di prima");
    // Yes: replaced, asked once.
    servizi.messaggi.clear();
    servizi.fileScelti = {file("NotaIntegrativa.zqw")};
    servizi.risposte = {6};
    banco.premi("CSCmdBtn3");
    EXPECT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_FALSE(w->testoVariato());
    EXPECT_TRUE(contenuto("NotaIntegrativa.zqw").startsWith(QByteArray("\x17\0\0\0", 4)));

    // The print to a PDF file (no printer on this workstation).
    QFile pdf(file("lettera.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("pdf di prima");
    pdf.close();
    StampanteScrittura senzaStampanti;
    StampantiProva nessuna{QString()};
    const ImpaginazioneTesto impaginazione(*w->VisualWriter1()->document(), PaginaA4());
    servizi.messaggi.clear();
    servizi.fileScelti = {file("lettera")};
    servizi.risposte = {7};
    EXPECT_FALSE(senzaStampanti.stampa(impaginazione, {1}, QString()));
    EXPECT_EQ(contenuto("lettera.pdf"), "pdf di prima");
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_TRUE(servizi.messaggi[0].testo.contains("lettera.pdf"));
    servizi.fileScelti = {file("lettera.pdf")};
    servizi.risposte = {6};
    EXPECT_TRUE(senzaStampanti.stampa(impaginazione, {1}, QString()));
    EXPECT_TRUE(contenuto("lettera.pdf").startsWith("%PDF"));
}

TEST_F(Scrittura, PagineECopieEAnteprima) {
    StampanteRegistrata stampante;
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    Pagine(*w->VisualWriter1()->document(), 5);
    ZQWRITE::impostaSceltaStampa([](int pagine, SceltaStampa& s) {
        EXPECT_EQ(pagine, 5);
        s.prima = 2;
        s.ultima = 3;
        s.copie = 2;
        return true;
    });
    w->stampa();
    ASSERT_EQ(stampante.lavori.size(), 1u);
    EXPECT_EQ(stampante.lavori[0].pagine, (QList<int>{2, 3, 2, 3}));
    ZQWRITE::impostaSceltaStampa([](int, SceltaStampa&) { return false; });
    w->stampa();
    EXPECT_EQ(stampante.lavori.size(), 1u) << "a cancelled printer dialog prints nothing";

    const struct {
        int pagine, ultima;
    } casi[] = {{1, 0}, {2, 0}, {3, 1}, {5, 2}};
    for (const auto& caso : casi) {
        QTextDocument doc;
        Pagine(doc, caso.pagine);
        WRITE1 anteprima(doc, PaginaA4());
        EXPECT_EQ(anteprima.ultimaPosizione(), caso.ultima) << caso.pagine;
        EXPECT_EQ(anteprima.testoEtichetta(), "Pagina  1 - 2");
        anteprima.mostraPosizione(caso.ultima);
        EXPECT_EQ(anteprima.testoEtichetta(), QStringLiteral("Pagina  %1 - %2").arg(2 * caso.ultima + 1).arg(2 * caso.ultima + 2));
    }
}

// The circular letters' list shows each name with its address and city, never its account number, however wide
// the list is drawn; the letters still go to that account.
TEST_F(Scrittura, SelezioneSenzaNumeriDiConto) {
    scriviVoce("00070", "ALFA SRL", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Como");
    WRITE5 selezione;
    selezione.resize(3000, 400);
    selezione.show();
    Elabora();
    auto* elenco = selezione.findChild<QListWidget*>("List1");
    ASSERT_NE(elenco, nullptr);
    ASSERT_EQ(elenco->count(), 1);
    auto* delegato = qobject_cast<QStyledItemDelegate*>(elenco->itemDelegate());
    ASSERT_NE(delegato, nullptr);
    const QString mostrato = delegato->displayText(elenco->item(0)->data(Qt::DisplayRole), QLocale());
    EXPECT_TRUE(mostrato.startsWith("ALFA SRL")) << mostrato.toStdString();
    EXPECT_TRUE(mostrato.endsWith("Como")) << mostrato.toStdString();
    EXPECT_EQ(NumeroDellaRiga(elenco->item(0)->text()), "00070");
}

TEST_F(Scrittura, LettereDiDueClientiDelloStessoNome) {
    scriviVoce("00070", "ALFA SRL", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Como");
    scriviVoce("00071", "ALFA SRL", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Lecco");
    scriviVoce("00072", "BETA SPA", TipoConto::Fornitore, NaturaConto::Patrimoniale, "00001", "00002", "Pavia");
    StampanteRegistrata stampante;
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextCursor c = w->VisualWriter1()->textCursor();
    InserisciCampo(c, QString::fromUtf8("[Città]"));
    WRITE5 selezione;
    auto* elenco = selezione.findChild<QListWidget*>("List1");
    ASSERT_NE(elenco, nullptr);
    EXPECT_EQ(elenco->count(), 2);
    EXPECT_EQ(elenco->selectedItems().size(), 2);
    selezione.conferma();
    ASSERT_EQ(stampante.lavori.size(), 2u);
    QStringList citta = {stampante.lavori[0].testo, stampante.lavori[1].testo};
    citta.sort();
    EXPECT_EQ(citta, (QStringList{"Como", "Lecco"}));
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), QString::fromUtf8("[Città]"));

    selezione.ElencaFornitori();
    EXPECT_EQ(elenco->count(), 1);
    selezione.selezionaTutto();
    EXPECT_TRUE(elenco->selectedItems().isEmpty());
    EXPECT_EQ(selezione.findChild<QPushButton*>("Command6")->text(), "Seleziona tutto");
}

// Services that note, when a file is asked, whether a progress box stands there to take the dialog's input.
class ServiziSottoAvanzamento : public ServiziProva {
public:
    QString scegliFileDaSalvare(const QString& titolo, const QString& cartella, const QString& filtro) override {
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<QProgressDialog*>(w)) ++sottoAvanzamento;
        return ServiziProva::scegliFileDaSalvare(titolo, cartella, filtro);
    }
    int sottoAvanzamento = 0;
};

// No printer on this workstation: each letter of a run is a PDF file of its own, as it would be a print job of its
// own, their name asked once before the progress box shows and numbered in the order of the list, which the end
// of the run tells; "Annulla" of the progress box stops between two letters, and the letters made so far are
// kept. Letters of an earlier run under those names are replaced only when the user says so.
TEST_F(Scrittura, LettereSenzaStampanteUnPdfPerLettera) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext missing";
    scriviVoce("00090", "GAMMA SNC", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Como");
    scriviVoce("00091", "ALFA SRL", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Lecco");
    scriviVoce("00092", "BETA SPA", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Pavia");
    StampantiProva nessuna{QString()};
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextCursor c = w->VisualWriter1()->textCursor();
    c.insertText(QStringLiteral("Gentile "));
    InserisciCampo(c, QString::fromUtf8("[Ragione sociale 1°]"));
    const QStringList tutte = {"Gentile ALFA SRL", "Gentile BETA SPA", "Gentile GAMMA SNC"};

    // Every letter of the run is printed by the system's printer code; the second one may press "Annulla".
    class AnnullaDopo : public StampanteScrittura {
    public:
        AnnullaDopo() { impostaStampanteScrittura(this); }
        ~AnnullaDopo() override { impostaStampanteScrittura(nullptr); }
        bool stampa(const ImpaginazioneTesto& imp, const QList<int>& sequenza, const QString& stampante) override {
            const bool ok = StampanteScrittura::stampa(imp, sequenza, stampante);
            if (++lettere == annullaDopo)
                for (QWidget* widget : QApplication::allWidgets())
                    if (auto* avanzamento = qobject_cast<QProgressDialog*>(widget))
                        avanzamento->findChild<QPushButton*>()->click();
            return ok;
        }
        int lettere = 0, annullaDopo = 0;
    } stampante;

    struct Caso {
        int annullaDopo;
        qsizetype lettere;
    };
    std::optional<ServiziSottoAvanzamento> sostitute;  // bound in place of the fixture's until the end
    ServiziSottoAvanzamento& domande = sostitute.emplace();
    for (const Caso caso : {Caso{0, 3}, Caso{2, 2}}) {
        SCOPED_TRACE(caso.annullaDopo);
        stampante.lettere = 0;
        stampante.annullaDopo = caso.annullaDopo;
        const QString nome = QStringLiteral("lettere%1").arg(caso.annullaDopo);
        domande.fileScelti = {file(nome + QStringLiteral(".pdf"))};
        domande.messaggi.clear();
        WRITE5 selezione;
        BancoProva(selezione, domande).premi(QStringLiteral("command1"));
        EXPECT_TRUE(domande.fileScelti.empty());
        EXPECT_EQ(domande.sottoAvanzamento, 0) << "the file asked under the progress box";
        EXPECT_EQ(stampante.lettere, caso.lettere);
        for (qsizetype i = 0; i < 3; ++i) {
            const QString lettera = file(nome + QStringLiteral("-%1.pdf").arg(i + 1));
            if (i < caso.lettere) EXPECT_EQ(PagineDelPdf(lettera), QStringList{tutte[i]});
            else EXPECT_FALSE(QFileInfo::exists(lettera));
        }
        EXPECT_FALSE(QFileInfo::exists(file(nome + QStringLiteral(".pdf"))));
        ASSERT_EQ(domande.messaggi.size(), 1u);
        EXPECT_TRUE(domande.messaggi[0].testo.contains(nome + QStringLiteral("-1.pdf")));
        EXPECT_TRUE(domande.messaggi[0].testo.contains(nome + QStringLiteral("-%1.pdf").arg(caso.lettere)));
    }

    // The same name again: the letters there are replaced only after a Yes; No prints nothing.
    for (const int risposta : {7, 6}) {
        SCOPED_TRACE(risposta);
        stampante.lettere = 0;
        stampante.annullaDopo = 0;
        domande.messaggi.clear();
        domande.risposte = {risposta};
        domande.fileScelti = {file(QStringLiteral("lettere2.pdf"))};
        WRITE5 selezione;
        selezione.show();
        BancoProva(selezione, domande).premi(QStringLiteral("command1"));
        ASSERT_FALSE(domande.messaggi.empty());
        EXPECT_TRUE(domande.messaggi[0].testo.contains(QStringLiteral("lettere2-1.pdf")));
        EXPECT_EQ(stampante.lettere, risposta == 6 ? 3 : 0);
        EXPECT_EQ(selezione.isVisible(), risposta != 6);
        EXPECT_EQ(PagineDelPdf(file(QStringLiteral("lettere2-1.pdf"))), QStringList{tutte[0]});
    }
    EXPECT_EQ(PagineDelPdf(file(QStringLiteral("lettere2-3.pdf"))), QStringList{tutte[2]});
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), QString::fromUtf8("Gentile [Ragione sociale 1°]"));

    // The file dialog cancelled: nothing is printed and the choice stays open.
    stampante.lettere = 0;
    WRITE5 selezione;
    selezione.show();
    BancoProva(selezione, domande).premi(QStringLiteral("command1"));
    EXPECT_EQ(stampante.lettere, 0);
    EXPECT_TRUE(selezione.isVisible());
    sostitute.reset();
    impostaServizi(&servizi);
}

TEST_F(Scrittura, DialogoPagina) {
    statoScrittura().paginaDocumento = PaginaA4();
    frmPageDlg dialogo;
    EXPECT_EQ(dialogo.findChild<QLineEdit*>("txtPaperWidth")->text(), "21,00");
    EXPECT_EQ(dialogo.findChild<QLineEdit*>("txtPaperHeight")->text(), "29,69");
    EXPECT_EQ(dialogo.findChild<QLineEdit*>("txtLeftMargin")->text(), "2,54");
    auto* ok = dialogo.findChild<QPushButton*>("btnOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isEnabled());
    // Unchanged, the page takes the twips of the centimetres shown (21,00 x 29,69), still A4 to the paper list.
    const RecPagina mostrata = dialogo.paginaScritta();
    EXPECT_EQ(mostrata.larghezza, 11907);
    EXPECT_EQ(mostrata.lunghezza, 16834);
    EXPECT_EQ(mostrata.sinistro, 1440);
    EXPECT_EQ(mostrata.inferiore, 1440);
    EXPECT_EQ(RiconosciFormato(mostrata.larghezza, mostrata.lunghezza), 0);

    auto* larghezza = dialogo.findChild<QLineEdit*>("txtPaperWidth");
    auto* lunghezza = dialogo.findChild<QLineEdit*>("txtPaperHeight");
    auto* carta = dialogo.findChild<QComboBox*>("cboPaperSize");
    larghezza->setText("21");
    lunghezza->setText("29,7");
    dialogo.RiconosciFormato();
    EXPECT_EQ(carta->currentText(), "A4");
    larghezza->setText("14,8");
    lunghezza->setText("21");
    dialogo.RiconosciFormato();
    EXPECT_EQ(carta->currentText(), "Personalizzato");
    larghezza->setText("30");
    EXPECT_FALSE(ok->isEnabled());
    larghezza->setText("21");
    dialogo.findChild<QLineEdit*>("txtLeftMargin")->setText("10");
    dialogo.findChild<QLineEdit*>("txtRightMargin")->setText("11,5");
    EXPECT_FALSE(ok->isEnabled()) << "margins wider than the page together";
    dialogo.findChild<QLineEdit*>("txtRightMargin")->setText("2");
    EXPECT_TRUE(ok->isEnabled());
    carta->setCurrentIndex(4);
    emit carta->activated(4);
    EXPECT_EQ(lunghezza->text(), "35,56");
    ok->click();
    EXPECT_EQ(statoScrittura().paginaDocumento.lunghezza, 20163) << "the twips of the 35,56 cm shown";
    EXPECT_EQ(statoScrittura().paginaDocumento.sinistro, 5670);
    EXPECT_EQ(statoScrittura().formatoCarta, 4);
}

// The paper's name follows the width and height the user typed once they are left for another box; "Annulla" keeps
// nothing of them.
TEST_F(Scrittura, DialogoPaginaRiconosceLaCartaUscendo) {
    statoScrittura().paginaDocumento = RecPagina{1440, 1440, 1440, 1440, 15840, 12240};  // Lettera
    statoScrittura().formatoCarta = 3;
    frmPageDlg dialogo;
    dialogo.show();
    dialogo.activateWindow();
    QCoreApplication::processEvents();
    BancoProva banco(dialogo, servizi);
    auto* carta = banco.campo<QComboBox>(QStringLiteral("cboPaperSize"));
    ASSERT_EQ(carta->currentText(), "Lettera");
    banco.scrivi(QStringLiteral("txtPaperWidth"), QStringLiteral("21"));
    banco.tasto(QStringLiteral("txtPaperWidth"), Qt::Key_Tab);
    EXPECT_EQ(carta->currentText(), "Personalizzato") << "21 x 27,94 is no paper of the list";
    banco.scrivi(QStringLiteral("txtPaperHeight"), QStringLiteral("29,7"));
    banco.tasto(QStringLiteral("txtPaperHeight"), Qt::Key_Tab);
    EXPECT_EQ(carta->currentText(), "A4");
    banco.scrivi(QStringLiteral("txtPaperHeight"), QStringLiteral("35,56"));
    banco.premi(QStringLiteral("btnCancel"));
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    EXPECT_EQ(statoScrittura().formatoCarta, 3) << "nothing kept";
    EXPECT_EQ(statoScrittura().paginaDocumento.larghezza, 12240);
}

// "OK" keeps the twips of the centimetres in the boxes: an A4 page shown as 21,00 x 29,69 comes back as
// 11907 x 16834, and a size typed is kept as typed, whatever page it replaced.
TEST_F(Scrittura, DialogoPaginaConfermaICentimetriMostrati) {
    struct Caso {
        const char* larghezza;  // typed; nullptr: left as shown
        qint32 attesa;
    };
    for (const Caso& caso : {Caso{nullptr, 11907}, Caso{"21", 11907}, Caso{"14,85", 8420}}) {
        statoScrittura().paginaDocumento = PaginaA4();
        statoScrittura().formatoCarta = 0;
        frmPageDlg dialogo;
        dialogo.show();
        dialogo.activateWindow();
        QCoreApplication::processEvents();
        BancoProva banco(dialogo, servizi);
        if (caso.larghezza) {
            banco.scrivi(QStringLiteral("txtPaperWidth"), QString::fromLatin1(caso.larghezza));
            banco.tasto(QStringLiteral("txtPaperWidth"), Qt::Key_Tab);
        }
        banco.premi(QStringLiteral("btnOK"));
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
        const RecPagina& p = statoScrittura().paginaDocumento;
        EXPECT_EQ(p.larghezza, caso.attesa) << (caso.larghezza ? caso.larghezza : "as shown");
        EXPECT_EQ(p.lunghezza, 16834);
        EXPECT_EQ(p.sinistro, 1440);
        EXPECT_EQ(p.destro, 1440);
    }
}

TEST_F(Scrittura, TabellaETrova) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    // The zoom lays the text out larger; typing goes on as before.
    w->findChild<QComboBox*>("Combo1")->setCurrentText("200");
    BancoProva(*w, servizi).digita("VisualWriter1", "ingrandito");
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), "ingrandito");
    w->findChild<QComboBox*>("Combo1")->setCurrentText("100");
    rispondi = [](QDialog& d) { return d.objectName() == "Write4" ? int(QDialog::Accepted) : int(QDialog::Rejected); };
    w->inserisciTabella();
    QTextTable* t = w->VisualWriter1()->textCursor().currentTable();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rows(), 2);
    EXPECT_EQ(t->columns(), 2);

    w->VisualWriter1()->setPlainText("uno due uno");
    DialogoTrova trova(w->VisualWriter1(), 2);
    trova.findChild<QLineEdit*>("Text1")->setText("uno");
    trova.findChild<QLineEdit*>("Text2")->setText("tre");
    EXPECT_EQ(trova.sostituisciTutto(), 2);
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), "tre due tre");
}

// "Trova" opens on the word the text has selected (the one found last), itself selected in the field: the
// next word typed takes its place.
TEST_F(Scrittura, TrovaApreConLUltimaParolaSelezionata) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* testo = w->VisualWriter1();
    testo->setPlainText("uno due tre due");
    const char* cercate[] = {"due", "tre"};
    QStringList campi;
    int volta = 0;
    rispondi = [&](QDialog& d) {
        d.show();
        Elabora();
        QWidget* fuoco = d.focusWidget();
        campi << (fuoco ? fuoco->objectName() + "=" + fuoco->property("text").toString() : QString());
        BancoProva b(d, servizi);
        if (fuoco) b.digita(fuoco->objectName(), QString::fromLatin1(cercate[volta]));
        b.premi("Command1");
        ++volta;
        d.hide();
        return int(QDialog::Accepted);
    };
    for (int i = 0; i < 2; ++i) w->trovaSostituisci(1);
    EXPECT_EQ(campi, (QStringList{"Text1=", "Text1=due"}));
    EXPECT_EQ(testo->textCursor().selectedText(), "tre") << "the second word typed replaced the first";
}

// After "Inserisci testo" and "Inserisci immagine" the caret, after what was inserted, is in sight.
TEST_F(Scrittura, DopoLInserimentoIlCursoreInVista) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* testo = w->VisualWriter1();
    QStringList righe;
    for (int i = 1; i <= 400; ++i) righe << QStringLiteral("riga %1").arg(i);
    QFile lungo(file("lungo.txt"));
    ASSERT_TRUE(lungo.open(QIODevice::WriteOnly));
    lungo.write(righe.join("\r\n").toLatin1());
    lungo.close();
    QImage alta(40, 300, QImage::Format_RGB32);
    alta.fill(Qt::blue);
    ASSERT_TRUE(alta.save(file("alta.png")));
    const struct {
        const char* nome;
        const char* file;
        void (ZQWRITE::*inserisci)();
    } casi[] = {{"Inserisci testo", "lungo.txt", &ZQWRITE::Inserisci_testo},
                {"Inserisci immagine", "alta.png", &ZQWRITE::zqwrite_inserisci_immagine}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The caret at the end of a text longer than the view, the view back at its top.
        testo->setPlainText(righe.mid(0, 60).join("\n") + "\n");
        testo->moveCursor(QTextCursor::End);
        testo->verticalScrollBar()->setValue(0);
        servizi.fileScelti = {file(QString::fromLatin1(c.file))};
        (w->*c.inserisci)();
        Elabora();
        ASSERT_EQ(testo->textCursor().position(), testo->document()->characterCount() - 1) << "the caret after it";
        EXPECT_GT(testo->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(testo->viewport()->rect().contains(testo->cursorRect()))
            << testo->cursorRect().y() << " of " << testo->viewport()->height();
    }
}

// A table with the lines chosen in the borders dialog and a picture keep both through every format that can
// hold them: own document, RTF and HTML.
TEST_F(Scrittura, BordiEImmaginiNeiFile) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QImage png(6, 4, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(file("foto.png")));
    QTextEdit* testo = w->VisualWriter1();
    QTextCursor c = testo->textCursor();
    c.insertText("prima ");
    ASSERT_TRUE(InserisciImmagine(c, file("foto.png")));
    testo->setTextCursor(c);
    rispondi = [](QDialog& d) {
        if (auto* bordi = qobject_cast<DialogoBordi*>(&d)) {
            bordi->findChild<QSpinBox*>("Spessore")->setValue(2);
            bordi->findChild<QComboBox*>("Stile")->setCurrentIndex(1);
            bordi->applica();
        }
        return int(QDialog::Accepted);
    };
    w->inserisciTabella();
    w->bordiTabella();

    for (const char* nome : {"bordi.zqw", "bordi.rtf", "bordi.htm"}) {
        servizi.fileScelti.push_back(file(nome));
        ASSERT_TRUE(w->salva()) << nome;
        testo->clear();
        w->ApriDocumento(file(nome));
        EXPECT_TRUE(testo->toPlainText().startsWith("prima ")) << nome;
        QTextTable* tabella = nullptr;
        QImage immagine;
        for (QTextBlock b = testo->document()->begin(); b.isValid(); b = b.next()) {
            if (!tabella) tabella = QTextCursor(b).currentTable();
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QString sorgente = it.fragment().charFormat().toImageFormat().name();
                    const QVariant r = testo->document()->resource(QTextDocument::ImageResource, QUrl(sorgente));
                    immagine = r.typeId() == QMetaType::QImage ? r.value<QImage>() : QImage::fromData(r.toByteArray());
                }
        }
        ASSERT_NE(tabella, nullptr) << nome;
        EXPECT_EQ(tabella->format().border(), 2) << nome;
        EXPECT_EQ(tabella->format().borderStyle(), QTextFrameFormat::BorderStyle_Dashed) << nome;
        EXPECT_EQ(immagine.size(), QSize(6, 4)) << nome;
        EXPECT_EQ(immagine.pixelColor(1, 1), QColor(Qt::red)) << nome;
    }
    EXPECT_TRUE(servizi.messaggi.empty());
}

// Pictures go in from the formats this system reads; a Windows metafile, which it cannot draw, is refused
// without harm to the text.
TEST_F(Scrittura, ImmaginiInserite) {
    QImage verde(5, 3, QImage::Format_RGB32);
    verde.fill(Qt::green);
    for (const char* formato : {"bmp", "gif", "tif", "png", "jpg"}) {
        const QString percorso = file(QStringLiteral("immagine.") + formato);
        if (QString(formato) == "gif") {
            // No GIF writer here: the smallest GIF of one pixel.
            QFile f(percorso);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b"));
        } else {
            ASSERT_TRUE(verde.save(percorso)) << formato;
        }
        QTextDocument doc;
        QTextCursor c(&doc);
        EXPECT_TRUE(InserisciImmagine(c, percorso)) << formato;
        EXPECT_EQ(LeggiDocumento(doc).blocchi[0].paragrafo.pezzi.size(), 1) << formato;
    }
    QFile wmf(file("disegno.wmf"));
    ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
    wmf.write(QByteArray::fromHex("d7cdc69a0000000000000010e80300000000") + QByteArray(64, '\0'));
    wmf.close();
    QTextDocument doc;
    doc.setPlainText("testo");
    QTextCursor c(&doc);
    EXPECT_FALSE(InserisciImmagine(c, file("disegno.wmf")));
    EXPECT_EQ(doc.toPlainText(), "testo");
}

// The ruler sets tab stops: a click sets one on the paragraphs of the selection, a drag moves it, a drag off
// the ruler takes it away, and a document saved keeps them.
TEST(Tabulazioni, SpostaTabulazione) {
    const std::vector<int> tre{500, 1000, 1500};
    std::vector<int> pieni;
    for (int i = 1; i <= TabulazioniMassime; ++i) pieni.push_back(i * 100);
    struct Caso {
        std::vector<int> prima;
        int da, a;
        std::vector<int> dopo;
    } casi[] = {
        {{}, -1, 700, {700}},
        {tre, -1, 700, {500, 700, 1000, 1500}},
        {tre, -1, 1000, tre},               // a stop already there
        {tre, 500, 1200, {1000, 1200, 1500}},
        {tre, 500, 1000, {1000, 1500}},     // dragged onto another: one stop
        {tre, 1000, -1, {500, 1500}},
        {tre, 800, 900, tre},               // no stop at 800
        {pieni, -1, 50, pieni},             // no fifteenth stop
        {pieni, 100, 50, [&] { auto v = pieni; v[0] = 50; return v; }()},
    };
    for (const Caso& c : casi) EXPECT_EQ(SpostaTabulazione(c.prima, c.da, c.a), c.dopo) << c.da << " " << c.a;
}

TEST_F(Scrittura, RighelloImpostaLeTabulazioni) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QWidget* righello = w->findChild<QWidget*>("VWRuler1");
    ASSERT_NE(righello, nullptr);
    QTextEdit* testo = w->VisualWriter1();
    testo->setPlainText("uno\tdue\ntre");
    const auto mouse = [&](QEvent::Type tipo, double x, double y) {
        QMouseEvent e(tipo, QPointF(x, y), righello->mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(righello, &e);
    };
    const auto tab = [&](int blocco) {
        QList<int> t;
        for (const QTextOption::Tab& s : testo->document()->findBlockByNumber(blocco).blockFormat().tabPositions())
            t << qRound(s.position * 15);
        return t;
    };
    // Both paragraphs selected: a click 2 cm (75.6 pixels at 100 %) from the ruler's start.
    testo->selectAll();
    mouse(QEvent::MouseButtonPress, 4 + 75.6, 9);
    mouse(QEvent::MouseButtonRelease, 4 + 75.6, 9);
    EXPECT_EQ(tab(0), QList<int>{1134});
    EXPECT_EQ(tab(1), QList<int>{1134});
    EXPECT_TRUE(w->testoVariato());
    // Only the first paragraph: a second stop, then the first dragged to 1 cm.
    QTextCursor c(testo->document());
    testo->setTextCursor(c);
    mouse(QEvent::MouseButtonPress, 4 + 151.2, 9);
    mouse(QEvent::MouseButtonRelease, 4 + 151.2, 9);
    mouse(QEvent::MouseButtonPress, 4 + 75.6, 9);
    mouse(QEvent::MouseMove, 4 + 37.8, 9);
    mouse(QEvent::MouseButtonRelease, 4 + 37.8, 9);
    EXPECT_EQ(tab(0), (QList<int>{567, 2268}));
    EXPECT_EQ(tab(1), QList<int>{1134});
    // The stop at 4 cm dragged down off the ruler goes.
    mouse(QEvent::MouseButtonPress, 4 + 151.2, 9);
    mouse(QEvent::MouseMove, 4 + 151.2, 60);
    mouse(QEvent::MouseButtonRelease, 4 + 151.2, 60);
    EXPECT_EQ(tab(0), QList<int>{567});

    servizi.fileScelti.push_back(file("tab.zqw"));
    ASSERT_TRUE(w->salva());
    testo->clear();
    w->ApriDocumento(file("tab.zqw"));
    EXPECT_EQ(tab(0), QList<int>{567});
    EXPECT_EQ(tab(1), QList<int>{1134});
}

// How deep tables stand within tables in `f` (0: no table).
int ProfonditaTabelle(QTextFrame* f) {
    int massima = 0;
    for (QTextFrame* figlio : f->childFrames())
        massima = std::max(massima, ProfonditaTabelle(figlio) + (qobject_cast<QTextTable*>(figlio) ? 1 : 0));
    return massima;
}

// The pictures of `doc` as drawn.
QList<QImage> Immagini(const QTextDocument& doc) {
    QList<QImage> immagini;
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QVariant r = doc.resource(QTextDocument::ImageResource, QUrl(it.fragment().charFormat().toImageFormat().name()));
                immagini << (r.typeId() == QMetaType::QImage ? r.value<QImage>() : QImage::fromData(r.toByteArray()));
            }
    return immagini;
}

QString ImmagineDati(const QColor& colore) {
    QImage i(8, 6, QImage::Format_RGB32);
    i.fill(colore);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    i.save(&b, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// What the editor shows, saved as an own document and as RTF and opened again, shows the same words, tables
// within tables and pictures: an HTML e-mail built as most are (a table holding a 600-pixel table that holds the
// items table, a heading and two pictures), and a table typed in a table's cell.
TEST_F(Scrittura, TabelleNelleTabelleSalvateERiaperte) {
    const QString mail = QStringLiteral(
        "<html><body><table width=\"100%\"><tr><td align=\"center\">"
        "<table width=\"600\" border=\"1\"><tr><td><h1>Conferma ordine</h1>"
        "<table border=\"1\"><tr><th>Articolo</th><th>Prezzo</th></tr><tr><td>Penne blu</td><td>12,50</td></tr></table>"
        "<p><img src=\"%1\"> <img src=\"%2\"></p><p>Saluti cordiali</p></td></tr></table>"
        "</td></tr></table></body></html>").arg(ImmagineDati(Qt::red), ImmagineDati(Qt::blue));
    QFile html(file("mail.htm"));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write(mail.toUtf8());
    html.close();

    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    const QStringList parole = {"Conferma ordine", "Articolo", "Prezzo", "Penne blu", "12,50", "Saluti cordiali"};
    servizi.fileScelti = {file("mail.htm")};
    banco.premi("CSCmdBtn2");
    ASSERT_EQ(ProfonditaTabelle(testo->document()->rootFrame()), 3);
    const auto puntiTitolo = [&] {
        QTextCursor c = testo->document()->find("Conferma");
        return c.charFormat().font().pointSizeF() / testo->document()->defaultFont().pointSizeF();
    };
    const double titolo = puntiTitolo();
    EXPECT_GT(titolo, 1.5) << "the heading shows larger than the text";

    for (const char* nome : {"mail.zqw", "mail.rtf"}) {
        SCOPED_TRACE(nome);
        servizi.fileScelti = {file(nome)};
        banco.premi("CSCmdBtn3");
        banco.premi("CSCmdBtn1");
        ASSERT_TRUE(testo->toPlainText().isEmpty());
        servizi.fileScelti = {file(nome)};
        banco.premi("CSCmdBtn2");
        for (const QString& p : parole) EXPECT_TRUE(testo->toPlainText().contains(p)) << p.toStdString();
        EXPECT_EQ(ProfonditaTabelle(testo->document()->rootFrame()), 3);
        const QList<QImage> immagini = Immagini(*testo->document());
        ASSERT_EQ(immagini.size(), 2);
        EXPECT_EQ(immagini[0].pixelColor(1, 1), QColor(Qt::red));
        EXPECT_EQ(immagini[1].pixelColor(1, 1), QColor(Qt::blue));
        EXPECT_NEAR(puntiTitolo(), titolo, 0.1) << "the heading keeps its size";
    }

    // "Tabella" 2x2, then in its first cell "Tabella" 2x2 again, typed into.
    banco.premi("CSCmdBtn1");
    rispondi = [](QDialog& d) { return d.objectName() == "Write4" ? int(QDialog::Accepted) : int(QDialog::Rejected); };
    banco.premi("CSCmdBtn15");
    banco.digita("VisualWriter1", "Esterna");
    banco.premi("CSCmdBtn15");
    banco.digita("VisualWriter1", "Interna 1");
    banco.tasto("VisualWriter1", Qt::Key_Tab);
    banco.digita("VisualWriter1", "Interna 2");
    ASSERT_EQ(ProfonditaTabelle(testo->document()->rootFrame()), 2);
    for (const char* nome : {"tabelle.zqw", "tabelle.rtf"}) {
        SCOPED_TRACE(nome);
        servizi.fileScelti = {file(nome)};
        banco.premi("CSCmdBtn3");
        EXPECT_FALSE(w->testoVariato());
        banco.premi("CSCmdBtn1");
        servizi.fileScelti = {file(nome)};
        banco.premi("CSCmdBtn2");
        for (const char* p : {"Esterna", "Interna 1", "Interna 2"}) EXPECT_TRUE(testo->toPlainText().contains(p)) << p;
        EXPECT_EQ(ProfonditaTabelle(testo->document()->rootFrame()), 2);
        auto* esterna = qobject_cast<QTextTable*>(testo->document()->rootFrame()->childFrames().value(0));
        ASSERT_NE(esterna, nullptr);
        EXPECT_EQ(esterna->rows(), 2);
        EXPECT_EQ(esterna->columns(), 2);
        QTextCursor interna = testo->document()->find("Interna 2");
        ASSERT_NE(interna.currentTable(), nullptr);
        EXPECT_EQ(interna.currentTable()->cellAt(interna).column(), 1);
        EXPECT_EQ(interna.currentTable()->parentFrame(), esterna) << "inside the outer table's cell";
    }
    EXPECT_TRUE(servizi.messaggi.empty());
}

// What a frame holds, in order: each paragraph's text with its pictures as their colour, each table with its size,
// and every cell that starts a span with its place, its span and what it holds.
QString Contenuto(QTextFrame::iterator it) {
    QStringList parti;
    for (; !it.atEnd(); ++it) {
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame())) {
            QString tabella = QStringLiteral("T%1x%2[").arg(t->rows()).arg(t->columns());
            for (int r = 0; r < t->rows(); ++r)
                for (int c = 0; c < t->columns(); ++c) {
                    const QTextTableCell cella = t->cellAt(r, c);
                    if (cella.row() != r || cella.column() != c) continue;
                    tabella += QStringLiteral("(%1,%2 %3x%4: %5)").arg(r).arg(c).arg(cella.rowSpan()).arg(cella.columnSpan())
                                   .arg(Contenuto(cella.begin()));
                }
            parti << tabella + QLatin1Char(']');
        } else if (it.currentFrame()) {
            parti << QLatin1Char('{') + Contenuto(it.currentFrame()->begin()) + QLatin1Char('}');
        } else {
            QString riga;
            const QTextBlock b = it.currentBlock();
            for (auto f = b.begin(); !f.atEnd(); ++f) {
                const QTextCharFormat cf = f.fragment().charFormat();
                if (!cf.isImageFormat()) {
                    riga += f.fragment().text();
                    continue;
                }
                const QVariant r = b.document()->resource(QTextDocument::ImageResource, QUrl(cf.toImageFormat().name()));
                const QImage i = r.typeId() == QMetaType::QImage ? r.value<QImage>() : QImage::fromData(r.toByteArray());
                riga += QLatin1Char('<') + (i.isNull() ? QStringLiteral("vuota") : i.pixelColor(1, 1).name()) + QLatin1Char('>');
            }
            parti << riga;
        }
    }
    return parti.join(QLatin1Char('|'));
}

// Three tables deep, with joined cells and pictures in the inner cells and empty cells on every level, saved in
// each format that keeps tables and opened again: the same tables, cells, words and pictures.
TEST_F(Scrittura, TreLivelliDiTabelleConCelleUniteEVuote) {
    QFile html(file("tre.htm"));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write(QStringLiteral(
        "<html><body><table border=\"1\"><tr><td>"
        "<table border=\"1\"><tr><td colspan=\"2\">Titolo unito</td></tr><tr><td>"
        "<table border=\"1\"><tr><td rowspan=\"2\"><img src=\"%1\"></td><td>c</td></tr><tr><td></td></tr>"
        "<tr><td>basso <img src=\"%2\"></td><td></td></tr></table>"
        "</td><td></td></tr></table>"
        "</td><td></td><td>Fine</td></tr></table><p>Dopo</p></body></html>")
                   .arg(ImmagineDati(Qt::red), ImmagineDati(Qt::blue)).toUtf8());
    html.close();

    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    servizi.fileScelti = {file("tre.htm")};
    banco.premi("CSCmdBtn2");
    ASSERT_EQ(ProfonditaTabelle(testo->document()->rootFrame()), 3);
    const QString atteso = Contenuto(testo->document()->rootFrame()->begin());
    for (const char* p : {"(0,0 1x2: Titolo unito)", "(0,0 2x1: <#ff0000>)", "basso <#0000ff>", "Fine"})
        EXPECT_TRUE(atteso.contains(QLatin1String(p))) << p << " in " << atteso.toStdString();
    for (const char* nome : {"tre.zqw", "tre.rtf", "tre2.htm"}) {
        SCOPED_TRACE(nome);
        salvaNuovoERiapri(banco, nome);
        EXPECT_EQ(Contenuto(testo->document()->rootFrame()->begin()), atteso);
    }
    EXPECT_TRUE(servizi.messaggi.empty()) << Ultimo(servizi).toStdString();

    // As plain text, once the question is answered: every word, each cell's text on a line of its own.
    servizi.risposte = {6};
    servizi.fileScelti = {file("tre.txt")};
    banco.premi("CSCmdBtn3");
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    banco.premi("CSCmdBtn1");
    servizi.fileScelti = {file("tre.txt")};
    banco.premi("CSCmdBtn2");
    const QStringList righe = testo->toPlainText().split(QLatin1Char('\n'));
    for (const char* p : {"Titolo unito", "c", "basso ", "Fine", "Dopo"}) EXPECT_TRUE(righe.contains(QLatin1String(p))) << p;
    EXPECT_FALSE(testo->toPlainText().contains(QChar::ObjectReplacementCharacter));
}

// An e-mail's joined cells (a "Totale" across two columns, a picture's cell down two rows) and a title sized in
// pixels, saved as an own document and as RTF and opened again: the same cells joined, the title as large.
TEST_F(Scrittura, CelleUniteETitoloInPixelSalvatiERiaperti) {
    QFile html(file("ordine.htm"));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write(QStringLiteral(
        "<html><body><p style=\"font-size:32px\"><b>Riepilogo</b></p><table border=\"1\">"
        "<tr><td rowspan=\"2\"><img src=\"%1\"></td><td>Penne blu</td><td>12,50</td></tr>"
        "<tr><td colspan=\"2\">Totale 12,50</td></tr></table></body></html>").arg(ImmagineDati(Qt::red)).toUtf8());
    html.close();

    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    const auto unioni = [&] {
        QList<std::tuple<int, int, int, int>> elenco;
        auto* t = qobject_cast<QTextTable*>(testo->document()->rootFrame()->childFrames().value(0));
        if (!t) return elenco;
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell cella = t->cellAt(r, c);
                if (cella.row() == r && cella.column() == c && (cella.rowSpan() > 1 || cella.columnSpan() > 1))
                    elenco.append({r, c, cella.rowSpan(), cella.columnSpan()});
            }
        return elenco;
    };
    const auto puntiTitolo = [&] { return testo->document()->find("Riepilogo").charFormat().font(); };
    servizi.fileScelti = {file("ordine.htm")};
    banco.premi("CSCmdBtn2");
    const QList<std::tuple<int, int, int, int>> attese = {{0, 0, 2, 1}, {1, 1, 1, 2}};
    ASSERT_EQ(unioni(), attese);
    ASSERT_EQ(puntiTitolo().pixelSize(), 32);

    for (const char* nome : {"ordine.zqw", "ordine.rtf"}) {
        SCOPED_TRACE(nome);
        salvaNuovoERiapri(banco, nome);
        EXPECT_EQ(unioni(), attese);
        for (const char* p : {"Riepilogo", "Penne blu", "Totale 12,50"}) EXPECT_TRUE(testo->toPlainText().contains(p)) << p;
        EXPECT_EQ(Immagini(*testo->document()).size(), 1);
        EXPECT_DOUBLE_EQ(puntiTitolo().pointSizeF(), 24.0) << "32 pixels at 96 to the inch";
    }
    EXPECT_TRUE(servizi.messaggi.empty());
}

// An e-mail's lists (numbered, with a list of dots within an item, going on after it) and raised and lowered
// text, saved as an own document and as RTF and opened again: every item with the same mark, the numbers going
// on as before, the same characters raised and lowered.
TEST_F(Scrittura, ElenchiEApiciSalvatiERiaperti) {
    QFile html(file("elenchi.htm"));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write("<html><body><p>Prima</p><ol><li>Ordine</li><li>Spedizione<ul><li>corriere</li><li>posta</li></ul></li>"
               "<li>Fattura di 10 m<sup>2</sup> di H<sub>2</sub>O</li></ol><p>Dopo</p><ul type=\"square\"><li>quadro</li></ul></body></html>");
    html.close();

    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    // Each paragraph as it shows: its list's mark and its words, those raised after "^", those lowered after "_".
    const auto righe = [&] {
        QStringList elenco;
        for (QTextBlock b = testo->document()->begin(); b.isValid(); b = b.next()) {
            QString riga = (b.textList() ? b.textList()->itemText(b) + QString::number(b.textList()->format().style()) : QString()) +
                           QLatin1Char(' ');
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const auto posizione = it.fragment().charFormat().verticalAlignment();
                riga += (posizione == QTextCharFormat::AlignSuperScript ? "^" : posizione == QTextCharFormat::AlignSubScript ? "_" : "") +
                        it.fragment().text();
            }
            elenco << riga;
        }
        return elenco;
    };
    servizi.fileScelti = {file("elenchi.htm")};
    banco.premi("CSCmdBtn2");
    const QStringList attese = righe();
    ASSERT_TRUE(attese.contains(QStringLiteral("3.%1 Fattura di 10 m^2 di H_2O").arg(int(QTextListFormat::ListDecimal)))) << attese.join('|').toStdString();
    ASSERT_TRUE(attese.contains(QStringLiteral(" Dopo")));

    for (const char* nome : {"elenchi.zqw", "elenchi.rtf"}) {
        SCOPED_TRACE(nome);
        salvaNuovoERiapri(banco, nome);
        EXPECT_EQ(righe(), attese);
    }
    EXPECT_TRUE(servizi.messaggi.empty());
}

// A save in a format that cannot keep what the editor shows asks first, saying what goes: "No" writes nothing
// and leaves the text modified; "Yes" writes the words of the table's cells without the pictures' marks. The
// formats that keep it all ask nothing, unless a picture has no bytes to write.
TEST_F(Scrittura, SalvataggioCheNonConservaTuttoChiedePrima) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    const char* testoSolo = "Il formato Solo testo non conserva l'immagine e la forma della tabella (ne resta il testo).";
    const char* senzaDati = "Il file non conterrà un'immagine di cui il documento non ha i dati.";
    const struct {
        const char* nome;
        bool datiImmagine;
        std::optional<int> risposta;  // none: no question
        const char* domanda;
        bool scritto;
    } casi[] = {{"solo.txt", true, 7, testoSolo, false},  {"solo.txt", true, 6, testoSolo, true},
                {"tutto.zqw", true, {}, nullptr, true},     {"tutto.rtf", true, {}, nullptr, true},
                {"tutto.htm", true, {}, nullptr, true},     {"vuota.rtf", false, 7, senzaDati, false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(c.risposta.value_or(0)));
        testo->setHtml(QStringLiteral("<p>Foto <img src=\"%1\"></p><table><tr><td>Penne</td><td>12,50</td></tr></table>")
                           .arg(c.datiImmagine ? ImmagineDati(Qt::red) : QStringLiteral("manca.png")));
        ASSERT_TRUE(w->testoVariato());
        servizi.messaggi.clear();
        servizi.risposte.clear();
        if (c.risposta) servizi.risposte = {*c.risposta};
        servizi.fileScelti = {file(c.nome)};
        banco.premi("CSCmdBtn3");
        if (c.risposta) {
            ASSERT_EQ(servizi.messaggi.size(), 1u);
            EXPECT_EQ(servizi.messaggi[0].testo, QString::fromUtf8(c.domanda) + "\n\rVuoi salvare?");
        } else {
            EXPECT_TRUE(servizi.messaggi.empty()) << Ultimo(servizi).toStdString();
        }
        EXPECT_EQ(QFile::exists(file(c.nome)), c.scritto);
        EXPECT_EQ(w->testoVariato(), !c.scritto);
        if (c.scritto && QString::fromLatin1(c.nome).endsWith(QLatin1String(".txt"))) {
            QFile letto(file(c.nome));
            ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
            const QString scritto = QString::fromUtf8(letto.readAll());
            EXPECT_TRUE(scritto.contains("Penne") && scritto.contains("12,50")) << scritto.toStdString();
            EXPECT_FALSE(scritto.contains(QChar::ObjectReplacementCharacter));
        }
    }
}

// "Incolla" of the toolbar is the editor's own paste: a table with bold text and a picture copied from a
// document, pasted after that document was cleared, keeps its table, its bold and its picture's pixels.
TEST_F(Scrittura, IncollaTabellaConGrassettoEImmagine) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    testo->setHtml(QStringLiteral("<table border=\"1\"><tr><td><b>grassetto</b></td><td>normale <img src=\"%1\"></td></tr></table>")
                       .arg(ImmagineDati(Qt::red)));
    ASSERT_EQ(Immagini(*testo->document()).size(), 1);
    testo->selectAll();
    banco.premi("CSCmdBtn7");  // "Copia"
    servizi.risposte = {7};    // not saved
    banco.premi("CSCmdBtn1");
    ASSERT_TRUE(testo->toPlainText().isEmpty());
    banco.premi("CSCmdBtn8");  // "Incolla"
    QTextCursor grassetto = testo->document()->find("grassetto");
    ASSERT_FALSE(grassetto.isNull());
    EXPECT_NE(grassetto.currentTable(), nullptr);
    EXPECT_EQ(grassetto.charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(testo->document()->find("normale").charFormat().fontWeight(), QFont::Bold);
    const QList<QImage> immagini = Immagini(*testo->document());
    ASSERT_EQ(immagini.size(), 1);
    EXPECT_EQ(immagini[0].pixelColor(1, 1), QColor(Qt::red)) << "the picture keeps its pixels";
}

}  // namespace
}  // namespace plimo::prova
