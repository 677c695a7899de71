// A company's year with customers and suppliers and empty schedules, for the due-date tests.
#pragma once

#include "../posting/azienda_prova.h"

#include "duedates/condizioni_pagamento.h"
#include "duedates/scadenze.h"

namespace plimo::prova {

struct ConScadenzari : ::testing::Test {
    ServiziProva servizi;
    CartellaProva cartella;
    void SetUp() override {
        PreparaAzienda(cartella);
        // Today's date is fixed, so that no result depends on the day the tests run.
        sessione().dataOdierna = QStringLiteral("15/03/2024");
    }

    // Empties the installation's conditions.
    static void svuotaCondizioni() {
        auto& cpag = sessione().cpag;
        EXPECT_FALSE(ApriCPAG());
        QStringList nomi;
        // The names are gathered first and deleted after the walk, so that no record disappears
        // while the walk stands on it.
        ASSERT_EQ(cpag.scorri(ChiaveNome, [&](const RecCPAG&) {
            nomi << cpag.nome;
            return true;
        }), 0);
        for (const QString& n : nomi) ASSERT_EQ(cpag.elimina(n), 0);
        ChiudiCPAG();
    }

    // An item written straight into its schedule.
    static void scriviVoce(Scadenzario s, const QString& nome, const VoceScadenza& v) {
        // The three archives differ in type but their records share these field names, so one
        // generic lambda serves them all, given the functions that open and close each archive.
        auto scrivi = [&](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
            EXPECT_FALSE(apri(Dove::current()));
            // The record buffer belongs to the session and outlives this call: clearing it keeps
            // fields of an earlier item out of this one.
            archivio.r2 = {};
            archivio.r2.numeroFattura = v.numeroFattura;
            archivio.r2.dataFattura = v.dataFattura;
            archivio.r2.conto = v.conto;
            archivio.r2.importo = v.importo;
            archivio.r2.dataScadenza = v.dataScadenza;
            archivio.r2.dataSaldo = v.dataSaldo;
            // Only the suppliers' record is given a payment type. For the customers' two archives
            // this branch is discarded at compile time, and the type held in the item is not
            // written.
            if constexpr (std::is_same_v<decltype(archivio.r2), RecSF>) archivio.r2.tipoPagamento = v.tipoPagamento;
            ASSERT_EQ(archivio.put(nome, PutInserisciOSostituisci), 0);
            chiudi();
        };
        if (s == Scadenzario::ClientiRimesseDirette) scrivi(sessione().sd, ApriSD, ChiudiSD);
        else if (s == Scadenzario::ClientiRicevuteBancarie) scrivi(sessione().st, ApriST, ChiudiST);
        else scrivi(sessione().sf, ApriSF, ChiudiSF);
    }

    // The items of a schedule from `da` on, as the lists walk them.
    static std::vector<VoceScadenza> voci(Scadenzario s, const QString& da = QStringLiteral("00000000")) {
        // The default start, eight zeros, sorts before any date written as yyyymmdd, so the walk
        // begins with the earliest one.
        std::vector<VoceScadenza> v;
        EXPECT_FALSE(ScorriScadenze(s, da, [&](const VoceScadenza& x) {
            v.push_back(x);
            return true;
        }));
        return v;
    }
};

// The amount is given in whole cents, so 10001 stands for 100.01 euros. Dates are written
// yyyymmdd, and the invoice date is the same for every item built here.
inline VoceScadenza voce(const char* numero, const char* conto, qint64 centesimi, const char* scadenza,
                         const char* saldo = "", const char* tipo = "") {
    VoceScadenza v;
    v.numeroFattura = QLatin1String(numero);
    v.dataFattura = QStringLiteral("20240110");
    v.conto = QLatin1String(conto);
    v.importo = Importo::daCentesimi(centesimi).euro();
    v.dataScadenza = QLatin1String(scadenza);
    v.dataSaldo = QLatin1String(saldo);
    v.tipoPagamento = QLatin1String(tipo);
    return v;
}

}  // namespace plimo::prova
