// Dates that fill themselves when left empty, tried as a bookkeeper tries them: a to-date left while its
// from-date is about to be refused, a from-date emptied and left; and an option clicked while leaving a date its
// window refuses.
#include "finestre_date_prova.h"
#include "servizi_prova.h"

#include "base/dati_sessione.h"
#include "common/ui/campi/campo_data.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <string>

namespace plimo {
namespace {

class DateRotture2 : public prova::FinestreDateProva {};

// The from-date and the to-date of the windows whose to-date, left empty, takes the from-date.
struct Coppia {
    const char* finestra;
    const char* dalla;
    const char* alla;
};
const Coppia coppie[] = {
    {"AMC", "text1", "text2"},    {"STGC", "text1", "text2"},    {"STMC", "text1", "text2"},
    {"STSCAD", "text1", "text2"}, {"STSCHED", "text2", "text3"}, {"RIEPCORR", "text1", "text2"},
    {"RMIVA", "text9", "text3"},
};

// An impossible or half-typed from-date left with Tab, the to-date passed with Tab untouched: the from-date is
// refused and comes back wholly selected; the to-date never takes the refused date as its own. Then the from-date
// typed again whole and the window's list reloaded by an option (or the dates passed with Tab): no date is refused.
TEST_F(DateRotture2, AToDateNeverTakesAFromDateAboutToBeRefused) {
    for (const Coppia& c : coppie) {
        for (const QString& rifiutata : {QStringLiteral("3102") + anno(), QStringLiteral("15")}) {
            SCOPED_TRACE(std::string(c.finestra) + ", " + rifiutata.toStdString());
            servizi_.messaggi.clear();
            QWidget* finestra = Apri(QLatin1String(c.finestra));
            ASSERT_NE(finestra, nullptr);
            auto* dalla = finestra->findChild<CampoData*>(QLatin1String(c.dalla));
            auto* alla = finestra->findChild<CampoData*>(QLatin1String(c.alla));
            ASSERT_TRUE(dalla && alla);
            // A kept date takes the digits typed over its day: its own test is below.
            if (dalla->entrata() == CampoData::Entrata::TieneLaData && rifiutata.size() < 8) {
                Chiudi(finestra);
                continue;
            }
            ASSERT_TRUE(TabDentro(dalla));
            Digita(dalla, rifiutata);
            const QString mostrata = dalla->testo();
            Tasto(dalla, Qt::Key_Tab);
            if (alla->hasFocus()) Tasto(alla, Qt::Key_Tab);
            prova::elabora();
            EXPECT_NE(Detti(0).find("La data inserita non è valida"), std::string::npos) << Detti(0);
            EXPECT_TRUE(dalla->hasFocus()) << "from-date " << dalla->testo().toStdString();
            EXPECT_NE(alla->testo(), mostrata) << "the to-date took the refused from-date " << mostrata.toStdString();
            if (!dalla->hasFocus()) {
                Chiudi(finestra);
                continue;
            }
            // The from-date typed again whole, then the window's second option clicked (the list reloaded) where
            // it has one, else the two dates passed with Tab: no date is refused.
            const size_t prima = servizi_.messaggi.size();
            Digita(dalla, QStringLiteral("1503") + anno());
            if (auto* opzione = finestra->findChild<QAbstractButton*>(QStringLiteral("Option2"))) {
                prova::ClicDelMouse(opzione, QPoint(5, opzione->height() / 2), true);
            } else {
                Tasto(dalla, Qt::Key_Tab);
                if (alla->hasFocus()) Tasto(alla, Qt::Key_Tab);
            }
            prova::elabora();
            EXPECT_EQ(Detti(prima).find("La data inserita non è valida"), std::string::npos)
                << Detti(prima) << " to-date " << alla->testo().toStdString();
            Chiudi(finestra);
        }
    }
}

// A from-date emptied by the user (the first click selects it whole, Delete) and left with Tab takes today's date.
TEST_F(DateRotture2, AFromDateEmptiedAndLeftTakesTodaysDate) {
    for (const char* nome : {"RIEPCORR", "AMC", "STGC"}) {
        SCOPED_TRACE(nome);
        QWidget* finestra = Apri(QLatin1String(nome));
        ASSERT_NE(finestra, nullptr);
        auto* dalla = finestra->findChild<CampoData*>(QStringLiteral("text1"));
        ASSERT_NE(dalla, nullptr);
        ASSERT_TRUE(TabDentro(dalla));
        Digita(dalla, QStringLiteral("1503") + anno());
        Tasto(dalla, Qt::Key_Tab);
        prova::ClicDelMouse(dalla);
        prova::elabora();
        Tasto(dalla, Qt::Key_Delete);
        ASSERT_TRUE(dalla->vuota()) << dalla->testo().toStdString();
        Tasto(dalla, Qt::Key_Tab);
        EXPECT_EQ(dalla->testo(), datiSessione().dataOdierna);
        Chiudi(finestra);
    }
}

// An impossible date typed in a date its window checks itself, then an option clicked straight with the mouse,
// quick or held for a moment: the option stays as it was, the date is refused once and comes back wholly selected.
// "Stampa scadenzario" checks the date as it is left, "Revisione prima nota" when the option's list is filled.
TEST_F(DateRotture2, AnOptionClickedFromADateItsWindowRefusesStaysAsItWas) {
    for (const char* nome : {"STSCAD", "AMC"}) {
        for (const bool lento : {false, true}) {
            SCOPED_TRACE(std::string(nome) + (lento ? ", held" : ", quick"));
            servizi_.messaggi.clear();
            QWidget* finestra = Apri(QLatin1String(nome));
            ASSERT_NE(finestra, nullptr);
            auto* data = finestra->findChild<CampoData*>(QStringLiteral("text1"));
            auto* opzione = finestra->findChild<QAbstractButton*>(QStringLiteral("Option2"));
            ASSERT_TRUE(data && opzione);
            ASSERT_FALSE(opzione->isChecked());
            ASSERT_TRUE(TabDentro(data));
            Digita(data, QStringLiteral("3102") + anno());
            prova::ClicDelMouse(opzione, QPoint(5, opzione->height() / 2), lento);
            prova::elabora();
            EXPECT_FALSE(opzione->isChecked());
            EXPECT_EQ(Detti(0), "La data inserita non è valida; ");
            EXPECT_TRUE(data->hasFocus());
            EXPECT_EQ(data->selectedText(), data->testo());
            // The date corrected, the same click changes the option.
            Digita(data, QStringLiteral("2802") + anno());
            prova::ClicDelMouse(opzione, QPoint(5, opzione->height() / 2), lento);
            prova::elabora();
            EXPECT_TRUE(opzione->isChecked());
            Chiudi(finestra);
        }
    }
}

}  // namespace
}  // namespace plimo
