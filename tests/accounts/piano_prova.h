// A company's year for the chart tests: the standard chart of a new company, the counter "conto" at 50, and
// helpers to add customers, suppliers and totals.
#pragma once

#include "cartella_prova.h"
#include "servizi_prova.h"

#include "accounts/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/sessione.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in the failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace plimo::prova {

inline void scriviVoce(const QString& numero, const QString& descrizione, const QString& tipo, const QString& natura,
                       const QString& mastro, const QString& conto, const QString& citta = {}) {
    auto& pc = sessione().pc;
    pc.r2 = RecPC{};
    pc.r2.descrizione = descrizione;
    pc.r2.tipoConto = tipo;
    pc.r2.natura = natura;
    pc.r2.codiceMastro = mastro;
    pc.r2.codiceConto = conto;
    pc.r2.citta = citta;
    pc.r2.codiceCompleto = tipo == TipoConto::Mastro ? numero + QStringLiteral("0000000000")
                           : tipo == TipoConto::Conto ? mastro + numero + QStringLiteral("00000")
                                                      : mastro + conto + numero;
    ImpostaChiaviRicerca(pc.r2);
    ASSERT_EQ(pc.put(numero, PutInserisciOSostituisci), 0);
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
    const QString p = NaturaConto::Patrimoniale, e = NaturaConto::Economico;
    const QString m = TipoConto::Mastro, cc = TipoConto::Conto, s = TipoConto::Sottoconto;
    scriviVoce("00001", "Crediti", m, p, "00001", "");
    scriviVoce("00002", "Debiti", m, p, "00002", "");
    scriviVoce("00003", "Ricavi", m, e, "00003", "");
    scriviVoce("00004", "Costi", m, e, "00004", "");
    scriviVoce("00005", "Crediti clienti", cc, p, "00001", "00005");
    scriviVoce("00006", "Debiti verso fornitori", cc, p, "00002", "00006");
    scriviVoce("00008", "Imposta Valore Aggiunto", cc, p, "00002", "00008");
    scriviVoce("00009", "Ricavi diversi", cc, e, "00003", "00009");
    scriviVoce("00010", "Costi diversi", cc, e, "00004", "00010");
    scriviVoce("00011", "Iva acquisti", s, p, "00002", "00008");
    scriviVoce("00012", "Iva vendite", s, p, "00002", "00008");
    scriviVoce("00013", "Iva corrispettivi", s, p, "00002", "00008");
    scriviVoce("00014", "Iva indetraibile", s, p, "00002", "00008");
    scriviVoce("00015", "Abbuoni su acquisti", s, e, "00003", "00009");
    scriviVoce("00020", "Abbuoni su vendite", s, e, "00004", "00010");
    scriviVoce("00025", "Iva ad esigibilità differita", s, p, "00002", "00008");
    scriviVoce("00026", "Iva a detraibilità differita", s, p, "00002", "00008");
    auto& pr = sessione().pr;
    pr.r2 = RecPR{};
    pr.r2.valore = 50;
    ASSERT_EQ(pr.put("conto", PutInserisciOSostituisci), 0);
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
