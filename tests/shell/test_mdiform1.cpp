// The main window: the menu bar and its dispatch, the toolbar, the status bar, the enable switches of the
// purchase entries and the exit sequence.
#include "finestre_prova.h"

#include "archive/apertura_archivi.h"
#include "common/ui/campi/suggerimento.h"
#include "shell/barra_strumenti.h"
#include "shell/menu_principale.h"
#include "shell/ui/immagini_shell.h"
#include "shell/ui/mdiform1.h"
#include "common/foglio/foglio_dati.h"
#include "spreadsheet/ui/foglio.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QImage>
#include <QStyle>
#include <QPushButton>
#include <QTimer>

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <stdexcept>

namespace plimo {
namespace {

// A window of a later issue, as its row in the table of windows would make it.
// `rifiuta` (when given) tells whether it refuses to close.
class FinestraFinta : public QWidget {
public:
    explicit FinestraFinta(const bool* rifiuta = nullptr) : rifiuta_(rifiuta) { resize(200, 120); }

protected:
    void closeEvent(QCloseEvent* e) override { e->setAccepted(!(rifiuta_ && *rifiuta_)); }

private:
    const bool* rifiuta_;
};

class DialogoFinto : public QDialog {};

class MDIForm1Test : public prova::FinestreProva {
protected:
    void SetUp() override {
        FinestreProva::SetUp();
        cartella_.scegliAzienda(QStringLiteral("AB"), QStringLiteral("2024"));
        finestra_ = std::make_unique<MDIForm1>();
        finestra_->impostaFineProgramma([this] { ++fine_; });
        finestra_->show();
    }
    void TearDown() override {
        finestra_.reset();
        MDIForm1::impostaPromemoriaBackup(nullptr);
        FinestreProva::TearDown();
    }

    void registraFinta(const QString& nome, const bool* rifiuta = nullptr) {
        registra(nome, [rifiuta] { return new FinestraFinta(rifiuta); });
    }
    void registraDialogo(const QString& nome) {
        registra(nome, [] { return new DialogoFinto; });
    }
    QWidget* caricata(const QString& nome) { return RegistroFinestre::istanza().finestra(nome); }
    int figlie() { return int(finestra_->area()->subWindowList().size()); }

    std::unique_ptr<MDIForm1> finestra_;
    int fine_ = 0;
};

TEST_F(MDIForm1Test, TheMenuBarHoldsEveryMenuAndEveryKeyReachesItsWindowOrIsDisabled) {
    QStringList titoli;
    for (QAction* a : finestra_->menuBar()->actions()) titoli << a->text();
    EXPECT_EQ(titoli, QStringList({"Azienda", "Prima nota", "Contabilità", "Piano conti", "Iva", "Scadenzari",
                                   "Clienti", "Fornitori", "Varie", "?"}));

    int comandi = 0;
    for (const MenuBarra& m : MenuPrincipale()) {
        for (const VoceMenu& v : m.voci) {
            if (v.tipo != TipoVoce::Comando) continue;
            ++comandi;
            SCOPED_TRACE(v.chiave.toStdString());
            QAction* a = finestra_->azioneMenu(v.chiave);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->text(), v.caption);
            bool esiste = false;
            for (const QString& f : v.finestre) esiste = esiste || RegistroFinestre::istanza().disponibile(f);
            ASSERT_EQ(a->isEnabled(), esiste);
            if (!esiste) continue;
            a->trigger();
            prova::elabora();
            QWidget* w = caricata(v.finestre.first());
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->window()->isVisible() || w->isVisible());
            EXPECT_EQ(w->window()->isModal(), v.modale);
            // Gone without its closing questions, whatever the window asks.
            QWidget* cornice = w->window();
            for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
                if (qobject_cast<QMdiSubWindow*>(p)) {
                    cornice = p;
                    break;
                }
            }
            ASSERT_NE(cornice, finestra_.get());
            delete cornice;
            prova::elabora();
            EXPECT_EQ(caricata(v.finestre.first()), nullptr);
        }
    }
    EXPECT_EQ(comandi, 128);  // 126 menu commands and the two information windows
    for (const auto& m : servizi_.messaggi) EXPECT_FALSE(m.testo.startsWith(TestoModuloNonCaricato)) << m.testo.toStdString();

    // The submenu "Registrazione" of "Prima nota" holds the entries.
    QMenu* registrazione = finestra_->findChild<QMenu*>(QStringLiteral("mbs1"));
    ASSERT_NE(registrazione, nullptr);
    EXPECT_EQ(registrazione->title(), "Registrazione");
    EXPECT_EQ(registrazione->actions().size(), 16);

    // An entry follows its window's row: without it the entry is disabled, with it available again.
    RegistroFinestre::istanza().rimuovi(QStringLiteral("MCREVERSEXX"));
    EXPECT_FALSE(finestra_->azioneMenu("sb3x")->isEnabled());
    registraFinta("MCREVERSEXX");
    EXPECT_TRUE(finestra_->azioneMenu("sb3x")->isEnabled());
    // The agenda's row is in the table: its key and toolbar button 5 are available.
    EXPECT_TRUE(finestra_->azioneMenu("v1")->isEnabled());
    EXPECT_TRUE(finestra_->pulsante(5)->isEnabled());
    // The generic movement's row is in the table: its key and button open it.
    EXPECT_TRUE(finestra_->azioneMenu("sb1")->isEnabled());
    EXPECT_TRUE(finestra_->pulsante(11)->isEnabled());
}

TEST_F(MDIForm1Test, AWindowShownTwiceExistsOnce) {
    finestra_->EseguiComando("v8");
    QWidget* prima = caricata("Parges");
    ASSERT_NE(prima, nullptr);
    finestra_->EseguiComando("v8");
    finestra_->pulsante(7)->click();
    EXPECT_EQ(caricata("Parges"), prima);
    EXPECT_EQ(figlie(), 1);
    EXPECT_EQ(FinestreAperte(), 2);

    // A minimised window comes back to the front.
    auto* sotto = finestra_->area()->subWindowList().first();
    sotto->showMinimized();
    finestra_->EseguiComando("v8");
    EXPECT_FALSE(sotto->isMinimized());
    EXPECT_EQ(finestra_->area()->activeSubWindow(), sotto);
}

// A child window's title bar shows the program's icon, never the toolkit's logo.
TEST_F(MDIForm1Test, ChildWindowsShowTheProgramsIconInTheirTitleBar) {
    registraFinta(QStringLiteral("Finta"));
    QWidget* finta = MostraFinestra(QStringLiteral("Finta"));
    ASSERT_NE(finta, nullptr);
    QMdiSubWindow* sotto = SottoFinestraDi(finta);
    ASSERT_NE(sotto, nullptr);
    // Two frames alike, one with the program's icon given by hand, one with the toolkit's logo.
    auto cornice = [&](const QIcon& icona) {
        QMdiSubWindow* c = finestra_->area()->addSubWindow(new QWidget);
        c->setWindowIcon(icona);
        c->show();
        return c;
    };
    QMdiSubWindow* programma = cornice(IconaProgramma());
    QMdiSubWindow* logo = cornice(sotto->style()->standardIcon(QStyle::SP_TitleBarMenuButton, nullptr, sotto));
    // The left end of the title bar, where the icon stands, of each frame made alike and active.
    auto angolo = [&](QMdiSubWindow* c) {
        c->setWindowTitle(QStringLiteral("Finta"));
        c->resize(360, 200);
        finestra_->area()->setActiveSubWindow(c);
        prova::elabora();
        const int alto = c->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, c);
        return c->grab(QRect(0, 0, 2 * alto, alto)).toImage();
    };
    const QImage conLogo = angolo(logo);
    const QImage conIcona = angolo(programma);
    ASSERT_NE(conIcona, conLogo);  // the title bar shows its icon
    EXPECT_EQ(angolo(sotto), conIcona);
}

TEST_F(MDIForm1Test, GuardedKeysRefuseWhileAnotherWindowIsOpen) {
    registraDialogo("SCELTA");
    registraDialogo("APRIAZ");
    registraDialogo("rtiva");
    registraDialogo("BACK1");
    finestra_->EseguiComando("v8");
    ASSERT_EQ(FinestreAperte(), 2);

    struct Caso {
        const char* chiave;
        const char* rifiuto;
    };
    const Caso casi[] = {
        {"a1", "Tutte le finestre devono essere chiuse."},
        {"a2", "Tutte le finestre devono essere chiuse"},
        {"e1", "Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.chiave);
        const int beep = servizi_.beep_;
        servizi_.messaggi.clear();
        finestra_->EseguiComando(c.chiave);
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, c.rifiuto);
        EXPECT_EQ(servizi_.messaggi[0].tipo, 48);
        EXPECT_EQ(servizi_.beep_, beep + 1);
    }
    // The toolbar's backup button refuses the same way; nothing was opened, the company's archives are open.
    finestra_->pulsante(21)->click();
    EXPECT_EQ(ultimoMessaggio(), casi[2].rifiuto);
    for (const char* f : {"SCELTA", "APRIAZ", "rtiva", "BACK1"}) EXPECT_EQ(caricata(f), nullptr) << f;
    EXPECT_TRUE(sessione().pc.aperto());

    // A minimised child window counts; a loaded but hidden one does not.
    auto* sotto = finestra_->area()->subWindowList().first();
    sotto->showMinimized();
    EXPECT_EQ(FinestreAperte(), 2);
    sotto->hide();
    EXPECT_EQ(FinestreAperte(), 1);
    servizi_.messaggi.clear();
    finestra_->EseguiComando("e1");
    EXPECT_TRUE(servizi_.messaggi.empty());
    ASSERT_NE(caricata("rtiva"), nullptr);
    EXPECT_TRUE(caricata("rtiva")->isModal());

    // The company change closes the company's archives before its window.
    ChiudiFinestra(caricata("rtiva"));
    prova::elabora();
    finestra_->EseguiComando("a1");
    EXPECT_NE(caricata("SCELTA"), nullptr);
    EXPECT_FALSE(sessione().pc.aperto());
    EXPECT_FALSE(sessione().pr.aperto());
    EXPECT_FALSE(sessione().ct.aperto());
}

TEST_F(MDIForm1Test, KeysWithMoreThanOneStep) {
    for (const char* f : {"REGPAG", "REGPAG2", "NOTES", "NOTES2", "VISCLI", "VARCLI", "visforn", "ZQWRITE"})
        registraFinta(QString::fromLatin1(f));
    RecPARAM& p = sessione().param.r;
    struct Caso {
        const char* chiave;
        const char* valore;  // of condizioniAlternative ("v2") or tipoNotes ("v6")
        const char* finestra;  // nullptr: none
    };
    const Caso casi[] = {
        {"v2", "1", "REGPAG2"}, {"v2", "0", "REGPAG"},  {"v2", "", "REGPAG"},   {"v6", "", "NOTES"},
        {"v6", "1", "NOTES"},   {"v6", "2", "NOTES2"},  {"v6", "3", nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.chiave) + " " + c.valore);
        (QLatin1String(c.chiave) == QLatin1String("v2") ? p.condizioniAlternative : p.tipoNotes) = QString::fromLatin1(c.valore);
        finestra_->EseguiComando(QString::fromLatin1(c.chiave));
        prova::elabora();
        EXPECT_EQ(figlie(), c.finestra ? 1 : 0);
        if (c.finestra) {
            EXPECT_NE(caricata(QString::fromLatin1(c.finestra)), nullptr);
        }
        RegistroFinestre::istanza().chiudiTutte();
        prova::elabora();
    }
    // The notes button follows the same choice.
    p.tipoNotes = QStringLiteral("2");
    finestra_->pulsante(6)->click();
    EXPECT_NE(caricata("NOTES2"), nullptr);
    EXPECT_TRUE(servizi_.messaggi.empty());

    // "g1" and "g3" empty the party name handed to the card, "h1" leaves it; "c12" asks for the notes to the
    // accounts.
    sessione().nomeDaVisualizzare = QStringLiteral("Rossi");
    finestra_->EseguiComando("h1");
    EXPECT_EQ(sessione().nomeDaVisualizzare, "Rossi");
    finestra_->EseguiComando("g1");
    EXPECT_EQ(sessione().nomeDaVisualizzare, "");
    finestra_->EseguiComando("c12");
    EXPECT_EQ(sessione().apriNotaIntegrativa, 1);
    EXPECT_NE(caricata("ZQWRITE"), nullptr);
}

TEST_F(MDIForm1Test, FailuresAndUnknownKeysAreAnswered) {
    registra("VMC", []() -> QWidget* { throw std::runtime_error("  archivio mancante "); });
    finestra_->EseguiComando("b1");
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo,
              "Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (archivio mancante)");
    EXPECT_EQ(servizi_.messaggi[0].tipo, 16);

    registra("MCMG", []() -> QWidget* { throw std::runtime_error("archivio mancante"); });
    finestra_->pulsante(11)->click();
    EXPECT_EQ(ultimoMessaggio(),
              "Impossibile caricare il modulo. Provare a chiudere altre finestre aperte e ritentare. archivio mancante");

    finestra_->EseguiComando("x9");
    EXPECT_EQ(ultimoMessaggio(), "non identificato x9");
    EXPECT_EQ(servizi_.messaggi.back().tipo, 64);
}

TEST_F(MDIForm1Test, ToolbarButtonsAndTheirTooltips) {
    const QToolBar* barra = finestra_->findChild<QToolBar*>(QStringLiteral("Picture5"));
    ASSERT_NE(barra, nullptr);
    QStringList tooltip;
    for (QToolButton* b : barra->findChildren<QToolButton*>())
        if (b->objectName().startsWith(QLatin1String("Button("))) tooltip << b->toolTip();
    EXPECT_EQ(tooltip, QStringList({"Esci", "Disponi finestre", "Calcolatrice", "Foglio elettronico", "Agenda",
                                    "Notes", "Parametri", "Piano dei conti", "Scheda contabile", "Backup",
                                    "Movimento generico", "Fattura vendita", "Fattura acquisto",
                                    "Nota credito cliente", "Nota credito fornitore", "Corrispettivo",
                                    "Incasso fattura", "Pagamento fattura", "Importi fuori Iva"}));
    for (int inesistente : {9, 10, 12, 17, 18}) EXPECT_EQ(finestra_->pulsante(inesistente), nullptr);

    // Tab and Shift+Tab from the empty main window never reach a button of the bar (Space would press it).
    finestra_->show();
    finestra_->activateWindow();
    QCoreApplication::processEvents();
    for (const int tasto : {int(Qt::Key_Backtab), int(Qt::Key_Tab)})
        for (int volta = 0; volta < 25; ++volta) {
            QWidget* fuoco = finestra_->focusWidget() ? finestra_->focusWidget() : finestra_.get();
            QKeyEvent premuto(QEvent::KeyPress, tasto, tasto == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::sendEvent(fuoco, &premuto);
            QWidget* ora = finestra_->focusWidget();
            EXPECT_FALSE(ora && barra->isAncestorOf(ora)) << ora->objectName().toStdString();
        }

    // "Disponi finestre" arranges the child windows in cascade.
    registraFinta("MCMG");
    finestra_->EseguiComando("v8");
    finestra_->EseguiComando("sb1");
    finestra_->pulsante(1)->click();
    const auto finestre = finestra_->area()->subWindowList();
    ASSERT_EQ(finestre.size(), 2);
    EXPECT_NE(finestre[0]->pos(), finestre[1]->pos());
}

TEST_F(MDIForm1Test, PurchaseEntriesDisableEachOtherWithACount) {
    registraFinta("MCFA");
    registraFinta("mcca");
    QAction* notaCredito = finestra_->azioneMenu("sb6");
    QAction* fattura = finestra_->azioneMenu("sb3");
    ASSERT_TRUE(notaCredito->isEnabled());
    ASSERT_TRUE(fattura->isEnabled());

    // Two purchase-invoice windows open, one closes: the credit note stays disabled until both have closed.
    DisabilitaNotaCreditoFornitore();
    DisabilitaNotaCreditoFornitore();
    EXPECT_FALSE(notaCredito->isEnabled());
    EXPECT_FALSE(finestra_->pulsante(16)->isEnabled());
    AbilitaNotaCreditoFornitore();
    EXPECT_FALSE(notaCredito->isEnabled());
    AbilitaNotaCreditoFornitore();
    EXPECT_TRUE(notaCredito->isEnabled());
    EXPECT_TRUE(finestra_->pulsante(16)->isEnabled());
    AbilitaNotaCreditoFornitore();  // one too many does not make a later disable ineffective
    DisabilitaNotaCreditoFornitore();
    EXPECT_FALSE(notaCredito->isEnabled());
    AbilitaNotaCreditoFornitore();

    DisabilitaFatturaAcquisto();
    EXPECT_FALSE(fattura->isEnabled());
    EXPECT_FALSE(finestra_->pulsante(14)->isEnabled());
    EXPECT_TRUE(finestra_->azioneMenu("sb3x")->isEnabled() == RegistroFinestre::istanza().disponibile("MCREVERSEXX"));
    AbilitaFatturaAcquisto();
    EXPECT_TRUE(fattura->isEnabled());
    EXPECT_TRUE(finestra_->pulsante(14)->isEnabled());
}

TEST_F(MDIForm1Test, StatusBarShowsHintYearAndCompany) {
    QLabel* label1 = finestra_->findChild<QLabel*>(QStringLiteral("Label1"));
    QLabel* label3 = finestra_->findChild<QLabel*>(QStringLiteral("Label3"));
    QLabel* label4 = finestra_->findChild<QLabel*>(QStringLiteral("Label4"));
    ASSERT_TRUE(label1 && label3 && label4);

    SuggerimentoF5();
    EXPECT_EQ(label1->text(), "F5 ricerca facilitata");
    CancellaSuggerimento();
    EXPECT_EQ(label1->text(), "");

    // Today is 14/12/2026 in the test folder.
    finestra_->ImpostaAnnoLavoro("2024");
    EXPECT_EQ(label3->text(), "2024");
    EXPECT_EQ(label3->palette().color(QPalette::WindowText), QColor(Qt::red));
    finestra_->ImpostaAnnoLavoro("2026");
    EXPECT_EQ(label3->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(label3->toolTip(), "Anno di lavoro");

    finestra_->ImpostaRagioneSociale("Azienda di prova");
    EXPECT_EQ(finestra_->RagioneSociale(), "Azienda di prova");
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(2, 2), label4->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label4, &doppio);
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, "Codice azienda: AB");
    EXPECT_EQ(servizi_.messaggi[0].tipo, 64);

    // The separators stand around the middle: the year's compartment straddles it.
    finestra_->resize(1200, 600);
    prova::elabora();
    const int mezzo = label3->parentWidget()->width() / 2;
    EXPECT_GT(label3->x(), mezzo);
    EXPECT_LT(finestra_->findChild<QLabel*>(QStringLiteral("Label2"))->geometry().right(), mezzo);
    EXPECT_GT(label4->x(), label3->geometry().right());
}

TEST_F(MDIForm1Test, TheParametersShowOrHideToolbarAndStatusBar) {
    ParametriFinestre p = ParametriFinestreInUso();
    QToolBar* barra = finestra_->findChild<QToolBar*>(QStringLiteral("Picture5"));
    QWidget* pannello = finestra_->findChild<QWidget*>(QStringLiteral("XPPanel3"));
    p.mostraToolbar = 0;
    p.mostraBarraStato = 0;
    finestra_->ApplicaParametri(p);
    EXPECT_FALSE(barra->isVisible());
    EXPECT_FALSE(pannello->isVisible());
    p.mostraToolbar = 2;  // left as it is
    p.mostraBarraStato = 1;
    finestra_->ApplicaParametri(p);
    EXPECT_FALSE(barra->isVisible());
    EXPECT_TRUE(pannello->isVisible());
    p.mostraToolbar = 1;
    finestra_->ApplicaParametri(p);
    EXPECT_TRUE(barra->isVisible());
}

TEST_F(MDIForm1Test, ExitWithOpenWindowsAsksAndNoKeepsTheProgramRunning) {
    bool rifiuta = true;
    registraFinta("VMC", &rifiuta);  // a window that refuses to close
    finestra_->EseguiComando("v8");

    // No, then the box closed without an answer: everything stays, for the toolbar button and the close box.
    for (int risposta : {7, 0}) {
        servizi_.risposte = {risposta};
        servizi_.messaggi.clear();
        finestra_->pulsante(0)->click();
        servizi_.risposte = {risposta};
        EXPECT_FALSE(finestra_->close());
        ASSERT_EQ(servizi_.messaggi.size(), 2u);
        EXPECT_EQ(servizi_.messaggi[0].testo, "Le finestre non risultano tutte chiuse. Terminare Plimo");
        EXPECT_EQ(servizi_.messaggi[0].tipo, 292);
    }
    EXPECT_TRUE(finestra_->isVisible());
    EXPECT_NE(caricata("Parges"), nullptr);
    EXPECT_EQ(fine_, 0);
    EXPECT_TRUE(sessione().pc.aperto());

    // Yes with a window that refuses to close: it stays, and so does the program.
    finestra_->EseguiComando("b1");
    servizi_.risposte = {6};
    EXPECT_FALSE(finestra_->TerminaProgramma());
    prova::elabora();
    EXPECT_NE(caricata("VMC"), nullptr);
    EXPECT_EQ(fine_, 0);
    EXPECT_TRUE(sessione().pc.aperto());

    // Yes once it agrees: the windows close through their own handling, the archives close, the program ends.
    rifiuta = false;
    servizi_.risposte = {6};
    EXPECT_TRUE(finestra_->TerminaProgramma());
    prova::elabora();
    EXPECT_EQ(caricata("Parges"), nullptr);
    EXPECT_EQ(fine_, 1);
    EXPECT_FALSE(sessione().pc.aperto());
    EXPECT_FALSE(finestra_->isVisible());
}

TEST_F(MDIForm1Test, AReportOverAnOpenSheetShowsItsListOnAFreshSheetAtOnce) {
    // The asset list into the sheet, its OK clicked in the running program.
    auto* elenco = MostraFinestra("ELENBENE");
    ASSERT_NE(elenco, nullptr);
    elenco->findChild<QCheckBox*>("Check3")->setChecked(true);
    auto ok = [&] {
        QPushButton* b = nullptr;
        for (QPushButton* p : elenco->findChildren<QPushButton*>())
            if (p->text() == "OK") b = p;
        ASSERT_NE(b, nullptr);
        QEventLoop ciclo;
        QTimer::singleShot(0, &ciclo, [&] {
            const QPointF c(b->rect().center());
            for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent e(t, c, b->mapToGlobal(c), Qt::LeftButton,
                              t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(b, &e);
            }
            ciclo.quit();
        });
        ciclo.exec();
        prova::elabora();
    };
    // The sheet left open minimised, or aside behind the list's window.
    for (const bool minimizzato : {true, false}) {
        SCOPED_TRACE(minimizzato);
        ok();
        Foglio* primo = Foglio::istanza();
        ASSERT_NE(primo, nullptr);
        EXPECT_EQ(primo->F1Book1().testo(1, 1), "Elenco beni ammortizzabili");
        primo->F1Book1().impostaTesto(2, 1, "segno del primo foglio");
        if (minimizzato) SottoFinestraDi(primo)->showMinimized();
        else finestra_->area()->setActiveSubWindow(SottoFinestraDi(elenco));
        ok();
        Foglio* nuovo = Foglio::istanza();
        ASSERT_NE(nuovo, nullptr);
        EXPECT_EQ(nuovo->F1Book1().testo(1, 1), "Elenco beni ammortizzabili");
        EXPECT_EQ(nuovo->F1Book1().testo(2, 1), "");
        QMdiSubWindow* cornice = SottoFinestraDi(nuovo);
        ASSERT_NE(cornice, nullptr);  // in the main window's area, not a window of its own
        EXPECT_TRUE(cornice->isVisible());
        EXPECT_FALSE(cornice->isMinimized());
        int fogli = 0;
        for (QMdiSubWindow* s : finestra_->area()->subWindowList()) fogli += s->findChild<Foglio*>() != nullptr;
        EXPECT_EQ(fogli, 1);
        EXPECT_TRUE(servizi_.messaggi.empty());
        ASSERT_TRUE(ChiudiFinestra(nuovo));
        prova::elabora();
    }
}

TEST_F(MDIForm1Test, ExitAloneGoesToTheBackupReminder) {
    int promemoria = 0;
    int risposta = 1;  // the backup window was shown
    MDIForm1::impostaPromemoriaBackup([&] {
        ++promemoria;
        return risposta;
    });
    // A loaded but hidden window asks nothing.
    registraFinta("Foglio");
    MostraFinestra("Foglio");
    finestra_->area()->subWindowList().first()->hide();

    EXPECT_FALSE(finestra_->close());
    EXPECT_TRUE(servizi_.messaggi.empty());
    EXPECT_EQ(promemoria, 1);
    EXPECT_EQ(fine_, 0);
    EXPECT_TRUE(sessione().pc.aperto());

    // A later exit starts again; with no backup due the program ends.
    risposta = 0;
    EXPECT_TRUE(finestra_->close());
    EXPECT_EQ(promemoria, 2);
    EXPECT_EQ(fine_, 1);
    EXPECT_FALSE(sessione().pc.aperto());
}

}  // namespace
}  // namespace plimo
