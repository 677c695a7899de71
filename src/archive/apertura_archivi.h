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

// The last step of the exit: closes `dataz`, `civa`, `ct`, `pc` and `pr` and writes the company's name to
// the file `www` of the data folder.
void ChiudiArchiviAzienda();

}  // namespace plimo
