#include "spreadsheet/ui/foglio_stampa.h"

#include "common/foglio/foglio_dati.h"
#include "spreadsheet/stampa_foglio.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/ui/antep.h"
#include "common/ui/disegno_report.h"

namespace plimo {

void StampaFoglio(const FoglioDati& foglio, QWidget*) {
    if (foglio.ultimaRiga() == 0) {
        Messaggio(QStringLiteral("Il foglio non contiene dati da stampare."), 64, QStringLiteral("Stampa"));
        return;
    }
    // The printer is chosen first, as the program's other prints let the user do from their preview.
    const QString scelta = servizi().scegliStampante(stampanti().predefinita());
    if (scelta.isEmpty()) return;
    servizi().puntatoreAttesa(true);
    UsaMisuraQt();
    const DocumentoReport doc = DocumentoFoglio(foglio);
    servizi().puntatoreAttesa(false);
    StampaSuScelta(doc, scelta);
}

}  // namespace plimo
