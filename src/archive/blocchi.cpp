#include "archive/blocchi.h"

#include "archive/archivio.h"
#include "archive/gestore_archivi.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <deque>
#include <tuple>

namespace plimo {

using interno::GestoreArchivi;

int& attesaBloccoMs() {
    static int attesa = 5000;
    return attesa;
}

QString DatoInUso() { return GestoreArchivi::istanza().datoInUso; }

bool ScritturaInCorso() { return GestoreArchivi::istanza().scrittureInCorso > 0; }

bool RipetizioneInArrivo() {
    const auto& g = GestoreArchivi::istanza();
    return g.scrittureInCorso > 0 && g.conflitto.presente;
}

namespace {

// BloccaChiave on the record's place, already known.
int bloccaChiave(Handle handle, const QString& nomeRecord, const GestoreArchivi::PostoRecord& posto) {
    auto& g = GestoreArchivi::istanza();
    int s = g.blocca(handle, posto);
    if (s == stato::Bloccato) {
        if (g.senzaAttesa()) g.notaConflittoRecord(handle, nomeRecord);
        else s = g.attendiBlocco(handle, nomeRecord, attesaBloccoMs());
    }
    if (s == stato::Bloccato) g.datoInUso = nomeRecord.trimmed();
    return s;
}

}  // namespace

int BloccaChiave(Handle handle, const QString& nomeRecord) {
    GestoreArchivi::PostoRecord posto;
    if (!GestoreArchivi::istanza().postoRecord(handle, nomeRecord, posto)) return stato::HandleNonValido;
    return bloccaChiave(handle, nomeRecord, posto);
}

// The record's place is found once, for the test, the lock and the release.
int BloccoRecord::prendi(Handle handle, const QString& nome) {
    rilascia();
    auto& g = GestoreArchivi::istanza();
    GestoreArchivi::PostoRecord posto;
    const bool aperto = g.postoRecord(handle, nome, posto);
    if (aperto && g.tiene(handle, posto.chiave)) return stato::Ok;
    if (const int guasto = ContaChiamataArchivio()) return guasto;
    if (!aperto) return stato::HandleNonValido;
    const int s = bloccaChiave(handle, nome, posto);
    if (s == stato::Ok) {
        handle_ = handle;
        chiave_ = std::move(posto.chiave);
        preso_ = true;
    }
    return s;
}

void BloccoRecord::rilascia() {
    if (!preso_) return;
    GestoreArchivi::istanza().sblocca(handle_, chiave_);
    preso_ = false;
}

int BloccoTabella::prendi(Handle handle) {
    rilascia();
    const int s = BloccaTabella(handle);
    if (s == stato::Ok) handle_ = handle;
    return s;
}

void BloccoTabella::rilascia() {
    if (handle_ == 0) return;
    SbloccaTabella(handle_);
    handle_ = 0;
}

namespace {

// The place of a lock in the order: the protocol counters, "mc", the other counters, the other records; then
// by archive and name, so that two writes naming the same records take them in the same order.
auto posto(const BloccoPrevisto& b) {
    static const QRegularExpression protocollo(QStringLiteral("^(prot|co)[1-9]$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const auto& g = GestoreArchivi::istanza();
    const auto it = g.handles.find(b.handle);
    const QString tabella = it == g.handles.end() ? QString() : it->second.tabella.toUpper();
    const QString nome = b.nome.trimmed().toUpper();
    int rango = 3;
    if (tabella == QLatin1String("PR"))
        rango = protocollo.match(nome).hasMatch() ? 0 : nome == QLatin1String("MC") ? 1 : 2;
    return std::make_tuple(rango, tabella, nome);
}

}  // namespace

int ScriviInOrdine(std::vector<BloccoPrevisto> blocchi, const std::function<int()>& tentativo) {
    auto& g = GestoreArchivi::istanza();
    std::stable_sort(blocchi.begin(), blocchi.end(),
                     [](const BloccoPrevisto& a, const BloccoPrevisto& b) { return posto(a) < posto(b); });
    // Only the outermost write runs again: an inner one holds what the outer one took.
    const bool esterna = g.scrittureInCorso == 0 && g.livelloTransazione == 0;
    qint64 atteso = 0;  // the time waited between attempts: the work of a long attempt does not count
    // The attempts themselves end too: no write runs again once it has lasted as long as a file may stay busy.
    QElapsedTimer durata;
    durata.start();
    const qint64 limite = 3 * qint64(attesaBloccoMs());
    for (;;) {
        if (esterna) g.conflitto = {};
        int s = stato::Ok;
        {
            std::deque<BloccoRecord> presi;
            for (const auto& b : blocchi) {
                if ((s = presi.emplace_back().prendi(b.handle, b.nome)) != stato::Ok) break;
            }
            if (s == stato::Ok) {
                struct InCorso {
                    int& n;
                    explicit InCorso(int& contatore) : n(++contatore) {}
                    ~InCorso() { --n; }
                } inCorso(g.scrittureInCorso);
                s = tentativo();
            }
        }  // the named locks are let go here
        if (!esterna || s == stato::Ok || !InUso(s) || !g.conflitto.presente) {
            if (esterna) g.conflitto = {};
            return s;
        }
        const qint64 resta = std::min(attesaBloccoMs() - atteso, limite - durata.elapsed());
        QElapsedTimer tempo;
        tempo.start();
        const bool libero = resta > 0 && g.attendiConflitto(static_cast<int>(resta));
        atteso += std::max<qint64>(tempo.elapsed(), 1);
        g.datoInUso = g.conflitto.nome;
        if (!libero) {
            g.conflitto = {};
            return s;
        }
    }
}

}  // namespace plimo
