// Every window of the window table inside the main window on a 1366x768 screen: opened as the menu opens it,
// modal or not, its confirming and cancelling buttons stand inside what the user sees, its caption fits its title
// bar and no text of it is cut, each mnemonic letter serves one control, the focus starts in a field, Tab runs
// along the rows of an entry grid, "Annulla" closes the window alone, and no window makes Qt complain on the way. The entry windows MCFA, MCMG and REGBENE are also checked on the picture of the screen.
#include "finestre_prova.h"

#include "common/ui/kit/dimensioni.h"
#include "journal/ui/MCIF.h"
#include "journal/ui/MCMG.h"
#include "journal/ui/finestra_fattura.h"
#include "journal/ui/finestra_registrazione.h"
#include "shell/barra_strumenti.h"
#include "shell/menu_principale.h"
#include "shell/ui/mdiform1.h"
#include "startup/ui/finestre_avvio.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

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
const std::set<QString> apertePerModale = {"MCMG2", "MCIF2", "MCPF2", "MCFA2", "mcfv2", "SCANN"};

// The field that has the focus when the window opens, where the window names it.
const std::map<QString, QString> primoCampo = {
    {"SCELTA", "Combo1"}, {"RCLIENTE", "text1"}, {"regforn", "text1"}, {"VARCLI", "text17"},
    {"VARFORN", "text17"}, {"VISCLI", "text1"}, {"visforn", "text1"}, {"MCMG", "text1"}, {"MCFA", "text1"},
};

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
        principale_ = std::make_unique<MDIForm1>();
        principale_->impostaFineProgramma([this] { ++fine_; });
        RegistraFinestreAvvio();
        // The revision windows load a registration chosen in the journal; here they open empty.
        registra(QStringLiteral("MCMG2"), [] { return new MCMG2; });
        registra(QStringLiteral("MCIF2"), [] { return new MCIF2; });
        registra(QStringLiteral("MCPF2"), [] { return new MCPF2; });
        registra(QStringLiteral("MCFA2"), [] { return new MCFA2; });
        registra(QStringLiteral("mcfv2"), [] { return new mcfv2; });
        principale_->show();
        prova::elabora();
    }
    void TearDown() override {
        principale_.reset();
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
        // Texts on one line are never cut.
        for (QWidget* t : finestra->findChildren<QWidget*>()) {
            auto* etichetta = qobject_cast<QLabel*>(t);
            const bool testo = (etichetta && !etichetta->wordWrap() && etichetta->textFormat() != Qt::RichText) ||
                               qobject_cast<QAbstractButton*>(t);
            if (testo && t->isVisibleTo(finestra)) {
                EXPECT_GE(t->width(), t->minimumSizeHint().width()) << "cut: " << t->objectName().toStdString();
            }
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

}  // namespace
}  // namespace plimo
