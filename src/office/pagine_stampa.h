// The order in which the pages of a document go out, and the positions of the two-page preview.
#pragma once

#include <QList>
#include <QString>

namespace plimo {

// The pages of a print: every copy of the range from `prima` to `ultima` in turn (2, 3, 2, 3 for pages 2-3 in
// two copies). The range is kept within 1 and `pagine`.
QList<int> SequenzaPagine(int pagine, int prima, int ultima, int copie);

// The highest position of the preview's spin: position v shows pages 2v + 1 and 2v + 2.
int UltimaPosizioneAnteprima(int pagine);
// The preview's label for position v: "Pagina  1 - 2".
QString TestoAnteprima(int posizione);

}  // namespace plimo
