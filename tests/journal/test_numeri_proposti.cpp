// The number a window proposes from its register's counter when the counter has reached the last number the
// register keeps (99999): the proposal is shown whole, never cut to the five characters of its field; leaving the
// field does not take the cut number for one already registered; and "&Registra" is refused with the engine's
// message, nothing written - in every window that proposes a protocol or a receipts number.
#include "../posting/registrazioni_prova.h"
#include "azienda_giornale_prova.h"
#include "banco_prova.h"
#include "foto_cartella.h"

#include "journal/ui/finestra_autofattura.h"
#include "journal/ui/finestra_fattura.h"

#include <QCoreApplication>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class NumeriPropostiProva : public AziendaGiornale {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        preparaAzienda();
    }
};

// A registration of register 1 holding number 10000 (protocol or receipts number): what the counter + 1 becomes
// when it is cut to five characters.
Registrazione NumeroTagliato(bool corrispettivo) {
    if (!corrispettivo) return FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200)}, "10000");
    Registrazione r;
    r.tipoOperazione = QStringLiteral("co");
    r.dataRegistrazione = QStringLiteral("10/03/2024");
    r.numeroDocumento = QStringLiteral("10000");
    r.registroIva = QStringLiteral("1");
    r.descrizione = QStringLiteral("Corrispettivo");
    r.conto = Cassa;
    r.righe = {RigaIva(Vendite, "22", 10000, 2200)};
    r.totale = Totale(r);
    return r;
}

void RigaAl(BancoProva& banco, int i, const char* conto, const char* imponibile, const char* codice) {
    const QString n = QStringLiteral("(%1)").arg(i);
    banco.scrivi("controp" + n, conto).esci("controp" + n);
    banco.scrivi("imponibile" + n, imponibile).esci("imponibile" + n);
    banco.scrivi("codiva" + n, codice).esci("codiva" + n);
}

// The purchase header up to the description, the protocol then entered with Tab from the description.
void AcquistoFinoAlProtocollo(BancoProva& banco) {
    banco.scrivi("text1", "20032024").esci("text1");
    banco.scrivi("text2", "A/1");
    banco.scrivi("text3", "18032024").esci("text3");
}

TEST_F(NumeriPropostiProva, ACounterAtTheRegistersLastNumberIsProposedWholeAndRefusedByTheSave) {
    struct Caso {
        const char* finestra;
        std::function<std::unique_ptr<QWidget>()> crea;
        const char* contatore;
        const char* campo;   // the field that proposes
        const char* primo;   // the field the user tabs from into it
        std::function<void(BancoProva&)> prima;  // what the user types before
        std::function<void(BancoProva&)> dopo;   // and after
        const char* messaggio;
    };
    const auto fornitore = [](BancoProva& banco) {
        banco.scrivi("text5", "Bianchi srl").esci("text5");
        RigaAl(banco, 0, "Spese varie", "100", "22");
    };
    const auto autofattura = [&](BancoProva& banco) {
        fornitore(banco);
        banco.scrivi("text2x", "5").esci("text2x");
        banco.scrivi("text5x", "Neri Luca").esci("text5x");
    };
    const Caso casi[] = {
        {"MCFA", [] { return std::make_unique<MCFA>(); }, "prot1", "text7", "text4", AcquistoFinoAlProtocollo, fornitore,
         "Il numero di protocollo non è valido"},
        {"mcca", [] { return std::make_unique<mcca>(); }, "prot1", "text7", "text4", AcquistoFinoAlProtocollo,
         [&](BancoProva& banco) {
             banco.scrivi("Text8", "F15");
             banco.scrivi("text9", "10032024").esci("text9");
             fornitore(banco);
         },
         "Il numero di protocollo non è valido"},
        {"mcco", [] { return std::make_unique<mcco>(); }, "co1", "text2", "Text7",
         [](BancoProva& banco) { banco.scrivi("text1", "20032024").esci("text1"); },
         [](BancoProva& banco) {
             banco.scrivi("text5", "Cassa").esci("text5");
             RigaAl(banco, 0, "Vendite merci", "100", "22");
         },
         "Il numero di documento non è valido"},
        {"MCREVERSEXX", [] { return std::make_unique<MCREVERSEXX>(); }, "prot1", "text7", "text4",
         AcquistoFinoAlProtocollo,
         [&](BancoProva& banco) {
             autofattura(banco);
             banco.scrivi("controp(1)", "Vendite merci").esci("controp(1)");
             banco.scrivi("codiva(1)", "22").esci("codiva(1)");
         },
         "Il numero di protocollo non è valido"},
        {"MCINTRAXX", [] { return std::make_unique<MCINTRAXX>(); }, "prot1", "text7", "text4", AcquistoFinoAlProtocollo,
         [&](BancoProva& banco) {
             autofattura(banco);
             banco.scrivi("controp(6)", "Vendite merci").esci("controp(6)");
             banco.scrivi("codiva(6)", "22").esci("codiva(6)");
         },
         "Il numero di protocollo non è valido"},
    };
    bool registrati[2] = {false, false};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        const bool corrispettivo = QByteArray(c.contatore).startsWith("co");
        // Number 10000 taken in register 1, the counter at 99999.
        if (!registrati[corrispettivo]) {
            const EsitoRegistrazione scritta = ScriviRegistrazione(NumeroTagliato(corrispettivo));
            ASSERT_EQ(scritta.esito, EsitoScrittura::Registrata) << scritta.errore.testo.toStdString();
            registrati[corrispettivo] = true;
        }
        contatore(c.contatore, 99999);
        const std::size_t righe = RigheGiornaleScritte().size();

        const auto finestra = c.crea();
        BancoProva banco(*finestra, servizi);
        c.prima(banco);
        EXPECT_EQ(banco.tab(QLatin1String(c.primo), 1), (QStringList{QLatin1String(c.primo), QLatin1String(c.campo)}));
        EXPECT_EQ(banco.testo(c.campo), "100000");
        banco.esci(c.campo);
        c.dopo(banco);
        EXPECT_EQ(banco.testo(c.campo), "100000");
        for (const MessaggioMostrato& m : servizi.messaggi) ADD_FAILURE() << m.testo.toStdString();

        const auto foto = FotoCartella(cartella.percorso());
        banco.premi("command1");
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(FileCambiati(foto, FotoCartella(cartella.percorso())), QStringList());
        EXPECT_EQ(RigheGiornaleScritte().size(), righe);
        EXPECT_EQ(valore(c.contatore), 99999);
        EXPECT_EQ(banco.testo(c.campo), "100000");  // what was refused stays in sight, whole
        servizi.messaggi.clear();
    }
    EXPECT_TRUE(ContabilitaCoerente());
}

}  // namespace
