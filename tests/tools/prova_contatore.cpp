// Takes the counter "mc" of a company's year N times, each under its lock, and prints every value taken.
// Started twice at once by the counter test.  Usage: prova_contatore <data folder> <N>
#include "archive/contatori.h"
#include "archive/sessione.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

using namespace plimo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    sessione().cartellaDati = QString::fromLocal8Bit(argv[1]);
    const int volte = std::atoi(argv[2]);
    attesaBloccoMs() = 60000;
    auto& pr = sessione().pr;
    if (pr.apri(NomeArchivio::diAnno(sessione().cartellaDati, "2024", "AB", "pr")) != 0) return 3;
    for (int i = 0; i < volte; ++i) {
        if (BloccaChiave(pr.h, QStringLiteral("mc")) != 0) return 4;
        Transazione t;
        qint32 v = -1;
        if (IncrementaContatore(QStringLiteral("mc"), v) || t.commit() != 0) return 5;
        pr.sblocca(QStringLiteral("mc"));
        std::printf("%d\n", v);
        // A workstation does other work between two numbers; without a pause the one that just let the
        // lock go would take it straight back and starve the other on a loaded machine.
        QThread::usleep(2000);
    }
    std::fflush(stdout);
    azzeraSessione();
    return 0;
}
