// Archive names and the procedures that open and close each archive of the current company and year.
// An opening answers the error value of its failed call, placed at the caller's line, and reports nothing:
// the procedure that asked stops with it and its window reports it. A close only lets the handle go.
#pragma once

#include "archive/errore_archivio.h"
#include "archive/nome_archivio.h"

#include <QString>

namespace plimo {

enum class Ambito { Installazione, Azienda, AnnoAzienda };

// The name of the archive `tag` of the given scope for the current data folder, company and year.
NomeArchivio NomeDiArchivio(Ambito ambito, const QString& tag);

// An opening procedure, as the procedures that take one as a parameter name it.
using AperturaArchivio = ErroreArchivio (*)(Dove);

ErroreArchivio ApriAX(Dove dove = Dove::current());
ErroreArchivio ApriPARAM(Dove dove = Dove::current());
ErroreArchivio ApriPARNOT(Dove dove = Dove::current());
ErroreArchivio ApriCPAG(Dove dove = Dove::current());
ErroreArchivio ApriIA(Dove dove = Dove::current());
ErroreArchivio ApriFF(Dove dove = Dove::current());
ErroreArchivio ApriIC(Dove dove = Dove::current());
ErroreArchivio ApriIV(Dove dove = Dove::current());
ErroreArchivio ApriMC(Dove dove = Dove::current());
ErroreArchivio ApriSD(Dove dove = Dove::current());
ErroreArchivio ApriSF(Dove dove = Dove::current());
ErroreArchivio ApriSI(Dove dove = Dove::current());
ErroreArchivio ApriST(Dove dove = Dove::current());
ErroreArchivio ApriTT(Dove dove = Dove::current());
// These create their archive when it is missing (with its counter in `pr`, or its account, as each needs).
// An archive made but whose counter or account could not be written answers that failure, open.
ErroreArchivio ApriIS(Dove dove = Dove::current());
ErroreArchivio ApriIF(Dove dove = Dove::current());
ErroreArchivio ApriDX(Dove dove = Dove::current());
ErroreArchivio ApriNX(Dove dove = Dove::current());
ErroreArchivio ApriCX(Dove dove = Dove::current());
ErroreArchivio ApriBA(Dove dove = Dove::current());
ErroreArchivio ApriBP(Dove dove = Dove::current());
ErroreArchivio ApriRA(Dove dove = Dove::current());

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
// need `pc` and `pr` open. A read that fails writes nothing: an account that could not be read is never
// written over.
ErroreArchivio CreaContoIvaEsigibilitaDifferita(Dove dove = Dove::current());
ErroreArchivio CreaContoIvaDetraibilitaDifferita(Dove dove = Dove::current());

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
