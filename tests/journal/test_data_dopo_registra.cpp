// After "&Registra" an entry window gives the focus back to the registration date it keeps for the next document,
// the whole date selected: the first digit typed starts a new date, never digits mixed into the date kept.
#include "finestre_giornale_prova.h"
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"

#include "common/ui/campi/campo_data.h"
#include "journal/ui/MCMG.h"
#include "journal/ui/finestra_fattura.h"

#include <QApplication>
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

}  // namespace
