// A bookkeeper's gestures on the date fields of every window that the other date tests do not make: separators
// typed as an Italian keyboard or the numeric keypad gives them, a two-digit year typed, a date dropped on the field,
// the main menu closed with Esc, the year corrected with Backspace. Whatever the gesture, the field ends with the
// date meant or with one it refuses when it is left, never another valid date.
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
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>

namespace plimo {
namespace {

class DateUtente : public prova::FinestreDateProva {
public:
    // One key as the keyboard sends it: `testo` with `tasto` and its modifiers.
    static void Tasto(QWidget* w, int tasto, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& testo = {}) {
        QKeyEvent premuto(QEvent::KeyPress, tasto, mod, testo);
        QApplication::sendEvent(w, &premuto);
        QKeyEvent rilasciato(QEvent::KeyRelease, tasto, mod, testo);
        QApplication::sendEvent(w, &rilasciato);
    }
    // Digits from the main keys; "/" as the Italian keyboard types it (Shift+7), "." and "-" unshifted.
    static void Digita(QWidget* w, const QString& testo) {
        for (const QChar c : testo)
            Tasto(w, c.unicode(), c == u'/' ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
    // Everything from the numeric keypad.
    static void DigitaTastierino(QWidget* w, const QString& testo) {
        for (const QChar c : testo) Tasto(w, c.unicode(), Qt::KeypadModifier, QString(c));
    }
    // A drag of `testo` from outside that ends on the middle of the field.
    static void Rilascia(CampoData* d, const QString& testo) {
        QMimeData dati;
        dati.setText(testo);
        const QPointF punto = d->rect().center();
        QDragEnterEvent entra(punto.toPoint(), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d, &entra);
        QDragMoveEvent muove(punto.toPoint(), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d, &muove);
        QDropEvent rilascio(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d, &rilascio);
    }

};

struct Gesto {
    const char* nome;
    // Acts on the field (left with a valid date, the focus on the control after it) and returns the date meant,
    // or nothing when the gesture does not apply to this field.
    std::function<std::optional<QString>(DateUtente&, QWidget* finestra, CampoData* data)> fai;
};

const Gesto gesti[] = {
    {"Tab into the field, 1/1/ and the year typed, the slash as Shift+7 of the Italian keyboard",
     [](DateUtente& t, QWidget*, CampoData* d) -> std::optional<QString> {
         if (!DateUtente::TabDentro(d)) return std::nullopt;
         DateUtente::Digita(d, QStringLiteral("1/1/") + t.anno());
         return QStringLiteral("01/01/") + t.anno();
     }},
    {"Tab into the field, 1/1/ and the year typed on the numeric keypad",
     [](DateUtente& t, QWidget*, CampoData* d) -> std::optional<QString> {
         if (!DateUtente::TabDentro(d)) return std::nullopt;
         DateUtente::DigitaTastierino(d, QStringLiteral("1/1/") + t.anno());
         return QStringLiteral("01/01/") + t.anno();
     }},
    {"Tab into the field, 1.3. and a two-digit year typed",
     [](DateUtente& t, QWidget*, CampoData* d) -> std::optional<QString> {
         if (!DateUtente::TabDentro(d)) return std::nullopt;
         const QString anno = QString::number(t.anno().toInt() - 5);
         DateUtente::Digita(d, QStringLiteral("1.3.") + anno.right(2));
         return QStringLiteral("01/03/") + anno;
     }},
    {"Tab into the field, End, Backspace over the year, another year typed",
     [](DateUtente& t, QWidget*, CampoData* d) -> std::optional<QString> {
         if (!DateUtente::TabDentro(d)) return std::nullopt;
         const QString prima = d->testo();
         DateUtente::Tasto(d, Qt::Key_End);
         for (int i = 0; i < 4; ++i) DateUtente::Tasto(d, Qt::Key_Backspace);
         const QString anno = QString::number(t.anno().toInt() - 1);
         DateUtente::Digita(d, anno);
         return prima.left(6) + anno;
     }},
    {"a date dropped on the field it has the focus of, then a text dropped",
     [](DateUtente& t, QWidget*, CampoData* d) -> std::optional<QString> {
         if (!DateUtente::TabDentro(d)) return std::nullopt;
         const QString voluta = QStringLiteral("02/01/") + t.anno();
         DateUtente::Rilascia(d, QStringLiteral("2/1/") + t.anno());
         EXPECT_EQ(d->testo(), voluta);
         DateUtente::Rilascia(d, QStringLiteral("Fattura 12"));
         EXPECT_EQ(d->testo(), voluta);  // refused: the field as it was
         return voluta;
     }},
    {"a date typed, the main menu opened and closed with Esc, a click on the month, the month's digits",
     [](DateUtente& t, QWidget* finestra, CampoData* d) -> std::optional<QString> {
         if (!DateUtente::TabDentro(d)) return std::nullopt;
         DateUtente::Digita(d, QStringLiteral("0102") + t.anno());
         QMenuBar* barra = t.principale()->menuBar();
         QAction* primo = nullptr;
         for (QAction* a : barra->actions())
             if (!primo && a->isVisible() && a->menu()) primo = a;
         if (!primo) return std::nullopt;
         barra->setActiveAction(primo);
         prova::elabora();
         for (int i = 0; i < 2; ++i) {
             QWidget* dove = QApplication::activePopupWidget();
             DateUtente::Tasto(dove ? dove : static_cast<QWidget*>(barra), Qt::Key_Escape);
             prova::elabora();
         }
         if (!QApplication::focusWidget()) DateUtente::Riporta(finestra);
         if (!d->hasFocus()) return std::nullopt;
         prova::ClicDelMouse(d, prova::PuntoNelTesto(d, 4));
         DateUtente::Digita(d, QStringLiteral("03"));
         return QStringLiteral("01/03/") + t.anno();
     }},
};

// Every date field of every window, left with a whole date, then each gesture of `scelti` (indexes into `gesti`):
// the field shows the date meant, or one it refuses when it is left with Tab.
void ProvaGesti(DateUtente& t, prova::ServiziProva& servizi, std::initializer_list<int> scelti) {
    using DU = DateUtente;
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
            if (!data || !DU::FermaTab(data) || data->isReadOnly() || !data->isVisibleTo(finestra)) continue;
            for (const int i : scelti) {
                const Gesto& gesto = gesti[i];
                SCOPED_TRACE((nome + QLatin1Char('.') + data->objectName() + QStringLiteral(": ") +
                              QString::fromUtf8(gesto.nome)).toStdString());
                DU::Riporta(finestra);
                if (!data || !bordo) break;
                if (!DU::TabDentro(data)) break;
                for (const QChar c : cifre) DU::Tasto(data, c.unicode(), Qt::NoModifier, QString(c));
                QWidget* altro = DU::Dopo(finestra, data);
                if (!altro) break;
                altro->setFocus(Qt::TabFocusReason);
                prova::elabora();
                if (!data || !bordo) break;
                if (data->hasFocus()) break;  // a window of its own rule
                const std::optional<QString> voluta = gesto.fai(t, finestra, data);
                prova::elabora();
                if (!data || !bordo) break;
                if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
                if (!voluta) continue;
                ++provati[gesto.nome];
                const QString mostrata = data->testo();
                const size_t messaggi = servizi.messaggi.size();
                if (data->hasFocus()) DU::Tasto(data, Qt::Key_Tab);
                prova::elabora();
                if (!data || !bordo) break;
                if (mostrata != *voluta) {
                    // Not the date meant: then one the field refuses, the focus kept to correct it.
                    const Data d = Data::daTesto(mostrata);
                    const bool refused = data->controllo() == CampoData::Controllo::Nessuno
                                             ? !d.valida()
                                             : data->hasFocus() && servizi.messaggi.size() > messaggi;
                    EXPECT_TRUE(refused) << "shown " << mostrata.toStdString() << ", meant "
                                         << voluta->toStdString();
                }
                data->impostaTesto(prima);
                if (data->hasFocus() && altro) altro->setFocus(Qt::TabFocusReason);
                prova::elabora();
            }
        }
        delete bordo;
        prova::elabora();
    }
    for (const int i : scelti) EXPECT_GT(provati[gesti[i].nome], 20) << gesti[i].nome;
}

// Fault: "/" typed with Shift (Shift+7 of the Italian keyboard) or from the numeric keypad is not taken as the
// separator that closes the day or the month; the toolkit's mask jumps over the digits shown and keeps them, so
// "1/1/2024" typed over a kept 29/12/2024 shows 19/12/2024.
TEST_F(DateUtente, SlashOfTheItalianKeyboardOrTheKeypadClosesTheDayAndTheMonth) { ProvaGesti(*this, servizi_, {0, 1}); }

// Fault: a two-digit year typed over the year the mask shows keeps the mask's last two digits: "1.3.19" gives
// 01/03/1924, accepted where a date of any year is.
TEST_F(DateUtente, ATwoDigitYearTypedIsTheYearMeantOrRefused) { ProvaGesti(*this, servizi_, {2}); }

// The year corrected with Backspace, a drop, the main menu closed with Esc.
TEST_F(DateUtente, OtherGesturesEndWithTheDateMeantOrOneRefused) { ProvaGesti(*this, servizi_, {3, 4, 5}); }

// A wrong date, then the window's "Annulla" clicked: the window is left without the date's check ("La data inserita
// non è valida" never shows).
TEST_F(DateUtente, AnnullaLeavesAWrongDateWithoutItsCheck) {
    const QString rifiuto = QStringLiteral("La data inserita non è valida");
    int provati = 0;
    for (const QString& nome : RegistroFinestre::istanza().nomi()) {
        QString errore;
        MostraFinestra(nome, &errore);
        prova::elabora();
        QWidget* finestra = RegistroFinestre::istanza().finestra(nome);
        if (!finestra) continue;
        QWidget* bordo0 = SottoFinestraDi(finestra);
        const QPointer<QWidget> bordo = bordo0 ? bordo0 : finestra->window();
        QPointer<QAbstractButton> annulla;
        for (QAbstractButton* b : finestra->findChildren<QAbstractButton*>())
            if (b->property(ProprietaSenzaControlli).toBool() && b->isVisible() && b->isEnabled()) annulla = b;
        for (const QPointer<CampoData> data : finestra->findChildren<CampoData*>()) {
            if (!annulla || !data || !FermaTab(data) || data->isReadOnly() || !data->isVisibleTo(finestra) ||
                data->controllo() == CampoData::Controllo::Nessuno)
                continue;
            SCOPED_TRACE((nome + QLatin1Char('.') + data->objectName()).toStdString());
            Riporta(finestra);
            if (!data || !TabDentro(data)) continue;
            for (const QChar c : QStringLiteral("3213") + anno_) Tasto(data, c.unicode(), Qt::NoModifier, QString(c));
            servizi_.risposte = {6, 6, 6};
            const size_t messaggi = servizi_.messaggi.size();
            ++provati;
            prova::ClicDelMouse(annulla);
            prova::elabora();
            for (size_t i = messaggi; i < servizi_.messaggi.size(); ++i)
                EXPECT_NE(servizi_.messaggi[i].testo, rifiuto);
            break;  // the window is left
        }
        if (bordo) delete bordo;
        prova::elabora();
    }
    EXPECT_GT(provati, 10);
}

// The windows that fill a date left untouched (with today's date, or the registration date that is today's): they do so when the user leaves it for another
// control of the window, never when another window comes in front or the field's popup opens and closes.
TEST_F(DateUtente, TodayFillsAnUntouchedDateOnlyOnARealLeave) {
    const QString oggi = datiSessione().dataOdierna;
    int provati = 0;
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
            SCOPED_TRACE((nome + QLatin1Char('.') + data->objectName()).toStdString());
            Riporta(finestra);
            if (!data || !bordo || !TabDentro(data) || !data->vuota()) continue;
            QWidget* altro = Dopo(finestra, data);
            if (!altro) continue;
            altro->setFocus(Qt::TabFocusReason);
            prova::elabora();
            if (!data || !bordo) break;
            if (data->testo() != oggi || data->hasFocus()) continue;  // not a window that fills today
            ++provati;
            // Entered again (untouched), then another window opened in front and closed.
            Riporta(finestra);
            if (!TabDentro(data) || !data->vuota()) continue;
            const QString altraNome =
                nome == QLatin1String("VISSCA") ? QStringLiteral("VISPC") : QStringLiteral("VISSCA");
            MostraFinestra(altraNome, &errore);
            prova::elabora();
            if (!data || !bordo) break;
            EXPECT_TRUE(data->vuota()) << "shown " << data->testo().toStdString();
            if (QWidget* altra = RegistroFinestre::istanza().finestra(altraNome)) {
                QWidget* b = SottoFinestraDi(altra);
                delete (b ? b : altra->window());
            }
            Riporta(finestra);
            if (!data || !bordo) break;
            EXPECT_TRUE(data->vuota()) << "shown " << data->testo().toStdString();
            // Then left for the next control: today.
            if (data->hasFocus()) Tasto(data, Qt::Key_Tab);
            prova::elabora();
            if (!data || !bordo) break;
            std::string campi;
            for (CampoData* c : finestra->findChildren<CampoData*>())
                campi += c->objectName().toStdString() + "=" + c->testo().toStdString() + " ";
            if (QApplication::focusWidget()) campi += "focus on " + QApplication::focusWidget()->objectName().toStdString();
            // "Causali automatizzate" fills its document date at "Registra" only, after a window switch.
            if (nome != QLatin1String("MCXX")) EXPECT_EQ(data->testo().toStdString(), oggi.toStdString()) << campi;
        }
        delete bordo;
        prova::elabora();
    }
    EXPECT_GT(provati, 3);
}

// A date dropped on a date field the focus is not in: the field takes the focus, so that the date dropped is
// checked when the user leaves it, or it refuses the drop; never a date shown that no check will see.
TEST_F(DateUtente, ADateDroppedOnAFieldWithoutTheFocusIsCheckedWhenLeft) {
    const QString fuoriAnno = QStringLiteral("02/01/") + QString::number(anno_.toInt() - 5);
    int provati = 0;
    for (const QString& nome : RegistroFinestre::istanza().nomi()) {
        QString errore;
        MostraFinestra(nome, &errore);
        prova::elabora();
        QWidget* finestra = RegistroFinestre::istanza().finestra(nome);
        if (!finestra) continue;
        QWidget* bordo0 = SottoFinestraDi(finestra);
        const QPointer<QWidget> bordo = bordo0 ? bordo0 : finestra->window();
        for (const QPointer<CampoData> data : finestra->findChildren<CampoData*>()) {
            if (!data || !FermaTab(data) || data->isReadOnly() || !data->isVisibleTo(finestra) ||
                data->controllo() != CampoData::Controllo::Anno)
                continue;
            SCOPED_TRACE((nome + QLatin1Char('.') + data->objectName()).toStdString());
            Riporta(finestra);
            if (!data || !bordo || !TabDentro(data)) continue;
            for (const QChar c : QStringLiteral("1503") + anno_) Tasto(data, c.unicode(), Qt::NoModifier, QString(c));
            QWidget* altro = Dopo(finestra, data);
            if (!altro) continue;
            altro->setFocus(Qt::TabFocusReason);
            prova::elabora();
            if (!data || !bordo) break;
            if (data->hasFocus()) continue;
            ++provati;
            Rilascia(data, fuoriAnno);
            prova::elabora();
            if (data->testo() == fuoriAnno) EXPECT_TRUE(data->hasFocus()) << "shown " << fuoriAnno.toStdString();
        }
        delete bordo;
        prova::elabora();
    }
    EXPECT_GT(provati, 10);
}

}  // namespace
}  // namespace plimo
