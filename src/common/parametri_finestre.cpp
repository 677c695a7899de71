/*
 * Copies the window settings out of the parameter record the session holds at the moment of the
 * call; a later change to that record reaches a window only through a new call.
 */
#include "common/parametri_finestre.h"

#include "archive/sessione.h"

namespace plimo {

ParametriFinestre ParametriFinestreInUso() {
    const RecPARAM& p = sessione().param.r;
    ParametriFinestre f;
    f.coloreSfondo = p.coloreSfondo;
    f.mostraToolbar = p.mostraToolbar;
    f.mostraBarraStato = p.mostraBarraStato;
    f.immagineSfondo = p.immagineSfondo;
    f.stileSfondo = p.stileSfondo;
    f.zoomAnteprima = p.zoomAnteprima;
    f.tipoNotes = p.tipoNotes;
    f.condizioniAlternative = p.condizioniAlternative;
    return f;
}

}  // namespace plimo
