// The purchase invoice's "Iva a detraibilità differita" clicked with the mouse straight from a date field: a date
// refused keeps the box as it was, with its message once and the date wholly selected; a date accepted lets the
// click through. Tab still skips the box.
#include "finestre_giornale_prova.h"
#include "banco_prova.h"

#include "journal/ui/finestra_fattura.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

using CasellaIvaDifferita = FinestreGiornale;

TEST_F(CasellaIvaDifferita, AClickFromARefusedDateLeavesTheBoxAsItWas) {
    struct Caso {
        const char* campo;
        const char* data;
        bool cambia;
    };
    const Caso casi[] = {{"text1", "31022024", false}, {"text3", "31132023", false}, {"text1", "20012024", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.data);
        servizi_.messaggi.clear();
        MCFA finestra;
        BancoProva banco(finestra, servizi_);
        finestra.activateWindow();
        QCoreApplication::processEvents();
        if (QLatin1String(c.campo) != QLatin1String("text1")) {
            banco.scrivi("text1", "20012024").esci("text1");
            banco.scrivi("text2", "A/12");
        }
        banco.scrivi(c.campo, QLatin1String(c.data));
        auto* casella = banco.campo<QCheckBox>("Check1");
        ClicDelMouse(casella, QPoint(6, casella->height() / 2));
        QCoreApplication::processEvents();
        EXPECT_EQ(casella->isChecked(), c.cambia);
        auto* data = banco.campo<QLineEdit>(c.campo);
        if (c.cambia) {
            EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
            EXPECT_EQ(banco.fuoco(), casella);
            continue;
        }
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, "La data inserita non è valida");
        EXPECT_EQ(banco.fuoco(), data);
        EXPECT_EQ(data->selectedText(), data->text());
    }
    // The box stays out of the Tab order.
    MCFA finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_FALSE(banco.tab("text1", 60).contains("Check1"));
}

}  // namespace
