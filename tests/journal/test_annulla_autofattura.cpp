// The self-invoice window after a refused protocol or self-invoice number: a mouse click on "&Annulla" closes
// the window as Alt+A does, instead of checking the field again and taking the focus back.
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"

#include "journal/ui/finestra_autofattura.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class AnnullaAutofatturaProva : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        // Protocol 9 of purchase register 1 and self-invoice 123 of sales register 2 are taken.
        ASSERT_FALSE(ApriIV());
        sessione().iv.r2 = RecIV{};
        sessione().iv.r2.chiaveRegistroNumero = QStringLiteral("200123");
        ASSERT_EQ(sessione().iv.put(QStringLiteral(" 1"), PutSoloInserimento), 0);
        ChiudiIV();
        ASSERT_FALSE(ApriIA());
        sessione().ia.r2 = RecIA{};
        sessione().ia.r2.chiaveRegistroProtocollo = QStringLiteral("100009");
        ASSERT_EQ(sessione().ia.put(QStringLiteral(" 1"), PutSoloInserimento), 0);
        ChiudiIA();
    }
    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(AnnullaAutofatturaProva, AClickOnAnnullaAfterARefusalClosesTheWindow) {
    struct Caso {
        const char* campo;
        const char* valore;
        const char* messaggio;
    };
    const Caso casi[] = {{"text7", "9", "Protocollo già registrato"}, {"text2x", "123", "Fattura già registrata"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.campo);
        MCINTRAXX finestra;
        BancoProva banco(finestra, servizi_);
        banco.scrivi("text1", "20012024").esci("text1");
        servizi_.messaggi.clear();
        banco.scrivi(c.campo, c.valore).clicca("text5");
        ASSERT_EQ(banco.ultimoMessaggio(), c.messaggio);
        ASSERT_EQ(banco.fuoco(), banco.campo(c.campo));
        QCoreApplication::processEvents();

        banco.clicca("command4");
        EXPECT_FALSE(finestra.isVisible());
        EXPECT_EQ(servizi_.messaggi.size(), 1u) << banco.ultimoMessaggio().toStdString();
    }
}

}  // namespace
