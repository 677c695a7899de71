// What PlimoWrite keeps for the whole run of the program, beyond its window: the page last exchanged with the
// page dialog, the paper last confirmed there, the document last loaded; and the request of the menu entry
// "Nota integrativa".
#pragma once

#include "office/misure_pagina.h"

#include <QString>

namespace plimo {

struct StatoScrittura {
    RecPagina paginaDocumento;
    int formatoCarta = 0;
    QString percorsoDocumento;
};

StatoScrittura& statoScrittura();

// True once after the menu entry "Nota integrativa" asked for the note: the request is taken (set back to 0).
bool PrendiNotaIntegrativa();
// The full path of the notes to the accounts in the data folder.
QString PercorsoNotaIntegrativa();

}  // namespace plimo
