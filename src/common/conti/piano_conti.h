// The helpers that every chart window shares; the chart's own rules (kinds, codes, search keys, predefined
// entries) are in common/conti.
#pragma once

#include "archive/archivio.h"
#include "archive/records/rec_pc.h"
#include "common/conti/conti_predefiniti.h"
#include "common/conti/regole_conti.h"

#include <QString>
#include <QStringList>

namespace plimo {

// The level chosen in RPC.
enum class Livello { Mastro, Conto, Sottoconto };
TipoConto TipoDelLivello(Livello livello);

// "&" doubled for a list line, and undone when the line is used as a description again.
QString RaddoppiaE(const QString& testo);
QString TogliRaddoppio(const QString& testo);

// A chart entry's description: at most 30 characters.
inline constexpr int LunghezzaDescrizioneVoce = 30;

// The opening balance typed in RPC and VARPC has at most nine whole digits.
inline constexpr int CifreSaldoIniziale = 9;

// An amount of an entry's record as the chart shows it ("1.234,56"); a stored value beyond what an amount
// holds shows as a row of "*".
QString FormatoImporto(double importo);

// The descriptions of every entry of one kind, in description order (a walk of the description key), into
// `elenco`. A read that fails ends the list and is answered.
ErroreArchivio DescrizioniDelTipo(TipoConto tipo, QStringList& elenco, Dove dove = Dove::current());

// Reads the entry with exactly this description into the read buffer of `pc` (description key, find); a read
// that fails comes back in the answer's `errore`.
EsitoRicerca LeggiVocePerDescrizione(const QString& descrizione, Dove dove = Dove::current());

// The same read, for a window: Trovato with the entry's number and kind in `voce`.
struct VoceDescritta {
    QString numero;
    QString tipoConto;
};
EsitoRicerca LeggiVocePerDescrizione(const QString& descrizione, VoceDescritta& voce);

}  // namespace plimo
