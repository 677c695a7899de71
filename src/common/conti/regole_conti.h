// The rules of the chart of accounts, shared by the posting engine, the new company and the chart windows:
// the kinds and natures of entry (as text only in the record), the fifteen-digit complete code, the two
// search keys and which entries take postings. QtCore only.
#pragma once

#include "archive/records/rec_pc.h"
#include "common/importo.h"

#include <QString>
#include <optional>

namespace plimo {

// Kinds of entry (RecPC.tipoConto "m", "cc", "s", "c", "f", "ag").
enum class TipoConto { Mastro, Conto, Sottoconto, Cliente, Fornitore, Agente };
// Natures of a mastro, inherited by what lies below it (RecPC.natura "p", "e").
enum class NaturaConto { Patrimoniale, Economico };

// The text a record keeps, and back (nullopt for a text that names no kind or nature).
QString TestoTipoConto(TipoConto tipo);
std::optional<TipoConto> TipoContoDaTesto(const QString& testo);
QString TestoNatura(NaturaConto natura);
std::optional<NaturaConto> NaturaDaTesto(const QString& testo);

// A record's text compared with a kind or a nature: `voce.tipoConto == TipoConto::Mastro`.
inline bool operator==(const QString& testo, TipoConto tipo) { return testo == TestoTipoConto(tipo); }
inline bool operator==(const QString& testo, NaturaConto natura) { return testo == TestoNatura(natura); }

// Entry numbers below this one belong to the predefined entries of the standard chart.
inline constexpr int LIMITE_CONTI_PREDEFINITI = 50;
// A new year's counter "conto" starts this far above the previous year's.
inline constexpr int SALTO_CONTO_NUOVO_ANNO = 200;

// The complete code (RecPC.codiceCompleto), five digits per level: own number + ten zeros for a mastro,
// mastro + own + five zeros for a conto, mastro + conto + own for every entry below a conto.
QString CodiceCompleto(TipoConto tipo, const QString& numero, const QString& mastro, const QString& conto);

// The first letters of the two search keys of an entry of this kind: RecPC.ricercaTipo begins with "x"
// (mastro, conto), "s", "c" or "f" (suppliers and agents); RecPC.ricercaGruppo with "cf" (customers,
// suppliers, agents) or "ss" (the others).
QString PrefissoRicercaTipo(TipoConto tipo);
QString PrefissoRicercaGruppo(TipoConto tipo);
// Sets both search keys from RecPC.tipoConto and RecPC.descrizione (an unknown kind is kept as a mastro's).
void ImpostaChiaviRicerca(RecPC& voce);

// An entry takes journal lines when it is a sottoconto, customer, supplier or agent.
bool VocePostabile(TipoConto tipo);
bool VocePostabile(const QString& tipoConto);

// The final balance of an entry: `iniziale` + its progressive debit - its progressive credit, in whole cents.
// nullopt when a stored amount or the result lies beyond what a record keeps to the cent.
std::optional<Importo> SaldoFinale(Importo iniziale, const RecPC& voce);

}  // namespace plimo
