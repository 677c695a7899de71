// Windows as the main window's menu opens them inside it: "Tabella Iva" ("e2") placed at the top with row 09
// whole and closed by Esc after clicks on it, after other windows and after the menu brought it forward, and never
// by an Esc meant for another window; "Condizioni pagamento" ("v2") with the background "Stile 1", the ordinary
// window and the alternative one; the prior-year credit ("e12") opening with its amount wholly selected.
#include "../shell/finestre_prova.h"
#include "banco_prova.h"
#include "iva_prova.h"

#include "common/ui/registro_finestre.h"
#include "shell/ui/mdiform1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

using namespace plimo;
using namespace plimo::prova;

namespace {

// A key as the window system delivers it: to the active window, where Qt passes it to the control with the focus.
void TastoAllaFinestraAttiva(QWidget* principale, int tasto, const QString& testo = {}) {
    QWindow* finestra = principale->windowHandle();
    ASSERT_NE(finestra, nullptr);
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(t, tasto, Qt::NoModifier, tasto == Qt::Key_Escape ? QString(QChar(27)) : testo);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QCoreApplication::instance()->notify(finestra, &e);
    }
    QCoreApplication::processEvents();
}

class MenuPrincipale : public FinestreProva {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        FinestreProva::SetUp();
        cartella_.scegliAzienda(QStringLiteral("AB"), QStringLiteral("2024"));
        principale_ = std::make_unique<MDIForm1>();
        principale_->impostaFineProgramma([] {});
        principale_->resize(1366, 768);
        principale_->show();
        principale_->activateWindow();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        principale_.reset();
        MDIForm1::impostaPromemoriaBackup(nullptr);
        FinestreProva::TearDown();
    }
    QWidget* aperta(const char* nome) { return RegistroFinestre::istanza().finestra(QLatin1String(nome)); }
    QMdiSubWindow* cornice(QWidget* w) {
        for (QMdiSubWindow* s : principale_->area()->subWindowList())
            if (s->widget() == w || (s->widget() && s->widget()->isAncestorOf(w))) return s;
        return nullptr;
    }
    std::unique_ptr<MDIForm1> principale_;
};

// "Tabella Iva" as the menu ("e2") opens it: 400 twips from the area's left edge at the top, row 09 whole, and Esc
// closes it after a click on a heading, after a click on one of its rows once another window was in front, and
// after the menu brought it forward again; Esc while another window is in front leaves it open.
TEST_F(MenuPrincipale, TabellaIvaDalMenuSiChiudeConEscDaOgniVia) {
    principale_->EseguiComando(QStringLiteral("e2"));
    QCoreApplication::processEvents();
    QWidget* vista = aperta("vistiva");
    ASSERT_NE(vista, nullptr);
    QMdiSubWindow* c = cornice(vista);
    ASSERT_NE(c, nullptr);
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    EXPECT_EQ(c->pos(), QPoint(qRound(400.0 * dpi / 1440), 0));
    auto* nove = vista->findChild<QLabel*>(QStringLiteral("Label4(9)"));
    ASSERT_NE(nove, nullptr);
    const int serve = nove->fontMetrics().horizontalAdvance(nove->text());
    EXPECT_GE(nove->width(), serve);
    EXPECT_LE(nove->mapTo(c, QPoint(serve, 0)).x(), c->contentsRect().right()) << "row 09 cut by its frame";
    EXPECT_LE(c->geometry().right(), principale_->area()->viewport()->width()) << "frame beyond the area";

    // A click on the scroll bar of its rows, then Esc.
    if (auto* scorrimento = qobject_cast<QScrollArea*>(c->widget()); scorrimento && scorrimento->verticalScrollBar()->isVisible()) {
        QScrollBar* barra = scorrimento->verticalScrollBar();
        ClicDelMouse(barra, QPoint(barra->width() / 2, barra->height() - 4));
        QCoreApplication::processEvents();
        TastoAllaFinestraAttiva(principale_.get(), Qt::Key_Escape);
        EXPECT_EQ(aperta("vistiva"), nullptr) << "after a click on its scroll bar";
        principale_->EseguiComando(QStringLiteral("e2"));
        QCoreApplication::processEvents();
        vista = aperta("vistiva");
        ASSERT_NE(vista, nullptr);
        c = cornice(vista);
    }
    // A click on a heading, then Esc.
    ClicDelMouse(vista->findChild<QLabel*>(QStringLiteral("Label61")));
    TastoAllaFinestraAttiva(principale_.get(), Qt::Key_Escape);
    EXPECT_EQ(aperta("vistiva"), nullptr) << "after a click on a heading";

    // Another window in front, a click back on a row of the table, Esc: the table closes, the other stays.
    principale_->EseguiComando(QStringLiteral("e2"));
    principale_->EseguiComando(QStringLiteral("v8"));
    QCoreApplication::processEvents();
    vista = aperta("vistiva");
    ASSERT_NE(vista, nullptr);
    ASSERT_NE(aperta("Parges"), nullptr);
    // Esc while the other window is in front leaves the table open.
    TastoAllaFinestraAttiva(principale_.get(), Qt::Key_Escape);
    EXPECT_NE(aperta("vistiva"), nullptr) << "Esc meant for the window in front closed the table";
    vista = aperta("vistiva");
    ASSERT_NE(vista, nullptr);
    ClicDelMouse(vista->findChild<QLabel*>(QStringLiteral("Label4(3)")));
    QCoreApplication::processEvents();
    EXPECT_EQ(principale_->area()->activeSubWindow(), cornice(vista));
    TastoAllaFinestraAttiva(principale_.get(), Qt::Key_Escape);
    EXPECT_EQ(aperta("vistiva"), nullptr) << "after a click on a row behind another window";

    // Brought forward again by the menu while another window is in front, then Esc.
    principale_->EseguiComando(QStringLiteral("e2"));
    principale_->EseguiComando(QStringLiteral("v8"));
    principale_->EseguiComando(QStringLiteral("e2"));
    QCoreApplication::processEvents();
    vista = aperta("vistiva");
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(principale_->area()->activeSubWindow(), cornice(vista));
    TastoAllaFinestraAttiva(principale_.get(), Qt::Key_Escape);
    EXPECT_EQ(aperta("vistiva"), nullptr) << "after the menu brought it forward";

    // Minimised, brought back by the menu, then Esc.
    principale_->EseguiComando(QStringLiteral("e2"));
    QCoreApplication::processEvents();
    vista = aperta("vistiva");
    ASSERT_NE(vista, nullptr);
    cornice(vista)->showMinimized();
    QCoreApplication::processEvents();
    principale_->EseguiComando(QStringLiteral("e2"));
    QCoreApplication::processEvents();
    TastoAllaFinestraAttiva(principale_.get(), Qt::Key_Escape);
    EXPECT_EQ(aperta("vistiva"), nullptr) << "after it was minimised and brought back";
}


// The main window started with the background "Stile 1": "Condizioni pagamento" ("v2") shows the ordinary window
// with the main window's background picture; with the alternative window chosen it shows REGPAG2, with plain
// frames and no background, at the ordinary one's height.
class MenuPrincipaleStile : public FinestreProva {};

TEST_F(MenuPrincipaleStile, CondizioniPagamentoConLoStileUno) {
    AssicuraApplicazioneFinestre();
    cartella_.scegliAzienda(QStringLiteral("AB"), QStringLiteral("2024"));
    sessione().param.r.stileSfondo = 1;
    sessione().param.r.condizioniAlternative = QString();
    struct Ripristina {
        ~Ripristina() {
            sessione().param.r.stileSfondo = 0;
            sessione().param.r.condizioniAlternative = QString();
        }
    } ripristina;
    auto principale = std::make_unique<MDIForm1>();
    principale->impostaFineProgramma([] {});
    principale->resize(1366, 768);
    principale->show();
    QCoreApplication::processEvents();
    auto conSfondo = [](QWidget* w) {
        return w->autoFillBackground() && !w->palette().brush(QPalette::Window).texture().isNull();
    };
    principale->EseguiComando(QStringLiteral("v2"));
    QCoreApplication::processEvents();
    QWidget* ordinaria = RegistroFinestre::istanza().finestra(QStringLiteral("REGPAG"));
    ASSERT_NE(ordinaria, nullptr);
    EXPECT_TRUE(conSfondo(ordinaria)) << "REGPAG without the background of Stile 1";
    QPoint posto;
    for (QMdiSubWindow* s : principale->area()->subWindowList())
        if (s->widget() == ordinaria || s->isAncestorOf(ordinaria)) posto = s->pos();
    ChiudiFinestra(ordinaria);
    QCoreApplication::processEvents();

    sessione().param.r.condizioniAlternative = QStringLiteral("1");
    principale->EseguiComando(QStringLiteral("v2"));
    QCoreApplication::processEvents();
    QWidget* alternativa = RegistroFinestre::istanza().finestra(QStringLiteral("REGPAG2"));
    ASSERT_NE(alternativa, nullptr);
    EXPECT_EQ(RegistroFinestre::istanza().finestra(QStringLiteral("REGPAG")), nullptr);
    EXPECT_FALSE(conSfondo(alternativa));
    for (QMdiSubWindow* s : principale->area()->subWindowList())
        if (s->widget() == alternativa || s->isAncestorOf(alternativa)) {
            EXPECT_EQ(s->pos().y(), posto.y());
        }
    principale.reset();
    MDIForm1::impostaPromemoriaBackup(nullptr);
}


// "Registraz. credito anno prec." ("e12") opens with the stored credit in its field, which holds the focus wholly
// selected: the first key the user types replaces the credit.
TEST_F(MenuPrincipale, CreditoAnnoPrecedenteDalMenuSelezionatoIntero) {
    ASSERT_EQ(Archivio<RecSI>::crea(NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(RecSI::tag))), 0);
    ASSERT_FALSE(ApriSI());
    sessione().si.r2 = RecSI{};
    sessione().si.r2.creditoAnnoPrecedente = 1234.56;
    ASSERT_EQ(sessione().si.put(QStringLiteral("1"), PutInserisciOSostituisci), 0);
    ChiudiSI();
    principale_->EseguiComando(QStringLiteral("e12"));
    QCoreApplication::processEvents();
    QWidget* finestra = aperta("REGCRED");
    ASSERT_NE(finestra, nullptr);
    auto* campo = finestra->findChild<QLineEdit*>(QStringLiteral("text1"));
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), campo);
    EXPECT_EQ(campo->selectedText(), QStringLiteral("1.234,56"));
    TastoAllaFinestraAttiva(principale_.get(), Qt::Key_7, QStringLiteral("7"));
    EXPECT_EQ(campo->text(), QStringLiteral("7"));
}

}  // namespace
