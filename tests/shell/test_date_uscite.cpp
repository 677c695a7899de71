// Leaving a date for something else than the next field, as a bookkeeper does: an option, a filter, a check box,
// another field or a button clicked (quick or held), Enter, "Annulla", a window opened from the toolbar. A date its
// window refuses is refused once and comes back wholly selected, and the click does nothing else; the date
// corrected, the same click acts. A button that leaves without using the entries leaves without the date's check.
#include "finestre_date_prova.h"
#include "stampanti_prova.h"

#include "common/ui/campi/campo_data.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <string>

namespace plimo {
namespace {

using prova::Mani;

class DateLasciate : public prova::OgniDataProva {};

// An impossible date typed in a date its window checks itself, then an option or a filter clicked straight with
// the mouse, quick or held: it stays as it was (the list shown keeps matching the option checked), the date is
// refused once and comes back wholly selected; the date corrected, the same click changes it. "Stampa scadenzario"
// checks the date as it is left, "Revisione prima nota" when the option's list is filled.
TEST_F(DateLasciate, AnOptionClickedFromADateItsWindowRefusesStaysAsItWas) {
    for (const char* nome : {"STSCAD", "AMC", "VMC"}) {
        for (const bool lento : {false, true}) {
            SCOPED_TRACE(std::string(nome) + (lento ? ", held" : ", quick"));
            QWidget* finestra = Apri(QLatin1String(nome));
            ASSERT_NE(finestra, nullptr);
            const size_t da = servizi_.messaggi.size();
            auto* data = finestra->findChild<CampoData*>(QStringLiteral("text1"));
            auto* opzione = finestra->findChild<QAbstractButton*>(QStringLiteral("Option2"));
            ASSERT_TRUE(data && opzione);
            ASSERT_FALSE(opzione->isChecked());
            ASSERT_TRUE(TabDentro(data));
            Digita(data, QStringLiteral("3102") + anno());
            prova::ClicDelMouse(opzione, QPoint(5, opzione->height() / 2), lento);
            prova::elabora();
            EXPECT_FALSE(opzione->isChecked());
            EXPECT_EQ(Detti(da), "La data inserita non è valida; ");
            EXPECT_TRUE(data->hasFocus());
            EXPECT_EQ(data->selectedText(), data->testo());
            Digita(data, QStringLiteral("2802") + anno());
            prova::ClicDelMouse(opzione, QPoint(5, opzione->height() / 2), lento);
            prova::elabora();
            EXPECT_TRUE(opzione->isChecked());
            Chiudi(finestra);
        }
    }
}

// Two refusals in a row, another window in between, Enter: each refusal is told once, the option never changes
// and nothing is printed; the date corrected, the click acts.
TEST_F(DateLasciate, RefusalsInARowAnotherWindowAndEnter) {
    struct Caso {
        const char* finestra;
        const char* data;
        const char* opzione;
    };
    for (const Caso c : {Caso{"STSCAD", "text1", "Option2"}, Caso{"AMC", "text1", "Option2"},
                         Caso{"STSCHED", "text2", "Option2"}}) {
        SCOPED_TRACE(c.finestra);
        prova::StampantiProva stampanti;
        QWidget* finestra = Apri(QLatin1String(c.finestra));
        const size_t da = servizi_.messaggi.size();
        ASSERT_NE(finestra, nullptr);
        auto* data = finestra->findChild<CampoData*>(QLatin1String(c.data));
        auto* b = finestra->findChild<QAbstractButton*>(QLatin1String(c.opzione));
        ASSERT_TRUE(data && b);
        const bool stato = b->isChecked();
        ASSERT_TRUE(TabDentro(data));
        Digita(data, QStringLiteral("3102") + anno());
        prova::ClicDelMouse(b, QPoint(5, b->height() / 2));
        prova::elabora();
        EXPECT_EQ(servizi_.messaggi.size(), da + 1) << Detti(da);
        Digita(data, QStringLiteral("3002") + anno());
        prova::ClicDelMouse(b, QPoint(5, b->height() / 2), true);
        prova::elabora();
        EXPECT_EQ(servizi_.messaggi.size(), da + 2) << Detti(da);
        EXPECT_EQ(b->isChecked(), stato);
        EXPECT_EQ(data->testo().toStdString(), "30/02/" + anno().toStdString());
        EXPECT_EQ(data->selectedText(), data->testo());
        prova::UnAltraFinestraDavanti(*finestra->window());
        Riporta(finestra);
        EXPECT_EQ(servizi_.messaggi.size(), da + 2) << Detti(da);
        EXPECT_TRUE(data->hasFocus());
        prova::ClicDelMouse(b, QPoint(5, b->height() / 2));
        prova::elabora();
        EXPECT_EQ(servizi_.messaggi.size(), da + 3) << Detti(da);
        EXPECT_EQ(b->isChecked(), stato);
        EXPECT_TRUE(data->hasFocus());
        EXPECT_EQ(data->selectedText(), data->testo());
        Tasto(data, Qt::Key_Return, QStringLiteral("\r"));
        prova::elabora();
        EXPECT_LE(servizi_.messaggi.size(), da + 4) << Detti(da);
        EXPECT_TRUE(stampanti.stampati.empty());
        EXPECT_TRUE(data->hasFocus());
        EXPECT_EQ(data->selectedText(), data->testo()) << Detti(da);
        const size_t poi = servizi_.messaggi.size();
        Digita(data, QStringLiteral("2802") + anno());
        prova::ClicDelMouse(b, QPoint(5, b->height() / 2));
        prova::elabora();
        EXPECT_NE(b->isChecked(), stato) << Detti(poi);
        Chiudi(finestra);
    }
}

// The neighbour that must stay: windows without dates switch their options with one click.
TEST_F(DateLasciate, OptionsOfWindowsWithoutDatesSwitchAtOnce) {
    for (const char* nome : {"RUBRICA", "PARNOTE1"}) {
        SCOPED_TRACE(nome);
        QWidget* finestra = Apri(QLatin1String(nome));
        ASSERT_NE(finestra, nullptr);
        int cliccate = 0;
        for (QRadioButton* b : finestra->findChildren<QRadioButton*>()) {
            if (!b->isVisible() || !b->isEnabled() || b->isChecked()) continue;
            SCOPED_TRACE(b->objectName().toStdString() + " " + b->text().toStdString());
            prova::ClicDelMouse(b, QPoint(5, b->height() / 2));
            prova::elabora();
            EXPECT_TRUE(b->isChecked());
            ++cliccate;
        }
        EXPECT_GT(cliccate, 0);
        Chiudi(finestra);
    }
}

// A refused date, then a click (quick or held) into another field of its window: refused once, back wholly
// selected.
TEST_F(DateLasciate, AnotherFieldClickedFromARefusedDate) {
    const std::pair<const char*, const char*> date[] = {
        {"ANNRA", "text1"}, {"STSCAD", "text1"}, {"STSCHED", "text2"}, {"VARSCA", "text1"}, {"VISRA", "text1"},
        {"VISSCA", "text1"}, {"annsr", "text1"}, {"AMC", "text2"}, {"VMC", "text2"}};
    for (const auto& [nome, campo] : date) {
        QWidget* prima = Apri(QLatin1String(nome));
        ASSERT_NE(prima, nullptr);
        QStringList altri;
        for (QLineEdit* e : prima->findChildren<QLineEdit*>())
            if (e->isVisible() && e->isEnabled() && !e->objectName().isEmpty() &&
                e->objectName() != QLatin1String(campo))
                altri << e->objectName();
        Chiudi(prima);
        for (const QString& altro : altri)
            for (const bool lento : {false, true}) {
                SCOPED_TRACE(std::string(nome) + " " + campo + " -> " + altro.toStdString() + (lento ? " held" : ""));
                QWidget* finestra = Apri(QLatin1String(nome));
                const size_t da = servizi_.messaggi.size();
                auto* data = finestra->findChild<CampoData*>(QLatin1String(campo));
                auto* e = finestra->findChild<QLineEdit*>(altro);
                ASSERT_TRUE(data && e && TabDentro(data));
                Digita(data, QStringLiteral("3102") + anno());
                prova::ClicDelMouse(e, std::nullopt, lento);
                prova::elabora();
                EXPECT_EQ(Detti(da), "La data inserita non è valida; ");
                EXPECT_TRUE(data->hasFocus());
                EXPECT_EQ(data->selectedText(), data->testo());
                Chiudi(finestra);
            }
    }
}

// An impossible date, then a click on the window's button: the date is refused once and comes back wholly
// selected, and the button does nothing else (nothing printed, no other message).
TEST_F(DateLasciate, AButtonClickedFromARefusedDateOnlyRefusesIt) {
    struct Caso {
        const char* finestra;
        const char* data;
        const char* pulsante;
    };
    const Caso casi[] = {
        {"STSCAD", "text2", "command1"},   // "Stampa scadenzario", "Alla scadenza", "OK"
        {"STSCHED", "text3", "command1"},  // "Stampa scheda contabile", "Alla data", "OK"
        {"annsr", "text1", "command2"},    // a quick "Elimina"
        // "Revisione prima nota" checks its dates when its list is filled: "Varia" acts on the row chosen in the
        // list shown, whatever the dates show meanwhile ("Non è stato scelto un articolo" with none chosen).
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + " " + c.data);
        prova::StampantiProva stampanti;
        QWidget* finestra = Apri(QLatin1String(c.finestra));
        const size_t da = servizi_.messaggi.size();
        ASSERT_NE(finestra, nullptr);
        auto* data = finestra->findChild<CampoData*>(QLatin1String(c.data));
        auto* pulsante = finestra->findChild<QPushButton*>(QLatin1String(c.pulsante));
        ASSERT_TRUE(data && pulsante);
        ASSERT_TRUE(TabDentro(data));
        Digita(data, QStringLiteral("3102") + anno());
        prova::ClicDelMouse(pulsante);
        prova::elabora();
        EXPECT_EQ(Detti(da), "La data inserita non è valida; ");
        EXPECT_TRUE(data->hasFocus());
        EXPECT_EQ(data->selectedText(), data->testo());
        EXPECT_TRUE(stampanti.stampati.empty());
        Chiudi(finestra);
    }
}

// "Data doc." of "Movimento generico" half typed, another window opened from the toolbar, then "Registra" clicked
// straight (that click brings the window back) or once the window is back by its title bar: the date is left for the
// button, its refusal comes once with the date wholly selected, and what is typed next is a whole date.
TEST_F(DateLasciate, AHalfTypedDateLeftForAnotherWindowThenRegistra) {
    for (const bool perIlTitolo : {false, true}) {
        SCOPED_TRACE(perIlTitolo ? "back by the title bar" : "Registra clicked straight");
        servizi_.messaggi.clear();
        QWidget* finestra = Apri(QStringLiteral("MCMG"));
        ASSERT_TRUE(finestra);
        auto* data = finestra->findChild<CampoData*>(QStringLiteral("text3"));
        auto* registra = finestra->findChild<QAbstractButton*>(QStringLiteral("command1"));
        auto* barra = principale()->findChild<QAbstractButton*>(QStringLiteral("Button(8)"));
        ASSERT_TRUE(data && registra && barra);
        ASSERT_TRUE(TabDentro(data));
        Mani::Digita(data, QStringLiteral("15"));
        Mani::Clic(barra, barra->rect().center());
        EXPECT_TRUE(servizi_.messaggi.empty()) << ultimoMessaggio().toStdString();
        QWidget* altra = RegistroFinestre::istanza().finestra(QStringLiteral("LISTAPC"));
        ASSERT_TRUE(altra && altra != finestra);
        if (perIlTitolo) Riporta(finestra);
        Mani::Clic(registra, registra->rect().center());
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, "La data inserita non è valida");
        EXPECT_TRUE(data->hasFocus());
        EXPECT_EQ(data->testo(), QStringLiteral("15/__/") + anno());
        EXPECT_EQ(data->selectedText(), data->testo());
        Mani::Digita(data, QStringLiteral("1603") + anno());
        EXPECT_EQ(data->testo(), QStringLiteral("16/03/") + anno());
        Chiudi(altra);
        Chiudi(finestra);
    }
}

// "Stampa scheda contabile": "Annulla" clicked from an impossible from-date closes the window without a word.
TEST_F(DateLasciate, AnnullaFromADateTheAccountCardRefusesClosesWithoutAWord) {
    for (const bool lento : {false, true}) {
        SCOPED_TRACE(lento ? "held" : "quick");
        QWidget* finestra = Apri(QStringLiteral("STSCHED"));
        const size_t da = servizi_.messaggi.size();
        ASSERT_NE(finestra, nullptr);
        auto* data = finestra->findChild<CampoData*>(QStringLiteral("text2"));
        auto* annulla = finestra->findChild<QPushButton*>(QStringLiteral("Command2"));
        ASSERT_TRUE(data && annulla);
        ASSERT_EQ(annulla->text(), QStringLiteral("&Annulla"));
        ASSERT_TRUE(TabDentro(data));
        Digita(data, QStringLiteral("3102") + anno());
        prova::ClicDelMouse(annulla, std::nullopt, lento);
        prova::elabora();
        EXPECT_EQ(Detti(da), "");
        EXPECT_EQ(RegistroFinestre::istanza().finestra(QStringLiteral("STSCHED")), nullptr);
        Chiudi(RegistroFinestre::istanza().finestra(QStringLiteral("STSCHED")));
    }
}

// In every window, a wrong date, then the window's "Annulla" clicked: the window is left without the date's check
// ("La data inserita non è valida" never shows).
TEST_F(DateLasciate, AnnullaLeavesAWrongDateWithoutItsCheck) {
    const QString rifiuto = QStringLiteral("La data inserita non è valida");
    int provati = 0;
    OgniCampoData([&](QWidget* finestra, CampoData* data) {
        QPointer<QAbstractButton> annulla;
        for (QAbstractButton* b : finestra->findChildren<QAbstractButton*>())
            if (b->property(ProprietaSenzaControlli).toBool() && b->isVisible() && b->isEnabled()) annulla = b;
        if (!annulla || data->controllo() == CampoData::Controllo::Nessuno) return true;
        Riporta(finestra);
        if (!TabDentro(data)) return true;
        Mani::Digita(data, QStringLiteral("3213") + anno());
        servizi_.risposte = {6, 6, 6};
        const size_t messaggi = servizi_.messaggi.size();
        ++provati;
        prova::ClicDelMouse(annulla);
        prova::elabora();
        for (size_t i = messaggi; i < servizi_.messaggi.size(); ++i) EXPECT_NE(servizi_.messaggi[i].testo, rifiuto);
        return false;  // the window is left
    });
    EXPECT_GT(provati, 10);
}

// A window brought back by its title bar, another window having come over it: its fields stay as they were (no
// exit, no date filled in), and the date is typed where it was left.
TEST_F(DateLasciate, AWindowBroughtBackByItsTitleBarLeavesItsFieldsAsTheyWere) {
    for (const char* nome : {"MCIF", "MCXX"}) {
        SCOPED_TRACE(nome);
        QWidget* finestra = Apri(QLatin1String(nome));
        ASSERT_NE(finestra, nullptr);
        CampoData* data = nullptr;
        for (QWidget* w = finestra->nextInFocusChain(); w && w != finestra && !data; w = w->nextInFocusChain())
            if (auto* d = qobject_cast<CampoData*>(w); d && FermaTab(d) && !d->isReadOnly()) data = d;
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(TabDentro(data));
        Mani::Tasto(data, Qt::Key_A, Qt::ControlModifier);
        Mani::Tasto(data, Qt::Key_Backspace);
        const QString vuota = data->testo();
        ASSERT_TRUE(data->vuota());
        QWidget* altra = Apri(QStringLiteral("VISSCA"));
        ASSERT_NE(altra, nullptr);
        const size_t da = servizi_.messaggi.size();
        QWidget* bordo = SottoFinestraDi(finestra);
        ASSERT_NE(bordo, nullptr);
        Mani::Clic(bordo, QPoint(bordo->width() / 2, 8));
        EXPECT_TRUE(data->hasFocus());
        EXPECT_EQ(data->testo(), vuota);
        EXPECT_EQ(Detti(da), "");
        Mani::Digita(data, QStringLiteral("3103") + anno());
        EXPECT_EQ(data->testo(), QStringLiteral("31/03/") + anno());
        Chiudi(altra);
        Chiudi(finestra);
    }
}

}  // namespace
}  // namespace plimo
