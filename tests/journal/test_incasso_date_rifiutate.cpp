// Collections and payments, deposits and the collections and payments of deferred VAT handed a date typed in
// part or impossible: the checks refuse it with "La data inserita non è valida" and the focus on its field, the
// saves refuse it before anything is written, and the untouched dates beside it keep their meaning (an untouched
// document date is the registration's, an untouched row date names no date).
#include "guasti_prova.h"
#include "incasso_differito_prova.h"
#include "prima_nota_prova.h"
#include "valori_prova.h"

#include "common/posting/esito.h"
#include "journal/incasso_fatture.h"
#include "journal/incasso_iva_differita.h"
#include "servizi_prova.h"

#include <gtest/gtest.h>
#include <functional>

using namespace plimo;
using namespace plimo::prova;

namespace {

const QString NonValida = QStringLiteral("La data inserita non è valida");

class DateRifiutateIncasso : public ::testing::Test {
protected:
    void SetUp() override {
        PreparaAzienda(cartella_);
        ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 1, Rossi, QStringLiteral("100045"), QStringLiteral("20240215"),
                       10000, {});
        ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, 1, Bianchi, QStringLiteral("F-1"), QStringLiteral("20240215"),
                       10000, {});
    }

    // Invoice 45 (F-1) of 15/01/2024 collected (paid) whole on 20/03/2024, the document date left untouched.
    static Incasso Modulo(LatoIncasso lato) {
        const bool clienti = lato == LatoIncasso::Clienti;
        Incasso in;
        in.lato = lato;
        in.dataRegistrazione = QStringLiteral("20/03/2024");
        in.numeroDocumento = QStringLiteral("7");
        in.dataDocumento = QStringLiteral("__/__/2024");
        in.descrizione = QLatin1String(RegoleDi(lato).descrizione);
        in.parte = clienti ? QStringLiteral("Rossi Mario") : QStringLiteral("Bianchi srl");
        in.importo = C(10000);
        in.contropartita = QStringLiteral("Cassa");
        in.righe = {{clienti ? QStringLiteral("45") : QStringLiteral("F-1"), QStringLiteral("15/01/2024"), true, C(10000),
                     {}, QStringLiteral("15/02/2024"), {}},
                    {{}, QStringLiteral("__/__/____"), false, {}, {}, QStringLiteral("__/__/2024"), {}}};
        return in;
    }

    // A deposit of 30,00 on the party's due date, 70,00 left open until 31/10/2024.
    static Acconto Deposito(LatoIncasso lato) {
        Acconto a;
        a.lato = lato;
        a.dataRegistrazione = QStringLiteral("20/03/2024");
        a.numeroDocumento = QStringLiteral("12");
        a.dataDocumento = QStringLiteral("__/__/2024");
        a.descrizione = QStringLiteral("Acconto");
        a.parte = lato == LatoIncasso::Clienti ? QStringLiteral("Rossi Mario") : QStringLiteral("Bianchi srl");
        a.importo = C(3000);
        a.contropartita = QStringLiteral("Cassa");
        a.scadenza = QStringLiteral("00000001");
        EXPECT_EQ(LeggiScadenza(lato, a.scadenza, a.letta), Lettura::Trovato);
        a.nuovaScadenza = QStringLiteral("31/10/2024");
        return a;
    }

    // The save as its window makes it, refused with the date's message and nothing written.
    template <class F>
    void RifiutataSenzaScrivere(F&& salva) {
        const std::string prima = IstantaneaCartella(cartella_.percorso());
        servizi_.messaggi.clear();
        const EsitoRegistrazione esito = salva();
        RiportaRegistrazione(esito);
        EXPECT_EQ(esito.esito, EsitoScrittura::Errore);
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, NonValida);
        EXPECT_EQ(IstantaneaCartella(cartella_.percorso()), prima);
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

// Each date of the form typed in part or impossible, alone: the checks name it first, before the empty party and
// counterpart, and the document date is not replaced by the registration's; the save refuses it too.
TEST_F(DateRifiutateIncasso, ACollectionOrPaymentRefusesADateInPartWhereverItStands) {
    struct Caso {
        const char* nome;
        std::function<void(Incasso&)> cambia;
        CampoIncasso campo;
        int riga;
    };
    const Caso casi[] = {
        {"registration date in part", [](Incasso& in) { in.dataRegistrazione = QStringLiteral("2_/03/2024"); },
         CampoIncasso::DataRegistrazione, -1},
        {"registration date untouched", [](Incasso& in) { in.dataRegistrazione = QStringLiteral("__/__/2024"); },
         CampoIncasso::DataRegistrazione, -1},
        {"document date in part", [](Incasso& in) { in.dataDocumento = QStringLiteral("1_/__/2024"); },
         CampoIncasso::DataDocumento, -1},
        {"document date impossible", [](Incasso& in) { in.dataDocumento = QStringLiteral("30/02/2024"); },
         CampoIncasso::DataDocumento, -1},
        {"invoice date in part", [](Incasso& in) { in.righe[0].dataFattura = QStringLiteral("15/__/2024"); },
         CampoIncasso::DataFattura, 0},
        {"invoice date of a row without amount", [](Incasso& in) { in.righe[1].dataFattura = QStringLiteral("__/01/2024"); },
         CampoIncasso::DataFattura, 1},
        {"due date in part", [](Incasso& in) { in.righe[0].dataScadenza = QStringLiteral("15/02/20__"); },
         CampoIncasso::DataScadenza, 0},
    };
    for (const LatoIncasso lato : {LatoIncasso::Clienti, LatoIncasso::Fornitori}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.nome);
            Incasso in = Modulo(lato);
            c.cambia(in);
            in.parte.clear();
            in.contropartita.clear();
            const QString documento = in.dataDocumento;
            servizi_.messaggi.clear();
            const ControlloIncasso esito = ControllaIncasso(in);
            EXPECT_FALSE(esito.valido);
            ASSERT_EQ(servizi_.messaggi.size(), 1u);
            EXPECT_EQ(servizi_.messaggi[0].testo, NonValida);
            EXPECT_EQ(servizi_.messaggi[0].titolo, "Errore");
            EXPECT_EQ(esito.campo, c.campo);
            EXPECT_EQ(esito.riga, c.riga);
            EXPECT_EQ(in.dataDocumento, documento);

            Incasso salvato = Modulo(lato);
            c.cambia(salvato);
            RifiutataSenzaScrivere([&] { return RegistraIncasso(salvato); });
        }
        // The neighbours: the untouched document date takes the registration's, the untouched row dates name none,
        // and the row's whole invoice date is in its open-item reference.
        Incasso in = Modulo(lato);
        ASSERT_TRUE(ControllaIncasso(in).valido);
        EXPECT_EQ(in.dataDocumento, "20/03/2024");
        const EsitoRegistrazione esito = RegistraIncasso(in);
        ASSERT_EQ(esito.esito, EsitoScrittura::Registrata);
        const std::vector<RecMC> righe = RigheGiornaleScritte();
        ASSERT_GE(righe.size(), 2u);
        const RecMC& parte = righe.back();
        EXPECT_EQ(parte.dataDocumento, "20240320");
        EXPECT_EQ(parte.riferimentoPartita, lato == LatoIncasso::Clienti ? Rossi + "20240115000045" : Bianchi + "20240115F-1");
    }
    EXPECT_TRUE(ContabilitaCoerente());
}

// A deposit: its registration, document and new due dates, each in part, are refused by the checks and by the save,
// and the due date chosen stays as it was.
TEST_F(DateRifiutateIncasso, ADepositRefusesADateInPartAndLeavesItsDueDate) {
    struct Caso {
        const char* nome;
        std::function<void(Acconto&)> cambia;
        CampoAcconto campo;
    };
    const Caso casi[] = {
        {"registration date", [](Acconto& a) { a.dataRegistrazione = QStringLiteral("20/__/2024"); },
         CampoAcconto::DataRegistrazione},
        // The registration date is asked for whole: its untouched mask is no date, as the document date's is.
        {"registration date left untouched", [](Acconto& a) { a.dataRegistrazione = QStringLiteral("__/__/2024"); },
         CampoAcconto::DataRegistrazione},
        {"document date", [](Acconto& a) { a.dataDocumento = QStringLiteral("1_/__/2024"); }, CampoAcconto::DataDocumento},
        {"new due date", [](Acconto& a) { a.nuovaScadenza = QStringLiteral("31/1_/2024"); }, CampoAcconto::NuovaScadenza},
    };
    for (const LatoIncasso lato : {LatoIncasso::Clienti, LatoIncasso::Fornitori}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.nome);
            Acconto a = Deposito(lato);
            c.cambia(a);
            const QString documento = a.dataDocumento;
            servizi_.messaggi.clear();
            const ControlloAcconto esito = ControllaAcconto(a);
            EXPECT_FALSE(esito.valido);
            ASSERT_EQ(servizi_.messaggi.size(), 1u);
            EXPECT_EQ(servizi_.messaggi[0].testo, NonValida);
            EXPECT_EQ(esito.campo, c.campo);
            if (c.campo != CampoAcconto::NuovaScadenza) {
                EXPECT_EQ(a.dataDocumento, documento);
            }

            Acconto salvato = Deposito(lato);
            ASSERT_TRUE(ControllaAcconto(salvato).valido);
            c.cambia(salvato);
            RifiutataSenzaScrivere([&] { return RegistraAcconto(salvato); });
        }
        Acconto a = Deposito(lato);
        ASSERT_TRUE(ControllaAcconto(a).valido);
        EXPECT_EQ(a.dataDocumento, "20/03/2024");
        ASSERT_EQ(RegistraAcconto(a).esito, EsitoScrittura::Registrata);
    }
    EXPECT_EQ(TuttiIRecord(sessione().sd, ApriSD, ChiudiSD).front().dataScadenza, "20241031");
    EXPECT_EQ(TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).front().dataScadenza, "20241031");
    EXPECT_TRUE(ContabilitaCoerente());
}

// The collection (payment) of deferred VAT: a document date in part is refused as the field refuses it, not asked
// for as missing; the save takes whole dates only, and the items stay open.
TEST_F(DateRifiutateIncasso, ADeferredVatCollectionRefusesADateInPartAndLeavesItsItemsOpen) {
    ScriviVoceIva(sessione().is, ApriIS, ChiudiIS, 1, QStringLiteral("00012"), QStringLiteral("20240110"), 2200, {}, Rossi);
    ScriviVoceIva(sessione().if_, ApriIF, ChiudiIF, 1, QStringLiteral("A/7"), QStringLiteral("20240110"), 2200, {}, Bianchi);
    for (const LatoIncasso lato : {LatoIncasso::Clienti, LatoIncasso::Fornitori}) {
        const QString conto = lato == LatoIncasso::Clienti ? Rossi : Bianchi;
        const auto modulo = [&] { return IncassoDifferitoDi(lato, conto); };
        IncassoDifferito in = modulo();
        ASSERT_EQ(in.voci.size(), 1u);
        in.dataDocumento = QStringLiteral("1_/__/2024");
        in.contropartita.clear();
        servizi_.messaggi.clear();
        const ControlloIncassoDifferito esito = ControllaIncassoDifferito(in);
        EXPECT_FALSE(esito.valido);
        EXPECT_EQ(esito.campo, CampoIncassoDifferito::DataDocumento);
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, NonValida);

        for (const auto& [registrazione, documento] : {std::pair{"20/02/2024", "1_/__/2024"}, std::pair{"2_/02/2024", "19/02/2024"},
                                                       std::pair{"20/02/2024", "__/__/2024"}}) {
            SCOPED_TRACE(std::string(registrazione) + " " + documento);
            IncassoDifferito salvato = modulo();
            salvato.dataRegistrazione = QLatin1String(registrazione);
            salvato.dataDocumento = QLatin1String(documento);
            RifiutataSenzaScrivere([&] { return RegistraIncassoDifferito(salvato); });
        }
        ASSERT_EQ(RegistraIncassoDifferito(modulo()).esito, EsitoScrittura::Registrata);
    }
    EXPECT_EQ(TuttiIRecord(sessione().is, ApriIS, ChiudiIS).front().dataIncasso, "20240220");
    EXPECT_EQ(TuttiIRecord(sessione().if_, ApriIF, ChiudiIF).front().dataIncasso, "20240220");
    EXPECT_TRUE(ContabilitaCoerente());
}

}  // namespace
