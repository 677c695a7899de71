// The keys every window answers alike through the kit's filter of the application: Enter presses the focused
// button and, in a dialog, no other one unless the window made it its default; Tab and Shift+Tab leave a one-line
// field whatever keys it refuses, while a grid's cell editor and a text box keep Tab as their own.
#include "banco_prova.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Refuses every key, Tab included, as a field filtering its keys carelessly would.
class RifiutaTutto : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::KeyPress; }
};

struct Dialogo : QDialog {
    QLineEdit* campo = new QLineEdit(this);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), this);
    QPushButton* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    int premuti = 0;
    Dialogo() {
        campo->setObjectName(QStringLiteral("campo"));
        ok->setObjectName(QStringLiteral("ok"));
        annulla->setObjectName(QStringLiteral("annulla"));
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : {static_cast<QWidget*>(campo), static_cast<QWidget*>(ok), static_cast<QWidget*>(annulla)})
            l->addWidget(w);
        connect(ok, &QPushButton::clicked, this, [this] { ++premuti; });
        connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    }
};

TEST(Tastiera, InvioPremeIlPulsanteConIlFuocoENessunAltro) {
    AssicuraApplicazioneFinestre();
    ServiziProva servizi;
    {
        Dialogo d;
        BancoProva banco(d, servizi);
        banco.scrivi("campo", "x").tasto("campo", Qt::Key_Return);
        EXPECT_EQ(d.premuti, 0);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(banco.tab("campo", 1).value(1), "ok");
        banco.tasto("ok", Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(d.premuti, 1);
        banco.tasto("ok", Qt::Key_Return, Qt::ControlModifier);  // not Enter alone
        EXPECT_EQ(d.premuti, 1);
        ASSERT_EQ(banco.tab("ok", 1).value(1), "annulla");
        banco.tasto("annulla", Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.isVisible());
    }
    // A window that made a button its default keeps Enter from its fields for it.
    Dialogo d;
    d.ok->setDefault(true);
    BancoProva banco(d, servizi);
    banco.scrivi("campo", "x").tasto("campo", Qt::Key_Return);
    EXPECT_EQ(d.premuti, 1);
}

// A tool button that takes the focus (a window's own small button, not the main toolbar's) obeys the same rule:
// Enter presses it once, held down no more, and never the dialog's default beside it.
TEST(Tastiera, InvioSulPulsanteStrumentoConIlFuocoPremeSoloQuello) {
    AssicuraApplicazioneFinestre();
    ServiziProva servizi;
    Dialogo d;
    d.ok->setDefault(true);
    auto* strumento = new QToolButton(&d);
    strumento->setObjectName(QStringLiteral("strumento"));
    strumento->setText(QStringLiteral("..."));
    strumento->setFocusPolicy(Qt::StrongFocus);
    d.layout()->addWidget(strumento);
    int premuto = 0;
    QObject::connect(strumento, &QToolButton::clicked, &d, [&] { ++premuto; });
    BancoProva banco(d, servizi);
    d.activateWindow();
    prova::MossaVerso(strumento, Qt::TabFocusReason);
    ASSERT_EQ(banco.fuoco(), strumento);

    banco.tasto("strumento", Qt::Key_Return);
    EXPECT_EQ(premuto, 1);
    banco.tasto("strumento", Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(premuto, 2);
    EXPECT_EQ(d.premuti, 0);  // the default button beside it is not pressed
    EXPECT_TRUE(d.isVisible());
    // Held down: the keyboard's repeats press nothing more, and reach no default either.
    QKeyEvent ripetuto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(strumento, &ripetuto);
    EXPECT_EQ(premuto, 2);
    EXPECT_EQ(d.premuti, 0);
    // Not Enter alone: the key goes its way.
    banco.tasto("strumento", Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(premuto, 2);
}

TEST(Tastiera, TabEsceDaUnCampoCheFiltraITasti) {
    AssicuraApplicazioneFinestre();
    ServiziProva servizi;
    QWidget finestra;
    auto* l = new QVBoxLayout(&finestra);
    const char* nomi[] = {"primo", "filtrato", "ultimo"};
    for (const char* n : nomi) {
        auto* c = new QLineEdit(&finestra);
        c->setObjectName(QLatin1String(n));
        l->addWidget(c);
    }
    finestra.findChild<QLineEdit*>("filtrato")->installEventFilter(new RifiutaTutto(&finestra));
    auto* griglia = new QTableWidget(2, 2, &finestra);
    griglia->setObjectName(QStringLiteral("griglia"));
    l->addWidget(griglia);
    auto* note = new QTextEdit(&finestra);
    note->setObjectName(QStringLiteral("note"));
    l->addWidget(note);
    BancoProva banco(finestra, servizi);

    EXPECT_EQ(banco.tab("primo", 2), QStringList({"primo", "filtrato", "ultimo"}));
    banco.tasto("ultimo", Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(banco.fuoco()->objectName(), "filtrato");
    banco.tasto("filtrato", Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(banco.fuoco()->objectName(), "primo");
    banco.digita("filtrato", "a");
    EXPECT_EQ(banco.testo("filtrato"), "");  // its other keys stay refused

    // A cell being edited: Tab moves to the next cell of the grid.
    for (int colonna = 0; colonna < 2; ++colonna) griglia->setItem(0, colonna, new QTableWidgetItem);
    griglia->setCurrentCell(0, 0);
    griglia->setFocus();
    griglia->editItem(griglia->item(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(editor, &tab);
    EXPECT_EQ(griglia->currentColumn(), 1);
    EXPECT_TRUE(griglia->hasFocus() || griglia->isAncestorOf(QApplication::focusWidget()));
    // A text box takes Tab as a character.
    note->setFocus();
    QApplication::sendEvent(note, &tab);
    EXPECT_EQ(banco.fuoco(), note);
    EXPECT_EQ(note->toPlainText(), "\t");
}

}  // namespace
