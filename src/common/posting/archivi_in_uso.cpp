/*
 * Takes a named record lock, retrying every 20 ms until the configured wait is over, and gives it
 * back. An object holds at most one lock, since taking another releases the first. The name that
 * stayed blocked is kept per thread for DatoInUso.
 */
#include "common/posting/archivi_in_uso.h"

#include "archive/contatori.h"
#include "common/posting/esito.h"

#include <QElapsedTimer>
#include <QThread>

namespace plimo {

namespace {
QString& datoInUso() {
    thread_local QString nome;
    return nome;
}
}  // namespace

QString DatoInUso() { return datoInUso(); }

int BloccoRecord::prendi(Handle handle, const QString& nome) {
    rilascia();
    if (const int guasto = ContaChiamataArchivio()) return Esito(guasto);
    QElapsedTimer tempo;
    tempo.start();
    int s = stato::Ok;
    for (;;) {
        s = VmxLock(handle, nome);
        if (s != stato::Bloccato || tempo.elapsed() >= attesaBloccoMs()) break;
        QThread::msleep(20);
    }
    // Written only when the wait runs out; a later success does not clear it, so read it right
    // after a blocked result.
    if (s == stato::Bloccato) datoInUso() = nome.trimmed();
    if (s != stato::Ok) return Esito(s);
    handle_ = handle;
    nome_ = nome;
    preso_ = true;
    return Esito(s);
}

void BloccoRecord::rilascia() {
    if (!preso_) return;
    const int s = statoArchivio();
    VmxUnlock(handle_, nome_);
    // Restores the earlier status, so that releasing a lock does not hide the result the caller
    // has yet to examine.
    statoArchivio() = s;
    preso_ = false;
}

}  // namespace plimo
