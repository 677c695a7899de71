// Plimo: the program. Shows the splash window, runs the start-up on the main window MDIForm1 (data folder from
// `rr`, installation archives, parameters, company choice) and then the main loop, which ends through the main
// window's exit sequence.
#include "archive/sessione.h"
#include "common/ui/disegno_report.h"
#include "common/ui/kit/gesti.h"
#include "common/ui/kit/rotella.h"
#include "common/ui/kit/tastiera.h"
#include "common/ui/registro_finestre.h"
#include "common/ui/servizi_qt.h"
#include "common/ui/traduzioni_qt.h"
#include "maintenance/ui/BACK1.h"
#include "maintenance/ui/promemoria_backup.h"
#include "shell/ui/immagini_shell.h"
#include "shell/ui/mdiform1.h"
#include "shell/ui/parges_finestra.h"
#include "startup/avvio.h"
#include "companies/finestra_principale.h"
#include "startup/ui/avvio_programma.h"
#include "startup/ui/finestre_avvio.h"
#include "startup/ui/splash.h"

#include <QApplication>
#include <QPointer>

#include <csignal>
#include <memory>

using namespace plimo;

namespace {

// What the start-up asks of the main window. MDIForm1 is made once the parameters are in force, since it
// applies them as it is built.
class Principale : public FinestraPrincipale {
public:
    explicit Principale(Splash* splash) : splash_(splash) {}

    void applicaParametri(const ParametriFinestre& parametri) override {
        if (!finestra_) {
            finestra_ = std::make_unique<MDIForm1>();
            RegistraFinestreAvvio();
        }
        finestra_->ApplicaParametri(parametri, true);
    }
    void mostra() override {
        finestra_->show();
        if (splash_) splash_->close();
        QApplication::processEvents();
    }
    void mostraAnno(const QString& anno, bool) override { finestra_->ImpostaAnnoLavoro(anno); }
    void mostraAzienda(const QString& ragioneSociale) override { finestra_->ImpostaRagioneSociale(ragioneSociale); }
    QStringList caratteriStampante() override { return CaratteriStampante(); }
    void mostraSceltaAzienda() override { MostraFinestraModale(QStringLiteral("SCELTA")); }
    void apriAgenda() override {
        if (RegistroFinestre::istanza().disponibile(QStringLiteral("AGENDA"))) MostraFinestra(QStringLiteral("AGENDA"));
    }

private:
    std::unique_ptr<MDIForm1> finestra_;
    QPointer<Splash> splash_;
};

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit reached makes the write fail (reported as a full disk) instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    kit::Applicazione app(argc, argv);
    // Qt's own buttons and dialogs in Italian, as the rest of the program.
    CaricaTraduzioniQt();
    kit::RotellaSoloConFuoco();
    kit::TastieraComune();
    // Reports are laid out with the metrics of the real print fonts from here on.
    UsaMisuraQt();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Plimo"));
    QApplication::setWindowIcon(IconaProgramma());  // already in the windows shown before the main window
    ServiziQt serviziQt;
    impostaServizi(&serviziQt);
    MDIForm1::impostaPromemoriaBackup([] {
        return PromemoriaBackup(
            [] {
                BACK1 backup;
                PreparaFinestra(&backup, RegistroFinestre::istanza().regola(QStringLiteral("BACK1")));
                backup.exec();
            },
            [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<MDIForm1*>(w)) w->showMaximized();
                QApplication::processEvents();
            });
    });

    auto* splash = new Splash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    QApplication::processEvents();

    int esito = 1;
    {
        Principale principale(splash);
        impostaFinestraPrincipale(&principale);
        if (Avvio(QCoreApplication::applicationDirPath())) esito = app.exec();
        impostaFinestraPrincipale(nullptr);
    }
    impostaServizi(nullptr);
    azzeraSessione();
    return esito;
}
