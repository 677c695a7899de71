#include "office/campi.h"

namespace plimo {

namespace {

const Segnaposto kSegnaposto[SegnapostoStampa] = {
    {"[Ragione sociale 1°]", &DatiIndirizzo::descrizione, "pop66a", "Ragione sociale 1°"},
    {"[Ragione sociale 2°]", &DatiIndirizzo::ragioneSociale2, "pop66b", "Ragione sociale 2°"},
    {"[Indirizzo]", &DatiIndirizzo::indirizzo, "pop66c", "Indirizzo"},
    {"[Cap]", &DatiIndirizzo::cap, "pop66d", "Cap"},
    {"[Città]", &DatiIndirizzo::citta, "pop66e", "Città"},
    {"[Prov.]", &DatiIndirizzo::provincia, "pop66f", "Provincia"},
    {"[Telefono]", &DatiIndirizzo::telefono, nullptr, nullptr},
    {"[Fax]", &DatiIndirizzo::fax, nullptr, nullptr},
};

}  // namespace

const Segnaposto& SegnapostoDi(int i) { return kSegnaposto[i]; }

QString SegnapostoDelPopup(const QString& chiave) {
    for (const Segnaposto& s : kSegnaposto)
        if (s.chiavePopup && chiave == QLatin1String(s.chiavePopup)) return QString::fromUtf8(s.testo);
    return {};
}

CampiSalvati SalvaCampi(CampiDocumento& campi) {
    CampiSalvati salvati;
    while (salvati.numero < CampiMassimi && campi.seleziona(salvati.numero + 1)) ++salvati.numero;
    for (int i = 1; i <= salvati.numero; ++i) {
        if (!campi.seleziona(i)) continue;
        const QString t = campi.testo();
        if (!t.isEmpty()) salvati.testi[i] = t;
    }
    return salvati;
}

void RiempiCampi(CampiDocumento& campi, const DatiIndirizzo& dati, int quanti, int fino) {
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

void RipristinaCampi(CampiDocumento& campi, const CampiSalvati& salvati) {
    for (int i = 1; i <= salvati.numero; ++i)
        if (!salvati.testi[i].isEmpty() && campi.seleziona(i)) campi.impostaTesto(salvati.testi[i]);
}

}  // namespace plimo
