/*
 * Computes the page order of a print and the positions and label of the two-page preview, from its
 * arguments alone.
 */
#include "office/pagine_stampa.h"

#include <algorithm>

namespace plimo {

QList<int> SequenzaPagine(int pagine, int prima, int ultima, int copie) {
    QList<int> sequenza;
    prima = std::max(prima, 1);
    ultima = std::min(ultima, pagine);
    for (int c = 0; c < copie; ++c)
        for (int p = prima; p <= ultima; ++p) sequenza.append(p);
    return sequenza;
}

// Five pages give 2, whose position shows pages 5 and 6.
int UltimaPosizioneAnteprima(int pagine) { return pagine > 2 ? (pagine - 1) / 2 : 0; }

QString TestoAnteprima(int posizione) {
    return QStringLiteral("Pagina  %1 - %2").arg(2 * posizione + 1).arg(2 * posizione + 2);
}

}  // namespace plimo
