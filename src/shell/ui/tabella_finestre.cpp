/*
 * Ties each window's name to a function that builds it and to an optional placement rule, and
 * hands these rows to the window registry together with a few hooks. Ordinary rows use one small
 * template; the revision windows go through CreaRevisione, and the STMC1 row uses a lambda to
 * build STMC with another argument. Three rows name subclasses defined here, which join an editor
 * to the interface its popup menu works through. The registry receives names, function pointers
 * and rules, not finished windows, so the table itself costs no window construction. The rows go
 * in first, then the menu, editor and mail hooks.
 */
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
#include "spreadsheet/ui/foglio.h"
#include "common/ui/registro_finestre.h"
#include "duedates/ui/REGPAG.h"
#include "duedates/ui/REGSCA.h"
#include "duedates/ui/STSCAD.h"
#include "duedates/ui/finestra_scadenzario.h"
#include "journal/ui/AMC.h"
#include "journal/ui/MCIF.h"
#include "journal/ui/MCIF55.h"
#include "journal/ui/MCIF6.h"
#include "journal/ui/MCIFAC.h"
#include "journal/ui/MCMG.h"
#include "journal/ui/MCXX.h"
#include "images/ui/SCANN.h"
#include "images/ui/SCANN1.h"
#include "journal/ui/finestra_autofattura.h"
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
#include "ledger/ui/visched.h"
#include "office/ui/AGENDA.h"
#include "office/ui/ETIC.h"
#include "office/ui/NOTES.h"
#include "office/ui/NOTES2.h"
#include "office/ui/PARNOTE.h"
#include "office/ui/POSTA1.h"
#include "office/posta.h"
#include "shell/impostazioni_postazione.h"
#include "office/ui/cancello_editori.h"
#include "office/ui/libro_notes.h"
#include "office/ui/RUBRICA.h"
#include "office/ui/WRITE5.h"
#include "office/ui/ZQWRITE.h"
#include "shell/ui/about.h"
#include "shell/ui/menu_popup_finestre.h"
#include "shell/ui/numeraz_finestra.h"
#include "shell/ui/parges_finestra.h"
#include "vat/ui/LIQIVA.h"
#include "vat/ui/LIQIVA2.h"
#include "vat/ui/LIQIVASR.h"
#include "vat/ui/RIEPCORR.h"
#include "vat/ui/STRIV.h"
#include "vat/ui/VIVA.h"
#include "vat/ui/ANNRIVA.h"
#include "vat/ui/ANNRIVA5.h"
#include "vat/ui/RMIVA.h"
#include "vat/ui/RMIVA5.h"
#include "vat/ui/situazione_differita.h"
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

// Each instantiation is an ordinary function with the same signature, which is why its address
// fits in the constexpr table. A class named here must derive from QWidget and be constructible
// without arguments, otherwise its row does not compile; a window that needs an argument takes a
// lambda, as STMC1 does.
template <class Finestra>
QWidget* crea() {
    // No parent is passed, so the new window belongs to whoever called the factory until that
    // caller gives it a parent or a way to be deleted.
    return new Finestra();
}

// The word processor as the popup menu "PopMenu6" reaches it.
class ZQWRITEConMenu final : public ZQWRITE, public FinestraScrittura {
public:
    // These overrides are plain forwarders to the editor's own methods. The ZQWRITE:: qualifier is
    // essential: without it the name would resolve to this very override and the call would
    // recurse without end. A command added to the menu's interface needs a forwarder of the same
    // shape here.
    QTextEdit* VisualWriter1() override { return ZQWRITE::VisualWriter1(); }
    void zqwrite_inserisci_immagine() override { ZQWRITE::zqwrite_inserisci_immagine(); }
    void Inserisci_testo() override { ZQWRITE::Inserisci_testo(); }
    void zqwrite_dialog1() override { ZQWRITE::zqwrite_dialog1(); }
    void trovaSostituisci(int tipo) override { ZQWRITE::trovaSostituisci(tipo); }
    void inserisciCampo(const QString& segnaposto) override { ZQWRITE::inserisciCampo(segnaposto); }
    void apriNotaIntegrativa() override { ZQWRITE::apriNotaIntegrativa(); }
    bool inChiusura() const override { return ZQWRITE::inChiusura(); }
};

// The notebook and the notecards as the popup menu "PopMenu7" reaches them.
class NOTESConMenu final : public NOTES, public FinestraNotes {
public:
    // The notebook resolves the page number itself, so the number must follow the notebook's own
    // numbering; the notecards below answer to a single number instead.
    QTextEdit* paginaNotes(int pagina) override { return NOTES::paginaNumero(pagina); }
};

class NOTES2ConMenu final : public NOTES2, public FinestraNotes {
public:
    // Only number 3 leads to a text box: paginaNotes(3) gives RichTextBox1(), while paginaNotes(1)
    // gives a null pointer. A caller that did not get its number from the notecards must therefore
    // test the result before using it.
    QTextEdit* paginaNotes(int pagina) override { return pagina == 3 ? NOTES2::RichTextBox1() : nullptr; }
};

// The right click on a notes page: the popup learns which page asked.
void MenuNotesDiPagina(int pagina) {
    // This is the free function that returns a reference to a shared page number, not the member
    // of the same name in the two classes above. The number has to be stored before MenuNotes()
    // runs, because the menu takes no argument and would otherwise work with the page of an
    // earlier click.
    paginaNotes() = pagina;
    MenuNotes();
}

// The rows are filled by position, so the order of these members is part of the table's format:
// moving one means rewriting the rows. The members must also stay usable in a constant expression,
// since the table is constexpr.
struct RigaFinestra {
    // The spelling is passed on exactly as written and need not match the class name: the class
    // AGG is registered as "agg". The text is read as Latin-1 when the row is registered.
    const char* nome;
    // A plain function pointer rather than a std::function, so a row can be a compile-time
    // constant. A lambda fits only while it captures nothing, as in the STMC1 row.
    QWidget* (*fabbrica)();
    // A row with two values, such as RPC, gets the rule's default members. A row may also give
    // only the first part of the rule, like {Posto::Centro}, and leave the rest at its default;
    // REGPAG2 sets a second value as well.
    RegolaFinestra regola = {};
};

// One row per window: its name (as the menu, the toolbar and the other windows name it), its class and, where it
// is not the common one, its rule of placement.
constexpr RigaFinestra tabella[] = {
    {"Parges", &crea<Parges>},
    {"ABOUT", &crea<ABOUT>, {Posto::Centro}},
    {"INFO1", &crea<INFO1>, {Posto::AngoloInAlto}},
    {"INFO2", &crea<INFO2>, {Posto::AngoloInAlto}},
    {"Foglio", &crea<Foglio>, {Posto::AngoloInAlto}},
    {"NUMERAZ", &crea<NUMERAZ>},
    // Chart of accounts
    {"RPC", &crea<RPC>},
    {"VARPC", &crea<VARPC>},
    {"VISPC", &crea<VISPC>},
    {"anpc", &crea<anpc>, {Posto::Centro}},
    {"STPC", &crea<STPC>},
    {"RICO", &crea<RICO>, {Posto::Centro}},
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
    {"BACK1", &crea<BACK1>, {Posto::Centro}},
    {"BACK2", &crea<BACK2>, {Posto::Centro}},
    {"VALL2", &crea<VALL2>, {Posto::Centro}},
    {"cancella", &crea<cancella>, {Posto::Centro}},
    {"copiapc", &crea<copiapc>, {Posto::Centro}},
    {"DUPLICA", &crea<DUPLICA>, {Posto::Centro}},
    {"sps", &crea<sps>},
    {"spsforn", &crea<spsforn>},
    // Journal
    {"MCMG", &crea<MCMG>},
    {"regxx", &crea<regxx>},
    {"MCXX", &crea<MCXX>},
    {"VMC", &crea<VMC>},
    {"SCANN", &crea<SCANN>, {Posto::Centro}},
    {"SCANN1", &crea<SCANN1>, {Posto::AngoloInAlto}},
    {"AMC", &crea<AMC>, {Posto::Centro}},
    {"MCIF", &crea<MCIF>},
    {"MCPF", &crea<MCPF>},
    {"MCIFAC", &crea<MCIFAC>},
    {"MCIF55", &crea<MCIF55>},
    {"MCPF55", &crea<MCPF55>},
    {"MCIF6", &crea<MCIF6>},
    {"MCIF6F", &crea<MCIF6F>},
    {"MCPFAC", &crea<MCPFAC>},
    // Invoices
    {"MCFA", &crea<MCFA>},
    {"mcfv", &crea<mcfv>},
    {"mcfv5", &crea<mcfv5>},
    {"mcca", &crea<mcca>},
    {"mccv", &crea<mccv>},
    {"mcco", &crea<mcco>},
    // Self-invoiced purchases
    {"MCREVERSEXX", &crea<MCREVERSEXX>},
    {"MCINTRAXX", &crea<MCINTRAXX>},
    // Revision windows, opened by AMC on the chosen registration
    {"MCMG2", &CreaRevisione<MCMG2>, {Posto::Centro}},
    {"MCIF2", &CreaRevisione<MCIF2>, {Posto::Centro}},
    {"MCPF2", &CreaRevisione<MCPF2>, {Posto::Centro}},
    {"MCFA2", &CreaRevisione<MCFA2>, {Posto::Centro}},
    {"mcfv2", &CreaRevisione<mcfv2>, {Posto::Centro}},
    // The deferred-VAT invoice's own revision, for an opener that names it: the journal revision opens mcfv2 for
    // every sales invoice, deferred ones included.
    {"mcfv52", &CreaRevisione<mcfv52>, {Posto::Centro}},
    {"mcca2", &CreaRevisione<mcca2>, {Posto::Centro}},
    {"mccv2", &CreaRevisione<mccv2>, {Posto::Centro}},
    {"mcco2", &CreaRevisione<mcco2>, {Posto::Centro}},
    {"STMC", &crea<STMC>},
    {"STMC1", [] () -> QWidget* { return new STMC(STMC::Stampa::Controllo); }},
    {"VERPN", &crea<VERPN>},
    {"VARRIFP", &crea<VARRIFP>},
    {"annsr", &crea<annsr>, {Posto::Centro}},
    // VAT
    {"rtiva", &crea<rtiva>, {Posto::Centro}},
    {"vistiva", &crea<vistiva>, {Posto::InAltoRientrato}},
    {"VIVA", &crea<VIVA>},
    {"RMIVA", &crea<RMIVA>, {Posto::InAlto}},
    {"ANNRIVA", &crea<ANNRIVA>},
    {"RMIVA5", &crea<RMIVA5>, {Posto::InAlto}},
    {"RMIVA5F", &crea<RMIVA5F>, {Posto::InAlto}},
    {"ANNRIVA5", &crea<ANNRIVA5>},
    {"ANNRIVA5F", &crea<ANNRIVA5F>},
    {"VISIVAS", &crea<VISIVAS>},
    {"VISIVASF", &crea<VISIVASF>},
    {"REGCRED", &crea<REGCRED>},
    {"varsi", &crea<varsi>, {Posto::Centro}},
    {"RIEPCORR", &crea<RIEPCORR>},
    {"STRIV", &crea<STRIV>},
    {"STRIA", &crea<STRIA>},
    {"STRIC", &crea<STRIC>},
    {"LIQIVA", &crea<LIQIVA>, {Posto::InAlto}},
    {"LIQIVA1", &crea<LIQIVA1>, {Posto::Centro}},
    {"LIQIVASR", &crea<LIQIVASR>},
    {"LIQIVA2", &crea<LIQIVA2>},
    // Payment conditions and due dates
    {"REGPAG", &crea<REGPAG>},
    {"REGPAG2", &crea<REGPAG2>, {Posto::Ottavo, false}},
    {"REGSCA", &crea<REGSCA>},
    {"VARSCA", &crea<VARSCA>},
    {"VISSCA", &crea<VISSCA>},
    {"STSCAD", &crea<STSCAD>},
    // Fixed assets
    {"REGBENE", &crea<REGBENE>, {Posto::AngoloInAlto}},
    {"VARBENE", &crea<VARBENE>, {Posto::AngoloInAlto}},
    {"VISBENE", &crea<VISBENE>, {Posto::AngoloInAlto}},
    {"ANNBENE", &crea<ANNBENE>, {Posto::Centro}},
    {"STABENE", &crea<STABENE>},
    {"AMMBENE", &crea<AMMBENE>},
    {"ANNAMM", &crea<ANNAMM>},
    {"RIEPBENE", &crea<RIEPBENE>},
    {"ELENBENE", &crea<ELENBENE>},
    {"PIANOBENE", &crea<PIANOBENE>, {Posto::SinistraOttavo}},
    {"DIMISBENE", &crea<DIMISBENE>},
    // Balance sheets
    {"BIL", &crea<BIL>},
    {"BIL2", &crea<BIL2>},
    {"REGBP", &crea<REGBP>},
    {"REGBLX", &crea<REGBLX>, {Posto::AngoloInAlto}},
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
    {"ANNRA", &crea<ANNRA>, {Posto::Centro}},
    // Word processor
    {"ZQWRITE", &crea<ZQWRITEConMenu>, {Posto::AngoloInAlto}},
    {"WRITE5", &crea<WRITE5>, {Posto::Centro}},
    // Office tools
    {"AGENDA", &crea<AGENDA>},
    {"RUBRICA", &crea<RUBRICA>},
    {"NOTES", &crea<NOTESConMenu>},
    {"NOTES2", &crea<NOTES2ConMenu>},
    {"PARNOTE1", &crea<PARNOTE1>, {Posto::Centro}},
    {"PARNOTE2", &crea<PARNOTE2>, {Posto::Centro}},
    {"POSTA1", &crea<POSTA1>},
    {"ETIC", &crea<ETIC>},
    // Year-end procedures
    {"APANNO", &crea<APANNO>, {Posto::Centro}},
    {"agg", &crea<AGG>, {Posto::Centro}},
    {"CHE", &crea<CHE>, {Posto::Centro}},
    {"CHP", &crea<CHP>, {Posto::Centro}},
    {"TRAPA", &crea<TRAPA>, {Posto::Centro}},
    {"BAP", &crea<BAP>, {Posto::Centro}},
    // VAT communication
    {"ELENCO", &crea<ELENCO>, {Posto::InAlto}},
};

}  // namespace

// Meant to run before a window is asked for by name, because the factories in this table reach the
// registry only through this loop. The registry is a shared instance, so the rows stay available
// to its other users after the function returns.
void RegistraFinestre() {
    RegistroFinestre& registro = RegistroFinestre::istanza();
    for (const RigaFinestra& riga : tabella)
        registro.registra(QString::fromLatin1(riga.nome), riga.fabbrica, riga.regola);
    // Only the address of MenuWrite is handed over; the menu opens later, when the holder of the
    // hook calls it.
    ImpostaMenuScrittura(&MenuWrite);
    RegistraCancelloEditori();
    // The wrapper is installed instead of MenuNotes itself, because the hook is called with a page
    // number and MenuNotes has no parameter to receive it.
    ImpostaMenuNotes(&MenuNotesDiPagina);
    // A function is installed rather than the setting's present value, so the setting is looked up
    // at each call of the hook and not fixed at registration time. It captures nothing and so
    // depends on no object's lifetime.
    ImpostaProgrammaPostaPostazione([] { return ImpostazionePostazione(impostazione::ProgrammaPosta); });
}

}  // namespace plimo
