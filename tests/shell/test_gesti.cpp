// The user's gestures as the kit reads them from the input events: a button's letter acts at once, before the keys
// typed after it; a press cut short (its release taken by a message box) leaves nothing behind for the next
// gesture; Tab onto "Annulla" leaves the field as any Tab, only activating "Annulla" skips the checks; and a
// press that moved the focus out of a field that refuses never reaches the control pressed.
#include "banco_prova.h"
#include "finestre_date_prova.h"

#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/modulo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>

#include <vector>

namespace plimo {
namespace {

using prova::Mani;

class GestiProva : public prova::FinestreDateProva {
protected:
    // A registration window in small: a description, a code whose exit works out what the save reads, the kept
    // registration date, "&Registra" and "&Annulla".
    struct Finestra : QWidget {
        Finestra() {
            auto* l = new QVBoxLayout(this);
            descrizione = kit::Campo<QLineEdit>(this, QStringLiteral("descrizione"));
            codice = kit::Campo<QLineEdit>(this, QStringLiteral("codice"));
            data = new CampoData(this, CampoData::Controllo::Data);
            data->impostaMantieneData(true);
            registra = kit::Pulsante(this, QStringLiteral("&Registra"), QStringLiteral("registra"));
            annulla = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("annulla"));
            for (QWidget* w : std::initializer_list<QWidget*>{descrizione, codice, data, registra, annulla})
                l->addWidget(w);
            kit::AllUscita(descrizione, [this] { ++usciteDescrizione; });
            kit::AllUscita(codice, [this] { calcolato = codice->text(); });
            QObject::connect(registra, &QPushButton::clicked, this, [this] {
                salvati.push_back(descrizione->text() + u'|' + calcolato + u'|' + data->testo());
                descrizione->clear();
                codice->clear();
                calcolato.clear();
                data->riprendiDopoLavoro();
            });
            resize(300, 300);
            show();
            activateWindow();
            prova::elabora();
        }
        QLineEdit* descrizione;
        QLineEdit* codice;
        CampoData* data;
        QPushButton* registra;
        QPushButton* annulla;
        QString calcolato;
        int usciteDescrizione = 0;
        std::vector<QString> salvati;
    };
};

TEST_F(GestiProva, TheLetterOfAButtonActsBeforeTheKeysTypedAfterIt) {
    Finestra f;
    ASSERT_TRUE(TabDentro(f.data));
    Mani::Digita(f.data, QStringLiteral("16032026"));
    ASSERT_TRUE(TabDentro(f.descrizione));
    Mani::Digita(f.descrizione, QStringLiteral("fast"));
    const int uscite = f.usciteDescrizione;
    // Alt+R and at once the next date, with no pause between them.
    Mani::Tasto(f.descrizione, Qt::Key_R, Qt::AltModifier, QStringLiteral("r"));
    Mani::Digita(f.descrizione, QStringLiteral("17032026"));
    prova::elabora();
    ASSERT_EQ(f.salvati.size(), 1u);
    EXPECT_EQ(f.salvati[0], QStringLiteral("fast||16/03/2026"));
    EXPECT_EQ(f.usciteDescrizione, uscite + 1);
    EXPECT_EQ(f.descrizione->text(), QString());
    EXPECT_EQ(f.data->testo(), QStringLiteral("17/03/2026"));
    EXPECT_TRUE(f.data->hasFocus());
}

TEST_F(GestiProva, APressCutShortLeavesNothingForTheNextGesture) {
    Finestra f;
    // The press on "Registra" whose release a message box took: it never comes.
    const QPoint centro = f.registra->rect().center();
    Mani::Mouse(f.registra, centro, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 2000);
    prova::elabora();
    f.registra->setDown(false);
    ASSERT_TRUE(TabDentro(f.codice));
    Mani::Digita(f.codice, QStringLiteral("22"));
    Mani::Tasto(f.codice, Qt::Key_R, Qt::AltModifier, QStringLiteral("r"));
    prova::elabora();
    ASSERT_EQ(f.salvati.size(), 1u);
    EXPECT_EQ(f.salvati[0].section(u'|', 1, 1), QStringLiteral("22")) << "the code's exit ran before the work";
    Mani::Mouse(f.registra, centro, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    prova::elabora();
    EXPECT_EQ(f.salvati.size(), 1u);
}

TEST_F(GestiProva, TabOntoAnnullaLeavesTheFieldOnlyActivatingItSkipsTheChecks) {
    Finestra f;
    f.registra->hide();
    // Tab: a move as any other; the date begun is refused and keeps the focus.
    ASSERT_TRUE(TabDentro(f.data));
    Mani::Digita(f.data, QStringLiteral("1"));
    Mani::Tasto(f.data, Qt::Key_Tab);
    prova::elabora();
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(ultimoMessaggio(), QStringLiteral("La data inserita non è valida"));
    EXPECT_TRUE(f.data->hasFocus());
    // A click on it, or its letter: nothing checked, nothing told.
    Mani::Clic(f.annulla, f.annulla->rect().center());
    EXPECT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_TRUE(f.annulla->hasFocus());
    ASSERT_TRUE(TabDentro(f.data));
    Mani::Digita(f.data, QStringLiteral("2"));
    Mani::Tasto(f.data, Qt::Key_A, Qt::AltModifier, QStringLiteral("a"));
    prova::elabora();
    EXPECT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_TRUE(f.annulla->hasFocus());
}

// A press that moves the focus out of a field that refuses never reaches the control pressed: a spin box's arrow
// does not step, a button does not act; the field keeps the focus, its date selected.
TEST_F(GestiProva, APressOutOfARefusingFieldDoesNotReachTheControl) {
    Finestra f;
    auto* pagina = new QSpinBox(&f);
    pagina->setRange(0, 10);
    f.layout()->addWidget(pagina);
    prova::elabora();
    QStyleOptionSpinBox opzioni;
    opzioni.initFrom(pagina);
    opzioni.subControls = QStyle::SC_SpinBoxUp;
    const QPoint su = pagina->style()->subControlRect(QStyle::CC_SpinBox, &opzioni, QStyle::SC_SpinBoxUp, pagina).center();
    for (QWidget* premuto : {static_cast<QWidget*>(pagina), static_cast<QWidget*>(f.registra)}) {
        SCOPED_TRACE(premuto->metaObject()->className());
        ASSERT_TRUE(TabDentro(f.data));
        Mani::Digita(f.data, QStringLiteral("15"));
        const size_t prima = servizi_.messaggi.size();
        Mani::Clic(premuto, premuto == pagina ? su : premuto->rect().center());
        EXPECT_EQ(servizi_.messaggi.size(), prima + 1);
        EXPECT_EQ(pagina->value(), 0);
        EXPECT_TRUE(f.salvati.empty());
        EXPECT_TRUE(f.data->hasFocus());
        EXPECT_EQ(f.data->selectedText(), f.data->testo());
    }
    // A date whole: the arrow steps.
    f.data->impostaTesto(QStringLiteral("15/03/2026"));
    Mani::Clic(pagina, su);
    EXPECT_EQ(pagina->value(), 1);
}

}  // namespace
}  // namespace plimo
