// A company year for the VAT windows: the VAT registers, the VAT balances record "1" and the deferred-VAT files
// created empty, and helpers that write register rows, deferred items and balances as the entries leave them.
#pragma once

#include "archive/apertura_archivi.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "cartella_prova.h"

#include <gtest/gtest.h>

namespace plimo::prova {

inline void PreparaAziendaIva(CartellaProva& cartella) {
    cartella.scegliAzienda();
    auto crea = [](auto& archivio) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        ASSERT_EQ(Archivio<R>::crea(NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(R::tag))), 0);
    };
    Sessione& s = sessione();
    crea(s.ia);
    crea(s.iv);
    crea(s.ic);
    crea(s.si);
    ApriSI();
    s.si.r2 = RecSI{};
    ASSERT_EQ(s.si.put(QStringLiteral("1"), PutInserisciOSostituisci), 0);
    ChiudiSI();
    ApriIS();
    ChiudiIS();
    ApriIF();
    ChiudiIF();
}

// Puts `r` into the archive `archivio` of the session under a new name, opening and closing it.
template <class R>
void Aggiungi(Archivio<R>& archivio, void (*apri)(), void (*chiudi)(), const R& r) {
    apri();
    ASSERT_TRUE(archivio.aperto());
    int n = 0;
    ASSERT_EQ(archivio.scorri(ChiaveNome, [&](const R&) { return ++n, true; }), 0);
    archivio.r2 = r;
    ASSERT_EQ(archivio.put(QStringLiteral(" %1").arg(n + 1, 7, 10, QLatin1Char('0')), PutSoloInserimento), 0);
    chiudi();
}

// The stored record "1" of `si`.
inline RecSI SaldiRegistrati() {
    ApriSI();
    EXPECT_EQ(sessione().si.trova(ChiaveNome, QStringLiteral("1")), 0);
    RecSI r = sessione().si.r;
    ChiudiSI();
    return r;
}

inline void RegistraSaldi(const RecSI& saldi) {
    ApriSI();
    sessione().si.r2 = saldi;
    ASSERT_EQ(sessione().si.put(QStringLiteral("1"), PutRiscrivi), 0);
    ChiudiSI();
}

}  // namespace plimo::prova
