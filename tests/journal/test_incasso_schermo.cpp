// The collection and payment windows inside the main window of a 1366x768 screen, at the size they open with:
// "S&cadenzario" shows the list of due dates whole without pushing a row, a column or a button out of sight, and
// every field Tab reaches then stands whole in sight, so that nothing is typed into a half-hidden field.
#include "banco_prova.h"
#include "prima_nota_prova.h"

#include "common/ui/registro_finestre.h"
#include "journal/ui/MCIF.h"
#include "shell/ui/mdiform1.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Whether the whole of `w` is on the screen the user sees: nothing of it cut by a scroll area, the child window's
// frame or the main window's area.
bool InteroInVista(const QWidget* w) {
    if (!w->isVisible() || w->visibleRegion() != QRegion(w->rect())) return false;
    const QRect globale(w->mapToGlobal(QPoint(0, 0)), w->size());
    return w->screen() && w->screen()->geometry().contains(globale);
}

class IncassoSulloSchermo : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        sessione().cartellaProgramma = cartella_.percorso();
        // Enough open due dates to fill the list beyond its height.
        for (qint32 n = 1; n <= 12; ++n)
            ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, n, Rossi, QStringLiteral("1000%1").arg(n + 10),
                           QStringLiteral("202402%1").arg(n + 10), 10000 + n, "");
        principale_ = std::make_unique<MDIForm1>();
        // The main window as a 1366x768 desktop leaves it: under a panel of 40 pixels and a title bar of 30.
        principale_->show();
        principale_->setWindowState(Qt::WindowNoState);
        principale_->setGeometry(0, 70, 1366, 768 - 70);
        QCoreApplication::processEvents();
        // Its area as the user meets it there, about 1366x650 (the menu bar, the toolbar and the header panel
        // above it), whatever this platform's frames take.
        const int oltre = principale_->area()->viewport()->height() - 650;
        principale_->setGeometry(0, 70, 1366, 768 - 70 - oltre);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        principale_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The main window registers every window of the program; the tests that follow find the registry as it was.
    struct RegistroDiPrima {
        QStringList nomi = RegistroFinestre::istanza().nomi();
        ~RegistroDiPrima() {
            for (const QString& nome : RegistroFinestre::istanza().nomi())
                if (!nomi.contains(nome)) RegistroFinestre::istanza().rimuovi(nome);
        }
    } registroDiPrima_;
    ServiziProva servizi_;
    CartellaProva cartella_;
    std::unique_ptr<MDIForm1> principale_;
};

TEST_F(IncassoSulloSchermo, TheListOfDueDatesShowsWithoutHidingARowAColumnOrAButton) {
    for (const char* nome : {"MCIF", "MCPF"}) {
        SCOPED_TRACE(nome);
        auto* finestra = qobject_cast<FinestraIncasso*>(MostraFinestra(QLatin1String(nome)));
        ASSERT_NE(finestra, nullptr);
        QCoreApplication::processEvents();
        ASSERT_EQ(principale_->area()->viewport()->height(), 650);
        const bool clienti = QLatin1String(nome) == QLatin1String("MCIF");
        BancoProva banco(*finestra, servizi_);
        banco.scrivi("text1", "20032024").esci("text1");
        if (clienti) banco.scrivi("text5", "Rossi Mario").esci("text5");

        // What the user sees at the opening size: the columns of the first row with the heading "Scadenza", the
        // rows the window shows whole, the buttons.
        QLabel* scadenza = nullptr;
        for (QLabel* l : finestra->findChildren<QLabel*>())
            if (l->text() == QLatin1String("Scadenza")) scadenza = l;
        ASSERT_NE(scadenza, nullptr);
        std::vector<QWidget*> inVista = {scadenza};
        for (const char* c : {"nfatt", "dfatt", "impfatt", "abbuono", "dscad"}) {
            for (int riga = 0; riga < 16; ++riga) {
                auto* campo = finestra->findChild<QWidget*>(QStringLiteral("%1(%2)").arg(QLatin1String(c)).arg(riga));
                if (campo && InteroInVista(campo)) inVista.push_back(campo);
            }
        }
        for (const char* p : {"command1", "command2", "command3", "command4", "Command5"})
            inVista.push_back(banco.campo(QLatin1String(p)));
        for (QWidget* w : inVista) ASSERT_TRUE(InteroInVista(w)) << w->objectName().toStdString() << " at opening";
        // The collection's ten rows are all in sight.
        if (clienti) {
            EXPECT_TRUE(InteroInVista(banco.campo("dscad(9)")));
        }

        ClicDelMouse(banco.campo("Command5"));
        QCoreApplication::processEvents();
        auto* elenco = banco.campo<QListWidget>("List1");
        EXPECT_TRUE(InteroInVista(elenco->viewport())) << "the list cut";
        const int riga = QFontMetrics(elenco->font()).horizontalAdvance(QString(clienti ? 64 : 74, u'0'));
        EXPECT_GE(elenco->viewport()->width(), riga) << "a due date's line cut";
        for (QWidget* w : inVista) EXPECT_TRUE(InteroInVista(w)) << w->objectName().toStdString() << " pushed out of sight";
        auto* scorrimento = finestra->parentWidget()->parentWidget();
        ASSERT_TRUE(qobject_cast<QScrollArea*>(scorrimento));
        EXPECT_FALSE(static_cast<QScrollArea*>(scorrimento)->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(static_cast<QScrollArea*>(scorrimento)->verticalScrollBar()->isVisible());

        // Tab from the registration date through the header, the list and every row: the field that takes the
        // keys is always whole in sight.
        const QStringList percorsi = banco.tab("text1", 8 + 5 * (clienti ? 10 : 16));
        for (const QString& campo : percorsi) {
            SCOPED_TRACE(campo.toStdString());
            QWidget* w = banco.campo(campo);
            prova::MossaVerso(w, Qt::TabFocusReason);
            QCoreApplication::processEvents();
            if (auto* elencoConFuoco = qobject_cast<QListWidget*>(w)) w = elencoConFuoco->viewport();
            EXPECT_TRUE(InteroInVista(w));
        }
        EXPECT_TRUE(percorsi.contains(QStringLiteral("dscad(%1)").arg(clienti ? 9 : 15))) << percorsi.join(u' ').toStdString();
        EXPECT_TRUE(ChiudiFinestra(finestra));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
