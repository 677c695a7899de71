// Operation codes: the two letters that every journal line carries in RecMC.tipoOperazione to tell the kind
// of its registration, and what each kind means to the posting engine.
#pragma once

#include <QLatin1StringView>
#include <QString>

namespace plimo {

namespace codice_operazione {
inline constexpr QLatin1StringView MovimentoGenerico{"mg"};     // generic entries, causal schemes, clearings
inline constexpr QLatin1StringView FatturaAcquisto{"fa"};
inline constexpr QLatin1StringView FatturaVendita{"fv"};
inline constexpr QLatin1StringView NotaCreditoFornitore{"ca"};
inline constexpr QLatin1StringView IvaIndetraibileNota{"nc"};    // only the non-deductible cost line of a "ca"
inline constexpr QLatin1StringView NotaCreditoCliente{"cv"};
inline constexpr QLatin1StringView Corrispettivi{"co"};
inline constexpr QLatin1StringView Incasso{"if"};                // collection of invoices or deposits
inline constexpr QLatin1StringView Pagamento{"pf"};              // payment of invoices or deposits
inline constexpr QLatin1StringView ChiusuraEconomici{"ce"};
inline constexpr QLatin1StringView ChiusuraPatrimoniali{"cp"};
inline constexpr QLatin1StringView Apertura{"ap"};
}  // namespace codice_operazione

enum class RegistroIva { Nessuno, Acquisti, Vendite, Corrispettivi };
enum class Lato { Dare, Avere };

// What the engine does for a kind of registration.
struct Operazione {
    QLatin1StringView codice;
    RegistroIva registro;      // the VAT register archive: `ia`, `iv`, `ic`, or none
    bool parte;                // the first line is the party line (supplier, customer, receipts or cash account)
    Lato latoParte;            // side of the party line; the other lines take the other side
    bool incassoPagamento;     // lines per settled invoice and a rounding discount
    bool notaCredito;          // the due dates and deferred items take the total negated
    const char* contatoreProtocollo;  // "prot" or "co" + register digit; nullptr: no protocol
    const char* descrizione;   // the fixed description of the year-end entries; nullptr for the others
};

// The kind of a registration by its code; nullptr for a code that is not a registration's ("nc" included).
const Operazione* OperazioneDelCodice(const QString& codice);

// Other text of a kind: the purchase side (protocol, "0" + protocol in the date key) and the sales side
// (documents numbered on six digits in the journal and five in the register).
inline bool LatoAcquisti(const Operazione& o) { return o.registro == RegistroIva::Acquisti; }
inline bool NumeroSeiCifre(const Operazione& o) {
    return o.registro == RegistroIva::Vendite || o.registro == RegistroIva::Corrispettivi;
}

}  // namespace plimo
