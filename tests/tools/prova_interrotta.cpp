// Writes into archives of two scope files: a first transaction that commits, then a second one that it never
// ends: it says "pronto" in the middle of it and waits to be killed.  Usage: prova_interrotta <data folder>
#include "archive/record_manager.h"
#include "archive/sessione.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

using namespace plimo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    const QString cartella = QString::fromLocal8Bit(argv[1]);
    Handle anno = 0, azienda = 0;
    if (VmxOpen(NomeArchivio::diAnno(cartella, "2024", "AB", "mc"), anno) != 0) return 3;
    if (VmxOpen(NomeArchivio::diAzienda(cartella, "AB", "is"), azienda) != 0) return 3;
    auto scrivi = [&](int da, int a) {
        for (int i = da; i < a; ++i) {
            const QString nome = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
            const Valori r{nome, QStringLiteral("riga %1").arg(i).repeated(20), double(i)};
            if (VmxPut(anno, nome, r, PutSoloInserimento) != 0 || VmxPut(azienda, nome, r, PutSoloInserimento) != 0)
                return false;
        }
        return true;
    };
    {
        Transazione t;
        if (!scrivi(0, 100) || t.commit() != 0) return 4;
    }
    Transazione t;
    if (!scrivi(100, 20000)) return 5;
    std::printf("pronto\n");
    std::fflush(stdout);
    for (;;) pause();
}
