// The date fields of every window entered by the other ways a person has: a double click, Shift+Tab. Each entry starts the field again from its mask (or keeps the date where the window says so), and
// a whole date typed then is the date the field shows.
#include "banco_prova.h"
#include "data_cliccata_prova.h"
#include "finestre_prova.h"
#include "cartella_prova.h"
#include "servizi_prova.h"

#include "base/dati_sessione.h"
#include "common/ui/campi/campo_data.h"
#include "journal/ui/MCIF.h"
#include "journal/ui/MCMG.h"
#include "journal/ui/finestra_fattura.h"
#include "journal/ui/finestra_registrazione.h"
#include "shell/ui/mdiform1.h"
#include "common/foglio/riempimento.h"
#include "spreadsheet/ui/foglio.h"
#include "spreadsheet/ui/foglio_vista.h"
#include "startup/ui/finestre_avvio.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>

#include <functional>
#include <memory>
#include <set>

namespace plimo {
namespace {

// The invoice windows are still being finished: left out.
const std::set<QString> rotturaEscluse = {"MCFA", "mcfv", "mcfv5", "mcca", "mccv", "mcco", "MCFA2", "mcfv2",
                                          "mcfv52", "mcca2", "mccv2", "mcco2"};

class RotturaDate : public prova::FinestreProva {
protected:
    void SetUp() override {
        FinestreProva::SetUp();
        cartella_.scegliAzienda(QStringLiteral("AB"), QStringLiteral("2024"));
        principale_ = std::make_unique<MDIForm1>();
        RegistraFinestreAvvio();
        principale_->show();
        principale_->setWindowState(Qt::WindowNoState);
        principale_->setGeometry(0, 70, 1366, 768 - 70);
        prova::elabora();
        anno_ = datiSessione().annoContabile;
        datiSessione().mascheraDataAnno = QStringLiteral("__/__/") + anno_;
        datiSessione().dataOdierna = QStringLiteral("20/05/") + anno_;
    }
    void TearDown() override {
        principale_.reset();
        FinestreProva::TearDown();
    }

    static bool RotturaFermaTab(const QWidget* w) {
        return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    }
    static QWidget* RotturaDopo(QWidget* finestra, QWidget* w) {
        for (QWidget* p = w->nextInFocusChain(); p && p != w; p = p->nextInFocusChain())
            if (RotturaFermaTab(p) && finestra->isAncestorOf(p)) return p;
        return nullptr;
    }
    static void RotturaDigita(QWidget* w, const QString& testo) {
        for (const QChar c : testo) {
            QKeyEvent premuto(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &premuto);
            QKeyEvent rilasciato(QEvent::KeyRelease, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &rilasciato);
        }
    }
    static QPoint RotturaAnno(CampoData* d) { return prova::PuntoNelTesto(d, 9); }  // between "202" and the last digit

    // Every date field of every window: a whole date typed and left with Tab, then `entra` (a gesture of the
    // user's that enters the field again), then another whole date typed: the field shows it.
    void OgniData(const std::function<bool(QWidget*, CampoData*)>& entra) {
        const QString prima = QStringLiteral("29/12/") + anno_, dopo = QStringLiteral("28/12/") + anno_;
        int provati = 0;
        for (const QString& nome : RegistroFinestre::istanza().nomi()) {
            if (rotturaEscluse.count(nome)) continue;
            QString errore;
            MostraFinestra(nome, &errore);
            prova::elabora();
            QWidget* finestra = RegistroFinestre::istanza().finestra(nome);
            if (!finestra) continue;
            QWidget* bordo0 = SottoFinestraDi(finestra);
            const QPointer<QWidget> bordo = bordo0 ? bordo0 : finestra->window();
            for (const QPointer<CampoData> data : finestra->findChildren<CampoData*>()) {
                if (!data || !RotturaFermaTab(data) || data->isReadOnly() || !data->isVisibleTo(finestra)) continue;
                SCOPED_TRACE((nome + QLatin1Char('.') + data->objectName()).toStdString());
                bordo->activateWindow();
                prova::elabora();
                data->setFocus(Qt::TabFocusReason);
                prova::elabora();
                if (!data->hasFocus()) continue;
                RotturaDigita(data, QString(prima).remove(u'/'));
                QWidget* altro = RotturaDopo(finestra, data);
                if (!altro) continue;
                altro->setFocus(Qt::TabFocusReason);
                prova::elabora();
                if (!data || !bordo) break;
                if (data->testo() != prima || data->hasFocus()) continue;  // a window of its own rule
                if (!entra(finestra, data)) continue;
                prova::elabora();
                if (!data || !bordo) break;
                if (!data->hasFocus()) continue;
                ++provati;
                RotturaDigita(data, QString(dopo).remove(u'/'));
                EXPECT_EQ(data->testo().toStdString(), dopo.toStdString());
                if (QWidget* poi = RotturaDopo(finestra, data)) poi->setFocus(Qt::TabFocusReason);
                prova::elabora();
                if (!data || !bordo) break;
                EXPECT_EQ(data->testo().toStdString(), dopo.toStdString());
            }
            delete bordo;
            prova::elabora();
        }
        EXPECT_GT(provati, 20);
    }

    std::unique_ptr<MDIForm1> principale_;
    QString anno_;
};

// A double click on the year: the first press enters the field, the second selects a word; the date typed must
// still be the date shown.
TEST_F(RotturaDate, DoubleClickOnTheYearThenAWholeDate) {
    OgniData([](QWidget*, CampoData* d) {
        const QPoint p = RotturaAnno(d);
        prova::ClicDelMouse(d, p);
        QWidget* alto = d->window();
        for (const QEvent::Type t : {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            const QPointF pf(p);
            QMouseEvent e(t, d->mapTo(alto, pf), d->mapToGlobal(pf), Qt::LeftButton,
                          t == QEvent::MouseButtonDblClick ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(d, &e);
        }
        return true;
    });
}

// Shift+Tab from the control after the field.
TEST_F(RotturaDate, ShiftTabBackIntoTheFieldThenAWholeDate) {
    OgniData([](QWidget* finestra, CampoData* d) {
        QWidget* qui = QApplication::focusWidget();
        if (!qui || !finestra->isAncestorOf(qui)) return false;
        QKeyEvent premuto(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::sendEvent(qui, &premuto);
        return d->hasFocus();
    });
}

// The user types a date, goes to another child window without leaving the field, comes back by the window's title
// bar, clicks in the middle of the date's year and types a whole date: the date typed is the date shown (or refused), never
// the old day and month with the year cut.
TEST_F(RotturaDate, BackFromAnotherWindowByAClickInTheYearThenAWholeDate) {
    for (const char* nome : {"REGSCA", "MCIF", "REGBENE"}) {
        SCOPED_TRACE(nome);
        QString errore;
        MostraFinestra(QLatin1String(nome), &errore);
        prova::elabora();
        QWidget* finestra = RegistroFinestre::istanza().finestra(QLatin1String(nome));
        ASSERT_NE(finestra, nullptr) << errore.toStdString();
        CampoData* data = nullptr;
        for (CampoData* d : finestra->findChildren<CampoData*>())
            if (!data && RotturaFermaTab(d) && !d->isReadOnly()) data = d;
        ASSERT_NE(data, nullptr);
        SCOPED_TRACE(data->objectName().toStdString());
        if (QWidget* b = SottoFinestraDi(finestra)) b->activateWindow();
        prova::elabora();
        data->setFocus(Qt::TabFocusReason);
        prova::elabora();
        ASSERT_TRUE(data->hasFocus());
        RotturaDigita(data, QStringLiteral("1612") + anno_);
        MostraFinestra(QStringLiteral("VISSCA"), &errore);
        prova::elabora();
        ASSERT_FALSE(data->hasFocus());
        // Back to the window by its title bar, then a click in the date.
        if (QMdiSubWindow* b = SottoFinestraDi(finestra)) b->mdiArea()->setActiveSubWindow(b);
        prova::elabora();
        prova::ClicDelMouse(data, RotturaAnno(data));
        prova::elabora();
        ASSERT_TRUE(data->hasFocus());
        RotturaDigita(data, QStringLiteral("1712") + anno_);
        EXPECT_EQ(data->testo().toStdString(), (QStringLiteral("17/12/") + anno_).toStdString());
        for (const char* n : {nome, "VISSCA"})
            if (QWidget* f = RegistroFinestre::istanza().finestra(QLatin1String(n))) {
                QWidget* b = SottoFinestraDi(f);
                delete (b ? b : f->window());
            }
        prova::elabora();
    }
}

// A wrong date left with Tab is refused and stays as typed, with the focus, to be corrected; a click in it then
// (the field already holds the focus) keeps it too.
TEST_F(RotturaDate, ARefusedDateStaysToBeCorrected) {
    for (const char* nome : {"REGSCA", "MCIF", "REGBENE", "MCMG"}) {
        SCOPED_TRACE(nome);
        QString errore;
        MostraFinestra(QLatin1String(nome), &errore);
        prova::elabora();
        QWidget* finestra = RegistroFinestre::istanza().finestra(QLatin1String(nome));
        ASSERT_NE(finestra, nullptr) << errore.toStdString();
        CampoData* data = nullptr;
        for (CampoData* d : finestra->findChildren<CampoData*>())
            if (!data && RotturaFermaTab(d) && !d->isReadOnly()) data = d;
        ASSERT_NE(data, nullptr);
        SCOPED_TRACE(data->objectName().toStdString());
        if (QWidget* b = SottoFinestraDi(finestra)) b->activateWindow();
        prova::elabora();
        data->setFocus(Qt::TabFocusReason);
        prova::elabora();
        ASSERT_TRUE(data->hasFocus());
        const size_t prima = servizi_.messaggi.size();
        RotturaDigita(data, QStringLiteral("3213") + anno_);
        QWidget* dopo = RotturaDopo(finestra, data);
        ASSERT_NE(dopo, nullptr);
        dopo->setFocus(Qt::TabFocusReason);
        prova::elabora();
        EXPECT_GT(servizi_.messaggi.size(), prima);
        EXPECT_TRUE(data->hasFocus());
        EXPECT_EQ(data->testo().toStdString(), (QStringLiteral("32/13/") + anno_).toStdString());
        prova::ClicDelMouse(data, RotturaAnno(data));
        prova::elabora();
        EXPECT_EQ(data->testo().toStdString(), (QStringLiteral("32/13/") + anno_).toStdString());
        QWidget* b = SottoFinestraDi(finestra);
        delete (b ? b : finestra->window());
        prova::elabora();
    }
}

// Esc on a Yes/No box closes it without an answer (0): no destructive answer may follow. The spreadsheet's
// closing question "Uscire senza registrare il foglio ..." (Yes leaves and loses the sheet) must keep the window
// and its sheet on Esc as on "NO".
TEST(RotturaEsc, EscOnTheSpreadsheetsLeaveWithoutSavingKeepsTheSheet) {
    prova::AssicuraApplicazioneFinestre();
    prova::ServiziProva servizi;
    prova::CartellaProva cartella;
    ASSERT_TRUE(QDir(cartella.percorso()).mkpath("Temp"));
    Foglio::impostaDialoghiSenzaAttesa(true);
    Foglio* f = Foglio::carica();
    QCoreApplication::processEvents();
    ASSERT_NE(f, nullptr);
    f->F1Book1().impostaCellaAttiva(1, 1);
    TabellaFoglio* t = f->tabella();
    QKeyEvent primo(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(t, &primo);
    QLineEdit* editor = t->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("x"));
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &invio);
    QCoreApplication::processEvents();
    servizi.risposte = {0};  // Esc on the box
    EXPECT_FALSE(f->close());
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, QStringLiteral("Uscire senza registrare il foglio Foglio1"));
    EXPECT_EQ(Foglio::istanza(), f);
    EXPECT_EQ(f->F1Book1().testo(1, 1), QStringLiteral("x"));
    servizi.risposte = {6};
    f->close();
    delete Foglio::istanza();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ImpostaFinestraFoglio(nullptr);
    Foglio::impostaDialoghiSenzaAttesa(false);
}

}  // namespace
}  // namespace plimo
