// The ground of an entry window's test: the application of the window tests, the test company of the year in a
// fresh data folder, and the scripted services that answer the window's questions.
#pragma once

#include "../posting/azienda_prova.h"
#include "banco_prova.h"
#include "cartella_prova.h"
#include "servizi_prova.h"

#include <gtest/gtest.h>

namespace plimo::prova {

class FinestreGiornale : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

}  // namespace plimo::prova
