// Plimo: the program. Reads its data folder from `rr`, opens the installation archives, reads the parameters
// and shows the main window.
#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "common/messaggio.h"
#include "common/ui/servizi_qt.h"
#include "shell/parametri.h"
#include "startup/avvio.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

using namespace plimo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Plimo"));
    ServiziQt serviziQt;
    impostaServizi(&serviziQt);

    ImpostaAvvio(QCoreApplication::applicationDirPath());
    if (!ApriArchiviInstallazione()) {
        Messaggio(TestoArchiviNonAccessibili, 16, QString());
        azzeraSessione();
        return 1;
    }
    LeggiParametriAvvio();
    CreaCartelle();

    QMainWindow finestra;
    finestra.setObjectName(QStringLiteral("MDIForm1"));
    finestra.setWindowTitle(QStringLiteral("Plimo"));
    finestra.setCentralWidget(new QMdiArea(&finestra));
    finestra.resize(1024, 700);
    finestra.show();
    const int esito = app.exec();

    ChiudiArchiviAzienda();
    impostaServizi(nullptr);
    azzeraSessione();
    return esito;
}
