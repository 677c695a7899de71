// Archive names and the procedures that open and close each archive of the current company and year.
// Every procedure leaves the status of its last archive call in statoArchivio and reports failures.
#pragma once

#include "archive/nome_archivio.h"

#include <QString>

namespace plimo {

enum class Ambito { Installazione, Azienda, AnnoAzienda };

// The name of the archive `tag` of the given scope for the current data folder, company and year.
NomeArchivio NomeDiArchivio(Ambito ambito, const QString& tag);

void ApriAX();
void ApriPARAM();
void ApriPARNOT();
void ApriCPAG();
void ApriIA();
void ApriFF();
void ApriIC();
void ApriIV();
void ApriMC();
void ApriSD();
void ApriSF();
void ApriSI();
void ApriST();
void ApriTT();
// These create their archive when it is missing.
void ApriIS();
void ApriIF();
void ApriDX();
void ApriNX();
void ApriCX();
void ApriBA();
void ApriBP();
void ApriRA();

void ChiudiAX();
void ChiudiPARAM();
void ChiudiPARNOT();
void ChiudiCPAG();
void ChiudiIA();
void ChiudiFF();
void ChiudiIC();
void ChiudiIV();
void ChiudiMC();
void ChiudiSD();
void ChiudiSF();
void ChiudiSI();
void ChiudiST();
void ChiudiTT();
void ChiudiIS();
void ChiudiIF();
void ChiudiDX();
void ChiudiNX();
void ChiudiCX();
void ChiudiBA();
void ChiudiBP();
void ChiudiRA();

// Make sure that the deferred-VAT account ("00025" / "00026") and its counter ("is" / "isf") exist; they
// need `pc` and `pr` open.
void CreaContoIvaEsigibilitaDifferita();
void CreaContoIvaDetraibilitaDifferita();

// The quick integrity check of a scope file, on a connection of its own that reads only: 0 when the file is
// whole; 13 when it is missing; 22 when it is damaged or not an archive; another status when it cannot be read.
int ControllaFileArchivi(const QString& file);

// Before company `codice` and year `anno` of data folder `cartella` are opened: the company's file and the
// year's file exist and pass the quick check. False when one does not: the message names it, and the company
// must not be opened (nothing may be written into a damaged file until a backup is restored or the indexes
// rebuilt; a missing file is never made again empty).
bool ControllaArchiviAzienda(const QString& cartella, const QString& codice, const QString& anno);

// The last step of the exit: closes `dataz`, `civa`, `ct`, `pc` and `pr` and writes the company's name to
// the file `www` of the data folder.
void ChiudiArchiviAzienda();

}  // namespace plimo
