// Test support library: headers only so far.
#include "servizi_prova.h"
#include "cartella_prova.h"
