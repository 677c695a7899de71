/*
 * Builds the main menu bar as a constant table and answers questions about it. The table is made
 * once, on the first call to MenuPrincipale, from small helpers that fill commands, separators and
 * submenu openers; afterwards it is only read. Menus and submenus lie side by side in one flat
 * list, and an opener is tied to its submenu only by a key written in both places. A lookup by key
 * goes through that same list and gives the item with its windows, its modality and its guard,
 * from which the refusal text follows. Two further functions turn parameter values into the choice
 * between alternative windows.
 */
#include "shell/menu_principale.h"

namespace plimo {

namespace {

// A modal window refused while other windows are open, with the common refusal text.
VoceMenu guardato(const char* chiave, const char* caption, const char* finestra) {
    // Modality and guard go together here; a window that is modal but may open beside others, such
    // as "SCANN" of "v10", is written with VoceComando instead.
    return VoceComando(chiave, caption, {QString::fromUtf8(finestra)}, true, Guardia::Generica);
}

// The `false` marks a menu of the bar itself, as opposed to one reached through an opener.
// Captions go through fromUtf8 because several hold accented letters, as "Contabilità" does.
MenuBarra menu(const char* chiave, const char* caption, std::vector<VoceMenu> voci) {
    return {QString::fromUtf8(chiave), QString::fromUtf8(caption), false, std::move(voci)};
}

// The caption stays empty because the text the user sees belongs to the opener: "mbs1" appears as
// "Registrazione", written in the VoceSottomenu item of "mb".
MenuBarra sottomenu(const char* chiave, std::vector<VoceMenu> voci) {
    return {QString::fromUtf8(chiave), QString(), true, std::move(voci)};
}

// The order of the push_back calls is the order of the bar, and the order inside each list is the
// order of the items. To add a submenu, write an opener in the parent and a sottomenu block with
// the same key after it; nothing here checks that the two keys agree.
std::vector<MenuBarra> costruisciBarra() {
    using L = QStringList;
    std::vector<MenuBarra> m;
    // "a1" and "a2" carry guards of their own because their refusal texts differ from the common
    // one; "a3" has no guard and is not modal.
    m.push_back(menu("ma", "Azienda", {
        VoceComando("a1", "Scelta azienda", L{"SCELTA"}, true, Guardia::SceltaAzienda),
        VoceSeparatore(),
        VoceComando("a2", "Nuova azienda", L{"APRIAZ"}, true, Guardia::NuovaAzienda),
        VoceSeparatore(),
        VoceComando("a3", "Dati aziendali", L{"REGDATI"}),
    }));
    // "b2" and "b8" are refused while other windows are open, whereas the rest of this menu can be
    // opened beside them. The second argument of the opener, "mbs1", must match the key of the
    // next block letter for letter.
    m.push_back(menu("mb", "Prima nota", {
        VoceComando("b1", "Visualizzazione", L{"VMC"}),
        VoceSottomenu("Registrazione", "mbs1"),
        guardato("b2", "Revisione", "AMC"),
        VoceComando("b3", "Stampa", L{"STMC"}),
        VoceComando("b4", "Stampa controllo", L{"STMC1"}),
        VoceComando("b5", "Causali automatizzate", L{"regxx"}),
        VoceComando("b6", "Verifica", L{"VERPN"}),
        VoceComando("b7", "Variazione riferimento partita", L{"VARRIFP"}),
        guardato("b8", "Annullamento singola registrazione", "annsr"),
    }));
    // Key suffixes such as "sb3x" and "sb13xx" let an item stand next to its relatives without
    // renumbering the others. The position in the list, not the key, decides where the item is
    // shown.
    m.push_back(sottomenu("mbs1", {
        VoceComando("sb1", "Movimento generico", L{"MCMG"}),
        VoceComando("sb2", "Fattura vendita", L{"mcfv"}),
        VoceComando("sb12", "Fattura vendita con iva ad esigibilità differita", L{"mcfv5"}),
        VoceComando("sb3", "Fattura acquisto", L{"MCFA"}),
        VoceComando("sb3x", "Fattura acquisto reverse charge", L{"MCREVERSEXX"}),
        VoceComando("sb3y", "Fattura acquisto intracomunitaria", L{"MCINTRAXX"}),
        VoceComando("sb4", "Corrispettivo", L{"mcco"}),
        VoceComando("sb5", "Nota credito cliente", L{"mccv"}),
        VoceComando("sb6", "Nota credito fornitore", L{"mcca"}),
        VoceComando("sb7", "Incasso fattura", L{"MCIF"}),
        VoceComando("sb13", "Incasso fattura con iva ad esigibilità differita", L{"MCIF55"}),
        VoceComando("sb8", "Pagamento fattura", L{"MCPF"}),
        VoceComando("sb13xx", "Pagamento fattura con iva a detraibilità differita", L{"MCPF55"}),
        VoceComando("sb9", "Causali automatizzate", L{"MCXX"}),
        VoceComando("sb10", "Incasso acconto", L{"MCIFAC"}),
        VoceComando("sb11", "Pagamento acconto", L{"MCPFAC"}),
    }));
    // Holds two openers, so two submenu blocks follow it. "c12" shows the same window as "v4",
    // "ZQWRITE": a window name therefore does not identify a command, and only the key does.
    m.push_back(menu("mc", "Contabilità", {
        VoceComando("c1", "Visualizzazione scheda", L{"visched"}),
        VoceComando("c2", "Stampa scheda", L{"STSCHED"}),
        VoceComando("c3", "Visualizz. estratto conto", L{"vec"}),
        VoceComando("c4", "Stampa estratto conto", L{"STEC"}),
        VoceComando("c5", "Stampa bilancio", L{"BIL"}),
        VoceComando("c6", "Giornale contabilità", L{"STGC"}),
        VoceComando("c7", "Progressivi contabili", L{"PROGRES"}),
        VoceComando("c8", "Registraz. schema bilancio", L{"REGBLX"}),
        VoceComando("c9", "Bilancio personalizzato", L{"BILXX"}),
        VoceComando("c10", "Bilancio previsionale", L{"BIL2"}),
        VoceComando("c11", "Registraz. dati bil. prev.", L{"REGBP"}),
        VoceComando("c12", "Nota integrativa", L{"ZQWRITE"}),
        VoceSottomenu("Beni ammortizzabili", "mcs1"),
        VoceSottomenu("Ritenute d'acconto", "mcs2"),
    }));
    m.push_back(sottomenu("mcs1", {
        VoceComando("sc1", "Registrazione", L{"REGBENE"}),
        VoceComando("sc2", "Variazione", L{"VARBENE"}),
        VoceComando("sc3", "Visualizzazione", L{"VISBENE"}),
        guardato("sc4", "Annullamento", "ANNBENE"),
        VoceComando("sc5", "Stampa schede", L{"STABENE"}),
        VoceComando("sc6", "Ammortamento", L{"AMMBENE"}),
        VoceComando("sc7", "Annullamento ammortamento", L{"ANNAMM"}),
        VoceComando("sc8", "Riepilogo", L{"RIEPBENE"}),
        VoceComando("sc9", "Elenco", L{"ELENBENE"}),
        VoceComando("sc10", "Piano amm. manuale", L{"PIANOBENE"}),
        VoceComando("sc11", "Dismissione", L{"DIMISBENE"}),
    }));
    // The keys go on from "sc11" of the preceding submenu instead of starting again at "sc1".
    // TrovaVoceMenu searches all menus as one list and stops at the first match, so a key repeated
    // in another submenu would make the later item unreachable.
    m.push_back(sottomenu("mcs2", {
        VoceComando("sc12", "Registrazione", L{"REGRA"}),
        VoceComando("sc13", "Visualizzazione registrazioni", L{"VISRA"}),
        VoceComando("sc14", "Riepilogo", L{"STARA"}),
        VoceComando("sc15", "Stampa certificazioni", L{"STARA2"}),
        guardato("sc16", "Annullamento registrazioni", "ANNRA"),
    }));
    // Both "d4" and "d6" go through guardato; the other commands take VoceComando's defaults, not
    // modal and without a guard.
    m.push_back(menu("md", "Piano conti", {
        VoceComando("d1", "Registrazione", L{"RPC"}),
        VoceComando("d2", "Variazione", L{"VARPC"}),
        VoceComando("d3", "Visualizzazione", L{"VISPC"}),
        guardato("d4", "Annullamento", "anpc"),
        VoceComando("d5", "Stampa", L{"STPC"}),
        guardato("d6", "Ricostruzione progressivi", "RICO"),
        VoceComando("d7", "Sottoconti più usati", L{"REGFACIL"}),
        VoceComando("d8", "Ricerca cliente/fornitore", L{"TROVA"}),
        VoceComando("d9", "Lista piano dei conti", L{"LISTAPC"}),
    }));
    // The separators split off the deferred-VAT items, first those for "esigibilità", then those
    // for "detraibilità". Keys do not follow the order shown: "e10" comes after "e17" and "e14" is
    // last. Renumbering them to look tidy would change what a key lookup returns.
    m.push_back(menu("me", "Iva", {
        guardato("e1", "Registrazione tabella", "rtiva"),
        VoceComando("e2", "Visualizzazione tabella", L{"vistiva"}),
        VoceComando("e3", "Registro iva vendite", L{"STRIV"}),
        VoceComando("e4", "Registro iva acquisti", L{"STRIA"}),
        VoceComando("e5", "Registro iva corrispettivi", L{"STRIC"}),
        VoceComando("e6", "Liquidazione ", L{"LIQIVA"}),
        VoceComando("e7", "Liquidazione annuale senza iva differita", L{"LIQIVA1"}),
        VoceComando("e7x", "Liquidazione annuale con iva differita", L{"LIQIVA2"}),
        VoceComando("e8", "Liquidazione singolo registro", L{"LIQIVASR"}),
        VoceComando("e9", "Situazione iva", L{"VIVA"}),
        VoceComando("e11", "Riepilogo corrispettivi", L{"RIEPCORR"}),
        VoceComando("e12", "Registraz. credito anno prec.", L{"REGCRED"}),
        VoceComando("e15", "Registrazione manuale", L{"RMIVA"}),
        VoceComando("e16", "Annullamento registrazione", L{"ANNRIVA"}),
        guardato("e17", "Variazione saldo liquidazione", "varsi"),
        VoceSeparatore(),
        VoceComando("e10", "Situazione iva ad esigibilità differita", L{"VISIVAS"}),
        VoceComando("e10b", "Registrazione data incasso fattura con iva ad esigibilità differita", L{"MCIF6"}),
        VoceComando("e18", "Reg. manuale solo dell'iva ad esigibilità differita", L{"RMIVA5"}),
        VoceComando("e19", "Annullamento solo dell'iva ad esigibilità differita", L{"ANNRIVA5"}),
        VoceSeparatore(),
        VoceComando("e10f", "Situazione iva a detraibilità differita", L{"VISIVASF"}),
        VoceComando("e10bf", "Registrazione data pagamento fattura con iva a detraibilità differita", L{"MCIF6F"}),
        VoceComando("e15af", "Reg. manuale solo dell'iva a detraibilità differita", L{"RMIVA5F"}),
        VoceComando("e15bf", "Annullamento solo dell'iva a detraibilità differita", L{"ANNRIVA5F"}),
        VoceSeparatore(),
        VoceComando("e14", "Comunicazione Operazioni IVA Spesometro", L{"ELENCO"}),
    }));
    m.push_back(menu("mf", "Scadenzari", {
        VoceComando("f1", "Registrazione", L{"REGSCA"}),
        VoceComando("f2", "Variazione", L{"VARSCA"}),
        VoceComando("f3", "Visualizzazione", L{"VISSCA"}),
        VoceComando("f4", "Stampa", L{"STSCAD"}),
    }));
    // The captions here return in the suppliers' menu and in part elsewhere, so a caption is no
    // use for finding a command; "g1" and "h1" are both "Visualizzazione" but show "VISCLI" and
    // "visforn".
    m.push_back(menu("mg", "Clienti", {
        VoceComando("g1", "Visualizzazione", L{"VISCLI"}),
        VoceComando("g2", "Registrazione", L{"RCLIENTE"}),
        VoceComando("g3", "Variazione", L{"VARCLI"}),
        VoceComando("g4", "Stampa parametrica", L{"sps"}),
    }));
    m.push_back(menu("mh", "Fornitori", {
        VoceComando("h1", "Visualizzazione", L{"visforn"}),
        VoceComando("h2", "Registrazione", L{"regforn"}),
        VoceComando("h3", "Variazione", L{"VARFORN"}),
        VoceComando("h4", "Stampa parametrica", L{"spsforn"}),
    }));
    // "v2" and "v6" list two windows each, so code that shows a command's window cannot simply
    // take the first name. For "v2" FinestraCondizioniPagamento gives the name; for "v6" TipoNotes
    // gives the kind, which may also be 0 for none. "v10" is modal without a guard, while the
    // password, deletion, duplication, backup, restore and index commands are guarded.
    m.push_back(menu("mv", "Varie", {
        VoceComando("v1", "Agenda", L{"AGENDA"}),
        VoceComando("v2", "Condizioni pagamento", L{"REGPAG", "REGPAG2"}),
        VoceComando("v3", "Etichette", L{"ETIC"}),
        VoceComando("v4", "PlimoWrite", L{"ZQWRITE"}),
        VoceComando("v5", "Foglio elettronico", L{"Foglio"}),
        VoceComando("v2x", "Invio Email", L{"POSTA1"}),
        VoceComando("v6", "Notes", L{"NOTES", "NOTES2"}),
        VoceComando("v7", "Numerazione fogli", L{"NUMERAZ"}),
        VoceComando("v8", "Parametri", L{"Parges"}),
        VoceComando("v9", "Rubrica", L{"RUBRICA"}),
        VoceSottomenu("Gestione fine/inizio anno", "mvs1"),
        VoceSeparatore(),
        VoceComando("v10", "Registrazione immagine", L{"SCANN"}, true),
        VoceComando("v11", "Visualizz. immagine", L{"SCANN1"}),
        VoceSeparatore(),
        guardato("v12", "Cambio password", "PASSW"),
        VoceSeparatore(),
        VoceComando("v13", "Copia archivi", L{"copiapc"}),
        guardato("v14", "Cancellazione archivi", "cancella"),
        guardato("v15", "Duplica archivi", "DUPLICA"),
        VoceSeparatore(),
        guardato("v16", "Backup archivi", "BACK1"),
        guardato("v17", "Ripristino archivi", "BACK2"),
        VoceSeparatore(),
        guardato("v18", "Ricostruzione indici", "VALL2"),
    }));
    // Every item goes through guardato, so none of the year-end operations starts while another
    // window is open. The opener is in "mv", and the block comes right after that menu.
    m.push_back(sottomenu("mvs1", {
        guardato("sv1", "Apertura archivi nuovo anno", "APANNO"),
        guardato("sv2", "Aggiornamento saldi iniziali", "agg"),
        guardato("sv3", "Chiusura conti economici", "CHE"),
        guardato("sv4", "Chiusura conti patrimoniali", "CHP"),
        guardato("sv5", "Trasferimento partite aperte", "TRAPA"),
        guardato("sv6", "Bilancio apertura conti patrimoniali", "BAP"),
    }));
    // "z1" is modal but has no guard, so it can be opened over other windows.
    m.push_back(menu("mz", "?", {
        VoceComando("z1", "Guida - Informazioni su ...", L{"ABOUT"}, true),
        VoceSeparatore(),
        // Other products of the maker.
        VoceComando("z2", "Plimo Installa", L{"INFO1"}),
        VoceComando("z3", "Plimo in rete", L{"INFO2"}),
    }));
    return m;
}

}  // namespace

// `finestre` is taken by value and moved into the item, which spares a copy of the list.
// `sottomenu` is left empty, since a command opens windows and not another menu.
VoceMenu VoceComando(const char* chiave, const char* caption, QStringList finestre, bool modale, Guardia guardia) {
    VoceMenu v;
    v.tipo = TipoVoce::Comando;
    v.chiave = QString::fromUtf8(chiave);
    v.caption = QString::fromUtf8(caption);
    v.finestre = std::move(finestre);
    v.modale = modale;
    v.guardia = guardia;
    return v;
}

// Everything but the type keeps its default, so the key is empty; TrovaVoceMenu tests the type for
// that reason.
VoceMenu VoceSeparatore() {
    VoceMenu v;
    v.tipo = TipoVoce::Separatore;
    return v;
}

// The second argument is the key of the menu to open, not a command key. `chiave` stays empty, so
// an opener cannot be found or dispatched as a command.
VoceMenu VoceSottomenu(const char* caption, const char* sottomenu) {
    VoceMenu v;
    v.tipo = TipoVoce::Sottomenu;
    v.caption = QString::fromUtf8(caption);
    v.sottomenu = QString::fromUtf8(sottomenu);
    return v;
}

// The local static is built on the first call and lives until the program ends. As it is constant,
// references to it and the pointers that TrovaVoceMenu returns stay valid for the whole run.
const std::vector<MenuBarra>& MenuPrincipale() {
    static const std::vector<MenuBarra> barra = costruisciBarra();
    return barra;
}

// Submenus need no recursion because they are entries of the same list: "sb4" is found inside
// "mbs1" and leads to "mcco", while "SB4" finds nothing. Without the test on the type, an empty
// key would match the first separator of "ma".
const VoceMenu* TrovaVoceMenu(const QString& chiave) {
    for (const MenuBarra& m : MenuPrincipale())
        for (const VoceMenu& v : m.voci)
            if (v.tipo == TipoVoce::Comando && v.chiave == chiave) return &v;
    // Reached for an unknown key, and also for the key of a menu or submenu such as "mbs1", since
    // only the items are compared. Callers must test for null.
    return nullptr;
}

// The comparison is exact, so "1" with a blank beside it gives 0, not 1. A null text counts as
// empty and gives 1.
int TipoNotes(const QString& tipoNotes) {
    if (tipoNotes.isEmpty() || tipoNotes == QLatin1String("1")) return 1;
    if (tipoNotes == QLatin1String("2")) return 2;
    return 0;
}

// Anything but exactly "1", an empty value included, falls back to the first of the two windows
// that "v2" lists.
QString FinestraCondizioniPagamento(const QString& condizioniAlternative) {
    return condizioniAlternative == QLatin1String("1") ? QStringLiteral("REGPAG2") : QStringLiteral("REGPAG");
}

// The two company commands share a wording that differs only in the final full stop.
// Guardia::Nessuna leaves the switch and gives an empty text, so a new guard needs a case of its
// own here or its refusal would have no words.
QString TestoRifiuto(Guardia guardia) {
    switch (guardia) {
    case Guardia::SceltaAzienda: return QStringLiteral("Tutte le finestre devono essere chiuse.");
    case Guardia::NuovaAzienda: return QStringLiteral("Tutte le finestre devono essere chiuse");
    case Guardia::Generica:
        return QStringLiteral("Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta");
    case Guardia::Nessuna: break;
    }
    return {};
}

}  // namespace plimo
