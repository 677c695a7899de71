#include "common/conti/completamento.h"

#include "common/conti/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/sessione.h"

namespace plimo {

namespace {

struct Regola {
    int chiave;
    QString sonda;  // the key begins with it
    bool (*accetta)(const QString& tipoConto);
};

bool qualsiasi(const QString&) { return true; }
bool cliente(const QString& t) { return t == TipoConto::Cliente; }
bool fornitore(const QString& t) { return t == TipoConto::Fornitore; }
bool agente(const QString& t) { return t == TipoConto::Agente; }
bool sottoconto(const QString& t) { return t == TipoConto::Sottoconto; }
bool parte(const QString& t) { return t == TipoConto::Cliente || t == TipoConto::Fornitore || t == TipoConto::Agente; }

Regola regola(TipoCampoConto t) {
    switch (t) {
    case TipoCampoConto::QualsiasiVoce: return {RecPC::ChiaveDescrizione, {}, qualsiasi};
    case TipoCampoConto::VocePostabile: return {RecPC::ChiaveDescrizione, {}, VocePostabile};
    case TipoCampoConto::Cliente: return {RecPC::ChiaveRicercaTipo, PrefissoRicercaTipo(TipoConto::Cliente), cliente};
    case TipoCampoConto::Fornitore:
        return {RecPC::ChiaveRicercaTipo, PrefissoRicercaTipo(TipoConto::Fornitore), fornitore};
    case TipoCampoConto::Agente: return {RecPC::ChiaveRicercaTipo, PrefissoRicercaTipo(TipoConto::Agente), agente};
    case TipoCampoConto::Sottoconto:
        return {RecPC::ChiaveRicercaTipo, PrefissoRicercaTipo(TipoConto::Sottoconto), sottoconto};
    case TipoCampoConto::ClienteFornitoreAgente:
        return {RecPC::ChiaveRicercaGruppo, PrefissoRicercaGruppo(TipoConto::Cliente), parte};
    case TipoCampoConto::Descrizione: break;
    }
    return {RecPC::ChiaveDescrizione, {}, qualsiasi};
}

// The stored text begins with the typed one, letters compared without regard to case (accents included).
bool iniziaCon(const QString& memorizzato, const QString& s) {
    return memorizzato.size() >= s.size() && memorizzato.left(s.size()).compare(s, Qt::CaseInsensitive) == 0;
}

void fine(TestoCampo& campo, const QString& s) {
    campo.testo = s;
    campo.inizioSelezione = s.size();
    campo.lunghezzaSelezione = 0;
}

void completa(TestoCampo& campo, const QString& s, const QString& descrizione) {
    campo.testo = descrizione;
    campo.inizioSelezione = s.size();
    campo.lunghezzaSelezione = descrizione.size() - s.size();
}

// A read that fails leaves the typed text as it is and is answered.
ErroreArchivio completaDaMemoria(TestoCampo& campo, const QString& s) {
    auto& dx = sessione().dx;
    fine(campo, s);
    ArchiviInUso archivi;
    if (auto e = archivi.apri(dx, ApriDX, ChiudiDX)) return e;
    EsitoRicerca l = dx.cerca(RecDX::ChiaveDescrizione, s);
    ErroreArchivio e = std::move(l.errore);
    if (l == Lettura::Assente)
        e = dx.prosegui(RecDX::ChiaveDescrizione, [&](const RecDX& r) {
            if (!iniziaCon(r.descrizione, s)) return true;
            completa(campo, s, r.descrizione);
            return false;
        });
    return e;
}

}  // namespace

bool CompletamentoAttivo() { return sessione().param.r.completamentoAutomatico == 1; }

int CompletaDescrizione(TipoCampoConto tipo, TestoCampo& campo, int c, ErroreArchivio& errore) {
    errore = {};
    if (!CompletamentoAttivo()) return c;
    // The caret before the end of the text is ordinary editing. So is the key right after a completion, whose
    // caret stands before the selected tail: it replaces the tail as typed, and the key after it searches again.
    if (campo.inizioSelezione < campo.testo.size()) return c;
    QString s = campo.testo;
    if (c == 8) {
        if (s.isEmpty()) return c;
        s.chop(1);
        fine(campo, s);
        return 0;
    }
    if (c < 32) return c;  // Tab, Enter and other control keys reach the field unchanged
    s += QChar(c);
    if (s.size() < 3) {
        fine(campo, s);
        return 0;
    }
    if (tipo == TipoCampoConto::Descrizione) {
        errore = completaDaMemoria(campo, s);
        return 0;
    }

    auto& pc = sessione().pc;
    const Regola r = regola(tipo);
    const QString sonda = r.sonda + s;
    // An existing description is never completed past, even when longer ones begin with it.
    fine(campo, s);
    const EsitoRicerca esatta = pc.cerca(r.chiave, sonda);
    if (esatta.errore) {
        errore = esatta.errore;
        return 0;
    }
    if (esatta == Lettura::Trovato && r.accetta(pc.r.tipoConto)) return 0;
    ErroreArchivio seguente = pc.successivo(r.chiave);
    if (!seguente) {
        if (r.accetta(pc.r.tipoConto) && iniziaCon(pc.r.descrizione, s)) completa(campo, s, pc.r.descrizione);
    } else if (seguente.stato != stato::NonTrovato) {
        errore = std::move(seguente);
    }
    return 0;
}

int CompletaParte(QChar tipo, TestoCampo& campo, int c, ErroreArchivio& errore) {
    errore = {};
    if (!CompletamentoAttivo()) return c;
    if (campo.inizioSelezione + campo.lunghezzaSelezione < campo.testo.size()) return c;
    // A selected tail that reaches the end of the text is cut first: the character typed over a proposal is
    // completed anew with the typed part.
    QString t = campo.testo.left(campo.testo.size() - campo.lunghezzaSelezione);
    if (c == 8) {
        const bool cancella = !t.isEmpty();
        if (cancella) t.chop(1);
        fine(campo, t);
        return cancella ? 0 : c;
    }
    // Tab and Enter belong to the window; the other control characters never enter a name.
    if (c == 9 || c == 13) return c;
    if (c < 32 || c == 127) {
        fine(campo, t);
        return 0;
    }
    t += QChar(c);
    fine(campo, t);
    if (t.size() < 3) return 0;
    auto& pc = sessione().pc;
    const QString lettera(tipo);
    // An entry of the field's kind with exactly this description: the text stays as typed.
    const EsitoRicerca esatta = pc.cerca(RecPC::ChiaveRicercaTipo, lettera + t);
    if (esatta.errore) {
        errore = esatta.errore;
        return 0;
    }
    if (esatta == Lettura::Trovato && pc.r.tipoConto == lettera) return 0;
    ErroreArchivio seguente = pc.successivo(RecPC::ChiaveRicercaTipo);
    if (!seguente) {
        if (pc.r.tipoConto == lettera && iniziaCon(pc.r.descrizione, t)) completa(campo, t, pc.r.descrizione);
    } else if (seguente.stato != stato::NonTrovato) {
        errore = std::move(seguente);
    }
    return 0;
}

int CompletaTesto(TipoCampoConto tipo, QString& testo, int& inizioSelezione, int& lunghezzaSelezione, int c,
                  ErroreArchivio& errore) {
    TestoCampo campo{testo, inizioSelezione, lunghezzaSelezione};
    const int r = CompletaDescrizione(tipo, campo, c, errore);
    testo = campo.testo;
    inizioSelezione = campo.inizioSelezione;
    lunghezzaSelezione = campo.lunghezzaSelezione;
    return r;
}

}  // namespace plimo
