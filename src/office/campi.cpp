/*
 * Swaps placeholders in a document's numbered fields for an account's data and puts the earlier
 * texts back. `SalvaCampi` must run before `RiempiCampi` if `RipristinaCampi` is to undo the
 * filling.
 */
#include "office/campi.h"

namespace plimo {

namespace {

// The order matters: a caller passing 6 as `quanti` gets the entries up to the province, without
// telephone and fax.
const Segnaposto kSegnaposto[SegnapostoStampa] = {
    {"[Ragione sociale 1°]", &DatiIndirizzo::descrizione},
    {"[Ragione sociale 2°]", &DatiIndirizzo::ragioneSociale2},
    {"[Indirizzo]", &DatiIndirizzo::indirizzo},
    {"[Cap]", &DatiIndirizzo::cap},
    {"[Città]", &DatiIndirizzo::citta},
    {"[Prov.]", &DatiIndirizzo::provincia},
    {"[Telefono]", &DatiIndirizzo::telefono},
    {"[Fax]", &DatiIndirizzo::fax},
};

}  // namespace

// The index is not checked; it must be from 0 to 7.
const Segnaposto& SegnapostoDi(int i) { return kSegnaposto[i]; }

CampiSalvati SalvaCampi(CampiNumerati& campi) {
    // Counting stops at the first number the document refuses, or at 100. Slot 0 of `testi` stays
    // unused.
    CampiSalvati salvati;
    while (salvati.numero < CampiMassimi && campi.seleziona(salvati.numero + 1)) ++salvati.numero;
    for (int i = 1; i <= salvati.numero; ++i) {
        if (!campi.seleziona(i)) continue;
        const QString t = campi.testo();
        if (!t.isEmpty()) salvati.testi[i] = t;
    }
    return salvati;
}

void RiempiCampi(CampiNumerati& campi, const DatiIndirizzo& dati, int quanti, int fino) {
    fino = std::min(fino, CampiMassimi);
    for (int i = 1; i <= fino; ++i) {
        if (!campi.seleziona(i)) continue;
        const QString s = campi.testo();
        for (int k = 0; k < quanti && k < SegnapostoStampa; ++k) {
            if (s == QString::fromUtf8(kSegnaposto[k].testo)) {
                campi.impostaTesto(dati.*(kSegnaposto[k].valore));
                break;
            }
        }
    }
}

void RipristinaCampi(CampiNumerati& campi, const CampiSalvati& salvati) {
    // A field that was empty is skipped; no placeholder is empty, so filling cannot have changed
    // it.
    for (int i = 1; i <= salvati.numero; ++i)
        if (!salvati.testi[i].isEmpty() && campi.seleziona(i)) campi.impostaTesto(salvati.testi[i]);
}

}  // namespace plimo
