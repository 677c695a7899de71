/*
 * Holds one fixed row per kind of registration and finds it by its code. The rows are constant and
 * live as long as the program, so callers may keep the returned pointer.
 */
#include "common/posting/codici_operazione.h"

namespace plimo {

namespace {

using namespace codice_operazione;
constexpr auto D = Lato::Dare;
constexpr auto A = Lato::Avere;

// Fields are positional, in the order of Operazione. A supplier credit note, "ca", thus reads:
// purchase register, party line on the debit side, totals negated, "prot" counter. Where the third
// field is false there is no party line for the side to apply to.
const Operazione Operazioni[] = {
    {MovimentoGenerico, RegistroIva::Nessuno, false, D, false, false, nullptr, nullptr},
    {FatturaAcquisto, RegistroIva::Acquisti, true, A, false, false, "prot", nullptr},
    {NotaCreditoFornitore, RegistroIva::Acquisti, true, D, false, true, "prot", nullptr},
    {FatturaVendita, RegistroIva::Vendite, true, D, false, false, nullptr, nullptr},
    {NotaCreditoCliente, RegistroIva::Vendite, true, A, false, true, nullptr, nullptr},
    {Corrispettivi, RegistroIva::Corrispettivi, true, D, false, false, "co", nullptr},
    {Incasso, RegistroIva::Nessuno, true, D, true, false, nullptr, nullptr},
    {Pagamento, RegistroIva::Nessuno, true, A, true, false, nullptr, nullptr},
    {ChiusuraEconomici, RegistroIva::Nessuno, false, D, false, false, nullptr, "Chiusura a profitti e perdite"},
    {ChiusuraPatrimoniali, RegistroIva::Nessuno, false, D, false, false, nullptr, "Chiusura conto"},
    {Apertura, RegistroIva::Nessuno, false, D, false, false, nullptr, "Bilancio apertura"},
};

}  // namespace

// The match is exact: upper case or a trailing blank finds nothing, and the caller must handle
// nullptr.
const Operazione* OperazioneDelCodice(const QString& codice) {
    for (const auto& o : Operazioni)
        if (codice == o.codice) return &o;
    return nullptr;
}

}  // namespace plimo
