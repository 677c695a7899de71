#include "parties/ricerca_parti.h"

#include "archive/sessione.h"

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

bool corrisponde(const QString& m, qsizetype p, const QString& t, qsizetype q) {
    while (p < m.size()) {
        const QChar x = m[p];
        if (x == u'*') {
            while (p < m.size() && m[p] == u'*') ++p;
            if (p == m.size()) return true;
            for (qsizetype k = q; k <= t.size(); ++k)
                if (corrisponde(m, p, t, k)) return true;
            return false;
        }
        if (q == t.size()) return false;
        const QChar c = t[q];
        if (x == u'?') {
        } else if (x == u'#') {
            if (c < u'0' || c > u'9') return false;
        } else if (x == u'[') {
            qsizetype fine = p;
            if (!nellaLista(m, p, c, fine)) return false;
            p = fine;
        } else if (x != c) {
            return false;
        }
        ++p;
        ++q;
    }
    return q == t.size();
}

QString colonna(const QString& testo, int larghezza) { return testo.leftJustified(larghezza); }

}  // namespace

bool CorrispondeModello(const QString& modello, const QString& campo) {
    return corrisponde(modello.toUpper(), 0, campo.toUpper(), 0);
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
