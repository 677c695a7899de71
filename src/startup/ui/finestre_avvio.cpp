/*
 * Registers each company window as a name with a function that builds a new one, so registering
 * creates no window by itself.
 */
#include "startup/ui/finestre_avvio.h"

#include "common/ui/registro_finestre.h"
#include "companies/ui/apriaz.h"
#include "companies/ui/passw.h"
#include "companies/ui/regdati.h"
#include "companies/ui/scelta.h"

namespace plimo {

void RegistraFinestreAvvio() {
    RegistroFinestre& registro = RegistroFinestre::istanza();
    registro.registra(QStringLiteral("SCELTA"), [] { return new SCELTA; }, {Posto::Centro});
    registro.registra(QStringLiteral("APRIAZ"), [] { return new APRIAZ; }, {Posto::Centro});
    // No placement is given here, so the registry's default applies; the other three ask for the
    // centre.
    registro.registra(QStringLiteral("REGDATI"), [] { return new REGDATI; });
    registro.registra(QStringLiteral("PASSW"), [] { return new PASSW; }, {Posto::Centro});
}

}  // namespace plimo
