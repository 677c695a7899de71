// The openings of the installation-wide archives of the office tools: the agenda's `gg` (made when it has
// never existed) and the notes' `nn`.
#pragma once

#include "archive/errore_archivio.h"

namespace plimo {

ErroreArchivio ApriGG(Dove dove = Dove::current());
ErroreArchivio ApriNN(Dove dove = Dove::current());
void ChiudiGG();
void ChiudiNN();

}  // namespace plimo
