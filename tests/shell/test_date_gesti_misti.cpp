// A bookkeeper's gestures on the date fields of every window that mix the keyboard, the mouse and the clipboard:
// Home, End and the arrows before the digits, a selection made with Shift and the arrows or with a drag, a double
// and a triple click, Ctrl+A, pastes of texts copied from elsewhere (spaces, a line end, another form of date),
// Ctrl+Z, a right click on a field without the focus, a window opened from the toolbar or the menu bar while a date
// is half typed, a refused date corrected with the arrows. The events go through the window system's entry, as the
// system's own input does: the shortcuts are looked up, the double and triple clicks are made from the clicks'
// times. Whatever the gesture, the field ends with the date meant (or one of the dates a gesture may leave), or with
// one it refuses when it is left; never another valid date.
#include "banco_prova.h"
#include "data_cliccata_prova.h"
#include "finestre_date_prova.h"
#include "servizi_prova.h"

#include "base/dati_sessione.h"
#include "common/date.h"
#include "common/ui/campi/campo_data.h"
#include "shell/ui/mdiform1.h"
#include "startup/ui/finestre_avvio.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>
#include <QWindow>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The window system's entry of the toolkit, as its own test library uses it.
Q_GUI_EXPORT bool qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* w, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace plimo {
namespace {

class GestiMisti : public prova::FinestreDateProva {
public:
    static QWindow* FinestraDi(QWidget* w) { return w->window()->windowHandle(); }

    // One key through the window system's entry of the window that has the focus.
    // Ctrl with a letter carries the control character, as the X keyboard gives it.
    static void Tasto(QWidget* w, int tasto, Qt::KeyboardModifiers mod = Qt::NoModifier, QString testo = {}) {
        QWindow* finestra = QGuiApplication::focusWindow();
        if (!finestra) finestra = FinestraDi(w);
        if (testo.isEmpty() && mod == Qt::ControlModifier && tasto >= Qt::Key_A && tasto <= Qt::Key_Z)
            testo = QString(QChar(tasto - Qt::Key_A + 1));
        qt_handleKeyEvent(finestra, QEvent::KeyPress, tasto, mod, testo);
        qt_handleKeyEvent(finestra, QEvent::KeyRelease, tasto, mod, testo);
    }
    static void Digita(QWidget* w, const QString& testo) {
        for (const QChar c : testo) Tasto(w, c.unicode(), Qt::NoModifier, QString(c));
    }
    static void Ripeti(QWidget* w, int tasto, int volte, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        for (int i = 0; i < volte; ++i) Tasto(w, tasto, mod);
    }

    // The mouse through the window system's entry: the clicks' times make the double and triple clicks. Clicks
    // of separate gestures are far apart in time.
    static int& Orologio() {
        static int ms = 100000;
        return ms;
    }
    static void Mouse(QWidget* w, QPoint punto, QEvent::Type tipo, Qt::MouseButton tasto, Qt::MouseButtons premuti,
                      int passo = 20) {
        Orologio() += passo;
        QWidget* alto = w->window();
        qt_handleMouseEvent(FinestraDi(w), QPointF(w->mapTo(alto, punto)), QPointF(w->mapToGlobal(punto)), premuti,
                            tasto, tipo, Qt::NoModifier, Orologio());
    }
    static void Clic(QWidget* w, QPoint punto, Qt::MouseButton tasto = Qt::LeftButton) {
        Mouse(w, punto, QEvent::MouseButtonPress, tasto, tasto, 2000);
        Mouse(w, punto, QEvent::MouseButtonRelease, tasto, Qt::NoButton);
        prova::elabora();
    }
    // Two or three clicks in a row at the same place.
    static void Clic(QWidget* w, QPoint punto, int volte) {
        Mouse(w, punto, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 2000);
        Mouse(w, punto, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        for (int i = 1; i < volte; ++i) {
            Mouse(w, punto, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 60);
            Mouse(w, punto, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        }
        prova::elabora();
    }
    // A press at `da`, the mouse moved to `a` with the button held, the release there.
    static void Trascina(QWidget* w, QPoint da, QPoint a) {
        Mouse(w, da, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 2000);
        for (int i = 1; i <= 4; ++i)
            Mouse(w, da + (a - da) * i / 4, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
        Mouse(w, a, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        prova::elabora();
    }
    static QPoint Punto(CampoData* d, int posizione) { return prova::PuntoNelTesto(d, posizione); }
    // Between the month's two digits.
    static QPoint Mese(CampoData* d) { return Punto(d, 4); }

    // `testo` with the month put in place of its characters 4-5.
    static QString ConMese(const QString& testo, const QString& mese) { return testo.left(3) + mese + testo.mid(5); }

    prova::ServiziProva& servizi() { return servizi_; }
};

using AmmesseMisti = std::vector<QString>;

struct GestoMisto {
    const char* nome;
    // Acts on the field (left with a valid date, the focus on the control after it) and returns the dates the
    // field may show afterwards, or nothing when the gesture does not apply to this field.
    std::function<std::optional<AmmesseMisti>(GestiMisti&, QWidget* finestra, CampoData* data)> fai;
};

using GM = GestiMisti;

const GestoMisto gestiMisti[] = {
    // 0
    {"a click, End, Shift+Left four times, another year typed",
     [](GM& t, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         GM::Clic(d, GM::Punto(d, 1));
         if (!d->hasFocus()) return std::nullopt;
         const QString prima = d->testo();
         GM::Tasto(d, Qt::Key_End);
         GM::Ripeti(d, Qt::Key_Left, 4, Qt::ShiftModifier);
         const QString anno = QString::number(t.anno().toInt() - 1);
         GM::Digita(d, anno);
         return AmmesseMisti{prima.left(6) + anno};
     }},
    // 1
    {"a click, a second click on the month, Shift+Right twice, the month typed",
     [](GM&, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         GM::Clic(d, GM::Punto(d, 1));
         if (!d->hasFocus()) return std::nullopt;
         const QString prima = d->testo();
         GM::Clic(d, GM::Punto(d, 3));
         GM::Ripeti(d, Qt::Key_Right, 2, Qt::ShiftModifier);
         GM::Digita(d, QStringLiteral("03"));
         return AmmesseMisti{GM::ConMese(prima, QStringLiteral("03"))};
     }},
    // 2
    {"a click, then a double click on the month, the month typed",
     [](GM&, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         GM::Clic(d, GM::Punto(d, 1));
         if (!d->hasFocus()) return std::nullopt;
         const QString prima = d->testo();
         GM::Clic(d, GM::Mese(d), 2);
         GM::Digita(d, QStringLiteral("03"));
         return AmmesseMisti{GM::ConMese(prima, QStringLiteral("03"))};
     }},
    // 3
    {"Tab into the field, a double click on the month, the month typed",
     [](GM&, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         if (!GM::TabDentro(d)) return std::nullopt;
         const QString prima = d->testo();
         GM::Clic(d, GM::Mese(d), 2);
         GM::Digita(d, QStringLiteral("03"));
         return AmmesseMisti{GM::ConMese(prima, QStringLiteral("03"))};
     }},
    // 4
    {"a triple click, a whole date",
     [](GM& t, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         GM::Clic(d, GM::Mese(d), 3);
         if (!d->hasFocus()) return std::nullopt;
         GM::Digita(d, QStringLiteral("1503") + t.anno());
         return AmmesseMisti{QStringLiteral("15/03/") + t.anno()};
     }},
    // 5
    {"Tab into the field, Ctrl+A, Ctrl+V of a date",
     [](GM& t, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         if (!GM::TabDentro(d)) return std::nullopt;
         QApplication::clipboard()->setText(QStringLiteral("2/1/") + t.anno());
         GM::Tasto(d, Qt::Key_A, Qt::ControlModifier);
         GM::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         return AmmesseMisti{QStringLiteral("02/01/") + t.anno()};
     }},
    // 6
    {"Tab into the field, Ctrl+A, the day and the month typed",
     [](GM& t, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         if (!GM::TabDentro(d)) return std::nullopt;
         GM::Tasto(d, Qt::Key_A, Qt::ControlModifier);
         GM::Digita(d, QStringLiteral("1503"));
         return AmmesseMisti{QStringLiteral("15/03/") + t.anno()};
     }},
    // 7
    {"a click, a drag over the month, Ctrl+V of a whole date",
     [](GM& t, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         GM::Clic(d, GM::Punto(d, 1));
         if (!d->hasFocus()) return std::nullopt;
         GM::Trascina(d, GM::Punto(d, 3), GM::Punto(d, 5));
         QApplication::clipboard()->setText(QStringLiteral("2/1/") + t.anno());
         GM::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         return AmmesseMisti{QStringLiteral("02/01/") + t.anno()};
     }},
    // 8
    {"a click, a drag over the month, Ctrl+V of the month's two digits",
     [](GM&, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         GM::Clic(d, GM::Punto(d, 1));
         if (!d->hasFocus()) return std::nullopt;
         const QString prima = d->testo();
         GM::Trascina(d, GM::Punto(d, 3), GM::Punto(d, 5));
         QApplication::clipboard()->setText(QStringLiteral("03"));
         GM::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         return AmmesseMisti{prima, GM::ConMese(prima, QStringLiteral("03"))};
     }},
    // 9
    {"Tab into the field, Ctrl+V of a date between spaces with a line end",
     [](GM& t, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         if (!GM::TabDentro(d)) return std::nullopt;
         const QString prima = d->testo();
         QApplication::clipboard()->setText(QStringLiteral(" 2/1/") + t.anno() + QStringLiteral(" \n"));
         GM::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         return AmmesseMisti{QStringLiteral("02/01/") + t.anno(), prima};
     }},
    // 10
    {"Tab into the field, Ctrl+V of a date written year first",
     [](GM& t, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         if (!GM::TabDentro(d)) return std::nullopt;
         const QString prima = d->testo();
         QApplication::clipboard()->setText(t.anno() + QStringLiteral("-01-02"));
         GM::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         return AmmesseMisti{QStringLiteral("02/01/") + t.anno(), prima};
     }},
    // 11
    {"Tab into the field, Ctrl+V of a date, Ctrl+Z",
     [](GM& t, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         if (!GM::TabDentro(d)) return std::nullopt;
         const QString prima = d->testo();
         QApplication::clipboard()->setText(QStringLiteral("2/1/") + t.anno());
         GM::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         GM::Tasto(d, Qt::Key_Z, Qt::ControlModifier);
         return AmmesseMisti{QStringLiteral("02/01/") + t.anno(), prima};
     }},
    // 12
    {"a click, a whole date typed, Ctrl+Z twice, a whole date typed",
     [](GM& t, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         GM::Clic(d, GM::Punto(d, 1));
         if (!d->hasFocus()) return std::nullopt;
         GM::Digita(d, QStringLiteral("1503") + t.anno());
         GM::Tasto(d, Qt::Key_Z, Qt::ControlModifier);
         GM::Tasto(d, Qt::Key_Z, Qt::ControlModifier);
         GM::Clic(d, GM::Punto(d, 1));  // a click: the caret where it lands, or the whole date selected
         GM::Tasto(d, Qt::Key_Home);
         GM::Digita(d, QStringLiteral("1604") + t.anno());
         return AmmesseMisti{QStringLiteral("16/04/") + t.anno()};
     }},
    // 13
    {"a right click on the field without the focus, \"Incolla\" of a date five years back, then a click elsewhere",
     [](GM& t, QWidget* finestra, CampoData* d) -> std::optional<AmmesseMisti> {
         const QString prima = d->testo();
         const QString incollata = QStringLiteral("02/01/") + QString::number(t.anno().toInt() - 5);
         QApplication::clipboard()->setText(incollata);
         const QPoint punto = d->rect().center();
         GM::Mouse(d, punto, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 2000);
         GM::Mouse(d, punto, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton);
         QContextMenuEvent clic(QContextMenuEvent::Mouse, punto, d->mapToGlobal(punto));
         QCoreApplication::sendEvent(d, &clic);
         prova::elabora();
         auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
         if (!menu) menu = finestra->window()->findChild<QMenu*>(QStringLiteral("PopMenu1"));
         if (!menu || !menu->isVisible()) return std::nullopt;
         prova::ScegliNelMenu(menu, QStringLiteral("Incolla"), true);
         prova::elabora();
         if (!QApplication::focusWidget()) GM::Riporta(finestra);
         // The date pasted is the field's: checked when it is left, as a date typed.
         if (d->controllo() == CampoData::Controllo::Anno) return AmmesseMisti{prima};
         return AmmesseMisti{prima, incollata};
     }},
    // 14
    {"a date half typed, a toolbar button, back by the title bar, the rest typed",
     [](GM& t, QWidget* finestra, CampoData* d) -> std::optional<AmmesseMisti> {
         if (!GM::TabDentro(d)) return std::nullopt;
         GM::Digita(d, QStringLiteral("15"));
         const size_t messaggi = t.servizi().messaggi.size();
         const bool piano = RegistroFinestre::istanza().finestra(QStringLiteral("LISTAPC")) == finestra;
         const QString nome = piano ? QStringLiteral("AGENDA") : QStringLiteral("LISTAPC");
         auto* pulsante = t.principale()->findChild<QAbstractButton*>(piano ? "Button(5)" : "Button(8)");
         if (!pulsante) return std::nullopt;
         GM::Clic(pulsante, pulsante->rect().center());
         prova::elabora();
         EXPECT_EQ(t.servizi().messaggi.size(), messaggi) << t.servizi().messaggi.back().testo.toStdString();
         QWidget* altra = RegistroFinestre::istanza().finestra(nome);
         GM::Riporta(finestra);
         if (altra != finestra) GM::Chiudi(altra);
         GM::Riporta(finestra);
         if (!d->hasFocus()) return std::nullopt;
         GM::Digita(d, QStringLiteral("11") + t.anno());
         return AmmesseMisti{QStringLiteral("15/11/") + t.anno()};
     }},
    // 15
    {"a date half typed, a window chosen in a menu of the menu bar, back by the title bar, the rest typed",
     [](GM& t, QWidget* finestra, CampoData* d) -> std::optional<AmmesseMisti> {
         if (!GM::TabDentro(d)) return std::nullopt;
         GM::Digita(d, QStringLiteral("15"));
         const size_t messaggi = t.servizi().messaggi.size();
         const bool piano = RegistroFinestre::istanza().finestra(QStringLiteral("VISSCA")) == finestra;
         const QString chiave = piano ? QStringLiteral("d3") : QStringLiteral("f3");
         QAction* voce = t.principale()->azioneMenu(chiave);
         if (!voce) return std::nullopt;
         // The menu of the bar that holds the item opened with a click, then the item chosen in it.
         QMenuBar* barra = t.principale()->menuBar();
         QMenu* menu = nullptr;
         for (QAction* a : barra->actions())
             if (a->menu() && a->menu()->actions().contains(voce)) menu = a->menu();
         if (!menu) {
             voce->trigger();
         } else {
             QAction* titolo = menu->menuAction();
             GM::Clic(barra, barra->actionGeometry(titolo).center());
             if (menu->isVisible()) prova::ScegliNelMenu(menu, voce->text(), false);
             else voce->trigger();
         }
         prova::elabora();
         EXPECT_EQ(t.servizi().messaggi.size(), messaggi) << t.servizi().messaggi.back().testo.toStdString();
         QWidget* altra = RegistroFinestre::istanza().finestra(piano ? QStringLiteral("VISPC") : QStringLiteral("VISSCA"));
         GM::Riporta(finestra);
         if (altra && altra != finestra) GM::Chiudi(altra);
         GM::Riporta(finestra);
         if (!d->hasFocus()) return std::nullopt;
         GM::Digita(d, QStringLiteral("11") + t.anno());
         return AmmesseMisti{QStringLiteral("15/11/") + t.anno()};
     }},
    // 16
    {"a wrong date refused, the message closed, Home, Right three times, the month typed",
     [](GM& t, QWidget* finestra, CampoData* d) -> std::optional<AmmesseMisti> {
         if (d->controllo() == CampoData::Controllo::Nessuno || !GM::TabDentro(d)) return std::nullopt;
         GM::Digita(d, QStringLiteral("3102") + t.anno());
         GM::Tasto(d, Qt::Key_Tab);
         prova::elabora();
         if (!QApplication::focusWidget()) GM::Riporta(finestra);
         if (!d->hasFocus()) return std::nullopt;
         GM::Tasto(d, Qt::Key_Home);
         GM::Ripeti(d, Qt::Key_Right, 3);
         GM::Digita(d, QStringLiteral("03"));
         return AmmesseMisti{QStringLiteral("31/03/") + t.anno()};
     }},
    // 17
    {"a click in a date the field keeps, a double click, then Tab: the date stays",
     [](GM&, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         const QString prima = d->testo();
         GM::Clic(d, GM::Punto(d, 8));
         if (!d->hasFocus() || d->testo() != prima) return std::nullopt;
         GM::Clic(d, GM::Mese(d), 2);
         return AmmesseMisti{prima};
     }},
    // 18
    {"a click, Ctrl+X, Ctrl+V",
     [](GM&, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         GM::Clic(d, GM::Punto(d, 8));
         if (!d->hasFocus() || d->selectedText() != d->testo()) return std::nullopt;
         const QString prima = d->testo();
         GM::Tasto(d, Qt::Key_X, Qt::ControlModifier);
         GM::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         return AmmesseMisti{prima};
     }},
    // 19
    {"Tab into the field, Home, Right twice (the caret at the month), Shift+End, the month and the year typed",
     [](GM& t, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         if (!GM::TabDentro(d)) return std::nullopt;
         const QString prima = d->testo();
         GM::Tasto(d, Qt::Key_Home);
         GM::Ripeti(d, Qt::Key_Right, 2);  // the mask's separator is stepped over
         GM::Tasto(d, Qt::Key_End, Qt::ShiftModifier);
         GM::Digita(d, QStringLiteral("03") + t.anno());
         return AmmesseMisti{prima.left(3) + QStringLiteral("03/") + t.anno()};
     }},
    // 20
    {"Tab into the field, another window in front and back, a digit typed at the day, a click on the month, the "
     "month typed",
     [](GM&, QWidget* finestra, CampoData* d) -> std::optional<AmmesseMisti> {
         if (!GM::TabDentro(d)) return std::nullopt;
         GM::Tasto(d, Qt::Key_Home);
         prova::UnAltraFinestraDavanti(*finestra->window());
         GM::Riporta(finestra);
         if (!d->hasFocus()) return std::nullopt;
         GM::Tasto(d, Qt::Key_Home);
         GM::Digita(d, QStringLiteral("1"));
         const QString dopo = d->testo();
         GM::Clic(d, GM::Punto(d, 3));
         GM::Digita(d, QStringLiteral("03"));
         return AmmesseMisti{GM::ConMese(dopo, QStringLiteral("03"))};
     }},
    // 21
    {"Tab into the field, the day, the month and only three digits of a year ten years back",
     [](GM& t, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         if (!GM::TabDentro(d)) return std::nullopt;
         GM::Tasto(d, Qt::Key_Home);
         GM::Digita(d, QStringLiteral("1503") + QString::number(t.anno().toInt() - 10).left(3));
         return AmmesseMisti{};  // a year typed in part: refused, never completed with a digit nobody typed
     }},
    // 22
    {"Tab into the field, a press on the year dragged to its end, another year typed",
     [](GM& t, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         if (!GM::TabDentro(d)) return std::nullopt;
         const QString prima = d->testo();
         GM::Trascina(d, GM::Punto(d, 6), GM::Punto(d, 10) + QPoint(4, 0));
         const QString anno = QString::number(t.anno().toInt() - 1);
         GM::Digita(d, anno);
         return AmmesseMisti{prima.left(6) + anno};
     }},
    // 23
    {"a click, then a press on the year dragged to its end, another year typed",
     [](GM& t, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         GM::Clic(d, GM::Punto(d, 1));
         if (!d->hasFocus()) return std::nullopt;
         const QString prima = d->testo();
         GM::Trascina(d, GM::Punto(d, 6), GM::Punto(d, 10) + QPoint(4, 0));
         const QString anno = QString::number(t.anno().toInt() - 1);
         GM::Digita(d, anno);
         return AmmesseMisti{prima.left(6) + anno};
     }},
    // 24
    {"a press on the month of the field without the focus dragged to the year's end, the month and year typed",
     [](GM& t, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         GM::Trascina(d, GM::Punto(d, 3), GM::Punto(d, 10) + QPoint(4, 0));
         if (!d->hasFocus()) return std::nullopt;
         const QString dopo = d->testo();
         GM::Digita(d, QStringLiteral("03") + t.anno());
         return AmmesseMisti{dopo.left(3) + QStringLiteral("03/") + t.anno()};
     }},
    // 25
    {"a click, Right, a whole date",
     [](GM& t, QWidget*, CampoData* d) -> std::optional<AmmesseMisti> {
         GM::Clic(d, GM::Punto(d, 8));
         if (!d->hasFocus()) return std::nullopt;
         const QString prima = d->testo();
         GM::Tasto(d, Qt::Key_Right);
         GM::Digita(d, QStringLiteral("1503") + t.anno());
         // Where the caret stands after the year, the digits are refused with a beep and the date left is the one
         // shown before (the field's own test counts the beeps): never another date.
         return AmmesseMisti{QStringLiteral("15/03/") + t.anno(), prima};
     }},
};

// Every date field of every window, left with a whole date, then each gesture of `scelti`: the field shows one of
// the dates the gesture may leave, or one it refuses when it is left with Tab.
void ProvaGestiMisti(GestiMisti& t, std::initializer_list<int> scelti, int minimo = 20) {
    const QString prima = QStringLiteral("29/12/") + t.anno();
    const QString cifre = QString(prima).remove(u'/');
    std::map<std::string, int> provati;
    for (const QString& nome : RegistroFinestre::istanza().nomi()) {
        QString errore;
        MostraFinestra(nome, &errore);
        prova::elabora();
        QWidget* finestra = RegistroFinestre::istanza().finestra(nome);
        if (!finestra) continue;
        QWidget* bordo0 = SottoFinestraDi(finestra);
        const QPointer<QWidget> bordo = bordo0 ? bordo0 : finestra->window();
        for (const QPointer<CampoData> data : finestra->findChildren<CampoData*>()) {
            if (!data || !GM::FermaTab(data) || data->isReadOnly() || !data->isVisibleTo(finestra)) continue;
            for (const int i : scelti) {
                const GestoMisto& gesto = gestiMisti[i];
                SCOPED_TRACE((nome + QLatin1Char('.') + data->objectName() + QStringLiteral(": ") +
                              QString::fromUtf8(gesto.nome)).toStdString());
                GM::Riporta(finestra);
                if (!data || !bordo) break;
                if (!GM::TabDentro(data)) break;
                for (const QChar c : cifre) GM::Tasto(data, c.unicode(), Qt::NoModifier, QString(c));
                QWidget* altro = GM::Dopo(finestra, data);
                if (!altro) break;
                altro->setFocus(Qt::TabFocusReason);
                prova::elabora();
                if (!data || !bordo) break;
                if (data->hasFocus() || data->testo() != prima) break;  // a window of its own rule
                const std::optional<AmmesseMisti> ammesse = gesto.fai(t, finestra, data);
                prova::elabora();
                if (!data || !bordo) break;
                if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
                if (!ammesse) continue;
                ++provati[gesto.nome];
                const QString mostrata = data->testo();
                // What the window reads is what the field shows.
                if (Data::daTesto(mostrata).valida()) {
                    EXPECT_EQ(data->chiave().toStdString(), Data::daTesto(mostrata).chiave().toStdString());
                }
                const size_t messaggi = t.servizi().messaggi.size();
                if (data->hasFocus()) GM::Tasto(data, Qt::Key_Tab);
                prova::elabora();
                if (!data || !bordo) break;
                const bool ammessa = std::find(ammesse->begin(), ammesse->end(), mostrata) != ammesse->end();
                // A field the window checks itself: a date out of the years 1900-2099 is one it refuses.
                const Data letta = Data::daTesto(mostrata);
                const bool rifiutata = data->controllo() == CampoData::Controllo::Nessuno
                                           ? !letta.valida() || letta.anno() < 1900 || letta.anno() > 2099
                                           : data->hasFocus() && t.servizi().messaggi.size() > messaggi;
                if (!ammessa) {
                    std::string attese;
                    for (const QString& a : *ammesse) attese += a.toStdString() + " ";
                    EXPECT_TRUE(rifiutata) << "shown " << mostrata.toStdString() << ", meant " << attese
                                           << "; after leaving: " << data->testo().toStdString();
                }
                data->impostaTesto(prima);
                if (data->hasFocus() && altro) altro->setFocus(Qt::TabFocusReason);
                prova::elabora();
            }
        }
        delete bordo;
        prova::elabora();
    }
    for (const int i : scelti) EXPECT_GT(provati[gestiMisti[i].nome], minimo) << gestiMisti[i].nome;
}

TEST_F(GestiMisti, KeysThenDigits) { ProvaGestiMisti(*this, {0, 1, 19}); }
TEST_F(GestiMisti, AKeptDateOnlyPassedThroughStays) { ProvaGestiMisti(*this, {17}, 10); }
// After the first click Right leaves the caret past the year: a date typed there is refused with a beep, never
// dropped without a word with the old date kept as if typed.
TEST_F(GestiMisti, AnArrowAfterTheFirstClickThenAWholeDate) { ProvaGestiMisti(*this, {25}); }
TEST_F(GestiMisti, DoubleAndTripleClicks) { ProvaGestiMisti(*this, {2, 3, 4}); }
TEST_F(GestiMisti, SelectAllAndPastes) { ProvaGestiMisti(*this, {5, 6, 7, 8, 9, 10}); }
TEST_F(GestiMisti, UndoAndCut) { ProvaGestiMisti(*this, {11, 12, 18}); }
TEST_F(GestiMisti, RightClickIncollaOnAFieldWithoutTheFocus) { ProvaGestiMisti(*this, {13}); }
TEST_F(GestiMisti, OtherWindowsWhileADateIsHalfTyped) { ProvaGestiMisti(*this, {14, 15}); }
TEST_F(GestiMisti, ARefusalCorrectedWithTheArrows) { ProvaGestiMisti(*this, {16}); }
TEST_F(GestiMisti, AClickAfterTypingOnAFocusComeBack) { ProvaGestiMisti(*this, {20}); }
// A year typed in part is refused, never completed with the digits of the year the field showed.
TEST_F(GestiMisti, AYearTypedInPart) { ProvaGestiMisti(*this, {21}); }
TEST_F(GestiMisti, Drags) { ProvaGestiMisti(*this, {22, 23, 24}); }

// "Data doc." of "Movimento generico" half typed, another window opened from the toolbar, then "Registra" clicked
// straight (that click brings the window back) or once the window is back by its title bar: the date is left for the
// button, its refusal comes once with the date wholly selected, and what is typed next is a whole date.
TEST_F(GestiMisti, AHalfTypedDateLeftForAnotherWindowThenRegistra) {
    for (const bool perIlTitolo : {false, true}) {
        SCOPED_TRACE(perIlTitolo ? "back by the title bar" : "Registra clicked straight");
        servizi_.messaggi.clear();
        QString errore;
        MostraFinestra(QStringLiteral("MCMG"), &errore);
        prova::elabora();
        QWidget* finestra = RegistroFinestre::istanza().finestra(QStringLiteral("MCMG"));
        ASSERT_TRUE(finestra) << errore.toStdString();
        auto* data = finestra->findChild<CampoData*>(QStringLiteral("text3"));
        auto* registra = finestra->findChild<QAbstractButton*>(QStringLiteral("command1"));
        auto* barra = principale()->findChild<QAbstractButton*>(QStringLiteral("Button(8)"));
        ASSERT_TRUE(data && registra && barra);
        ASSERT_TRUE(TabDentro(data));
        Digita(data, QStringLiteral("15"));
        Clic(barra, barra->rect().center());
        EXPECT_TRUE(servizi_.messaggi.empty()) << ultimoMessaggio().toStdString();
        QWidget* altra = RegistroFinestre::istanza().finestra(QStringLiteral("LISTAPC"));
        ASSERT_TRUE(altra && altra != finestra);
        if (perIlTitolo) Riporta(finestra);
        Clic(registra, registra->rect().center());
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, "La data inserita non è valida");
        EXPECT_TRUE(data->hasFocus());
        EXPECT_EQ(data->testo(), QStringLiteral("15/__/") + anno());
        EXPECT_EQ(data->selectedText(), data->testo());
        Digita(data, QStringLiteral("1603") + anno());
        EXPECT_EQ(data->testo(), QStringLiteral("16/03/") + anno());
        Chiudi(altra);
        Chiudi(finestra);
    }
}

// A date refused by its window's own check as it is left with Tab comes back wholly selected (emptied or not by its
// window): what is typed next is a whole date, never digits mixed into the date refused.
TEST_F(GestiMisti, ADateRefusedByItsWindowComesBackWhollySelected) {
    const std::pair<const char*, const char*> casi[] = {
        {"STSCHED", "text2"}, {"STSCAD", "text1"}, {"VISIVAS", "text1"}, {"visched", "text1"}};
    for (const auto& [nome, campo] : casi) {
        SCOPED_TRACE(std::string(nome) + "." + campo);
        servizi_.messaggi.clear();
        QString errore;
        MostraFinestra(QLatin1String(nome), &errore);
        prova::elabora();
        QWidget* finestra = RegistroFinestre::istanza().finestra(QLatin1String(nome));
        ASSERT_TRUE(finestra) << errore.toStdString();
        auto* data = finestra->findChild<CampoData*>(QLatin1String(campo));
        ASSERT_TRUE(data);
        Riporta(finestra);
        ASSERT_TRUE(TabDentro(data));
        Tasto(data, Qt::Key_Home);
        Digita(data, QStringLiteral("3102") + anno());
        Tasto(data, Qt::Key_Tab);
        prova::elabora();
        EXPECT_FALSE(servizi_.messaggi.empty());
        ASSERT_TRUE(data->hasFocus());
        EXPECT_EQ(data->selectionStart(), 0);
        EXPECT_EQ(data->selectionLength(), data->testo().size()) << data->testo().toStdString();
        Digita(data, QStringLiteral("1503") + anno());
        EXPECT_EQ(data->testo(), QStringLiteral("15/03/") + anno());
        Chiudi(finestra);
    }
}

}  // namespace
}  // namespace plimo
