// The shared entry fields: amounts in whole cents, the date field with its mask and checks, the account field
// with its search keys and type-ahead, and the hint line.
#include "banco_prova.h"
#include "finestre_prova.h"

#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/suggerimento.h"
#include "common/ui/kit/modulo.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {
namespace {

void premi(QWidget* w, int tasto, const QString& testo = QString(), Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QKeyEvent giu(QEvent::KeyPress, tasto, mod, testo);
    QCoreApplication::sendEvent(w, &giu);
}

void scrivi(QWidget* w, const QString& testo) {
    for (QChar c : testo) premi(w, c.toUpper().unicode(), QString(c));
}

class CampiTest : public prova::FinestreProva {
protected:
    void SetUp() override {
        FinestreProva::SetUp();
        sessione().annoContabile = QStringLiteral("2024");
    }
};

TEST_F(CampiTest, TheAmountFieldTakesTheKeypadPointAsTheDecimalComma) {
    CampoImporto campo;
    scrivi(&campo, "1234");
    premi(&campo, Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
    scrivi(&campo, "5");
    EXPECT_EQ(campo.text(), "1234,5");
    EXPECT_EQ(campo.importo(), Importo::daCentesimi(123450));
    // Letters, a third decimal and (by default) a minus sign do not get in.
    scrivi(&campo, "x67");
    premi(&campo, Qt::Key_Minus, QStringLiteral("-"));
    EXPECT_EQ(campo.text(), "1234,56");
    campo.impostaImporto(Importo::daCentesimi(-98765));
    EXPECT_EQ(campo.text(), "-987,65");
    EXPECT_FALSE(campo.importo());  // a sign the field does not take
    campo.impostaNegativi(true);
    EXPECT_EQ(campo.importo(), Importo::daCentesimi(-98765));
    // Text put in from outside the keyboard is read by the same rules.
    for (const char* t : {"1e3", "12,345", "1e300", "12.50.x"}) {
        campo.setText(QString::fromLatin1(t));
        EXPECT_FALSE(campo.valido()) << t;
    }

    CampoImporto minimo;  // three whole digits at most, as the minimum VAT payable
    minimo.impostaCifreIntere(3);
    scrivi(&minimo, "12345");
    EXPECT_EQ(minimo.text(), "123");
}

TEST_F(CampiTest, AWindowReadsATypedAmountOrRefusesItWithTheMessage) {
    CampoImporto campo;
    const struct {
        const char* testo;
        bool letto;
        qint64 centesimi;
    } casi[] = {{"1.234,50", true, 123450}, {"", true, 0}, {"-5", false, 0}, {"12,345", false, 0}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        servizi_.messaggi.clear();
        servizi_.beep_ = 0;
        campo.setText(QString::fromLatin1(c.testo));
        Importo letto = Importo::daCentesimi(777);
        EXPECT_EQ(LeggiImporto(&campo, letto), c.letto);
        EXPECT_EQ(letto, Importo::daCentesimi(c.letto ? c.centesimi : 777));  // a refusal leaves it alone
        EXPECT_EQ(servizi_.beep_, c.letto ? 0 : 1);
        ASSERT_EQ(servizi_.messaggi.size(), c.letto ? 0u : 1u);
        if (!c.letto) {
            EXPECT_EQ(servizi_.messaggi[0].testo, "L'importo inserito non è valido");
        }
    }
}

TEST_F(CampiTest, TheDateFieldStartsWithTheWorkingYearAndChecksItsDate) {
    CampoData data;
    EXPECT_EQ(data.testo(), "__/__/2024");
    EXPECT_TRUE(data.vuota());
    data.setCursorPosition(0);
    scrivi(&data, "2902");
    EXPECT_EQ(data.testo(), "29/02/2024");
    EXPECT_EQ(data.chiave(), "20240229");
    EXPECT_TRUE(data.controlla());
    EXPECT_TRUE(servizi_.messaggi.empty());

    // A date of another year is refused for a registration date, taken as a document date.
    data.impostaTesto("15032023");
    EXPECT_EQ(data.testo(), "15/03/2023");
    EXPECT_FALSE(data.controlla());
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, "La data inserita non è valida");
    data.impostaControllo(CampoData::Controllo::Data);
    EXPECT_TRUE(data.controlla());

    // The untouched mask is no date; the field's text is left as it was.
    data.azzera();
    EXPECT_FALSE(data.controlla());
    EXPECT_EQ(data.testo(), "__/__/2024");
}

TEST_F(CampiTest, AYearIsTypedWholeAndNoDigitIsDroppedWithoutABeep) {
    // From a kept 15/03/2026, the caret moved with Home and Right, then the digits typed.
    struct Caso {
        int destra;
        const char* cifre;
        const char* atteso;
        int bip;
    } casi[] = {
        {0, "1603", "16/03/2026", 0},     // day and month: the year shown stays
        {0, "1603202", "16/03/202_", 0},  // a year typed in part: no digit of the old year completes it
        {2, "04", "15/04/2026", 0},       // the month alone (Right steps over the mask's slashes)
        {4, "2025", "15/03/2025", 0},     // at the year: a whole year
        {4, "201", "15/03/201_", 0},      // at the year: a year in part
        {7, "5", "15/03/5___", 0},        // inside the year shown: the year starts again, never 2025
        {8, "12", "15/03/2026", 2},       // past the year: refused with a beep
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cifre);
        CampoData data;
        data.impostaTesto("15032026");
        premi(&data, Qt::Key_Home);
        for (int i = 0; i < c.destra; ++i) premi(&data, Qt::Key_Right);
        const int prima = servizi_.beep_;
        scrivi(&data, c.cifre);
        EXPECT_EQ(data.testo(), c.atteso);
        EXPECT_EQ(servizi_.beep_ - prima, c.bip);
    }
}

TEST_F(CampiTest, LeavingAWrongDateTakesTheFocusBackUnlessTheWindowIsCancelled) {
    QWidget finestra;
    auto* l = new QVBoxLayout(&finestra);
    auto* data = new CampoData(&finestra);
    auto* altro = new QLineEdit(&finestra);
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), &finestra);
    annulla->setProperty(ProprietaSenzaControlli, true);
    for (QWidget* w : {static_cast<QWidget*>(data), static_cast<QWidget*>(altro), static_cast<QWidget*>(annulla)})
        l->addWidget(w);
    finestra.show();
    finestra.activateWindow();
    data->setFocus();
    prova::elabora();
    ASSERT_TRUE(data->hasFocus());
    data->impostaTesto("31/04/2024");

    premi(data, Qt::Key_Tab, QStringLiteral("\t"));
    prova::elabora();
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, "La data inserita non è valida");
    EXPECT_TRUE(data->hasFocus());

    prova::ClicDelMouse(annulla);
    prova::elabora();
    EXPECT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_TRUE(annulla->hasFocus());

    // A field that may stay empty lets the untouched mask go.
    data->impostaAmmettiVuota(true);
    data->azzera();
    data->setFocus();
    premi(data, Qt::Key_Tab, QStringLiteral("\t"));
    prova::elabora();
    EXPECT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_TRUE(altro->hasFocus());
}

// A date left empty takes the date its window set - today's, or the from-date for the to-date - when the user
// leaves it for another control of the window, and before the window's own handling of the exit sees it (its
// filter is installed after the option, as windows do). A date typed in part stays to be refused; another window
// in front, or a field of another child window clicked, leave the field as it is.
TEST_F(CampiTest, ADateLeftEmptyTakesItsDateOnlyWhenTheUserLeavesIt) {
    sessione().dataOdierna = QStringLiteral("17/12/2024");
    enum class Gesto { Tab, TabDueVolte, ShiftTab, ClicAccanto, ClicInAltraFinestra, AltraFinestraDavanti };
    struct Caso {
        const char* nome;
        const char* cifre;  // typed into the from-date, entered with a click
        Gesto gesto;
        const char* dalla;
        const char* alla;
        int messaggi;  // the refusal of a date typed in part
    } casi[] = {
        {"Tab", "", Gesto::Tab, "17/12/2024", "__/__/2024", 0},
        {"Shift+Tab", "", Gesto::ShiftTab, "17/12/2024", "__/__/2024", 0},
        {"a click on the next control", "", Gesto::ClicAccanto, "17/12/2024", "__/__/2024", 0},
        {"the to-date left empty too", "01032024", Gesto::TabDueVolte, "01/03/2024", "01/03/2024", 0},
        {"a day typed, then Tab", "15", Gesto::Tab, "15/__/2024", "__/__/2024", 1},
        {"a click in another child window", "", Gesto::ClicInAltraFinestra, "__/__/2024", "__/__/2024", 0},
        {"another window in front and back", "", Gesto::AltraFinestraDavanti, "__/__/2024", "__/__/2024", 0},
    };
    struct Filtro : QObject {
        QStringList visti;  // what the window's filter finds at each exit of the user's
        bool eventFilter(QObject* o, QEvent* e) override {
            if (kit::UscitaVera(e)) visti << static_cast<CampoData*>(o)->testo();
            return false;
        }
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        servizi_.messaggi.clear();
        QMdiArea area;
        auto* finestra = new QWidget;
        kit::Modulo modulo(finestra);
        auto* dalla = modulo.riga<CampoData>(QStringLiteral("Dalla data:"), "Label1", "text1");
        auto* alla = modulo.riga<CampoData>(QStringLiteral("Alla data:"), "Label2", "text2");
        auto* altro = modulo.riga<QLineEdit>(QStringLiteral("Note:"), "Label3", "text3");
        dalla->impostaVuotaDiventaOggi();
        alla->impostaVuotaDiventa([dalla] { return dalla->testo(); });
        Filtro filtro;
        dalla->installEventFilter(&filtro);
        auto* lontano = new QLineEdit;
        area.addSubWindow(finestra);
        area.addSubWindow(lontano);
        area.resize(800, 600);
        area.show();
        area.activateWindow();
        prova::elabora();
        prova::ClicDelMouse(dalla);
        ASSERT_TRUE(dalla->hasFocus());
        scrivi(dalla, QString::fromLatin1(c.cifre));

        switch (c.gesto) {
        case Gesto::Tab: premi(dalla, Qt::Key_Tab); break;
        case Gesto::TabDueVolte:
            premi(dalla, Qt::Key_Tab);
            premi(alla, Qt::Key_Tab);
            break;
        case Gesto::ShiftTab: premi(dalla, Qt::Key_Backtab, QString(), Qt::ShiftModifier); break;
        case Gesto::ClicAccanto: prova::ClicDelMouse(altro); break;
        case Gesto::ClicInAltraFinestra: prova::ClicDelMouse(lontano); break;
        case Gesto::AltraFinestraDavanti: prova::UnAltraFinestraDavanti(area); break;
        }
        prova::elabora();
        EXPECT_EQ(dalla->testo(), c.dalla);
        EXPECT_EQ(alla->testo(), c.alla);
        EXPECT_EQ(servizi_.messaggi.size(), static_cast<size_t>(c.messaggi));
        const bool lasciata = c.gesto != Gesto::ClicInAltraFinestra && c.gesto != Gesto::AltraFinestraDavanti;
        EXPECT_EQ(filtro.visti.join(u','), lasciata ? QString::fromLatin1(c.dalla) : QString());
    }
}

TEST_F(CampiTest, TheAccountFieldHandsItsKeysToTheChart) {
    QWidget finestra;
    auto* l = new QVBoxLayout(&finestra);
    auto* conto = new CampoConto(&finestra);
    auto* altro = new QLineEdit(&finestra);
    l->addWidget(conto);
    l->addWidget(altro);
    int f5 = 0, f9 = 0;
    conto->impostaRicercaF5([&](CampoConto& c) {
        ++f5;
        c.setText(QStringLiteral("Banca Popolare"));
    });
    conto->impostaRicercaF9([&](CampoConto&) { ++f9; });
    // A type-ahead that completes "Ban" to "Banca Popolare" from the third character on.
    conto->impostaCompletamento([](QString& testo, int& inizio, int& lunghezza, int c) {
        if (c == 8 || inizio < testo.size()) return c;
        testo += QChar(c);
        if (testo.size() >= 3 && QStringLiteral("Banca Popolare").startsWith(testo, Qt::CaseInsensitive)) {
            inizio = int(testo.size());
            testo = QStringLiteral("Banca Popolare");
            lunghezza = 50;
        } else {
            inizio = int(testo.size());
            lunghezza = 0;
        }
        return 0;
    });
    finestra.show();
    finestra.activateWindow();
    conto->setFocus();
    prova::elabora();
    EXPECT_EQ(SuggerimentoAttuale(), "F5 ricerca facilitata");

    scrivi(conto, "ba");
    EXPECT_EQ(conto->text(), "ba");
    scrivi(conto, "n");
    EXPECT_EQ(conto->text(), "Banca Popolare");
    EXPECT_EQ(conto->selectedText(), "ca Popolare");

    premi(conto, Qt::Key_F5);
    premi(conto, Qt::Key_F9);
    EXPECT_EQ(f5, 1);
    EXPECT_EQ(f9, 1);

    prova::MossaVerso(altro, Qt::TabFocusReason);
    prova::elabora();
    EXPECT_EQ(SuggerimentoAttuale(), "");
}

}  // namespace
}  // namespace plimo
