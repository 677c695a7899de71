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
#include "duedates/ui/REGPAG.h"
#include "duedates/ui/REGSCA.h"
#include "duedates/ui/STSCAD.h"
#include "duedates/ui/finestra_scadenzario.h"
#include "journal/ui/AMC.h"
#include "journal/ui/MCIF.h"
#include "journal/ui/MCIFAC.h"
#include "journal/ui/MCMG.h"
#include "journal/ui/MCXX.h"
#include "journal/ui/SCANN.h"
#include "journal/ui/SCANN1.h"
#include "journal/ui/finestra_fattura.h"
#include "journal/ui/finestra_revisione.h"
#include "maintenance/ui/BACK1.h"
#include "maintenance/ui/BACK2.h"
#include "maintenance/ui/DUPLICA.h"
#include "maintenance/ui/VALL2.h"
#include "maintenance/ui/cancella.h"
#include "maintenance/ui/copiapc.h"
#include "journal/ui/VMC.h"
#include "journal/ui/regxx.h"
#include "journal/ui/STMC.h"
#include "journal/ui/VARRIFP.h"
#include "journal/ui/VERPN.h"
#include "journal/ui/annsr.h"
#include "parties/ui/finestra_parte.h"
#include "parties/ui/scheda_parte_finestra.h"
#include "parties/ui/stampa_parametrica.h"
#include "reports/ui/BIL.h"
#include "reports/ui/BIL2.h"
#include "reports/ui/BILXX.h"
#include "reports/ui/REGBLX.h"
#include "reports/ui/REGBP.h"
#include "reports/ui/PROGRES.h"
#include "reports/ui/STEC.h"
#include "reports/ui/STGC.h"
#include "reports/ui/STSCHED.h"
#include "reports/ui/vec.h"
#include "reports/ui/visched.h"
#include "shell/ui/about.h"
#include "shell/ui/numeraz_finestra.h"
#include "shell/ui/parges_finestra.h"
#include "shell/ui/registro_finestre.h"
#include "vat/ui/LIQIVA.h"
#include "vat/ui/LIQIVA2.h"
#include "vat/ui/LIQIVASR.h"
#include "vat/ui/RIEPCORR.h"
#include "vat/ui/STRIV.h"
#include "vat/ui/VIVA.h"
#include "vat/ui/rtiva.h"
#include "vat/ui/saldo_iva_finestra.h"
#include "vatcomm/ui/ELENCO.h"
#include "withholding/ui/REGRA.h"
#include "withholding/ui/elenco_finestre.h"
#include "withholding/ui/riepilogo_finestre.h"
#include "yearend/ui/AGG.h"
#include "yearend/ui/APANNO.h"
#include "yearend/ui/TRAPA.h"
#include "yearend/ui/finestra_chiusura.h"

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
    // Archive maintenance
    {"BACK1", &crea<BACK1>},
    {"BACK2", &crea<BACK2>},
    {"VALL2", &crea<VALL2>},
    {"cancella", &crea<cancella>},
    {"copiapc", &crea<copiapc>},
    {"DUPLICA", &crea<DUPLICA>},
    {"sps", &crea<sps>},
    {"spsforn", &crea<spsforn>},
    // Journal
    {"MCMG", &crea<MCMG>},
    {"regxx", &crea<regxx>},
    {"MCXX", &crea<MCXX>},
    {"VMC", &crea<VMC>},
    {"SCANN", &crea<SCANN>},
    {"SCANN1", &crea<SCANN1>},
    {"AMC", &crea<AMC>},
    {"MCIF", &crea<MCIF>},
    {"MCPF", &crea<MCPF>},
    {"MCIFAC", &crea<MCIFAC>},
    {"MCPFAC", &crea<MCPFAC>},
    // Invoices
    {"MCFA", &crea<MCFA>},
    {"mcfv", &crea<mcfv>},
    // Revision windows, opened by AMC on the chosen registration
    {"MCMG2", &CreaRevisione<MCMG2>},
    {"MCIF2", &CreaRevisione<MCIF2>},
    {"MCPF2", &CreaRevisione<MCPF2>},
    {"MCFA2", &CreaRevisione<MCFA2>},
    {"mcfv2", &CreaRevisione<mcfv2>},
    {"STMC", &crea<STMC>},
    {"STMC1", [] () -> QWidget* { return new STMC(STMC::Stampa::Controllo); }},
    {"VERPN", &crea<VERPN>},
    {"VARRIFP", &crea<VARRIFP>},
    {"annsr", &crea<annsr>},
    // VAT
    {"rtiva", &crea<rtiva>},
    {"vistiva", &crea<vistiva>},
    {"VIVA", &crea<VIVA>},
    {"REGCRED", &crea<REGCRED>},
    {"varsi", &crea<varsi>},
    {"RIEPCORR", &crea<RIEPCORR>},
    {"STRIV", &crea<STRIV>},
    {"STRIA", &crea<STRIA>},
    {"STRIC", &crea<STRIC>},
    {"LIQIVA", &crea<LIQIVA>},
    {"LIQIVA1", &crea<LIQIVA1>},
    {"LIQIVASR", &crea<LIQIVASR>},
    {"LIQIVA2", &crea<LIQIVA2>},
    // Payment conditions and due dates
    {"REGPAG", &crea<REGPAG>},
    {"REGPAG2", &crea<REGPAG2>},
    {"REGSCA", &crea<REGSCA>},
    {"VARSCA", &crea<VARSCA>},
    {"VISSCA", &crea<VISSCA>},
    {"STSCAD", &crea<STSCAD>},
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
    {"REGBLX", &crea<REGBLX>},
    {"BILXX", &crea<BILXX>},
    // Ledger cards
    {"visched", &crea<visched>},
    {"visched1", &crea<visched1>},
    {"STSCHED", &crea<STSCHED>},
    // Statements of account
    {"vec", &crea<vec>},
    {"STEC", &crea<STEC>},
    {"PROGRES", &crea<PROGRES>},
    {"STGC", &crea<STGC>},
    // Withholding taxes
    {"REGRA", &crea<REGRA>},
    {"VISRA", &crea<VISRA>},
    {"STARA", &crea<STARA>},
    {"STARA2", &crea<STARA2>},
    {"ANNRA", &crea<ANNRA>},
    // Year-end procedures
    {"APANNO", &crea<APANNO>},
    {"agg", &crea<AGG>},
    {"CHE", &crea<CHE>},
    {"CHP", &crea<CHP>},
    {"TRAPA", &crea<TRAPA>},
    {"BAP", &crea<BAP>},
    // VAT communication
    {"ELENCO", &crea<ELENCO>},
};

}  // namespace

void RegistraFinestre() {
    RegistroFinestre& registro = RegistroFinestre::istanza();
    for (const RigaFinestra& riga : tabella) registro.registra(QString::fromLatin1(riga.nome), riga.fabbrica);
}

}  // namespace plimo
