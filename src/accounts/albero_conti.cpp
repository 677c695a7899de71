#include "accounts/albero_conti.h"

#include "common/conti/piano_conti.h"
#include "archive/sessione.h"

#include <QHash>
#include <algorithm>

namespace plimo {

namespace {

// Walks the entries of one kind on the kind key: from the first of the kind while the kind holds. A read that
// fails is kept in `errore` (once for the whole tree) and ends the walks: the tree then shows what was read
// before it.
template <class F>
void percorriTipo(TipoConto tipo, ErroreArchivio& errore, F&& usa) {
    if (errore) return;
    auto& pc = sessione().pc;
    errore = pc.scorriDa(RecPC::ChiaveTipoConto, TestoTipoConto(tipo), [&](const RecPC& r) {
        if (!(r.tipoConto == tipo)) return false;
        usa(r);
        return true;
    });
}

void ordina(NodoAlbero& n) {
    std::stable_sort(n.figli.begin(), n.figli.end(),
                     [](const NodoAlbero& a, const NodoAlbero& b) { return a.testo.compare(b.testo, Qt::CaseInsensitive) < 0; });
    for (auto& f : n.figli) ordina(f);
}

}  // namespace

NodoAlbero CostruisciAlberoConti(ErroreArchivio& errore) {
    NodoAlbero radice{QStringLiteral("Piano dei conti"), QStringLiteral("piano"), {}};
    radice.figli.push_back({QStringLiteral("Mastri patrimoniali"), QStringLiteral("patrimoniale"), {}});
    radice.figli.push_back({QStringLiteral("Mastri economici"), QStringLiteral("economico"), {}});

    // Nodes are built by key first, then linked: parents always precede their children.
    struct Voce {
        QString testo, chiave, padre;
    };
    std::vector<Voce> voci;
    errore = {};
    percorriTipo(TipoConto::Mastro, errore, [&](const RecPC& r) {
        if (r.natura == NaturaConto::Patrimoniale)
            voci.push_back({r.descrizione, u'x' + r.codiceMastro, QStringLiteral("patrimoniale")});
        else if (r.natura == NaturaConto::Economico)
            voci.push_back({r.descrizione, u'x' + r.codiceMastro, QStringLiteral("economico")});
    });
    percorriTipo(TipoConto::Conto, errore, [&](const RecPC& r) {
        voci.push_back({r.descrizione, u'x' + r.codiceCompleto, u'x' + r.codiceMastro});
    });
    percorriTipo(TipoConto::Sottoconto, errore, [&](const RecPC& r) {
        voci.push_back({r.descrizione, QString(), u'x' + r.codiceCompleto.left(10) + QStringLiteral("00000")});
    });

    // Children of each key, in the order read.
    QHash<QString, std::vector<const Voce*>> figliDi;
    for (const Voce& v : voci) figliDi[v.padre].push_back(&v);
    std::vector<QString> visti;
    auto aggiungi = [&](auto&& self, NodoAlbero& nodo) -> void {
        if (nodo.chiave.isEmpty()) return;
        for (const Voce* v : figliDi.value(nodo.chiave)) {
            // A key used twice keeps its first node only, as a tree of unique keys does.
            if (!v->chiave.isEmpty()) {
                if (std::find(visti.begin(), visti.end(), v->chiave) != visti.end()) continue;
                visti.push_back(v->chiave);
            }
            nodo.figli.push_back({v->testo, v->chiave, {}});
            self(self, nodo.figli.back());
        }
    };
    for (auto& gruppo : radice.figli) aggiungi(aggiungi, gruppo);
    for (auto& gruppo : radice.figli) ordina(gruppo);
    return radice;
}

}  // namespace plimo
