#include "common/ui/campi/campo_parte.h"

#include "common/ui/campi/tasti_campo_conto.h"
#include "archive/sessione.h"

#include <QFocusEvent>

namespace plimo {

namespace {

using M = MembroCampoParte;
using R = TipoRicerca;

const ComportamentoCampoParte membri[] = {
    {M::REGRA, u'f', R::Ricerca3, false, false, false},
    {M::STARA2, u'f', R::Ricerca3, false, false, false},
    {M::ELENCO2, u'c', R::Ricerca2, true, true, true},
    {M::ELENCO3, u'f', R::Ricerca3, true, true, true},
    {M::ELENCO2CC, u'c', R::Ricerca2, true, true, true},
    {M::ELENCO3CA, u'f', R::Ricerca3, true, true, true},
};

void fine(TestoCampo& campo, const QString& t) {
    campo.testo = t;
    campo.inizioSelezione = static_cast<int>(t.size());
    campo.lunghezzaSelezione = 0;
}

}  // namespace

const ComportamentoCampoParte& ComportamentoDi(MembroCampoParte membro) {
    for (const auto& m : membri)
        if (m.membro == membro) return m;
    return membri[0];
}

int CompletaParte(QChar tipo, TestoCampo& campo, int c) {
    if (!CompletamentoAttivo()) return c;
    if (campo.inizioSelezione + campo.lunghezzaSelezione < campo.testo.size()) return c;
    QString t = campo.testo.left(campo.testo.size() - campo.lunghezzaSelezione);
    if (c == 8) {
        if (!t.isEmpty()) {
            t.chop(1);
            fine(campo, t);
            return 0;
        }
        fine(campo, t);
        return c;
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
    if (pc.trova(RecPC::ChiaveRicercaTipo, lettera + t) == stato::Ok && pc.r.tipoConto == lettera) return 0;
    if (pc.successivo(RecPC::ChiaveRicercaTipo) == stato::Ok && pc.r.tipoConto == lettera &&
        pc.r.descrizione.left(t.size()).toUpper() == t.toUpper() && pc.r.descrizione.size() >= t.size()) {
        campo.testo = pc.r.descrizione;
        campo.inizioSelezione = static_cast<int>(t.size());
        campo.lunghezzaSelezione = static_cast<int>(pc.r.descrizione.size() - t.size());
    }
    return 0;
}

CampoParte::CampoParte(MembroCampoParte membro, QWidget* parent)
    : CampoConto(parent), comportamento_(ComportamentoDi(membro)) {
    const ComportamentoCampoParte& c = comportamento_;
    impostaRicercaF5([this, &c](CampoConto& campo) {
        RicercaF5NelCampo(campo, c.ricercaF5);
        if (c.controlloDopoRicerca) emit lasciato();
    });
    impostaRicercaF9([this, &c](CampoConto& campo) {
        if (c.f9Svuota) campo.clear();
        RicercaF9NelCampo(campo);
        if (c.controlloDopoRicerca) emit lasciato();
    });
    impostaCompletamento([&c](QString& testo, int& inizio, int& lunghezza, int carattere) {
        TestoCampo campo{testo, inizio, lunghezza};
        const int r = CompletaParte(c.tipo, campo, carattere);
        testo = campo.testo;
        inizio = campo.inizioSelezione;
        lunghezza = campo.lunghezzaSelezione;
        return r;
    });
}

void CampoParte::focusInEvent(QFocusEvent* e) {
    CampoConto::focusInEvent(e);
    if (comportamento_.selezionaAlFuoco) selectAll();
}

void CampoParte::focusOutEvent(QFocusEvent* e) {
    CampoConto::focusOutEvent(e);
    const Qt::FocusReason r = e->reason();
    if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason) return;
    emit lasciato();
}

}  // namespace plimo
