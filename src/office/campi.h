// The address fields of a PlimoWrite document: marked stretches of text, numbered from 1, whose text is a
// placeholder such as "[Cap]". A print fills them with one account's data and gives them back their
// placeholders afterwards; "Inserisce dati nei campi" fills them for good. Only fields 1 to 100 are examined.
#pragma once

#include <QString>
#include <array>

namespace plimo {

// The data of the account whose values the placeholders take.
struct DatiIndirizzo {
    QString descrizione;
    QString ragioneSociale2;
    QString indirizzo;
    QString cap;
    QString citta;
    QString provincia;
    QString telefono;
    QString fax;
};

struct Segnaposto {
    const char* testo;             // "[Cap]"
    QString DatiIndirizzo::*valore;
};

// The eight placeholders in their order; the first six are inserted from the popup and filled by a letter,
// all eight by a print from the window.
inline constexpr int SegnapostoLettera = 6;
inline constexpr int SegnapostoStampa = 8;
const Segnaposto& SegnapostoDi(int i);

inline constexpr int CampiMassimi = 100;

// The fields of a document by their number: select one (false when the document has no field of that number),
// then read or write the selected field's text.
class CampiNumerati {
public:
    virtual ~CampiNumerati() = default;
    virtual bool seleziona(int numero) = 0;
    virtual QString testo() const = 0;
    virtual void impostaTesto(const QString& testo) = 0;
};

// The texts of the fields before a fill: how many fields there were (at most 100) and each one's text.
struct CampiSalvati {
    int numero = 0;
    std::array<QString, CampiMassimi + 1> testi;
};

CampiSalvati SalvaCampi(CampiNumerati& campi);
// Gives the fields 1 to `fino` whose whole text is one of the first `quanti` placeholders the account's value.
void RiempiCampi(CampiNumerati& campi, const DatiIndirizzo& dati, int quanti, int fino);
void RipristinaCampi(CampiNumerati& campi, const CampiSalvati& salvati);

}  // namespace plimo
