// How the program's windows tell that a field was left or entered, the ways in and out that are not
// Tab (a right click and its menu, a double click on a title bar, two windows each with a date
// typed in part, a window closed while a date refuses, keys typed right after Alt+R, the taxable amount of an
// invoice's grid), and the neighbours that must stay (a date still refused by Tab, a button acting once the date
// is corrected).
#include "finestre_date_prova.h"

#include "common/ui/campi/campo_data.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include <string>

namespace plimo {
namespace {

using prova::Mani;

const std::string Rifiuto = "La data inserita non è valida; ";

class GestiFinestre : public prova::OgniDataProva {
protected:
    // The window `nome` opened and its date `campo` entered by Tab, `cifre` typed: the field, or nullptr.
    CampoData* DataInParte(QWidget*& finestra, const char* nome, const char* campo, const QString& cifre) {
        finestra = Apri(QLatin1String(nome));
        if (!finestra) return nullptr;
        auto* data = finestra->findChild<CampoData*>(QLatin1String(campo));
        if (!data || !TabDentro(data)) return nullptr;
        Mani::Tasto(data, Qt::Key_A, Qt::ControlModifier);
        Mani::Tasto(data, Qt::Key_Backspace);
        Mani::Digita(data, cifre);
        return data;
    }
    static void ClicDestro(QWidget* w, QPoint punto) {
        Mani::Mouse(w, punto, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 2000);
        Mani::Mouse(w, punto, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton);
        prova::elabora();
    }
    // A point of the title bar of `finestra`'s MDI child.
    static QPoint Titolo(QWidget* bordo) { return QPoint(bordo->width() / 2, 8); }
    static std::string Fuoco() {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName().toStdString() + " (" + f->metaObject()->className() + ")" : "none";
    }
    static QMenu* MenuAperto() {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) return m;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) return m;
        return nullptr;
    }
};

// A right click on another field of the window, from a date typed in part: the press moves the focus out of a field
// that refuses, so it does not act - the date is refused once and keeps the focus, and no menu opens over the other
// field. The neighbour: a right click on the date itself, then Esc, leaves the date as typed and the caret where
// it stood.
TEST_F(GestiFinestre, ARightClickOnAnotherFieldFromAHalfTypedDateOpensNoMenu) {
    QWidget* finestra = nullptr;
    CampoData* data = DataInParte(finestra, "MCMG", "text3", QStringLiteral("15"));
    ASSERT_TRUE(data);
    auto* descrizione = finestra->findChild<QLineEdit*>(QStringLiteral("text4"));
    ASSERT_TRUE(descrizione);
    const size_t da = messaggi();
    ClicDestro(descrizione, descrizione->rect().center());
    QMenu* menu = MenuAperto();
    EXPECT_EQ(menu, nullptr) << "a menu opened over the field clicked";
    EXPECT_EQ(Detti(da), Rifiuto);
    EXPECT_TRUE(data->hasFocus()) << "with the menu open, the focus on " << Fuoco();
    if (menu) Mani::TastoA(menu, Qt::Key_Escape);
    prova::elabora();
    EXPECT_EQ(Detti(da), Rifiuto);
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(data->testo(), QStringLiteral("15/__/") + anno());

    // On the date itself: its menu, Esc, nothing told, nothing moved.
    Mani::Digita(data, QStringLiteral("15"));
    ASSERT_EQ(data->testo(), QStringLiteral("15/__/") + anno());
    const size_t poi = messaggi();
    ClicDestro(data, data->rect().center());
    if (QMenu* suo = MenuAperto()) Mani::TastoA(suo, Qt::Key_Escape);
    prova::elabora();
    EXPECT_EQ(Detti(poi), "");
    EXPECT_TRUE(data->hasFocus());
    Mani::Digita(data, QStringLiteral("03"));
    EXPECT_EQ(data->testo(), QStringLiteral("15/03/") + anno());
    Chiudi(finestra);
}

// A child window maximized by a double click on its title bar, then restored: no field is left or entered, the
// date typed in part stays as typed and the next digits go on from where the caret stood.
TEST_F(GestiFinestre, MaximizedAndRestoredAHalfTypedDateStaysAsTyped) {
    for (const char* nome : {"MCMG", "mcfv"}) {
        SCOPED_TRACE(nome);
        QWidget* finestra = nullptr;
        CampoData* data =
            DataInParte(finestra, nome, std::string(nome) == "MCMG" ? "text3" : "text1", QStringLiteral("15"));
        ASSERT_TRUE(data);
        QMdiSubWindow* bordo = SottoFinestraDi(finestra);
        ASSERT_TRUE(bordo);
        const size_t da = messaggi();
        Mani::Clic(bordo, Titolo(bordo), 2);
        EXPECT_TRUE(bordo->isMaximized());
        EXPECT_TRUE(data->hasFocus()) << "maximized, the focus on " << Fuoco();
        bordo->showNormal();  // the restore button of the menu bar
        prova::elabora();
        EXPECT_EQ(Detti(da), "");
        EXPECT_TRUE(data->hasFocus()) << "restored, the focus on " << Fuoco();
        EXPECT_EQ(data->testo(), QStringLiteral("15/__/") + anno());
        Mani::Digita(data, QStringLiteral("03"));
        EXPECT_EQ(data->testo(), QStringLiteral("15/03/") + anno());
        Chiudi(finestra);
    }
}

// Two windows side by side, each with a date typed in part, clicked back and forth on the dates, on the title bars
// and on the other window's date: nothing is told, both stay as typed. Then Tab in each: each refused once.
TEST_F(GestiFinestre, TwoWindowsWithHalfTypedDatesClickedBetween) {
    QWidget* a = nullptr;
    QWidget* b = nullptr;
    CampoData* da = DataInParte(a, "MCMG", "text3", QStringLiteral("15"));
    ASSERT_TRUE(da);
    CampoData* db = DataInParte(b, "mcfv", "text1", QStringLiteral("2"));
    ASSERT_TRUE(db);
    QMdiSubWindow* ba = SottoFinestraDi(a);
    QMdiSubWindow* bb = SottoFinestraDi(b);
    ba->setGeometry(0, 0, 660, 600);
    bb->setGeometry(665, 0, 660, 600);
    prova::elabora();
    const QString ta = QStringLiteral("15/__/") + anno(), tb = db->testo();
    ASSERT_TRUE(tb.startsWith(u'2')) << tb.toStdString();
    const size_t prima = messaggi();
    struct Passo {
        const char* nome;
        QWidget* dove;
        QPoint punto;
    };
    const Passo passi[] = {
        {"A's date", da, da->rect().center()},    {"B's date", db, db->rect().center()},
        {"A's title bar", ba, Titolo(ba)},        {"B's title bar", bb, Titolo(bb)},
        {"A's date again", da, Mani::Punto(da, 4)}, {"B's date again", db, Mani::Punto(db, 1)},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.nome);
        Mani::Clic(p.dove, p.punto);
        EXPECT_EQ(Detti(prima), "");
        EXPECT_EQ(da->testo(), ta);
        EXPECT_EQ(db->testo(), tb);
    }
    for (CampoData* d : {da, db}) {
        Riporta(d == da ? a : b);
        ASSERT_TRUE(d->hasFocus());
        const size_t ora = messaggi();
        Mani::Tasto(d, Qt::Key_Tab);
        prova::elabora();
        EXPECT_EQ(Detti(ora), Rifiuto);
        EXPECT_TRUE(d->hasFocus());
    }
    Chiudi(b);
    Chiudi(a);
}

// A date refused by Tab, then another window opened over it and closed by Esc or its close box: the focus coming
// back is no entry and no exit - no second message, the date as typed; Tab refuses it again; corrected, Tab leaves.
TEST_F(GestiFinestre, AWindowClosedOverARefusedDateLeavesItAsTyped) {
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "close box");
        QWidget* finestra = nullptr;
        CampoData* data = DataInParte(finestra, "MCMG", "text3", QStringLiteral("15"));
        ASSERT_TRUE(data);
        const size_t da = messaggi();
        Mani::Tasto(data, Qt::Key_Tab);
        prova::elabora();
        ASSERT_EQ(Detti(da), Rifiuto);
        QPointer<QWidget> altra = Apri(QStringLiteral("VISSCA"));
        ASSERT_TRUE(altra);
        if (esc) {
            Mani::Tasto(altra, Qt::Key_Escape);
        } else {
            SottoFinestraDi(altra)->close();
        }
        prova::elabora();
        if (altra && altra->isVisible()) Chiudi(altra);
        Riporta(finestra);
        EXPECT_EQ(Detti(da), Rifiuto);
        EXPECT_TRUE(data->hasFocus());
        EXPECT_EQ(data->testo(), QStringLiteral("15/__/") + anno());
        Mani::Tasto(data, Qt::Key_Tab);
        prova::elabora();
        EXPECT_EQ(Detti(da), Rifiuto + Rifiuto);
        EXPECT_TRUE(data->hasFocus());
        Mani::Digita(data, QStringLiteral("1503") + anno());
        Mani::Tasto(data, Qt::Key_Tab);
        prova::elabora();
        EXPECT_EQ(Detti(da), Rifiuto + Rifiuto);
        EXPECT_FALSE(data->hasFocus());
        Chiudi(finestra);
    }
}

// "Movimento generico" with no line: Alt+R registers (the window cleared, its kept date wholly selected) and the
// digits typed at once, with no pause, go into the date kept, never into the description just left.
TEST_F(GestiFinestre, KeysTypedRightAfterAltRInMovimentoGenerico) {
    QWidget* finestra = Apri(QStringLiteral("MCMG"));
    ASSERT_TRUE(finestra);
    auto* data = finestra->findChild<CampoData*>(QStringLiteral("text1"));
    auto* numero = finestra->findChild<QLineEdit*>(QStringLiteral("text2"));
    auto* descrizione = finestra->findChild<QLineEdit*>(QStringLiteral("text4"));
    ASSERT_TRUE(data && numero && descrizione);
    ASSERT_TRUE(TabDentro(data));
    Mani::Tasto(data, Qt::Key_A, Qt::ControlModifier);
    Mani::Digita(data, QStringLiteral("1501") + anno());
    ASSERT_TRUE(TabDentro(numero));
    Mani::Digita(numero, QStringLiteral("7"));
    ASSERT_TRUE(TabDentro(descrizione));
    Mani::Digita(descrizione, QStringLiteral("Apertura"));
    const size_t da = messaggi();
    Mani::Tasto(descrizione, Qt::Key_R, Qt::AltModifier, QStringLiteral("r"));
    Mani::Digita(descrizione, QStringLiteral("1601") + anno());
    prova::elabora();
    EXPECT_EQ(Detti(da), "");
    EXPECT_EQ(descrizione->text(), QString());
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(data->testo(), QStringLiteral("16/01/") + anno());
    Chiudi(finestra);
}

// The taxable amount of an invoice's row: another window brought in front and this one brought back by its title
// bar, or the window maximized, leaves nothing - the focus stays on the amount, not on the row's VAT code; Shift+Tab
// goes back where asked; Tab goes to the row's VAT code.
TEST_F(GestiFinestre, TheTaxableAmountIsNotLeftByAnotherWindowOrAMaximize) {
    for (const char* nome : {"mcfv", "mccv"}) {
        SCOPED_TRACE(nome);
        QWidget* finestra = Apri(QLatin1String(nome));
        ASSERT_TRUE(finestra);
        auto* imponibile = finestra->findChild<QLineEdit*>(QStringLiteral("imponibile(0)"));
        auto* codice = finestra->findChild<QLineEdit*>(QStringLiteral("codiva(0)"));
        ASSERT_TRUE(imponibile && codice);
        ASSERT_TRUE(TabDentro(imponibile));
        Mani::Digita(imponibile, QStringLiteral("200"));
        const size_t da = messaggi();
        QWidget* altra = Apri(QStringLiteral("VISSCA"));
        ASSERT_TRUE(altra);
        EXPECT_TRUE(altra->isAncestorOf(QApplication::focusWidget())) << "the other window opened, the focus on " << Fuoco();
        EXPECT_TRUE(imponibile->hasFocus() || !codice->hasFocus()) << Fuoco();
        QMdiSubWindow* bordo = SottoFinestraDi(finestra);
        Mani::Clic(bordo, Titolo(bordo));
        EXPECT_TRUE(imponibile->hasFocus()) << "focus on " << Fuoco();
        Mani::Clic(bordo, Titolo(bordo), 2);
        EXPECT_TRUE(imponibile->hasFocus()) << "focus on " << Fuoco();
        bordo->showNormal();
        prova::elabora();
        EXPECT_TRUE(imponibile->hasFocus()) << "focus on " << Fuoco();
        EXPECT_EQ(Detti(da), "");
        Mani::Tasto(imponibile, Qt::Key_Backtab, Qt::ShiftModifier);
        prova::elabora();
        EXPECT_FALSE(imponibile->hasFocus());
        EXPECT_FALSE(codice->hasFocus());
        ASSERT_TRUE(TabDentro(imponibile));
        Mani::Tasto(imponibile, Qt::Key_Tab);
        prova::elabora();
        EXPECT_TRUE(codice->hasFocus()) << "focus on " << Fuoco();
        Chiudi(altra);
        Chiudi(finestra);
    }
}

// Keys over a wholly selected date that are no digit, separator or editing key: each beeps and changes nothing, the
// date and its selection kept (the real keyboard entry, shortcuts looked up first).
TEST_F(GestiFinestre, KeysOtherThanADateOverASelectedDateAreRefused) {
    struct Caso {
        const char* nome;
        int tasto;
        Qt::KeyboardModifiers mod;
        const char* testo;
    };
    const Caso casi[] = {
        {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, "1"},
        {"Alt+1", Qt::Key_1, Qt::AltModifier, "1"},
        {"Meta+1", Qt::Key_1, Qt::MetaModifier, "1"},
        {"Ctrl+Shift+1", Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, "!"},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, ""},
        {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, ""},
        {"Ctrl+K", Qt::Key_K, Qt::ControlModifier, ""},
        {"Ctrl+U", Qt::Key_U, Qt::ControlModifier, ""},
        {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, " "},
        {"Space", Qt::Key_Space, Qt::NoModifier, " "},
        {"a", Qt::Key_A, Qt::NoModifier, "a"},
    };
    QWidget* finestra = nullptr;
    CampoData* data = DataInParte(finestra, "MCMG", "text3", QStringLiteral("15032024"));
    ASSERT_TRUE(data);
    data->impostaTesto(QStringLiteral("15/03/") + anno());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        data->selectAll();
        const int beep0 = beep();
        const size_t da = messaggi();
        Mani::Tasto(data, c.tasto, c.mod, QLatin1String(c.testo));
        prova::elabora();
        EXPECT_EQ(beep(), beep0 + 1);
        EXPECT_EQ(data->testo(), QStringLiteral("15/03/") + anno());
        EXPECT_EQ(data->selectedText(), data->testo());
        EXPECT_TRUE(data->hasFocus());
        EXPECT_EQ(Detti(da), "");
    }
    Chiudi(finestra);
}

}  // namespace
}  // namespace plimo
