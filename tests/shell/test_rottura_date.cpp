// The date fields of every window entered by the other ways a person has: a double click, Shift+Tab. Each entry starts the field again from its mask (or keeps the date where the window says so), and
// a whole date typed then is the date the field shows.
#include "banco_prova.h"
#include "data_cliccata_prova.h"
#include "finestre_date_prova.h"
#include "cartella_prova.h"
#include "servizi_prova.h"

#include "base/dati_sessione.h"
#include "common/date.h"
#include "common/ui/campi/campo_data.h"
#include "journal/ui/MCIF.h"
#include "journal/ui/MCMG.h"
#include "journal/ui/finestra_fattura.h"
#include "journal/ui/finestra_registrazione.h"
#include "shell/ui/mdiform1.h"
#include "common/foglio/riempimento.h"
#include "spreadsheet/ui/foglio.h"
#include "spreadsheet/ui/foglio_vista.h"
#include "startup/ui/finestre_avvio.h"

#include <QApplication>
#include <QMenu>
#include <QContextMenuEvent>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>

namespace plimo {
namespace {

// The invoice windows are still being finished: left out.
const std::set<QString> rotturaEscluse = {"MCFA", "mcfv", "mcfv5", "mcca", "mccv", "mcco", "MCFA2", "mcfv2",
                                          "mcfv52", "mcca2", "mccv2", "mcco2"};

class RotturaDate : public prova::FinestreDateProva {
public:
    static void RotturaDigita(QWidget* w, const QString& testo) {
        for (const QChar c : testo) {
            QKeyEvent premuto(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &premuto);
            QKeyEvent rilasciato(QEvent::KeyRelease, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &rilasciato);
        }
    }
    static QPoint RotturaAnno(CampoData* d) { return prova::PuntoNelTesto(d, 9); }  // between "202" and the last digit

    // Every date field of every window: a whole date typed and left with Tab, then `entra` (a gesture of the
    // user's that enters the field again), then another whole date typed: the field shows it.
    void OgniData(const std::function<bool(QWidget*, CampoData*)>& entra) {
        const QString prima = QStringLiteral("29/12/") + anno_, dopo = QStringLiteral("28/12/") + anno_;
        int provati = 0;
        for (const QString& nome : RegistroFinestre::istanza().nomi()) {
            if (rotturaEscluse.count(nome)) continue;
            QString errore;
            MostraFinestra(nome, &errore);
            prova::elabora();
            QWidget* finestra = RegistroFinestre::istanza().finestra(nome);
            if (!finestra) continue;
            QWidget* bordo0 = SottoFinestraDi(finestra);
            const QPointer<QWidget> bordo = bordo0 ? bordo0 : finestra->window();
            for (const QPointer<CampoData> data : finestra->findChildren<CampoData*>()) {
                if (!data || !FermaTab(data) || data->isReadOnly() || !data->isVisibleTo(finestra)) continue;
                SCOPED_TRACE((nome + QLatin1Char('.') + data->objectName()).toStdString());
                bordo->activateWindow();
                prova::elabora();
                data->setFocus(Qt::TabFocusReason);
                prova::elabora();
                if (!data->hasFocus()) continue;
                RotturaDigita(data, QString(prima).remove(u'/'));
                QWidget* altro = Dopo(finestra, data);
                if (!altro) continue;
                altro->setFocus(Qt::TabFocusReason);
                prova::elabora();
                if (!data || !bordo) break;
                if (data->testo() != prima || data->hasFocus()) continue;  // a window of its own rule
                if (!entra(finestra, data)) continue;
                prova::elabora();
                if (!data || !bordo) break;
                if (!data->hasFocus()) continue;
                ++provati;
                RotturaDigita(data, QString(dopo).remove(u'/'));
                EXPECT_EQ(data->testo().toStdString(), dopo.toStdString());
                if (QWidget* poi = Dopo(finestra, data)) poi->setFocus(Qt::TabFocusReason);
                prova::elabora();
                if (!data || !bordo) break;
                EXPECT_EQ(data->testo().toStdString(), dopo.toStdString());
            }
            delete bordo;
            prova::elabora();
        }
        EXPECT_GT(provati, 20);
    }

public:
    size_t messaggi() const { return servizi_.messaggi.size(); }
    QString ultimo() const { return servizi_.messaggi.empty() ? QString() : servizi_.messaggi.back().testo; }
};

// A double click on the year: the first press enters the field, the second selects a word; the date typed must
// still be the date shown.
TEST_F(RotturaDate, DoubleClickOnTheYearThenAWholeDate) {
    OgniData([](QWidget*, CampoData* d) {
        const QPoint p = RotturaAnno(d);
        prova::ClicDelMouse(d, p);
        QWidget* alto = d->window();
        for (const QEvent::Type t : {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            const QPointF pf(p);
            QMouseEvent e(t, d->mapTo(alto, pf), d->mapToGlobal(pf), Qt::LeftButton,
                          t == QEvent::MouseButtonDblClick ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(d, &e);
        }
        return true;
    });
}

// Shift+Tab from the control after the field.
TEST_F(RotturaDate, ShiftTabBackIntoTheFieldThenAWholeDate) {
    OgniData([](QWidget* finestra, CampoData* d) {
        QWidget* qui = QApplication::focusWidget();
        if (!qui || !finestra->isAncestorOf(qui)) return false;
        QKeyEvent premuto(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::sendEvent(qui, &premuto);
        return d->hasFocus();
    });
}

// The user types a date, goes to another child window without leaving the field, comes back by the window's title
// bar, clicks in the middle of the date's year and types a whole date: the date typed is the date shown (or refused), never
// the old day and month with the year cut.
TEST_F(RotturaDate, BackFromAnotherWindowByAClickInTheYearThenAWholeDate) {
    for (const char* nome : {"REGSCA", "MCIF", "REGBENE"}) {
        SCOPED_TRACE(nome);
        QString errore;
        MostraFinestra(QLatin1String(nome), &errore);
        prova::elabora();
        QWidget* finestra = RegistroFinestre::istanza().finestra(QLatin1String(nome));
        ASSERT_NE(finestra, nullptr) << errore.toStdString();
        CampoData* data = nullptr;
        for (CampoData* d : finestra->findChildren<CampoData*>())
            if (!data && FermaTab(d) && !d->isReadOnly()) data = d;
        ASSERT_NE(data, nullptr);
        SCOPED_TRACE(data->objectName().toStdString());
        if (QWidget* b = SottoFinestraDi(finestra)) b->activateWindow();
        prova::elabora();
        data->setFocus(Qt::TabFocusReason);
        prova::elabora();
        ASSERT_TRUE(data->hasFocus());
        RotturaDigita(data, QStringLiteral("1612") + anno_);
        MostraFinestra(QStringLiteral("VISSCA"), &errore);
        prova::elabora();
        ASSERT_FALSE(data->hasFocus());
        // Back to the window by its title bar, then a click in the date.
        if (QMdiSubWindow* b = SottoFinestraDi(finestra)) b->mdiArea()->setActiveSubWindow(b);
        prova::elabora();
        prova::ClicDelMouse(data, RotturaAnno(data));
        prova::elabora();
        ASSERT_TRUE(data->hasFocus());
        RotturaDigita(data, QStringLiteral("1712") + anno_);
        EXPECT_EQ(data->testo().toStdString(), (QStringLiteral("17/12/") + anno_).toStdString());
        for (const char* n : {nome, "VISSCA"})
            if (QWidget* f = RegistroFinestre::istanza().finestra(QLatin1String(n))) {
                QWidget* b = SottoFinestraDi(f);
                delete (b ? b : f->window());
            }
        prova::elabora();
    }
}

// A wrong date left with Tab is refused and stays as typed, with the focus, to be corrected; a click in it then
// (the field already holds the focus) keeps it too.
TEST_F(RotturaDate, ARefusedDateStaysToBeCorrected) {
    for (const char* nome : {"REGSCA", "MCIF", "REGBENE", "MCMG"}) {
        SCOPED_TRACE(nome);
        QString errore;
        MostraFinestra(QLatin1String(nome), &errore);
        prova::elabora();
        QWidget* finestra = RegistroFinestre::istanza().finestra(QLatin1String(nome));
        ASSERT_NE(finestra, nullptr) << errore.toStdString();
        CampoData* data = nullptr;
        for (CampoData* d : finestra->findChildren<CampoData*>())
            if (!data && FermaTab(d) && !d->isReadOnly()) data = d;
        ASSERT_NE(data, nullptr);
        SCOPED_TRACE(data->objectName().toStdString());
        if (QWidget* b = SottoFinestraDi(finestra)) b->activateWindow();
        prova::elabora();
        data->setFocus(Qt::TabFocusReason);
        prova::elabora();
        ASSERT_TRUE(data->hasFocus());
        const size_t prima = servizi_.messaggi.size();
        RotturaDigita(data, QStringLiteral("3213") + anno_);
        QWidget* dopo = Dopo(finestra, data);
        ASSERT_NE(dopo, nullptr);
        dopo->setFocus(Qt::TabFocusReason);
        prova::elabora();
        EXPECT_GT(servizi_.messaggi.size(), prima);
        EXPECT_TRUE(data->hasFocus());
        EXPECT_EQ(data->testo().toStdString(), (QStringLiteral("32/13/") + anno_).toStdString());
        prova::ClicDelMouse(data, RotturaAnno(data));
        prova::elabora();
        EXPECT_EQ(data->testo().toStdString(), (QStringLiteral("32/13/") + anno_).toStdString());
        QWidget* b = SottoFinestraDi(finestra);
        delete (b ? b : finestra->window());
        prova::elabora();
    }
}

// What a person does to a date field, each gesture ending with the date it meant to type. Whatever the gesture, the
// field ends with that date or with one it refuses when it is left (incomplete or impossible): never another valid
// date made of the date shown and the digits typed.
struct GestoData {
    const char* nome;
    // Acts on the field (left with a valid date, the focus on the control after it) and returns the date meant,
    // or nothing when the gesture does not apply to this field.
    std::function<std::optional<QString>(RotturaDate&, QWidget* finestra, CampoData* data)> fai;
};

class GestiDate : public RotturaDate {
public:
    // The focus into the field as Tab gives it.
    static void Tasto(QWidget* w, int tasto, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QKeyEvent premuto(QEvent::KeyPress, tasto, mod);
        QApplication::sendEvent(w, &premuto);
        QKeyEvent rilasciato(QEvent::KeyRelease, tasto, mod);
        QApplication::sendEvent(w, &rilasciato);
    }
    // Tab pressed in the field; the checks it leaves waiting run.
    static void EsciConTab(CampoData* d) {
        if (d->hasFocus()) Tasto(d, Qt::Key_Tab);
        prova::elabora();
    }
    static void ClicNelMese(CampoData* d) { prova::ClicDelMouse(d, prova::PuntoNelTesto(d, 4)); }
    // A right click on the field: its edit popup, open.
    static QMenu* PopupDi(QWidget* finestra, CampoData* d) {
        const QPoint punto = d->rect().center();
        QContextMenuEvent clic(QContextMenuEvent::Mouse, punto, d->mapToGlobal(punto));
        QCoreApplication::sendEvent(d, &clic);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu ? menu : finestra->window()->findChild<QMenu*>(QStringLiteral("PopMenu1"));
    }
    // Another child window opened in front, as from the toolbar: the one shown.
    QWidget* Altra(QWidget* finestra) {
        const QString nome = RegistroFinestre::istanza().finestra(QStringLiteral("VISSCA")) == finestra
                                 ? QStringLiteral("VISPC") : QStringLiteral("VISSCA");
        QString errore;
        MostraFinestra(nome, &errore);
        prova::elabora();
        return RegistroFinestre::istanza().finestra(nome);
    }
    // The window brought back by its title bar.
};

const GestoData gestiDate[] = {
    {"Shift+Tab back into the field, a click in the year, a whole date",
     [](RotturaDate& t, QWidget* finestra, CampoData* d) -> std::optional<QString> {
         QWidget* qui = QApplication::focusWidget();
         if (!qui || !finestra->isAncestorOf(qui)) return std::nullopt;
         GestiDate::Tasto(qui, Qt::Key_Backtab, Qt::ShiftModifier);
         prova::elabora();
         if (!d->hasFocus()) return std::nullopt;
         prova::ClicDelMouse(d, RotturaDate::RotturaAnno(d));
         RotturaDate::RotturaDigita(d, QStringLiteral("2812") + t.anno());
         return QStringLiteral("28/12/") + t.anno();
     }},
    {"Tab into the field, a double click in the year, a whole date",
     [](RotturaDate& t, QWidget*, CampoData* d) -> std::optional<QString> {
         if (!GestiDate::TabDentro(d)) return std::nullopt;
         const QPoint p = RotturaDate::RotturaAnno(d);
         prova::ClicDelMouse(d, p);
         QWidget* alto = d->window();
         for (const QEvent::Type tipo : {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
             const QPointF pf(p);
             QMouseEvent e(tipo, d->mapTo(alto, pf), d->mapToGlobal(pf), Qt::LeftButton,
                           tipo == QEvent::MouseButtonDblClick ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
             QApplication::sendEvent(d, &e);
         }
         RotturaDate::RotturaDigita(d, QStringLiteral("2712") + t.anno());
         return QStringLiteral("27/12/") + t.anno();
     }},
    {"Tab into the field, a press on the year dragged to its end, a year typed",
     [](RotturaDate& t, QWidget*, CampoData* d) -> std::optional<QString> {
         if (!GestiDate::TabDentro(d)) return std::nullopt;
         const QString prima = d->testo();
         QWidget* alto = d->window();
         const QPointF da(prova::PuntoNelTesto(d, 6)), a(prova::PuntoNelTesto(d, 10));
         QMouseEvent premuto(QEvent::MouseButtonPress, d->mapTo(alto, da), d->mapToGlobal(da), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(d, &premuto);
         QMouseEvent mosso(QEvent::MouseMove, d->mapTo(alto, a), d->mapToGlobal(a), Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
         QApplication::sendEvent(d, &mosso);
         QMouseEvent rilasciato(QEvent::MouseButtonRelease, d->mapTo(alto, a), d->mapToGlobal(a), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
         QApplication::sendEvent(d, &rilasciato);
         const QString anno = QString::number(t.anno().toInt() - 1);
         RotturaDate::RotturaDigita(d, anno);
         return prima.left(6) + anno;
     }},
    {"Tab into the field, Ctrl+A, the day and the month typed",
     [](RotturaDate& t, QWidget*, CampoData* d) -> std::optional<QString> {
         if (!GestiDate::TabDentro(d)) return std::nullopt;
         GestiDate::Tasto(d, Qt::Key_A, Qt::ControlModifier);
         RotturaDate::RotturaDigita(d, QStringLiteral("1503"));
         return QStringLiteral("15/03/") + t.anno();
     }},
    {"a date refused, the message closed, a click on the month, the month's digits",
     [](RotturaDate& t, QWidget*, CampoData* d) -> std::optional<QString> {
         if (d->controllo() == CampoData::Controllo::Nessuno || !GestiDate::TabDentro(d)) return std::nullopt;
         RotturaDate::RotturaDigita(d, QStringLiteral("3102") + t.anno());
         GestiDate::EsciConTab(d);
         if (!d->hasFocus()) return std::nullopt;  // a window that takes the date elsewhere
         GestiDate::ClicNelMese(d);
         RotturaDate::RotturaDigita(d, QStringLiteral("03"));
         return QStringLiteral("31/03/") + t.anno();
     }},
    {"the field's popup closed with Esc, a click on the month, the month's digits",
     [](RotturaDate& t, QWidget* finestra, CampoData* d) -> std::optional<QString> {
         if (!GestiDate::TabDentro(d)) return std::nullopt;
         RotturaDate::RotturaDigita(d, QStringLiteral("0102") + t.anno());
         QMenu* menu = GestiDate::PopupDi(finestra, d);
         if (!menu) return std::nullopt;
         GestiDate::Tasto(menu, Qt::Key_Escape);
         prova::elabora();
         if (!QApplication::focusWidget()) GestiDate::Riporta(finestra);  // offscreen, the focus comes back with its window
         if (!d->hasFocus()) return std::nullopt;
         GestiDate::ClicNelMese(d);
         RotturaDate::RotturaDigita(d, QStringLiteral("03"));
         return QStringLiteral("01/03/") + t.anno();
     }},
    {"part of a date typed, another window, back by the title bar, the rest typed",
     [](RotturaDate& t, QWidget* finestra, CampoData* d) -> std::optional<QString> {
         if (!GestiDate::TabDentro(d)) return std::nullopt;
         RotturaDate::RotturaDigita(d, QStringLiteral("15"));
         QWidget* altra = static_cast<GestiDate&>(t).Altra(finestra);
         GestiDate::Riporta(finestra);
         GestiDate::Chiudi(altra);  // closed behind: the window stays in front
         GestiDate::Riporta(finestra);
         if (!d->hasFocus()) return std::nullopt;
         RotturaDate::RotturaDigita(d, QStringLiteral("11") + t.anno());
         return QStringLiteral("15/11/") + t.anno();
     }},
    {"Ctrl+V of d/m/yyyy",
     [](RotturaDate& t, QWidget*, CampoData* d) -> std::optional<QString> {
         if (!GestiDate::TabDentro(d)) return std::nullopt;
         QApplication::clipboard()->setText(QStringLiteral("2/1/") + t.anno());
         GestiDate::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         EXPECT_EQ(d->testo(), QStringLiteral("02/01/") + t.anno());
         return QStringLiteral("02/01/") + t.anno();
     }},
    {"Shift+Insert of dd-mm-yyyy",
     [](RotturaDate& t, QWidget*, CampoData* d) -> std::optional<QString> {
         if (!GestiDate::TabDentro(d)) return std::nullopt;
         QApplication::clipboard()->setText(QStringLiteral("02-01-") + t.anno());
         GestiDate::Tasto(d, Qt::Key_Insert, Qt::ShiftModifier);
         EXPECT_EQ(d->testo(), QStringLiteral("02/01/") + t.anno());
         return QStringLiteral("02/01/") + t.anno();
     }},
    {"the popup's Incolla of dd.mm.yy, then the refused paste of a text",
     [](RotturaDate& t, QWidget* finestra, CampoData* d) -> std::optional<QString> {
         if (!GestiDate::TabDentro(d)) return std::nullopt;
         QApplication::clipboard()->setText(QStringLiteral("2.1.") + t.anno().right(2));
         QMenu* menu = GestiDate::PopupDi(finestra, d);
         if (!menu) return std::nullopt;
         prova::ScegliNelMenu(menu, QStringLiteral("Incolla"), true);
         prova::elabora();
         EXPECT_EQ(d->testo(), QStringLiteral("02/01/") + t.anno());
         QApplication::clipboard()->setText(QStringLiteral("2/1"));
         GestiDate::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         EXPECT_EQ(d->testo(), QStringLiteral("02/01/") + t.anno());  // refused: the field as it was
         return QStringLiteral("02/01/") + t.anno();
     }},
    {"a date half typed, another window opened: no message, the other window stays in front",
     [](RotturaDate& t, QWidget* finestra, CampoData* d) -> std::optional<QString> {
         if (!GestiDate::TabDentro(d)) return std::nullopt;
         RotturaDate::RotturaDigita(d, QStringLiteral("15"));
         const size_t messaggi = t.messaggi();
         QWidget* altra = static_cast<GestiDate&>(t).Altra(finestra);
         EXPECT_EQ(t.messaggi(), messaggi) << t.ultimo().toStdString();
         if (QMdiSubWindow* b = SottoFinestraDi(altra)) EXPECT_EQ(b->mdiArea()->activeSubWindow(), b);
         GestiDate::Chiudi(altra);
         GestiDate::Riporta(finestra);
         if (!d->hasFocus()) return std::nullopt;
         RotturaDate::RotturaDigita(d, QStringLiteral("10") + t.anno());
         return QStringLiteral("15/10/") + t.anno();
     }},
};

TEST_F(GestiDate, EveryGestureEndsWithTheDateMeantOrOneRefused) {
    QApplication::clipboard()->clear();
    const QString prima = QStringLiteral("29/12/") + anno_;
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
            if (!data || !FermaTab(data) || data->isReadOnly() || !data->isVisibleTo(finestra)) continue;
            for (const GestoData& gesto : gestiDate) {
                SCOPED_TRACE((nome + QLatin1Char('.') + data->objectName() + QStringLiteral(": ") +
                              QString::fromUtf8(gesto.nome)).toStdString());
                // The field left with a whole date, the focus on the control after it.
                Riporta(finestra);
                if (!data || !bordo) break;
                if (!TabDentro(data)) break;
                RotturaDigita(data, QString(prima).remove(u'/'));
                QWidget* altro = Dopo(finestra, data);
                if (!altro) break;
                altro->setFocus(Qt::TabFocusReason);
                prova::elabora();
                if (!data || !bordo) break;
                if (data->hasFocus()) break;  // a window of its own rule
                const std::optional<QString> voluta = gesto.fai(*this, finestra, data);
                prova::elabora();
                if (!data || !bordo) break;
                if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
                if (!voluta) continue;
                ++provati[gesto.nome];
                const QString mostrata = data->testo();
                const size_t messaggi = servizi_.messaggi.size();
                EsciConTab(data);
                if (!data || !bordo) break;
                if (mostrata != *voluta) {
                    // Not the date meant: then one the field refuses, the focus kept to correct it.
                    EXPECT_FALSE(Data::daTesto(mostrata).valida()) << "shown " << mostrata.toStdString() << ", meant "
                                                                    << voluta->toStdString();
                    if (data->controllo() != CampoData::Controllo::Nessuno) {
                        EXPECT_TRUE(data->hasFocus());
                        EXPECT_GT(servizi_.messaggi.size(), messaggi);
                    }
                }
                // Ready for the next gesture: a valid date, the focus out of the field.
                data->impostaTesto(prima);
                if (data->hasFocus() && altro) altro->setFocus(Qt::TabFocusReason);
                prova::elabora();
            }
        }
        delete bordo;
        prova::elabora();
    }
    for (const GestoData& gesto : gestiDate) EXPECT_GT(provati[gesto.nome], 20) << gesto.nome;
}

// Esc on a Yes/No box closes it without an answer (0): no destructive answer may follow. The spreadsheet's
// closing question "Uscire senza registrare il foglio ..." (Yes leaves and loses the sheet) must keep the window
// and its sheet on Esc as on "NO".
TEST(RotturaEsc, EscOnTheSpreadsheetsLeaveWithoutSavingKeepsTheSheet) {
    prova::AssicuraApplicazioneFinestre();
    prova::ServiziProva servizi;
    prova::CartellaProva cartella;
    ASSERT_TRUE(QDir(cartella.percorso()).mkpath("Temp"));
    Foglio::impostaDialoghiSenzaAttesa(true);
    Foglio* f = Foglio::carica();
    QCoreApplication::processEvents();
    ASSERT_NE(f, nullptr);
    f->F1Book1().impostaCellaAttiva(1, 1);
    TabellaFoglio* t = f->tabella();
    QKeyEvent primo(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(t, &primo);
    QLineEdit* editor = t->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("x"));
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &invio);
    QCoreApplication::processEvents();
    servizi.risposte = {0};  // Esc on the box
    EXPECT_FALSE(f->close());
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, QStringLiteral("Uscire senza registrare il foglio Foglio1"));
    EXPECT_EQ(Foglio::istanza(), f);
    EXPECT_EQ(f->F1Book1().testo(1, 1), QStringLiteral("x"));
    servizi.risposte = {6};
    f->close();
    delete Foglio::istanza();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ImpostaFinestraFoglio(nullptr);
    Foglio::impostaDialoghiSenzaAttesa(false);
}

}  // namespace
}  // namespace plimo
