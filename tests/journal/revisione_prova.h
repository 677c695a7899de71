// Opening a registration's revision window from the journal revision list, as the user does.
#pragma once

#include "banco_prova.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace plimo::prova {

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
