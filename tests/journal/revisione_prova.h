// Opening a registration's revision window from the journal revision list, as the user does.
#pragma once

#include "journal/importi_righe_salvate.h"

#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"

#include "journal/ui/finestra_registrazione.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace plimo::prova {

// A VAT row of an entry window's grid with the columns the window keeps for it in `tt`.
inline RigaGriglia RigaConColonne(const QString& conto, const char* descrizione, const char* codice, qint64 imponibile,
                                  qint64 imposta) {
    RigaGriglia r = RigaIva(conto, codice, imponibile, imposta);
    r.colonne = {QString::fromUtf8(descrizione), ImportoNumericoSalvato(Importo::daCentesimi(imponibile)), r.codiceIva, ImportoNumericoSalvato(Importo::daCentesimi(imposta))};
    return r;
}

// Lists the registrations of 2024 in the journal revision window held by `elenco`, chooses `numero` and
// opens its revision window.
inline void ApriDallElenco(BancoProva& elenco, const QString& numero) {
    elenco.scrivi("text1", "01012024").esci("text1");
    elenco.scrivi("text2", "31122024").esci("text2");
    auto* lista = elenco.campo<QListWidget>("List1");
    int riga = -1;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->data(Qt::UserRole).toString() == numero) riga = i;
    if (riga < 0) ADD_FAILURE() << "no row of registration " << numero.toStdString();
    else lista->setCurrentRow(riga);
    elenco.premi("command2");
}

}  // namespace plimo::prova
