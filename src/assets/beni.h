// The depreciable assets of the company (archive `ba`): registration with its number from the counter "ba",
// change of a loaded asset, manual plan, disposal and deletion. Each writes in one transaction, reading the
// asset again inside it; a refusal beeps and shows its text, and the window keeps what was typed.
#pragma once

#include "archive/archivio.h"
#include "archive/records/rec_ba.h"
#include "assets/piano_ammortamento.h"
#include "common/importo.h"

#include <QString>
#include <QStringList>

namespace plimo {

class ArchiviInUso;
class Domande;

// Opens `ba` into `archivi` (unless it is open already): the archives a transaction or a report's read needs
// are opened before it begins. The failed opening otherwise.
ErroreArchivio ApriBeni(ArchiviInUso& archivi);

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

// The asset a window loaded, as read: its record name, data, amounts, plan and disposal.
struct BeneCaricato {
    QString nome;
    DatiBene dati;
    ImportiBene importi;
    Piano piano = PianoVuoto();
    bool pianoManuale = false;
    bool dismesso = false;
    QString dataDismissione, noteDismissione;
    bool caricato() const { return !nome.isEmpty(); }
};
// The asset of the record `r` named `nome` into `bene`; a stored amount that does not convert is a read error.
ErroreArchivio BeneDaRecord(const QString& nome, const RecBA& r, BeneCaricato& bene);

// Finds the asset whose description is `descrizione` (as typed) into `bene`; an absent asset only answers
// Assente (the window beeps). A failed read, or a stored amount that does not convert, answers the error.
EsitoRicerca LeggiBene(const QString& descrizione, BeneCaricato& bene);

// Trovato when an asset has the description (trimmed); the failed read answers the error.
EsitoRicerca DescrizioneInUso(const QString& descrizione);

// Registers a new asset with `piano` ("Già ammortizzato al 100%" with `giaAmmortizzato`): its name, "00000"
// digits, in `nome`. Otherwise the refusal (a purchase date typed in part among them) or the failure, nothing
// written (4: another workstation kept the counter "ba", and the window asks).
ErroreArchivio RegistraBene(const DatiBene& dati, const Piano& piano, bool giaAmmortizzato, QString& nome);

// Rewrites the loaded asset with the window's data and plan; the stored disposal, manual flag and the rows
// recorded since are kept. The refusal or the failure otherwise ("Descrizione già registrata": the
// description belongs to another asset; a purchase date typed in part).
ErroreArchivio VariaBene(const BeneCaricato& caricato, const DatiBene& dati, const Piano& piano);

// Rewrites the plan of the loaded asset as typed by hand (manual flag set): every row as shown, each position
// with the recorded flag stored there. Refused, nothing written, when a row was recorded since the asset was
// loaded.
ErroreArchivio SalvaPianoManuale(const BeneCaricato& caricato, const Piano& piano);

// How a disposal or a deletion ended: done, stopped (not confirmed, refused or failed: the procedure's error
// says which), or no asset has the description (the window beeps and puts the focus back on it).
enum class EsitoBene {
    Fatto,
    Fermo,
    BeneAssente,
    DataRifiutata,  // the disposal date is before the purchase date (the refusal says so)
};

// Disposes of the asset `descrizione` on `data` ("dd/mm/yyyy", checked) with `note`, once confirmed through
// `domande`; a date typed in part is refused before anything is asked. How it ended in `esito`; the refusal or
// the failure it stopped on.
ErroreArchivio DismettiBene(const QString& descrizione, const QString& data, const QString& note, Domande& domande,
                            EsitoBene& esito);

// Deletes the asset `descrizione` once confirmed through `domande`, and logs it once it is gone. How it ended in
// `esito`; the failure it stopped on.
ErroreArchivio EliminaBene(const QString& descrizione, Domande& domande, EsitoBene& esito);

// How many descriptions the asset search lists after the one typed: the installation's setting, 30 when unset.
int DescrizioniDaMostrare();

// The entries of the asset search from `testo` into `voci`: the asset whose description is exactly the text, if
// any, then at most `n` + 1 descriptions that sort after it, in description order. The failed read otherwise.
ErroreArchivio DescrizioniRicerca(const QString& testo, int n, QStringList& voci);

}  // namespace plimo
