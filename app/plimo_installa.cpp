// plimo-installa DIR: lays out a data folder with the archives the installation supplies, and gives the demo
// company "Azienda di prova" (AB) its archives for the current year, so that a first start has a company to
// choose.
#include "archive/installazione.h"
#include "archive/sessione.h"
#include "companies/nuova_azienda.h"

#include <QCoreApplication>
#include <QDate>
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
    plimo::sessione().cartellaDati = cartella + QDir::separator();
    plimo::sessione().dataOdierna = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    plimo::ErroreArchivio errore = plimo::InstallaCartellaDati(cartella);
    if (!errore) errore = plimo::InstallaAziendaDiProva(cartella, QString::number(QDate::currentDate().year()));
    plimo::azzeraSessione();
    if (errore) {
        std::fprintf(stderr, "Impossibile preparare la cartella dati %s (errore %d)\n", qPrintable(cartella),
                     errore.stato);
        return 1;
    }
    std::printf("Cartella dati pronta: %s\n", qPrintable(cartella));
    return 0;
}
