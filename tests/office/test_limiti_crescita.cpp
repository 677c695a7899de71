// Whatever the editors write, they open again: the readers' caps held where a document grows (paste, typing,
// "Tabella") and at the save, which reads back what it is about to write; the readers taking what the writers
// produce within those caps (the editor's own HTML head, pictures written as text); a plain-text box taking a
// paste whole or not at all.
#include "../accounts/piano_prova.h"

#include "banco_prova.h"
#include "finestre_chiuse_prova.h"
#include "common/ui/registro_finestre.h"
#include "office/limiti_documento.h"
#include "office/stato_scrittura.h"
#include "office/ui/POSTA1.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/documento_qt.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QLineEdit>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

namespace plimo::prova {
namespace {

// The depth of the tables within tables of `cornice`.
int ProfonditaTabelle(const QTextFrame* cornice) {
    int massima = 0;
    for (const QTextFrame* figlio : cornice->childFrames())
        massima = std::max(massima, ProfonditaTabelle(figlio) + (qobject_cast<const QTextTable*>(figlio) ? 1 : 0));
    return massima;
}

void Incolla(QTextEdit* editor, QMimeData* dati) {
    QGuiApplication::clipboard()->setMimeData(dati);
    QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(editor, &incolla);
}

void IncollaTesto(QTextEdit* editor, const QString& testo) {
    auto* dati = new QMimeData;
    dati->setText(testo);
    Incolla(editor, dati);
}

class LimitiCrescita : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
        statoScrittura() = StatoScrittura{};
        RegistraFinestre();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(true);
        ZQWRITE::impostaEsecuzioneDialoghi([this](QDialog& d) { return rispondi ? rispondi(d) : int(QDialog::Rejected); });
    }
    void TearDown() override {
        ZQWRITE::impostaEsecuzioneDialoghi({});
        ChiudiFinestreProva();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(false);
        ConPiano::TearDown();
    }
    ZQWRITE* apri() {
        auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
        EXPECT_NE(w, nullptr);
        return w;
    }
    QString file(const QString& nome) const { return cartella.percorso() + nome; }
    QString avviso(ZQWRITE* w) const { return w->findChild<QLabel*>(QStringLiteral("Avviso"))->text(); }
    std::function<int(QDialog&)> rispondi;
};

// The program's own document of 40.000 paragraphs, saved in each format and opened again whole: the editor's
// HTML head keeps line ends only in its paragraphs, whose text holds none.
TEST_F(LimitiCrescita, QuarantamilaParagrafiSalvatiERiaperti) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QStringList righe;
    for (int i = 1; i <= 40000; ++i) righe << QStringLiteral("riga %1").arg(i);
    QTextEdit* editor = w->VisualWriter1();
    editor->setPlainText(righe.join('\n'));
    for (const char* nome : {"lungo.htm", "lungo.zqw"}) {
        SCOPED_TRACE(nome);
        servizi.fileScelti = {file(nome)};
        ASSERT_TRUE(w->salva());
        editor->clear();
        w->ApriDocumento(file(nome));
        EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.back().testo.toStdString();
        EXPECT_EQ(editor->document()->blockCount(), 40000);
        EXPECT_EQ(editor->document()->lastBlock().text(), "riga 40000");
    }
}

// The style sheets keep line ends where their rules say: a rule for <pre> or for every element counts each
// line end as a paragraph; the editor's own "p, li" rule does not make the line ends between paragraphs ones.
TEST(LimitiHtml, LineeDeiFogliDiStile) {
    LimitiDocumento l;
    l.paragrafiMassimi = 5;  // the body and its three paragraphs
    const QString righe = QStringLiteral("<p>a</p>\n<p>b</p>\n<p>c</p>\n");
    const struct {
        const char* foglio;
        QString corpo;
        bool entro;
    } casi[] = {
        {"p, li { white-space: pre-wrap; }", righe, true},
        {"", righe, true},
        {"body { white-space: pre }", righe, false},
        {"* { white-space: pre-line }", righe, false},
        {"p.nota { white-space: pre }", QStringLiteral("<p>a\nb\nc\nd\ne</p>"), false},
        {"@media print { p { white-space: pre } }", righe, false},
    };
    for (const auto& c : casi) {
        const QString html = QStringLiteral("<html><head><style>") + c.foglio + "</style></head><body>\n" + c.corpo + "</body></html>";
        EXPECT_EQ(HtmlEntroLimiti(html, l), c.entro) << c.foglio;
    }
}

// Pictures count at their bytes against the file cap, though a file writes them as text of twice as many;
// the text around them counts whole.
TEST(LimitiFile, ImmaginiContatePerIByteCheHanno) {
    QImage rumore(24, 24, QImage::Format_RGB32);
    QRandomGenerator caso(7);
    for (int y = 0; y < rumore.height(); ++y)
        for (int x = 0; x < rumore.width(); ++x) rumore.setPixel(x, y, caso.generate());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(rumore.save(&buffer, "PNG"));
    LimitiDocumento l;
    l.byteMassimi = png.size() + 300;
    const QByteArray figura = "{\\pict\\pngblip\\picw24\\pich24 " + png.toHex() + "}";
    const QByteArray html = "<p><img src=\"data:image/png;base64," + png.toBase64() + "\"></p>";
    const struct {
        const char* caso;
        QByteArray dati;
        FormatoDocumento formato;
        bool letto;
    } casi[] = {
        {"RTF con l'immagine", "{\\rtf1 prima " + figura + " dopo}", FormatoDocumento::Rtf, true},
        {"RTF con troppo testo", "{\\rtf1 " + QByteArray(400, 'x') + figura + "}", FormatoDocumento::Rtf, false},
        {"HTML con l'immagine", html, FormatoDocumento::Html, true},
        {"HTML con troppo testo", html + QByteArray(400, 'x'), FormatoDocumento::Html, false},
    };
    for (const auto& c : casi) {
        LimiteSuperato superato = LimiteSuperato::Nessuno;
        EXPECT_EQ(RiletturaRiuscita(c.dati, c.formato, l, &superato), c.letto) << c.caso;
        EXPECT_EQ(superato, c.letto ? LimiteSuperato::Nessuno : LimiteSuperato::File) << c.caso;
    }
}

// "Tabella" in the cell of the table before it: ten tables within tables are taken, saved and opened again;
// the eleventh is refused at the step with a beep and its reason, the document as it was. A document that
// holds more than the caps (built past the editor's steps) is not saved: the save names the cap, writes
// nothing and keeps the text to be saved.
TEST_F(LimitiCrescita, TabelleUnaDentroLAltraFinoAlLimite) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    BancoProva banco(*w, servizi);
    rispondi = [](QDialog& d) { return d.objectName() == "Write4" ? int(QDialog::Accepted) : int(QDialog::Rejected); };
    const LimitiDocumento l;
    for (int i = 0; i < l.tabelleAnnidateMassime; ++i) banco.premi("CSCmdBtn15");
    ASSERT_EQ(ProfonditaTabelle(editor->document()->rootFrame()), l.tabelleAnnidateMassime);
    EXPECT_EQ(servizi.beep_, 0);
    const QString prima = editor->document()->toHtml();
    banco.premi("CSCmdBtn15");
    EXPECT_EQ(ProfonditaTabelle(editor->document()->rootFrame()), l.tabelleAnnidateMassime);
    EXPECT_EQ(editor->document()->toHtml(), prima);
    EXPECT_EQ(servizi.beep_, 1);
    EXPECT_EQ(avviso(w), "Non inserito: troppe tabelle una dentro l'altra");
    EXPECT_FALSE(editor->document()->isRedoAvailable()) << "the refused step cannot be redone";

    for (const char* nome : {"dieci.zqw", "dieci.htm"}) {
        SCOPED_TRACE(nome);
        servizi.fileScelti = {file(nome)};
        ASSERT_TRUE(w->salva());
        editor->clear();
        w->ApriDocumento(file(nome));
        EXPECT_TRUE(servizi.messaggi.empty());
        EXPECT_EQ(ProfonditaTabelle(editor->document()->rootFrame()), l.tabelleAnnidateMassime);
    }

    QTextFrame* interna = editor->document()->rootFrame();
    while (!interna->childFrames().isEmpty()) interna = interna->childFrames().first();
    auto* tabella = qobject_cast<QTextTable*>(interna);
    ASSERT_NE(tabella, nullptr);
    QTextCursor dentro = tabella->cellAt(0, 0).firstCursorPosition();
    dentro.insertTable(1, 1);  // past the steps
    ASSERT_EQ(ProfonditaTabelle(editor->document()->rootFrame()), l.tabelleAnnidateMassime + 1);
    servizi.fileScelti = {file("dieci.zqw")};
    servizi.risposte = {6};  // the file there is to be replaced
    const QByteArray salvato = [&] {
        QFile f(file("dieci.zqw"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_FALSE(w->salva());
    ASSERT_EQ(servizi.messaggi.size(), 2u);
    EXPECT_EQ(servizi.messaggi.back().testo,
              "Impossibile salvare il file: " + file("dieci.zqw") + " (troppe tabelle una dentro l'altra)");
    QFile f(file("dieci.zqw"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), salvato) << "the file saved before stays as it was";
    EXPECT_TRUE(w->testoVariato());
}

// The last room of a cap taken by a paste and by typing, the next letter refused by either with a beep and
// its reason, nothing changed; the line separators already in a document count with the lines a paste adds.
TEST_F(LimitiCrescita, UltimoPostoDaIncollaEBattitura) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    BancoProva banco(*w, servizi);
    const LimitiDocumento l;
    const QString parola(l.caratteriParolaMassimi - 1, QLatin1Char('a'));
    editor->setFocus();
    IncollaTesto(editor, "inizio " + parola);
    banco.digita("VisualWriter1", "b");
    ASSERT_EQ(editor->toPlainText(), "inizio " + parola + "b");
    EXPECT_EQ(servizi.beep_, 0);
    banco.digita("VisualWriter1", "c");
    EXPECT_EQ(editor->toPlainText(), "inizio " + parola + "b");
    EXPECT_EQ(servizi.beep_, 1);
    EXPECT_EQ(avviso(w), "Non inserito: parola troppo lunga");
    IncollaTesto(editor, "d");
    EXPECT_EQ(editor->toPlainText(), "inizio " + parola + "b");
    EXPECT_EQ(servizi.beep_, 2);
    // A letter less, and the word ends with a blank: the letters go on after it.
    banco.tasto("VisualWriter1", Qt::Key_Backspace);
    banco.digita("VisualWriter1", " c");
    EXPECT_EQ(editor->toPlainText(), "inizio " + parola + " c");

    // Line separators fill half the paragraphs' cap: a paste of one line more than are left is refused whole,
    // one of as many as are left taken.
    editor->clear();
    const int separatori = l.paragrafiMassimi / 2;
    QTextCursor fine(editor->document());
    fine.insertText(QString(QStringLiteral("x") + QChar(QChar::LineSeparator)).repeated(separatori));
    ASSERT_EQ(editor->document()->blockCount(), 1);
    editor->setTextCursor(fine);
    const int restano = l.paragrafiMassimi - separatori - 1;
    const QString righe = QStringLiteral("r\n").repeated(restano);
    IncollaTesto(editor, righe + "\nr");
    EXPECT_EQ(editor->document()->blockCount(), 1);
    EXPECT_EQ(servizi.beep_, 3);
    EXPECT_EQ(avviso(w), "Non inserito: troppi paragrafi");
    IncollaTesto(editor, righe);
    EXPECT_EQ(editor->document()->blockCount(), restano + 1);
    // The last paragraph is begun by neither Return nor Shift+Return.
    for (const auto modificatore : {Qt::NoModifier, Qt::ShiftModifier}) {
        banco.tasto("VisualWriter1", Qt::Key_Return, modificatore);
        EXPECT_EQ(editor->document()->blockCount(), restano + 1);
    }
    EXPECT_EQ(servizi.beep_, 5);
}

int ContaImmagini(const QTextDocument& doc) {
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) n += it.fragment().length();
    return n;
}

// The pictures a paste adds count with those the document holds: the last place is taken, the next picture
// refused with its reason.
TEST_F(LimitiCrescita, ImmaginiContateConQuelleDelDocumento) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    editor->setFocus();
    QImage rosso(4, 4, QImage::Format_RGB32);
    rosso.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(rosso.save(&buffer, "PNG"));
    const auto incollaImmagine = [&] {
        auto* dati = new QMimeData;
        dati->setData("image/png", png);
        Incolla(editor, dati);
    };
    incollaImmagine();
    ASSERT_EQ(ContaImmagini(*editor->document()), 1);
    // The same picture again and again, as many as leave one place.
    const LimitiDocumento l;
    QTextCursor c = editor->textCursor();
    c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    const QTextImageFormat figura = c.charFormat().toImageFormat();
    c.movePosition(QTextCursor::End);
    for (int i = ContaImmagini(*editor->document()); i < l.immaginiMassime - 1; ++i) c.insertImage(figura);
    editor->setTextCursor(c);
    incollaImmagine();
    EXPECT_EQ(ContaImmagini(*editor->document()), l.immaginiMassime);
    EXPECT_EQ(servizi.beep_, 0);
    incollaImmagine();
    EXPECT_EQ(ContaImmagini(*editor->document()), l.immaginiMassime);
    EXPECT_EQ(servizi.beep_, 1);
    EXPECT_EQ(avviso(w), "Non inserito: troppe immagini");
}

// A font name typed in the font box stays in the box, the text untouched, until it is chosen with Enter; then
// the selection takes it.
TEST_F(LimitiCrescita, CarattereScrittoNellaCasella) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    QTextEdit* editor = w->VisualWriter1();
    editor->setPlainText("testo");
    editor->selectAll();
    BancoProva banco(*w, servizi);
    auto* casella = banco.campo<QFontComboBox>("Carattere");
    ASSERT_NE(casella, nullptr);
    casella->setFocus();
    casella->lineEdit()->selectAll();
    banco.digita("Carattere", "DejaVu Serif");
    EXPECT_EQ(editor->toPlainText(), "testo");
    EXPECT_TRUE(casella->lineEdit()->text().startsWith("DejaVu Serif", Qt::CaseInsensitive)) << casella->lineEdit()->text().toStdString();
    QTextCursor primo(editor->document());
    primo.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    EXPECT_FALSE(primo.charFormat().hasProperty(QTextFormat::FontFamilies)) << "no font taken at the first letter";
    banco.tasto("Carattere", Qt::Key_Return);
    EXPECT_EQ(editor->toPlainText(), "testo");
    primo = QTextCursor(editor->document());
    primo.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    EXPECT_EQ(primo.charFormat().fontFamilies().toStringList().value(0), casella->currentFont().family());
}

// The e-mail's text is plain: a pasted table comes in as its text, and a link longer than a word may be is
// refused whole with a beep and its reason, never split; an ordinary message is taken as pasted.
TEST_F(LimitiCrescita, TestoDellEmailIncollatoInteroONiente) {
    auto* w = dynamic_cast<POSTA1*>(MostraFinestra(QStringLiteral("POSTA1")));
    ASSERT_NE(w, nullptr);
    auto* testo = w->findChild<QTextEdit*>(QStringLiteral("TextBox1"));
    ASSERT_NE(testo, nullptr);
    testo->setFocus();
    auto* tabella = new QMimeData;
    tabella->setHtml("<table border=\"1\"><tr><td>uno</td><td>due</td></tr></table>");
    tabella->setText("uno\tdue");
    Incolla(testo, tabella);
    EXPECT_EQ(testo->toPlainText(), "uno\tdue");
    EXPECT_TRUE(testo->document()->rootFrame()->childFrames().isEmpty());

    testo->clear();
    const QString link = "https://esempio.it/" + QString(LimitiDocumento{}.caratteriParolaMassimi + 500, QLatin1Char('f'));
    QString motivo;
    QObject::connect(qobject_cast<EditorRicco*>(testo), &EditorRicco::rifiutato, testo, [&](const QString& m) { motivo = m; });
    IncollaTesto(testo, "Scarichi la fattura: " + link + " grazie");
    EXPECT_TRUE(testo->toPlainText().isEmpty());
    EXPECT_EQ(servizi.beep_, 1);
    EXPECT_EQ(motivo, "parola troppo lunga");
    IncollaTesto(testo, "Gentile cliente,\nin allegato la fattura.\nCordiali saluti");
    EXPECT_EQ(testo->toPlainText(), "Gentile cliente,\nin allegato la fattura.\nCordiali saluti");
    EXPECT_EQ(servizi.beep_, 1);
}

}  // namespace
}  // namespace plimo::prova
