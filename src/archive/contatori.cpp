#include "archive/contatori.h"

#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/messaggio.h"

#include <QElapsedTimer>
#include <QThread>

namespace plimo {

namespace {
constexpr int ArchivioPR = 4;
}

int& attesaBloccoMs() {
    static int attesa = 5000;
    return attesa;
}

int BloccaChiave(Handle handle, const QString& nomeRecord) {
    for (;;) {
        QElapsedTimer tempo;
        tempo.start();
        int s = 0;
        for (;;) {
            s = VmxLock(handle, nomeRecord);
            statoArchivio() = s;
            if (s == stato::Ok) return s;
            if (s != stato::Bloccato || tempo.elapsed() >= attesaBloccoMs()) break;
            QThread::msleep(20);
        }
        if (s != stato::Bloccato) return s;
        const int risposta = Messaggio(QStringLiteral("Il dato \"%1\" è in uso su un'altra postazione.\rRiprovare?")
                                           .arg(nomeRecord.trimmed()),
                                       36, QStringLiteral("Attenzione"));
        if (risposta != 6) return s;
    }
}

void CopiaContatore() { sessione().pr.r2.valore = sessione().pr.r.valore; }

qint32 IncrementaContatore(const QString& nome, int posizione) {
    auto& pr = sessione().pr;
    const int letto = pr.trova(0, nome);
    ControllaStato(5, ArchivioPR, posizione);
    if (letto != stato::Ok && letto != stato::NonTrovato) return -1;
    // A counter missing from `pr` starts from 0 (the failed get left the read buffer empty).
    pr.r.valore += 1;
    CopiaContatore();
    pr.put(nome, PutInserisciOSostituisci);
    ControllaStato(4, ArchivioPR, posizione);
    if (statoArchivio() != stato::Ok) return -1;
    pr.flush();
    return pr.r.valore;
}

QString NuovoNumeroConto(int posizione) {
    auto& pr = sessione().pr;
    if (BloccaChiave(pr.h, QStringLiteral("conto")) != stato::Ok) return {};
    const qint32 valore = IncrementaContatore(QStringLiteral("conto"), posizione);
    const int esito = statoArchivio();
    pr.sblocca(QStringLiteral("conto"));
    statoArchivio() = esito;
    if (valore < 0) return {};
    return QStringLiteral("%1").arg(valore, 5, 10, QLatin1Char('0'));
}

}  // namespace plimo
