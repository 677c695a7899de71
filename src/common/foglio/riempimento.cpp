/*
 * Gives a report a fresh sheet to write on, whether a real spreadsheet window is bound or not.
 * RiempiFoglioReport gets the window from finestraFoglio, has it closed if visible, then passes
 * its sheet to the caller's function. The binding is one pointer shared by the whole program and
 * not owned, so a window must be unbound with nullptr before it is destroyed.
 */
#include "common/foglio/riempimento.h"

#include "archive/sessione.h"
#include "common/foglio/esportazione.h"
#include "common/foglio/foglio_dati.h"
#include "base/messaggio.h"
#include "base/servizi.h"

#include <memory>

namespace plimo {

namespace {

// The sheet without a window: loaded by its first use, "visible" while loaded, dropped when closed.
class FoglioSenzaFinestra : public FinestraFoglio {
public:
    bool visibile() const override { return foglio_ != nullptr; }
    bool chiudi() override {
        foglio_.reset();
        return true;
    }
    // After chiudi the next call makes a new empty sheet, so a reference taken before closing must
    // not be used afterwards.
    FoglioDati& foglio() override {
        if (!foglio_) foglio_ = std::make_unique<FoglioDati>();
        return *foglio_;
    }
    void nascondi() override { foglio(); }
    // When the outside program does not start, the sheet stays loaded and visibile() remains true.
    void apriEsterno() override {
        if (AvviaFoglioEsterno(foglio(), PercorsoFoglioEsterno())) chiudi();
    }

private:
    std::unique_ptr<FoglioDati> foglio_;
};

FinestraFoglio* legata = nullptr;

}  // namespace

void ImpostaFinestraFoglio(FinestraFoglio* finestra) { legata = finestra; }

FinestraFoglio& finestraFoglio() {
    static FoglioSenzaFinestra senzaFinestra;
    return legata ? *legata : senzaFinestra;
}

QString FoglioTenutoNonCaricato() {
    return QStringLiteral("Il foglio elettronico modificato è rimasto aperto: i dati non sono stati caricati. "
                          "Registrare o chiudere il foglio e ripetere l'operazione.");
}

bool UsaFoglioEsterno() { return sessione().param.r.usaFoglioEsterno == 1; }

bool RiempiFoglioReport(const std::function<void(FoglioDati&)>& scrivi) {
    FinestraFoglio& finestra = finestraFoglio();
    if (finestra.visibile() && !finestra.chiudi()) {
        // The user keeps a changed sheet: the report never writes over it, and says that it wrote nothing.
        Messaggio(FoglioTenutoNonCaricato(), tipo_messaggio::Informazione, QString());
        return false;
    }
    servizi().puntatoreAttesa(true);
    const bool esterno = UsaFoglioEsterno();
    if (esterno) finestra.nascondi();
    // Taken after chiudi, which may have destroyed the sheet held before.
    FoglioDati& foglio = finestra.foglio();
    scrivi(foglio);
    foglio.impostaCellaAttiva(1, 1);
    foglio.selezionaIntervallo(1, 1, 1, 1);
    if (esterno) finestra.apriEsterno();
    servizi().puntatoreAttesa(false);
    return true;
}

}  // namespace plimo
