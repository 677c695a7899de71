// The dates that their windows check themselves, refused as a bookkeeper leaves them (Tab, a click on "OK"): the user
// is told once, the focus comes back to the date with the whole date selected, so that the date typed next replaces
// it whole, and nothing is printed from it.
#include "finestre_date_prova.h"
#include "stampanti_prova.h"

#include "common/ui/campi/campo_data.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <string>
#include <vector>

namespace plimo {
namespace {

using prova::Mani;

class DateRifiutateDallaFinestra : public prova::OgniDataProva {};

enum class UscitaRifiuto { Tab, ClicSuOk };

struct DataDellaFinestra {
    const char* finestra;
    const char* campo;
    UscitaRifiuto uscita;
    const char* primaValida = nullptr;  // a date of the window filled first with a valid date (31/12)
};

// Each window's date that it checks itself, typed impossible (31/02) and left.
const DataDellaFinestra dateDelleFinestre[] = {
    {"ANNRA", "text1", UscitaRifiuto::Tab},    {"STSCAD", "text1", UscitaRifiuto::Tab},
    {"STSCHED", "text2", UscitaRifiuto::Tab},  {"VARSCA", "text1", UscitaRifiuto::Tab},
    {"VISRA", "text1", UscitaRifiuto::Tab},    {"VISSCA", "text1", UscitaRifiuto::Tab},
    {"annsr", "text1", UscitaRifiuto::Tab},    {"AMC", "text2", UscitaRifiuto::Tab},
    {"VMC", "text2", UscitaRifiuto::Tab},      {"VISIVAS", "text1", UscitaRifiuto::Tab},
    {"visched", "text1", UscitaRifiuto::Tab},  {"STGC", "text1", UscitaRifiuto::ClicSuOk, "text2"},
    {"STSCAD", "text1", UscitaRifiuto::ClicSuOk}, {"STSCHED", "text2", UscitaRifiuto::ClicSuOk},
};

TEST_F(DateRifiutateDallaFinestra, ARefusedDateIsToldOnceAndComesBackWhollySelected) {
    for (const DataDellaFinestra& c : dateDelleFinestre) {
        SCOPED_TRACE(std::string(c.finestra) + "." + c.campo +
                     (c.uscita == UscitaRifiuto::Tab ? ", Tab" : ", OK clicked"));
        prova::StampantiProva stampanti;
        QWidget* finestra = Apri(QLatin1String(c.finestra));
        ASSERT_NE(finestra, nullptr);
        if (c.primaValida) {
            auto* altra = finestra->findChild<CampoData*>(QLatin1String(c.primaValida));
            ASSERT_NE(altra, nullptr);
            ASSERT_TRUE(TabDentro(altra));
            Mani::Digita(altra, QStringLiteral("3112") + anno());
        }
        auto* data = finestra->findChild<CampoData*>(QLatin1String(c.campo));
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(TabDentro(data));
        const size_t prima = servizi_.messaggi.size();
        Mani::Tasto(data, Qt::Key_Home);
        Mani::Digita(data, QStringLiteral("3102") + anno());
        if (c.uscita == UscitaRifiuto::Tab) {
            Mani::Tasto(data, Qt::Key_Tab);
        } else {
            auto* ok = finestra->findChild<QPushButton*>(QStringLiteral("command1"));
            ASSERT_NE(ok, nullptr);
            prova::ClicDelMouse(ok, std::nullopt, true);
        }
        prova::elabora();
        std::vector<std::string> detti;
        for (size_t i = prima; i < servizi_.messaggi.size(); ++i)
            detti.push_back(servizi_.messaggi[i].testo.toStdString());
        EXPECT_EQ(detti, std::vector<std::string>{"La data inserita non è valida"});
        const QWidget* fuoco = QApplication::focusWidget();
        ASSERT_EQ(fuoco, data) << "the focus on " << (fuoco ? fuoco->objectName().toStdString() : "-");
        EXPECT_EQ(data->selectionStart(), 0);
        EXPECT_EQ(data->selectedText().toStdString(), data->testo().toStdString())
            << "caret at " << data->cursorPosition();
        EXPECT_TRUE(stampanti.stampati.empty());
        // What is typed next is a whole date, never digits mixed into the date refused.
        Mani::Digita(data, QStringLiteral("1503") + anno());
        EXPECT_EQ(data->testo(), QStringLiteral("15/03/") + anno());
        Chiudi(finestra);
    }
}

}  // namespace
}  // namespace plimo

namespace plimo {
namespace {

// A supplier's birth date typed in part on its own page, then another page chosen: the date is refused and its page
// comes back in front with the whole date selected, so the next keys never change a date the user cannot see;
// "Registra" stores nothing until it is whole.
TEST_F(DateRifiutateDallaFinestra, ADateRefusedOnAPageNotShownBringsItsPageBack) {
    QWidget* f = Apri(QStringLiteral("regforn"));
    ASSERT_TRUE(f);
    auto* schede = f->findChild<QTabWidget*>(QStringLiteral("TabPro1"));
    auto* nome = f->findChild<QLineEdit*>(QStringLiteral("text1"));
    auto* data = f->findChild<CampoData*>(QStringLiteral("text201"));
    ASSERT_TRUE(schede && nome && data);
    Mani::Clic(nome, nome->rect().center());
    Mani::Digita(nome, QStringLiteral("PROVA UNO"));
    QTabBar* barra = schede->tabBar();
    Mani::Clic(barra, barra->tabRect(2).center());
    Mani::Clic(data, Mani::Punto(data, 1));
    Mani::Digita(data, QStringLiteral("15"));
    const size_t detti = servizi_.messaggi.size();
    Mani::Clic(barra, barra->tabRect(0).center());
    prova::elabora();
    EXPECT_EQ(Detti(detti), "La data inserita non è valida; ");
    EXPECT_TRUE(data->isVisible());
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(data->selectedText(), data->testo());
    Mani::Digita(data, QStringLiteral("15031980"));
    EXPECT_EQ(data->testo(), QStringLiteral("15/03/1980"));
    Chiudi(f);
}

}  // namespace
}  // namespace plimo
