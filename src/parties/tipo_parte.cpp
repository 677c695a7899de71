/*
 * Keeps one constant row of codes and captions per kind of party and lends it by reference, so
 * windows can hold it.
 */
#include "parties/tipo_parte.h"

namespace plimo {

namespace {

// Row order matters: the accessors below take customers at index 0, suppliers at 1.
const TipoParte tipi[] = {
    {TipoConto::Cliente, "c", "00001", "00005", "Registrazione cliente", "Variazione cliente", "Scheda cliente",
     "Cliente:", "Cliente:", "Stampa parametrica clienti", "STAMPA CLIENTI", false},
    {TipoConto::Fornitore, "f", "00002", "00006", "Registrazione fornitore", "Viariazione fornitore",
     "Scheda fornitore", "Fornitore:", "Fornitore::", "Stampa parametrica fornitori", "STAMPA FORNITORI", true},
};

}  // namespace

const TipoParte& Clienti() { return tipi[0]; }
const TipoParte& Fornitori() { return tipi[1]; }

QString Lettera(const TipoParte& t) { return QLatin1String(t.lettera); }

TipoCampoConto CampoDelTipo(const TipoParte& t) {
    // Any kind other than Cliente falls to Fornitore.
    return t.tipo == TipoConto::Cliente ? TipoCampoConto::Cliente : TipoCampoConto::Fornitore;
}

}  // namespace plimo
