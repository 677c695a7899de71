/*
 * Turns one find in `pc` into display text. The entry found is copied first, and its type then
 * decides which further finds in the same archive supply the names of the groups above it. All
 * these reads share the session's single read buffer, so their order matters.
 */
#include "accounts/visualizzazione_conto.h"

#include "common/conti/piano_conti.h"
#include "archive/sessione.h"
#include "base/servizi.h"

namespace plimo {

namespace {

// The description of entry `numero`; a read that fails (or finds nothing) is kept in `errore` when it is the
// first.
QString descrizioneDi(const QString& numero, ErroreArchivio& errore, Dove dove = Dove::current()) {
    auto& pc = sessione().pc;
    ErroreArchivio e = pc.trova(ChiaveNome, numero, dove);
    if (!e) return pc.r.descrizione;
    if (!errore) errore = std::move(e);
    return {};
}

}  // namespace

VistaVoce LeggiVistaVoce(const QString& descrizione) {
    VistaVoce v;
    if (descrizione.isEmpty()) return v;
    auto& pc = sessione().pc;
    EsitoRicerca l = pc.cerca(RecPC::ChiaveDescrizione, descrizione);
    switch (l.lettura) {
    case Lettura::Trovato: break;
    case Lettura::Assente: servizi().beep(); return v;
    case Lettura::Errore: v.errore = std::move(l.errore); return v;
    }
    // A copy, because descrizioneDi reads into the same `pc.r`: with a reference, codiceConto
    // would be taken from the mastro's record after the first lookup.
    const RecPC voce = pc.r;
    // Set before the group names are read, so a missing mastro still leaves the view marked as
    // found, with its totals.
    v.trovata = true;
    v.saldoIniziale = FormatoImporto(voce.saldoIniziale);
    v.progressivoDare = FormatoImporto(voce.progressivoDare);
    v.progressivoAvere = FormatoImporto(voce.progressivoAvere);
    v.saldoFinale = FormatoImporto(voce.saldoFinale);
    if (voce.tipoConto == TipoConto::Mastro) {
        if (voce.natura == NaturaConto::Patrimoniale) v.mastro = QStringLiteral("patrimoniale");
        else if (voce.natura == NaturaConto::Economico) v.mastro = QStringLiteral("economico");
    } else if (voce.tipoConto == TipoConto::Conto) {
        v.mastro = descrizioneDi(voce.codiceMastro, v.errore);
    } else {
        v.mastro = descrizioneDi(voce.codiceMastro, v.errore);
        v.conto = descrizioneDi(voce.codiceConto, v.errore);
        v.rigaConto = true;
    }
    return v;
}

}  // namespace plimo
