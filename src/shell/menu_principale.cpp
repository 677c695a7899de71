#include "shell/menu_principale.h"

namespace plimo {

namespace {

VoceMenu comando(const char* chiave, const char* caption, QStringList finestre, bool modale = false,
                 Guardia guardia = Guardia::Nessuna) {
    VoceMenu v;
    v.tipo = TipoVoce::Comando;
    v.chiave = QString::fromUtf8(chiave);
    v.caption = QString::fromUtf8(caption);
    v.finestre = std::move(finestre);
    v.modale = modale;
    v.guardia = guardia;
    return v;
}

// A modal window refused while other windows are open, with the common refusal text.
VoceMenu guardato(const char* chiave, const char* caption, const char* finestra) {
    return comando(chiave, caption, {QString::fromUtf8(finestra)}, true, Guardia::Generica);
}

VoceMenu separatore() {
    VoceMenu v;
    v.tipo = TipoVoce::Separatore;
    return v;
}

VoceMenu apreSottomenu(const char* caption, const char* sottomenu) {
    VoceMenu v;
    v.tipo = TipoVoce::Sottomenu;
    v.caption = QString::fromUtf8(caption);
    v.sottomenu = QString::fromUtf8(sottomenu);
    return v;
}

MenuBarra menu(const char* chiave, const char* caption, std::vector<VoceMenu> voci) {
    return {QString::fromUtf8(chiave), QString::fromUtf8(caption), false, std::move(voci)};
}

MenuBarra sottomenu(const char* chiave, std::vector<VoceMenu> voci) {
    return {QString::fromUtf8(chiave), QString(), true, std::move(voci)};
}

std::vector<MenuBarra> costruisci() {
    using L = QStringList;
    std::vector<MenuBarra> m;
    m.push_back(menu("ma", "Azienda", {
        comando("a1", "Scelta azienda", L{"SCELTA"}, true, Guardia::SceltaAzienda),
        separatore(),
        comando("a2", "Nuova azienda", L{"APRIAZ"}, true, Guardia::NuovaAzienda),
        separatore(),
        comando("a3", "Dati aziendali", L{"REGDATI"}),
    }));
    m.push_back(menu("mb", "Prima nota", {
        comando("b1", "Visualizzazione", L{"VMC"}),
        apreSottomenu("Registrazione", "mbs1"),
        guardato("b2", "Revisione", "AMC"),
        comando("b3", "Stampa", L{"STMC"}),
        comando("b4", "Stampa controllo", L{"STMC1"}),
        comando("b5", "Causali automatizzate", L{"regxx"}),
        comando("b6", "Verifica", L{"VERPN"}),
        comando("b7", "Variazione riferimento partita", L{"VARRIFP"}),
        guardato("b8", "Annullamento singola registrazione", "annsr"),
    }));
    m.push_back(sottomenu("mbs1", {
        comando("sb1", "Movimento generico", L{"MCMG"}),
        comando("sb2", "Fattura vendita", L{"mcfv"}),
        comando("sb12", "Fattura vendita con iva ad esigibilità differita", L{"mcfv5"}),
        comando("sb3", "Fattura acquisto", L{"MCFA"}),
        comando("sb3x", "Fattura acquisto reverse charge", L{"MCREVERSEXX"}),
        comando("sb3y", "Fattura acquisto intracomunitaria", L{"MCINTRAXX"}),
        comando("sb4", "Corrispettivo", L{"mcco"}),
        comando("sb5", "Nota credito cliente", L{"mccv"}),
        comando("sb6", "Nota credito fornitore", L{"mcca"}),
        comando("sb7", "Incasso fattura", L{"MCIF"}),
        comando("sb13", "Incasso fattura con iva ad esigibilità differita", L{"MCIF55"}),
        comando("sb8", "Pagamento fattura", L{"MCPF"}),
        comando("sb13xx", "Pagamento fattura con iva a detraibilità differita", L{"MCPF55"}),
        comando("sb9", "Causali automatizzate", L{"MCXX"}),
        comando("sb10", "Incasso acconto", L{"MCIFAC"}),
        comando("sb11", "Pagamento acconto", L{"MCPFAC"}),
    }));
    m.push_back(menu("mc", "Contabilità", {
        comando("c1", "Visualizzazione scheda", L{"visched"}),
        comando("c2", "Stampa scheda", L{"STSCHED"}),
        comando("c3", "Visualizz. estratto conto", L{"vec"}),
        comando("c4", "Stampa estratto conto", L{"STEC"}),
        comando("c5", "Stampa bilancio", L{"BIL"}),
        comando("c6", "Giornale contabilità", L{"STGC"}),
        comando("c7", "Progressivi contabili", L{"PROGRES"}),
        comando("c8", "Registraz. schema bilancio", L{"REGBLX"}),
        comando("c9", "Bilancio personalizzato", L{"BILXX"}),
        comando("c10", "Bilancio previsionale", L{"BIL2"}),
        comando("c11", "Registraz. dati bil. prev.", L{"REGBP"}),
        comando("c12", "Nota integrativa", L{"ZQWRITE"}),
        apreSottomenu("Beni ammortizzabili", "mcs1"),
        apreSottomenu("Ritenute d'acconto", "mcs2"),
    }));
    m.push_back(sottomenu("mcs1", {
        comando("sc1", "Registrazione", L{"REGBENE"}),
        comando("sc2", "Variazione", L{"VARBENE"}),
        comando("sc3", "Visualizzazione", L{"VISBENE"}),
        guardato("sc4", "Annullamento", "ANNBENE"),
        comando("sc5", "Stampa schede", L{"STABENE"}),
        comando("sc6", "Ammortamento", L{"AMMBENE"}),
        comando("sc7", "Annullamento ammortamento", L{"ANNAMM"}),
        comando("sc8", "Riepilogo", L{"RIEPBENE"}),
        comando("sc9", "Elenco", L{"ELENBENE"}),
        comando("sc10", "Piano amm. manuale", L{"PIANOBENE"}),
        comando("sc11", "Dismissione", L{"DIMISBENE"}),
    }));
    m.push_back(sottomenu("mcs2", {
        comando("sc12", "Registrazione", L{"REGRA"}),
        comando("sc13", "Visualizzazione registrazioni", L{"VISRA"}),
        comando("sc14", "Riepilogo", L{"STARA"}),
        comando("sc15", "Stampa certificazioni", L{"STARA2"}),
        guardato("sc16", "Annullamento registrazioni", "ANNRA"),
    }));
    m.push_back(menu("md", "Piano conti", {
        comando("d1", "Registrazione", L{"RPC"}),
        comando("d2", "Variazione", L{"VARPC"}),
        comando("d3", "Visualizzazione", L{"VISPC"}),
        guardato("d4", "Annullamento", "anpc"),
        comando("d5", "Stampa", L{"STPC"}),
        guardato("d6", "Ricostruzione progressivi", "RICO"),
        comando("d7", "Sottoconti più usati", L{"REGFACIL"}),
        comando("d8", "Ricerca cliente/fornitore", L{"TROVA"}),
        comando("d9", "Lista piano dei conti", L{"LISTAPC"}),
    }));
    m.push_back(menu("me", "Iva", {
        guardato("e1", "Registrazione tabella", "rtiva"),
        comando("e2", "Visualizzazione tabella", L{"vistiva"}),
        comando("e3", "Registro iva vendite", L{"STRIV"}),
        comando("e4", "Registro iva acquisti", L{"STRIA"}),
        comando("e5", "Registro iva corrispettivi", L{"STRIC"}),
        comando("e6", "Liquidazione ", L{"LIQIVA"}),
        comando("e7", "Liquidazione annuale senza iva differita", L{"LIQIVA1"}),
        comando("e7x", "Liquidazione annuale con iva differita", L{"LIQIVA2"}),
        comando("e8", "Liquidazione singolo registro", L{"LIQIVASR"}),
        comando("e9", "Situazione iva", L{"VIVA"}),
        comando("e11", "Riepilogo corrispettivi", L{"RIEPCORR"}),
        comando("e12", "Registraz. credito anno prec.", L{"REGCRED"}),
        comando("e15", "Registrazione manuale", L{"RMIVA"}),
        comando("e16", "Annullamento registrazione", L{"ANNRIVA"}),
        guardato("e17", "Variazione saldo liquidazione", "varsi"),
        separatore(),
        comando("e10", "Situazione iva ad esigibilità differita", L{"VISIVAS"}),
        comando("e10b", "Registrazione data incasso fattura con iva ad esigibilità differita", L{"MCIF6"}),
        comando("e18", "Reg. manuale solo dell'iva ad esigibilità differita", L{"RMIVA5"}),
        comando("e19", "Annullamento solo dell'iva ad esigibilità differita", L{"ANNRIVA5"}),
        separatore(),
        comando("e10f", "Situazione iva a detraibilità differita", L{"VISIVASF"}),
        comando("e10bf", "Registrazione data pagamento fattura con iva a detraibilità differita", L{"MCIF6F"}),
        comando("e15af", "Reg. manuale solo dell'iva a detraibilità differita", L{"RMIVA5F"}),
        comando("e15bf", "Annullamento solo dell'iva a detraibilità differita", L{"ANNRIVA5F"}),
        separatore(),
        comando("e14", "Comunicazione Operazioni IVA Spesometro", L{"ELENCO"}),
    }));
    m.push_back(menu("mf", "Scadenzari", {
        comando("f1", "Registrazione", L{"REGSCA"}),
        comando("f2", "Variazione", L{"VARSCA"}),
        comando("f3", "Visualizzazione", L{"VISSCA"}),
        comando("f4", "Stampa", L{"STSCAD"}),
    }));
    m.push_back(menu("mg", "Clienti", {
        comando("g1", "Visualizzazione", L{"VISCLI"}),
        comando("g2", "Registrazione", L{"RCLIENTE"}),
        comando("g3", "Variazione", L{"VARCLI"}),
        comando("g4", "Stampa parametrica", L{"sps"}),
    }));
    m.push_back(menu("mh", "Fornitori", {
        comando("h1", "Visualizzazione", L{"visforn"}),
        comando("h2", "Registrazione", L{"regforn"}),
        comando("h3", "Variazione", L{"VARFORN"}),
        comando("h4", "Stampa parametrica", L{"spsforn"}),
    }));
    m.push_back(menu("mv", "Varie", {
        comando("v1", "Agenda", L{"AGENDA"}),
        comando("v2", "Condizioni pagamento", L{"REGPAG", "REGPAG2"}),
        comando("v3", "Etichette", L{"ETIC"}),
        comando("v4", "PlimoWrite", L{"ZQWRITE"}),
        comando("v5", "Foglio elettronico", L{"Foglio"}),
        comando("v2x", "Invio Email", L{"POSTA1"}),
        comando("v6", "Notes", L{"NOTES", "NOTES2"}),
        comando("v7", "Numerazione fogli", L{"NUMERAZ"}),
        comando("v8", "Parametri", L{"Parges"}),
        comando("v9", "Rubrica", L{"RUBRICA"}),
        apreSottomenu("Gestione fine/inizio anno", "mvs1"),
        separatore(),
        comando("v10", "Registrazione immagine", L{"SCANN"}, true),
        comando("v11", "Visualizz. immagine", L{"SCANN1"}),
        separatore(),
        guardato("v12", "Cambio password", "PASSW"),
        separatore(),
        comando("v13", "Copia archivi", L{"copiapc"}),
        guardato("v14", "Cancellazione archivi", "cancella"),
        guardato("v15", "Duplica archivi", "DUPLICA"),
        separatore(),
        guardato("v16", "Backup archivi", "BACK1"),
        guardato("v17", "Ripristino archivi", "BACK2"),
        separatore(),
        guardato("v18", "Ricostruzione indici", "VALL2"),
    }));
    m.push_back(sottomenu("mvs1", {
        guardato("sv1", "Apertura archivi nuovo anno", "APANNO"),
        guardato("sv2", "Aggiornamento saldi iniziali", "agg"),
        guardato("sv3", "Chiusura conti economici", "CHE"),
        guardato("sv4", "Chiusura conti patrimoniali", "CHP"),
        guardato("sv5", "Trasferimento partite aperte", "TRAPA"),
        guardato("sv6", "Bilancio apertura conti patrimoniali", "BAP"),
    }));
    m.push_back(menu("mz", "?", {
        comando("z1", "Guida - Informazioni su ...", L{"ABOUT"}, true),
        separatore(),
        // Other products of the maker.
        comando("z2", "Plimo Installa", L{"INFO1"}),
        comando("z3", "Plimo in rete", L{"INFO2"}),
    }));
    return m;
}

}  // namespace

const std::vector<MenuBarra>& MenuPrincipale() {
    static const std::vector<MenuBarra> barra = costruisci();
    return barra;
}

const VoceMenu* TrovaVoceMenu(const QString& chiave) {
    for (const MenuBarra& m : MenuPrincipale())
        for (const VoceMenu& v : m.voci)
            if (v.tipo == TipoVoce::Comando && v.chiave == chiave) return &v;
    return nullptr;
}

int TipoNotes(const QString& tipoNotes) {
    if (tipoNotes.isEmpty() || tipoNotes == QLatin1String("1")) return 1;
    if (tipoNotes == QLatin1String("2")) return 2;
    return 0;
}

QString FinestraCondizioniPagamento(const QString& condizioniAlternative) {
    return condizioniAlternative == QLatin1String("1") ? QStringLiteral("REGPAG2") : QStringLiteral("REGPAG");
}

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
