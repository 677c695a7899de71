// A picture that does not fit on the line of the text before it starts the next line, right below that text:
// the text's line keeps the height of its letters. The page a user pasted pictures into after a word (a notecard
// holding "X" and then photographs wider than the box) opens on the word and the first picture below it, not on
// a white band as tall as the picture, whichever editor shows it: a notecard after a change of card, an agenda's
// day after a change of day, a note of a customer. The page itself is stored as it was, pictures and sizes; the
// word processor lays its text out as it prints it.
#include "banco_prova.h"
#include "pagine_prova.h"
#include "common/ui/editor_ricco.h"
#include "common/ui/impaginazione_pagina.h"
#include "office/rtf.h"
#include "office/ui/AGENDA.h"
#include "office/ui/NOTES2.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/documento_qt.h"
#include "office/ui/pagina_rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextOption>

#include <vector>

namespace plimo::prova {
namespace {

// A red picture of `lati` as a pasted one is stored: its PNG, shown at its own size.
Pezzo FotoRossa(QSize lati) {
    QImage foto(lati, QImage::Format_RGB32);
    foto.fill(qRgb(230, 10, 10));
    Pezzo z;
    z.tipo = Pezzo::Tipo::Immagine;
    QBuffer b(&z.immagine);
    b.open(QIODevice::WriteOnly);
    foto.save(&b, "PNG");
    z.larghezza = qRound(lati.width() * TwipPerPixel);
    z.altezza = qRound(lati.height() * TwipPerPixel);
    return z;
}

Pezzo TestoACapo(const QString& testo) {
    Pezzo z;
    z.testo = testo;
    return z;
}

// The user's card: "X" (or the words `prima`), pictures wider than any box, then a paragraph of text.
DocumentoTesto PaginaDellUtente(const QString& prima = QStringLiteral("X")) {
    DocumentoTesto d;
    Blocco primo;
    primo.paragrafo.pezzi = {TestoACapo(prima), FotoRossa({1500, 1400}), FotoRossa({1500, 1400})};
    Blocco secondo;
    secondo.paragrafo.pezzi = {TestoACapo(QStringLiteral("αβγδ ").repeated(300))};
    d.blocchi = {primo, secondo};
    return d;
}

// How far below the top of its paragraph each picture of the box's page stands, in the order of the text.
std::vector<qreal> CimeDelleImmagini(const QTextEdit& box) {
    box.document()->documentLayout()->documentSize();  // laid out whole
    std::vector<qreal> cime;
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                for (int i = 0; i < it.fragment().length(); ++i)
                    cime.push_back(b.layout()->lineForTextPosition(it.fragment().position() + i - b.position()).y());
    return cime;
}

// The page's first picture stands within a line of text from the top of its paragraph: right below the text
// before it, or beside it.
void ImmagineSottoLaRiga(const QTextEdit& box) {
    const std::vector<qreal> cime = CimeDelleImmagini(box);
    ASSERT_FALSE(cime.empty());
    EXPECT_LT(cime.front(), 40) << "a band above the picture";
}

// The rows of the box's top third that show the picture's red, as the box paints itself.
int RigheRosseInAlto(QTextEdit& box) {
    const QImage vista = box.viewport()->grab().toImage();
    int righe = 0;
    for (int y = 0; y < vista.height() / 3; ++y) {
        const QRgb p = vista.pixel(vista.width() / 2, y);
        righe += qRed(p) > 200 && qGreen(p) < 60;
    }
    return righe;
}

class ImmaginiACapo : public ConPagine {
protected:
    const QString rtf = QString::fromLatin1(ScriviRtf(PaginaDellUtente()));
};

TEST_F(ImmaginiACapo, SchedaDopoIlCambioDiScheda) {
    ASSERT_FALSE(ApriPagineNotes());
    ASSERT_FALSE(RegistraPaginaNotes(NomeNotecard(1), rtf, false));
    ChiudiPagineNotes();
    NOTES2::ultimaSchedaNotes() = 0;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    auto* box = w->findChild<QTextEdit*>(QStringLiteral("RichTextBox1"));
    auto* schede = w->findChild<QTabBar*>(QStringLiteral("vaTabPro1"));
    ASSERT_TRUE(box && schede);
    ClicDelMouse(schede, schede->tabRect(1).center());
    ASSERT_EQ(schede->currentIndex(), 1);
    ImmagineSottoLaRiga(*box);
    EXPECT_GT(RigheRosseInAlto(*box), box->viewport()->height() / 4);
    // A box made narrower, then wider than the pictures (the first then beside the text): each picture still
    // stands within a line of the text, as tall as it is.
    for (const int larghezza : {box->width() / 2, 1700}) {
        const int prima = box->viewport()->width();
        w->resize(w->width() - box->width() + larghezza, w->height());
        QCoreApplication::processEvents();
        ASSERT_NE(box->viewport()->width(), prima);
        ImmagineSottoLaRiga(*box);
        const std::vector<qreal> cime = CimeDelleImmagini(*box);
        EXPECT_GE(cime.at(1) - cime.at(0), 1399);  // the lines stand on whole points
    }
    EXPECT_TRUE(servizi.messaggi.empty());
}

// Words that end in a sign no line may break after (an opening bracket or quote, a non-breaking space) before
// a picture wider than the box: the picture still stands right below them when the card is shown (the sign it
// cannot be parted from may stand on a line of its own, the line being broken anywhere there).
TEST_F(ImmaginiACapo, DopoUnSegnoCheNonSpezzaLaRiga) {
    const QString prime[] = {QStringLiteral("Vedi ("), QStringLiteral("Vedi \""), QStringLiteral("Vedi \u00ab"),
                             QStringLiteral("Scontrino:\u00a0")};
    ASSERT_FALSE(ApriPagineNotes());
    for (int i = 0; i < 4; ++i)
        ASSERT_FALSE(RegistraPaginaNotes(NomeNotecard(i + 1), QString::fromLatin1(ScriviRtf(PaginaDellUtente(prime[i]))), false));
    ChiudiPagineNotes();
    NOTES2::ultimaSchedaNotes() = 0;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    auto* schede = w->findChild<QTabBar*>(QStringLiteral("vaTabPro1"));
    ASSERT_NE(schede, nullptr);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(prime[i].toStdString());
        ClicDelMouse(schede, schede->tabRect(i + 1).center());
        ASSERT_EQ(schede->currentIndex(), i + 1);
        ImmagineSottoLaRiga(*w->RichTextBox1());
        EXPECT_GT(RigheRosseInAlto(*w->RichTextBox1()), w->RichTextBox1()->viewport()->height() / 5);
    }
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(ImmaginiACapo, AgendaDopoIlCambioDiGiorno) {
    const int giorno = NumeroGiorno(QDate::currentDate()) + 30;
    {
        PagineAgenda pagine;
        ASSERT_FALSE(pagine.apri());
        QString prima;
        ASSERT_FALSE(pagine.mostra(giorno, prima));
        ASSERT_FALSE(pagine.registra(QStringLiteral("X"), rtf));
    }
    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    QScrollBar* giorni = w->HPScroll();
    ClicDelMouse(giorni, QPoint(giorni->width() - 4, giorni->height() / 2));
    ASSERT_EQ(giorni->value(), giorno);
    ImmagineSottoLaRiga(*w->RichTextBox1());
    EXPECT_TRUE(servizi.messaggi.empty());
}

// The note of a customer is shown by its editor as every stored page is; stored again, it is the page it was,
// and shown again it is stored the same.
TEST_F(ImmaginiACapo, NotaPaginaRegistrataComEra) {
    EditorRicco nota;
    nota.resize(600, 400);
    nota.show();
    ASSERT_TRUE(nota.mostraPagina(rtf, QStringLiteral("Note")));
    ImmagineSottoLaRiga(nota);
    QString registrata;
    ASSERT_TRUE(nota.paginaDaRegistrare(registrata, QStringLiteral("Note")));
    DocumentoTesto letta;
    ASSERT_TRUE(LeggiRtf(registrata.toLatin1(), letta));
    ASSERT_EQ(letta.blocchi.size(), 2);
    const auto& pezzi = letta.blocchi[0].paragrafo.pezzi;
    ASSERT_EQ(pezzi.size(), 3);
    for (int i : {1, 2}) EXPECT_EQ(pezzi[i], PaginaDellUtente().blocchi[0].paragrafo.pezzi[i]);
    ASSERT_TRUE(nota.mostraPagina(registrata, QStringLiteral("Note")));
    QString ancora;
    ASSERT_TRUE(nota.paginaDaRegistrare(ancora, QStringLiteral("Note")));
    EXPECT_EQ(ancora, registrata);
}

// A picture narrower than the box, after a line of text it does not fit beside, keeps its size on the next line
// and stands right below the text; one that fits stands beside it.
TEST_F(ImmaginiACapo, ImmagineStrettaATuttaMisura) {
    EditorRicco nota;
    nota.resize(600, 400);
    nota.show();
    DocumentoTesto d;
    d.blocchi = {Blocco{}};
    d.blocchi[0].paragrafo.pezzi = {TestoACapo(QStringLiteral("x").repeated(60)), FotoRossa({300, 300}),
                                    TestoACapo(QStringLiteral("y")), FotoRossa({100, 100})};
    ASSERT_TRUE(nota.mostraPagina(QString::fromLatin1(ScriviRtf(d)), QStringLiteral("Note")));
    ImmagineSottoLaRiga(nota);
    const std::vector<qreal> cime = CimeDelleImmagini(nota);
    ASSERT_EQ(cime.size(), 2);
    EXPECT_EQ(cime[1], cime[0]);
    const QTextBlock b = nota.document()->begin();
    const QTextLine riga = b.layout()->lineAt(1);
    EXPECT_GE(riga.height(), 300);
    EXPECT_LT(riga.height(), 310);
}

// The word processor lays its pages out as the toolkit does: as it prints them, whatever the editor shows.
TEST_F(ImmaginiACapo, ElaboratoreDiTestiComePrima) {
    EditorScrittura testo;
    testo.resize(600, 400);
    testo.show();
    ASSERT_TRUE(RiempiDocumento(*testo.document(), PaginaDellUtente()));
    QTextDocument stampa;
    stampa.setDefaultFont(testo.document()->defaultFont());
    stampa.setTextWidth(testo.document()->textWidth());
    ASSERT_TRUE(RiempiDocumento(stampa, PaginaDellUtente()));
    stampa.documentLayout()->documentSize();
    EXPECT_EQ(CimeDelleImmagini(testo).front(), stampa.begin().layout()->lineAt(1).y());
    EXPECT_GT(CimeDelleImmagini(testo).front(), 1000);
}

// The pages' layout on a box 300 points wide, in either way of breaking lines: a picture too wide for the line
// of the words before it stands right below them (their line as tall as its letters), where the line may break
// before it; one after a bracket, in a box that breaks lines only between words, stays beside it; a small picture
// on a later line of words, more words after it, keeps its height there.
TEST(ImpaginazionePagina, ImmagineSottoOAccantoAlleParole) {
    const struct {
        const char* caso;
        QTextOption::WrapMode modo;
        QString prima;
        int lato;
        bool sotto;  // the picture starts a line of its own, right below the words
        QString dopo;
    } casi[] = {
        {"a letter, between words", QTextOption::WordWrap, QStringLiteral("X"), 400, true, {}},
        {"a letter, anywhere", QTextOption::WrapAtWordBoundaryOrAnywhere, QStringLiteral("X"), 400, true, {}},
        {"a bracket, between words", QTextOption::WordWrap, QStringLiteral("Vedi ("), 400, false, {}},
        {"a bracket, anywhere", QTextOption::WrapAtWordBoundaryOrAnywhere, QStringLiteral("Vedi ("), 400, true, {}},
        {"a small one on the second line", QTextOption::WordWrap, QStringLiteral("parola ").repeated(8), 40, false,
         QStringLiteral(" parola").repeated(30)},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        QTextDocument doc;
        ImpostaImpaginazionePagina(doc, true);
        QTextOption opzione = doc.defaultTextOption();
        opzione.setWrapMode(caso.modo);
        doc.setDefaultTextOption(opzione);
        doc.setTextWidth(300);
        QImage foto(caso.lato, caso.lato, QImage::Format_RGB32);
        foto.fill(Qt::red);
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("foto")), foto);
        QTextCursor c(&doc);
        c.insertText(caso.prima);
        QTextImageFormat f;
        f.setName(QStringLiteral("foto"));
        f.setWidth(caso.lato);
        f.setHeight(caso.lato);
        c.insertImage(f);
        c.insertText(caso.dopo);
        doc.documentLayout()->documentSize();
        const QTextLayout* righe = doc.begin().layout();
        const QTextLine riga = righe->lineForTextPosition(int(caso.prima.size()));
        ASSERT_TRUE(riga.isValid());
        EXPECT_GE(riga.height(), caso.lato) << "the picture's line as tall as the picture";
        if (caso.sotto) {
            EXPECT_EQ(riga.textStart(), int(caso.prima.size()));
            EXPECT_LT(righe->lineAt(riga.lineNumber() - 1).height(), 40) << "a band above the picture";
        } else {
            EXPECT_LT(riga.textStart(), int(caso.prima.size()));
        }
    }
}

}  // namespace
}  // namespace plimo::prova
