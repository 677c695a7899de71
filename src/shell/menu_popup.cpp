#include "shell/menu_popup.h"

namespace plimo {

namespace {

VoceMenu comando(const char* chiave, const char* caption) {
    VoceMenu v;
    v.chiave = QString::fromUtf8(chiave);
    v.caption = QString::fromUtf8(caption);
    return v;
}

VoceMenu separatore() {
    VoceMenu v;
    v.tipo = TipoVoce::Separatore;
    return v;
}

VoceMenu apre(const char* caption, const char* popup) {
    VoceMenu v;
    v.tipo = TipoVoce::Sottomenu;
    v.caption = QString::fromUtf8(caption);
    v.sottomenu = QString::fromUtf8(popup);
    return v;
}

struct Segnaposto {
    const char* chiave;
    const char* caption;
    const char* testo;
};

constexpr Segnaposto segnaposti[] = {
    {"pop66a", "Ragione sociale 1°", "[Ragione sociale 1°]"},
    {"pop66b", "Ragione sociale 2°", "[Ragione sociale 2°]"},
    {"pop66c", "Indirizzo", "[Indirizzo]"},
    {"pop66d", "Cap", "[Cap]"},
    {"pop66e", "Città", "[Città]"},
    {"pop66f", "Provincia", "[Prov.]"},
};

std::vector<MenuPopup> costruisci() {
    std::vector<MenuPopup> p;
    p.push_back({QStringLiteral("PopMenu3"), {
        comando("pop3a", "Inserisci cella (sposta a destra)"),
        comando("pop3b", "Inserisci cella (sposta in basso)"),
        comando("pop3c", "Inserisci riga"),
        comando("pop3d", "Inserisci colonna"),
        separatore(),
        comando("pop3e", "Elimina cella (sposta a sinistra)"),
        comando("pop3f", "Elimina cella (sposta in alto)"),
        comando("pop3g", "Elimina riga"),
        comando("pop3h", "Elimina colonna"),
        separatore(),
        comando("pop3i", "Altezza riga"),
        comando("pop3l", "Larghezza colonna"),
        comando("pop3m", "Larghezza colonna automatica"),
        separatore(),
        comando("pop3n", "Formato numero"),
        comando("pop3o", "Ordinamento"),
        comando("pop3p", "Somma automatica"),
        separatore(),
        comando("pop3q", "Aggiorna dati"),
        separatore(),
        comando("pop3r", "Impostazioni stampa"),
    }});
    p.push_back({QStringLiteral("PopMenu6"), {
        comando("pop6b", "Inserisci immagine"),
        comando("pop6c", "Inserisci testo"),
        apre("Inserisci campo", "pop6a"),
        separatore(),
        comando("pop6d", "Taglia"),
        comando("pop6e", "Copia"),
        comando("pop6f", "Incolla"),
        comando("pop6g", "Seleziona tutto"),
        separatore(),
        comando("pop6h", "Trova"),
        comando("pop6i", "Sostituisci"),
        separatore(),
        comando("pop6l", "Formato foglio"),
        separatore(),
        comando("pop6m", "Invia a ..."),
    }});
    MenuPopup campi{QStringLiteral("pop6a"), {}};
    for (const Segnaposto& s : segnaposti) campi.voci.push_back(comando(s.chiave, s.caption));
    p.push_back(campi);
    p.push_back({QStringLiteral("PopMenu7"), {
        comando("pop7a", "Taglia"),
        comando("pop7b", "Copia"),
        comando("pop7c", "Incolla"),
        comando("pop7d", "Seleziona tutto"),
        separatore(),
        comando("pop7e", "Font"),
        comando("pop7f", "Stampa"),
        comando("pop7g", "Parametri"),
    }});
    return p;
}

}  // namespace

const std::vector<MenuPopup>& MenuPopupProgramma() {
    static const std::vector<MenuPopup> popup = costruisci();
    return popup;
}

const MenuPopup* TrovaMenuPopup(const QString& nome) {
    for (const MenuPopup& m : MenuPopupProgramma())
        if (m.nome == nome) return &m;
    return nullptr;
}

QString SegnapostoCampo(const QString& chiave) {
    for (const Segnaposto& s : segnaposti)
        if (chiave == QLatin1String(s.chiave)) return QString::fromUtf8(s.testo);
    return {};
}

}  // namespace plimo
