#include "common/posting/archivi_in_uso.h"

#include "archive/contatori.h"
#include "common/posting/esito.h"

namespace plimo {

int BloccoRecord::prendi(Handle handle, const QString& nome) {
    rilascia();
    const int reale = BloccaChiave(handle, nome);
    const int s = Esito(reale);
    if (s != stato::Ok) {
        if (reale == stato::Ok) VmxUnlock(handle, nome);  // a simulated failure: give back the lock taken
        statoArchivio() = s;
        return s;
    }
    handle_ = handle;
    nome_ = nome;
    preso_ = true;
    return s;
}

void BloccoRecord::rilascia() {
    if (!preso_) return;
    const int s = statoArchivio();
    VmxUnlock(handle_, nome_);
    statoArchivio() = s;
    preso_ = false;
}

}  // namespace plimo
