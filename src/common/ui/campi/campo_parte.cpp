#include "common/ui/campi/campo_parte.h"

#include "common/riportato.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "common/ui/kit/modulo.h"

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

}  // namespace

const ComportamentoCampoParte& ComportamentoDi(MembroCampoParte membro) {
    for (const auto& m : membri)
        if (m.membro == membro) return m;
    return membri[0];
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
        ErroreArchivio errore;
        const int r = CompletaParte(c.tipo, campo, carattere, errore);
        testo = campo.testo;
        inizio = campo.inizioSelezione;
        lunghezza = campo.lunghezzaSelezione;
        (void)Riportato(errore);
        return r;
    });
}

void CampoParte::focusInEvent(QFocusEvent* e) {
    CampoConto::focusInEvent(e);
    // The focus coming back from a popup (the edit menu) or from another window leaves the selection as the
    // user made it: the menu's commands act on it.
    if (comportamento_.selezionaAlFuoco && kit::CambioDiFuocoVero(e)) selectAll();
}

void CampoParte::focusOutEvent(QFocusEvent* e) {
    CampoConto::focusOutEvent(e);
    // Left by the kit's one rule: for another control of the window, not towards "Annulla", not while the window
    // closes.
    if (kit::UscitaDaControllare(e) && kit::CampoLasciabile(this)) emit lasciato();
}

}  // namespace plimo
