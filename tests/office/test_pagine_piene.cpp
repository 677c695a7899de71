// A page too large to be written at every key (a picture of megabytes pasted into it) is written once the keys
// pause, and for certain when the box loses the focus, another card or day is shown, or the window closes; a
// change refused after changes still waiting writes those first. A small page is written at every key.
#include "banco_prova.h"
#include "pagine_prova.h"
#include "base/messaggio.h"
#include "cartella_prova.h"
#include "finestre_chiuse_prova.h"
#include "servizi_prova.h"
#include "common/ui/registro_finestre.h"
#include "office/agenda.h"
#include "office/notes.h"
#include "office/pagina_rileggibile.h"
#include "office/ui/AGENDA.h"
#include "office/ui/NOTES2.h"
#include "office/ui/libro_notes.h"
#include "office/ui/registrazione_pagina.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QClipboard>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace plimo::prova {
namespace {

// A picture of noise whose PNG bytes, written as RTF, pass the size of a page written at every key.
const QByteArray& FotoGrande() {
    static const QByteArray png = [] {
        QImage foto(860, 860, QImage::Format_RGB888);
        QRandomGenerator caso(7);
        for (int y = 0; y < foto.height(); ++y) {
            auto* riga = foto.scanLine(y);
            for (int i = 0; i < foto.bytesPerLine(); ++i) riga[i] = uchar(caso.generate());
        }
        QByteArray dati;
        QBuffer b(&dati);
        b.open(QIODevice::WriteOnly);
        foto.save(&b, "PNG");
        return dati;
    }();
    return png;
}

void IncollaFoto(QWidget* box) {
    auto* dati = new QMimeData;
    dati->setData(QStringLiteral("image/png"), FotoGrande());
    QGuiApplication::clipboard()->setMimeData(dati);
    box->setFocus();
    QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(box, &incolla);
    QCoreApplication::processEvents();
}

// The events of a pause of the keys, a little longer than the one a large page waits for.
void Pausa() {
    QEventLoop attesa;
    QTimer::singleShot(RegistrazionePagina::PausaPrimaDiScrivere + 300, &attesa, &QEventLoop::quit);
    attesa.exec();
}

class PaginePiene : public ConPagine {};

// A notecard: written at every key while small; with the photo, at the focus leaving the box, at a pause of
// the keys, at another card; the card beside it made large too is written when the window closes.
TEST_F(PaginePiene, NotecardScrittaAllaPausaEUscendo) {
    NOTES2::ultimaSchedaNotes() = 0;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Appunto "));
    const QString piccola = notes(NomeNotecard(0));
    ASSERT_TRUE(piccola.contains(QLatin1String("Appunto ")));

    IncollaFoto(w->RichTextBox1());
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral(" visto"));
    ASSERT_EQ(w->RichTextBox1()->toPlainText(), QStringLiteral("Appunto \uFFFC visto"));
    EXPECT_EQ(notes(NomeNotecard(0)), piccola);
    w->RichTextBox1()->clearFocus();
    QString scritta = notes(NomeNotecard(0));
    EXPECT_TRUE(scritta.contains(QLatin1String("visto")));
    EXPECT_GT(scritta.size(), RegistrazionePagina::CaratteriScrittiSubito);
    EXPECT_TRUE(PaginaRileggibile(scritta.toLatin1()));

    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("!"));
    EXPECT_FALSE(notes(NomeNotecard(0)).contains(QLatin1String("visto!")));
    Pausa();
    EXPECT_TRUE(notes(NomeNotecard(0)).contains(QLatin1String("visto!")));

    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("?"));
    w->vaTabPro1()->setCurrentIndex(1);
    ASSERT_EQ(w->vaTabPro1()->currentIndex(), 1);
    EXPECT_TRUE(notes(NomeNotecard(0)).contains(QLatin1String("visto!?")));

    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Accanto "));
    EXPECT_TRUE(notes(NomeNotecard(1)).contains(QLatin1String("Accanto ")));
    IncollaFoto(w->RichTextBox1());
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("chiusa"));
    EXPECT_FALSE(notes(NomeNotecard(1)).contains(QLatin1String("chiusa")));
    EXPECT_TRUE(w->close());
    ChiudiFinestreProva();
    EXPECT_TRUE(notes(NomeNotecard(1)).contains(QLatin1String("chiusa")));
    EXPECT_TRUE(servizi.messaggi.empty());
}

// A change refused while changes of a large page wait: those are written, then the refusal is told, and the
// page stays unsaved (another day asks).
TEST_F(PaginePiene, GiornoRifiutatoDopoModificheInAttesa) {
    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    const QDate giorno(2024, 6, 3);
    w->CSCalendar1()->setSelectedDate(giorno);
    IncollaFoto(w->RichTextBox1());
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral(" Riunione"));
    EXPECT_TRUE(agenda(NumeroGiorno(giorno)).isEmpty());

    QTextCursor cursore(w->RichTextBox1()->document());
    cursore.movePosition(QTextCursor::End);
    cursore.insertText(QString(QStringLiteral("ab ")).repeated(LimitiPagina().caratteriParagrafoMassimi / 3 + 1));
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_TRUE(servizi.messaggi.back().testo.startsWith(QStringLiteral("La pagina non è stata registrata")));
    const QString scritta = agenda(NumeroGiorno(giorno));
    EXPECT_TRUE(scritta.contains(QLatin1String("Riunione")));
    EXPECT_FALSE(scritta.contains(QLatin1String("ab ab")));

    servizi.risposte = {risposta::No};
    w->CSCalendar1()->setSelectedDate(giorno.addDays(1));
    EXPECT_EQ(w->CSCalendar1()->selectedDate(), giorno);
    EXPECT_EQ(servizi.messaggi.size(), 2u);
    EXPECT_EQ(agenda(NumeroGiorno(giorno)), scritta);
}

// An agenda day made large is written when another day is shown.
TEST_F(PaginePiene, GiornoScrittoCambiandoGiorno) {
    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    const QDate giorno(2024, 6, 3);
    w->CSCalendar1()->setSelectedDate(giorno);
    IncollaFoto(w->RichTextBox1());
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral(" Riunione"));
    EXPECT_TRUE(agenda(NumeroGiorno(giorno)).isEmpty());
    w->CSCalendar1()->setSelectedDate(giorno.addDays(1));
    EXPECT_TRUE(agenda(NumeroGiorno(giorno)).contains(QLatin1String("Riunione")));
    EXPECT_TRUE(w->RichTextBox1()->toPlainText().isEmpty());
    EXPECT_TRUE(servizi.messaggi.empty());
}

// A Backspace is a measured step, whose change the card stores once the step ends: closing the window before
// the events run stores it all the same.
TEST_F(PaginePiene, PassoNonAncoraRegistratoScrittoAllaChiusura) {
    NOTES2::ultimaSchedaNotes() = 0;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Appunto"));
    ASSERT_TRUE(notes(NomeNotecard(0)).contains(QLatin1String("Appunto")));
    QTextEdit* box = w->RichTextBox1();
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QKeyEvent indietro(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &indietro);
    ASSERT_EQ(box->toPlainText(), QStringLiteral("Appunt"));
    EXPECT_TRUE(w->close());
    ChiudiFinestreProva();
    const QString scritta = notes(NomeNotecard(0));
    EXPECT_TRUE(scritta.contains(QLatin1String("Appunt"))) << scritta.toStdString();
    EXPECT_FALSE(scritta.contains(QLatin1String("Appunto")));
}

}  // namespace
}  // namespace plimo::prova
