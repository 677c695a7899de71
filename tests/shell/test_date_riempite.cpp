// The dates that fill themselves when left empty (from-dates and registration dates take today's date, to-dates the
// from-date): they fill only when the user leaves them for another control of their window, never when another
// window comes in front or a popup opens, and never with a date about to be refused.
#include "finestre_date_prova.h"

#include "base/dati_sessione.h"
#include "common/ui/campi/campo_data.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

#include <string>

namespace plimo {
namespace {

class DateRiempite : public prova::OgniDataProva {};

// The from-date and the to-date of the windows whose to-date, left empty, takes the from-date.
struct CoppiaDate {
    const char* finestra;
    const char* dalla;
    const char* alla;
};
const CoppiaDate coppieDate[] = {
    {"AMC", "text1", "text2"},    {"STGC", "text1", "text2"},    {"STMC", "text1", "text2"},
    {"STSCAD", "text1", "text2"}, {"STSCHED", "text2", "text3"}, {"RIEPCORR", "text1", "text2"},
    {"RMIVA", "text9", "text3"},
};

// An impossible or half-typed from-date left with Tab, the to-date passed with Tab untouched: the from-date is
// refused and comes back wholly selected; the to-date never takes the refused date as its own. Then the from-date
// typed again whole and the window's list reloaded by an option (or the dates passed with Tab): no date is refused.
TEST_F(DateRiempite, AToDateNeverTakesAFromDateAboutToBeRefused) {
    for (const CoppiaDate& c : coppieDate) {
        for (const QString& rifiutata : {QStringLiteral("3102") + anno(), QStringLiteral("15")}) {
            SCOPED_TRACE(std::string(c.finestra) + ", " + rifiutata.toStdString());
            servizi_.messaggi.clear();
            QWidget* finestra = Apri(QLatin1String(c.finestra));
            ASSERT_NE(finestra, nullptr);
            auto* dalla = finestra->findChild<CampoData*>(QLatin1String(c.dalla));
            auto* alla = finestra->findChild<CampoData*>(QLatin1String(c.alla));
            ASSERT_TRUE(dalla && alla);
            // A kept date takes the digits typed over its day: the contract's table tries it.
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

// "Visualizzazione registrazioni ritenute d'acconto": an impossible "Dalla data" left with Tab is refused and the
// focus comes back to it from "Alla data", which the user entered but never left: "Alla data" stays untouched (the
// window gives today's date only to a to-date the user leaves empty).
TEST_F(DateRiempite, AToDateNotLeftStaysEmptyWhenTheFromDateIsRefused) {
    QWidget* finestra = Apri(QStringLiteral("VISRA"));
    ASSERT_NE(finestra, nullptr);
    auto* dalla = finestra->findChild<CampoData*>(QStringLiteral("text1"));
    auto* alla = finestra->findChild<CampoData*>(QStringLiteral("text2"));
    ASSERT_TRUE(dalla && alla);
    ASSERT_TRUE(alla->vuota());
    ASSERT_TRUE(TabDentro(dalla));
    Digita(dalla, QStringLiteral("3102") + anno());
    Tasto(dalla, Qt::Key_Tab);
    prova::elabora();
    EXPECT_EQ(ultimoMessaggio(), QStringLiteral("La data inserita non è valida"));
    EXPECT_TRUE(dalla->hasFocus());
    EXPECT_TRUE(alla->vuota()) << alla->testo().toStdString();
}

// A from-date emptied by the user (the first click selects it whole, Delete) and left with Tab takes today's date.
TEST_F(DateRiempite, AFromDateEmptiedAndLeftTakesTodaysDate) {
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

// Every date that fills an untouched date with today's date (or the registration date that is today's) does so when
// the user leaves it for another control of the window, never when another window comes in front.
TEST_F(DateRiempite, TodayFillsAnUntouchedDateOnlyOnARealLeave) {
    const QString oggi = datiSessione().dataOdierna;
    int provati = 0;
    OgniCampoData([&](QWidget* finestra, CampoData* campo) {
        const QPointer<CampoData> data = campo;
        Riporta(finestra);
        if (!data || !TabDentro(data) || !data->vuota()) return true;
        QWidget* altro = Dopo(finestra, data);
        if (!altro) return true;
        prova::MossaVerso(altro, Qt::TabFocusReason);
        prova::elabora();
        if (!data) return false;
        if (data->testo() != oggi || data->hasFocus()) return true;  // not a date that fills today
        ++provati;
        // Entered again (untouched), then another window opened in front and closed.
        Riporta(finestra);
        if (!TabDentro(data) || !data->vuota()) return true;
        const QString altraNome = RegistroFinestre::istanza().finestra(QStringLiteral("VISSCA")) == finestra
                                      ? QStringLiteral("VISPC")
                                      : QStringLiteral("VISSCA");
        QString errore;
        MostraFinestra(altraNome, &errore);
        prova::elabora();
        if (!data) return false;
        EXPECT_TRUE(data->vuota()) << "shown " << data->testo().toStdString();
        Chiudi(RegistroFinestre::istanza().finestra(altraNome));
        Riporta(finestra);
        if (!data) return false;
        EXPECT_TRUE(data->vuota()) << "shown " << data->testo().toStdString();
        // Then left for the next control: today.
        if (data->hasFocus()) Tasto(data, Qt::Key_Tab);
        prova::elabora();
        if (!data) return false;
        std::string campi;
        for (CampoData* c : finestra->findChildren<CampoData*>())
            campi += c->objectName().toStdString() + "=" + c->testo().toStdString() + " ";
        // "Causali automatizzate" fills its document date at "Registra" only, after a window switch.
        if (finestra != RegistroFinestre::istanza().finestra(QStringLiteral("MCXX"))) {
            EXPECT_EQ(data->testo().toStdString(), oggi.toStdString()) << campi;
        }
        return true;
    });
    EXPECT_GT(provati, 3);
}

}  // namespace
}  // namespace plimo
