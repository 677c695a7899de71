// Writes one record of megabytes again and again through a put made apart, on a thread of its own as the office
// pages are written, each time all of one letter and then of the other: says "pronto" once the first is on disk,
// and goes on until it is killed. Usage: prova_scrittura_a_parte <data folder> <megabytes>
#include "archive/record_manager.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace plimo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    const QString cartella = QString::fromLocal8Bit(argv[1]);
    const qsizetype caratteri = qsizetype(std::atoi(argv[2])) * 1024 * 1024;
    Handle h = 0;
    if (VmxOpen(NomeArchivio::installazione(cartella, QStringLiteral("yy")), h) != 0) return 3;
    PutAParte put;
    if (put.prepara(h, QStringLiteral("pagina"), PutInserisciOSostituisci) != 0) return 4;
    int esito = 0;
    std::thread([&] {
        for (int volta = 0;; ++volta) {
            if (put.esegui(Valori{QString(caratteri, QLatin1Char(volta % 2 ? 'b' : 'a'))}) != 0) {
                esito = 5;
                return;
            }
            if (volta == 0) {
                std::printf("pronto\n");
                std::fflush(stdout);
            }
        }
    }).join();
    return esito;
}
