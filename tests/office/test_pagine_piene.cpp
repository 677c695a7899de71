// A page too large to be written at every key (a picture of megabytes pasted into it) is left alone while the
// keys run and written once they pause, and for certain when the box loses the focus, another card or day is
// shown, or the window closes; it is then prepared, read back and written apart from the window, which goes on
// meanwhile, even while the write waits for a file another workstation holds, and closes without waiting for it.
// A change that would not open again is told when the page is written, and leaving the page asks. A small page
// is written at every key. A card filled up to the file's cap refuses the next letter, whatever key brings it,
// and is stored and opened again whole.
#include "banco_prova.h"
#include "pagine_prova.h"
#include "tasti_prova.h"
#include "archive/blocchi.h"
#include "archive/record_manager.h"
#include "archive/scritture_in_sottofondo.h"
#include "base/messaggio.h"
#include "cartella_prova.h"
#include "finestre_chiuse_prova.h"
#include "servizi_prova.h"
#include "common/ui/registro_finestre.h"
#include "common/ui/editor_ricco.h"
#include "office/agenda.h"
#include "office/limiti_documento.h"
#include "office/notes.h"
#include "office/pagina_rileggibile.h"
#include "office/rtf.h"
#include "office/ui/AGENDA.h"
#include "office/ui/NOTES2.h"
#include "office/ui/libro_notes.h"
#include "office/ui/peso_documento.h"
#include "office/ui/registrazione_pagina.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QClipboard>
#include <QEventLoop>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <sqlite3.h>

#include <thread>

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

// The writes made apart done, and what they leave to the window told.
void ScrittureConcluse() {
    AttendiScritture();
    QCoreApplication::processEvents();
}

// Another workstation holding the installation file's write lock (`nn` and `gg` are there) in a transaction of
// its own, on a connection of its own: it reads what is stored, may write a notecard of its own, and lets go.
class FileTenutoAltrove {
public:
    explicit FileTenutoAltrove(const QString& file) {
        EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~FileTenutoAltrove() { rilascia(false); }
    QString notecard(const QString& nome) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "SELECT testoRtf FROM nn WHERE _nome = ?1", -1, &st, nullptr);
        const QByteArray n = nome.toUtf8();
        sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        QString testo;
        if (sqlite3_step(st) == SQLITE_ROW)
            testo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return testo;
    }
    void scriviNotecard(const QString& nome, const QString& testo) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "UPDATE nn SET testoRtf = ?2 WHERE _nome = ?1", -1, &st, nullptr);
        const QByteArray n = nome.toUtf8(), t = testo.toUtf8();
        sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }
    void rilascia(bool conferma) {
        if (!db_) return;
        sqlite3_exec(db_, conferma ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

// What is on the clipboard pasted with Ctrl+V into `box`.
void IncollaNelBox(QTextEdit* box, QMimeData* dati) {
    QGuiApplication::clipboard()->setMimeData(dati);
    box->setFocus();
    QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(box, &incolla);
    QCoreApplication::processEvents();
}

// The caps of the word processor's documents, which a notecard keeps too.
const LimitiDocumento kCapiPagine;

class PaginePiene : public ConPagine {
protected:
    // The notecards open next time on the first card, as for every other test.
    void TearDown() override {
        ConPagine::TearDown();
        NOTES2::ultimaSchedaNotes() = 0;
    }
};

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

// A change a large page could not open again with (made by the program, past the editor's own caps) is found
// when the page is written: at a pause it is told, and when the day is left at once the check is awaited there;
// nothing of it is stored over the day, and another day asks first.
TEST_F(PaginePiene, GiornoRifiutatoQuandoSiScrive) {
    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    const QDate giorno(2024, 6, 3);
    w->CSCalendar1()->setSelectedDate(giorno);
    IncollaFoto(w->RichTextBox1());
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral(" Riunione"));
    EXPECT_TRUE(agenda(NumeroGiorno(giorno)).isEmpty());
    Pausa();
    const QString scritta = agenda(NumeroGiorno(giorno));
    EXPECT_TRUE(scritta.contains(QLatin1String("Riunione")));

    const QString troppo = QString(QStringLiteral("ab ")).repeated(LimitiPagina().caratteriParagrafoMassimi / 3 + 1);
    QTextDocument& documento = *w->RichTextBox1()->document();
    const int fine = documento.characterCount() - 1;
    const auto allungata = [&] {
        QTextCursor cursore(&documento);
        cursore.movePosition(QTextCursor::End);
        cursore.insertText(troppo);
    };
    allungata();
    Pausa();
    ScrittureConcluse();
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_TRUE(servizi.messaggi.back().testo.startsWith(QStringLiteral("La pagina non è stata registrata")));
    EXPECT_EQ(agenda(NumeroGiorno(giorno)), scritta);
    servizi.risposte = {risposta::No};
    w->CSCalendar1()->setSelectedDate(giorno.addDays(1));
    EXPECT_EQ(w->CSCalendar1()->selectedDate(), giorno);
    EXPECT_EQ(servizi.messaggi.size(), 2u);

    // Left as soon as it is made: the check is awaited, told, and the question asked before the day is left.
    QTextCursor tolta(&documento);
    tolta.setPosition(fine);
    tolta.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    tolta.removeSelectedText();
    Pausa();
    ScrittureConcluse();
    servizi.messaggi.clear();
    allungata();
    servizi.risposte = {risposta::No};
    w->CSCalendar1()->setSelectedDate(giorno.addDays(1));
    EXPECT_EQ(w->CSCalendar1()->selectedDate(), giorno);
    ASSERT_EQ(servizi.messaggi.size(), 2u);
    EXPECT_TRUE(servizi.messaggi.front().testo.startsWith(QStringLiteral("La pagina non è stata registrata")));
    ScrittureConcluse();
    EXPECT_EQ(agenda(NumeroGiorno(giorno)), scritta);
    EXPECT_EQ(servizi.messaggi.size(), 2u);
}

// While another workstation holds the file the notecards are stored in, the write of a large card waits for it
// apart from the window: keys go on meanwhile, the window closes without waiting, and once the file is let go
// (after the other workstation wrote that very card) the card is stored whole with its last change, the last
// writer's. Letting go of the archives waits for that write.
TEST_F(PaginePiene, ScrittaMentreLaFinestraVaAvanti) {
    NOTES2::ultimaSchedaNotes() = 0;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Prima "));
    const QString piccola = notes(NomeNotecard(0));
    IncollaFoto(w->RichTextBox1());

    FileTenutoAltrove altrove(cartella.file(QStringLiteral("plimo.db")));
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral(" durante"));
    Pausa();
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral(" e dopo"));
    EXPECT_EQ(w->RichTextBox1()->toPlainText(), QStringLiteral("Prima \uFFFC durante e dopo"));
    EXPECT_EQ(altrove.notecard(NomeNotecard(0)), piccola);
    EXPECT_TRUE(w->close());
    ChiudiFinestreProva();
    EXPECT_EQ(altrove.notecard(NomeNotecard(0)), piccola);
    altrove.scriviNotecard(NomeNotecard(0), QStringLiteral("{\\rtf1 altrove}"));

    std::thread lascia([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        altrove.rilascia(true);
    });
    ChiudiGestoreArchivi();
    lascia.join();
    FileTenutoAltrove dopo(cartella.file(QStringLiteral("plimo.db")));
    const QString scritta = dopo.notecard(NomeNotecard(0));
    dopo.rilascia(false);
    EXPECT_TRUE(scritta.contains(QLatin1String("durante e dopo")));
    EXPECT_TRUE(PaginaRileggibile(scritta.toLatin1()));
    ScrittureConcluse();
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
}

// A write made apart that finds the file still held when its wait is over is told once, and the page waits to be
// written again: it is when the card is left, once the file is free.
TEST_F(PaginePiene, ScritturaFallitaDettaERifatta) {
    const int attesa = attesaBloccoMs();
    attesaBloccoMs() = 100;
    NOTES2::ultimaSchedaNotes() = 0;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    IncollaFoto(w->RichTextBox1());
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral(" rifatta"));
    {
        FileTenutoAltrove altrove(cartella.file(QStringLiteral("plimo.db")));
        Pausa();
        ScrittureConcluse();
        EXPECT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_FALSE(altrove.notecard(NomeNotecard(0)).contains(QLatin1String("rifatta")));
    }
    attesaBloccoMs() = attesa;
    ClicDelMouse(w->vaTabPro1(), w->vaTabPro1()->tabRect(1).center());
    ASSERT_EQ(w->vaTabPro1()->currentIndex(), 1);
    EXPECT_TRUE(notes(NomeNotecard(0)).contains(QLatin1String("rifatta")));
    ScrittureConcluse();
    EXPECT_EQ(servizi.messaggi.size(), 1u);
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

// A paste refused beyond a cap leaves the card as it was, and nothing of it is written again, neither at once nor
// at the pause: what another workstation wrote to the card meanwhile stays. The next key writes the card.
TEST_F(PaginePiene, PassoRifiutatoNonScriveLaScheda) {
    NOTES2::ultimaSchedaNotes() = 0;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    const QString mezza(LimitiDocumento().caratteriParolaMassimi * 3 / 4, QLatin1Char('a'));
    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral("Appunto "));
    QTextEdit* box = w->RichTextBox1();
    box->insertPlainText(mezza);
    ASSERT_TRUE(notes(NomeNotecard(0)).contains(mezza));
    {
        FileTenutoAltrove altrove(cartella.file(QStringLiteral("plimo.db")));
        altrove.scriviNotecard(NomeNotecard(0), QStringLiteral("{\\rtf1 altrove}"));
        altrove.rilascia(true);
    }

    auto* dati = new QMimeData;
    dati->setText(mezza);  // joined to the word before it, longer than a word may be
    QGuiApplication::clipboard()->setMimeData(dati);
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    const int beep = servizi.beep_;
    QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(box, &incolla);
    EXPECT_EQ(servizi.beep_, beep + 1);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Appunto ") + mezza);
    Pausa();
    ScrittureConcluse();
    EXPECT_EQ(notes(NomeNotecard(0)), QStringLiteral("{\\rtf1 altrove}"));

    banco.digita(QStringLiteral("RichTextBox1"), QStringLiteral(" fine"));
    EXPECT_TRUE(notes(NomeNotecard(0)).contains(QLatin1String(" fine")));
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
}

// A notecard with two photographs (within the pictures' caps) filled with Chinese and Greek lines up to the file
// cap: a Chinese letter from an input method and a "€" with AltGr are refused there, naming the file; the card
// left for another, and the window closed, the page is stored without a word and opens again whole.
TEST_F(PaginePiene, SchedaPienaDiCineseRegistrataERiaperta) {
    NOTES2::ultimaSchedaNotes() = 4;
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* box = w->RichTextBox1();
    auto* editor = qobject_cast<EditorRicco*>(box);
    ASSERT_NE(editor, nullptr);
    QStringList rifiuti;
    QObject::connect(editor, &EditorRicco::rifiutato, box, [&](const QString& m) { rifiuti << m; });
    banco.digita(QStringLiteral("RichTextBox1"), QString::fromUtf8("Cantiere 工地 "));
    for (quint32 i = 0; i < 2; ++i) {
        auto* foto = new QMimeData;
        foto->setData(QStringLiteral("image/png"), PngDiRumore(2300, i + 11, 100));
        IncollaNelBox(box, foto);
    }
    ASSERT_TRUE(rifiuti.isEmpty()) << rifiuti.join(", ").toStdString();
    ASSERT_EQ(box->toPlainText().count(QChar::ObjectReplacementCharacter), 2);
    const QTextDocument& doc = *box->document();
    qint64 resto = kCapiPagine.byteMassimi - PesoFileDelDocumento(doc).misura();
    ASSERT_GT(resto, 300000);
    // Lines of Chinese and Greek, each letter written in eight or six bytes, pasted up to a little less than the
    // cap; then single Chinese letters by the input method until one is refused.
    const QString riga = QString::fromUtf8("中文字符测试 αβγδεζ ").repeated(400);
    const int righe = int((resto - 3000) / (ByteTestoRtf(riga) + 64));
    auto* testo = new QMimeData;
    testo->setText(QStringLiteral("\n") + QStringList(righe, riga).join(QLatin1Char('\n')));
    IncollaNelBox(box, testo);
    ASSERT_TRUE(rifiuti.isEmpty()) << rifiuti.join(", ").toStdString();
    // Then letters of one byte each, up to a few Chinese letters from the cap.
    resto = kCapiPagine.byteMassimi - PesoFileDelDocumento(doc).misura();
    ASSERT_GT(resto, 100);
    ASSERT_LT(resto, 70000);
    QString lettere;
    for (qint64 i = 0; i < resto - 60; ++i) lettere += i % 10 == 9 ? QLatin1Char(' ') : QLatin1Char('a');
    testo = new QMimeData;
    testo->setText(lettere);
    IncollaNelBox(box, testo);
    ASSERT_TRUE(rifiuti.isEmpty()) << rifiuti.join(", ").toStdString();
    box->moveCursor(QTextCursor::End);
    for (int i = 0; i < 20 && rifiuti.isEmpty(); ++i) {
        QInputMethodEvent immissione;
        immissione.setCommitString(QString::fromUtf8("字"));
        QCoreApplication::sendEvent(box, &immissione);
    }
    ASSERT_EQ(rifiuti, QStringList({"file troppo grande"}));
    Premi(box, 0x20ac, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("€"));
    EXPECT_EQ(rifiuti.size(), 2);
    const QString piena = box->toPlainText();
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
    w->vaTabPro1()->setCurrentIndex(5);
    EXPECT_TRUE(w->close());
    ChiudiFinestreProva();
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
    w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    w->vaTabPro1()->setCurrentIndex(4);
    EXPECT_TRUE(w->RichTextBox1()->toPlainText() == piena);
    EXPECT_FALSE(w->RichTextBox1()->isReadOnly());
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
}

}  // namespace
}  // namespace plimo::prova
