/*
 * Works out the amounts and the due dates of a payment's instalments from its arguments alone. The
 * dates come from a loop that carries a working day, month and year from one instalment to the
 * next, so a change of day or month made for one instalment also shapes the later ones.
 */
#include "common/scadenze/rate.h"

#include "common/date.h"

#include <algorithm>

namespace plimo {

std::array<Importo, 4> RipartisciRate(Importo totale, int numeroRate) {
    std::array<Importo, 4> rate{};
    // A count outside 1 to 4 gives four zero amounts instead of an error.
    if (numeroRate < 1 || numeroRate > 4) return rate;
    const auto quote = totale.ripartisci(numeroRate);
    std::copy(quote.begin(), quote.end(), rate.begin());
    return rate;
}

int GiorniDelMese(int mese, int anno) {
    switch (mese) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return Bisestile(anno) ? 29 : 28;
    default: return 31;
    }
}

QStringList DateScadenze(const QString& dataDocumento, const RecCPAG& c) {
    if (c.numeroRate <= 0) return {dataDocumento};
    const Data documento = Data::daChiave(dataDocumento);
    int anno = documento.anno();
    int mese = documento.mese();
    int giorno = documento.giorno();  // the working day, carried from one instalment to the next
    auto meseSuccessivo = [&] {
        if (++mese > 12) {
            mese = 1;
            ++anno;
        }
    };
    mese += c.primaRata;
    while (mese > 12) {
        mese -= 12;
        ++anno;
    }
    QStringList date;
    for (int i = 1; i <= c.numeroRate; ++i) {
        if (c.saltaAgosto == 1 && mese == 8) mese = 9;
        if (c.giornoScadenza == 30) giorno = GiorniDelMese(mese, anno);
        const int fisso = c.giornoScadenza;
        if (fisso == 10 || fisso == 15 || fisso == 20) {
            // With fixed day 10, a working day of 12 March becomes 10 April. The carried day is
            // then 10, so the next instalment is not pushed on a second time unless an August rule
            // has changed the day.
            if (giorno <= fisso) {
                giorno = fisso;
            } else {
                giorno = fisso;
                meseSuccessivo();
            }
        }
        if (c.regolaAgosto == 1 && mese == 8) giorno = 31;
        if (c.regolaAgosto == 2) {
            if (mese == 8) {
                mese = 9;
                giorno = 15;
            } else if (mese == 12) {
                mese = 1;
                ++anno;
                giorno = 15;
            }
        }
        // The cap touches the written date, not the carried day: a 31 gives 29 February 2024, then
        // 31 March.
        const int scadenza = std::min(giorno, GiorniDelMese(mese, anno));
        date << Data(anno, mese, scadenza).chiave();
        meseSuccessivo();
    }
    return date;
}

}  // namespace plimo
