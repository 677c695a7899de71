// The notes' and the agenda's pages under test: the windows registered on a data folder of their own and
// closed after each test, and a page read as its archive keeps it.
#pragma once

#include "cartella_prova.h"
#include "finestre_chiuse_prova.h"
#include "office/agenda.h"
#include "office/notes.h"
#include "servizi_prova.h"
#include "shell/ui/tabella_finestre.h"

#include <gtest/gtest.h>

#include <QString>

namespace plimo::prova {

class ConPagine : public ::testing::Test {
protected:
    void SetUp() override { RegistraFinestre(); }
    void TearDown() override { ChiudiFinestreProva(); }
    // The notebook's page or the notecard stored under `nome`; empty for none.
    static QString notes(const QString& nome) {
        EXPECT_FALSE(ApriPagineNotes());
        QString rtf;
        EXPECT_FALSE(LeggiPaginaNotes(nome, rtf));
        ChiudiPagineNotes();
        return rtf;
    }
    // The agenda's page of the day `giorno`; empty for none.
    static QString agenda(int giorno) {
        PagineAgenda pagine;
        EXPECT_FALSE(pagine.apri());
        QString rtf;
        EXPECT_FALSE(pagine.mostra(giorno, rtf));
        return rtf;
    }
    CartellaProva cartella;
    ServiziProva servizi;
};

}  // namespace plimo::prova
