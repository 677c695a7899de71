// The stored pages of the notes and the agenda: a page the reader refuses is told with its reason and shown
// read-only (without its pictures when they are what it went beyond), and nothing the user does writes over its
// record; a page that would not open again is not stored; an ordinary page with pictures opens again whole.
#include "../accounts/piano_prova.h"

#include "banco_prova.h"
#include "pagine_prova.h"
#include "finestre_chiuse_prova.h"
#include "common/ui/registro_finestre.h"
#include "office/agenda.h"
#include "office/notes.h"
#include "office/pagina_rileggibile.h"
#include "office/ui/AGENDA.h"
#include "office/ui/NOTES.h"
#include "office/ui/NOTES2.h"
#include "office/ui/libro_notes.h"
#include "office/ui/pagina_rtf.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace plimo::prova {
namespace {

// The RTF of a page: `testo` after `immagini` small pictures.
QByteArray PaginaConImmagini(int immagini, const QByteArray& testo) {
    QImage punto(2, 2, QImage::Format_RGB32);
    punto.fill(Qt::blue);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    punto.save(&b, "PNG");
    const QByteArray immagine = "{\\pict\\pngblip\\picwgoal30\\pichgoal30 " + png.toHex() + "}";
    return "{\\rtf1\\ansi " + immagine.repeated(immagini) + testo + "}";
}

// A page whose one paragraph is longer than a page's paragraph may be.
QByteArray PaginaLunga() {
    return "{\\rtf1\\ansi " + QByteArray("ab ").repeated(LimitiPagina().caratteriParagrafoMassimi / 3 + 1) + "\\par}";
}

// The pictures the editor shows in `doc`, each drawn from its decoded points.
int ImmaginiMostrate(const QTextDocument& doc) {
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QVariant r = doc.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()));
            n += r.canConvert<QImage>() && !r.value<QImage>().isNull() && r.value<QImage>().width() == 40;
        }
    return n;
}

void Incolla(QWidget* box, const QImage& immagine) {
    auto* dati = new QMimeData;
    dati->setImageData(immagine);
    QGuiApplication::clipboard()->setMimeData(dati);
    box->setFocus();
    QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(box, &incolla);
}

void Clic(QWidget* w, QPoint punto) {
    for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(tipo, QPointF(punto), QPointF(w->mapToGlobal(punto)), Qt::LeftButton,
                      tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

QImage Verde() {
    QImage verde(40, 30, QImage::Format_RGB32);
    verde.fill(Qt::darkGreen);
    return verde;
}

class PagineRegistrate : public ConPagine {
protected:
    static void registraNotes(const QString& nome, const QByteArray& rtf) {
        ASSERT_FALSE(ApriPagineNotes());
        ASSERT_FALSE(RegistraPaginaNotes(nome, QString::fromLatin1(rtf), false));
        ChiudiPagineNotes();
    }
    static void registraAgenda(int giorno, const QByteArray& rtf) {
        PagineAgenda pagine;
        ASSERT_FALSE(pagine.apri());
        QString letto;
        ASSERT_FALSE(pagine.mostra(giorno, letto));
        ASSERT_FALSE(pagine.registra(QStringLiteral("x"), QString::fromLatin1(rtf)));
    }
    // A key, a paste and a cut in the box: none changes a page shown read-only.
    static void Tasti(BancoProva& banco) {
        banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("z"));
        banco.tasto(QStringLiteral("RichTextBox1"), Qt::Key_A, Qt::ControlModifier);
        banco.tasto(QStringLiteral("RichTextBox1"), Qt::Key_X, Qt::ControlModifier);
        banco.tasto(QStringLiteral("RichTextBox1"), Qt::Key_V, Qt::ControlModifier);
    }
};

struct PaginaRifiutata {
    const char* caso;
    QByteArray rtf;
    const char* motivo;   // the warning's text
    const char* mostrato; // what the box shows
};

std::vector<PaginaRifiutata> PagineRifiutate() {
    return {
        {"paragrafo", PaginaLunga(),
         "La pagina registrata non si può mostrare (paragrafo troppo lungo): resta com'è e non si può modificare.", ""},
        {"immagini", PaginaConImmagini(LimitiDocumento{}.immaginiMassime + 1, "resto"),
         "La pagina registrata è mostrata senza le immagini (troppe immagini): resta com'è e non si può modificare.",
         "resto"},
        {"danneggiata", "{\\rtf1 testo{",
         "La pagina registrata non si può mostrare (file danneggiato): resta com'è e non si può modificare.", ""},
    };
}

// A page not shown at all says why in its empty box, painted there; one shown without its pictures shows its text.
void MotivoNelBox(QTextEdit* box, const PaginaRifiutata& c) {
    if (*c.mostrato) {
        EXPECT_TRUE(box->placeholderText().isEmpty());
        return;
    }
    EXPECT_EQ(box->placeholderText(), QString::fromUtf8(c.motivo));
    const QImage vista = box->viewport()->grab().toImage();
    const QRgb fondo = box->viewport()->palette().color(QPalette::Base).rgb();
    int scritti = 0;
    for (int y = 0; y < vista.height(); ++y)
        for (int x = 0; x < vista.width(); ++x) scritti += vista.pixel(x, y) != fondo;
    EXPECT_GT(scritti, 100);
}

// A notecard the reader refuses: told, read-only, its record the same after keys, after another card and back,
// and after the window closed; the card beside it is written as ever.
TEST_F(PagineRegistrate, NotecardRifiutataRestaComE) {
    for (const PaginaRifiutata& c : PagineRifiutate()) {
        SCOPED_TRACE(c.caso);
        registraNotes(NomeNotecard(0), c.rtf);
        registraNotes(NomeNotecard(1), PaginaConImmagini(0, "seconda"));
        servizi.messaggi.clear();
        NOTES2::ultimaSchedaNotes() = 0;
        auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
        ASSERT_NE(w, nullptr);
        BancoProva banco(*w, servizi);
        ASSERT_EQ(banco.messaggi().size(), 1u);
        EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8(c.motivo));
        EXPECT_EQ(banco.messaggi().back().titolo, "Notes");
        EXPECT_TRUE(w->RichTextBox1()->isReadOnly());
        EXPECT_EQ(w->RichTextBox1()->toPlainText(), QString::fromUtf8(c.mostrato));
        MotivoNelBox(w->RichTextBox1(), c);
        Tasti(banco);
        EXPECT_EQ(notes(NomeNotecard(0)), QString::fromLatin1(c.rtf));

        Clic(w->vaTabPro1(), w->vaTabPro1()->tabRect(1).center());
        ASSERT_EQ(w->vaTabPro1()->currentIndex(), 1);
        EXPECT_FALSE(w->RichTextBox1()->isReadOnly());
        EXPECT_TRUE(w->RichTextBox1()->placeholderText().isEmpty());
        w->RichTextBox1()->moveCursor(QTextCursor::End);
        banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("!"));
        EXPECT_TRUE(notes(NomeNotecard(1)).contains(QLatin1String("seconda!")));

        Clic(w->vaTabPro1(), w->vaTabPro1()->tabRect(0).center());
        EXPECT_EQ(banco.messaggi().size(), 2u);
        EXPECT_TRUE(w->RichTextBox1()->isReadOnly());
        Tasti(banco);
        w->close();
        ChiudiFinestreProva();
        EXPECT_EQ(notes(NomeNotecard(0)), QString::fromLatin1(c.rtf));
    }
}

// In the notebook the refused page is the one box that stays as stored; the facing page is written as ever.
TEST_F(PagineRegistrate, PaginaDelNotebookRifiutataAccantoAUnaScritta) {
    const PaginaRifiutata c = PagineRifiutate().front();
    registraNotes(NomePaginaNotebook(3, 6), c.rtf);
    auto* w = dynamic_cast<NOTES*>(MostraFinestra(QStringLiteral("NOTES")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    w->vaiA(3, 7);
    ASSERT_EQ(banco.messaggi().size(), 1u);
    EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8(c.motivo));
    EXPECT_TRUE(w->RichTextBox1()->isReadOnly());
    EXPECT_FALSE(w->RichTextBox2()->isReadOnly());
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("z"));
    banco.digita(QStringLiteral("RichTextBox2"), QStringLiteral("Sette"));
    w->sfoglia(true);
    w->sfoglia(false);
    EXPECT_EQ(w->RichTextBox2()->toPlainText(), "Sette");
    w->close();
    ChiudiFinestreProva();
    EXPECT_EQ(notes(NomePaginaNotebook(3, 6)), QString::fromLatin1(c.rtf));
    EXPECT_TRUE(notes(NomePaginaNotebook(3, 7)).contains(QLatin1String("Sette")));
}

// The same on an agenda day: a key, another day by the scroll bar's arrow and back, the format buttons, the
// search landing on it, the window closed.
TEST_F(PagineRegistrate, GiornoRifiutatoRestaComE) {
    const QDate giorno(2024, 3, 15);
    const int numero = NumeroGiorno(giorno);
    for (const PaginaRifiutata& c : PagineRifiutate()) {
        SCOPED_TRACE(c.caso);
        registraAgenda(numero, c.rtf);
        auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
        ASSERT_NE(w, nullptr);
        BancoProva banco(*w, servizi);
        servizi.messaggi.clear();
        w->HPScroll()->setValue(numero);
        ASSERT_EQ(w->CSCalendar1()->selectedDate(), giorno);
        ASSERT_EQ(banco.messaggi().size(), 1u);
        EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8(c.motivo));
        EXPECT_EQ(banco.messaggi().back().titolo, "Agenda");
        EXPECT_TRUE(w->RichTextBox1()->isReadOnly());
        EXPECT_EQ(w->RichTextBox1()->toPlainText(), QString::fromUtf8(c.mostrato));
        MotivoNelBox(w->RichTextBox1(), c);
        Tasti(banco);
        banco.premi(QStringLiteral("XPButton202"));
        EXPECT_EQ(agenda(numero), QString::fromLatin1(c.rtf));

        // The arrows of the scroll bar: 30 days on, where a page is typed, and back.
        QScrollBar* barra = w->HPScroll();
        Clic(barra, QPoint(barra->width() - 3, barra->height() / 2));
        ASSERT_EQ(w->CSCalendar1()->selectedDate(), giorno.addDays(30));
        EXPECT_FALSE(w->RichTextBox1()->isReadOnly());
        EXPECT_TRUE(w->RichTextBox1()->placeholderText().isEmpty());
        banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("dopo"));
        Clic(barra, QPoint(3, barra->height() / 2));
        ASSERT_EQ(w->CSCalendar1()->selectedDate(), giorno);
        EXPECT_EQ(banco.messaggi().size(), 2u);
        EXPECT_TRUE(w->RichTextBox1()->isReadOnly());
        Tasti(banco);
        // The search that lands on the page shows it as the calendar does.
        w->CSCalendar1()->setSelectedDate(giorno.addDays(-1));
        w->text1()->setText(QStringLiteral("x"));
        banco.premi(QStringLiteral("XPButton2012"));
        EXPECT_EQ(w->CSCalendar1()->selectedDate(), giorno);
        EXPECT_TRUE(w->RichTextBox1()->isReadOnly());
        Tasti(banco);
        w->close();
        ChiudiFinestreProva();
        EXPECT_EQ(agenda(numero), QString::fromLatin1(c.rtf));
        EXPECT_TRUE(agenda(numero + 30).contains(QLatin1String("dopo")));
    }
}

// A page that would not open again is not stored over the one before: told once while it stays so, and stored
// again once it opens.
TEST_F(PagineRegistrate, PaginaCheNonSiRiaprirebbeNonERegistrata) {
    registraNotes(NomeNotecard(0), PaginaConImmagini(0, "prima"));
    NOTES2::ultimaSchedaNotes() = 0;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    const QString prima = notes(NomeNotecard(0));
    w->RichTextBox1()->setPlainText(QString::fromLatin1(QByteArray("ab ").repeated(70000)));
    ASSERT_EQ(banco.messaggi().size(), 1u);
    EXPECT_EQ(banco.ultimoMessaggio(),
              "La pagina non è stata registrata perché non si potrebbe riaprire (paragrafo troppo lungo): quella "
              "registrata prima resta com'è.");
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("x"));
    EXPECT_EQ(banco.messaggi().size(), 1u);
    EXPECT_EQ(notes(NomeNotecard(0)), prima);

    w->RichTextBox1()->setPlainText(QStringLiteral("corta"));
    EXPECT_TRUE(notes(NomeNotecard(0)).contains(QLatin1String("corta")));
    EXPECT_EQ(banco.messaggi().size(), 1u);
}

// An ordinary notebook page and an agenda day with pasted pictures open again whole.
TEST_F(PagineRegistrate, PagineConImmaginiSiRiaprono) {
    auto* notebook = dynamic_cast<NOTES*>(MostraFinestra(QStringLiteral("NOTES")));
    ASSERT_NE(notebook, nullptr);
    notebook->vaiA(1, 3);
    BancoProva libro(*notebook, servizi);
    libro.digita(QStringLiteral("RichTextBox2"), QStringLiteral("Fornitore nuovo "));
    Incolla(notebook->RichTextBox2(), Verde());
    Incolla(notebook->RichTextBox2(), Verde());
    libro.digita(QStringLiteral("RichTextBox2"), QStringLiteral(" visto"));
    notebook->close();
    ChiudiFinestreProva();
    notebook = dynamic_cast<NOTES*>(MostraFinestra(QStringLiteral("NOTES")));
    ASSERT_NE(notebook, nullptr);
    notebook->vaiA(1, 3);
    EXPECT_EQ(notebook->RichTextBox2()->toPlainText(), QStringLiteral("Fornitore nuovo \uFFFC\uFFFC visto"));
    EXPECT_EQ(ImmaginiMostrate(*notebook->RichTextBox2()->document()), 2);
    EXPECT_FALSE(notebook->RichTextBox2()->isReadOnly());

    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    const QDate giorno(2024, 6, 3);
    w->CSCalendar1()->setSelectedDate(giorno);
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Riunione "));
    Incolla(w->RichTextBox1(), Verde());
    w->HPScroll()->setValue(NumeroGiorno(giorno) + 30);
    w->HPScroll()->setValue(NumeroGiorno(giorno));
    EXPECT_EQ(w->RichTextBox1()->toPlainText(), QStringLiteral("Riunione \uFFFC"));
    EXPECT_EQ(ImmaginiMostrate(*w->RichTextBox1()->document()), 1);
    EXPECT_FALSE(w->RichTextBox1()->isReadOnly());
    EXPECT_TRUE(servizi.messaggi.empty());
}

// The read-back before a save counts the points of the pictures as the page's load does: what it lets through
// opens whole, what the load would show without its pictures it refuses for the same cap.
TEST(PaginaRiletta, PuntiDelleImmaginiContatiComeAlCaricamento) {
    const auto png = [](int larghezza, int altezza) {
        QImage immagine(larghezza, altezza, QImage::Format_Mono);
        immagine.fill(0);
        QByteArray dati;
        QBuffer b(&dati);
        b.open(QIODevice::WriteOnly);
        immagine.save(&b, "PNG");
        return "{\\pict\\pngblip " + dati.toHex() + "}";
    };
    const LimitiDocumento l;
    const struct {
        const char* caso;
        QByteArray immagini;
        LimiteSuperato atteso;
        bool caricata;  // the load is compared too
    } casi[] = {
        {"ordinarie", png(300, 200).repeated(3), LimiteSuperato::Nessuno, true},
        {"una troppo grande", png(8000, int(l.pixelImmagineMassimi / 8000) + 1), LimiteSuperato::PixelImmagine, true},
        {"troppe insieme", png(5000, 9000).repeated(int(l.pixelImmaginiMassimi / 45000000) + 1),
         LimiteSuperato::PixelImmagini, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const QByteArray rtf = "{\\rtf1\\ansi " + c.immagini + "testo}";
        LimiteSuperato superato = LimiteSuperato::Nessuno;
        EXPECT_EQ(PaginaRtfRileggibile(rtf, &superato), c.atteso == LimiteSuperato::Nessuno);
        EXPECT_EQ(superato, c.atteso);
        if (!c.caricata) continue;
        QTextEdit box;
        LimiteSuperato caricamento = LimiteSuperato::Nessuno;
        EXPECT_EQ(CaricaRtfNellaPagina(box, QString::fromLatin1(rtf), &caricamento),
                  c.atteso == LimiteSuperato::Nessuno ? EsitoPaginaMostrata::Intera : EsitoPaginaMostrata::Parziale);
        EXPECT_EQ(caricamento, c.atteso);
    }
}

}  // namespace
}  // namespace plimo::prova
