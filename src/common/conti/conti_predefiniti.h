// The predefined entries of the chart (numbers below 50), created with every new company, and the accounts
// the posting engine posts to on its own.
#pragma once

#include "archive/errore_archivio.h"
#include "common/conti/regole_conti.h"

#include <QLatin1StringView>
#include <span>

namespace plimo {

namespace conto_predefinito {
inline constexpr QLatin1StringView Crediti{"00001"};
inline constexpr QLatin1StringView Debiti{"00002"};
inline constexpr QLatin1StringView Ricavi{"00003"};
inline constexpr QLatin1StringView Costi{"00004"};
inline constexpr QLatin1StringView CreditiClienti{"00005"};         // conto of every customer
inline constexpr QLatin1StringView DebitiFornitori{"00006"};        // conto of every supplier
inline constexpr QLatin1StringView Agenti{"00007"};                 // reserved, never created
inline constexpr QLatin1StringView ImpostaValoreAggiunto{"00008"};  // conto of the VAT accounts
inline constexpr QLatin1StringView RicaviDiversi{"00009"};
inline constexpr QLatin1StringView CostiDiversi{"00010"};
inline constexpr QLatin1StringView IvaAcquisti{"00011"};
inline constexpr QLatin1StringView IvaVendite{"00012"};
inline constexpr QLatin1StringView IvaCorrispettivi{"00013"};
inline constexpr QLatin1StringView IvaIndetraibile{"00014"};
inline constexpr QLatin1StringView AbbuoniAcquisti{"00015"};   // rounding discounts of payments
inline constexpr QLatin1StringView AbbuoniVendite{"00020"};    // rounding discounts of collections
inline constexpr QLatin1StringView IvaEsigibilitaDifferita{"00025"};
inline constexpr QLatin1StringView IvaDetraibilitaDifferita{"00026"};
}  // namespace conto_predefinito

struct ContoPredefinito {
    const char* numero;
    const char* descrizione;  // UTF-8
    TipoConto tipo;           // mastro, conto or sottoconto
    NaturaConto natura;
    const char* mastro;
    const char* conto;        // empty for a mastro
};

// The predefined entries in the order they are written.
std::span<const ContoPredefinito> ContiPredefiniti();

// The record of a predefined entry as a new company gets it: description, kind, nature, mastro and conto,
// complete code and search keys, every total 0.
RecPC VocePredefinita(const ContoPredefinito& conto);

// The original name of a predefined entry ("00011" -> "Iva acquisti"), which a changed description does not
// change; empty for the other numbers.
QString NomePredefinito(const QString& numero);

// Writes the predefined entries into the chart `pc` (open) of a new company, in order; an entry already
// there is left as it is. Answers the failed write.
ErroreArchivio CreaContiPredefiniti();

}  // namespace plimo
