/*
 * Copies font and page length from the parameter record unchanged and turns its margins into texts
 * with a unit.
 */
#include "archive/records/calcolo_impostazioni_stampa.h"

namespace plimo {

namespace {
// No space before the unit, and the sign is kept: 15 gives "15mm", -5 gives "-5mm".
QString millimetri(qint16 valore) { return QString::number(valore) + QStringLiteral("mm"); }
}  // namespace

ImpostazioniStampa CalcolaImpostazioniStampa(const RecPARAM& parametri) {
    ImpostazioniStampa s;
    s.carattereStampa = parametri.carattereStampa;
    s.dimensioneCarattere = parametri.dimensioneCarattere;
    s.righePerPagina = parametri.righePerPagina;
    s.margineSinistro = millimetri(parametri.margineSinistro);
    s.margineAlto = millimetri(parametri.margineAlto);
    // Fixed here, like the panel width below: no stored parameter changes them.
    s.modoDecimali = 1;
    s.larghezzaPannello = 0;
    return s;
}

}  // namespace plimo
