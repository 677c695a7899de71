// Another workstation's lock, for the lock tests: locks record `nome` of archive `tag` of company AB, year
// `anno` - waiting up to `ms` for it while another workstation holds it - or, without a name, the whole table
// (never awaited); prints the status, keeps what it took until its input closes, and lets it go.
// Usage: prova_blocco <data folder> <anno> <tag> <ms> [nome]
#include "archive/blocchi.h"
#include "archive/record_manager.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

using namespace plimo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5 && argc != 6) return 2;
    attesaBloccoMs() = std::atoi(argv[4]);
    Handle h = 0;
    const auto nome = NomeArchivio::diAnno(QString::fromLocal8Bit(argv[1]), QLatin1String(argv[2]), QStringLiteral("AB"),
                                           QLatin1String(argv[3]));
    if (VmxOpen(nome, h) != 0) return 3;
    const int s = argc == 6 ? BloccaChiave(h, QString::fromLocal8Bit(argv[5])) : BloccaTabella(h);
    std::printf("%d\n", s);
    std::fflush(stdout);
    char resto[64];
    while (std::fread(resto, 1, sizeof resto, stdin) > 0) {
    }
    ChiudiGestoreArchivi();
    return 0;
}
