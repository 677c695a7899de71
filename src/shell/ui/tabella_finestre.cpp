#include "shell/ui/tabella_finestre.h"

#include "accounts/ui/LISTAPC.h"
#include "accounts/ui/REGFACIL.h"
#include "accounts/ui/RICO.h"
#include "accounts/ui/RPC.h"
#include "accounts/ui/STPC.h"
#include "accounts/ui/finestre_voce.h"
#include "assets/ui/finestra_ammortamento.h"
#include "assets/ui/finestra_bene.h"
#include "assets/ui/finestre_beni.h"
#include "assets/ui/stampe_beni_finestre.h"
#include "common/ui/foglio.h"
#include "journal/ui/MCMG.h"
#include "journal/ui/SCANN.h"
#include "journal/ui/SCANN1.h"
#include "parties/ui/finestra_parte.h"
#include "parties/ui/scheda_parte_finestra.h"
#include "parties/ui/stampa_parametrica.h"
#include "reports/ui/BIL.h"
#include "reports/ui/BIL2.h"
#include "reports/ui/REGBP.h"
#include "shell/ui/about.h"
#include "shell/ui/numeraz_finestra.h"
#include "shell/ui/parges_finestra.h"
#include "shell/ui/registro_finestre.h"
#include "vat/ui/RIEPCORR.h"
#include "vat/ui/VIVA.h"
#include "vat/ui/rtiva.h"
#include "vat/ui/saldo_iva_finestra.h"
#include "withholding/ui/REGRA.h"
#include "withholding/ui/elenco_finestre.h"
#include "withholding/ui/riepilogo_finestre.h"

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
    // Chart of accounts
    {"RPC", &crea<RPC>},
    {"VARPC", &crea<VARPC>},
    {"VISPC", &crea<VISPC>},
    {"anpc", &crea<anpc>},
    {"STPC", &crea<STPC>},
    {"RICO", &crea<RICO>},
    {"REGFACIL", &crea<REGFACIL>},
    {"LISTAPC", &crea<LISTAPC>},
    // Customers and suppliers
    {"RCLIENTE", &crea<RCLIENTE>},
    {"regforn", &crea<regforn>},
    {"VARCLI", &crea<VARCLI>},
    {"VARFORN", &crea<VARFORN>},
    {"VISCLI", &crea<VISCLI>},
    {"visforn", &crea<visforn>},
    {"TROVA", &crea<TROVA>},
    {"sps", &crea<sps>},
    {"spsforn", &crea<spsforn>},
    // Journal
    {"MCMG", &crea<MCMG>},
    {"SCANN", &crea<SCANN>},
    {"SCANN1", &crea<SCANN1>},
    // VAT
    {"rtiva", &crea<rtiva>},
    {"vistiva", &crea<vistiva>},
    {"VIVA", &crea<VIVA>},
    {"REGCRED", &crea<REGCRED>},
    {"varsi", &crea<varsi>},
    {"RIEPCORR", &crea<RIEPCORR>},
    // Fixed assets
    {"REGBENE", &crea<REGBENE>},
    {"VARBENE", &crea<VARBENE>},
    {"VISBENE", &crea<VISBENE>},
    {"ANNBENE", &crea<ANNBENE>},
    {"STABENE", &crea<STABENE>},
    {"AMMBENE", &crea<AMMBENE>},
    {"ANNAMM", &crea<ANNAMM>},
    {"RIEPBENE", &crea<RIEPBENE>},
    {"ELENBENE", &crea<ELENBENE>},
    {"PIANOBENE", &crea<PIANOBENE>},
    {"DIMISBENE", &crea<DIMISBENE>},
    // Balance sheets
    {"BIL", &crea<BIL>},
    {"BIL2", &crea<BIL2>},
    {"REGBP", &crea<REGBP>},
    // Withholding taxes
    {"REGRA", &crea<REGRA>},
    {"VISRA", &crea<VISRA>},
    {"STARA", &crea<STARA>},
    {"STARA2", &crea<STARA2>},
    {"ANNRA", &crea<ANNRA>},
};

}  // namespace

void RegistraFinestre() {
    RegistroFinestre& registro = RegistroFinestre::istanza();
    for (const RigaFinestra& riga : tabella) registro.registra(QString::fromLatin1(riga.nome), riga.fabbrica);
}

}  // namespace plimo
