// The notes of a customer along the user's path: a long note typed key by key with a pasted picture, registered,
// opened in the change window, changed by one letter and registered again, comes back whole from the archive; a
// stored note the reader refuses is told and kept as it is; a note that would not open again is not registered.
#include "parti_prova.h"

#include "banco_prova.h"
#include "office/pagina_rileggibile.h"
#include "office/ui/cancello_editori.h"
#include "office/ui/pagina_rtf.h"
#include "parties/ui/finestra_parte.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>

namespace plimo::prova {
namespace {

// The RTF of a note: `testo` after `immagini` small pictures.
QByteArray NotaConImmagini(int immagini, const QByteArray& testo) {
    QImage punto(2, 2, QImage::Format_RGB32);
    punto.fill(Qt::blue);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    punto.save(&b, "PNG");
    return "{\\rtf1\\ansi " + ("{\\pict\\pngblip " + png.toHex() + "}").repeated(immagini) + testo + "}";
}

// The pictures of `doc` drawn from decoded points `larghezza` wide.
int ImmaginiDellaNota(const QTextDocument& doc, int larghezza) {
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QImage i = doc.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name())).value<QImage>();
            n += !i.isNull() && i.width() == larghezza;
        }
    return n;
}

void ClicSu(QWidget* w, QPoint punto) {
    for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(tipo, QPointF(punto), QPointF(w->mapToGlobal(punto)), Qt::LeftButton,
                      tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// The "Note" page brought to the front by a click on its tab, and a click in the note.
QTextEdit* PaginaNoteCliccata(BancoProva& banco) {
    auto* schede = banco.campo<QTabWidget>("TabPro1");
    auto* note = banco.campo<QTextEdit>("RichTextBox1");
    if (!schede || !note) return nullptr;
    ClicSu(schede->tabBar(), schede->tabBar()->tabRect(1).center());
    ClicSu(note->viewport(), QPoint(5, 5));
    note->moveCursor(QTextCursor::End);
    return note;
}

// The note stored for `nome`, as the archive holds it.
QString NotaRegistrata(const QString& nome) {
    auto& pc = sessione().pc;
    if (pc.cerca(RecPC::ChiaveDescrizione, nome) != Lettura::Trovato) return QStringLiteral("(assente)");
    return pc.r.note;
}

class NoteParte : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
        AssicuraApplicazioneFinestre();
        RegistraCancelloEditori();
    }
};

TEST_F(NoteParte, NotaLungaConImmagineSiRiapreIntera) {
    // 2.500 characters typed key by key, as words: one word is capped at what the editor lays out quickly.
    const QString lettere = QStringLiteral("abcdefghi ").repeated(250);
    QImage rossa(48, 32, QImage::Format_RGB32);
    rossa.fill(Qt::red);
    {
        RCLIENTE finestra;
        BancoProva banco(finestra, servizi);
        banco.scrivi("text1", "Rossi").esci("text1");
        QTextEdit* note = PaginaNoteCliccata(banco);
        ASSERT_NE(note, nullptr);
        banco.digita("RichTextBox1", lettere);
        auto* dati = new QMimeData;
        dati->setImageData(rossa);
        QGuiApplication::clipboard()->setMimeData(dati);
        banco.tasto("RichTextBox1", Qt::Key_V, Qt::ControlModifier);
        banco.premi("command1");
        EXPECT_TRUE(note->toPlainText().isEmpty()) << "emptied for the next party";
    }
    EXPECT_TRUE(NotaRegistrata("Rossi").contains(QLatin1String("\\pngblip")));

    VARCLI variazione;
    BancoProva cambio(variazione, servizi);
    cambio.scrivi("text17", "Rossi").esci("text17");
    QTextEdit* note = PaginaNoteCliccata(cambio);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->toPlainText(), lettere + QChar::ObjectReplacementCharacter);
    EXPECT_EQ(ImmaginiDellaNota(*note->document(), 48), 1);
    EXPECT_FALSE(note->isReadOnly());
    cambio.digita("RichTextBox1", "k");
    cambio.premi("command1");
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();

    QTextEdit letta;
    QString motivo;
    ASSERT_EQ(MostraPaginaNelBox(letta, NotaRegistrata("Rossi"), motivo), EsitoPaginaMostrata::Intera);
    EXPECT_EQ(letta.toPlainText(), lettere + QChar::ObjectReplacementCharacter + QLatin1Char('k'));
    EXPECT_EQ(ImmaginiDellaNota(*letta.document(), 48), 1);
}

// A stored note: one an earlier version kept as HTML is shown and saved again as RTF; one beyond a cap is told,
// shown read-only (without its pictures when they are what it went beyond) and saved again as it was, whatever
// was typed or changed in the window.
TEST_F(NoteParte, NotaRegistrataMostrataORestaComE) {
    const struct {
        const char* nome;
        QString nota;
        const char* mostrata;
        const char* avviso;  // empty: shown whole
    } casi[] = {
        {"Vecchia", "<p><b>vecchia</b> nota</p>", "vecchia nota", ""},
        {"Lunga", QString::fromLatin1(QByteArray("ab ").repeated(LimitiPagina().caratteriParagrafoMassimi / 3 + 1)
                                          .prepend("{\\rtf1 ").append("}")),
         "", "La pagina registrata non si può mostrare (paragrafo troppo lungo): resta com'è e non si può modificare."},
        {"Immagini", QString::fromLatin1(NotaConImmagini(LimitiDocumento{}.immaginiMassime + 1, "resto")), "resto",
         "La pagina registrata è mostrata senza le immagini (troppe immagini): resta com'è e non si può modificare."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        DatiParte d = parte(QString::fromLatin1(c.nome));
        d.note = c.nota;
        ASSERT_FALSE(Registra(Clienti(), d).isEmpty());
        servizi.messaggi.clear();
        VARCLI variazione;
        BancoProva cambio(variazione, servizi);
        cambio.scrivi("text17", QString::fromLatin1(c.nome)).esci("text17");
        QTextEdit* note = PaginaNoteCliccata(cambio);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->toPlainText(), QString::fromUtf8(c.mostrata));
        const bool intera = *c.avviso == 0;
        EXPECT_EQ(note->isReadOnly(), !intera);
        if (intera) EXPECT_TRUE(servizi.messaggi.empty());
        else EXPECT_EQ(cambio.ultimoMessaggio(), QString::fromUtf8(c.avviso));
        cambio.digita("RichTextBox1", "!");
        cambio.premi("XPButton202");
        cambio.scrivi("text3", "Via Nuova 1");
        cambio.premi("command1");
        ASSERT_EQ(sessione().pc.cerca(RecPC::ChiaveDescrizione, QString::fromLatin1(c.nome)), Lettura::Trovato);
        EXPECT_EQ(sessione().pc.r.indirizzo, "Via Nuova 1");
        if (!intera) {
            EXPECT_EQ(NotaRegistrata(QString::fromLatin1(c.nome)), c.nota);
            continue;
        }
        QTextEdit letta;
        QString motivo;
        ASSERT_EQ(MostraPaginaNelBox(letta, NotaRegistrata(QString::fromLatin1(c.nome)), motivo),
                  EsitoPaginaMostrata::Intera);
        EXPECT_TRUE(NotaRegistrata(QString::fromLatin1(c.nome)).startsWith(QLatin1String("{\\rtf")));
        EXPECT_EQ(letta.toPlainText(), QString::fromUtf8(c.mostrata) + QLatin1Char('!'));
    }
}

// A note that would not open again stops "Registra" with its reason: nothing is registered, and the window
// keeps what was typed.
TEST_F(NoteParte, NotaCheNonSiRiaprirebbeNonERegistrata) {
    RCLIENTE finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text1", "Bianchi").esci("text1");
    QTextEdit* note = PaginaNoteCliccata(banco);
    ASSERT_NE(note, nullptr);
    const QString lunga = QStringLiteral("ab ").repeated(70000);
    note->setPlainText(lunga);
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(),
              "Il cliente non è stato registrato: nessuno dei dati della finestra è stato salvato, perché la nota non "
              "si potrebbe riaprire. I dati restano nella finestra come sono stati scritti.\n\n"
              "La pagina non è stata registrata perché non si potrebbe riaprire (paragrafo troppo lungo): quella "
              "registrata prima resta com'è.");
    EXPECT_EQ(NotaRegistrata("Bianchi"), "(assente)");
    EXPECT_EQ(banco.testo("text1"), "Bianchi");
    EXPECT_EQ(note->toPlainText(), lunga);
}

}  // namespace
}  // namespace plimo::prova
