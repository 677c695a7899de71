#include "shell/ui/tabella_finestre.h"

#include "common/ui/foglio.h"
#include "shell/ui/about.h"
#include "shell/ui/numeraz_finestra.h"
#include "shell/ui/parges_finestra.h"
#include "shell/ui/registro_finestre.h"

namespace plimo {

namespace {

template <class Finestra>
QWidget* crea() {
    return new Finestra();
}

struct RigaFinestra {
    const char* nome;
    QWidget* (*fabbrica)();
};

// One row per window: its name (as the menu, the toolbar and the other windows name it) and its class.
constexpr RigaFinestra tabella[] = {
    {"Parges", &crea<Parges>},
    {"ABOUT", &crea<ABOUT>},
    {"INFO1", &crea<INFO1>},
    {"INFO2", &crea<INFO2>},
    {"Foglio", &crea<Foglio>},
    {"NUMERAZ", &crea<NUMERAZ>},
};

}  // namespace

void RegistraFinestre() {
    RegistroFinestre& registro = RegistroFinestre::istanza();
    for (const RigaFinestra& riga : tabella) registro.registra(QString::fromLatin1(riga.nome), riga.fabbrica);
}

}  // namespace plimo
