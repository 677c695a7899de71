// The depreciable assets of the company (archive `ba`): registration with its number from the counter "ba",
// change of a loaded asset, manual plan, disposal and deletion. Each writes in one transaction, reading the
// asset again inside it; a refusal beeps and shows its text, and the window keeps what was typed.
#pragma once

#include "archive/archivio.h"
#include "archive/records/rec_ba.h"
#include "assets/piano_ammortamento.h"
#include "common/importo.h"

#include <QString>

namespace plimo {

class Domande;

// `ba` open for as long as it lives, unless it was open already (then it stays open): the archives a
// transaction or a report's read needs are opened before it begins.
class ApertoBA {
public:
    ApertoBA();
    ~ApertoBA();
    ApertoBA(const ApertoBA&) = delete;
    ApertoBA& operator=(const ApertoBA&) = delete;
    bool ok() const;

private:
    bool proprio_ = false;
};

// The data of an asset as the registration and change windows hold them.
struct DatiBene {
    QString descrizione;  // as typed; stored trimmed
    QString categoria;
    QString classe;
    QString dataAcquisto;  // "dd/mm/yyyy"
    QString documento;
    Importo importo;
    Importo importoAmmortizzato;
    double percentuale = 0;
    QString note;
    bool riduzionePrimoAnno = true;

    Importo daAmmortizzare() const { return Importo::daCentesimi(importo.centesimi() - importoAmmortizzato.centesimi()); }
};

// The amounts of a stored asset, as the windows show them.
struct ImportiBene {
    Importo importo;
    Importo ammortizzato;
    Importo daAmmortizzare;
    Importo percentuale;
};
// The amounts of the record; one that does not convert is a read error of its own.
ErroreArchivio ImportiDaRecord(const RecBA& r, ImportiBene& importi);
// The data of the record; an amount that does not convert is a read error.
ErroreArchivio DatiDaRecord(const RecBA& r, DatiBene& dati);

// The asset a window loaded: its record name, the record as read and its amounts.
struct BeneCaricato {
    QString nome;
    RecBA record;
    ImportiBene importi;
    bool caricato() const { return !nome.isEmpty(); }
};

// Finds the asset whose description is `descrizione` (as typed) into `bene`; an absent asset only answers
// Assente (the window beeps). A failed read, or a stored amount that does not convert, answers the error.
EsitoRicerca LeggiBene(const QString& descrizione, BeneCaricato& bene);

// Trovato when an asset has the description (trimmed); the failed read answers the error.
EsitoRicerca DescrizioneInUso(const QString& descrizione);

// Registers a new asset with `piano` ("Già ammortizzato al 100%" with `giaAmmortizzato`). The asset's name,
// "00000" digits; empty on a refusal or a failure, or with statoArchivio "in use" (InUso) when another
// workstation kept the counter "ba" (the window asks).
QString RegistraBene(const DatiBene& dati, const Piano& piano, bool giaAmmortizzato);

// True when no other asset has the description (trimmed); a failed read is reported and answers false.
// `nomeProprio`: the asset being changed, which may keep its own description.
bool DescrizioneLibera(const QString& descrizione, const QString& nomeProprio, int posizione);

// Rewrites the loaded asset with the window's data and plan; the stored disposal, manual flag and the rows
// recorded since are kept. False on a refusal or a failure.
bool VariaBene(const BeneCaricato& caricato, const DatiBene& dati, const Piano& piano);

// Rewrites the plan of the loaded asset as typed by hand (manual flag set); recorded rows stay as stored.
bool SalvaPianoManuale(const BeneCaricato& caricato, const Piano& piano);

// How a disposal or a deletion ended: done, stopped (refused, not confirmed or failed), or no asset has the
// description (the window beeps and puts the focus back on it).
enum class EsitoBene { Fatto, Fermo, BeneAssente };

// Disposes of the asset `descrizione` on `data` ("dd/mm/yyyy", checked) with `note`, once confirmed through
// `domande`.
EsitoBene DismettiBene(const QString& descrizione, const QString& data, const QString& note, Domande& domande);

// Deletes the asset `descrizione` once confirmed through `domande`, and logs it once it is gone.
EsitoBene EliminaBene(const QString& descrizione, Domande& domande);

}  // namespace plimo

namespace plimo {

// The entries of the asset search from `testo`: the asset whose description is exactly the text, if any, then
// at most `n` + 1 descriptions that sort after it, in description order. Errors are not reported.
QStringList DescrizioniRicerca(const QString& testo, int n);

}  // namespace plimo
