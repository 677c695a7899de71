// Dates refused in the windows that check their dates themselves, left as a bookkeeper leaves them (Tab, a click on
// "OK"): the user is told once, the focus comes back to the date with the whole date selected (so that the date
// typed next replaces it), nothing is printed from it and no other date of the window changes meanwhile; and a
// whole date cut from the field's popup, as one cut with Ctrl+X.
#include "banco_prova.h"
#include "data_cliccata_prova.h"
#include "finestre_date_prova.h"
#include "servizi_prova.h"
#include "stampanti_prova.h"

#include "common/ui/campi/campo_data.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <string>
#include <vector>

namespace plimo {
namespace {

class DateRifiutate : public prova::FinestreDateProva {
protected:
    static void Tasto(QWidget* w, int tasto, const QString& testo = {}) {
        QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
        QApplication::sendEvent(w, &premuto);
        QKeyEvent rilasciato(QEvent::KeyRelease, tasto, Qt::NoModifier, testo);
        QApplication::sendEvent(w, &rilasciato);
    }
    // The window `nome` opened from the menu and in front, its child window active.
    static QWidget* Apri(const char* nome) {
        QString errore;
        MostraFinestra(QLatin1String(nome), &errore);
        prova::elabora();
        QWidget* finestra = RegistroFinestre::istanza().finestra(QLatin1String(nome));
        EXPECT_NE(finestra, nullptr) << errore.toStdString();
        if (!finestra) return nullptr;
        finestra->window()->activateWindow();
        if (QMdiSubWindow* b = SottoFinestraDi(finestra)) b->mdiArea()->setActiveSubWindow(b);
        prova::elabora();
        return finestra;
    }
};

// A click as a person makes it: what the press sets going (a check that waits for the focus to settle) runs
// before the button is released.
void ClicLento(QWidget* w) {
    const QPointF p(w->rect().center());
    QWidget* alto = w->window();
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, w->mapTo(alto, p), w->mapToGlobal(p), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QCoreApplication::instance()->notify(alto->windowHandle(), &e);
        prova::elabora();
    }
}

enum class Uscita { Tab, ClicSuOk };

struct DataRifiutata {
    const char* finestra;
    const char* campo;
    Uscita uscita;
    const char* primaValida = nullptr;  // a date of the window filled first with a valid date (31/12)
};

// Each window's date that it checks itself, typed impossible (31/02) and left.
const DataRifiutata dateRifiutate[] = {
    {"ANNRA", "text1", Uscita::Tab},    {"STSCAD", "text1", Uscita::Tab},   {"STSCHED", "text2", Uscita::Tab},
    {"VARSCA", "text1", Uscita::Tab},   {"VISRA", "text1", Uscita::Tab},    {"VISSCA", "text1", Uscita::Tab},
    {"annsr", "text1", Uscita::Tab},    {"AMC", "text2", Uscita::Tab},      {"VMC", "text2", Uscita::Tab},
    {"STGC", "text1", Uscita::ClicSuOk, "text2"}, {"STSCAD", "text1", Uscita::ClicSuOk},
    {"STSCHED", "text2", Uscita::ClicSuOk},
};

TEST_F(DateRifiutate, ARefusedDateIsToldOnceAndComesBackWhollySelected) {
    for (const DataRifiutata& c : dateRifiutate) {
        SCOPED_TRACE(std::string(c.finestra) + "." + c.campo + (c.uscita == Uscita::Tab ? ", Tab" : ", OK clicked"));
        prova::StampantiProva stampanti;
        QWidget* finestra = Apri(c.finestra);
        ASSERT_NE(finestra, nullptr);
        if (c.primaValida) {
            auto* altra = finestra->findChild<CampoData*>(QLatin1String(c.primaValida));
            ASSERT_NE(altra, nullptr);
            altra->setFocus(Qt::TabFocusReason);
            prova::elabora();
            for (const QChar k : QStringLiteral("3112") + anno()) Tasto(altra, k.unicode(), QString(k));
        }
        auto* data = finestra->findChild<CampoData*>(QLatin1String(c.campo));
        ASSERT_NE(data, nullptr);
        data->setFocus(Qt::TabFocusReason);
        prova::elabora();
        ASSERT_TRUE(data->hasFocus());
        const size_t prima = servizi_.messaggi.size();
        for (const QChar k : QStringLiteral("3102") + anno()) Tasto(data, k.unicode(), QString(k));
        if (c.uscita == Uscita::Tab) {
            Tasto(data, Qt::Key_Tab);
        } else {
            auto* ok = finestra->findChild<QPushButton*>(QStringLiteral("command1"));
            ASSERT_NE(ok, nullptr);
            ClicLento(ok);
        }
        prova::elabora();
        ASSERT_TRUE(data);
        std::vector<std::string> detti;
        for (size_t i = prima; i < servizi_.messaggi.size(); ++i)
            detti.push_back(servizi_.messaggi[i].testo.toStdString());
        EXPECT_EQ(detti, std::vector<std::string>{"La data inserita non è valida"});
        const QWidget* fuoco = QApplication::focusWidget();
        EXPECT_EQ(fuoco, data) << "the focus on " << (fuoco ? fuoco->objectName().toStdString() : "-");
        EXPECT_EQ(data->selectedText().toStdString(), data->testo().toStdString())
            << "caret at " << data->cursorPosition();
        EXPECT_TRUE(stampanti.stampati.empty());
        Chiudi(finestra);
    }
}

// The whole date of "Data registrazione" (a date the window keeps) selected by the first click and cut, by Ctrl+X or
// by the popup's "Taglia": the field is left with the year's empty date, so that the day and the month typed next
// are a date of the working year, as after any cut of the whole date.
TEST_F(DateRifiutate, AWholeDateCutFromThePopupLeavesTheYearsEmptyDate) {
    QWidget* finestra = Apri("MCMG");
    ASSERT_NE(finestra, nullptr);
    auto* data = finestra->findChild<CampoData*>(QStringLiteral("text1"));
    ASSERT_NE(data, nullptr);
    for (const char* taglio : {"Ctrl+X", "Taglia"}) {
        SCOPED_TRACE(taglio);
        data->setFocus(Qt::TabFocusReason);
        prova::elabora();
        for (const QChar k : QStringLiteral("2912") + anno()) Tasto(data, k.unicode(), QString(k));
        QWidget* dopo = Dopo(finestra, data);
        ASSERT_NE(dopo, nullptr);
        dopo->setFocus(Qt::TabFocusReason);
        prova::elabora();
        prova::ClicDelMouse(data, prova::PuntoNelTesto(data, 4));
        ASSERT_EQ(data->selectedText(), data->testo());
        if (QLatin1String(taglio) == QLatin1String("Taglia")) {
            prova::DalMenuModifica(*finestra->window(), data, QStringLiteral("Taglia"));
            // The window system gives the focus back to the window the popup closed over.
            if (!QApplication::focusWidget()) {
                finestra->window()->activateWindow();
                prova::elabora();
            }
        } else {
            QKeyEvent premuto(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
            QApplication::sendEvent(data, &premuto);
        }
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), ("29/12/" + anno()).toStdString());
        EXPECT_EQ(data->testo().toStdString(), ("__/__/" + anno()).toStdString());
        for (const QChar k : QStringLiteral("1503")) Tasto(data, k.unicode(), QString(k));
        EXPECT_EQ(data->testo().toStdString(), ("15/03/" + anno()).toStdString());
        const size_t prima = servizi_.messaggi.size();
        Tasto(data, Qt::Key_Tab);
        prova::elabora();
        EXPECT_EQ(servizi_.messaggi.size(), prima) << ultimoMessaggio().toStdString();
    }
}

// "Visualizzazione registrazioni ritenute d'acconto": an impossible "Dalla data" left with Tab is refused and the
// focus comes back to it from "Alla data", which the user entered but never left: "Alla data" stays untouched (the
// window gives today's date only to a to-date the user leaves empty).
TEST_F(DateRifiutate, AToDateNotLeftStaysEmptyWhenTheFromDateIsRefused) {
    QWidget* finestra = Apri("VISRA");
    ASSERT_NE(finestra, nullptr);
    auto* dalla = finestra->findChild<CampoData*>(QStringLiteral("text1"));
    auto* alla = finestra->findChild<CampoData*>(QStringLiteral("text2"));
    ASSERT_TRUE(dalla && alla);
    ASSERT_TRUE(alla->vuota());
    dalla->setFocus(Qt::TabFocusReason);
    prova::elabora();
    for (const QChar k : QStringLiteral("3102") + anno()) Tasto(dalla, k.unicode(), QString(k));
    Tasto(dalla, Qt::Key_Tab);
    prova::elabora();
    EXPECT_EQ(ultimoMessaggio(), QStringLiteral("La data inserita non è valida"));
    EXPECT_TRUE(dalla->hasFocus());
    EXPECT_TRUE(alla->vuota()) << alla->testo().toStdString();
}

}  // namespace
}  // namespace plimo
