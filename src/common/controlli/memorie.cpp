/*
 * Stores typed descriptions in `dx` and the last counterparts in `nx`, and reads them back to fill
 * fields. A key press goes through CompletamentoDescrizione, which works out the new text and asks
 * PropostaDescrizione for a stored description that continues it. Each function that touches an
 * archive opens it first and answers a failure to its caller.
 */
#include "common/controlli/memorie.h"

#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/sessione.h"

namespace plimo {

ErroreArchivio MemorizzaDescrizione(const QString& descrizione) {
    if (descrizione.trimmed().isEmpty()) return {};
    auto& dx = sessione().dx;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(dx, ApriDX, ChiudiDX)) return e;
    dx.r2.descrizione = descrizione;
    // The text is also the record's name, so typing the same description again replaces the record
    // instead of adding another.
    return dx.put(descrizione, PutInserisciOSostituisci);
}

ErroreArchivio PropostaDescrizione(const QString& testo, QString& proposta) {
    proposta.clear();
    auto& dx = sessione().dx;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(dx, ApriDX, ChiudiDX)) return e;
    const EsitoRicerca letta = dx.cerca(RecDX::ChiaveDescrizione, testo);
    // Only an absent text goes on to the walk; an exact match returns here with no proposal.
    if (letta != Lettura::Assente) return letta.errore;
    const QString inizio = testo.toUpper();
    QString trovata;
    if (auto e = dx.scorriDa(RecDX::ChiaveDescrizione, testo, [&](const RecDX& d) {
            // A description that does not match is passed over rather than ending the walk, so
            // without a match the walk runs to the end of the key.
            if (!d.descrizione.toUpper().startsWith(inizio)) return true;
            trovata = d.descrizione;
            return false;
        }))
        return e;
    proposta = trovata;
    return {};
}

Completamento CompletamentoDescrizione(const QString& testo, bool cursoreAllaFine, TastoDescrizione tasto,
                                       QChar carattere) {
    Completamento c;
    if (sessione().param.r.completamentoAutomatico != 1 || !cursoreAllaFine) return c;
    if (tasto == TastoDescrizione::Tab || tasto == TastoDescrizione::Invio) return c;
    c.gestito = true;
    c.testo = tasto == TastoDescrizione::Backspace ? testo.chopped(testo.isEmpty() ? 0 : 1) : testo + carattere;
    // Taken before a proposal replaces the text, so the caret stays behind what was typed.
    c.cursore = static_cast<int>(c.testo.size());
    // The search starts from the third character.
    if (c.testo.size() <= 2) return c;
    QString proposta;
    c.errore = PropostaDescrizione(c.testo, proposta);
    if (proposta.isEmpty()) return c;
    // For "fat" and a stored "Fattura" the caret stays at 3 and 4 characters are selected; the
    // field takes the stored capitals.
    c.lunghezzaSelezione = std::min(50, static_cast<int>(proposta.size() - c.testo.size()));
    c.testo = proposta;
    return c;
}

ErroreArchivio MemorizzaContropartita(const QString& nomeRecord, const QString& conto, const QString& codiceIva,
                                      const QString& sottoconto) {
    auto& nx = sessione().nx;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(nx, ApriNX, ChiudiNX)) return e;
    // Cleared first, so that nothing from an earlier write is stored with the three fields set
    // here.
    nx.r2 = RecNX{};
    nx.r2.conto = conto;
    nx.r2.codiceIva = codiceIva;
    nx.r2.sottoconto = sottoconto;
    return nx.put(nomeRecord, PutInserisciOSostituisci);
}

EsitoRicerca LeggiContropartita(const QString& nomeRecord, RecNX& memoria) {
    auto& nx = sessione().nx;
    ArchiviInUso archivi;
    // Blanked before the opening, so a failure or an absent record never leaves the caller with
    // old values.
    memoria = RecNX{};
    if (auto e = archivi.apri(nx, ApriNX, ChiudiNX)) return {Lettura::Errore, std::move(e)};
    EsitoRicerca letta = nx.cerca(ChiaveNome, nomeRecord);
    if (letta == Lettura::Trovato) memoria = nx.r;
    return letta;
}

}  // namespace plimo
