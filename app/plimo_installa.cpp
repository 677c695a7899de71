// plimo-installa DIR: lays out a data folder with the archives the installation supplies.
#include "archive/installazione.h"
#include "archive/sessione.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argomenti = app.arguments();
    if (argomenti.size() != 2) {
        std::fprintf(stderr, "Uso: plimo-installa CARTELLA\n");
        return 2;
    }
    const QString cartella = QDir(argomenti[1]).absolutePath();
    const int stato = plimo::InstallaCartellaDati(cartella);
    plimo::azzeraSessione();
    if (stato != 0) {
        std::fprintf(stderr, "Impossibile preparare la cartella dati %s (errore %d)\n", qPrintable(cartella), stato);
        return 1;
    }
    std::printf("Cartella dati pronta: %s\n", qPrintable(cartella));
    return 0;
}
