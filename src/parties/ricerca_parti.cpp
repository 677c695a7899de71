#include "parties/ricerca_parti.h"

#include "archive/sessione.h"

#include <algorithm>

namespace plimo {

namespace {

// One position of the pattern against one character: a list "[...]" starting at `p`, its end left in `fine`.
bool nellaLista(const QString& m, qsizetype p, QChar c, qsizetype& fine) {
    qsizetype i = p + 1;
    const bool negata = i < m.size() && m[i] == u'!';
    if (negata) ++i;
    bool trovato = false;
    bool primo = true;
    for (; i < m.size() && (primo || m[i] != u']'); ++i, primo = false) {
        if (i + 2 < m.size() && m[i + 1] == u'-' && m[i + 2] != u']') {
            if (c >= m[i] && c <= m[i + 2]) trovato = true;
            i += 2;
        } else if (m[i] == c) {
            trovato = true;
        }
    }
    fine = i;  // at ']' or at the end of a list never closed
    return trovato != negata;
}

// One position of the pattern, not a star, against one character; `dopo` is the position that follows it.
bool unCarattere(const QString& m, qsizetype p, QChar c, qsizetype& dopo) {
    const QChar x = m[p];
    dopo = p + 1;
    if (x == u'?') return true;
    if (x == u'#') return c >= u'0' && c <= u'9';
    if (x == u'[') {
        qsizetype fine = p;
        const bool dentro = nellaLista(m, p, c, fine);
        dopo = std::min(fine + 1, m.size());
        return dentro;
    }
    return x == c;
}

// The whole text against the whole pattern. A star is resumed one character further only from the last star
// met: what an earlier star would take more, the last one can take as well, so the walk never goes back past
// it and a pattern of many stars costs no more than one.
bool corrisponde(const QString& m, const QString& t) {
    qsizetype p = 0, q = 0;
    qsizetype dopoStella = -1, ripresa = 0;
    while (q < t.size()) {
        qsizetype dopo = p;
        if (p < m.size() && m[p] == u'*') {
            while (p < m.size() && m[p] == u'*') ++p;
            dopoStella = p;
            ripresa = q;
        } else if (p < m.size() && unCarattere(m, p, t[q], dopo)) {
            p = dopo;
            ++q;
        } else if (dopoStella >= 0) {
            p = dopoStella;
            q = ++ripresa;
        } else {
            return false;
        }
    }
    while (p < m.size() && m[p] == u'*') ++p;
    return p == m.size();
}

QString colonna(const QString& testo, int larghezza) { return testo.leftJustified(larghezza); }

}  // namespace

bool CorrispondeModello(const QString& modello, const QString& campo) {
    return corrisponde(modello.toUpper(), campo.toUpper());
}

ErroreArchivio TrovaParti(const TipoParte& tipo, const QString& modello, QStringList& righe) {
    righe.clear();
    if (modello.isEmpty()) return {};
    auto& pc = sessione().pc;
    const QString lettera = Lettera(tipo);
    return pc.scorriDa(RecPC::ChiaveTipoConto, lettera, [&](const RecPC& r) {
        if (r.tipoConto != lettera) return false;
        for (const QString* campo : {&r.descrizione, &r.ragioneSociale2, &r.indirizzo, &r.citta, &r.partitaIva,
                                     &r.codiceFiscale}) {
            if (CorrispondeModello(modello, *campo)) {
                righe << colonna(r.descrizione, 31) + colonna(r.indirizzo, 31) + colonna(r.citta, 26) +
                             colonna(r.partitaIva, 12) + colonna(r.codiceFiscale, 17);
                break;
            }
        }
        return true;
    });
}

QString NomeDaRiga(const QString& riga) { return riga.left(30); }

}  // namespace plimo
