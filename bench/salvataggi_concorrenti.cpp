// Saves per second of two workstations posting into one company at once, against one workstation alone, in
// the same run.
//
// Each workstation is a process of the helper program the two-process test starts (prova_registrazioni,
// beside this benchmark): purchase invoices under the proposed protocol, sales invoices, generic movements,
// collections, revisions and deletions in turn, 1,000 saves without a pause, into a fresh test company.
// BM_Salvataggi/postazioni:1 runs one process, BM_Salvataggi/postazioni:2 two at once. `salvataggi_al_secondo` counts the saves
// of all the processes over the wall time; `rispetto_a_una` (two only) divides it by the one-process figure of
// the same run: the goal is at least 0.5. A run counts only when the books are exact afterwards: every
// registration number given once, and the cash, revenue and cost accounts moved by what the processes say
// they posted, to the cent.
#include "archive/installazione.h"
#include "azienda_di_prova.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace plimo;

constexpr int Salvataggi = 1000;
double unaPostazione = 0;  // saves per second of one process, measured first

// A data folder with the test company, left closed for the processes.
bool preparaAzienda(const QTemporaryDir& cartella) {
    azzeraSessione();
    Sessione& s = sessione();
    s.cartellaDati = cartella.path() + u'/';
    s.dataOdierna = QStringLiteral("31/12/2024");
    const bool pronta = InstallaCartellaDati(s.cartellaDati) == 0 &&
                        prova::ScegliAziendaDiProva(QStringLiteral("AB"), QStringLiteral("2024")) == 0 &&
                        prova::CreaAziendaDiProva() == 0;
    azzeraSessione();
    ChiudiGestoreArchivi();
    return pronta;
}

// What the processes printed, added up: the registrations written and removed, and the cents moved on the
// cash, revenue and cost accounts.
struct Rendiconto {
    QStringList scritte, rimosse;
    qint64 cassa = 0, vendite = 0, spese = 0;

    void leggi(const QByteArray& uscita) {
        for (const QByteArray& riga : uscita.split('\n')) {
            const QString r = QString::fromLatin1(riga);
            if (r.startsWith(u'+')) scritte << r.mid(1);
            else if (r.startsWith(u'-')) rimosse << r.mid(1);
            else if (r.startsWith(QLatin1String("t "))) {
                const QStringList t = r.split(u' ');
                cassa += t.value(1).toLongLong();
                vendite += t.value(2).toLongLong();
                spese += t.value(3).toLongLong();
            }
        }
    }
};

qint64 centesimi(double euro) { return std::llround(euro * 100); }

// Empty when the books of the data folder agree with `r`; otherwise what does not.
std::string verifica(const QTemporaryDir& cartella, const Rendiconto& r) {
    const QSet<QString> numeri(r.scritte.begin(), r.scritte.end());
    if (numeri.size() != r.scritte.size()) return "a registration number given twice";
    azzeraSessione();
    Sessione& s = sessione();
    s.cartellaDati = cartella.path() + u'/';
    std::string errore;
    if (prova::ScegliAziendaDiProva(QStringLiteral("AB"), QStringLiteral("2024")) != 0) errore = "company not opened";
    auto progressivo = [&](const QString& conto, double RecPC::*campo) -> qint64 {
        if (s.pc.trova(0, conto) != 0) {
            errore = "account " + conto.toStdString() + " not read";
            return 0;
        }
        return centesimi(s.pc.r.*campo);
    };
    if (errore.empty()) {
        if (progressivo(prova::Cassa, &RecPC::progressivoDare) != r.cassa) errore = "cash total not exact";
        else if (progressivo(prova::Vendite, &RecPC::progressivoAvere) != r.vendite) errore = "revenue total not exact";
        else if (progressivo(prova::Spese, &RecPC::progressivoDare) != r.spese) errore = "cost total not exact";
    }
    azzeraSessione();
    ChiudiGestoreArchivi();
    return errore;
}

void BM_Salvataggi(benchmark::State& state) {
    const int postazioni = static_cast<int>(state.range(0));
    const QString programma = QCoreApplication::applicationDirPath() + QStringLiteral("/prova_registrazioni");
    double alSecondo = 0;
    for (auto _ : state) {
        QTemporaryDir cartella;
        if (!preparaAzienda(cartella)) {
            state.SkipWithError("company not prepared");
            return;
        }
        std::vector<std::unique_ptr<QProcess>> processi;
        QElapsedTimer tempo;
        tempo.start();
        for (int i = 1; i <= postazioni; ++i) {
            processi.push_back(std::make_unique<QProcess>());
            processi.back()->start(programma, {QStringLiteral("registra"), cartella.path() + u'/',
                                               QString::number(Salvataggi), QString::number(i)});
        }
        Rendiconto rendiconto;
        for (auto& p : processi) {
            // Ten minutes: far beyond any wait of a save, so that a workstation stuck is reported, not waited for.
            if (!p->waitForFinished(600000)) {
                for (auto& q : processi) q->kill();
                state.SkipWithError("a workstation did not finish in ten minutes");
                return;
            }
            if (p->exitCode() != 0) {
                state.SkipWithError(("a workstation stopped: " + p->readAllStandardError().toStdString()).c_str());
                return;
            }
            rendiconto.leggi(p->readAllStandardOutput());
        }
        const double secondi = static_cast<double>(tempo.nsecsElapsed()) / 1e9;
        if (const std::string errore = verifica(cartella, rendiconto); !errore.empty()) {
            state.SkipWithError(("books not exact: " + errore).c_str());
            return;
        }
        state.SetIterationTime(secondi);
        alSecondo = postazioni * Salvataggi / secondi;
    }
    state.counters["salvataggi_al_secondo"] = alSecondo;
    if (postazioni == 1) unaPostazione = alSecondo;
    else if (unaPostazione > 0) state.counters["rispetto_a_una"] = alSecondo / unaPostazione;
}
BENCHMARK(BM_Salvataggi)->ArgName("postazioni")->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
