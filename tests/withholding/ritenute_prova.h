// A company's year 2013 with two suppliers and a customer, for the withholding-tax tests.
#pragma once

#include "../accounts/piano_prova.h"

#include "banco_prova.h"

#include "withholding/ritenuta.h"

namespace plimo::prova {

// Prepares company AB with its chart of accounts and a session dated 15/06/2013, then offers
// entries ready to be saved. The tests either type into the windows or call treRegistrazioni
// first, which builds its entries with dati and stores them through ScriviRitenuta.
class ConRitenute : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        cartella.scegliAzienda(QStringLiteral("AB"), QStringLiteral("2013"));
        pianoStandard();
        Sessione& s = sessione();
        s.dataOdierna = QStringLiteral("15/06/2013");
        s.inizioAnno = QStringLiteral("01/01/2013");
        s.mascheraDataAnno = QStringLiteral("__/__/2013");
        s.param.r.completamentoAutomatico = 1;
        s.param.r.descrizioniRicerca = 30;
        scriviVoce("00101", "Rossi Mario", TipoConto::Fornitore, NaturaConto::Patrimoniale, "00002", "00006", "Roma");
        scriviVoce("00102", "Bianchi Luca", TipoConto::Agente, NaturaConto::Patrimoniale, "00002", "00006", "Pisa");
        scriviVoce("00103", "Verdi Spa", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005", "Bari");
    }

    // Amounts are in cents and the rate is fixed at 20. The withholding must be computed before
    // the sum paid, which uses it: 333,33 gives 66,67, and with 50 not subject the sum paid is
    // 333,33 + 50 - 66,67 = 316,66.
    static DatiRitenuta dati(const char* data, const char* fornitore, qint64 imponibile, qint64 nonSoggetto = 0,
                             const char* causale = "") {
        DatiRitenuta d;
        d.data = QString::fromUtf8(data);
        d.fornitore = QString::fromUtf8(fornitore);
        d.imponibile = Importo::daCentesimi(imponibile);
        d.nonSoggetto = Importo::daCentesimi(nonSoggetto);
        d.aliquota = 20;
        d.ritenuta = CalcolaRitenuta(d.aliquota, d.imponibile.euro());
        d.corrisposto = *CalcolaCorrisposto(d.imponibile, d.nonSoggetto, d.ritenuta);
        d.causale = QString::fromUtf8(causale);
        return d;
    }

    // The three saves of the fixture: Bianchi 100 + 50, Rossi 1.000, Rossi 333,33 + 50.
    void treRegistrazioni() {
        // Saved in date order; the withholdings are 20, 200 and 66,67, in total 286,67. A failed
        // assertion leaves only this helper, not the test that called it.
        for (const DatiRitenuta& d : {dati("01/02/2013", "Bianchi Luca", 10000, 5000, "Provvigioni"),
                                      dati("15/03/2013", "Rossi Mario", 100000, 0, "Consulenza & C"),
                                      dati("10/06/2013", "Rossi Mario", 33333, 5000, "Saldo")})
            ASSERT_EQ(ScriviRitenuta(d).esito, EsitoRitenuta::Registrata);
    }

    CartellaProva cartella;
    ServiziProva servizi;
};

}  // namespace plimo::prova
