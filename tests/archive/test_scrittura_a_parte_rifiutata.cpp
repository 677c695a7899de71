// A put made apart prepared again for a handle not open or a mode not valid: refused, and it keeps nothing of the
// put prepared before it, so that a run writes nothing anywhere.
#include "archive/record_manager.h"
#include "archive/stato.h"
#include "cartella_prova.h"

#include <gtest/gtest.h>

using namespace plimo;

TEST(ScritturaAParteRifiutata, APutRefusedAtItsPreparationWritesNothing) {
    prova::CartellaProva cartella;
    const auto yy = NomeArchivio::installazione(cartella.percorso(), QStringLiteral("yy"));
    ASSERT_EQ(VmxCreate(yy, 8, 0, QStringLiteral("$")), 0);
    Handle h = 0;
    ASSERT_EQ(VmxOpen(yy, h), 0);
    struct Caso {
        Handle handle;
        int modo;
        int atteso;
    };
    const Caso casi[] = {{h + 1000, PutInserisciOSostituisci, stato::HandleNonValido},
                         {h, 3, stato::RecordNonValido},
                         {h, -1, stato::RecordNonValido}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modo);
        PutAParte put;
        ASSERT_EQ(put.prepara(h, QStringLiteral("pagina"), PutInserisciOSostituisci), stato::Ok);
        EXPECT_EQ(put.prepara(c.handle, QStringLiteral("pagina"), c.modo), c.atteso);
        EXPECT_EQ(put.esegui(Valori{QStringLiteral("scritta")}), stato::HandleNonValido);
        QString chiave = QStringLiteral("pagina"), nome;
        Valori r;
        EXPECT_NE(VmxGet(h, 0, GetTrova, chiave, nome, r), stato::Ok);
    }
    // The neighbour that stays: prepared again as it should be, the put writes.
    PutAParte put;
    ASSERT_EQ(put.prepara(h, QStringLiteral("pagina"), PutInserisciOSostituisci), stato::Ok);
    ASSERT_EQ(put.esegui(Valori{QStringLiteral("scritta")}), stato::Ok);
    QString chiave = QStringLiteral("pagina"), nome;
    Valori r;
    ASSERT_EQ(VmxGet(h, 0, GetTrova, chiave, nome, r), stato::Ok);
    EXPECT_EQ(std::get<QString>(r.at(0)), "scritta");
    VmxClose(h);
    ChiudiGestoreArchivi();
}
