// plimo-installa DIR (or --help): lays out a data folder with the archives the installation supplies, and gives the demo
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
    const char* uso = "Uso: plimo-installa CARTELLA\n"
                      "Prepara la cartella dati CARTELLA con gli archivi dell'installazione e l'azienda di prova.\n"
                      "Una cartella il cui nome inizia con \"-\" si scrive dopo \"--\".\n";
    // Options are answered, never taken for a folder: "--" alone ends them.
    QStringList cartelle;
    bool opzioni = true;
    for (qsizetype i = 1; i < argomenti.size(); ++i) {
        const QString& a = argomenti[i];
        if (opzioni && a == QLatin1String("--")) {
            opzioni = false;
        } else if (opzioni && (a == QLatin1String("--help") || a == QLatin1String("-h"))) {
            std::fputs(uso, stdout);
            return 0;
        } else if (opzioni && a.startsWith(u'-') && a.size() > 1) {
            std::fprintf(stderr, "Opzione sconosciuta: %s\n%s", qPrintable(a), uso);
            return 2;
        } else {
            cartelle << a;
        }
    }
    if (cartelle.size() != 1) {
        std::fputs(uso, stderr);
        return 2;
    }
    const QString cartella = QDir(cartelle.front()).absolutePath();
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
