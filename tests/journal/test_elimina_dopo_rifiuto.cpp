// A revision whose number (protocol) was refused as another document's: a mouse click on "&Elimina" offers the
// deletion as Alt+E does, instead of checking the number again, and the deletion takes the revised invoice only.
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"

#include "archive/apertura_archivi.h"
#include "journal/ui/finestra_fattura.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace plimo;
using namespace plimo::prova;

namespace {

// The application object is made before any window, and the company is prepared in cartella_ anew
// for each test. Both cases of the loop then share that company and servizi_.
class EliminaDopoRifiutoProva : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
    }
    static QString registra(const Registrazione& r) {
        const auto esito = ScriviRegistrazione(r);
        // Doesn't stop the test, as an ASSERT can't be used in a function that returns a value;
        // the count of register rows in the test catches a failed registration.
        EXPECT_EQ(esito.esito, EsitoScrittura::Registrata);
        return esito.numeroRegistrazione;
    }
    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(EliminaDopoRifiutoProva, AClickOnEliminaAfterTheNumbersRefusalOffersTheDeletion) {
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<FinestraFattura>()> crea;
        std::function<Registrazione(const char*)> documento;
        const char* campo;
        const char* messaggio;
        std::function<size_t()> righeRegistro;
    };
    const Caso casi[] = {
        {"sales", [] { return std::make_unique<mcfv2>(); },
         [](const char* n) { return FatturaVendita({RigaIva(Vendite, "22", 5000, 1100)}, n); }, "text2",
         "Fattura già registrata", [] { return TuttiIRecord(sessione().iv, ApriIV, ChiudiIV).size(); }},
        {"purchases", [] { return std::make_unique<MCFA2>(); },
         [](const char* n) { return FatturaAcquisto({RigaIva(Spese, "22", 5000, 1100)}, n); }, "text7",
         "Protocollo già registrato", [] { return TuttiIRecord(sessione().ia, ApriIA, ChiudiIA).size(); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString rivista = registra(c.documento("57"));
        const QString altra = registra(c.documento("58"));
        // One register row for each invoice. Each case counts its own register, sales or
        // purchases, so the invoice left by the first case doesn't alter the second's count.
        ASSERT_EQ(c.righeRegistro(), 2u);
        {
            const auto finestra = c.crea();
            ASSERT_TRUE(finestra->apriRevisione(rivista));
            BancoProva banco(*finestra, servizi_);
            // Emptied so that the messages can be counted from here: the refusal comes first, the
            // question second.
            servizi_.messaggi.clear();
            banco.scrivi(c.campo, "58").clicca("text4");
            ASSERT_EQ(banco.ultimoMessaggio(), c.messaggio);
            ASSERT_EQ(banco.fuoco(), banco.campo(c.campo));
            QCoreApplication::processEvents();

            // The answer is queued before the click, since the question is put while the click is
            // being handled.
            banco.rispondi({6}).clicca("command4");
            // Exactly two: a second check of the number would add another refusal or take the
            // question's place.
            ASSERT_EQ(servizi_.messaggi.size(), 2u) << banco.ultimoMessaggio().toStdString();
            EXPECT_EQ(servizi_.messaggi[1].testo, "Eliminare la registrazione?");
        }
        // The revised invoice is gone; the one holding the number stays whole.
        int rivistaRighe = 0, altraRighe = 0;
        for (const RecMC& l : RigheGiornaleScritte()) {
            rivistaRighe += l.numeroRegistrazione == rivista;
            altraRighe += l.numeroRegistrazione == altra;
        }
        EXPECT_EQ(rivistaRighe, 0);
        // An invoice with one taxable row makes three journal rows, so the other document is
        // whole.
        EXPECT_EQ(altraRighe, 3);
        EXPECT_EQ(c.righeRegistro(), 1u);
        EXPECT_TRUE(ContabilitaCoerente());
    }
}

}  // namespace
