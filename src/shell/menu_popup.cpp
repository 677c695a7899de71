/*
 * Describes the program's popup menus as data and finds them by name. The menus are built once, at
 * the first call, and live until the program ends, so the pointers from TrovaMenuPopup stay valid.
 * The field placeholders come from one table that feeds both a submenu and SegnapostoCampo, which
 * keeps the entries and their texts in step.
 */
#include "shell/menu_popup.h"

namespace plimo {

namespace {

// Ties a submenu entry's key and caption to its placeholder text. The caption and the text can
// differ: "Provincia" goes with "[Prov.]".
struct Segnaposto {
    const char* chiave;
    const char* caption;
    const char* testo;
};

// A line added here appears in the submenu and is found by SegnapostoCampo with no other change.
// The order is the order of the entries.
constexpr Segnaposto segnaposti[] = {
    {"pop66a", "Ragione sociale 1°", "[Ragione sociale 1°]"},
    {"pop66b", "Ragione sociale 2°", "[Ragione sociale 2°]"},
    {"pop66c", "Indirizzo", "[Indirizzo]"},
    {"pop66d", "Cap", "[Cap]"},
    {"pop66e", "Città", "[Città]"},
    {"pop66f", "Provincia", "[Prov.]"},
};

std::vector<MenuPopup> costruisciPopup() {
    std::vector<MenuPopup> p;
    p.push_back({QStringLiteral("PopMenu3"), {
        VoceComando("pop3a", "Inserisci cella (sposta a destra)"),
        VoceComando("pop3b", "Inserisci cella (sposta in basso)"),
        VoceComando("pop3c", "Inserisci riga"),
        VoceComando("pop3d", "Inserisci colonna"),
        VoceSeparatore(),
        VoceComando("pop3e", "Elimina cella (sposta a sinistra)"),
        VoceComando("pop3f", "Elimina cella (sposta in alto)"),
        VoceComando("pop3g", "Elimina riga"),
        VoceComando("pop3h", "Elimina colonna"),
        VoceSeparatore(),
        VoceComando("pop3i", "Altezza riga"),
        VoceComando("pop3l", "Larghezza colonna"),
        VoceComando("pop3m", "Larghezza colonna automatica"),
        VoceSeparatore(),
        VoceComando("pop3n", "Formato numero"),
        VoceComando("pop3o", "Ordinamento"),
        VoceComando("pop3p", "Somma automatica"),
        VoceSeparatore(),
        VoceComando("pop3q", "Aggiorna dati"),
        VoceSeparatore(),
        VoceComando("pop3r", "Impostazioni stampa"),
    }});
    // The entry "Inserisci campo" has no commands of its own here: it refers to the menu named
    // "pop6a", which is added next. The two names must stay equal for the reference to be resolved
    // by name.
    p.push_back({QStringLiteral("PopMenu6"), {
        VoceComando("pop6b", "Inserisci immagine"),
        VoceComando("pop6c", "Inserisci testo"),
        VoceSottomenu("Inserisci campo", "pop6a"),
        VoceSeparatore(),
        VoceComando("pop6d", "Taglia"),
        VoceComando("pop6e", "Copia"),
        VoceComando("pop6f", "Incolla"),
        VoceComando("pop6g", "Seleziona tutto"),
        VoceSeparatore(),
        VoceComando("pop6h", "Trova"),
        VoceComando("pop6i", "Sostituisci"),
        VoceSeparatore(),
        VoceComando("pop6l", "Formato foglio"),
        VoceSeparatore(),
        VoceComando("pop6m", "Invia a ..."),
    }});
    // Filled from the placeholder table instead of a written list, so the keys of these entries
    // are exactly those SegnapostoCampo knows.
    MenuPopup campi{QStringLiteral("pop6a"), {}};
    for (const Segnaposto& s : segnaposti) campi.voci.push_back(VoceComando(s.chiave, s.caption));
    p.push_back(campi);
    p.push_back({QStringLiteral("PopMenu7"), {
        VoceComando("pop7a", "Taglia"),
        VoceComando("pop7b", "Copia"),
        VoceComando("pop7c", "Incolla"),
        VoceComando("pop7d", "Seleziona tutto"),
        VoceSeparatore(),
        VoceComando("pop7e", "Font"),
        VoceComando("pop7f", "Stampa"),
        VoceComando("pop7g", "Parametri"),
    }});
    return p;
}

}  // namespace

const std::vector<MenuPopup>& MenuPopupProgramma() {
    // Static, so building happens once and later calls return the same vector.
    static const std::vector<MenuPopup> popup = costruisciPopup();
    return popup;
}

// The name must match exactly, including case; an unknown one gives null, which callers must
// check.
const MenuPopup* TrovaMenuPopup(const QString& nome) {
    for (const MenuPopup& m : MenuPopupProgramma())
        if (m.nome == nome) return &m;
    return nullptr;
}

// The key "pop66d" gives "[Cap]"; a key outside the table gives an empty string. The text is read
// as UTF-8 because some placeholders hold non-ASCII characters, as in "[Città]".
QString SegnapostoCampo(const QString& chiave) {
    for (const Segnaposto& s : segnaposti)
        if (chiave == QLatin1String(s.chiave)) return QString::fromUtf8(s.testo);
    return {};
}

}  // namespace plimo
