// The keys of the invoice, credit-note and receipts windows and of their revisions: each window's own Tab order
// through its header, its rows and its buttons; Enter in a field of a revision presses no button (no "&Elimina"
// drawn as the default, no question about deleting), while Enter on the focused "&Elimina" still asks; Backspace
// in the description of a customer's note, of the receipts and of the invoice with deferred VAT proposes nothing,
// where the supplier's note proposes again.
#include "documenti_fattura_prova.h"

#include "common/controlli/memorie.h"
#include "common/ui/registro_finestre.h"
#include "journal/ui/AMC.h"
#include "journal/ui/finestra_fattura.h"
#include "journal/ui/finestra_revisione.h"

#include <QPushButton>

#include <functional>
#include <memory>
#include <map>

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class TastiFinestreFattura : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
    }

    // One document of each kind with a revision window, by the kind's code: "fa", "fv", "ca", "cv", "co".
    std::map<QString, QString> registraDocumenti() {
        std::map<QString, QString> numeri;
        for (const char* tipo : {"fa", "fv", "ca", "cv", "co"}) {
            Registrazione r = DocumentoFatturaProva(QLatin1String(tipo));
            if (r.tipoOperazione == QLatin1String("ca")) r.protocollo = QStringLiteral("43");  // beside the invoice's
            if (r.tipoOperazione == QLatin1String("cv")) r.numeroDocumento = QStringLiteral("9");
            const EsitoRegistrazione scritta = ScriviRegistrazione(r);
            EXPECT_EQ(scritta.esito, EsitoScrittura::Registrata) << tipo;
            numeri[QLatin1String(tipo)] = scritta.numeroRegistrazione;
        }
        return numeri;
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

// Each revision opened from the journal revision, as the user does, stands in a dialog of its own: Enter in its
// registration date or in a row presses nothing and asks nothing, and no button is drawn as the default; in the
// register, which takes digits only, it is refused with a beep; Enter on the focused "&Elimina" asks, and No keeps
// the registration.
TEST_F(TastiFinestreFattura, EnterInAFieldOfARevisionPressesNoButton) {
    const std::map<QString, QString> numeri = registraDocumenti();
    const size_t linee = RigheGiornaleScritte().size();
    struct Caso {
        const char* finestra;
        const char* documento;
        FabbricaFinestra crea;
        const char* registro;  // the register's field
    };
    const Caso casi[] = {{"MCFA2", "fa", &CreaRevisione<MCFA2>, "Text8"},
                         {"mcfv2", "fv", &CreaRevisione<mcfv2>, "text7"},
                         {"mcca2", "ca", &CreaRevisione<mcca2>, "Text10"},
                         {"mccv2", "cv", &CreaRevisione<mccv2>, "Text9"},
                         {"mcco2", "co", &CreaRevisione<mcco2>, "Text7"}};
    RegistroFinestre& registro = RegistroFinestre::istanza();
    registro.impostaModaleSenzaAttesa(true);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        const QString nome = QLatin1String(c.finestra);
        registro.registra(nome, c.crea);
        AMC amc;
        BancoProva elenco(amc, servizi_);
        ApriDallElenco(elenco, numeri.at(QLatin1String(c.documento)));
        QWidget* finestra = registro.finestra(nome);
        ASSERT_NE(finestra, nullptr);
        QCoreApplication::processEvents();
        for (const QPushButton* p : finestra->window()->findChildren<QPushButton*>())
            EXPECT_FALSE(p->isDefault()) << p->objectName().toStdString();
        BancoProva banco(*finestra, servizi_);
        servizi_.messaggi.clear();
        for (const char* campo : {"text1", "controp(0)"}) {
            banco.campo(QLatin1String(campo))->setFocus(Qt::TabFocusReason);
            banco.tasto(QLatin1String(campo), Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_TRUE(servizi_.messaggi.empty()) << campo << ": " << servizi_.messaggi.front().testo.toStdString();
            ASSERT_EQ(registro.finestra(nome), finestra) << campo;
        }
        EXPECT_EQ(RigheGiornaleScritte().size(), linee);
        // The register takes digits only: Enter there is refused with a beep, as any other key.
        const int beep = servizi_.beep_;
        banco.campo(QLatin1String(c.registro))->setFocus(Qt::TabFocusReason);
        banco.tasto(QLatin1String(c.registro), Qt::Key_Return);
        EXPECT_EQ(servizi_.beep_, beep + 1);
        EXPECT_TRUE(servizi_.messaggi.empty());
        EXPECT_EQ(banco.testo(QLatin1String(c.registro)), "1");

        banco.campo("command4")->setFocus(Qt::TabFocusReason);
        banco.rispondi({7}).tasto("command4", Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, "Eliminare la registrazione?");
        EXPECT_EQ(registro.finestra(nome), finestra);
        EXPECT_EQ(RigheGiornaleScritte().size(), linee);
        ChiudiFinestra(finestra);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        registro.rimuovi(nome);
    }
    registro.impostaModaleSenzaAttesa(false);
    EXPECT_TRUE(ContabilitaCoerente());
}

// Completion on, "Nota credito Rossi" remembered, "Nota credito R" typed: Backspace takes the "R" away. The
// customer's note, the receipts and the invoice with deferred VAT leave it so; the supplier's note looks the
// memory up again and proposes the description anew, its tail selected.
TEST_F(TastiFinestreFattura, BackspaceInTheDescriptionProposesOnlyWhereTheWindowLooksTheMemoryUp) {
    sessione().param.r.completamentoAutomatico = 1;
    ASSERT_FALSE(MemorizzaDescrizione(QStringLiteral("Nota credito Rossi")));
    struct Caso {
        const char* finestra;
        std::function<std::unique_ptr<FinestraFattura>()> crea;
        bool propone;
    };
    const Caso casi[] = {
        {"mccv", [] { return std::make_unique<mccv>(); }, false},
        {"mcco", [] { return std::make_unique<mcco>(); }, false},
        {"mcfv5", [] { return std::make_unique<mcfv5>(); }, false},
        {"mcca", [] { return std::make_unique<mcca>(); }, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        const std::unique_ptr<FinestraFattura> finestra = c.crea();
        BancoProva banco(*finestra, servizi_);
        auto* descrizione = banco.campo<QLineEdit>("text4");
        descrizione->setFocus(Qt::TabFocusReason);
        descrizione->clear();
        banco.digita("text4", "Nota credito R");
        ASSERT_EQ(descrizione->text(), "Nota credito R");  // the proposal followed, its tail then typed
        descrizione->setCursorPosition(static_cast<int>(descrizione->text().size()));
        banco.tasto("text4", Qt::Key_Backspace);
        if (c.propone) {
            EXPECT_EQ(descrizione->text(), "Nota credito Rossi");
            EXPECT_EQ(descrizione->selectedText(), "Rossi");
        } else {
            EXPECT_EQ(descrizione->text(), "Nota credito ");
            EXPECT_FALSE(descrizione->hasSelectedText());
            EXPECT_EQ(descrizione->cursorPosition(), 13);
            // A character typed at the end is completed again.
            banco.digita("text4", "R");
            EXPECT_EQ(descrizione->text(), "Nota credito Rossi");
            EXPECT_EQ(descrizione->selectedText(), "ossi");
        }
    }
}

}  // namespace
