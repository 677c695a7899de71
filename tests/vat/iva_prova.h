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
    EXPECT_FALSE(ApriSI());
    s.si.r2 = RecSI{};
    ASSERT_EQ(s.si.put(QStringLiteral("1"), PutInserisciOSostituisci), 0);
    ChiudiSI();
    EXPECT_FALSE(ApriIS());
    ChiudiIS();
    EXPECT_FALSE(ApriIF());
    ChiudiIF();
}

// Puts `r` into the archive `archivio` of the session under a new name, opening and closing it.
template <class R>
void Aggiungi(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)(), const R& r) {
    EXPECT_FALSE(apri(Dove::current()));
    ASSERT_TRUE(archivio.aperto());
    int n = 0;
    ASSERT_EQ(archivio.scorri(ChiaveNome, [&](const R&) { return ++n, true; }), 0);
    archivio.r2 = r;
    ASSERT_EQ(archivio.put(QStringLiteral(" %1").arg(n + 1, 7, 10, QLatin1Char('0')), PutSoloInserimento), 0);
    chiudi();
}

// A row of a register (`ia`, `iv`, `ic`) as the settlements' fixtures write it.
struct RigaIva {
    const char* mese;
    const char* registro;
    const char* codice;
    double imponibile, imposta;
};

template <class R>
void AggiungiRighe(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)(), std::initializer_list<RigaIva> righe) {
    for (const RigaIva& g : righe) {
        R r;
        r.mese = QString::fromLatin1(g.mese);
        r.registro = QString::fromLatin1(g.registro);
        r.codiceIva = QString::fromLatin1(g.codice);
        r.imponibile = g.imponibile;
        r.imposta = g.imposta;
        Aggiungi(archivio, apri, chiudi, r);
    }
}

// A deferred item (`if`, `is`): its register, the date that places it (the record's field `campoData`) and
// the date of its collection or payment (empty: still open).
struct VoceDifferita {
    const char* registro;
    const char* data;
    const char* incasso;
    double imponibile, imposta;
};

template <class R>
void AggiungiDifferite(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)(), QString CampiIvaDifferita::*campoData,
                       std::initializer_list<VoceDifferita> voci) {
    for (const VoceDifferita& v : voci) {
        R r;
        r.registro = QString::fromLatin1(v.registro);
        r.*campoData = QString::fromLatin1(v.data);
        r.dataIncasso = QString::fromLatin1(v.incasso);
        r.imponibile = v.imponibile;
        r.imposta = v.imposta;
        Aggiungi(archivio, apri, chiudi, r);
    }
}

// The stored record "1" of `si`.
inline RecSI SaldiRegistrati() {
    EXPECT_FALSE(ApriSI());
    EXPECT_EQ(sessione().si.trova(ChiaveNome, QStringLiteral("1")), 0);
    RecSI r = sessione().si.r;
    ChiudiSI();
    return r;
}

inline void RegistraSaldi(const RecSI& saldi) {
    EXPECT_FALSE(ApriSI());
    sessione().si.r2 = saldi;
    ASSERT_EQ(sessione().si.put(QStringLiteral("1"), PutRiscrivi), 0);
    ChiudiSI();
}

}  // namespace plimo::prova
