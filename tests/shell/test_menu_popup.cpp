// The popup menus of the spreadsheet, the word processor and the notes, and the dispatch of their items.
#include "finestre_prova.h"

#include "common/ui/menu_contesto.h"
#include "spreadsheet/ui/foglio.h"
#include "spreadsheet/ui/foglio_vista.h"
#include "shell/ui/mdiform1.h"
#include "shell/ui/menu_popup_finestre.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QMimeData>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace plimo {
namespace {

class ScritturaFinta : public QWidget, public FinestraScrittura {
public:
    ScritturaFinta() : testo_(new QTextEdit(this)) { (new QVBoxLayout(this))->addWidget(testo_); }
    QTextEdit* VisualWriter1() override { return testo_; }
    void zqwrite_inserisci_immagine() override { chiamate << QStringLiteral("immagine"); }
    void Inserisci_testo() override { chiamate << QStringLiteral("testo"); }
    void zqwrite_dialog1() override { chiamate << QStringLiteral("formato"); }
    void trovaSostituisci(int tipo) override { chiamate << QStringLiteral("trova %1").arg(tipo); }
    QStringList chiamate;

private:
    QTextEdit* testo_;
};

class MenuPopupTest : public prova::FinestreProva {
protected:
    void SetUp() override {
        FinestreProva::SetUp();
        principale_ = std::make_unique<MDIForm1>();
        principale_->show();
    }
    void TearDown() override {
        Foglio::impostaDialoghiSenzaAttesa(false);
        principale_.reset();
        FinestreProva::TearDown();
    }
    template <class W>
    W* apri(const char* nome) {
        registra(QString::fromLatin1(nome), [] { return new W; });
        return dynamic_cast<W*>(MostraFinestra(QString::fromLatin1(nome)));
    }

    std::unique_ptr<MDIForm1> principale_;
};

TEST_F(MenuPopupTest, TheWordProcessorMenuInsertsFieldsAndCallsTheWindow) {
    QMenu* menu = CostruisciMenuPopup(QStringLiteral("PopMenu6"), principale_.get());
    ASSERT_NE(menu, nullptr);
    QMenu* campi = menu->findChild<QMenu*>(QStringLiteral("pop6a"));
    ASSERT_NE(campi, nullptr);
    EXPECT_EQ(campi->title(), "Inserisci campo");
    QStringList voci;
    for (QAction* a : campi->actions()) voci << a->text();
    EXPECT_EQ(voci, QStringList({"Ragione sociale 1°", "Ragione sociale 2°", "Indirizzo", "Cap", "Città", "Provincia"}));
    delete menu;

    ScritturaFinta* w = apri<ScritturaFinta>("ZQWRITE");
    ASSERT_NE(w, nullptr);
    w->VisualWriter1()->setPlainText(QStringLiteral("Spett. "));
    w->VisualWriter1()->moveCursor(QTextCursor::End);
    EseguiVocePopup(QStringLiteral("pop66f"));
    EseguiVocePopup(QStringLiteral("pop66a"));
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), "Spett. [Prov.][Ragione sociale 1°]");
    EseguiVocePopup(QStringLiteral("pop6g"));
    EXPECT_EQ(w->VisualWriter1()->textCursor().selectedText(), "Spett. [Prov.][Ragione sociale 1°]");
    for (const char* chiave : {"pop6b", "pop6c", "pop6h", "pop6i", "pop6l", "popzz"}) EseguiVocePopup(QString::fromLatin1(chiave));
    EXPECT_EQ(w->chiamate, QStringList({"immagine", "testo", "trova 1", "trova 2", "formato"}));
}

// The visible popup named `nome`, or nullptr.
QMenu* MenuAperto(const QString& nome) {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->objectName() == nome && m->isVisible()) return m;
    return nullptr;
}

// A right click as Qt delivers it: the context-menu event on the text's viewport. The name of the popup that
// opened (closed again at once), or an empty text.
QString ClicDestro(QWidget* campo) {
    QWidget* bersaglio = campo;
    if (auto* t = qobject_cast<QTextEdit*>(campo)) bersaglio = t->viewport();
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), bersaglio->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(bersaglio, &e);
    QString aperto;
    for (const char* nome : {"PopMenu1", "PopMenu6", "PopMenu7"})
        if (QMenu* m = MenuAperto(QLatin1String(nome))) {
            aperto = m->objectName();
            m->hide();
        }
    prova::elabora();
    return aperto;
}

// In the running program a window's own popup wins over the edit menu of every field: the word processor's
// text opens "PopMenu6" (with "Inserisci campo"), the notebook's pages "PopMenu7" (with "Parametri"), and the
// other text fields, the word processor's own account field among them, the edit menu.
TEST_F(MenuPopupTest, ARightClickOpensTheWindowsOwnPopup) {
    QWidget* scrittura = MostraFinestra(QStringLiteral("ZQWRITE"));
    ASSERT_NE(scrittura, nullptr);
    auto* testo = scrittura->findChild<QTextEdit*>(QStringLiteral("VisualWriter1"));
    ASSERT_NE(testo, nullptr);
    QWidget* bersaglio = testo->viewport();
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), bersaglio->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(bersaglio, &e);
    QMenu* menu = MenuAperto(QStringLiteral("PopMenu6"));
    ASSERT_NE(menu, nullptr);
    QStringList voci;
    for (QAction* a : menu->actions()) voci << a->text();
    EXPECT_TRUE(voci.contains("Inserisci campo")) << voci.join('|').toStdString();
    EXPECT_TRUE(voci.contains("Formato foglio"));
    menu->hide();
    prova::elabora();
    EXPECT_EQ(ClicDestro(scrittura->findChild<QWidget*>(QStringLiteral("Text1"))), "PopMenu1");

    QWidget* notes = MostraFinestra(QStringLiteral("NOTES"));
    ASSERT_NE(notes, nullptr);
    for (const char* pagina : {"RichTextBox1", "RichTextBox2"}) {
        auto* box = notes->findChild<QTextEdit*>(QLatin1String(pagina));
        ASSERT_NE(box, nullptr) << pagina;
        QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(5, 5), box->viewport()->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(box->viewport(), &clic);
        QMenu* m = MenuAperto(QStringLiteral("PopMenu7"));
        ASSERT_NE(m, nullptr) << pagina;
        QStringList testi;
        for (QAction* a : m->actions()) testi << a->text();
        EXPECT_TRUE(testi.contains("Parametri")) << pagina;
        EXPECT_EQ(paginaNotes(), QString(pagina) == "RichTextBox1" ? 1 : 2);
        m->hide();
        prova::elabora();
    }

    auto* altro = new QTextEdit;  // any other text field of the program
    altro->show();
    EXPECT_EQ(ClicDestro(altro), "PopMenu1");
    delete altro;
}

TEST_F(MenuPopupTest, TheSpreadsheetMenuOpensItsDialogs) {
    Foglio::impostaDialoghiSenzaAttesa(true);
    principale_->EseguiComando(QStringLiteral("v5"));
    Foglio* foglio = Foglio::istanza();
    ASSERT_NE(foglio, nullptr);
    EXPECT_EQ(RegistroFinestre::istanza().finestra("Foglio"), foglio);

    MenuFoglio();
    QMenu* menu = principale_->findChild<QMenu*>(QStringLiteral("PopMenu3"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 21);  // 16 commands and 5 separators
    menu->hide();

    struct Caso {
        const char* chiave;
        const char* titolo;
    };
    for (const Caso& c : {Caso{"pop3i", "Altezza riga"}, Caso{"pop3l", "Larghezza colonna"}}) {
        EseguiVocePopup(QString::fromLatin1(c.chiave));
        QDialog* dialogo = foglio->findChild<QDialog*>();
        ASSERT_NE(dialogo, nullptr) << c.chiave;
        EXPECT_EQ(dialogo->windowTitle(), c.titolo);
        delete dialogo;
    }
}

// Closes every modal dialog that opens while it lives, as its "Annulla" would, and notes for each what stood at
// that moment: whether the click or the key on the menu was still being handled, and whether the menu was
// still open.
class RispostaDialoghi {
public:
    RispostaDialoghi() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || d == ultimo_) return;
            ultimo_ = d;
            titoli << d->windowTitle();
            if (nelMenu) fuoriOrdine << d->windowTitle() + QStringLiteral(": opened inside the menu's own handler");
            if (menu && menu->isVisible()) fuoriOrdine << d->windowTitle() + QStringLiteral(": opened under the menu");
            d->reject();
        });
        timer_.start();
    }

    bool nelMenu = false;   // true while the menu handles the click or the key
    QPointer<QMenu> menu;   // the menu the item was chosen in
    QStringList titoli, fuoriOrdine;

private:
    QTimer timer_;
    QPointer<QDialog> ultimo_;
};

// A right click on `campo` as Qt delivers it (on the viewport of a scroll area); the popup `nome` it opened.
QMenu* ApriColClicDestro(QWidget* campo, const QString& nome) {
    QWidget* bersaglio = campo;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(campo)) bersaglio = area->viewport();
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(8, 8), bersaglio->mapToGlobal(QPoint(8, 8)));
    QCoreApplication::sendEvent(bersaglio, &e);
    return MenuAperto(nome);
}

// Every popup whose items open dialogs: the item chosen through the shown menu, by the mouse and by the keys,
// twice in a row; its dialog opens only once the menu has closed and the menu's own handling has returned, and
// the window goes on working after the dialog is closed. (A dialog's modal loop run from inside the menu's
// handler lets the menu be deleted under its own code.)
TEST_F(MenuPopupTest, ADialogChosenInAPopupOpensOnlyOnceTheMenuHasClosed) {
    RegistroFinestre::istanza().impostaModaleSenzaAttesa(false);  // real modal loops, closed by the answer below
    QWidget* scrittura = MostraFinestra(QStringLiteral("ZQWRITE"));
    ASSERT_NE(scrittura, nullptr);
    auto* testo = scrittura->findChild<QTextEdit*>(QStringLiteral("VisualWriter1"));
    ASSERT_NE(testo, nullptr);
    testo->setPlainText(QStringLiteral("prima riga\nseconda riga"));
    QWidget* notes = MostraFinestra(QStringLiteral("NOTES"));
    ASSERT_NE(notes, nullptr);
    auto* pagina = notes->findChild<QTextEdit*>(QStringLiteral("RichTextBox2"));
    principale_->EseguiComando(QStringLiteral("v5"));
    ASSERT_NE(Foglio::istanza(), nullptr);
    QWidget* griglia = Foglio::istanza()->tabella();

    struct Caso {
        QWidget* campo;
        const char* popup;
        const char* voce;
        const char* dialogo;
    };
    const Caso casi[] = {
        {testo, "PopMenu6", "Trova", "Trova"},
        {testo, "PopMenu6", "Formato foglio", "Formato pagina"},
        {testo, "PopMenu6", "Sostituisci", "Sostituisci"},
        {pagina, "PopMenu7", "Parametri", "Parametri Notebook"},
        {griglia, "PopMenu3", "Altezza riga", "Altezza riga"},
        {griglia, "PopMenu3", "Larghezza colonna", "Larghezza colonna"},
    };
    RispostaDialoghi risposta;
    for (const Caso& c : casi)
        for (const bool tasti : {false, true, false}) {
            SCOPED_TRACE(std::string(c.voce) + (tasti ? " (keys)" : " (mouse)"));
            QMenu* menu = ApriColClicDestro(c.campo, QLatin1String(c.popup));
            ASSERT_NE(menu, nullptr);
            const qsizetype prima = risposta.titoli.size();
            risposta.menu = menu;
            risposta.nelMenu = true;
            prova::ScegliNelMenu(menu, QString::fromUtf8(c.voce), tasti);
            risposta.nelMenu = false;
            prova::elabora();
            ASSERT_EQ(risposta.titoli.size(), prima + 1) << "no dialog opened";
            EXPECT_EQ(risposta.titoli.back().toStdString(), c.dialogo);
            EXPECT_EQ(MenuAperto(QLatin1String(c.popup)), nullptr);
        }
    EXPECT_TRUE(risposta.fuoriOrdine.isEmpty()) << risposta.fuoriOrdine.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(testo->toPlainText(), "prima riga\nseconda riga");
}

// A command chosen in the word processor's menu runs only on the window that showed the menu and only while it
// is still open: chosen with Return and the window closed at once (Ctrl+W), before the command's turn, no
// dialog opens on the window going away. Left open, the window opens its dialog.
TEST_F(MenuPopupTest, AQueuedCommandNeverOutlivesItsWindow) {
    RegistroFinestre::istanza().impostaModaleSenzaAttesa(false);
    RispostaDialoghi risposta;
    for (const bool chiudi : {false, true}) {
        SCOPED_TRACE(chiudi ? "closed first" : "left open");
        QPointer<QWidget> scrittura = MostraFinestra(QStringLiteral("ZQWRITE"));
        ASSERT_NE(scrittura, nullptr);
        auto* testo = scrittura->findChild<QTextEdit*>(QStringLiteral("VisualWriter1"));
        QMenu* menu = ApriColClicDestro(testo, QStringLiteral("PopMenu6"));
        ASSERT_NE(menu, nullptr);
        const qsizetype prima = risposta.titoli.size();
        prova::ScegliNelMenu(menu, QStringLiteral("Trova"), true);
        if (chiudi) {
            scrittura->close();
            ASSERT_FALSE(scrittura->isVisible());
            prova::elabora();
            EXPECT_TRUE(scrittura.isNull());
            EXPECT_EQ(risposta.titoli.size(), prima) << "a dialog opened for a window closed";
        } else {
            prova::elabora();
            ASSERT_EQ(risposta.titoli.size(), prima + 1);
            EXPECT_EQ(risposta.titoli.back(), "Trova");
            scrittura->close();
        }
        prova::elabora();
    }
}

// The command queued by a word processor closed at once never goes to the word processor opened in its place:
// the popup holds the window that showed it, not whichever window bears its name when the command runs.
TEST_F(MenuPopupTest, AQueuedCommandNeverReachesTheWindowOpenedInItsPlace) {
    RegistroFinestre::istanza().impostaModaleSenzaAttesa(false);
    RispostaDialoghi risposta;
    QPointer<QWidget> prima = MostraFinestra(QStringLiteral("ZQWRITE"));
    ASSERT_NE(prima, nullptr);
    QMenu* menu = ApriColClicDestro(prima->findChild<QTextEdit*>(QStringLiteral("VisualWriter1")), QStringLiteral("PopMenu6"));
    ASSERT_NE(menu, nullptr);
    prova::ScegliNelMenu(menu, QStringLiteral("Seleziona tutto"), true);
    prova::ScegliNelMenu(ApriColClicDestro(prima->findChild<QTextEdit*>(QStringLiteral("VisualWriter1")),
                                           QStringLiteral("PopMenu6")),
                         QStringLiteral("Trova"), false);
    prima->close();
    QWidget* seconda = MostraFinestra(QStringLiteral("ZQWRITE"));
    ASSERT_NE(seconda, nullptr);
    ASSERT_NE(seconda, prima.data());
    auto* testo = seconda->findChild<QTextEdit*>(QStringLiteral("VisualWriter1"));
    testo->setPlainText(QStringLiteral("nuovo testo"));
    prova::elabora();
    EXPECT_TRUE(prima.isNull());
    EXPECT_TRUE(risposta.titoli.isEmpty()) << "a dialog opened on the new window";
    EXPECT_FALSE(testo->textCursor().hasSelection()) << "the new window took the old window's command";
    seconda->close();
    prova::elabora();
}

// A word processor closed while a dialog chosen in its menu runs is not deleted under the dialog: it closes once
// the dialog has closed.
TEST_F(MenuPopupTest, AWindowClosedUnderItsDialogClosesOnceTheDialogHasClosed) {
    RegistroFinestre::istanza().impostaModaleSenzaAttesa(false);
    QPointer<QWidget> scrittura = MostraFinestra(QStringLiteral("ZQWRITE"));
    ASSERT_NE(scrittura, nullptr);
    QMenu* menu = ApriColClicDestro(scrittura->findChild<QTextEdit*>(QStringLiteral("VisualWriter1")), QStringLiteral("PopMenu6"));
    ASSERT_NE(menu, nullptr);
    QStringList visto;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || !visto.isEmpty()) return;
        visto << d->windowTitle();
        const QPointer<QDialog> dialogo = d;
        scrittura->close();
        prova::elabora();
        visto << (dialogo ? "dialog alive" : "dialog deleted");
        visto << (scrittura ? "window alive" : "window deleted");
        if (dialogo) dialogo->reject();
    });
    timer.start();
    prova::ScegliNelMenu(menu, QStringLiteral("Trova"), true);
    prova::elabora();
    timer.stop();
    EXPECT_EQ(visto, QStringList({"Trova", "dialog alive", "window alive"}));
    prova::elabora();
    EXPECT_TRUE(scrittura.isNull()) << "the window stayed open after its dialog";
}

// "Incolla" of the word processor's menu is the editor's own paste: a table with bold text keeps its table and
// its bold, as Ctrl+V keeps them.
TEST_F(MenuPopupTest, TheWordProcessorsPasteKeepsTablesAndBold) {
    QWidget* scrittura = MostraFinestra(QStringLiteral("ZQWRITE"));
    ASSERT_NE(scrittura, nullptr);
    auto* testo = scrittura->findChild<QTextEdit*>(QStringLiteral("VisualWriter1"));
    ASSERT_NE(testo, nullptr);
    auto* dati = new QMimeData;
    dati->setHtml(QStringLiteral("<table border=\"1\"><tr><td><b>Totale</b></td><td>100,00</td></tr></table>"));
    dati->setText(QStringLiteral("Totale\n100,00"));
    QApplication::clipboard()->setMimeData(dati);
    QMenu* menu = ApriColClicDestro(testo, QStringLiteral("PopMenu6"));
    ASSERT_NE(menu, nullptr);
    prova::ScegliNelMenu(menu, QStringLiteral("Incolla"), false);
    prova::elabora();
    const QTextCursor totale = testo->document()->find(QStringLiteral("Totale"));
    ASSERT_FALSE(totale.isNull());
    EXPECT_NE(totale.currentTable(), nullptr);
    EXPECT_EQ(totale.charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(testo->document()->find(QStringLiteral("100,00")).currentTable(), nullptr);
}

// An edit command chosen in a popup acts on the text the popup was shown for, though another window opened and
// took the focus before the command ran: "Copia" copies the text selected there, "Incolla" pastes there, and
// the other window's field is left alone. The edit menu of a field, the word processor's and the notes' menus.
TEST_F(MenuPopupTest, AnEditCommandActsOnItsTextThoughAnotherWindowTookTheFocus) {
    QWidget* scrittura = MostraFinestra(QStringLiteral("ZQWRITE"));
    ASSERT_NE(scrittura, nullptr);
    auto* foglio = scrittura->findChild<QTextEdit*>(QStringLiteral("VisualWriter1"));
    prova::NotesFinte* notes = apri<prova::NotesFinte>("NOTES");
    ASSERT_NE(notes, nullptr);
    QTextEdit* pagina = notes->paginaNotes(1);
    MenuProprio(pagina, [] {
        paginaNotes() = 1;
        MenuNotes();
    });
    auto* campi = new QWidget;
    auto* campo = new QLineEdit(campi);
    campi->show();
    const struct {
        const char* nome;
        QWidget* testo;
        const char* popup;
        const char* voce;
    } casi[] = {
        {"field, copy", campo, "PopMenu1", "Copia"},         {"field, paste", campo, "PopMenu1", "Incolla"},
        {"writer, copy", foglio, "PopMenu6", "Copia"},       {"writer, paste", foglio, "PopMenu6", "Incolla"},
        {"notes, copy", pagina, "PopMenu7", "Copia"},        {"notes, paste", pagina, "PopMenu7", "Incolla"},
    };
    const auto testoDi = [](QWidget* w) {
        if (auto* r = qobject_cast<QLineEdit*>(w)) return r->text();
        return static_cast<QTextEdit*>(w)->toPlainText();
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        c.testo->window()->activateWindow();
        prova::elabora();
        if (auto* r = qobject_cast<QLineEdit*>(c.testo)) {
            r->setText(QStringLiteral("mio testo"));
            r->selectAll();
        } else {
            static_cast<QTextEdit*>(c.testo)->setPlainText(QStringLiteral("mio testo"));
            static_cast<QTextEdit*>(c.testo)->selectAll();
        }
        QApplication::clipboard()->setText(QStringLiteral("dagli appunti"));
        QMenu* menu = ApriColClicDestro(c.testo, QLatin1String(c.popup));
        ASSERT_NE(menu, nullptr);
        prova::ScegliNelMenu(menu, QLatin1String(c.voce), false);

        // Before the command runs, another window opens and takes the focus.
        auto* altra = new QWidget;
        auto* suo = new QLineEdit(QStringLiteral("altra finestra"), altra);
        altra->show();
        QApplication::setActiveWindow(altra);
        suo->setFocus();
        suo->selectAll();
        prova::elabora();

        const bool copia = QLatin1String(c.voce) == QLatin1String("Copia");
        EXPECT_EQ(QApplication::clipboard()->text(), copia ? "mio testo" : "dagli appunti");
        EXPECT_EQ(testoDi(c.testo), copia ? "mio testo" : "dagli appunti");
        EXPECT_EQ(suo->text(), "altra finestra");
        altra->close();
        delete altra;
    }
}

// A field chosen in the submenu "Inserisci campo" of the word processor's shown popup, by the mouse and by the
// keys, goes in at the caret once the menus have closed.
TEST_F(MenuPopupTest, AFieldChosenInTheShownSubmenuIsInserted) {
    QWidget* scrittura = MostraFinestra(QStringLiteral("ZQWRITE"));
    ASSERT_NE(scrittura, nullptr);
    auto* testo = scrittura->findChild<QTextEdit*>(QStringLiteral("VisualWriter1"));
    ASSERT_NE(testo, nullptr);
    for (const bool tasti : {false, true}) {
        SCOPED_TRACE(tasti ? "keys" : "mouse");
        testo->setPlainText(QStringLiteral("Spett. "));
        testo->moveCursor(QTextCursor::End);
        QMenu* menu = ApriColClicDestro(testo, QStringLiteral("PopMenu6"));
        ASSERT_NE(menu, nullptr);
        prova::ScegliNelMenu(menu, QStringLiteral("Inserisci campo"), tasti);
        QMenu* campi = MenuAperto(QStringLiteral("pop6a"));
        ASSERT_NE(campi, nullptr);
        prova::ScegliNelMenu(campi, QStringLiteral("Provincia"), tasti);
        prova::elabora();
        EXPECT_EQ(MenuAperto(QStringLiteral("PopMenu6")), nullptr);
        EXPECT_EQ(testo->toPlainText(), "Spett. [Prov.]");
    }
}

TEST_F(MenuPopupTest, TheNotesFontKeepsUniformAttributesEvenWhenCancelled) {
    prova::NotesFinte* notes = apri<prova::NotesFinte>("NOTES");
    ASSERT_NE(notes, nullptr);
    QTextEdit* pagina = notes->paginaNotes(2);
    pagina->setHtml(QStringLiteral("<i><b>a</b>b</i>"));
    pagina->selectAll();
    paginaNotes() = 2;

    EseguiVocePopup(QStringLiteral("pop7e"));  // the chooser is cancelled
    EXPECT_EQ(servizi_.sceltaCarattereEColore, 1);
    for (int posizione : {1, 2}) {
        QTextCursor c(pagina->document());
        c.setPosition(posizione);
        EXPECT_TRUE(c.charFormat().fontItalic()) << posizione;           // uniform: kept
        EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold) << posizione;  // mixed: the dialog's value
    }

    // A font chosen is set on the selection; the other page is left alone.
    servizi_.caratteriScelti = {CarattereScelto{QStringLiteral("Monospace"), 14, true, false, true, false}};
    EseguiVocePopup(QStringLiteral("pop7e"));
    QTextCursor c(pagina->document());
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(c.charFormat().fontItalic());
    EXPECT_TRUE(c.charFormat().fontStrikeOut());
    EXPECT_EQ(c.charFormat().fontPointSize(), 14);

    // "Parametri" opens the parameters of the notes kind in use.
    registra(QStringLiteral("PARNOTE2"), [] { return new QDialog; });
    sessione().param.r.tipoNotes = QStringLiteral("2");
    EseguiVocePopup(QStringLiteral("pop7g"));
    EXPECT_NE(RegistroFinestre::istanza().finestra("PARNOTE2"), nullptr);
}

}  // namespace
}  // namespace plimo
