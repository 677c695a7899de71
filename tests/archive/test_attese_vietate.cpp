// Nothing waits for a person while this workstation holds what others wait on: a question, a chooser or a
// prompt asked inside a transaction (a write or a read one) or under a record lock is refused - not shown,
// answered as closed or cancelled, and the test fails; a message with OK alone waits for the transaction's end.
#include "cartella_prova.h"
#include "servizi_prova.h"

#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "base/messaggio.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace plimo::prova {
namespace {

// Counts the refusals instead of failing, so that the refusal itself can be looked at.
class ServiziCheContano : public ServiziProva {
public:
    void rifiuta(const QString& cosa) override { rifiutati.push_back(cosa); }
};

struct Richiesta {
    const char* nome;
    std::function<bool()> chiedi;  // true when the bound services gave the scripted answer
};

const Richiesta Richieste[] = {
    {"Yes/No", [] { return Messaggio("Continuare?", tipo_messaggio::SiNo, {}) == risposta::Si; }},
    {"question", [] { return Messaggio("Continuare?", tipo_messaggio::DomandaSiNo, {}) == risposta::Si; }},
    {"question, No first", [] { return Messaggio("Continuare?", tipo_messaggio::DomandaSiNoPredefinitoNo, {}) == risposta::Si; }},
    {"warning Yes/No", [] { return Messaggio("Continuare?", tipo_messaggio::AvvisoSiNoPredefinitoNo, {}) == risposta::Si; }},
    {"file to open", [] { return servizi().scegliFileDaAprire("Apri", {}, {}) == "scelto"; }},
    {"file to save", [] { return servizi().scegliFileDaSalvare("Salva", {}, {}) == "scelto"; }},
    {"folder", [] { return servizi().scegliCartella("Cartella", {}) == "scelto"; }},
    {"printer", [] { return servizi().scegliStampante({}) == "scelto"; }},
    {"text", [] {
         bool ok = false;
         return servizi().chiediTesto("Testo", "Testo", {}, ok) == "scelto" && ok;
     }},
    {"password", [] {
         bool ok = false;
         return servizi().chiediPassword("Password", "Password", ok) == "scelto" && ok;
     }},
    {"colour", [] {
         quint32 rgb = 0;
         return servizi().scegliColore(rgb) && rgb == 7;
     }},
    {"font", [] {
         CarattereScelto c;
         return servizi().scegliCarattere(c) && c.famiglia == "scelto";
     }},
};

void prepara(ServiziProva& s) {
    s.risposte = {risposta::Si};
    s.fileScelti = s.cartelleScelte = s.stampantiScelte = s.testiInseriti = {"scelto"};
    s.coloriScelti = {7};
    s.caratteriScelti = {CarattereScelto{"scelto"}};
    s.messaggi.clear();
}

TEST(AtteseVietate, DomandeSceltePromptRifiutatiSoloConQualcosaTrattenuto) {
    CartellaProva cartella;
    cartella.scegliAzienda();
    ServiziCheContano servizi;
    Handle altra = 0;
    ASSERT_EQ(VmxOpen(NomeArchivio::diAnno(cartella.percorso(), "2024", "AB", "pr"), altra), 0);
    struct Trattenuto {
        const char* nome;
        std::function<std::shared_ptr<void>()> prendi;  // what holds, let go when released
    };
    const Trattenuto trattenuti[] = {
        {"write transaction", [] { return std::make_shared<Transazione>(); }},
        {"read transaction", [] { return std::make_shared<TransazioneLettura>(); }},
        {"record lock", [&] {
             EXPECT_EQ(VmxLock(altra, "conto"), 0);
             return std::shared_ptr<void>(nullptr, [&](void*) { VmxUnlock(altra, "conto"); });
         }},
    };
    for (const Trattenuto& t : trattenuti) {
        SCOPED_TRACE(t.nome);
        for (const Richiesta& r : Richieste) {
            SCOPED_TRACE(r.nome);
            prepara(servizi);
            {
                const auto tenuto = t.prendi();
                EXPECT_FALSE(r.chiedi());
                EXPECT_EQ(servizi.rifiutati.size(), 1u);
                EXPECT_TRUE(servizi.messaggi.empty());
            }
            servizi.rifiutati.clear();
            // With nothing held the same request reaches the services.
            EXPECT_TRUE(r.chiedi());
            EXPECT_TRUE(servizi.rifiutati.empty());
        }
    }
    VmxClose(altra);

    // A message with OK alone waits for the transaction's end.
    prepara(servizi);
    {
        Transazione t;
        EXPECT_EQ(Messaggio("Fatto", tipo_messaggio::Informazione, {}), risposta::Ok);
        EXPECT_TRUE(servizi.messaggi.empty());
    }
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "Fatto");
    EXPECT_TRUE(servizi.rifiutati.empty());
}

TEST(AtteseVietate, IServiziDiProvaFallisconoIlTest) {
    EXPECT_NONFATAL_FAILURE(ServiziProva().rifiuta("domanda \"Continuare?\""), "Continuare?");
}

}  // namespace
}  // namespace plimo::prova
