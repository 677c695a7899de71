// Leaving a window with a wrong entry in it: over every window of the program, each field that checks what it
// holds when it is left (a date, and every field whose window attached a check to its exit) is given a wrong entry
// in turn, then the window is left by its close box, by Esc and by "Annulla". Nothing is told, nothing is written,
// and the window closes: a field is left by the user only for another control of its own window.
#include "banco_prova.h"
#include "finestre_date_prova.h"
#include "foto_cartella.h"

#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_parte.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/registro_finestre.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <string>
#include <vector>

namespace plimo {
namespace {

using prova::Mani;

enum class Via { CasellaDiChiusura, Esc, Annulla };

const char* Nome(Via via) {
    switch (via) {
    case Via::CasellaDiChiusura: return "close box";
    case Via::Esc: return "Esc";
    case Via::Annulla: return "Annulla";
    }
    return "";
}

class UsciteFinestre : public prova::OgniDataProva {
protected:
    // The fields of `finestra` a person types in that check what they hold when they are left.
    static std::vector<QPointer<QLineEdit>> Controllati(QWidget* finestra) {
        std::vector<QPointer<QLineEdit>> campi;
        for (QLineEdit* c : finestra->findChildren<QLineEdit*>()) {
            if (!c->isVisibleTo(finestra) || !c->isEnabled() || c->isReadOnly() || !(c->focusPolicy() & Qt::TabFocus))
                continue;
            if (qobject_cast<CampoData*>(c) || qobject_cast<CampoParte*>(c) || kit::ControllatoAllUscita(c))
                campi.emplace_back(c);
        }
        return campi;
    }
    // The button of `finestra` that leaves it without using its entries, captioned "Annulla".
    static QAbstractButton* Annulla(QWidget* finestra) {
        for (QPushButton* b : finestra->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() && b->text().remove(u'&') == QLatin1String("Annulla")) return b;
        return nullptr;
    }
    // A wrong entry: a date begun ("1_/__/"), anything else a text no code or number is made of.
    static bool Sbaglia(QWidget* finestra, QLineEdit* campo) {
        Riporta(finestra);
        if (!TabDentro(campo)) return false;
        campo->selectAll();
        if (auto* data = qobject_cast<CampoData*>(campo)) {
            Mani::Digita(data, QStringLiteral("1"));
            return data->testo().startsWith(QLatin1String("1_/"));
        }
        Mani::Digita(campo, QStringLiteral("Z9"));
        return campo->hasFocus();
    }
};

TEST_F(UsciteFinestre, AWindowLeftWithAWrongEntryTellsNothingWritesNothingAndCloses) {
    int provati = 0;
    for (const QString& nome : RegistroFinestre::istanza().nomi()) {
        for (const Via via : {Via::CasellaDiChiusura, Via::Esc, Via::Annulla}) {
            for (size_t i = 0;; ++i) {
                MostraFinestra(nome);
                prova::elabora();
                const QPointer<QWidget> finestra = RegistroFinestre::istanza().finestra(nome);
                if (!finestra) break;
                QWidget* bordo0 = SottoFinestraDi(finestra);
                const QPointer<QWidget> bordo = bordo0 ? bordo0 : finestra->window();
                const auto campi = Controllati(finestra);
                QAbstractButton* annulla = Annulla(finestra);
                if (i >= campi.size() || (via == Via::Annulla && !annulla)) {
                    delete bordo;
                    prova::elabora();
                    break;
                }
                const QPointer<QLineEdit> campo = campi[i];
                SCOPED_TRACE((nome + u'.' + campo->objectName() + u' ' + QLatin1String(Nome(via))).toStdString());
                if (!Sbaglia(finestra, campo)) {
                    delete bordo;
                    prova::elabora();
                    continue;
                }
                ++provati;
                const auto archivi = prova::FotoCartella(cartella_.percorso());
                const size_t da = messaggi();
                switch (via) {
                case Via::CasellaDiChiusura: bordo->close(); break;
                case Via::Esc: Mani::Tasto(campo, Qt::Key_Escape); break;
                case Via::Annulla: prova::ClicDelMouse(annulla); break;
                }
                prova::elabora();
                EXPECT_EQ(Detti(da), "");
                EXPECT_EQ(prova::FileCambiati(archivi, prova::FotoCartella(cartella_.percorso())).join(u' ').toStdString(), "");
                // Esc closes the windows that close by it; the others keep the entry as it stands.
                if (via != Via::Esc) {
                    EXPECT_TRUE(!finestra || !finestra->isVisible()) << "the window stays";
                }
                delete bordo;
                prova::elabora();
            }
        }
    }
    EXPECT_GT(provati, 100);
}

// A field on a page of tabs not shown: the change of page leaves it as Tab does (a date typed in part is refused
// and its page comes forward); a button's work checks it there too, so a date typed in part is never saved.
TEST_F(UsciteFinestre, ADateOnAPageOfTabsNotShownIsCheckedByTheTabChangeAndByTheWork) {
    QWidget finestra;
    auto* schede = new QTabWidget(&finestra);
    auto* pagina1 = new QWidget;
    auto* data = new CampoData(pagina1);
    data->setObjectName(QStringLiteral("data"));
    auto* pagina2 = new QWidget;
    auto* nota = new QLineEdit(pagina2);
    schede->addTab(pagina1, QStringLiteral("1"));
    schede->addTab(pagina2, QStringLiteral("2"));
    QPushButton* salva = kit::Pulsante(&finestra, QStringLiteral("&Salva"), QStringLiteral("salva"));
    salva->move(0, 200);
    int salvati = 0;
    QObject::connect(salva, &QPushButton::clicked, [&] { ++salvati; });
    finestra.resize(400, 300);
    finestra.show();
    prova::elabora();
    ASSERT_TRUE(TabDentro(data));
    Mani::Digita(data, QStringLiteral("15"));
    const size_t da = messaggi();
    prova::ClicDelMouse(schede->tabBar(), schede->tabBar()->tabRect(1).center());
    prova::elabora();
    EXPECT_EQ(Detti(da), "La data inserita non è valida; ");
    EXPECT_EQ(schede->currentIndex(), 0);
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(data->selectedText(), data->testo());

    // The work started from the other page, the focus moved there by the program: the date is refused all the
    // same, its page forward.
    kit::RidaiFuoco(nota);
    prova::elabora();
    ASSERT_EQ(schede->currentIndex(), 1);
    ASSERT_TRUE(nota->hasFocus());
    const size_t prima = messaggi();
    salva->click();
    prova::elabora();
    EXPECT_EQ(salvati, 0);
    EXPECT_EQ(Detti(prima), "La data inserita non è valida; ");
    EXPECT_EQ(schede->currentIndex(), 0);
    EXPECT_TRUE(data->hasFocus());
}

// A window that hides a field by itself (not a page of tabs) does not leave it: no check, no message.
TEST_F(UsciteFinestre, AFieldItsWindowHidesIsNotLeft) {
    QWidget finestra;
    auto* data = new CampoData(&finestra);
    data->impostaAmmettiVuota(true);
    auto* altro = new QLineEdit(&finestra);
    altro->move(0, 50);
    int uscite = 0;
    kit::AllUscita(altro, [&] { ++uscite; });
    finestra.resize(300, 200);
    finestra.show();
    prova::elabora();
    ASSERT_TRUE(TabDentro(data));
    Mani::Digita(data, QStringLiteral("15"));
    const size_t da = messaggi();
    data->hide();
    prova::elabora();
    EXPECT_EQ(Detti(da), "");
    // The action attached runs at a real exit only, once per exit, and not towards "Annulla".
    data->show();
    QPushButton* annulla = kit::Pulsante(&finestra, QStringLiteral("&Annulla"), QStringLiteral("annulla"));
    annulla->move(0, 100);
    annulla->show();
    data->impostaTesto(QStringLiteral("01/01/2024"));
    ASSERT_TRUE(TabDentro(altro));
    ASSERT_TRUE(TabDentro(data));
    EXPECT_EQ(uscite, 1);
    ASSERT_TRUE(TabDentro(altro));
    prova::ClicDelMouse(annulla);
    EXPECT_EQ(uscite, 1);
    EXPECT_TRUE(annulla->property(ProprietaSenzaControlli).toBool());
}

}  // namespace
}  // namespace plimo
