// The chart's windows reached from the main window: every key of the "Piano conti" menu and the toolbar's
// chart button open their window, and the two keys that act on the whole chart refuse while another window is
// open.
#include "piano_prova.h"

#include "accounts/ui/LISTAPC.h"
#include "accounts/ui/REGFACIL.h"
#include "accounts/ui/RICO.h"
#include "accounts/ui/RPC.h"
#include "accounts/ui/STPC.h"
#include "accounts/ui/finestre_voce.h"
#include "common/ui/registro_finestre.h"
#include "shell/menu_principale.h"
#include "startup/parametri.h"
#include "shell/ui/mdiform1.h"

#include <QApplication>
#include <QMdiArea>
#include <QToolButton>

#include <memory>

namespace plimo::prova {
namespace {

void elabora() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class MenuPianoConti : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
        sessione().cartellaProgramma = cartella.percorso();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(true);
        principale_ = std::make_unique<MDIForm1>();
        principale_->show();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != principale_.get()) w->hide();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != principale_.get() && w->windowType() != Qt::Popup) w->deleteLater();
        principale_.reset();
        elabora();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(false);
    }
    QWidget* caricata(const QString& nome) { return RegistroFinestre::istanza().finestra(nome); }
    // Closes the loaded window `nome` and checks that it is gone.
    void chiudi(const QString& nome) {
        ASSERT_TRUE(ChiudiFinestra(caricata(nome)));
        elabora();
        ASSERT_EQ(caricata(nome), nullptr);
    }

    std::unique_ptr<MDIForm1> principale_;
};

TEST_F(MenuPianoConti, OgniTastoApreLaSuaFinestra) {
    struct Caso {
        const char* chiave;
        const char* finestra;
        bool modale;
        bool (*classe)(QWidget*);
    };
    const Caso casi[] = {
        {"d1", "RPC", false, [](QWidget* w) { return qobject_cast<RPC*>(w) != nullptr; }},
        {"d2", "VARPC", false, [](QWidget* w) { return qobject_cast<VARPC*>(w) != nullptr; }},
        {"d3", "VISPC", false, [](QWidget* w) { return qobject_cast<VISPC*>(w) != nullptr; }},
        {"d4", "anpc", true, [](QWidget* w) { return qobject_cast<anpc*>(w) != nullptr; }},
        {"d5", "STPC", false, [](QWidget* w) { return qobject_cast<STPC*>(w) != nullptr; }},
        {"d6", "RICO", true, [](QWidget* w) { return qobject_cast<RICO*>(w) != nullptr; }},
        {"d7", "REGFACIL", false, [](QWidget* w) { return qobject_cast<REGFACIL*>(w) != nullptr; }},
        {"d9", "LISTAPC", false, [](QWidget* w) { return qobject_cast<LISTAPC*>(w) != nullptr; }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.chiave);
        EXPECT_TRUE(principale_->azioneMenu(c.chiave)->isEnabled());
        principale_->EseguiComando(c.chiave);
        elabora();
        QWidget* w = caricata(c.finestra);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(c.classe(w));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->window()->isModal(), c.modale);
        chiudi(c.finestra);
    }
    // The toolbar's chart button shows the chart's tree.
    principale_->pulsante(8)->click();
    elabora();
    EXPECT_NE(qobject_cast<LISTAPC*>(caricata("LISTAPC")), nullptr);
    for (const auto& m : servizi.messaggi) EXPECT_FALSE(m.testo.startsWith(TestoModuloNonCaricato)) << m.testo.toStdString();
}

TEST_F(MenuPianoConti, CancellazioneERicostruzioneSoloATutteLeFinestreChiuse) {
    principale_->EseguiComando("d3");
    ASSERT_NE(caricata("VISPC"), nullptr);
    for (const char* chiave : {"d4", "d6"}) {
        SCOPED_TRACE(chiave);
        servizi.messaggi.clear();
        principale_->EseguiComando(chiave);
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo,
                  "Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta");
    }
    EXPECT_EQ(caricata("anpc"), nullptr);
    EXPECT_EQ(caricata("RICO"), nullptr);
}

}  // namespace
}  // namespace plimo::prova
