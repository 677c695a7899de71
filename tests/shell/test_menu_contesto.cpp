// The edit context menu of every text field: a right click opens "PopMenu1" on the field, and its commands
// cut, copy, paste and select through the clipboard.
#include "finestre_prova.h"

#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/campo_parte.h"
#include "common/ui/menu_contesto.h"
#include "banco_prova.h"
#include "journal/ui/finestra_fattura.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTextEdit>
#include <QVBoxLayout>

namespace plimo {
namespace {

class MenuContestoTest : public prova::FinestreProva {
protected:
    void SetUp() override {
        FinestreProva::SetUp();
        InstallaMenuContesto();
        auto* l = new QVBoxLayout(finestra_);
        for (QWidget* w : {static_cast<QWidget*>(campo_), static_cast<QWidget*>(secondo_),
                           static_cast<QWidget*>(testo_), static_cast<QWidget*>(proprio_)})
            l->addWidget(w);
        proprio_->setContextMenuPolicy(Qt::CustomContextMenu);
        finestra_->show();
        QApplication::clipboard()->clear();
    }

    // A right click on `w` (on its viewport for a text box); the menu that opened, or nullptr.
    QMenu* clicDestro(QWidget* w) {
        QWidget* bersaglio = w;
        if (auto* t = qobject_cast<QTextEdit*>(w)) bersaglio = t->viewport();
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 3), bersaglio->mapToGlobal(QPoint(3, 3)));
        QCoreApplication::sendEvent(bersaglio, &e);
        return finestra_->findChild<QMenu*>(QStringLiteral("PopMenu1"));
    }

    // Adds the given fields below the window's own and makes the window active.
    void aggiungi(std::initializer_list<QWidget*> campi) {
        for (QWidget* w : campi) finestra_->layout()->addWidget(w);
        finestra_->activateWindow();
        prova::elabora();
    }

    void scegli(QMenu* menu, const char* chiave) {
        QAction* a = menu->findChild<QAction*>(QString::fromLatin1(chiave));
        ASSERT_NE(a, nullptr) << chiave;
        menu->hide();
        a->trigger();
        prova::elabora();
    }

    QWidget* finestra_ = new QWidget;  // deleted with the other windows after the test
    QLineEdit* campo_ = new QLineEdit(QStringLiteral("Fattura acquisto"));
    QLineEdit* secondo_ = new QLineEdit(QStringLiteral("Nota"));
    QTextEdit* testo_ = new QTextEdit(QStringLiteral("prima riga"));
    QLineEdit* proprio_ = new QLineEdit(QStringLiteral("menu suo"));
};

TEST_F(MenuContestoTest, ARightClickOpensTheEditMenuThatCopiesAndPastes) {
    campo_->setSelection(0, 7);
    QMenu* menu = clicDestro(campo_);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(finestra_->focusWidget(), campo_);
    QStringList voci;
    for (QAction* a : menu->actions()) voci << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(voci, QStringList({"Taglia", "Copia", "Incolla", "-", "Seleziona tutto"}));
    scegli(menu, "popb");
    EXPECT_EQ(QApplication::clipboard()->text(), "Fattura");
    EXPECT_EQ(campo_->text(), "Fattura acquisto");

    // Paste replaces the selection of the field right-clicked, or inserts at the caret.
    secondo_->setCursorPosition(4);
    scegli(clicDestro(secondo_), "popc");
    EXPECT_EQ(secondo_->text(), "NotaFattura");
    secondo_->setSelection(0, 4);
    scegli(clicDestro(secondo_), "popc");
    EXPECT_EQ(secondo_->text(), "FatturaFattura");

    // Cut takes the selection away; "Seleziona tutto" selects the whole text.
    campo_->setSelection(7, 9);
    scegli(clicDestro(campo_), "popa");
    EXPECT_EQ(campo_->text(), "Fattura");
    EXPECT_EQ(QApplication::clipboard()->text(), " acquisto");
    scegli(clicDestro(campo_), "popd");
    EXPECT_EQ(campo_->selectedText(), "Fattura");
}

TEST_F(MenuContestoTest, CutWithNothingSelectedEmptiesTheClipboardOnly) {
    QApplication::clipboard()->setText(QStringLiteral("vecchio"));
    campo_->deselect();
    scegli(clicDestro(campo_), "popa");
    EXPECT_EQ(campo_->text(), "Fattura acquisto");
    EXPECT_EQ(QApplication::clipboard()->text(), "");
    // Paste with an empty clipboard changes nothing; a read-only field is only copied from.
    scegli(clicDestro(campo_), "popc");
    EXPECT_EQ(campo_->text(), "Fattura acquisto");
    campo_->setReadOnly(true);
    campo_->selectAll();
    scegli(clicDestro(campo_), "popa");
    EXPECT_EQ(campo_->text(), "Fattura acquisto");
    EXPECT_EQ(QApplication::clipboard()->text(), "Fattura acquisto");
}

// Chosen through the shown menu, by a click or by the keys, a command runs only once the menu's own handling of
// the click or key has returned and the menu has closed; the menu is gone after it, and every choice works again.
TEST_F(MenuContestoTest, ACommandChosenInTheMenuRunsOnceTheMenuHasClosed) {
    for (const bool tasti : {false, true, false}) {
        SCOPED_TRACE(tasti ? "keys" : "mouse");
        QApplication::clipboard()->clear();
        campo_->setSelection(0, 7);
        QPointer<QMenu> menu = clicDestro(campo_);
        ASSERT_NE(menu, nullptr);
        prova::ScegliNelMenu(menu, QStringLiteral("Copia"), tasti);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "") << "the command ran inside the menu's handler";
        EXPECT_TRUE(!menu || !menu->isVisible());
        prova::elabora();
        EXPECT_EQ(QApplication::clipboard()->text(), "Fattura");
        EXPECT_TRUE(menu.isNull());
    }
    scegli(clicDestro(testo_), "popd");
    QPointer<QMenu> menu = clicDestro(testo_);
    ASSERT_NE(menu, nullptr);
    prova::ScegliNelMenu(menu, QStringLiteral("Taglia"), false);
    prova::elabora();
    EXPECT_EQ(testo_->toPlainText(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "prima riga");
}

TEST_F(MenuContestoTest, TextBoxesHaveItAndFieldsWithTheirOwnMenuDoNot) {
    testo_->selectAll();
    QMenu* menu = clicDestro(testo_);
    ASSERT_NE(menu, nullptr);
    scegli(menu, "popb");
    EXPECT_EQ(QApplication::clipboard()->text(), "prima riga");

    EXPECT_EQ(clicDestro(proprio_), nullptr);
}

// In every entry field the edit menu acts on what the user selected: opening it neither rewrites the field (an
// amount formats itself only when the user leaves it) nor drops its selection. Each command is chosen in the
// menu as it is shown, the field's text selected with Ctrl+A.
TEST_F(MenuContestoTest, TheMenuActsOnTheSelectionOfEveryEntryField) {
    auto* importo = new CampoImporto;
    auto* data = new CampoData(nullptr, CampoData::Controllo::Nessuno);
    auto* descrizione = new QLineEdit;
    aggiungi({importo, data, descrizione});
    const struct {
        const char* nome;
        QLineEdit* campo;
        const char* digitato;
        const char* mostrato;  // once the field has been left
        const char* incollato;
        const char* tagliato;  // what the field shows after "Taglia"
    } casi[] = {
        {"amount", importo, "250", "250,00", "300", ""},
        {"date", data, "15032024", "15/03/2024", "01/04/2024", "__/__/____"},
        {"text", descrizione, "Nota credito", "Nota credito", "Fattura", ""},
    };
    const auto scegli = [&](QLineEdit* campo, const char* voce) {
        QMenu* menu = clicDestro(campo);
        ASSERT_NE(menu, nullptr);
        prova::ScegliNelMenu(menu, QString::fromUtf8(voce), false);
        prova::elabora();
    };
    const auto selezionaTutto = [&](QLineEdit* campo) {
        QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(campo, &ctrlA);
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        prova::MossaVerso(c.campo, Qt::TabFocusReason);
        for (const QChar ch : QString::fromUtf8(c.digitato)) {
            QKeyEvent tasto(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(c.campo, &tasto);
        }
        prova::MossaVerso(secondo_, Qt::TabFocusReason);
        prova::MossaVerso(c.campo, Qt::TabFocusReason);
        selezionaTutto(c.campo);
        ASSERT_EQ(c.campo->selectedText(), c.mostrato);

        QApplication::clipboard()->setText(QStringLiteral("prima"));
        scegli(c.campo, "Copia");
        EXPECT_EQ(QApplication::clipboard()->text(), c.mostrato);
        EXPECT_EQ(c.campo->selectedText(), c.mostrato) << "the selection stays";

        QApplication::clipboard()->setText(QString::fromUtf8(c.incollato));
        scegli(c.campo, "Incolla");
        EXPECT_EQ(c.campo->displayText(), c.incollato);

        scegli(c.campo, "Seleziona tutto");
        EXPECT_EQ(c.campo->selectedText(), c.incollato);
        scegli(c.campo, "Taglia");
        EXPECT_EQ(QApplication::clipboard()->text(), c.incollato);
        EXPECT_EQ(c.campo->displayText(), c.tagliato);
    }
}

// A part of a field's text selected with the keys stays selected while the edit menu opens and closes: "Copia"
// copies that part and "Incolla" replaces only it, in an amount, an account (which selects its whole text when
// the user enters it, not when the menu gives the focus back) and a text field.
TEST_F(MenuContestoTest, TheMenuKeepsAPartOfTheTextSelected) {
    auto* importo = new CampoImporto;
    auto* conto = new CampoParte(MembroCampoParte::ELENCO2);
    auto* descrizione = new QLineEdit;
    aggiungi({importo, conto, descrizione});
    const struct {
        const char* nome;
        QLineEdit* campo;
        const char* testo;
        int inizio, lunghezza;  // the part selected
        const char* incollato;
        const char* risultato;
    } casi[] = {
        {"amount", importo, "250,00", 0, 3, "300", "300,00"},
        {"account", conto, "Rossi Mario", 6, 5, "Luigi", "Rossi Luigi"},
        {"text", descrizione, "Nota credito", 5, 7, "debito", "Nota debito"},
    };
    const auto tasto = [](QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(w, &e);
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        c.campo->setText(QString::fromUtf8(c.testo));
        finestra_->activateWindow();
        prova::MossaVerso(c.campo, Qt::TabFocusReason);
        prova::elabora();
        tasto(c.campo, Qt::Key_Home);
        for (int i = 0; i < c.inizio; ++i) tasto(c.campo, Qt::Key_Right);
        for (int i = 0; i < c.lunghezza; ++i) tasto(c.campo, Qt::Key_Right, Qt::ShiftModifier);
        const QString parte = QString::fromUtf8(c.testo).mid(c.inizio, c.lunghezza);
        ASSERT_EQ(c.campo->selectedText(), parte);

        for (const bool tasti : {false, true}) {
            QApplication::clipboard()->setText(QStringLiteral("prima"));
            QMenu* menu = clicDestro(c.campo);
            ASSERT_NE(menu, nullptr);
            prova::ScegliNelMenu(menu, QStringLiteral("Copia"), tasti);
            prova::elabora();
            EXPECT_EQ(QApplication::clipboard()->text(), parte);
            EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.testo)) << "the field was rewritten";
            EXPECT_EQ(c.campo->selectedText(), parte);
        }
        QApplication::clipboard()->setText(QString::fromUtf8(c.incollato));
        QMenu* menu = clicDestro(c.campo);
        ASSERT_NE(menu, nullptr);
        prova::ScegliNelMenu(menu, QStringLiteral("Incolla"), true);
        prova::elabora();
        EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.risultato));
    }
}

// In a purchase invoice's window, as the user does it: a value typed and left, entered again with a click and
// selected with Ctrl+A, then the edit menu opened with a right click: "Copia" takes the text shown and keeps the
// selection, "Incolla" replaces it, and leaving the field gives the value pasted in the field's form. The
// registration date, the document number and the first row's taxable amount keep what they show when entered
// again; the document date starts again from the empty date at every entry, so it is copied and pasted before
// it is left.
TEST_F(MenuContestoTest, TheMenuInTheFieldsOfAnInvoiceWindow) {
    cartella_.scegliAzienda(QStringLiteral("AB"), QStringLiteral("2024"));  // the dates of its working year pass
    auto* finestra = new MCFA;
    finestra->show();
    finestra->activateWindow();
    prova::elabora();
    prova::BancoProva banco(*finestra, servizi_);
    const auto destro = [finestra](QWidget* campo) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 3), campo->mapToGlobal(QPoint(3, 3)));
        QCoreApplication::sendEvent(campo, &e);
        return finestra->findChild<QMenu*>(QStringLiteral("PopMenu1"));
    };
    // A person's click into `campo`, with the window active again after the menu.
    const auto clic = [finestra](QWidget* campo) {
        finestra->activateWindow();
        prova::elabora();
        prova::ClicDelMouse(campo);
        prova::elabora();
    };
    const struct {
        const char* campo;
        const char* digitato;
        const char* mostrato;
        const char* incollato;
        const char* uscito;
        bool rientra;  // left and entered again before the menu
    } casi[] = {
        {"text1", "15032024", "15/03/2024", "01/04/2024", "01/04/2024", true},
        {"text2", "A/12", "A/12", "B/7", "B/7", true},
        {"text3", "14032024", "14/03/2024", "01/03/2024", "01/03/2024", false},
        {"imponibile(0)", "250", "250,00", "300", "300,00", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.campo);
        auto* campo = banco.campo<QLineEdit>(QLatin1String(c.campo));
        ASSERT_NE(campo, nullptr);
        banco.scrivi(QLatin1String(c.campo), QLatin1String(c.digitato));
        if (c.rientra) {
            banco.esci(QLatin1String(c.campo));
            clic(campo);
            ASSERT_EQ(QApplication::focusWidget(), campo) << ultimoMessaggio().toStdString();
        }
        banco.tasto(QLatin1String(c.campo), Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(campo->selectedText(), c.mostrato) << ultimoMessaggio().toStdString();

        QApplication::clipboard()->setText(QStringLiteral("prima"));
        QMenu* menu = destro(campo);
        ASSERT_NE(menu, nullptr);
        prova::ScegliNelMenu(menu, QStringLiteral("Copia"), false);
        prova::elabora();
        EXPECT_EQ(QApplication::clipboard()->text(), c.mostrato);
        EXPECT_EQ(campo->selectedText(), c.mostrato);

        QApplication::clipboard()->setText(QLatin1String(c.incollato));
        menu = destro(campo);
        ASSERT_NE(menu, nullptr);
        prova::ScegliNelMenu(menu, QStringLiteral("Incolla"), true);
        prova::elabora();
        banco.esci(QLatin1String(c.campo));
        EXPECT_EQ(campo->text(), c.uscito);
    }
    // The document date pasted and left starts again from the empty date when it is entered again.
    auto* data = banco.campo<CampoData>(QStringLiteral("text3"));
    clic(data);
    ASSERT_EQ(QApplication::focusWidget(), data);
    EXPECT_TRUE(data->vuota()) << data->testo().toStdString();
}

}  // namespace
}  // namespace plimo
