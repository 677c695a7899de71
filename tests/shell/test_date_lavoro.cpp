// The work gate: a button that uses a window's entries starts its work only on whole dates. Before it acts - from
// the mouse, its accelerator or a program - the field that holds the focus is left, then every date field of its
// window that is shown, enabled and open to typing is checked by its kind in Tab's order: the untouched mask
// passes, a date typed in part is refused with its message, the focus back on it wholly selected, and nothing is
// done. A click that brings a window back from another one leaves the field that held its focus, wherever it lands.
#include "banco_prova.h"
#include "finestre_date_prova.h"
#include "guasti_prova.h"

#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/modulo.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

// Qt's own entry for a key the window system hands over, before the focused control sees it: the accelerators
// (a button's Alt+letter) answer it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace plimo {
namespace {

const QString DataNonValida = QStringLiteral("La data inserita non è valida");

// `b` pressed by its accelerator, Alt and the letter its caption marks, as the keyboard gives it to the window
// that holds the focus; the click the accelerator animates is made at once. False when the caption marks no
// letter.
bool PremiAcceleratore(QAbstractButton* b) {
    const QKeySequence lettera = QKeySequence::mnemonic(b->text());
    if (lettera.isEmpty()) return false;
    const int tasto = lettera[0].key();
    QWidget* fuoco = QApplication::focusWidget();
    QWidget* finestra = (fuoco ? fuoco : b)->window();
    const QString testo = QString(QChar(tasto)).toLower();
    qt_sendShortcutOverrideEvent(finestra->windowHandle(), 0, tasto, Qt::AltModifier, testo, false, 1);
    // The accelerator shows the button down for a moment before it clicks: that moment is not waited for.
    if (b && b->isDown())
        for (const auto& t : QAbstractEventDispatcher::instance()->registeredTimers(b)) {
            QTimerEvent scade(t.timerId);
            QCoreApplication::sendEvent(b, &scade);
        }
    prova::elabora();
    return true;
}

// While it lives, a dialog that waits for an answer (a nested event loop) is closed and fails the test, so that a
// window waiting for nobody never hangs the run.
class SenzaAttese {
public:
    SenzaAttese() {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QThread::currentThread()->loopLevel() == 0) return;
            QWidget* modale = QApplication::activeModalWidget();
            if (!modale) modale = QApplication::activePopupWidget();
            if (!modale) return;
            ADD_FAILURE() << "a window waits for an answer: " << modale->metaObject()->className() << " "
                          << modale->windowTitle().toStdString();
            if (auto* d = qobject_cast<QDialog*>(modale)) d->reject();
            else modale->close();
        });
        timer_.start(50);
    }

private:
    QTimer timer_;
};

// Every record of every archive of the data folder: the rows of each table of the folder's files, without the
// archives that hold none (an archive read for the first time is made, empty) and the list of the archives made.
std::string RecordDegliArchivi(const QString& cartella) {
    std::string record, sezione;
    bool conRighe = false, tenuta = false;
    auto chiudi = [&] {
        if (tenuta && conRighe) record += sezione;
    };
    std::istringstream righe(prova::IstantaneaCartella(cartella));
    for (std::string riga; std::getline(righe, riga);) {
        if (riga.rfind("== ", 0) == 0) {
            chiudi();
            sezione = riga + '\n';
            conRighe = false;
            tenuta = riga.find(" _") == std::string::npos;
        } else {
            sezione += riga + '\n';
            conRighe = true;
        }
    }
    chiudi();
    return record;
}

// The first line where two pictures of the archives differ, both versions; empty when they are the same.
std::string PrimaDifferenza(const std::string& dopo, const std::string& prima) {
    size_t i = 0;
    while (i < dopo.size() && i < prima.size() && dopo[i] == prima[i]) ++i;
    if (i == dopo.size() && i == prima.size()) return {};
    const size_t inizio = prima.rfind('\n', i) == std::string::npos ? 0 : prima.rfind('\n', i) + 1;
    return "before: " + prima.substr(inizio, prima.find('\n', i) - inizio) +
           "\nafter: " + dopo.substr(inizio, dopo.find('\n', i) - inizio);
}

class DateLavoro : public prova::FinestreDateProva {
protected:
    // The date fields of `finestra` the user types in, in Tab's order.
    static std::vector<CampoData*> DateDi(QWidget* finestra) {
        std::vector<CampoData*> date;
        QWidget* w = finestra;
        do {
            auto* d = qobject_cast<CampoData*>(w);
            if (d && finestra->isAncestorOf(d) && FermaTab(d) && !d->isReadOnly()) date.push_back(d);
            w = w->nextInFocusChain();
        } while (w && w != finestra);
        return date;
    }
    // The buttons of `finestra` that use its entries (not the ones that leave without them).
    static QStringList PulsantiDi(QWidget* finestra) {
        QStringList nomi;
        for (QPushButton* b : finestra->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() && !b->property(ProprietaSenzaControlli).toBool() &&
                !b->objectName().isEmpty() && !nomi.contains(b->objectName()))
                nomi << b->objectName();
        return nomi;
    }
    // `d` entered by Tab and "1" typed over its whole date (the day begun, the rest of the date empty), then the
    // focus given by the program to the next control of the window that is no date, as a window gives it after
    // its work: `d` is not left by the user and keeps its date unchecked.
    static bool DataInParte(QWidget* finestra, CampoData* d) {
        if (!TabDentro(d)) return false;
        d->selectAll();
        Digita(d, QStringLiteral("1"));
        if (!d->testo().startsWith(QLatin1String("1_/__/"))) return false;
        QWidget* altro = Dopo(finestra, d);
        while (altro && altro != d && qobject_cast<CampoData*>(altro)) altro = Dopo(finestra, altro);
        if (!altro || altro == d) return false;
        kit::RidaiFuoco(altro);
        prova::elabora();
        return altro->hasFocus() && d->testo().startsWith(QLatin1String("1_/__/"));
    }
    // `d` back to what it showed before.
    static void Rimetti(CampoData* d, const QString& prima) {
        if (prima == d->testo()) return;
        if (prima.isEmpty()) d->svuotaSenzaMaschera();
        else if (prima.contains(u'_')) d->azzera();
        else d->impostaTesto(prima);
    }
};

// Over every window of the program that has a date field: each date field in turn holds a date typed in part, left
// without its exit (the program moved the focus on), and each button that uses the entries is pressed by its
// accelerator (clicked by the program when it has none). The work never starts: the date's refusal alone is told,
// the focus is back on the date wholly selected, and no record of any archive changes - a field that its window
// checks by itself too.
TEST_F(DateLavoro, NoButtonStartsTheWorkOnADateTypedInPart) {
    SenzaAttese senzaAttese;
    int provati = 0;
    for (const QString& nome : RegistroFinestre::istanza().nomi()) {
        QPointer<QWidget> finestra;
        auto apri = [&] {
            MostraFinestra(nome);
            prova::elabora();
            finestra = RegistroFinestre::istanza().finestra(nome);
            std::vector<QPointer<CampoData>> date;
            if (finestra)
                for (CampoData* d : DateDi(finestra)) date.emplace_back(d);
            return date;
        };
        std::vector<QPointer<CampoData>> date = apri();
        const int pulsanti = finestra ? int(finestra->findChildren<QPushButton*>().size()) : 0;
        for (size_t i = 0; i < date.size(); ++i) {
            if (!finestra && (date = apri()).size() <= i) break;
            const QString nomeData = date[i]->objectName();
            SCOPED_TRACE((nome + u'.' + nomeData).toStdString());
            const std::string archivi = RecordDegliArchivi(cartella_.percorso());
            for (int k = 0; k < pulsanti; ++k) {
                if (!finestra && (date = apri()).size() <= i) break;
                const QPointer<CampoData> d = date[i];
                auto* b = finestra->findChildren<QPushButton*>().value(k);
                if (!d || !b || !b->isVisible() || !b->isEnabled() || b->property(ProprietaSenzaControlli).toBool())
                    continue;
                SCOPED_TRACE((b->objectName() + QStringLiteral(" \"") + b->text() + u'"').toStdString());
                Riporta(finestra);
                const QString prima = d->testo();
                if (!DataInParte(finestra, d)) continue;
                ++provati;
                const size_t messaggi = servizi_.messaggi.size();
                const QString testo = d->testo();
                if (!PremiAcceleratore(b)) b->click();
                prova::elabora();
                EXPECT_EQ(Detti(messaggi), DataNonValida.toStdString() + "; ");
                EXPECT_TRUE(d) << "the window closed";
                if (d) {
                    EXPECT_TRUE(d->hasFocus());
                    EXPECT_EQ(d->testo().toStdString(), testo.toStdString());
                    EXPECT_EQ(d->selectedText().toStdString(), testo.toStdString());
                }
                if (d) Rimetti(d, prima);
                for (QMdiSubWindow* altra : principale()->findChildren<QMdiArea*>().value(0)->subWindowList())
                    if (altra->widget() != finestra) Chiudi(altra->widget());
            }
            EXPECT_EQ(PrimaDifferenza(RecordDegliArchivi(cartella_.percorso()), archivi), "");
        }
        Chiudi(finestra);
    }
    EXPECT_GT(provati, 50);
}

// A window of the kit: three date fields, one note, one more date disabled, read-only or hidden as the case asks,
// and "&Registra" / "&Annulla" counting their clicks.
struct FinestraConDate {
    QWidget finestra;
    CampoData* data1;
    CampoData* data2;
    QLineEdit* note;
    CampoData* data3;
    kit::Pulsanti pulsanti;
    int registra = 0, annulla = 0;

    FinestraConDate() {
        kit::Modulo modulo(&finestra);
        data1 = modulo.riga<CampoData>(QStringLiteral("Data reg.:"), QStringLiteral("Label1"), QStringLiteral("text1"));
        data2 = modulo.riga<CampoData>(QStringLiteral("Data doc.:"), QStringLiteral("Label2"), QStringLiteral("text2"));
        note = modulo.riga<QLineEdit>(QStringLiteral("Note:"), QStringLiteral("Label3"), QStringLiteral("text3"));
        data3 = modulo.riga<CampoData>(QStringLiteral("Scadenza:"), QStringLiteral("Label4"), QStringLiteral("text4"));
        for (CampoData* d : {data1, data2, data3}) d->impostaControllo(CampoData::Controllo::Data);
        pulsanti = kit::OkAnnulla(&finestra, {QStringLiteral("&Registra"), QStringLiteral("command1"),
                                              QStringLiteral("&Annulla"), QStringLiteral("Command2")});
        modulo.rigaIntera(pulsanti.riga);
        QObject::connect(pulsanti.ok, &QPushButton::clicked, [this] { ++registra; });
        QObject::connect(pulsanti.annulla, &QPushButton::clicked, [this] { ++annulla; });
        finestra.show();
        QApplication::setActiveWindow(&finestra);
        prova::elabora();
        kit::RidaiFuoco(note);
        prova::elabora();
    }
};

// Before a button that uses the entries acts - from the mouse, its accelerator or a program - every date of its
// window is checked, not only the one that held the focus: a date typed in part in a field the focus has left
// without its exit (the focus given by the program) is refused, the first one in Tab's order, with its message,
// the focus back on it wholly selected, and the button does not act. The untouched mask, a whole date, a field
// disabled, read-only or hidden pass; "Annulla" leaves without any check.
using DateLavoroKit = prova::FinestreProva;
TEST_F(DateLavoroKit, TheGateChecksEveryDateOfTheWindowHoweverTheButtonIsPressed) {
    using T = prova::FinestreDateProva;
    auto detti = [this] {
        std::string s;
        for (const auto& m : servizi_.messaggi) s += m.testo.toStdString() + "; ";
        return s;
    };
    enum class Modo { Mouse, Acceleratore, Programma };
    enum class Terza { Abilitata, Disabilitata, SoloLettura, Nascosta };
    struct Caso {
        const char* nome;
        const char* data1;  // digits typed, "" untouched
        const char* data2;
        const char* data3;
        Terza terza;
        bool annulla;
        int rifiutata;  // 1, 2 or 3: the date refused; 0: the button acts
    };
    const Caso casi[] = {
        {"the second date in part", "", "1", "", Terza::Abilitata, false, 2},
        {"both in part: the first in Tab's order", "1", "15", "", Terza::Abilitata, false, 1},
        {"a whole date and an untouched one", "15032024", "", "", Terza::Abilitata, false, 0},
        {"an impossible whole date", "15032024", "31022024", "", Terza::Abilitata, false, 2},
        {"a date in part below the note", "15032024", "", "1", Terza::Abilitata, false, 3},
        {"a date in part disabled", "15032024", "", "1", Terza::Disabilitata, false, 0},
        {"a date in part read-only", "15032024", "", "1", Terza::SoloLettura, false, 0},
        {"a date in part hidden", "15032024", "", "1", Terza::Nascosta, false, 0},
        {"Annulla", "1", "1", "1", Terza::Abilitata, true, 0},
    };
    for (const Modo modo : {Modo::Mouse, Modo::Acceleratore, Modo::Programma}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (modo == Modo::Mouse          ? ", mouse"
                                                : modo == Modo::Acceleratore ? ", accelerator"
                                                                             : ", program"));
            servizi_.messaggi.clear();
            FinestraConDate f;
            CampoData* date[] = {f.data1, f.data2, f.data3};
            const char* cifre[] = {c.data1, c.data2, c.data3};
            for (int i = 0; i < 3; ++i) {
                if (!*cifre[i]) continue;
                ASSERT_TRUE(T::TabDentro(date[i]));
                T::Digita(date[i], QLatin1String(cifre[i]));
                kit::RidaiFuoco(f.note);  // the program moves the focus: the date is not left by the user
                prova::elabora();
                ASSERT_TRUE(f.note->hasFocus());
            }
            ASSERT_TRUE(servizi_.messaggi.empty()) << ultimoMessaggio().toStdString();
            if (c.terza == Terza::Disabilitata) f.data3->setEnabled(false);
            if (c.terza == Terza::SoloLettura) f.data3->setReadOnly(true);
            if (c.terza == Terza::Nascosta) f.data3->hide();
            QPushButton* b = c.annulla ? f.pulsanti.annulla : f.pulsanti.ok;
            if (modo == Modo::Mouse) prova::ClicDelMouse(b);
            else if (modo == Modo::Acceleratore) ASSERT_TRUE(PremiAcceleratore(b));
            else b->click();
            prova::elabora();
            EXPECT_EQ(f.annulla, c.annulla ? 1 : 0);
            if (c.rifiutata == 0) {
                EXPECT_EQ(f.registra, c.annulla ? 0 : 1);
                EXPECT_TRUE(servizi_.messaggi.empty()) << ultimoMessaggio().toStdString();
                continue;
            }
            EXPECT_EQ(f.registra, 0);
            EXPECT_EQ(detti(), DataNonValida.toStdString() + "; ");
            CampoData* rifiutata = date[c.rifiutata - 1];
            EXPECT_TRUE(rifiutata->hasFocus());
            EXPECT_EQ(rifiutata->selectedText(), rifiutata->testo());
            // What is typed next is a new date, and the button then acts.
            T::Digita(rifiutata, QStringLiteral("16032024"));
            EXPECT_EQ(rifiutata->testo(), QStringLiteral("16/03/2024"));
            for (CampoData* d : date)
                if (d != rifiutata && !d->vuota() && !d->controlla()) d->azzera();
            servizi_.messaggi.clear();
            f.pulsanti.ok->click();
            EXPECT_EQ(f.registra, 1) << detti();
        }
    }
}

// Two windows of the main window: A with a date, a field, a list and a button, B with a field of its own.
class DueFinestre : public DateLavoro {
protected:
    void SetUp() override {
        DateLavoro::SetUp();
        registra(QStringLiteral("PROVAA"), [] {
            auto* w = new QWidget;
            w->setWindowTitle(QStringLiteral("A"));
            kit::Modulo modulo(w);
            modulo.riga<CampoData>(QStringLiteral("Data:"), QStringLiteral("Label1"), QStringLiteral("text1"))
                ->impostaControllo(CampoData::Controllo::Data);
            modulo.riga<QLineEdit>(QStringLiteral("Note:"), QStringLiteral("Label2"), QStringLiteral("text2"));
            auto* lista = kit::ListaRighe(w, QStringLiteral("List1"));
            lista->addItems({QStringLiteral("Prima"), QStringLiteral("Seconda")});
            modulo.rigaIntera(lista);
            modulo.rigaIntera(kit::Pulsante(w, QStringLiteral("&Registra"), QStringLiteral("command1")));
            return w;
        });
        registra(QStringLiteral("PROVAB"), [] {
            auto* w = new QWidget;
            w->setWindowTitle(QStringLiteral("B"));
            kit::Modulo modulo(w);
            modulo.riga<QLineEdit>(QStringLiteral("Codice:"), QStringLiteral("Label1"), QStringLiteral("text1"));
            return w;
        });
        a = Apri(QStringLiteral("PROVAA"));
        ASSERT_TRUE(a);
        data = a->findChild<CampoData*>(QStringLiteral("text1"));
        b = Apri(QStringLiteral("PROVAB"));
        ASSERT_TRUE(b);
        // Side by side: a click on one never lands on the other.
        SottoFinestraDi(a)->setGeometry(0, 0, 500, 400);
        SottoFinestraDi(b)->setGeometry(600, 0, 400, 200);
        prova::elabora();
    }
    // A's date entered, `cifre` typed over the whole date (Ctrl+A: the focus may be in it already), then B's field
    // clicked: B holds the focus.
    void DataPoiB(const QString& cifre) {
        Riporta(a);
        ASSERT_TRUE(TabDentro(data));
        Tasto(data, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
        Digita(data, cifre);
        prova::ClicDelMouse(b->findChild<QLineEdit*>(QStringLiteral("text1")));
        prova::elabora();
        ASSERT_TRUE(b->isAncestorOf(QApplication::focusWidget()));
    }

    QPointer<QWidget> a, b;
    CampoData* data = nullptr;
};

// The focus moving from one window of the main window to another is no exit of the field it leaves, nor the
// focus coming back by the window's title bar an entry: the date typed in part stays, unchecked and untouched,
// until the user leaves it inside its own window.
TEST_F(DueFinestre, AMoveBetweenTwoWindowsOfTheMainWindowIsNoExitNorEntry) {
    DataPoiB(QStringLiteral("1"));
    EXPECT_TRUE(servizi_.messaggi.empty()) << ultimoMessaggio().toStdString();
    Riporta(a);
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(data->testo(), QStringLiteral("1_/__/") + anno());
    EXPECT_TRUE(servizi_.messaggi.empty()) << ultimoMessaggio().toStdString();
    Tasto(data, Qt::Key_Tab);
    EXPECT_EQ(Detti(0), DataNonValida.toStdString() + "; ");
    EXPECT_TRUE(data->hasFocus());
}

// A click that brings window A back from B, landing in a field, an item of a list or a button of A, leaves the
// date that held A's focus as Tab would: typed in part, it is refused with its message and takes the focus back
// wholly selected (the button does not act); whole, the click lands where it was aimed.
TEST_F(DueFinestre, AClickFromAnotherWindowLeavesTheFieldThatHeldTheFocus) {
    int registra = 0;
    QObject::connect(a->findChild<QPushButton*>(QStringLiteral("command1")), &QPushButton::clicked,
                     [&registra] { ++registra; });
    auto* lista = a->findChild<QListWidget*>(QStringLiteral("List1"));
    struct Dove {
        const char* nome;
        std::function<QWidget*()> punto;
    };
    const Dove dove[] = {
        {"a field", [&] { return a->findChild<QWidget*>(QStringLiteral("text2")); }},
        {"a list", [&] { return lista->viewport(); }},
        {"a button", [&] { return a->findChild<QWidget*>(QStringLiteral("command1")); }},
    };
    for (const Dove& d : dove) {
        for (const bool intera : {false, true}) {
            SCOPED_TRACE(std::string(d.nome) + (intera ? ", a whole date" : ", a date in part"));
            servizi_.messaggi.clear();
            registra = 0;
            lista->setCurrentRow(-1);
            DataPoiB(intera ? QStringLiteral("15032024") : QStringLiteral("1"));
            QWidget* bersaglio = d.punto();
            const QPoint punto = bersaglio == lista->viewport() ? lista->visualItemRect(lista->item(1)).center()
                                                                : bersaglio->rect().center();
            prova::ClicDelMouse(bersaglio, punto);
            prova::elabora();
            if (intera) {
                EXPECT_TRUE(servizi_.messaggi.empty()) << ultimoMessaggio().toStdString();
                EXPECT_FALSE(data->hasFocus());
                EXPECT_EQ(registra, bersaglio->objectName() == QLatin1String("command1") ? 1 : 0);
                continue;
            }
            EXPECT_EQ(Detti(0), DataNonValida.toStdString() + "; ");
            EXPECT_TRUE(data->hasFocus());
            EXPECT_EQ(data->selectedText(), data->testo());
            EXPECT_EQ(registra, 0);
            Digita(data, QStringLiteral("16032024"));
            EXPECT_EQ(data->testo(), QStringLiteral("16/03/2024"));
        }
    }
}

}  // namespace
}  // namespace plimo
