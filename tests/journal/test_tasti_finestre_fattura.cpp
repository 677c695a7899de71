// The keys of the invoice, credit-note and receipts windows and of their revisions: each window's own Tab order
// through its header, its rows and its buttons; Enter in a field of a revision presses no button (no "&Elimina"
// drawn as the default, no question about deleting), while Enter on the focused "&Elimina" still asks; Backspace
// in the description of a customer's note, of the receipts and of the invoice with deferred VAT proposes nothing,
// where the supplier's note proposes again.
#include "documenti_fattura_prova.h"

#include "common/controlli/memorie.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/registro_finestre.h"
#include "journal/ui/AMC.h"
#include "journal/ui/MCMG.h"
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

// Tab pressed `passi` times from `primo` as a person fills the window: a date field that Tab brings to its empty
// date gets a date typed before Tab moves on (an empty reference date is refused). The names of the controls the
// focus stood on, `primo` first.
QStringList GiroDiTab(BancoProva& banco, QWidget& finestra, const QString& primo, int passi) {
    finestra.activateWindow();
    QCoreApplication::processEvents();
    if (QWidget* w = banco.campo(primo)) prova::MossaVerso(w, Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QStringList nomi{primo};
    for (int i = 0; i < passi; ++i) {
        QWidget* fuoco = finestra.focusWidget();
        if (!fuoco) break;
        if (auto* data = qobject_cast<CampoData*>(fuoco); data && (data->vuota() || data->testo().isEmpty()))
            banco.digita(data->objectName(), QStringLiteral("20032024"));
        PremiTab(finestra);
        nomi << (finestra.focusWidget() ? finestra.focusWidget()->objectName() : QString());
    }
    return nomi;
}

TEST_F(TastiFinestreFattura, EachWindowTabsInItsOwnOrderThroughTheHeaderTheRowsAndTheButtons) {
    const std::map<QString, QString> numeri = registraDocumenti();
    struct Caso {
        const char* finestra;
        std::function<std::unique_ptr<FinestraFattura>()> crea;
        const char* documento;  // a revision: the kind of the document it opens
        QStringList testata;    // from the registration date to the first row's VAT code
        QStringList coda;       // from the last row's VAT code on
    };
    const QStringList riga0{"controp(0)", "imponibile(0)", "codiva(0)"};
    const QStringList dopoRighe{"codiva(8)", "command1", "command2", "command3", "command4"};
    const Caso casi[] = {
        {"MCFA", [] { return std::make_unique<MCFA>(); }, nullptr,
         QStringList{"text1", "Text8", "text2", "text3", "text4", "text7", "text5", "Combo1", "Command5"} + riga0,
         {"codiva(15)", "command1", "command2", "command3", "command4"}},
        {"mcfv", [] { return std::make_unique<mcfv>(); }, nullptr,
         QStringList{"text1", "Text7", "text2", "text3", "text4", "text5"} + riga0, dopoRighe},
        {"mcfv5", [] { return std::make_unique<mcfv5>(); }, nullptr,
         QStringList{"text1", "Text7", "text2", "text3", "text4", "text5"} + riga0, dopoRighe},
        // The supplier's note: "&Annulla" first after the rows, then "&Registra".
        {"mcca", [] { return std::make_unique<mcca>(); }, nullptr,
         QStringList{"text1", "Text10", "text2", "text3", "text4", "text7", "Text8", "text9", "text5"} + riga0,
         {"codiva(8)", "command4", "command1", "command2", "command3"}},
        {"mccv", [] { return std::make_unique<mccv>(); }, nullptr,
         QStringList{"text1", "Text9", "text2", "text3", "text4", "text7", "Text8", "text5"} + riga0, dopoRighe},
        {"mcco", [] { return std::make_unique<mcco>(); }, nullptr,
         QStringList{"text1", "Text7", "text2", "text3", "text4", "text5"} + riga0,
         {"codiva(8)", "command1", "command4", "Check1"}},
        {"MCFA2", [] { return std::make_unique<MCFA2>(); }, "fa",
         QStringList{"text1", "Text8", "text2", "text3", "text4", "text7", "text5"} + riga0,
         {"codiva(15)", "command1", "command4", "Check2"}},
        {"mcfv2", [] { return std::make_unique<mcfv2>(); }, "fv",
         QStringList{"text1", "text7", "text2", "text3", "text4", "text5"} + riga0,
         {"codiva(8)", "command1", "command4", "Check2"}},
        {"mcca2", [] { return std::make_unique<mcca2>(); }, "ca",
         QStringList{"text1", "Text10", "text2", "text3", "text4", "text7", "Text8", "text9", "text5"} + riga0,
         {"codiva(8)", "command4", "command1", "Check2"}},
        // The customer's note's revision: the number before the register.
        {"mccv2", [] { return std::make_unique<mccv2>(); }, "cv",
         QStringList{"text1", "text2", "Text9", "text3", "text4", "text7", "Text8", "text5"} + riga0,
         {"codiva(8)", "command1", "command4", "Check2"}},
        {"mcco2", [] { return std::make_unique<mcco2>(); }, "co",
         QStringList{"text1", "Text7", "text2", "text3", "text4", "text5"} + riga0,
         {"codiva(8)", "command1", "command4", "Check1"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        const std::unique_ptr<FinestraFattura> finestra = c.crea();
        if (c.documento) {
            ASSERT_TRUE(finestra->apriRevisione(numeri.at(QLatin1String(c.documento))));
        }
        BancoProva banco(*finestra, servizi_);
        EXPECT_EQ(GiroDiTab(banco, *finestra, c.testata.front(), static_cast<int>(c.testata.size()) - 1), c.testata);
        EXPECT_EQ(GiroDiTab(banco, *finestra, c.coda.front(), static_cast<int>(c.coda.size()) - 1), c.coda);
        EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        servizi_.messaggi.clear();
    }
}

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
            prova::MossaVerso(banco.campo(QLatin1String(campo)), Qt::TabFocusReason);
            banco.tasto(QLatin1String(campo), Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_TRUE(servizi_.messaggi.empty()) << campo << ": " << servizi_.messaggi.front().testo.toStdString();
            ASSERT_EQ(registro.finestra(nome), finestra) << campo;
        }
        EXPECT_EQ(RigheGiornaleScritte().size(), linee);
        // The register takes digits only: Enter there is refused with a beep, as any other key.
        const int beep = servizi_.beep_;
        prova::MossaVerso(banco.campo(QLatin1String(c.registro)), Qt::TabFocusReason);
        banco.tasto(QLatin1String(c.registro), Qt::Key_Return);
        EXPECT_EQ(servizi_.beep_, beep + 1);
        EXPECT_TRUE(servizi_.messaggi.empty());
        EXPECT_EQ(banco.testo(QLatin1String(c.registro)), "1");

        prova::MossaVerso(banco.campo("command4"), Qt::TabFocusReason);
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
// customer's note, the receipts and the invoice with deferred VAT leave it so; the supplier's note, the purchase
// invoice and the generic movement look the memory up again and propose the description anew, its tail selected.
TEST_F(TastiFinestreFattura, BackspaceInTheDescriptionProposesOnlyWhereTheWindowLooksTheMemoryUp) {
    sessione().param.r.completamentoAutomatico = 1;
    ASSERT_FALSE(MemorizzaDescrizione(QStringLiteral("Nota credito Rossi")));
    struct Caso {
        const char* finestra;
        std::function<std::unique_ptr<QWidget>()> crea;
        bool propone;
    };
    const Caso casi[] = {
        {"mccv", [] { return std::make_unique<mccv>(); }, false},
        {"mcco", [] { return std::make_unique<mcco>(); }, false},
        {"mcfv5", [] { return std::make_unique<mcfv5>(); }, false},
        {"mcca", [] { return std::make_unique<mcca>(); }, true},
        {"MCFA", [] { return std::make_unique<MCFA>(); }, true},
        {"MCMG", [] { return std::make_unique<MCMG>(); }, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        const std::unique_ptr<QWidget> finestra = c.crea();
        BancoProva banco(*finestra, servizi_);
        auto* descrizione = banco.campo<QLineEdit>("text4");
        prova::MossaVerso(descrizione, Qt::TabFocusReason);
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

// Leaving a row's taxable amount leads to the row's VAT code wherever the user was going: Tab, a click on the row's
// counterpart or on another row; Shift+Tab goes back where the user asked.
TEST_F(TastiFinestreFattura, TheTaxableAmountLeadsToItsVatCodeButShiftTabGoesBack) {
    const std::pair<const char*, std::function<std::unique_ptr<FinestraFattura>()>> finestre[] = {
        {"mcfv", [] { return std::make_unique<mcfv>(); }},
        {"MCFA", [] { return std::make_unique<MCFA>(); }},
    };
    enum class Via { Tab, ClicSullaContropartita, ClicSullAltraRiga, ShiftTab };
    const std::pair<Via, const char*> vie[] = {{Via::Tab, "codiva(0)"},
                                               {Via::ClicSullaContropartita, "codiva(0)"},
                                               {Via::ClicSullAltraRiga, "codiva(0)"},
                                               {Via::ShiftTab, "controp(0)"}};
    for (const auto& [nome, crea] : finestre) {
        for (const auto& [via, atteso] : vie) {
            SCOPED_TRACE(std::string(nome) + " " + std::to_string(static_cast<int>(via)));
            const std::unique_ptr<FinestraFattura> finestra = crea();
            BancoProva banco(*finestra, servizi_);
            finestra->activateWindow();
            QCoreApplication::processEvents();
            banco.scrivi("text1", "20032024");
            banco.scrivi("imponibile(0)", "500");
            switch (via) {
            case Via::Tab: PremiTab(*finestra); break;
            case Via::ClicSullaContropartita: ClicDelMouse(banco.campo("controp(0)")); break;
            case Via::ClicSullAltraRiga: ClicDelMouse(banco.campo("imponibile(1)")); break;
            case Via::ShiftTab: banco.tasto("imponibile(0)", Qt::Key_Backtab, Qt::ShiftModifier); break;
            }
            QCoreApplication::processEvents();
            ASSERT_NE(banco.fuoco(), nullptr);
            EXPECT_EQ(banco.fuoco()->objectName(), QLatin1String(atteso));
        }
    }
}

}  // namespace
