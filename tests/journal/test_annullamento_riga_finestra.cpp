// The end of a cancellation of a single journal line: whatever the answer to the offer of the totals' rebuild,
// the focus ends on "&Annulla"; refused, the rebuild leaves the account totals as they were.
#include "banco_prova.h"
#include "giornale_prova.h"

#include "base/messaggio.h"
#include "journal/ui/annsr.h"

#include <QCoreApplication>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class AnnullamentoRigaFinestra : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        sessione().dataOdierna = QStringLiteral("03/04/2024");
    }
    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(AnnullamentoRigaFinestra, DopoLaCancellazioneIlFuocoSuAnnulla) {
    ScriviDueGiroconti();
    const double prima = LeggiConto(QStringLiteral("00058")).progressivoAvere;
    ASSERT_NE(prima, 50.0);  // what a rebuild after the first deletion would give
    const struct {
        const char* riga;
        int ricostruisci;  // the answer to the rebuild's offer
        double avere;      // the credit total of 00058 afterwards
    } casi[] = {{"00000002", risposta::No, prima}, {"00000004", risposta::Si, 0.0}};
    annsr finestra;
    BancoProva banco(finestra, servizi_);
    auto* lista = banco.campo<QListWidget>("List1");
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga);
        banco.scrivi("text1", "01012024").esci("text1");
        QCoreApplication::processEvents();
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->data(Qt::UserRole).toString() == QLatin1String(c.riga)) lista->setCurrentRow(i);
        const int righe = lista->count();
        banco.rispondi({risposta::Si, risposta::Si, c.ricostruisci}).premi("command2");
        EXPECT_TRUE(RigaGiornale(QLatin1String(c.riga)).conto.isEmpty());
        EXPECT_EQ(RigaGiornale(QStringLiteral("00000003")).conto, "00057");
        EXPECT_EQ(lista->count(), righe - 1);
        EXPECT_EQ(LeggiConto(QStringLiteral("00058")).progressivoAvere, c.avere);
        EXPECT_EQ(banco.fuoco(), banco.campo("command1"));
    }
}

}  // namespace
