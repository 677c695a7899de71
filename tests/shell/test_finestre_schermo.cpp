// Every window of the window table inside the main window on a 1366x768 screen: opened as the menu opens it, modal or
// not, its confirming and cancelling buttons stand inside what the user sees, its caption fits its title bar and no
// text of it is cut, each mnemonic letter serves one control, the focus starts in a field, Tab runs along the rows of
// an entry grid, "Annulla" closes the window alone, each window stands where its rule places it without covering the
// menu bar or the toolbar, and no window makes Qt complain on the way. The entry windows MCFA, MCMG and REGBENE are
// also checked on the picture of the screen.
#include "data_cliccata_prova.h"
#include "finestre_prova.h"

#include "base/dati_sessione.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/dimensioni.h"
#include "journal/ui/MCIF.h"
#include "journal/ui/MCMG.h"
#include "journal/ui/finestra_fattura.h"
#include "journal/ui/finestra_registrazione.h"
#include "office/ui/ZQWRITE.h"
#include "shell/barra_strumenti.h"
#include "shell/menu_principale.h"
#include "shell/ui/mdiform1.h"
#include "spreadsheet/ui/foglio.h"
#include "startup/ui/finestre_avvio.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>

namespace plimo {
namespace {

// What Qt writes as warnings while the windows open.
QStringList avvisiQt;
void RaccogliAvvisi(QtMsgType tipo, const QMessageLogContext&, const QString& testo) {
    if (tipo == QtWarningMsg || tipo == QtCriticalMsg || tipo == QtFatalMsg) avvisiQt << testo;
}

// The windows that another window opens modally (the revisions on a chosen registration, the image capture).
const std::set<QString> apertePerModale = {"MCMG2", "MCIF2", "MCPF2", "MCFA2", "mcfv2", "mcfv52", "mcca2", "mccv2", "mcco2", "SCANN"};

// The field that has the focus when the window opens, where the window names it.
const std::map<QString, QString> primoCampo = {
    {"SCELTA", "Combo1"}, {"RCLIENTE", "text1"}, {"regforn", "text1"}, {"VARCLI", "text17"},
    {"VARFORN", "text17"}, {"VISCLI", "text1"}, {"visforn", "text1"}, {"MCMG", "text1"}, {"MCFA", "text1"},
};

// Fixed-width lists under a label that heads their columns: the list shows the whole of its heading's columns.
const std::map<QString, std::vector<std::pair<QString, QString>>> righeSottoIntestazione = {
    {"MCIF55", {{"List1", "Label8"}, {"List2", "Label10"}}},
    {"MCPF55", {{"List1", "Label8"}, {"List2", "Label10"}}},
};

// Entry windows whose fields stand on screen in the order Tab takes them, up to the buttons.
const std::set<QString> tabAVista = {"MCFA", "mcfv", "mcfv5", "mcca", "mccv", "mcco", "MCREVERSEXX", "MCINTRAXX"};

// Windows of tabs whose every page is checked as it is shown: its buttons in sight and its table columns as wide
// as their headings.
const std::set<QString> conSchede = {"ELENCO"};

// The windows that stand centred over the main window: at one eighth they were found out of place.
const std::set<QString> centrate = {"APRIAZ", "PASSW", "anpc"};
// The company choice stands centred on the screen, as at start-up before the main window has its size.
const std::set<QString> centrateSulloSchermo = {"SCELTA"};

bool Modale(const QString& nome) {
    if (apertePerModale.count(nome)) return true;
    for (const MenuBarra& m : MenuPrincipale())
        for (const VoceMenu& v : m.voci)
            if (v.finestre.contains(nome)) return v.modale;
    for (const PulsanteBarra& p : PulsantiBarra())
        if (p.finestre.contains(nome)) return p.modale;
    return false;
}

QString SenzaMnemonico(QString testo) { return testo.remove(u'&'); }

// The letter after a single "&" ("&&" shows an "&"), lower case, or a null character.
QChar Mnemonico(const QString& testo) {
    for (qsizetype i = 0; i + 1 < testo.size(); ++i) {
        if (testo[i] != u'&') continue;
        if (testo[i + 1] == u'&') {
            ++i;
            continue;
        }
        return testo[i + 1].toLower();
    }
    return {};
}

// The controls of `finestra` the user can see that answer an Alt+letter, by letter.
std::map<QChar, QStringList> Mnemonici(QWidget* finestra) {
    std::map<QChar, QStringList> lettere;
    auto conta = [&](QWidget* w, const QString& testo) {
        if (!w->isVisibleTo(finestra)) return;
        if (const QChar c = Mnemonico(testo); !c.isNull()) lettere[c] << testo;
    };
    for (auto* b : finestra->findChildren<QAbstractButton*>()) conta(b, b->text());
    for (auto* l : finestra->findChildren<QLabel*>())
        if (l->buddy()) conta(l, l->text());
    for (auto* g : finestra->findChildren<QGroupBox*>()) conta(g, g->title());
    for (auto* t : finestra->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) conta(t, t->tabText(i));
    return lettere;
}

// Whether the whole of `w` is on the user's screen: nothing of it cut by a scroll area, the child window's frame,
// the main window's area or the screen.
bool TuttoVisibile(const QWidget* w) {
    if (!w->isVisible() || w->visibleRegion() != QRegion(w->rect())) return false;
    const QRect globale(w->mapToGlobal(QPoint(0, 0)), w->size());
    return w->screen() && w->screen()->geometry().contains(globale);
}

// Whether Tab stops at `w`.
bool FermaTab(const QWidget* w) { return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus); }

// The fields from `primo` in Tab order up to the first button, each either right of the one before on its line
// or on a line below: the first that stands elsewhere, or an empty text.
std::string FuoriOrdine(QWidget* finestra, QWidget* primo) {
    QWidget* prima = primo;
    for (QWidget* w = primo->nextInFocusChain(); w && w != primo && !qobject_cast<QPushButton*>(w); w = w->nextInFocusChain()) {
        if (!FermaTab(w) || !finestra->isAncestorOf(w)) continue;
        const QRect a(prima->mapTo(finestra, QPoint(0, 0)), prima->size()), b(w->mapTo(finestra, QPoint(0, 0)), w->size());
        const int meta = std::min(a.height(), b.height()) / 2;
        const bool sotto = b.center().y() > a.center().y() + meta;
        const bool aDestra = std::abs(b.center().y() - a.center().y()) <= meta && b.left() > a.left();
        if (!sotto && !aDestra) return prima->objectName().toStdString() + " then " + w->objectName().toStdString();
        prima = w;
    }
    return {};
}

// Tab runs along a row of the shared grid and then to the next row: the names of the cells of its first two rows
// as Tab reaches them from the first, and as they stand.
std::pair<std::string, std::string> TabNelleRighe(const FinestraRegistrazione* griglia) {
    std::vector<QWidget*> attese;
    for (int riga = 0; riga < 2; ++riga)
        for (int c = 0; griglia->campoCella(riga, c); ++c)
            if (FermaTab(griglia->campoCella(riga, c))) attese.push_back(griglia->campoCella(riga, c));
    std::vector<QWidget*> percorse;
    if (!attese.empty()) percorse.push_back(attese.front());
    for (QWidget* w = attese.empty() ? nullptr : attese.front()->nextInFocusChain(); w && percorse.size() < attese.size();
         w = w->nextInFocusChain())
        if (FermaTab(w)) percorse.push_back(w);
    auto nomi = [](const std::vector<QWidget*>& campi) {
        std::string n;
        for (QWidget* c : campi) n += c->objectName().toStdString() + " ";
        return n;
    };
    return {nomi(percorse), nomi(attese)};
}

// Whether the frame `cornice` stands in `stanza` where its rule puts it, within `tolleranza` pixels.
bool AlSuoPosto(const QRect& cornice, const QRect& stanza, Posto posto, int tolleranza) {
    if (cornice.width() > stanza.width() || cornice.height() > stanza.height()) return true;  // it scrolls instead
    if (!stanza.contains(cornice)) return false;  // over the menu bar or the toolbar
    const int liberaX = stanza.width() - cornice.width(), liberaY = stanza.height() - cornice.height();
    const bool aSinistra = posto == Posto::AngoloInAlto || posto == Posto::SinistraOttavo;
    const int x = aSinistra                          ? 0
                  : posto == Posto::InAltoRientrato ? std::min(liberaX, RientroInAlto(96))
                                                     : liberaX / 2;
    const int y = posto == Posto::Centro   ? liberaY / 2
                  : posto == Posto::InAlto || posto == Posto::AngoloInAlto || posto == Posto::InAltoRientrato ? 0
                                                                            : liberaY / 8;
    const QPoint scarto = cornice.topLeft() - stanza.topLeft() - QPoint(x, y);
    return std::abs(scarto.x()) <= tolleranza && std::abs(scarto.y()) <= tolleranza;
}

std::string Testo(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

class FinestreSulloSchermo : public prova::FinestreProva {
protected:
    void SetUp() override {
        FinestreProva::SetUp();
        cartella_.scegliAzienda(QStringLiteral("AB"), QStringLiteral("2024"));
        avvisiQt.clear();
        precedente_ = qInstallMessageHandler(RaccogliAvvisi);
        // As the program names itself: title bars show the name after a window's caption.
        nomePrima_ = QGuiApplication::applicationDisplayName();
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Plimo"));
        principale_ = std::make_unique<MDIForm1>();
        principale_->impostaFineProgramma([this] { ++fine_; });
        RegistraFinestreAvvio();
        // The revision windows load a registration chosen in the journal; here they open empty.
        registra(QStringLiteral("MCMG2"), [] { return new MCMG2; });
        registra(QStringLiteral("MCIF2"), [] { return new MCIF2; });
        registra(QStringLiteral("MCPF2"), [] { return new MCPF2; });
        registra(QStringLiteral("MCFA2"), [] { return new MCFA2; });
        registra(QStringLiteral("mcfv2"), [] { return new mcfv2; });
        registra(QStringLiteral("mcfv52"), [] { return new mcfv52; });
        registra(QStringLiteral("mcca2"), [] { return new mcca2; });
        registra(QStringLiteral("mccv2"), [] { return new mccv2; });
        registra(QStringLiteral("mcco2"), [] { return new mcco2; });
        principale_->show();
        prova::elabora();
    }
    void TearDown() override {
        principale_.reset();
        QGuiApplication::setApplicationDisplayName(nomePrima_);
        qInstallMessageHandler(precedente_);
        FinestreProva::TearDown();
    }

    // The main window as a 1366x768 desktop leaves it: maximized under a panel of 40 pixels and a title bar of 30.
    void comeSulDesktop() {
        principale_->setWindowState(Qt::WindowNoState);
        principale_->setGeometry(0, 70, 1366, 768 - 70);
        prova::elabora();
    }

    // Opens `nome` as the program does; the window, or nullptr.
    QWidget* apri(const QString& nome, QString& errore) {
        if (Modale(nome)) MostraFinestraModale(nome, &errore);
        else MostraFinestra(nome, &errore);
        prova::elabora();
        return RegistroFinestre::istanza().finestra(nome);
    }

    // The frame the user sees around `finestra`: its child window, or its dialog.
    static QWidget* cornice(QWidget* finestra) {
        if (QMdiSubWindow* sotto = SottoFinestraDi(finestra)) return sotto;
        return finestra->window();
    }

    std::unique_ptr<MDIForm1> principale_;
    QtMessageHandler precedente_ = nullptr;
    QString nomePrima_;
    int fine_ = 0;
};

TEST_F(FinestreSulloSchermo, TheMainWindowOpensMaximized) {
    EXPECT_TRUE(principale_->isMaximized());
    EXPECT_EQ(principale_->frameGeometry().size(), principale_->screen()->availableGeometry().size());
}

TEST_F(FinestreSulloSchermo, EveryWindowOfTheTableFitsTheMainWindowOfA1366x768Screen) {
    comeSulDesktop();
    const QSet<QString> pulsanti = {"OK", "Registra", "Annulla"};
    const QStringList nomi = RegistroFinestre::istanza().nomi();
    ASSERT_GT(nomi.size(), 100);
    int griglie = 0;
    for (const QString& nome : nomi) {
        SCOPED_TRACE(nome.toStdString());
        const qsizetype avvisiPrima = avvisiQt.size();
        QString errore;
        QWidget* finestra = apri(nome, errore);
        ASSERT_NE(finestra, nullptr) << errore.toStdString();
        QWidget* bordo = cornice(finestra);
        ASSERT_NE(bordo, principale_.get());

        for (QPushButton* b : finestra->findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(finestra) || !pulsanti.contains(SenzaMnemonico(b->text()))) continue;
            EXPECT_TRUE(TuttoVisibile(b)) << b->text().toStdString() << " off the visible area, window "
                                          << Testo(bordo->frameGeometry()) << " min "
                                          << Testo(QRect(QPoint(), finestra->minimumSizeHint()));
        }
        const QSize stanza = principale_->area()->viewport()->size();
        EXPECT_TRUE(bordo->width() >= kit::LarghezzaTitolo(bordo, bordo->windowTitle()) || bordo->width() >= stanza.width())
            << "caption cut: " << bordo->windowTitle().toStdString();
        if (SottoFinestraDi(finestra)) {
            EXPECT_LE(bordo->width(), stanza.width());
            EXPECT_LE(bordo->height(), stanza.height());
        } else {
            EXPECT_TRUE(bordo->screen()->availableGeometry().contains(bordo->frameGeometry()))
                << Testo(bordo->frameGeometry()) << " min " << Testo(QRect(QPoint(), bordo->minimumSizeHint()));
        }
        // Placed by its rule in the main window's area, below its menu bar and toolbar: a child window in the
        // area, a dialog over it.
        const QWidget* vista = principale_->area()->viewport();
        const bool figlia = SottoFinestraDi(finestra) != nullptr;
        const QRect posto = figlia ? bordo->geometry() : bordo->frameGeometry();
        const QRect sala = figlia ? QRect(QPoint(), stanza) : QRect(vista->mapToGlobal(QPoint(0, 0)), stanza);
        const bool schermo = centrateSulloSchermo.count(nome) > 0;
        const Posto regola =
            centrate.count(nome) || schermo ? Posto::Centro : RegistroFinestre::istanza().regola(nome).posto;
        EXPECT_TRUE(AlSuoPosto(posto, schermo ? kit::Schermo(finestra) : sala, regola, 1))
            << "placed at " << Testo(posto) << " in " << Testo(sala);
        // Texts on one line are never cut.
        for (QWidget* t : finestra->findChildren<QWidget*>()) {
            auto* etichetta = qobject_cast<QLabel*>(t);
            // (The scroll arrows of a tab bar are the bar's own, sized by it.)
            const bool testo = (etichetta && !etichetta->wordWrap() && etichetta->textFormat() != Qt::RichText) ||
                               (qobject_cast<QAbstractButton*>(t) && !qobject_cast<QTabBar*>(t->parentWidget()));
            if (testo && t->isVisibleTo(finestra)) {
                EXPECT_GE(t->width(), t->minimumSizeHint().width()) << "cut: " << t->objectName().toStdString();
            }
            // Nor is a field squeezed below the height of its text.
            const bool interno = qobject_cast<QComboBox*>(t->parentWidget()) ||
                                 qobject_cast<QAbstractSpinBox*>(t->parentWidget());
            const bool campo = !interno && (qobject_cast<QLineEdit*>(t) || qobject_cast<QComboBox*>(t) ||
                                            qobject_cast<QAbstractSpinBox*>(t));
            if (campo && t->isVisibleTo(finestra)) {
                EXPECT_GE(t->height(), t->minimumSizeHint().height()) << "squeezed: " << t->objectName().toStdString();
            }
        }
        // The columns of its lists show whole, without a horizontal scroll bar, unless the window already takes
        // the whole width of the area.
        if (bordo->width() < stanza.width())
            for (QTreeView* albero : finestra->findChildren<QTreeView*>())
                if (albero->isVisibleTo(finestra)) {
                    EXPECT_EQ(albero->horizontalScrollBar()->maximum(), 0) << "columns cut: " << albero->objectName().toStdString();
                }
        // The focus starts in a control of the window, in the field its description names.
        bool conCampi = false;
        for (QWidget* c : finestra->findChildren<QWidget*>())
            conCampi = conCampi || (c->isVisibleTo(finestra) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus));
        QWidget* fuoco = finestra->focusWidget();
        if (conCampi) {
            EXPECT_TRUE(fuoco && finestra->isAncestorOf(fuoco)) << "no focus";
        }
        if (const auto it = primoCampo.find(nome); it != primoCampo.end() && fuoco) {
            EXPECT_EQ(fuoco->objectName(), it->second);
        }
        if (const auto* griglia = qobject_cast<FinestraRegistrazione*>(finestra)) {
            ++griglie;
            const auto [percorse, attese] = TabNelleRighe(griglia);
            EXPECT_EQ(percorse, attese) << "Tab in the rows";
            // Its first row shows whole at the size it opens with.
            for (int c = 0; griglia->campoCella(0, c); ++c)
                if (QWidget* cella = griglia->campoCella(0, c); cella->isVisibleTo(finestra)) {
                    EXPECT_TRUE(TuttoVisibile(cella)) << "row cut: " << cella->objectName().toStdString();
                }
        }
        if (const auto it = righeSottoIntestazione.find(nome); it != righeSottoIntestazione.end())
            for (const auto& [lista, etichetta] : it->second) {
                auto* elenco = finestra->findChild<QAbstractItemView*>(lista);
                auto* titolo = finestra->findChild<QLabel*>(etichetta);
                ASSERT_TRUE(elenco && titolo) << lista.toStdString();
                EXPECT_GE(elenco->viewport()->width(), QFontMetrics(elenco->font()).horizontalAdvance(titolo->text()))
                    << lista.toStdString() << " cuts its columns";
            }
        if (tabAVista.count(nome)) {
            if (auto* primo = finestra->findChild<QWidget*>(QStringLiteral("text1"))) {
                EXPECT_EQ(FuoriOrdine(finestra, primo), "") << "a field off the order of Tab";
            }
        }
        if (conSchede.count(nome))
            for (QTabWidget* schede : finestra->findChildren<QTabWidget*>()) {
                const bool abilitate = schede->isEnabled();
                schede->setEnabled(true);  // a year other than the communication's disables them
                for (int i = 0; i < schede->count(); ++i) {
                    SCOPED_TRACE(schede->tabText(i).toStdString());
                    schede->setCurrentIndex(i);
                    prova::elabora();
                    for (QPushButton* b : finestra->findChildren<QPushButton*>())
                        if (b->isVisible()) {
                            EXPECT_TRUE(TuttoVisibile(b)) << b->text().toStdString() << " off the visible area";
                        }
                    for (QTableView* t : schede->currentWidget()->findChildren<QTableView*>())
                        for (int c = 0; c < t->model()->columnCount(); ++c)
                            if (!t->isColumnHidden(c)) {
                                EXPECT_GE(t->columnWidth(c), t->horizontalHeader()->sectionSizeHint(c))
                                    << t->model()->headerData(c, Qt::Horizontal).toString().toStdString();
                            }
                    // A button stands by the caption it acts on, not across the window.
                    for (const auto& [pulsante, accanto] : {std::pair<const char*, const char*>{"XXButton", "Check999"},
                                                            {"XPButton2028", "Label1(97)"}}) {
                        auto* p = schede->currentWidget()->findChild<QWidget*>(QLatin1String(pulsante));
                        auto* c = schede->currentWidget()->findChild<QWidget*>(QLatin1String(accanto));
                        if (!p || !c || !p->isVisible()) continue;
                        const int destra = c->mapTo(finestra, QPoint(c->sizeHint().width(), 0)).x();
                        EXPECT_LE(p->mapTo(finestra, QPoint(0, 0)).x(), destra + 60) << pulsante << " far from its caption";
                    }
                }
                schede->setEnabled(abilitate);
            }
        for (const auto& [lettera, testi] : Mnemonici(finestra))
            EXPECT_EQ(testi.size(), 1) << "Alt+" << QString(lettera).toStdString() << ": "
                                       << testi.join(QStringLiteral(", ")).toStdString();
        for (qsizetype i = avvisiPrima; i < avvisiQt.size(); ++i) ADD_FAILURE() << avvisiQt[i].toStdString();

        // "Annulla" closes the window, and only the window.
        const QPointer<QWidget> aperta = bordo;
        for (QPushButton* b : finestra->findChildren<QPushButton*>())
            if (b->isVisibleTo(finestra) && SenzaMnemonico(b->text()) == QLatin1String("Annulla")) {
                b->click();
                prova::elabora();
                EXPECT_TRUE(!aperta || !aperta->isVisible()) << "Annulla leaves the window open";
                break;
            }
        EXPECT_EQ(fine_, 0) << "the program ends";
        for (const auto& m : servizi_.messaggi)
            EXPECT_FALSE(m.testo.contains(QStringLiteral("Terminare Plimo"))) << "the program asks to end";
        servizi_.messaggi.clear();
        delete aperta.data();
        prova::elabora();
    }
    EXPECT_GE(griglie, 4);
}

// The dialogs that the spreadsheet and the word processor show by themselves open wide enough for their whole
// caption as the title bar shows it, the program's name after it.
TEST_F(FinestreSulloSchermo, TheDialogsAWindowShowsByItselfShowTheirWholeCaption) {
    comeSulDesktop();
    QStringList visti;
    const auto controlla = [&visti](QDialog& d) {
        const QString barra = d.windowTitle() + QStringLiteral(" \u2014 Plimo");
        EXPECT_EQ(kit::TitoloDellaBarra(d.windowTitle()), barra);
        EXPECT_GE(d.width(), kit::LarghezzaTitolo(&d, barra)) << "caption cut: " << barra.toStdString();
        visti << d.windowTitle();
    };
    Foglio::impostaDialoghiSenzaAttesa(true);
    principale_->EseguiComando(QStringLiteral("v5"));
    Foglio* foglio = Foglio::istanza();
    ASSERT_NE(foglio, nullptr);
    for (const char* chiave : {"pop3i", "pop3l", "pop3n", "pop3o", "pop3r"}) {
        EseguiVoceMenuFoglio(QLatin1String(chiave));
        for (QDialog* d : foglio->findChildren<QDialog*>())
            if (d->isVisible()) {
                controlla(*d);
                delete d;
            }
    }
    Foglio::impostaDialoghiSenzaAttesa(false);

    auto* scrittura = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(scrittura, nullptr);
    ZQWRITE::impostaEsecuzioneDialoghi([&controlla](QDialog& d) {
        controlla(d);
        return int(QDialog::Rejected);
    });
    scrittura->inserisciTabella();
    scrittura->zqwrite_dialog1();
    ZQWRITE::impostaEsecuzioneDialoghi({});
    EXPECT_TRUE(visti.contains("Altezza riga"));
    EXPECT_TRUE(visti.contains("Inserisci tabella"));
    EXPECT_EQ(visti.size(), 7) << visti.join(", ").toStdString();
}

TEST_F(FinestreSulloSchermo, AProposedNumberEnteredWithTheMouseIsReplacedByTyping) {
    const std::pair<const char*, const char*> campi[] = {
        {"AMMBENE", "text1"}, {"ANNAMM", "text1"}, {"RIEPBENE", "text1"}, {"APRIAZ", "text5"}, {"STGC", "text3"}};
    for (const auto& [nome, campo] : campi) {
        SCOPED_TRACE(nome);
        QString errore;
        QWidget* finestra = apri(QLatin1String(nome), errore);
        ASSERT_NE(finestra, nullptr) << errore.toStdString();
        auto* proposta = finestra->findChild<QLineEdit*>(QLatin1String(campo));
        ASSERT_NE(proposta, nullptr);
        ASSERT_FALSE(proposta->text().isEmpty());
        // A click after the text: the caret would stand there.
        // The focus on another control, so that the click brings it into the field.
        finestra->window()->activateWindow();
        for (QWidget* altro = proposta->nextInFocusChain(); altro != proposta; altro = altro->nextInFocusChain())
            if (finestra->isAncestorOf(altro) && altro->isVisible() && altro->isEnabled() &&
                (altro->focusPolicy() & Qt::TabFocus) && !proposta->isAncestorOf(altro)) {
                prova::MossaVerso(altro);
                break;
            }
        prova::elabora();
        ASSERT_FALSE(proposta->hasFocus());
        prova::ClicDelMouse(proposta, QPoint(proposta->width() - 3, proposta->height() / 2));
        prova::elabora();
        ASSERT_TRUE(proposta->hasFocus());
        QKeyEvent sette(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(proposta, &sette);
        EXPECT_EQ(proposta->text(), "7");
        delete cornice(finestra);
        prova::elabora();
    }
}

TEST_F(FinestreSulloSchermo, TheEntryWindowsShowTheirButtonsOnThePictureOfTheScreen) {
    comeSulDesktop();
    for (const char* nome : {"MCFA", "MCMG", "REGBENE"}) {
        SCOPED_TRACE(nome);
        QString errore;
        QWidget* finestra = apri(QLatin1String(nome), errore);
        ASSERT_NE(finestra, nullptr) << errore.toStdString();
        const QImage schermata = principale_->grab().toImage();
        const QString cartella = qEnvironmentVariable("PLIMO_SCHERMATE");
        if (!cartella.isEmpty()) schermata.save(QDir(cartella).filePath(QLatin1String(nome) + QStringLiteral(".png")));
        for (const char* testo : {"Registra", "Annulla"}) {
            QPushButton* trovato = nullptr;
            for (QPushButton* b : finestra->findChildren<QPushButton*>())
                if (b->isVisibleTo(finestra) && SenzaMnemonico(b->text()) == QLatin1String(testo)) trovato = b;
            ASSERT_NE(trovato, nullptr) << testo;
            ASSERT_TRUE(TuttoVisibile(trovato)) << testo;
            // The button's own picture is what the screen shows where it stands.
            const QRect dove(trovato->mapTo(principale_.get(), QPoint(0, 0)), trovato->size());
            ASSERT_TRUE(schermata.rect().contains(dove)) << testo;
            EXPECT_EQ(schermata.copy(dove), trovato->grab().toImage().convertToFormat(schermata.format())) << testo;
        }
        delete cornice(finestra);
        prova::elabora();
    }
}

// The date fields whose window keeps the date they show when the user enters them again; every other date field of
// the table's windows starts again from its empty mask at each entry.
const std::set<std::pair<QString, QString>> dateMantenute = {
    // The registration dates of the collections, payments and deposits, the revisions' document dates, the
    // deposit's chosen due date.
    {"MCIF", "text1"}, {"MCPF", "text1"}, {"MCIF2", "text1"}, {"MCPF2", "text1"}, {"MCIF2", "text3"},
    {"MCPF2", "text3"}, {"MCIFAC", "text1"}, {"MCPFAC", "text1"}, {"MCIFAC", "text11"}, {"MCPFAC", "text11"},
    {"MCIF55", "text1"}, {"MCPF55", "text1"}, {"MCIF6", "text1"}, {"MCIF6F", "text1"},
    // The invoices' and notes' registration dates; every date of their revisions.
    {"MCFA", "text1"}, {"mcfv", "text1"}, {"mcfv5", "text1"}, {"mcca", "text1"}, {"mccv", "text1"}, {"mcco", "text1"},
    {"MCFA2", "text1"}, {"MCFA2", "text3"}, {"mcfv2", "text1"}, {"mcfv2", "text3"}, {"mcfv52", "text1"},
    {"mcfv52", "text3"}, {"mcca2", "text1"}, {"mcca2", "text3"}, {"mcca2", "text9"}, {"mccv2", "text1"},
    {"mccv2", "text3"}, {"mccv2", "Text8"}, {"mcco2", "text1"}, {"mcco2", "text3"},
    // The generic movement's registration date, its revision's dates.
    {"MCMG", "text1"}, {"MCMG2", "text1"}, {"MCMG2", "text3"},
    // The dates a report or a view proposes (the period of a balance sheet, of a VAT or withholding view), the
    // due date being changed, the ledger card of a given account, a register row's invoice date, a supplier's
    // birth date, the purchase date of an asset being changed (kept: entering it no longer puts today's date).
    {"VARSCA", "text3"}, {"visched1", "text1"}, {"BIL", "text1"}, {"BIL", "text2"}, {"BIL", "text3"},
    {"BIL2", "text2"}, {"BILXX", "text1"}, {"BILXX", "text2"}, {"regforn", "text201"}, {"VARFORN", "text201"},
    {"REGRA", "text1"}, {"VISRA", "text1"}, {"VISRA", "text2"}, {"ANNRA", "text1"}, {"RIEPCORR", "text1"},
    {"RMIVA5", "text3"}, {"RMIVA5F", "text3"}, {"RMIVA5F", "Text2a"}, {"VISIVAS", "text1"}, {"VISIVASF", "text1"},
    {"VARBENE", "text4"},
    // The VAT communication's frontispiece and birth dates, the register cancellation's dates.
    {"ELENCO", "Text807"}, {"ELENCO", "Text907"}, {"ELENCO", "text502"}, {"ELENCO", "text9"}, {"ELENCO", "Text602"},
    {"ELENCO", "Text603"}, {"ELENCO", "Text607"}, {"ANNRIVA", "text3"}, {"ANNRIVA5", "text1"}, {"ANNRIVA5F", "text1"},
    // The self-invoices' registration dates and the self-invoice's own date, which follows the registration's.
    {"MCREVERSEXX", "text1"}, {"MCREVERSEXX", "text3x"}, {"MCINTRAXX", "text1"}, {"MCINTRAXX", "text3x"},
};

// Kept date fields that the window fills with a date of its own when the user enters them (today's).
const std::set<std::pair<QString, QString>> proposte = {{"RMIVA5F", "Text2a"}};

// The control Tab moves to from `w` inside `finestra`.
QWidget* DopoCampo(QWidget* finestra, QWidget* w) {
    for (QWidget* p = w->nextInFocusChain(); p && p != w; p = p->nextInFocusChain())
        if (FermaTab(p) && finestra->isAncestorOf(p) && p != w) return p;
    return nullptr;
}

void DigitaTasti(QWidget* w, const QString& testo) {
    for (const QChar c : testo) {
        QKeyEvent premuto(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &premuto);
        QKeyEvent rilasciato(QEvent::KeyRelease, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &rilasciato);
    }
}

// The user's gesture on every date field: a whole date typed and left with Tab, a click back between the third and
// the fourth digit of the year, a whole date typed again. The field starts again from its empty mask on the click
// (or keeps its date where its window's rule says so, wholly selected), and shows the date typed last: no digit
// of the first date survives in it.
TEST_F(FinestreSulloSchermo, EveryDateFieldShowsTheDateTypedAfterAClickInTheMiddleOfTheLastOne) {
    comeSulDesktop();
    const QString anno = datiSessione().annoContabile;
    // As the company's choice leaves them: a date left as its mask takes a day of the year.
    datiSessione().mascheraDataAnno = QStringLiteral("__/__/") + anno;
    datiSessione().dataOdierna = QStringLiteral("20/05/") + anno;
    const QString prima = QStringLiteral("29/12/") + anno, dopo = QStringLiteral("28/12/") + anno;
    int provati = 0;
    for (const QString& nome : RegistroFinestre::istanza().nomi()) {
        QString errore;
        QWidget* finestra = apri(nome, errore);
        ASSERT_NE(finestra, nullptr) << nome.toStdString() << ": " << errore.toStdString();
        const QPointer<QWidget> bordo = cornice(finestra);
        for (const QPointer<CampoData> data : finestra->findChildren<CampoData*>()) {
            if (!data || !FermaTab(data) || data->isReadOnly() || !data->isVisibleTo(finestra)) continue;
            SCOPED_TRACE((nome + QLatin1Char('.') + data->objectName()).toStdString());
            // The revisions of collections and payments keep their rows' dates too.
            const bool rigaDiRevisione = (nome == QLatin1String("MCIF2") || nome == QLatin1String("MCPF2")) &&
                                         data->objectName().startsWith(QLatin1String("dfatt("));
            const bool mantiene = dateMantenute.count({nome, data->objectName()}) > 0 || rigaDiRevisione;
            EXPECT_EQ(data->entrata() != CampoData::Entrata::DallaMaschera, mantiene);
            ++provati;
            bordo->activateWindow();
            prova::elabora();
            prova::MossaVerso(data, Qt::TabFocusReason);
            prova::elabora();
            if (!data->hasFocus()) {
                ADD_FAILURE() << "the field takes no focus";
                continue;
            }
            DigitaTasti(data, QString(prima).remove(u'/'));
            QWidget* altro = DopoCampo(finestra, data);
            if (!altro) {
                ADD_FAILURE() << "nothing after the field";
                continue;
            }
            prova::MossaVerso(altro, Qt::TabFocusReason);
            prova::elabora();
            if (!data || !bordo) break;
            EXPECT_EQ(data->testo(), prima);
            prova::ClicDelMouse(data, prova::PuntoNelTesto(data, 9));  // between "202" and the year's last digit
            prova::elabora();
            if (!data || !bordo) break;
            if (!data->hasFocus()) {
                const QWidget* fuoco = QApplication::focusWidget();
                ADD_FAILURE() << "the click did not reach the field: the focus is on "
                              << (fuoco ? fuoco->objectName().toStdString() : std::string("nothing")) << ", last message "
                              << (servizi_.messaggi.empty() ? std::string() : servizi_.messaggi.back().testo.toStdString());
                continue;
            }
            if (!proposte.count({nome, data->objectName()})) {
                EXPECT_EQ(data->testo(), mantiene ? prima : (data->azzera(), data->testo()));
            }
            // The caret at the day in the untouched mask, the whole date selected over a date.
            if (data->vuota())
                EXPECT_EQ(data->cursorPosition(), 0);
            else
                EXPECT_EQ(data->selectedText().size(), prima.size()) << data->selectedText().toStdString();
            DigitaTasti(data, QString(dopo).remove(u'/'));
            EXPECT_EQ(data->testo(), dopo);
            if (QWidget* poi = DopoCampo(finestra, data)) prova::MossaVerso(poi, Qt::TabFocusReason);
            prova::elabora();
            if (!data || !bordo) break;
            EXPECT_EQ(data->testo(), dopo);
        }
        delete bordo;
        prova::elabora();
    }
    EXPECT_GT(provati, 40);
}

}  // namespace
}  // namespace plimo
