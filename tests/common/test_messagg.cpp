// The message window: what each type shows, how the window sizes itself to the text, the answers of its
// buttons and of its close box, and what it does when it loads. Never shown modally here.
#include "common/ui/messagg.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/servizi_qt.h"
#include "servizi_prova.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <tuple>

namespace plimo {
namespace {

// Builds message windows from a text, a numeric type and a title, then reads back their child
// widgets by object name, their geometry and their result code. Widgets need a running
// QApplication, so SetUp fails fatally without one and the test body is then skipped. The test
// services are a member, created anew with the fixture for each test, so the beep count starts
// afresh and the services exist before a window is built. Windows are shown with show() where a
// test needs them visible, so control returns at once and keys and clicks can be sent from the
// test itself.
class MessaggTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    }

    prova::ServiziProva servizi_;
};

// Gives null when no button has that name. The match is case sensitive: "command1" is written
// small, "Command2" and "Command3" with a capital.
QPushButton* pulsante(MESSAGG& m, const char* nome) { return m.findChild<QPushButton*>(QString::fromLatin1(nome)); }
QLabel* label1(MESSAGG& m) { return m.findChild<QLabel*>(QStringLiteral("Label1")); }

// The buttons that are shown, in tab order.
QStringList pulsantiInOrdine(MESSAGG& m) {
    QStringList nomi;
    // The focus chain is a ring, so the walk ends when it comes back to the window. isHidden() is
    // used because isVisible() would be false for every child of a window not yet shown.
    for (QWidget* w = m.nextInFocusChain(); w != &m; w = w->nextInFocusChain())
        if (qobject_cast<QPushButton*>(w) && !w->isHidden()) nomi << w->objectName();
    return nomi;
}

QStringList iconeVisibili(MESSAGG& m) {
    QStringList nomi;
    for (int i = 1; i <= 4; ++i) {
        auto* immagine = m.findChild<QLabel*>(QStringLiteral("Image%1").arg(i));
        if (immagine && !immagine->isHidden()) nomi << immagine->objectName();
    }
    return nomi;
}

// A single line that measures at least `twips` in the window's font.
QString rigaLarga(int twips) {
    // Measures a hundred x in a probe window and scales from that, so the result follows the font
    // in use. If the hundred took 9000 twips, asking for 3000 gives 3000 * 100 / 9000 = 33, plus
    // 1: 34 letters, or 3060 twips. The 1 makes up for the integer division, which rounds down.
    const QString campione(100, u'x');
    MESSAGG sonda(campione, 64, QString());
    const int cento = sonda.larghezzaRigheTwips();
    return QString(twips * 100 / cento + 1, u'x');
}

void premi(QWidget* w, int tasto) {
    QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier);
    // sendEvent delivers before it returns, so the caller can check the outcome without running
    // the event loop. A key the widget ignores passes on to its parent, which is how Esc on a
    // button reaches the window.
    QCoreApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, tasto, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &su);
}

TEST_F(MessaggTest, TypeDecidesButtonsFocusAndIcon) {
    struct Caso {
        int tipo;
        QStringList pulsanti;  // shown, in tab order: the first has the focus
        QString icona;
    };
    // For 292 and 308 "Command3" comes first, so the focus starts on "NO" and an Enter pressed
    // without thinking does not confirm.
    const QStringList ok{"command1"}, siNo{"Command2", "Command3"}, noSi{"Command3", "Command2"};
    const Caso casi[] = {
        {16, ok, "Image4"},   {48, ok, "Image1"},    {64, ok, "Image2"},    {4, siNo, "Image3"},
        {36, siNo, "Image3"}, {292, noSi, "Image3"}, {308, noSi, "Image1"},
        // Any other type keeps the window as drawn.
        {0, ok, "Image1"},    {32, ok, "Image1"},    {256, ok, "Image1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        MESSAGG m(QStringLiteral("Testo"), c.tipo, QString());
        EXPECT_EQ(pulsantiInOrdine(m), c.pulsanti);
        // focusWidget() names the child that will take the focus even while the window is not
        // shown; hasFocus() would need an active window.
        ASSERT_NE(m.focusWidget(), nullptr);
        EXPECT_EQ(m.focusWidget()->objectName(), c.pulsanti.front());
        EXPECT_EQ(iconeVisibili(m), QStringList{c.icona});
    }
    MESSAGG m(QStringLiteral("Testo"), 4, QString());
    EXPECT_EQ(pulsante(m, "command1")->text(), "OK");
    EXPECT_EQ(pulsante(m, "Command2")->text(), "SI");
    EXPECT_EQ(pulsante(m, "Command3")->text(), "NO");
}

TEST_F(MessaggTest, WidthClassFollowsLongestLine) {
    struct Caso {
        int twips;
        int classe;
        bool centrato;
    };
    // The rows stand on both sides of each threshold, and the threshold itself belongs to the
    // wider class: 6749 is class 0, 6750 is class 1. Centring is a separate limit inside class 0,
    // at 2800.
    const Caso casi[] = {{0, 0, true},       {2799, 0, true},  {2800, 0, false},  {6749, 0, false},
                         {6750, 1, false},   {17999, 1, false}, {18000, 2, false}, {26999, 2, false},
                         {27000, 3, false},  {90000, 3, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.twips);
        const FormatoMessaggio f = formatoPerLarghezza(c.twips);
        EXPECT_EQ(f.classe, c.classe);
        EXPECT_EQ(f.centrato, c.centrato);
    }
    struct Classe {
        int twips, finestra, testo, alto;
    };
    // One width from the inside of each class. The text height does not grow with the class: 480,
    // 300, 360, 240.
    for (const Classe& c : {Classe{3000, 4665, 3375, 480}, Classe{7000, 6675, 5295, 300},
                            Classe{19000, 8895, 7575, 360}, Classe{28000, 11115, 9855, 240}}) {
        const FormatoMessaggio f = formatoPerLarghezza(c.twips);
        EXPECT_EQ(f.larghezzaFinestra, c.finestra);
        EXPECT_EQ(f.larghezzaTesto, c.testo);
        EXPECT_EQ(f.altoTesto, c.alto);
    }
}

TEST_F(MessaggTest, WindowSizesItselfToTheText) {
    // Short: the text is centred across the whole window.
    {
        MESSAGG m(QStringLiteral("Fatto"), 64, QString());
        // The window is never shown here, so the layout has to be told to place the children
        // before their positions are read.
        m.layout()->activate();
        EXPECT_TRUE(m.formato().centrato);
        EXPECT_EQ(m.width(), m.px(4665));
        EXPECT_EQ(m.height(), m.px(2145));
        EXPECT_EQ(label1(m)->x(), 0);
        EXPECT_EQ(label1(m)->width(), m.width());
        EXPECT_TRUE(label1(m)->alignment() & Qt::AlignHCenter);
    }
    // Longer texts: one class each, the label at its left edge beside the icon.
    struct Caso {
        int twips, classe, finestra, testo;
    };
    for (const Caso& c : {Caso{3000, 0, 4665, 3375}, Caso{7000, 1, 6675, 5295}, Caso{19000, 2, 8895, 7575},
                          Caso{28000, 3, 11115, 9855}}) {
        SCOPED_TRACE(c.twips);
        // The line may come out slightly wider than asked, so the widths above lie well below the
        // next threshold: 3000 against 6750, 7000 against 18000.
        MESSAGG m(rigaLarga(c.twips), 48, QString());
        m.layout()->activate();
        EXPECT_EQ(m.formato().classe, c.classe);
        EXPECT_FALSE(m.formato().centrato);
        EXPECT_EQ(m.width(), m.px(c.finestra));
        EXPECT_EQ(label1(m)->x(), m.px(960));
        EXPECT_EQ(label1(m)->width(), m.px(c.testo));
        EXPECT_TRUE(label1(m)->alignment() & Qt::AlignLeft);
        // The buttons stay centred.
        const QPushButton* ok = pulsante(m, "command1");
        // Centres are halves of whole pixels, so an odd width can shift them by a fraction; hence
        // the tolerance of one pixel.
        EXPECT_NEAR(ok->x() + ok->width() / 2.0, m.width() / 2.0, 1.0);
    }
}

TEST_F(MessaggTest, LineBreaksOfEveryKindAndLongestLineDecides) {
    const QString lunga = rigaLarga(19000);
    MESSAGG sola(lunga, 48, QString());
    // Mixes the three kinds of break. "\r\n" has to count as one, or an empty line would appear
    // between the long line and "altra".
    MESSAGG righe(QStringLiteral("breve\r") + lunga + QStringLiteral("\r\naltra\nultima"), 48, QString());
    EXPECT_EQ(righe.larghezzaRigheTwips(), sola.larghezzaRigheTwips());
    EXPECT_EQ(righe.formato().classe, 2);
    EXPECT_EQ(label1(righe)->text(), QStringLiteral("breve\n") + lunga + QStringLiteral("\naltra\nultima"));
}

// The box's lines as its label lays them out.
QStringList RigheMostrate(const QLabel* l) {
    QTextLayout disposizione(l->text(), l->font());
    QTextOption opzione;
    opzione.setWrapMode(QTextOption::WordWrap);
    disposizione.setTextOption(opzione);
    QStringList righe;
    disposizione.beginLayout();
    for (QTextLine r = disposizione.createLine(); r.isValid(); r = disposizione.createLine()) {
        // The width has to be set before the line's length is read and before the next line is
        // created, since it decides how much text the line takes.
        r.setLineWidth(l->contentsRect().width());
        // The positions refer to the label's own text, so the piece is cut out first and U+2060,
        // the invisible word joiner that forbids a break, is removed only afterwards.
        righe << l->text().mid(r.textStart(), r.textLength()).remove(QChar(0x2060)).trimmed();
    }
    disposizione.endLayout();
    return righe;
}

TEST_F(MessaggTest, AWordWithASlashIsNeverBrokenAfterTheSlash) {
    const QString domanda = QStringLiteral("Sono state trovate n. 1 registrazione/i. Si vogliono annullare?");
    MESSAGG m(domanda, 292, QStringLiteral("Attenzione"));
    const QStringList righe = RigheMostrate(label1(m));
    // Without a wrap the check on the slashes below would pass without testing anything.
    EXPECT_GT(righe.size(), 1);
    // Joining with blanks gives back the question only if each break fell on a blank: a break
    // inside "registrazione/i" would add one.
    EXPECT_EQ(righe.join(u' '), domanda);
    for (const QString& r : righe) EXPECT_FALSE(r.endsWith(u'/')) << r.toStdString();
}

// The question before a file is replaced never leaves the path's leading separator alone at the end of a line:
// a path too long for one line breaks after a later separator, and no line runs past the box.
TEST_F(MessaggTest, APathBreaksOnlyAfterOneOfItsLaterSeparators) {
    for (const QString& file : {QStringLiteral("/home/mario/Documenti/Lettere/circolari/clienti/2024/dicembre/"
                                              "auguri_ai_clienti_e_ai_fornitori_della_ditta.pdf"),
                               QStringLiteral("/tmp/lettera.pdf"),
                               QStringLiteral("C:\\Documenti\\Lettere\\circolari\\clienti\\2024\\dicembre\\"
                                              "auguri_ai_clienti_e_ai_fornitori_della_ditta.pdf")}) {
        SCOPED_TRACE(file.toStdString());
        const QString domanda = QString::fromUtf8("Il file %1 esiste già. Sostituirlo?").arg(file);
        MESSAGG m(domanda, 292, QStringLiteral("Salva"));
        const QLabel* l = label1(m);
        QStringList righe = RigheMostrate(l);
        // U+200B has no width and marks a place where a line may break. It is taken out so that
        // the endings, the widths and the joined text are compared on the visible characters
        // alone.
        for (QString& r : righe) r.remove(QChar(0x200B));
        // A break may fall on a blank, which is trimmed away, or inside the path, where there is
        // none, so both sides are compared without blanks.
        EXPECT_EQ(righe.join(QString()).remove(u' '), QString(domanda).remove(u' '));
        for (const QString& r : righe) {
            EXPECT_FALSE(r.endsWith(QStringLiteral(" /")) || r.endsWith(QStringLiteral(" C:\\"))) << r.toStdString();
            EXPECT_LE(l->fontMetrics().horizontalAdvance(r), l->contentsRect().width()) << r.toStdString();
        }
        // Only the two long paths have to wrap; "/tmp/lettera.pdf" has 16 characters and may stay
        // on one line.
        if (file.size() > 40) {
            EXPECT_GT(righe.size(), 1);
        }
    }
}

TEST_F(MessaggTest, ManyLinesGrowTheWindowInsteadOfHidingThem) {
    QStringList righe;
    for (int i = 1; i <= 12; ++i) righe << QStringLiteral("Riga %1").arg(i);
    MESSAGG m(righe.join(u'\r'), 48, QString());
    m.layout()->activate();
    EXPECT_GT(m.height(), m.px(2145));
    QLabel* l = label1(m);
    // Measures the height the wrapped text needs at the label's real width; the rectangle is over
    // a million pixels high so that it sets no limit of its own.
    const int necessaria = l->fontMetrics()
                               .boundingRect(QRect(0, 0, l->width(), 1 << 20), Qt::TextWordWrap, l->text())
                               .height();
    EXPECT_GE(l->contentsRect().height(), necessaria);
    EXPECT_LE(l->geometry().bottom(), pulsante(m, "command1")->geometry().top());
}

TEST_F(MessaggTest, EmptyTitleShowsApplicationTitle) {
    // The display name belongs to the whole process, so it is saved here and put back at the end
    // for the tests that follow.
    const QString prima = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Plimo"));
    // Only an empty title is replaced: one made of blanks is kept as it is, not trimmed.
    for (const auto& [titolo, atteso] : {std::pair<QString, QString>{"", "Plimo"}, {"   ", "   "},
                                         {"ATTENZIONE", "ATTENZIONE"}}) {
        MESSAGG m(QStringLiteral("Testo"), 48, titolo);
        EXPECT_EQ(m.windowTitle(), atteso);
    }
    QGuiApplication::setApplicationDisplayName(prima);
}

TEST_F(MessaggTest, TheWholeCaptionFitsTheTitleBar) {
    const QString prima = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Plimo"));
    const QString lungo = QString::fromUtf8("Attenzione - Confermare solo se si è sicuri dell'operazione richiesta");
    struct Caso {
        QString testo, titolo;
        int tipo;
        int larghezzaDisegnata;  // twips; 0: the caption decides
    };
    for (const Caso& c : {Caso{QStringLiteral("Fatto"), QStringLiteral("Errore"), 48, 4665},
                          Caso{QStringLiteral("Fatto"), lungo, 292, 0},
                          Caso{QString::fromUtf8("Viene cancellato solo una riga di registrazione di prima nota senza "
                                                 "effettuare l'aggiornamento dei valori contabili del piano dei conti e "
                                                 "senza annullare l'eventuale movimento iva. Cancellare la registrazione?"),
                               lungo, 292, 0}}) {
        SCOPED_TRACE(c.titolo.toStdString());
        MESSAGG m(c.testo, c.tipo, c.titolo);
        m.layout()->activate();
        EXPECT_GE(m.width(), kit::LarghezzaTitolo(&m, m.windowTitle()));
        if (c.larghezzaDisegnata) {
            EXPECT_EQ(m.width(), m.px(c.larghezzaDisegnata));  // a short caption keeps the drawn width
        }
        // The buttons stay centred, the text inside the window.
        const QPushButton* primo = pulsante(m, c.tipo == 292 ? "Command2" : "command1");
        const QPushButton* ultimo = pulsante(m, c.tipo == 292 ? "Command3" : "command1");
        // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the true
        // edge. With "OK" alone both pointers are the same button and this is its own centre.
        EXPECT_NEAR((primo->x() + ultimo->geometry().right() + 1) / 2.0, m.width() / 2.0, 1.0);
        EXPECT_LE(label1(m)->geometry().right(), m.width());
    }
    QGuiApplication::setApplicationDisplayName(prima);
}

TEST_F(MessaggTest, ButtonsAnswerAndCloseTheWindow) {
    struct Caso {
        int tipo;
        const char* pulsante;
        int risposta;
    };
    for (const Caso& c : {Caso{16, "command1", 1}, Caso{64, "command1", 1}, Caso{36, "Command2", 6},
                          Caso{36, "Command3", 7}, Caso{308, "Command2", 6}, Caso{308, "Command3", 7}}) {
        SCOPED_TRACE(c.pulsante);
        MESSAGG m(QStringLiteral("Domanda?"), c.tipo, QString());
        m.show();
        // click() runs the handlers before it returns, so the answer and the closing can be
        // checked on the next lines.
        pulsante(m, c.pulsante)->click();
        EXPECT_EQ(m.result(), c.risposta);
        EXPECT_FALSE(m.isVisible());
    }
    // Enter acts on the button with the focus: "NO" for a confirmation.
    for (const auto& [tipo, risposta] : {std::pair{292, 7}, std::pair{36, 6}, std::pair{48, 1}}) {
        SCOPED_TRACE(tipo);
        MESSAGG m(QStringLiteral("Domanda?"), tipo, QString());
        m.show();
        premi(m.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(m.result(), risposta);
        EXPECT_FALSE(m.isVisible());
    }
}

// Esc closes a question as its close box does, with no answer (0: neither Yes nor No, so no caller runs what a
// Yes would); a message with "OK" alone stays until it is answered.
TEST_F(MessaggTest, EscClosesAQuestionWithoutAnswerAndLeavesAMessage) {
    for (const auto& [tipo, chiude] : {std::pair{4, true}, std::pair{36, true}, std::pair{292, true},
                                       std::pair{308, true}, std::pair{16, false}, std::pair{48, false},
                                       std::pair{64, false}}) {
        SCOPED_TRACE(tipo);
        MESSAGG m(QStringLiteral("Domanda?"), tipo, QString());
        m.show();
        // A dialog's result starts at 0, so without another value set first the check for 0 would
        // pass even if closing had left the result alone.
        m.setResult(99);
        premi(m.focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(m.isVisible(), !chiude);
        if (chiude) {
            EXPECT_EQ(m.result(), 0);
            continue;
        }
        // Sent to the window itself too, so that staying open does not depend on the button
        // holding the key back.
        premi(&m, Qt::Key_Escape);
        EXPECT_TRUE(m.isVisible());
        EXPECT_TRUE(m.close());
        EXPECT_EQ(m.result(), 0);
    }
    // The close box of a question answers 0 too.
    MESSAGG m(QStringLiteral("Domanda?"), 292, QString());
    m.show();
    m.setResult(99);
    EXPECT_TRUE(m.close());
    EXPECT_EQ(m.result(), 0);
}

// The button that Enter would press shows its focus as soon as the box opens, before any Tab: drawn otherwise
// than the same button without the focus.
TEST_F(MessaggTest, TheFocusedButtonShowsItsFocusFromTheStart) {
    for (const auto& [tipo, conFuoco, senza] : {std::tuple{292, "Command3", "Command2"},
                                                 std::tuple{36, "Command2", "Command3"},
                                                 std::tuple{48, "command1", ""}}) {
        SCOPED_TRACE(tipo);
        MESSAGG m(QStringLiteral("Domanda?"), tipo, QString());
        m.show();
        m.activateWindow();
        // hasFocus() is true only in the active window, so the window is made active and the
        // pending events are run before the check.
        QApplication::setActiveWindow(&m);
        QCoreApplication::processEvents();
        QPushButton* primo = pulsante(m, conFuoco);
        ASSERT_TRUE(primo->hasFocus());
        QStyleOptionButton opzione;
        opzione.initFrom(primo);
        EXPECT_TRUE(opzione.state & QStyle::State_HasFocus);
        // A style may draw the focus frame only with this state, which Qt normally gives a window
        // once the keyboard has moved the focus. No key has been pressed here, so the window has
        // to bring it about itself.
        EXPECT_TRUE(opzione.state & QStyle::State_KeyboardFocusChange);
        const QImage conIlFuoco = primo->grab().toImage();
        // The focus moved away by the program (not by a click, which hides a focus frame): the button is drawn
        // without it.
        if (*senza)
            pulsante(m, senza)->setFocus(Qt::OtherFocusReason);
        else
            primo->clearFocus();
        QCoreApplication::processEvents();
        ASSERT_FALSE(primo->hasFocus());
        // Comparing the two pictures proves that the focus is really drawn, which the state flags
        // alone do not.
        EXPECT_NE(primo->grab().toImage(), conIlFuoco);
        m.close();
    }
}

TEST_F(MessaggTest, LoadBeepsAndClearsTheBusyPointer) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt keeps override cursors on a stack, so two are set: a window that restored only one would
    // leave the other in place.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MESSAGG m(QStringLiteral("Testo"), 48, QString());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(servizi_.beep_, 1);
}

TEST_F(MessaggTest, BackgroundPictureFromTheHook) {
    const auto rosso = [] {
        // Builds a new window at each call, because the source may change between one call and the
        // next.
        MESSAGG m(QStringLiteral("Testo"), 48, QString());
        return m.grab().toImage().pixelColor(2, 2) == QColor(Qt::red);
    };
    EXPECT_FALSE(rosso());
    MESSAGG::impostaFonteSfondo([] {
        QPixmap p(8, 8);
        p.fill(Qt::red);
        return p;
    });
    EXPECT_TRUE(rosso());
    // The source is set on the class, not on a window, so it would stay in force for windows built
    // by later tests.
    MESSAGG::impostaFonteSfondo(nullptr);
}

TEST_F(MessaggTest, BusyPointerIsAStateNotACount) {
    ServiziQt qt;
    qt.puntatoreAttesa(true);
    // Asked for twice and given up once: a wrapper that pushed a cursor at each call would still
    // show the wait pointer after the single false below.
    qt.puntatoreAttesa(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    qt.puntatoreAttesa(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace plimo
