// The rows a registration keeps in `tt`, read for a test: a failed read fails the test.
#pragma once

#include "common/posting/registrazione.h"

#include <gtest/gtest.h>
#include <vector>

namespace plimo::prova {

inline std::vector<RecTT> RigheSalvate(const QString& numeroRegistrazione) {
    std::vector<RecTT> righe;
    const ErroreArchivio e = plimo::RigheSalvate(numeroRegistrazione, righe);
    EXPECT_FALSE(e) << "stato " << e.stato;
    return righe;
}

}  // namespace plimo::prova
