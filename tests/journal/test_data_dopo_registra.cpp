// After "&Registra" an entry window gives the focus back to the registration date it keeps for the next document,
// the whole date selected: the first digit typed starts a new date, never digits mixed into the date kept.
#include "finestre_giornale_prova.h"
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"
#include "prima_nota_prova.h"

#include "common/ui/campi/campo_data.h"
#include "journal/ui/MCIF.h"
#include "journal/ui/MCIFAC.h"
#include "journal/ui/MCMG.h"
#include "journal/ui/finestra_fattura.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace plimo;
using namespace plimo::prova;

namespace {

using DataDopoRegistra = FinestreGiornale;

TEST_F(DataDopoRegistra, TheKeptRegistrationDateComesBackWhollySelected) {
    struct Caso {
        const char* finestra;
        std::function<std::unique_ptr<QWidget>()> crea;
        std::function<void(BancoProva&)> completa;  // the rest of a document the window saves or clears
    };
    const Caso casi[] = {
        {"Fattura vendita", [] { return std::make_unique<mcfv>(); },
         [](BancoProva& banco) {
             banco.scrivi("text2", "57").esci("text2");
             banco.scrivi("text5", "Rossi Mario").esci("text5");
             banco.scrivi("controp(0)", "Vendite merci").esci("controp(0)");
             banco.scrivi("imponibile(0)", "200").esci("imponibile(0)");
             banco.scrivi("codiva(0)", "22").esci("codiva(0)");
         }},
        // No line: nothing written, the window cleared for the next registration.
        {"Movimento generico", [] { return std::make_unique<MCMG>(); },
         [](BancoProva& banco) { banco.scrivi("text2", "7").scrivi("text4", "Apertura conti"); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        const std::unique_ptr<QWidget> finestra = c.crea();
        BancoProva banco(*finestra, servizi_);
        banco.scrivi("text1", "15012024").esci("text1");
        c.completa(banco);
        const size_t messaggi = servizi_.messaggi.size();
        banco.clicca("command1");
        ASSERT_EQ(servizi_.messaggi.size(), messaggi) << banco.ultimoMessaggio().toStdString();
        auto* data = banco.campo<CampoData>("text1");
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(banco.fuoco(), data);
        EXPECT_EQ(data->testo(), "15/01/2024");
        EXPECT_EQ(data->selectedText(), data->testo()) << "caret at " << data->cursorPosition();
        banco.digita("text1", "16012024");
        EXPECT_EQ(data->testo(), "16/01/2024");
        banco.esci("text1");
        EXPECT_EQ(servizi_.messaggi.size(), messaggi) << banco.ultimoMessaggio().toStdString();
    }
}

// Collections, payments and deposits entered one after another from the keyboard: after each "&Registra" (and
// after the credit-note dialog that follows a collection's save, closed with Esc) the registration date kept has
// the focus wholly selected, so the next date is typed over it as it is typed into an empty field.
TEST_F(DataDopoRegistra, CollectionsTypedOneAfterAnotherTakeEachTheDateTypedOverTheOneKept) {
    ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 1, Rossi, "100045", "20240415", 50000, "");
    ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, 1, Bianchi, "F-1", "20240415", 50000, "");
    // An open credit note of the customer: every collection's save offers it.
    ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 2, Rossi, "100046", "20240420", -2000, "");
    struct Caso {
        const char* finestra;
        std::function<std::unique_ptr<QWidget>()> crea;
        const char* parte;
        bool acconto;
        bool noteCredito;  // the save shows the credit-note dialog
    };
    const Caso casi[] = {
        {"Incasso fattura", [] { return std::make_unique<MCIF>(); }, "Rossi Mario", false, true},
        {"Pagamento fattura", [] { return std::make_unique<MCPF>(); }, "Bianchi srl", false, false},
        {"Incasso acconto", [] { return std::make_unique<FinestraAcconto>(LatoIncasso::Clienti); }, "Rossi Mario",
         true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        servizi_.messaggi.clear();
        const std::unique_ptr<QWidget> finestra = c.crea();
        BancoProva banco(*finestra, servizi_);
        finestra->activateWindow();  // the window a person types into is the active one
        QApplication::processEvents();
        auto* data = banco.campo<CampoData>("text1");
        ASSERT_NE(data, nullptr);
        // The first date typed into the empty field, the next ones over the date kept.
        const char* date[] = {"20032024", "31032024", "02042024"};
        const char* attese[] = {"20240320", "20240331", "20240402"};
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE(n);
            if (n == 0) banco.scrivi("text1", QLatin1String(date[n]));
            else banco.digita("text1", QLatin1String(date[n]));
            banco.esci("text1");
            ASSERT_EQ(banco.fuoco(), banco.campo("text2")) << banco.ultimoMessaggio().toStdString();
            banco.scrivi("text5", QLatin1String(c.parte)).esci("text5");
            banco.scrivi("text6", "10").esci("text6");
            banco.scrivi("text7", "Cassa").esci("text7");
            if (c.acconto) {
                banco.tasto("List1", Qt::Key_Down).tasto("List1", Qt::Key_Up);
                ASSERT_EQ(banco.campo<QListWidget>("List1")->currentRow(), 0);
            } else {
                banco.scrivi("nfatt(0)", "45").esci("nfatt(0)");
                banco.scrivi("impfatt(0)", "10").esci("impfatt(0)");
            }
            bool dialogo = false;
            if (c.noteCredito)
                QTimer::singleShot(0, [&dialogo] {
                    if (QWidget* d = QApplication::activeModalWidget()) {
                        dialogo = d->objectName() == QLatin1String("SCADNC2");
                        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                        QApplication::sendEvent(d, &esc);
                    }
                });
            banco.premi("command1");
            ASSERT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
            EXPECT_EQ(dialogo, c.noteCredito);
            QApplication::processEvents();
            EXPECT_EQ(RigheGiornaleScritte().back().dataRegistrazione, QLatin1String(attese[n]));
            ASSERT_EQ(banco.fuoco(), data);
            EXPECT_EQ(data->selectedText(), data->testo()) << "caret at " << data->cursorPosition();
        }
        EXPECT_TRUE(ContabilitaCoerente());
    }
}

}  // namespace
