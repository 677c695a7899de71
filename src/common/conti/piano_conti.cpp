/*
 * Helpers for showing and finding chart entries. Those that read go through the session's `pc`
 * archive by its description key, and hand read failures back to the caller.
 */
#include "common/conti/piano_conti.h"

#include "archive/sessione.h"
#include "common/importo.h"

namespace plimo {

TipoConto TipoDelLivello(Livello livello) {
    switch (livello) {
    case Livello::Mastro: return TipoConto::Mastro;
    case Livello::Conto: return TipoConto::Conto;
    case Livello::Sottoconto: break;
    }
    return TipoConto::Sottoconto;
}

QString RaddoppiaE(const QString& testo) {
    QString r = testo;
    return r.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString TogliRaddoppio(const QString& testo) {
    // Pairs are taken from left to right, so "A && B" becomes "A & B" and "&&&&" becomes "&&".
    QString r = testo;
    return r.replace(QLatin1String("&&"), QLatin1String("&"));
}

QString FormatoImporto(double importo) {
    const auto letto = Importo::daEuro(importo);
    return letto ? letto->testo() : QStringLiteral("**************");
}

ErroreArchivio DescrizioniDelTipo(TipoConto tipo, QStringList& elenco, Dove dove) {
    elenco.clear();
    return sessione().pc.scorri(
        RecPC::ChiaveDescrizione,
        [&](const RecPC& r) {
            // The kind is compared as the record's text; returning true keeps the walk going past
            // entries of other kinds.
            if (r.tipoConto == tipo) elenco << r.descrizione;
            return true;
        },
        dove);
}

EsitoRicerca LeggiVocePerDescrizione(const QString& descrizione, Dove dove) {
    return sessione().pc.cerca(RecPC::ChiaveDescrizione, descrizione, dove);
}

}  // namespace plimo
