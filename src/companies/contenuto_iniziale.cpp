/*
 * Builds the list of starting counters once, on the first call, and hands out the same constant
 * list afterwards. Names are added in writing order with value 0, and the exceptions are set in a
 * last pass.
 */
#include "companies/contenuto_iniziale.h"

namespace plimo {

const QVector<ContatoreIniziale>& ContatoriIniziali() {
    static const QVector<ContatoreIniziale> contatori = [] {
        QVector<ContatoreIniziale> c;
        for (const char* nome : {"of", "co", "bp", "bv", "fp", "or", "bc", "rr", "mc", "mm", "ia", "ic", "iv", "is",
                                 "isf", "mp", "conto", "dati", "xx", "yy", "scaclird", "scaclitr", "agente",
                                 "scafornrd", "giornale", "destinaz", "codpag", "magaz"})
            c.push_back({QString::fromLatin1(nome), 0});
        // Each family gives nine names, "fv1" to "fv9" and so on: 28 single names, 45 from here
        // and 3 below make 76.
        for (const char* famiglia : {"fv", "prot", "co", "regiv", "regia"})
            for (int n = 1; n <= 9; ++n) c.push_back({QString::fromLatin1(famiglia) + QString::number(n), 0});
        for (const char* nome : {"ba", "mra", "paggiorn"}) c.push_back({QString::fromLatin1(nome), 0});
        // Runs after all names are in, matching by name, so the order above can change without
        // touching the values.
        for (auto& contatore : c) {
            if (contatore.nome == QLatin1String("conto")) contatore.valore = 50;
            if (contatore.nome == QLatin1String("magaz")) contatore.valore = 1;
        }
        return c;
    }();
    return contatori;
}

}  // namespace plimo
