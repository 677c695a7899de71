// The chart's rules: kinds as the record keeps them, complete codes, search keys and postable entries.
#include "common/conti/regole_conti.h"

#include <gtest/gtest.h>

using namespace plimo;

TEST(RegoleConti, TipiCodiciChiaviEVociPostabili) {
    struct Caso {
        TipoConto tipo;
        const char *testo, *completo, *ricercaTipo, *ricercaGruppo;
        bool postabile;
    };
    const Caso casi[] = {
        {TipoConto::Mastro, "m", "000510000000000", "xCassa", "ssCassa", false},
        {TipoConto::Conto, "cc", "000010005100000", "xCassa", "ssCassa", false},
        {TipoConto::Sottoconto, "s", "000010000200051", "sCassa", "ssCassa", true},
        {TipoConto::Cliente, "c", "000010000200051", "cCassa", "cfCassa", true},
        {TipoConto::Fornitore, "f", "000010000200051", "fCassa", "cfCassa", true},
        {TipoConto::Agente, "ag", "000010000200051", "fCassa", "cfCassa", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(TestoTipoConto(c.tipo), c.testo);
        EXPECT_EQ(TipoContoDaTesto(c.testo), c.tipo);
        // The first code is the entry's own and follows the codes above it, five digits each: a
        // Mastro gives 00051 and ten zeros, a Conto 00001, 00051 and five zeros, the other kinds
        // 00001, 00002, 00051.
        EXPECT_EQ(CodiceCompleto(c.tipo, "00051", "00001", "00002"), c.completo);
        RecPC voce;
        voce.tipoConto = c.testo;
        voce.descrizione = "Cassa";
        // Both search keys are built from the kind and the description, so these two fields must
        // be filled before the call.
        ImpostaChiaviRicerca(voce);
        EXPECT_EQ(voce.ricercaTipo, c.ricercaTipo);
        EXPECT_EQ(voce.ricercaGruppo, c.ricercaGruppo);
        EXPECT_EQ(VocePostabile(voce.tipoConto), c.postabile);
    }
    // A text that names no kind converts to a result that tests false, not to some default kind.
    EXPECT_FALSE(TipoContoDaTesto("x"));
    EXPECT_FALSE(VocePostabile(QString()));
    EXPECT_EQ(NaturaDaTesto("e"), NaturaConto::Economico);
    EXPECT_FALSE(NaturaDaTesto(""));
}
