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

#include "banco_prova.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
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

// The account view as a person uses it on a 1366x768 screen: a description typed and Enter show the seven lines
// whole inside the window as it opened, the widest amounts and a long description included.
TEST_F(MenuPianoConti, LaVisualizzazioneMostraLeSetteRigheNellaFinestraComeSiApre) {
    scriviVoce("00060", "Rossi", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005");
    scriviTotali("00060", -9999999999999.99, 9999999999999.99, 1234567.89);
    principale_->setWindowState(Qt::WindowNoState);
    principale_->resize(1366, 640);  // maximised under its title and task bars
    elabora();
    principale_->EseguiComando("d3");
    elabora();
    QWidget* finestra = caricata("VISPC");
    ASSERT_NE(finestra, nullptr);
    QMdiSubWindow* sotto = SottoFinestraDi(finestra);
    ASSERT_NE(sotto, nullptr);
    QMdiArea* area = sotto->mdiArea();
    const auto* scorrimento = sotto->findChild<QScrollArea*>();
    ASSERT_NE(scorrimento, nullptr);
    BancoProva banco(*finestra, servizi);
    EXPECT_FALSE(banco.campo("Label2")->isVisible());  // no conto line before an entry is shown
    const QSize comeSiApre = sotto->size();
    for (const char* descrizione : {"Rossi", "Iva a detraibilità differita", "Crediti"}) {
        SCOPED_TRACE(descrizione);
        banco.scrivi("text1", QString::fromUtf8(descrizione)).tasto("text1", Qt::Key_Return);
        elabora();
        const bool mastro = QLatin1String(descrizione) == u"Crediti";
        EXPECT_EQ(sotto->size(), comeSiApre);  // room for what it shows from the start: the window never jumps
        EXPECT_EQ(banco.testo("Label15").isEmpty(), false);
        if (QLatin1String(descrizione) == u"Rossi") { EXPECT_EQ(banco.testo("Label15"), "-9.999.999.999.999,99"); }
        const QWidget* mostrato = scorrimento->viewport();
        const QRect vista = QRect(mostrato->mapTo(area->viewport(), QPoint(0, 0)), mostrato->size())
                                .intersected(area->viewport()->rect());
        // Each line, its caption and its value, whole inside what the window shows; a mastro has no conto line.
        const std::pair<const char*, const char*> linee[] = {{"Label1", "text1"},    {"Label6", "Label15"},
                                                             {"Label7", "Label16"},  {"Label8", "Label17"},
                                                             {"Label9", "Label18"},  {"Label19", "Label4"},
                                                             {"Label2", "Label3"}};
        for (const auto& [didascalia, valore] : linee) {
            for (const char* nome : {didascalia, valore}) {
                SCOPED_TRACE(nome);
                QWidget* w = banco.campo(QLatin1String(nome));
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->isVisible(), !mastro || QLatin1String(didascalia) != u"Label2");
                if (!w->isVisible()) continue;
                const QRect dove(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
                EXPECT_TRUE(vista.contains(dove));
                // Its text whole.
                const QString testo = w->property("text").toString();
                EXPECT_GE(w->contentsRect().width(), w->fontMetrics().horizontalAdvance(testo));
            }
        }
    }
    chiudi("VISPC");
}

}  // namespace
}  // namespace plimo::prova
