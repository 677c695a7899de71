// Posts N registrations into the company AB, year 2024, of a data folder, each in its own save: generic
// movements of three lines and sales invoices with due dates in turn, the invoices numbered in the given VAT
// register. Prints the number of every registration written. Started twice at once by the posting test.
// Usage: prova_registrazioni <data folder> <N> <register digit>
#include "programmi_prova.h"
#include "common/posting/registrazione.h"
#include "common/posting/righe_iva.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

using namespace plimo;

namespace {

RigaGriglia riga(const char* conto, qint64 dare, qint64 avere, qint64 imponibile = 0, qint64 imposta = 0) {
    RigaGriglia r;
    r.conto = QLatin1String(conto);
    r.dare = Importo::daCentesimi(dare);
    r.avere = Importo::daCentesimi(avere);
    r.imponibile = Importo::daCentesimi(imponibile);
    r.imposta = Importo::daCentesimi(imposta);
    r.codiceIva = imponibile ? QStringLiteral("22") : QString();
    r.colonne = {r.conto, QString::number(dare + imponibile), QString::number(avere + imposta), QString()};
    return r;
}

Registrazione registrazione(int i, const QString& registro) {
    Registrazione r;
    r.dataRegistrazione = QStringLiteral("15/03/2024");
    if (i % 2 == 0) {
        const qint64 importo = 100 + i;
        r.tipoOperazione = QStringLiteral("mg");
        r.descrizione = QStringLiteral("Giroconto %1").arg(i);
        r.righe = {riga("00057", importo, 0), riga("00055", 0, importo - 30), riga("00058", 0, 30)};
        return r;
    }
    const qint64 imponibile = 1000 + i;
    const qint64 imposta = (imponibile * 22 + 50) / 100;
    r.tipoOperazione = QStringLiteral("fv");
    r.descrizione = QStringLiteral("Fattura vendita");
    r.numeroDocumento = QString::number(i);
    r.registroIva = registro;
    r.conto = QStringLiteral("00051");
    r.righe = {riga("00054", 0, 0, imponibile, imposta)};
    r.totale = Importo::daCentesimi(imponibile + imposta);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) return 2;
    Sessione& s = prova::SessioneDiProva(argv[1], "2024", "15/03/2024");
    const int volte = std::atoi(argv[2]);
    const QString registro = QString::fromLocal8Bit(argv[3]);
    if (s.pc.apri(NomeArchivio::diAnno(s.cartellaDati, "2024", "AB", "pc")) != 0) return 3;
    if (s.pr.apri(NomeArchivio::diAnno(s.cartellaDati, "2024", "AB", "pr")) != 0) return 3;
    ApriCIVA();
    for (int i = 0; i < volte; ++i) {
        const EsitoRegistrazione e = ScriviRegistrazione(registrazione(i, registro));
        if (e.esito != EsitoScrittura::Registrata) {
            std::fprintf(stderr, "registration %d: outcome %d, status %d\n", i, static_cast<int>(e.esito), e.stato);
            return 4;
        }
        std::printf("%s\n", qPrintable(e.numeroRegistrazione));
        QThread::msleep(3);  // a moment between two saves, as at a workstation
    }
    std::fflush(stdout);
    azzeraSessione();
    return 0;
}
