// A company's year for the chart tests: the standard chart of a new company, the counter "conto" at 50, and
// helpers to add customers, suppliers and totals.
#pragma once

#include "valori_prova.h"
#include "cartella_prova.h"
#include "servizi_prova.h"

#include "accounts/registrazione_conto.h"
#include "archive/rapporto_errori.h"
#include "common/conti/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/sessione.h"

#include <gtest/gtest.h>

namespace plimo::prova {

// `natura` as the record keeps it (a text that names no nature too).
inline void scriviVoce(const QString& numero, const QString& descrizione, TipoConto tipo, const QString& natura,
                       const QString& mastro, const QString& conto, const QString& citta = {}) {
    auto& pc = sessione().pc;
    pc.r2 = RecPC{};
    pc.r2.descrizione = descrizione;
    pc.r2.tipoConto = TestoTipoConto(tipo);
    pc.r2.natura = natura;
    pc.r2.codiceMastro = mastro;
    pc.r2.codiceConto = conto;
    pc.r2.citta = citta;
    pc.r2.codiceCompleto = CodiceCompleto(tipo, numero, mastro, conto);
    ImpostaChiaviRicerca(pc.r2);
    ASSERT_EQ(pc.put(numero, PutInserisciOSostituisci), 0);
}

inline void scriviVoce(const QString& numero, const QString& descrizione, TipoConto tipo, NaturaConto natura,
                       const QString& mastro, const QString& conto, const QString& citta = {}) {
    scriviVoce(numero, descrizione, tipo, TestoNatura(natura), mastro, conto, citta);
}

inline void scriviTotali(const QString& numero, double iniziale, double dare, double avere) {
    auto& pc = sessione().pc;
    ASSERT_EQ(pc.trova(0, numero), 0);
    pc.r2 = pc.r;
    pc.r2.saldoIniziale = iniziale;
    pc.r2.progressivoDare = dare;
    pc.r2.progressivoAvere = avere;
    pc.r2.saldoFinale = iniziale + dare - avere;
    ASSERT_EQ(pc.put(numero, PutRiscrivi), 0);
}

// The standard chart of a new company.
inline void pianoStandard() {
    auto& pc = sessione().pc;
    for (const ContoPredefinito& c : ContiPredefiniti()) {
        pc.r2 = VocePredefinita(c);
        ASSERT_EQ(pc.put(QLatin1String(c.numero), PutInserisciOSostituisci), 0);
    }
    auto& pr = sessione().pr;
    pr.r2 = RecPR{};
    pr.r2.valore = 50;
    ASSERT_EQ(pr.put("conto", PutInserisciOSostituisci), 0);
}

// A new entry registered as the window does it, a refusal or failure reported; its number, empty when refused.
inline QString Registra(const NuovaVoce& voce) {
    QString numero;
    ControllaStato(RegistraVoce(voce, numero));
    return numero;
}

class ConPiano : public ::testing::Test {
protected:
    void SetUp() override {
        cartella.scegliAzienda();
        pianoStandard();
        sessione().param.r.completamentoAutomatico = 1;
        sessione().param.r.descrizioniRicerca = 30;
    }
    CartellaProva cartella;
    ServiziProva servizi;
};

}  // namespace plimo::prova
