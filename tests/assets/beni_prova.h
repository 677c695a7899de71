// A company's year for the asset tests, and the asset of the examples: 20.000,00 at 20 % with the first-year
// reduction, bought on 15/06/2024.
#pragma once

#include "valori_prova.h"
#include "cartella_prova.h"
#include "servizi_prova.h"

#include "archive/apertura_archivi.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "assets/ammortamento.h"
#include "assets/beni.h"

#include <gtest/gtest.h>

namespace plimo::prova {

inline DatiBene bene(const QString& descrizione, qint64 centesimi = 2'000'000, double aliquota = 20,
                     const QString& data = QStringLiteral("15/06/2024")) {
    DatiBene d;
    d.descrizione = descrizione;
    d.categoria = QStringLiteral("Auto");
    d.classe = QStringLiteral("A");
    d.dataAcquisto = data;
    d.importo = Importo::daCentesimi(centesimi);
    d.percentuale = aliquota;
    d.riduzionePrimoAnno = true;
    return d;
}

// Registers `d` with `piano` as the window does (a refusal or a failure reported); the asset's name, empty
// when nothing was written.
inline QString registra(const DatiBene& d, const Piano& piano, bool giaAmmortizzato = false) {
    QString nome;
    ControllaStato(RegistraBene(d, piano, giaAmmortizzato, nome));
    return nome;
}
// The same with its computed plan.
inline QString registra(const DatiBene& d) {
    return registra(d, CalcolaPiano(d.daAmmortizzare(), d.percentuale, d.riduzionePrimoAnno, d.dataAcquisto));
}

// The stored record named `nome`.
inline RecBA letto(const QString& nome) {
    EXPECT_FALSE(ApriBA());
    auto& ba = sessione().ba;
    EXPECT_EQ(ba.trova(0, nome), 0);
    RecBA r = ba.r;
    ChiudiBA();
    return r;
}

// A depreciation run: the rows changed, -1 when it failed.
inline int ammortizza(const SelezioneAmmortamento& sel) {
    int fatte = 0;
    const ErroreArchivio e = EseguiAmmortamento(sel, fatte);
    EXPECT_FALSE(e);
    return e ? -1 : fatte;
}

// The rows a run would change.
inline std::vector<RigaAmmortamento> righeAmmortamento(const SelezioneAmmortamento& sel) {
    std::vector<RigaAmmortamento> righe;
    EXPECT_FALSE(RigheAmmortamento(sel, righe));
    return righe;
}

class ConBeni : public ::testing::Test {
protected:
    void SetUp() override {
        cartella.scegliAzienda();
        sessione().dataOdierna = QStringLiteral("20/01/2025");
    }
    CartellaProva cartella;
    ServiziProva servizi;
};

}  // namespace plimo::prova
