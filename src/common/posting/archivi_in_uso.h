// The archives a procedure uses (`ArchiviInUso`, archive/archivi_in_uso.h), for the windows that keep a
// compile's archives open around it: the window holds them, the area's logic opens them (`ApriArchiviReport`,
// `UsaArchiviLiquidazione`, `ApriArchiviRegistro`) and reports nothing. A window includes this header, never the
// archive layer itself.
#pragma once

#include "archive/archivi_in_uso.h"
