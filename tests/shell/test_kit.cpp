// The window kit: rows named by their control names, the OK / Annulla row, windows opened at a size where nothing
// they show is cut and, as dialogs, centred on the main window, and the keyboard: Esc, pick lists, proposals.
#include "finestre_prova.h"

#include "banco_prova.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/gesti.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"
#include "common/ui/registro_finestre.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <utility>

using namespace plimo;

namespace {

using KitProva = prova::FinestreProva;

TEST_F(KitProva, AWindowOpensWithNothingCut) {
    QWidget finestra;
    finestra.setWindowTitle(QStringLiteral("Ricostruzione progressivi e stampa del piano dei conti"));
    kit::Modulo modulo(&finestra);
    auto* text1 = modulo.riga<QLineEdit>(QStringLiteral("Salto righe prima della stampa della 1° riga:"),
                                         QStringLiteral("Label1"), QStringLiteral("text1"), 40);
    modulo.riga<QLineEdit>(QStringLiteral("Città:"), QStringLiteral("Label2"), QStringLiteral("text2"));
    auto* albero = new QTreeWidget(&finestra);
    albero->setHeaderHidden(true);
    new QTreeWidgetItem(albero, {QStringLiteral("Ricostruzione progressivi dei sottoconti, dei conti e dei mastri")});
    modulo.rigaIntera(albero);
    const kit::Pulsanti pulsanti = kit::OkAnnulla(&finestra);
    modulo.rigaIntera(pulsanti.riga);
    EXPECT_EQ(finestra.findChild<QLineEdit*>("text1"), text1);
    EXPECT_EQ(text1->maxLength(), 40);
    EXPECT_EQ(pulsanti.ok->objectName(), "command1");
    EXPECT_EQ(pulsanti.annulla->text(), "&Annulla");

    kit::Dimensiona(&finestra);
    finestra.show();
    for (QLabel* l : finestra.findChildren<QLabel*>())
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
    EXPECT_GE(finestra.width(), kit::LarghezzaTitolo(&finestra, finestra.windowTitle()));
    EXPECT_GE(text1->width(), text1->fontMetrics().horizontalAdvance(QString(40, u'x')));
    const QString voce = albero->topLevelItem(0)->text(0);
    EXPECT_GE(albero->viewport()->width(), albero->fontMetrics().horizontalAdvance(voce));
}

// A button that acts on the typed fields, pressed without the focus moving (its accelerator, Enter), first runs
// the exit of the field that holds the focus; a refusal there stops it. "Annulla" leaves without the exit. A quick
// mouse click (press and release handled before anything else runs) waits for the check of the field it leaves.
TEST_F(KitProva, AButtonRunsTheExitOfTheFieldInFocusFirstAndStopsAtItsRefusal) {
    struct Caso {
        const char* data;
        const char* pulsante;
        int ok, annulla;
        size_t messaggi;
        bool mouse = false;
    };
    const Caso casi[] = {
        {"31022024", "command1", 0, 0, 1},  // the date's message, once; OK does not act
        {"15032024", "command1", 1, 0, 0},
        {"31022024", "Command2", 0, 1, 0},
        {"31022024", "command1", 0, 0, 1, true},
        {"15032024", "command1", 1, 0, 0, true},
        {"31022024", "Command2", 0, 1, 0, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.data) + " " + c.pulsante + (c.mouse ? " mouse" : ""));
        servizi_.messaggi.clear();
        QWidget finestra;
        kit::Modulo modulo(&finestra);
        auto* data = modulo.riga<CampoData>(QStringLiteral("Data:"), QStringLiteral("Label1"), QStringLiteral("text1"));
        data->impostaControllo(CampoData::Controllo::Data);
        modulo.riga<QLineEdit>(QStringLiteral("Note:"), QStringLiteral("Label2"), QStringLiteral("text2"));
        const kit::Pulsanti pulsanti = kit::OkAnnulla(&finestra);
        modulo.rigaIntera(pulsanti.riga);
        int ok = 0, annulla = 0;
        QObject::connect(pulsanti.ok, &QPushButton::clicked, [&] { ++ok; });
        QObject::connect(pulsanti.annulla, &QPushButton::clicked, [&] { ++annulla; });
        prova::BancoProva banco(finestra, servizi_);
        banco.scrivi(QStringLiteral("text1"), QLatin1String(c.data));
        if (c.mouse)
            banco.clicca(QLatin1String(c.pulsante));
        else
            banco.premi(QLatin1String(c.pulsante));
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(annulla, c.annulla);
        ASSERT_EQ(servizi_.messaggi.size(), c.messaggi);
        if (c.messaggi) {
            EXPECT_EQ(servizi_.messaggi[0].testo, "La data inserita non è valida");
            EXPECT_EQ(banco.fuoco(), data);
            banco.premi(QStringLiteral("command1"));  // the same again: refused again, never acted on
            EXPECT_EQ(ok, 0);
        }
    }
}

TEST_F(KitProva, ADialogOpensCentredOnTheMainWindow) {
    QMainWindow principale;
    principale.setGeometry(200, 150, 700, 500);
    principale.show();
    QDialog dialogo(&principale);
    dialogo.resize(300, 100);
    PreparaFinestra(&dialogo, {Posto::Centro});
    const QPoint centro = dialogo.frameGeometry().center();
    EXPECT_NEAR(centro.x(), principale.frameGeometry().center().x(), 2);
    EXPECT_NEAR(centro.y(), principale.frameGeometry().center().y(), 2);
}

void Premi(QWidget* w, int tasto, const QString& testo = {}) {
    QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &premuto);
}

TEST_F(KitProva, EscDoesWhatTheWindowSaysWhereItSaysIt) {
    QDialog finestra;
    auto* campo = kit::Campo<QLineEdit>(&finestra, QStringLiteral("text1"));
    auto* altro = kit::Campo<QLineEdit>(&finestra, QStringLiteral("text2"));
    int chiusure = 0;
    kit::TastoEsc(campo, [&] { ++chiusure; });
    finestra.show();
    Premi(altro, Qt::Key_Escape);  // a field that Esc does nothing in: the dialog's own Esc
    EXPECT_EQ(chiusure, 0);
    finestra.show();
    Premi(campo, Qt::Key_Escape);
    EXPECT_EQ(chiusure, 1);
    EXPECT_TRUE(finestra.isVisible());

    // Esc that does nothing keeps a dialog open; Esc that closes closes it from any of its fields.
    QDialog bloccata;
    auto* dentro = kit::Campo<QLineEdit>(&bloccata, QStringLiteral("text1"));
    kit::TastoEsc(&bloccata);
    bloccata.show();
    Premi(dentro, Qt::Key_Escape);
    EXPECT_TRUE(bloccata.isVisible());
    QWidget chiude;
    auto* suo = kit::Campo<QLineEdit>(&chiude, QStringLiteral("text1"));
    kit::EscChiude(&chiude);
    chiude.show();
    Premi(suo, Qt::Key_Escape);
    EXPECT_FALSE(chiude.isVisible());
}

TEST_F(KitProva, EnterAndSpaceOnAPickListDoWhatADoubleClickDoes) {
    QListWidget lista;
    lista.addItems({QStringLiteral("uno"), QStringLiteral("due")});
    QStringList scelte;
    QObject::connect(&lista, &QListWidget::itemDoubleClicked, [&](QListWidgetItem* i) { scelte << i->text(); });
    kit::ListaDiScelta(&lista);
    lista.show();
    Premi(&lista, Qt::Key_Return);  // no current line: nothing chosen
    lista.setCurrentRow(1);
    Premi(&lista, Qt::Key_Return);
    Premi(&lista, Qt::Key_Enter);
    Premi(&lista, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(scelte, QStringList({"due", "due", "due"}));
}

TEST_F(KitProva, AProposedNumberIsReplacedByWhatIsTyped) {
    QWidget finestra;
    auto* prima = kit::Campo<QLineEdit>(&finestra, QStringLiteral("text1"));
    auto* proposta = kit::Campo<QLineEdit>(&finestra, QStringLiteral("text7"));
    auto* l = new QVBoxLayout(&finestra);
    l->addWidget(prima);
    l->addWidget(proposta);
    proposta->setText(QStringLiteral("11"));
    kit::SelezionaEntrando(proposta);
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    prima->setFocus();
    // Entered with a click after its text, where the caret would stand.
    prova::ClicDelMouse(proposta, QPoint(proposta->width() - 4, proposta->height() / 2));
    prova::elabora();
    ASSERT_TRUE(proposta->hasFocus());
    EXPECT_EQ(proposta->selectedText(), "11");
    Premi(proposta, Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(proposta->text(), "1");
}

// The choices: option buttons exclude only the others of their own group, wherever they stand; a group's frame
// holds them in its columns; the preview and the spreadsheet boxes exclude each other; the one grey of the kit.
TEST_F(KitProva, OptionGroupsExcludeOnlyEachOtherAndBoxesExcludeEachOther) {
    QWidget finestra;
    const QList<QRadioButton*> tipo =
        kit::Opzioni(&finestra, {{QStringLiteral("Mensile"), QStringLiteral("Option1")},
                                 {QStringLiteral("Trimestrale"), QStringLiteral("Option2")}});
    QList<QRadioButton*> mesi;
    for (int m = 1; m <= 12; ++m) mesi << kit::Opzione(&finestra, QString::number(m), QStringLiteral("mese%1").arg(m));
    kit::Esclusive(&finestra, mesi);
    QGroupBox* cornice = kit::Gruppo(&finestra, mesi, {6, QStringLiteral("Mesi"), QStringLiteral("Frame1")});
    EXPECT_EQ(finestra.findChild<QGroupBox*>(QStringLiteral("Frame1")), cornice);
    EXPECT_EQ(cornice->title(), "Mesi");
    EXPECT_EQ(mesi[7]->parentWidget(), cornice);
    auto* griglia = qobject_cast<QGridLayout*>(cornice->layout());
    ASSERT_TRUE(griglia);
    EXPECT_EQ(griglia->rowCount(), 6);
    EXPECT_EQ(griglia->columnCount(), 2);

    tipo[1]->click();
    mesi[2]->click();
    EXPECT_EQ(kit::Scelta(tipo), 1);
    EXPECT_EQ(kit::Scelta(mesi), 2);
    tipo[0]->click();  // the months keep their choice
    mesi[11]->click();
    EXPECT_EQ(kit::Scelta(tipo), 0);
    EXPECT_EQ(kit::Scelta(mesi), 11);
    EXPECT_EQ(kit::Scelta({kit::Opzione(&finestra, QString(), QStringLiteral("Option9"))}), -1);

    QCheckBox* anteprima = kit::Casella(&finestra, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check1"));
    QCheckBox* foglio =
        kit::Casella(&finestra, QStringLiteral("Carica dati nel foglio elettronico"), QStringLiteral("Check3"));
    kit::SiEscludono(anteprima, foglio);
    anteprima->setChecked(true);
    EXPECT_FALSE(foglio->isEnabled());
    anteprima->setChecked(false);
    foglio->setChecked(true);
    EXPECT_FALSE(anteprima->isChecked());
    EXPECT_FALSE(anteprima->isEnabled());

    QLabel* valore = kit::Etichetta(&finestra, QStringLiteral("100"), QStringLiteral("Label2"));
    QLineEdit* campo = kit::Campo<QLineEdit>(&finestra, QStringLiteral("text1"));
    kit::Ingrigisci(valore, true);
    kit::Ingrigisci(campo, true);
    EXPECT_TRUE(valore->autoFillBackground());
    EXPECT_EQ(valore->palette().color(QPalette::Window), campo->palette().color(QPalette::Base));
    kit::Abilita(campo, true);
    EXPECT_NE(campo->palette().color(QPalette::Base), valore->palette().color(QPalette::Window));
}

// Two fields that both refuse what they hold, as the user clicks from one to the other: the field left refuses
// once and keeps the focus (at once or once the focus change has ended); the field clicked is not checked then
// but when the user leaves it. Date fields refuse so too.
// A field entered by the user (Tab, Shift+Tab, a click, its mnemonic) and the focus given back to it (another
// window, a popup, the menu bar, the program): only the first resets what an entry resets, and only inside a
// gesture of the user's in the field's window; outside one no focus change enters anything.
TEST(KitEntrata, SoloLeMosseDellUtenteEntranoNelCampo) {
    QWidget finestra;
    auto* primo = new QLineEdit(&finestra);
    auto* secondo = new QLineEdit(&finestra);
    new QVBoxLayout(&finestra);
    finestra.layout()->addWidget(primo);
    finestra.layout()->addWidget(secondo);
    finestra.show();
    const std::pair<Qt::FocusReason, bool> casi[] = {
        {Qt::TabFocusReason, true},           {Qt::BacktabFocusReason, true},  {Qt::MouseFocusReason, true},
        {Qt::ShortcutFocusReason, true},      {Qt::OtherFocusReason, false},   {Qt::ActiveWindowFocusReason, false},
        {Qt::PopupFocusReason, false},        {Qt::MenuBarFocusReason, false},
    };
    for (const auto& [motivo, entrata] : casi) {
        SCOPED_TRACE(static_cast<int>(motivo));
        primo->setFocus();
        QFocusEvent dentro(QEvent::FocusIn, motivo);
        secondo->setFocus(motivo);
        EXPECT_FALSE(kit::EntrataVera(&dentro));  // no gesture: the program moved the focus
        primo->setFocus();
        {
            const kit::GestoDiProva tab(primo);
            secondo->setFocus(motivo);
            EXPECT_EQ(kit::EntrataVera(&dentro), entrata);
            QFocusEvent fuori(QEvent::FocusOut, motivo);
            EXPECT_FALSE(kit::EntrataVera(&fuori));
        }
    }
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    EXPECT_FALSE(kit::EntrataVera(&tasto));
}

TEST_F(KitProva, TwoRefusingFieldsRefuseOnceInTurnAndTheOtherIsCheckedWhenLeft) {
    enum class Modo { Subito, DopoIlCambio, Date };
    struct Filtro : QObject {
        std::function<bool(QObject*, QEvent*)> f;
        bool eventFilter(QObject* o, QEvent* e) override { return f(o, e); }
    };
    for (const Modo modo : {Modo::Subito, Modo::DopoIlCambio, Modo::Date}) {
        SCOPED_TRACE(static_cast<int>(modo));
        servizi_.messaggi.clear();
        servizi_.beep_ = 0;
        QWidget finestra;
        kit::Modulo modulo(&finestra);
        QLineEdit* campi[2];
        for (int i = 0; i < 2; ++i) {
            const QString n = QString::number(i + 1);
            if (modo == Modo::Date) {
                auto* data = modulo.riga<CampoData>(QStringLiteral("Data:"), "Label" + n, "text" + n);
                data->impostaControllo(CampoData::Controllo::Data);
                campi[i] = data;
            } else {
                campi[i] = modulo.riga<QLineEdit>(QStringLiteral("Codice:"), "Label" + n, "text" + n);
            }
        }
        Filtro filtro;
        filtro.f = [&](QObject* o, QEvent* e) {
            auto* campo = static_cast<QLineEdit*>(o);
            if (!kit::UscitaVera(e) || campo->text() != QLatin1String("no")) return false;
            servizi().beep();
            if (modo == Modo::Subito) kit::RifiutaCampo(campo);
            else kit::RiprendiFuoco(campo);
            return false;
        };
        if (modo != Modo::Date)
            for (QLineEdit* c : campi) c->installEventFilter(&filtro);
        prova::BancoProva banco(finestra, servizi_);
        const QString rifiutato = modo == Modo::Date ? QStringLiteral("31022024") : QStringLiteral("no");
        const QString preso = modo == Modo::Date ? QStringLiteral("15032024") : QStringLiteral("si");
        for (QLineEdit* c : campi) c->setText(rifiutato);  // both taken meanwhile
        campi[0]->setFocus();
        auto rifiuti = [&] {
            QCoreApplication::processEvents();
            return modo == Modo::Date ? static_cast<int>(servizi_.messaggi.size()) : servizi_.beep_;
        };

        banco.clicca(QStringLiteral("text1"));
        ASSERT_EQ(rifiuti(), 0);
        ASSERT_EQ(banco.fuoco(), campi[0]);
        banco.clicca(QStringLiteral("text2"));
        EXPECT_EQ(rifiuti(), 1);
        EXPECT_EQ(banco.fuoco(), campi[0]);

        banco.scrivi(QStringLiteral("text1"), preso);
        banco.clicca(QStringLiteral("text2"));
        EXPECT_EQ(rifiuti(), 1);
        EXPECT_EQ(banco.fuoco(), campi[1]);
        banco.clicca(QStringLiteral("text1"));
        EXPECT_EQ(rifiuti(), 2);
        EXPECT_EQ(banco.fuoco(), campi[1]);
    }
}

}  // namespace
