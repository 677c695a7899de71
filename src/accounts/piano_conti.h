// The chart of accounts of the current company and year: its levels and kinds, the reserved numbers, the
// fifteen-digit complete code, the two search keys, and the helpers that every chart window shares.
#pragma once

#include "archive/archivio.h"
#include "archive/records/rec_pc.h"

#include <QString>
#include <QStringList>

namespace plimo {

// Kinds of entry (RecPC.tipoConto).
namespace TipoConto {
inline const QString Mastro = QStringLiteral("m");
inline const QString Conto = QStringLiteral("cc");
inline const QString Sottoconto = QStringLiteral("s");
inline const QString Cliente = QStringLiteral("c");
inline const QString Fornitore = QStringLiteral("f");
inline const QString Agente = QStringLiteral("ag");
}  // namespace TipoConto

// Natures (RecPC.natura).
namespace NaturaConto {
inline const QString Patrimoniale = QStringLiteral("p");
inline const QString Economico = QStringLiteral("e");
}  // namespace NaturaConto

// Numbers below this one belong to the predefined entries of the standard chart.
inline constexpr int LIMITE_CONTI_PREDEFINITI = 50;
// A new year's counter "conto" starts this far above the previous year's.
inline constexpr int SALTO_CONTO_NUOVO_ANNO = 200;
// The conti reserved to the entries that the customer, supplier and agent windows make.
inline const QString CONTO_CLIENTI = QStringLiteral("00005");
inline const QString CONTO_FORNITORI = QStringLiteral("00006");
inline const QString CONTO_AGENTI = QStringLiteral("00007");

// Archive number of the chart in the archive-error report.
inline constexpr int ArchivioPianoConti = 1;

enum class Livello { Mastro, Conto, Sottoconto };

// The complete code of a new entry: own number + ten zeros for a mastro, mastro + own + five zeros for a
// conto, mastro + conto + own for a sottoconto.
QString CodiceCompleto(Livello livello, const QString& numero, const QString& mastro, const QString& conto);

// Sets RecPC.ricercaTipo and RecPC.ricercaGruppo from the description and the kind, for the kinds of the
// chart windows ("m", "cc", "s") and for customers ("c"), suppliers and agents ("f").
void ImpostaChiaviRicerca(RecPC& voce);

// An entry is postable (takes journal lines) when it is a sottoconto, customer, supplier or agent.
bool VocePostabile(const QString& tipoConto);

// "&" doubled for a list line, and undone when the line is used as a description again.
QString RaddoppiaE(const QString& testo);
QString TogliRaddoppio(const QString& testo);

// An amount as "###,###,##0.00" with the Italian separators (1.234,56; -0,50; 0,00).
QString FormatoImporto(double importo);
// A typed amount ("1.234,56", "-75", "") in whole cents, rounding half away from zero; false when the text is
// not an amount. An empty text is 0.
bool ImportoDaTesto(const QString& testo, qint64& centesimi);
inline double CentesimiInImporto(qint64 c) { return static_cast<double>(c) / 100.0; }

// The original name of a predefined entry ("00011" -> "Iva acquisti"); empty for the others.
QString NomePredefinito(const QString& numero);

// The descriptions of every entry of one kind, in description order (a walk of the description key). A read
// that fails is reported at `posizione` and ends the list.
QStringList DescrizioniDelTipo(const QString& tipoConto, int posizione);

// Reads the entry with exactly this description into the read buffer of `pc` (description key, find). A read
// that fails is reported at `posizione` of the archive-error report.
Lettura LeggiVocePerDescrizione(const QString& descrizione, int posizione);

}  // namespace plimo
