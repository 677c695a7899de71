// The questions the windows ask for their procedures, always with nothing held: the procedure has ended (and
// rolled back) before the question, and runs again after it.
#pragma once

#include "base/domande.h"

#include <QString>
#include <functional>

namespace plimo {

struct EsitoRegistrazione;
struct ErroreArchivio;

// Asks the question `domande` is pending on and keeps the answer.
void ChiediSospesa(Domande& domande);

// Runs `procedura(domande)` until it ends on no pending question, asking each pending one in between (see
// base/domande.h). Gives what the last run gave. `domande` keeps the answers, so that a caller that runs it
// again (after a record in use, say) is not asked the same questions twice.
template <class Procedura>
auto EseguiChiedendo(Domande& domande, Procedura&& procedura) {
    for (;;) {
        domande.ricomincia();
        auto esito = procedura(domande);
        if (!domande.inSospeso()) return esito;
        ChiediSospesa(domande);
    }
}
template <class Procedura>
auto EseguiChiedendo(Procedura&& procedura) {
    Domande domande;
    return EseguiChiedendo(domande, procedura);
}

// The questions after a save that came back unwritten. After ProtocolloOccupato: whether to register with the
// first following number free (true: Yes; the window puts esito.numeroLibero in the protocol, or the receipts
// number, and saves again).
bool ChiediNumeroSuccessivo(const QString& tipoOperazione);
// After RecordInUso: whether to try the whole save again (true: Yes). `datoInUso` names the record held.
bool ChiediRiprova(const QString& datoInUso);
bool ChiediRiprova(const EsitoRegistrazione& esito);
// Runs `procedura` again for as long as it ends "in use" (4 or 20) and the user wants to try again; what it
// last gave, for the window to report.
ErroreArchivio EseguiRiprovando(const std::function<ErroreArchivio()>& procedura);
// Runs `salva` again for as long as it gives RecordInUso and the user wants to try again; what it last gave.
EsitoRegistrazione SalvaRiprovando(const std::function<EsitoRegistrazione()>& salva);

}  // namespace plimo
