// The main of every test program: the application that the windows need, made once before the first test.
#include "banco_prova.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    plimo::prova::AssicuraApplicazioneFinestre();
    return RUN_ALL_TESTS();
}
