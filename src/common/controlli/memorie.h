// The memories that spare the user typing: the descriptions typed before (archive `dx`, completed as the
// user types) and the last counterpart used with each party (archive `nx`, proposed in the first row).
#pragma once

#include "archive/archivio.h"
#include "archive/records/rec_nx.h"

#include <QChar>
#include <QString>

namespace plimo {

// Remembers a description (as typed) under its own text; a blank one is not kept. The failure of its write
// (which loses only the memory).
ErroreArchivio MemorizzaDescrizione(const QString& descrizione);

// The memorised description that `testo` begins (compared in capitals), walking the descriptions from
// `testo` on in their order, into `proposta`: empty when `testo` itself is memorised or none begins with it.
// The read that failed otherwise.
ErroreArchivio PropostaDescrizione(const QString& testo, QString& proposta);

// A key pressed in a description field, as the automatic completion sees it.
enum class TastoDescrizione { Carattere, Backspace, Tab, Invio };

// What the field shows after the key: `gestito` false leaves the key to the field or to the window;
// otherwise the field shows `testo` with the caret at `cursore` and `lunghezzaSelezione` characters after it
// selected (the rest of a proposal, so that the next key replaces it).
struct Completamento {
    bool gestito = false;
    QString testo;
    int cursore = 0;
    int lunghezzaSelezione = 0;
    ErroreArchivio errore;  // a failed read of the memory (the text then stays as typed): the window reports it
};

// The completion of a description field when the parameters ask for it (RecPARAM.completamentoAutomatico 1).
// `cursoreAllaFine`: the caret stands at the end of the text and nothing is selected.
Completamento CompletamentoDescrizione(const QString& testo, bool cursoreAllaFine, TastoDescrizione tasto,
                                       QChar carattere = {});

// The last counterpart of a party: the record of `nx` named by a kind prefix ("FA", "FV", "IF", "PF") and the
// party's account number, or "CO00000" for receipts. Written after a save (a failed write only loses the
// memory: the write's failure is given back); read when the party field of the next entry loses the focus:
// Trovato with the memory in `memoria`, the failed read in `errore`.
ErroreArchivio MemorizzaContropartita(const QString& nomeRecord, const QString& conto, const QString& codiceIva = {},
                                      const QString& sottoconto = {});
EsitoRicerca LeggiContropartita(const QString& nomeRecord, RecNX& memoria);

}  // namespace plimo
