/*
 * Completes an account description as it is typed, one key at a time. CompletaDescrizione builds
 * the text with the new key in it, looks it up and writes text and selection back: a match leaves
 * its untyped tail selected, otherwise the caret goes to the end. Returning 0 means the key was
 * dealt with here; returning the key leaves it to the field. Chart lookups move the session's
 * shared pc table, while free descriptions use dx, opened and closed around each lookup.
 */
#include "accounts/completamento.h"

#include "accounts/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/sessione.h"

namespace plimo {

namespace {

// The prefix starts the search within the right type; `accetta` is still needed because the next
// entry in key order may belong to another one.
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
    case TipoCampoConto::QualsiasiVoce: return {1, {}, qualsiasi};
    case TipoCampoConto::VocePostabile: return {1, {}, VocePostabile};
    case TipoCampoConto::Cliente: return {58, PrefissoRicercaTipo(TipoConto::Cliente), cliente};
    case TipoCampoConto::Fornitore: return {58, PrefissoRicercaTipo(TipoConto::Fornitore), fornitore};
    case TipoCampoConto::Agente: return {58, PrefissoRicercaTipo(TipoConto::Agente), agente};
    case TipoCampoConto::Sottoconto: return {58, PrefissoRicercaTipo(TipoConto::Sottoconto), sottoconto};
    case TipoCampoConto::ClienteFornitoreAgente: return {59, PrefissoRicercaGruppo(TipoConto::Cliente), parte};
    case TipoCampoConto::Descrizione: break;
    }
    // CompletaDescrizione serves Descrizione from dx before it asks for a rule.
    return {1, {}, qualsiasi};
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

// The stored spelling replaces the typed one: "ban" completed to "Banca" gives selection start 3
// and length 2.
void completa(TestoCampo& campo, const QString& s, const QString& descrizione) {
    campo.testo = descrizione;
    campo.inizioSelezione = s.size();
    campo.lunghezzaSelezione = descrizione.size() - s.size();
}

void completaDaMemoria(TestoCampo& campo, const QString& s) {
    auto& dx = sessione().dx;
    ApriDX();
    if (dx.trova(1, s) == 0) {
        fine(campo, s);
    } else {
        fine(campo, s);
        // A description that does not match is skipped, so without a match the scan runs until
        // `successivo` fails. It leaves by break, so that ChiudiDX is still reached.
        while (dx.successivo(1) == 0)
            if (iniziaCon(dx.r.descrizione, s)) {
                completa(campo, s, dx.r.descrizione);
                break;
            }
    }
    ChiudiDX();
}

}  // namespace

bool CompletamentoAttivo() { return sessione().param.r.completamentoAutomatico == 1; }

int CompletaDescrizione(TipoCampoConto tipo, TestoCampo& campo, int c) {
    if (!CompletamentoAttivo()) return c;
    // A completed tail also starts its selection before the end, so the key after a completion
    // goes back to the field.
    if (campo.inizioSelezione < campo.testo.size()) return c;  // editing inside the text
    QString s = campo.testo;
    if (c == 8) {
        if (s.isEmpty()) return c;
        s.chop(1);
        fine(campo, s);
        return 0;
    }
    if (c < 32) return c;  // Tab, Enter and other control keys reach the field unchanged
    s += QChar(c);
    // The new character counts: "Ba" plus "n" is the first text looked up.
    if (s.size() < 3) {
        fine(campo, s);
        return 0;
    }
    if (tipo == TipoCampoConto::Descrizione) {
        completaDaMemoria(campo, s);
        return 0;
    }

    auto& pc = sessione().pc;
    const Regola r = regola(tipo);
    const QString sonda = r.sonda + s;
    // An existing description is never completed past, even when longer ones begin with it.
    if (pc.trova(r.chiave, sonda) == 0 && r.accetta(pc.r.tipoConto)) {
        fine(campo, s);
        return 0;
    }
    // One step only: if the next entry is refused or begins differently, the text stays as typed.
    if (pc.successivo(r.chiave) == 0 && r.accetta(pc.r.tipoConto) && iniziaCon(pc.r.descrizione, s))
        completa(campo, s, pc.r.descrizione);
    else
        fine(campo, s);
    return 0;
}

// When the key is returned, the three values come back unchanged.
int CompletaTesto(TipoCampoConto tipo, QString& testo, int& inizioSelezione, int& lunghezzaSelezione, int c) {
    TestoCampo campo{testo, inizioSelezione, lunghezzaSelezione};
    const int r = CompletaDescrizione(tipo, campo, c);
    testo = campo.testo;
    inizioSelezione = campo.inizioSelezione;
    lunghezzaSelezione = campo.lunghezzaSelezione;
    return r;
}

}  // namespace plimo
