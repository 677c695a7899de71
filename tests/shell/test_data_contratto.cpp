// What the date field promises, tried on every date field of every window: whatever a person does (keys, clicks,
// drags, pastes, drops, menus, other windows, refusals), the field ends with the date meant or with one it refuses
// when it is left; never another valid date. One table of gestures, in the order of the rules written in the
// field's header: each row the gesture, the kind of field it applies to, and the dates it may leave (none: the
// field must refuse what it shows). Each gesture starts from the field left with a whole date (29/12 of the
// working year), the focus on the control after it.
#include "finestre_date_prova.h"

#include "common/date.h"
#include "common/ui/campi/campo_data.h"
#include "shell/ui/mdiform1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plimo {
namespace {

using prova::Mani;

// Judges the tables at the end of the file. A row makes its gesture with the `Mani` helpers and
// answers with the dates it may leave; `Prova` then reads the field, leaves it and compares. The
// rows get the fixture as `t` because their lambdas capture nothing, so the members they use are
// public here.
class ContrattoData : public prova::OgniDataProva {
public:
    // What a gesture leaves: the dates it may leave, or none - then the field must refuse what it shows when it is
    // left. `soloQueste`: one of these dates, kept when the field is left; a refusal is no way out.
    struct Attese {
        // Full texts as the field shows them, compared character by character: 01/03/2026 matches,
        // 1/3/2026 would not. Left empty, no shown date can match, so the field has to refuse.
        std::vector<QString> date;
        // Makes sense only with at least one date in the list: with an empty list the check in
        // `Prova` cannot succeed.
        bool soloQueste = false;
    };
    // The fields a gesture applies to.
    enum class Genere {
        Ogni,
        Tenuta,       // keeps its date when entered again
        Controllata,  // checks its date itself (the others are checked by their window)
        // A subset of Controllata: a field checked against the year also counts as one that checks
        // its date itself.
        DellAnno,     // a date of the working year
    };
    struct Gesto {
        const char* nome;
        Genere genere;
        // No value means that the gesture could not be made on this field, and the row is not
        // counted there. That differs from an empty `Attese`, which is counted and demands a
        // refusal.
        std::function<std::optional<Attese>(ContrattoData& t, QWidget* finestra, CampoData* d)> fai;
        // Compared with "greater than": the default of 20 asks for at least 21 fields. Rows for
        // rarer kinds of field, or with stricter conditions, set 10.
        int minimo = 20;  // fields it must have been tried on
    };

    // `giornoMese` has to end with its slash: with 2026 as the working year, "29/12/" gives
    // 29/12/2026.
    QString a(const char* giornoMese) const { return QLatin1String(giornoMese) + anno_; }  // "dd/mm/" + the year
    // With 2026 as the working year, `annoPrima()` is 2025 and `annoPrima(5)` is 2021, in four
    // digits; rows that type a short year cut it themselves.
    QString annoPrima(int anni = 1) const { return QString::number(anno_.toInt() - anni); }

    // Every gesture of `gesti` on every date field of every window of its kind.
    void Prova(std::span<const Gesto> gesti) {
        // Emptied once for the whole table, not between rows, so a row that pastes has to fill the
        // clipboard itself first, by setting its text or by a cut.
        QApplication::clipboard()->clear();
        const QString prima = a("29/12/");
        // Counted under the row's name: two rows of one table with the same name would share a
        // count and hide one that was never tried.
        std::map<std::string, int> provati;
        OgniCampoData([&](QWidget* finestra, CampoData* campo) {
            // A gesture or the leaving of the field may close the window and destroy the field
            // with it. The pointer then turns null, which is why it is tested again after each
            // step that runs events.
            const QPointer<CampoData> data = campo;
            for (const Gesto& gesto : gesti) {
                if (!data) return false;
                if (!DelGenere(gesto.genere, data)) continue;
                SCOPED_TRACE(gesto.nome);
                // Every row starts again from here, whatever the row before it did. `altro` is the
                // control that holds the focus now, and the one the focus is sent back to at the
                // end of the row.
                const QPointer<QWidget> altro = Lasciata(finestra, data, prima);
                if (!data) return false;
                if (!altro) return true;  // a window of its own rule
                const std::optional<Attese> attese = gesto.fai(*this, finestra, data);
                // Events still queued by the gesture are worked off before the field is read; they
                // can also destroy it, hence the test that follows.
                prova::elabora();
                if (!data) return false;
                // Done before looking at the answer: a row that gave up halfway may have left its
                // menu open, and an open popup would take the keys and clicks of the next row.
                if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
                if (!attese) continue;
                ++provati[gesto.nome];
                // Read before the field is left, because leaving can change the text; the checks
                // below compare against this value.
                const QString mostrata = data->testo();
                // What the window reads is what the field shows.
                if (const Data letta = Data::daTesto(mostrata); letta.valida()) {
                    // Asked only when the text reads as a valid date; a half typed or impossible
                    // one has no key to compare.
                    EXPECT_EQ(data->chiave().toStdString(), letta.chiave().toStdString());
                }
                // An exact match with one of the listed texts. An empty list gives false, so the
                // row goes on to the check that wants a refusal.
                const bool attesa =
                    std::find(attese->date.begin(), attese->date.end(), mostrata) != attese->date.end();
                // Leaves the field for real, so the window's own checks run as well and may take
                // the window away; `data` is tested again right after.
                const bool rifiutata = RifiutaUscendo(data);
                if (!data) return false;
                std::string dette;
                for (const QString& d : attese->date) dette += d.toStdString() + " ";
                if (attese->soloQueste) {
                    // The strict case: the date meant must be shown, accepted on leaving and still
                    // there afterwards. Anything else fails, a refusal included.
                    EXPECT_TRUE(attesa && !rifiutata) << "shown " << mostrata.toStdString() << ", meant " << dette;
                    EXPECT_EQ(data->testo().toStdString(), mostrata.toStdString()) << "after leaving";
                } else if (!attesa) {
                    // The lenient case: only a wrong date that gets accepted fails. If 15/03/2026
                    // was meant and 15/03/2025 is shown, the field must refuse it. A date that was
                    // meant may be accepted or refused, since the window can have its own reasons
                    // to turn it down.
                    EXPECT_TRUE(rifiutata) << "shown " << mostrata.toStdString() << ", meant " << dette
                                           << "; after leaving " << data->testo().toStdString();
                }
                // The good date goes back in before the focus moves: a field still showing a
                // refused date would refuse again and hold the focus.
                data->impostaTesto(prima);
                // Needed after a refusal, which leaves the focus in the field; the next row
                // expects it on the control after.
                if (data->hasFocus() && altro) prova::MossaVerso(altro, Qt::TabFocusReason);
                prova::elabora();
            }
            return true;
        });
        // Looking up a name that was never counted gives 0, so a row that gave up on every field
        // fails here instead of passing without having checked anything.
        for (const Gesto& gesto : gesti) EXPECT_GT(provati[gesto.nome], gesto.minimo) << gesto.nome;
    }

private:
    // Asks the field itself how it is set up, so a field whose settings change moves to other rows
    // without any change to the tables.
    static bool DelGenere(Genere genere, const CampoData* d) {
        switch (genere) {
        case Genere::Ogni: return true;
        case Genere::Tenuta: return d->entrata() == CampoData::Entrata::TieneLaData;
        case Genere::Controllata: return d->controllo() != CampoData::Controllo::Nessuno;
        case Genere::DellAnno: return d->controllo() == CampoData::Controllo::Anno;
        }
        // Reached only with a value outside the enumeration; each kind returns in the switch.
        return false;
    }
};

using T = ContrattoData;
using A = ContrattoData::Attese;
using G = ContrattoData::Genere;
using Esito = std::optional<A>;

// Shift+Tab from the control that holds the focus; false when it did not come to `d`.
bool IndietroConShiftTab(QWidget* finestra, CampoData* d) {
    // Relies on `Lasciata` having put the focus on the control right after the field, so that one
    // step back lands on it. With the focus outside the window there is nowhere to step back from.
    QWidget* qui = QApplication::focusWidget();
    if (!qui || !finestra->isAncestorOf(qui)) return false;
    Mani::Tasto(qui, Qt::Key_Backtab, Qt::ShiftModifier);
    prova::elabora();
    return d->hasFocus();
}

// A click, then the field's date as it shows after it; nothing when the click did not give the field the focus or
// did not select the whole date (a field that starts again from its empty date when entered).
std::optional<QString> ClicSullaData(CampoData* d, int posizione = 1) {
    // Positions count characters of dd/mm/yyyy: 0 is before the day, 3 before the month, 6 before
    // the year, 8 between the year's two pairs of digits, 10 after the last one. The rows below
    // use the same numbers.
    Mani::Clic(d, Mani::Punto(d, posizione));
    // Rows that go on from here take the whole date as selected, so a field where the click did
    // otherwise is left out, not failed.
    if (!d->hasFocus() || d->selectedText() != d->testo()) return std::nullopt;
    return d->testo();
}

// After a whole date cut: the empty date, and the day and the month typed then a date of the year it shows.
Esito DopoIlTaglio(T& t, CampoData* d) {
    // The cut has to bring back the field's empty date, not a blank text; its characters from the
    // seventh on are read next as the year it offers.
    EXPECT_TRUE(d->vuota()) << d->testo().toStdString();
    const QString anno = d->testo().mid(6);
    // Four digits and no slash: the mask has its separators in place, so 1503 fills 15/03 and the
    // year stays the one shown.
    Mani::Digita(d, QStringLiteral("1503"));
    EXPECT_EQ(d->testo(), QStringLiteral("15/03/") + anno);
    // The working year, not the year just read from the empty date: where the two differ, the date
    // shown is not in the list and has to be refused when the field is left.
    return A{{t.a("15/03/")}};
}

// `testo` with the month `mese` in place of its characters 4-5.
QString ConMese(const QString& testo, const QString& mese) { return testo.left(3) + mese + testo.mid(5); }

// Another child window opened in front, as from the toolbar: the one shown.
QWidget* AltraFinestra(QWidget* finestra) {
    // VISSCA unless that is the very window under test, then VISPC, so the window opened is a
    // different one.
    const QString nome = RegistroFinestre::istanza().finestra(QStringLiteral("VISSCA")) == finestra
                             ? QStringLiteral("VISPC")
                             : QStringLiteral("VISSCA");
    // The text is not looked at: the callers judge by the window the registry gives back, which
    // may be none.
    QString errore;
    MostraFinestra(nome, &errore);
    prova::elabora();
    return RegistroFinestre::istanza().finestra(nome);
}

// `altra`'s child window made small and put where it leaves `d` in sight, so that a click on `d` reaches it; false
// when it cannot be.
bool AllaVista(QWidget* altra, CampoData* d) {
    // A window that is not a child of the work area cannot be moved about in it.
    QMdiSubWindow* b = SottoFinestraDi(altra);
    if (!b || !b->mdiArea()) return false;
    const QSize area = b->mdiArea()->viewport()->size();
    b->resize(160, 90);
    // In screen coordinates, like the other window's rectangle below; the two have different
    // parents, so their own coordinates could not be compared.
    const QRect campo(d->mapToGlobal(QPoint(0, 0)), d->size());
    // The four corners in turn, from the bottom right to the top left. In an area of 1000 by 600
    // the first is at (840, 510), the second at (0, 510).
    for (const QPoint angolo : {QPoint(area.width() - 160, area.height() - 90), QPoint(0, area.height() - 90),
                                QPoint(area.width() - 160, 0), QPoint(0, 0)}) {
        b->move(angolo);
        prova::elabora();
        // Uses the size the window really has: its minimum size can keep it larger than the 160 by
        // 90 asked for, and it could then still cover the field.
        if (!QRect(b->mapToGlobal(QPoint(0, 0)), b->size()).intersects(campo)) return true;
    }
    return false;
}

// Another window opened in front, set aside, a click on `d` at `posizione` (back from it), the other window closed:
// false when the other window did not take the focus, could not leave `d` in sight, or the click left `d` without
// the focus. `messaggi`: those told before the click (the other window's own, of its archives, included).
bool ClicDaUnAltraFinestra(T& t, QWidget* finestra, CampoData* d, int posizione, size_t& messaggi) {
    QWidget* altra = AltraFinestra(finestra);
    // If the focus never left the field, a click on it would not be a return from another window
    // and would prove nothing.
    if (d->hasFocus() || !altra) return false;
    const bool vista = AllaVista(altra, d);
    // Counted after the other window has opened and before the click, so that a difference seen
    // later comes from the click or from what follows it.
    messaggi = t.messaggi();
    if (vista) Mani::Clic(d, Mani::Punto(d, posizione));
    // Closed only after the click: closing it first would give the focus back by itself, and the
    // click would no longer be what brought it.
    ContrattoData::Chiudi(altra);
    return vista && d->hasFocus();
}

// 1. An entry by the user: the field's kind of entry; by the keyboard, the caret at the day.
const ContrattoData::Gesto entrate[] = {
    {"Shift+Tab back into the field, a whole date", G::Ogni,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         // Entry from the control after the field, the opposite way to `TabDentro`, which the next
         // row uses.
         if (!IndietroConShiftTab(finestra, d)) return std::nullopt;
         // Eight digits and no slash fill the whole mask, 30122026 giving 30/12/2026, as long as
         // typing starts at the day or over the whole date.
         Mani::Digita(d, QStringLiteral("3012") + t.anno());
         return A{{t.a("30/12/")}, true};
     }},
    {"Tab into a kept date: the caret at the day, nothing selected; the day typed replaces the day", G::Tenuta,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         // A selection here would make the first digit wipe the whole date, and the month and the
         // year kept would be lost.
         EXPECT_FALSE(d->hasSelectedText()) << d->selectedText().toStdString();
         EXPECT_EQ(d->cursorPosition(), 0);
         // Two digits typed over 29/12/2026 must give 30/12/2026: the month and the year are those
         // the field kept.
         Mani::Digita(d, QStringLiteral("30"));
         return A{{t.a("30/12/")}, true};
     },
     10},
};

// 2. Clicks and drags: the first click after the focus came selects the whole date, a later click places the
// caret, a drag selects what it covers.
const ContrattoData::Gesto clic[] = {
    {"a click on the year, a double click there, a whole date", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         // The double click is also what gives the focus. It must leave the whole date to be typed
         // over, not the caret in the year, hence the strict answer.
         Mani::Clic(d, Mani::Punto(d, 9), 2);
         if (!d->hasFocus()) return std::nullopt;
         Mani::Digita(d, QStringLiteral("3112") + t.anno());
         return A{{t.a("31/12/")}, true};
     }},
    {"Shift+Tab back into the field, a click in the year, a whole date", G::Ogni,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         if (!IndietroConShiftTab(finestra, d)) return std::nullopt;
         // The focus is already there when the click comes, so the caret may end up in the year,
         // where eight digits do not fit. A refusal is therefore allowed, but not some other valid
         // date.
         Mani::Clic(d, Mani::Punto(d, 9));
         Mani::Digita(d, QStringLiteral("2812") + t.anno());
         return A{{t.a("28/12/")}};
     }},
    {"Tab into the field, a double click in the year, a whole date", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Clic(d, Mani::Punto(d, 9), 2);
         Mani::Digita(d, QStringLiteral("2712") + t.anno());
         return A{{t.a("27/12/")}};
     }},
    {"a click, a second click on the month, Shift+Right twice, the month typed", G::Ogni,
     [](T&, QWidget*, CampoData* d) -> Esito {
         // The answer is built from the date after the first click, not from 29/12, because
         // entering the field may have changed it.
         const auto prima = ClicSullaData(d);
         if (!prima) return std::nullopt;
         Mani::Clic(d, Mani::Punto(d, 3));
         // From position 3 the two steps cover the month's two digits, so 03 typed over 29/12/2026
         // gives 29/03/2026.
         Mani::Ripeti(d, Qt::Key_Right, 2, Qt::ShiftModifier);
         Mani::Digita(d, QStringLiteral("03"));
         return A{{ConMese(*prima, QStringLiteral("03"))}};
     }},
    {"a click, then a double click on the month, the month typed", G::Ogni,
     [](T&, QWidget*, CampoData* d) -> Esito {
         const auto prima = ClicSullaData(d);
         if (!prima) return std::nullopt;
         // The two clicks come after the one that selected the date. Whatever they select, 03 must
         // end up as the month or the field must refuse.
         Mani::Clic(d, Mani::Punto(d, 4), 2);
         Mani::Digita(d, QStringLiteral("03"));
         return A{{ConMese(*prima, QStringLiteral("03"))}};
     }},
    {"Tab into the field, a double click on the month, the month typed", G::Ogni,
     [](T&, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         // Read after the entry, since a field that does not keep its date shows another one by
         // now.
         const QString prima = d->testo();
         Mani::Clic(d, Mani::Punto(d, 4), 2);
         Mani::Digita(d, QStringLiteral("03"));
         return A{{ConMese(prima, QStringLiteral("03"))}};
     }},
    {"a triple click, a whole date", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         // All three clicks fall on the month, and yet the eight digits typed are a whole date:
         // they must not run on from the month into the year.
         Mani::Clic(d, Mani::Punto(d, 4), 3);
         if (!d->hasFocus()) return std::nullopt;
         Mani::Digita(d, QStringLiteral("1503") + t.anno());
         return A{{t.a("15/03/")}};
     }},
    {"a click in a date the field keeps, a double click, then Tab: the date stays", G::Tenuta,
     [](T&, QWidget*, CampoData* d) -> Esito {
         const QString prima = d->testo();
         Mani::Clic(d, Mani::Punto(d, 8));
         // A field whose text changes with the click is not showing the date it kept, so the row
         // has nothing to say about it.
         if (!d->hasFocus() || d->testo() != prima) return std::nullopt;
         Mani::Clic(d, Mani::Punto(d, 4), 2);
         // Nothing was typed: clicks alone must not change the date. A refusal is let through
         // here, for windows that do not take that date.
         return A{{prima}};
     },
     10},
    {"Tab into the field, a press on the year dragged to its end, another year typed", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         const QString prima = d->testo();
         // The drag ends four pixels past the last digit, so that this digit is surely covered;
         // stopping right on its edge could leave it out.
         Mani::Trascina(d, Mani::Punto(d, 6), Mani::Punto(d, 10) + QPoint(4, 0));
         Mani::Digita(d, t.annoPrima());
         // The day and the month stay, so 29/12/2026 becomes 29/12/2025. A field tied to the
         // working year may refuse that, which this answer allows.
         return A{{prima.left(6) + t.annoPrima()}};
     }},
    {"a click, then a press on the year dragged to its end, another year typed", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         Mani::Clic(d, Mani::Punto(d, 1));
         if (!d->hasFocus()) return std::nullopt;
         // Read before the drag, which must only select: the day and the month expected are those
         // shown now.
         const QString prima = d->testo();
         Mani::Trascina(d, Mani::Punto(d, 6), Mani::Punto(d, 10) + QPoint(4, 0));
         Mani::Digita(d, t.annoPrima());
         return A{{prima.left(6) + t.annoPrima()}};
     }},
    {"a press on the month of the field without the focus dragged to the year's end, the month and year typed",
     G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         // Here the press itself brings the focus, so the selection made on entering and the one
         // made by the drag compete.
         Mani::Trascina(d, Mani::Punto(d, 3), Mani::Punto(d, 10) + QPoint(4, 0));
         if (!d->hasFocus()) return std::nullopt;
         const QString dopo = d->testo();
         Mani::Digita(d, QStringLiteral("03") + t.anno());
         // If the whole date had stayed selected, the six digits 032026 would read as day 03 and
         // month 20: an impossible date, which the field has to refuse.
         return A{{dopo.left(3) + QStringLiteral("03/") + t.anno()}};
     }},
};

// 3. Typed over the whole date or over part of it; Backspace, Delete, a cut; undo. Any other character is
// refused, the date kept.
const ContrattoData::Gesto sopra[] = {
    {"a click (the whole date selected), a letter, a space, Alt+Q, a composed letter, then Tab: the date stays",
     G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         const auto prima = ClicSullaData(d, 4);
         if (!prima) return std::nullopt;
         // The counter runs through the whole test, so the row compares with its value at this
         // point.
         const int beep = t.beep();
         Mani::Tasto(d, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
         Mani::Tasto(d, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
         Mani::Tasto(d, Qt::Key_Q, Qt::AltModifier, QStringLiteral("q"));
         // A composed letter arrives as an input method event and not as a key press, so a filter
         // on keys alone would let it in over the selected date.
         QInputMethodEvent composta;
         composta.setCommitString(QStringLiteral("é"));
         QApplication::sendEvent(d, &composta);
         EXPECT_EQ(d->selectedText(), *prima);
         // One beep for each refused input: the letter, the space, Alt+Q and the composed letter.
         EXPECT_EQ(t.beep(), beep + 4);
         return A{{*prima}, true};
     }},
    {"a click (the whole date selected), Ctrl+1, Alt+1, Meta+1, Ctrl+Backspace, Ctrl+Delete, then Tab: the date "
     "stays",
     G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         const auto prima = ClicSullaData(d, 4);
         if (!prima) return std::nullopt;
         const int beep = t.beep();
         // The event carries the text "1" although a modifier is held: a field that looked only at
         // the text would take it as a digit and wipe the selected date.
         for (const Qt::KeyboardModifier m : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
             Mani::Tasto(d, Qt::Key_1, m, QStringLiteral("1"));
         Mani::Tasto(d, Qt::Key_Backspace, Qt::ControlModifier);
         Mani::Tasto(d, Qt::Key_Delete, Qt::ControlModifier);
         EXPECT_EQ(d->selectedText(), *prima);
         // Three times the digit 1 with a modifier, plus the two deletions with Ctrl, make five
         // refusals.
         EXPECT_EQ(t.beep(), beep + 5);
         return A{{*prima}, true};
     }},
    {"a middle click on the date (the whole date selected), a whole date typed", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         // Of the last two buttons given, the first is the one that changed and the second those
         // held after the event: the middle one on the press, none on the release.
         Mani::Mouse(d, Mani::Punto(d, 9), QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, 2000);
         Mani::Mouse(d, Mani::Punto(d, 9), QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton);
         prova::elabora();
         if (!d->hasFocus()) return std::nullopt;
         Mani::Digita(d, QStringLiteral("3012") + t.anno());
         return A{{t.a("30/12/")}, true};
     }},
    {"Ctrl+A, the day and the month, the year's first digit, Shift alone, the rest of the year", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Tasto(d, Qt::Key_A, Qt::ControlModifier);
         Mani::Digita(d, QStringLiteral("3112") + t.anno().left(1));
         // A modifier pressed alone moves nothing, so the year begun with 2 must go on with 026
         // and give 2026.
         Mani::Tasto(d, Qt::Key_Shift, Qt::ShiftModifier);
         Mani::Digita(d, t.anno().mid(1));
         return A{{t.a("31/12/")}, true};
     }},
    {"Ctrl+A, the day and the month, the year's first digit, Left and Right, the rest of the year: refused",
     G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Tasto(d, Qt::Key_A, Qt::ControlModifier);
         Mani::Digita(d, QStringLiteral("1503") + t.anno().left(1));
         // The caret ends where it started, but moving it breaks off the year being typed. That is
         // the difference from the row before, where Shift alone does not.
         Mani::Tasto(d, Qt::Key_Left);
         Mani::Tasto(d, Qt::Key_Right);
         Mani::Digita(d, t.anno().mid(1));  // a year begun again: three digits of four
         return A{};
     }},
    {"Tab into the field, Ctrl+A, the day and the month typed", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Tasto(d, Qt::Key_A, Qt::ControlModifier);
         // The year is not typed: the date can stand only if the field completes it with the
         // working year, otherwise it has to be refused.
         Mani::Digita(d, QStringLiteral("1503"));
         return A{{t.a("15/03/")}};
     }},
    {"a click, Ctrl+X (the empty date), the day and the month typed", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         const auto prima = ClicSullaData(d, 4);
         if (!prima) return std::nullopt;
         Mani::Tasto(d, Qt::Key_X, Qt::ControlModifier);
         // Checked before anything else is typed: the cut must have put the whole date on the
         // clipboard, separators included, not just its digits.
         EXPECT_EQ(QApplication::clipboard()->text(), *prima);
         return DopoIlTaglio(t, d);
     },
     10},
    {"a click, the popup's \"Taglia\" (the empty date), the day and the month typed", G::Ogni,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         const auto prima = ClicSullaData(d, 4);
         if (!prima) return std::nullopt;
         QMenu* menu = Mani::Popup(finestra, d);
         // The popup did not open, so there is nothing to choose from and the field is not counted
         // for this row.
         if (!menu) return std::nullopt;
         prova::ScegliNelMenu(menu, QStringLiteral("Taglia"), false);
         prova::elabora();
         // The window system gives the focus back to the window the popup closed over.
         if (!QApplication::focusWidget()) T::Riporta(finestra);
         EXPECT_EQ(QApplication::clipboard()->text(), *prima);
         return DopoIlTaglio(t, d);
     },
     10},
    {"a click, Ctrl+X, Ctrl+V", G::Ogni,
     [](T&, QWidget*, CampoData* d) -> Esito {
         const auto prima = ClicSullaData(d, 8);
         if (!prima) return std::nullopt;
         Mani::Tasto(d, Qt::Key_X, Qt::ControlModifier);
         // The text cut must be readable again by the paste: the date goes out and comes back the
         // same.
         Mani::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         return A{{*prima}};
     },
     10},
    {"a click, End, Shift+Left four times, another year typed", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         Mani::Clic(d, Mani::Punto(d, 1));
         if (!d->hasFocus()) return std::nullopt;
         const QString prima = d->testo();
         Mani::Tasto(d, Qt::Key_End);
         // Four steps back from the end cover the year's four digits and stop before the slash, so
         // the day and the month are not touched.
         Mani::Ripeti(d, Qt::Key_Left, 4, Qt::ShiftModifier);
         Mani::Digita(d, t.annoPrima());
         return A{{prima.left(6) + t.annoPrima()}};
     }},
    {"Tab into the field, Home, Right twice (the caret at the month), Shift+End, the month and the year typed",
     G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         const QString prima = d->testo();
         Mani::Tasto(d, Qt::Key_Home);
         Mani::Ripeti(d, Qt::Key_Right, 2);  // the mask's separator is stepped over
         // Extends the selection from the month to the end, 12/2026 in 29/12/2026, so the six
         // digits typed next must fill month and year and leave the day alone.
         Mani::Tasto(d, Qt::Key_End, Qt::ShiftModifier);
         Mani::Digita(d, QStringLiteral("03") + t.anno());
         return A{{prima.left(3) + QStringLiteral("03/") + t.anno()}};
     }},
    {"Tab into the field, Ctrl+V of a date, Ctrl+Z", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         const QString prima = d->testo();
         QApplication::clipboard()->setText(QStringLiteral("2/1/") + t.anno());
         Mani::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         Mani::Tasto(d, Qt::Key_Z, Qt::ControlModifier);
         // Either the undo has brought back the earlier date or the pasted one is still there; a
         // mixture of the two must be refused.
         return A{{t.a("02/01/"), prima}};
     }},
    {"a click, a whole date typed, Ctrl+Z twice, a click, Home, a whole date typed", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         Mani::Clic(d, Mani::Punto(d, 1));
         if (!d->hasFocus()) return std::nullopt;
         Mani::Digita(d, QStringLiteral("1503") + t.anno());
         Mani::Tasto(d, Qt::Key_Z, Qt::ControlModifier);
         // The two undos may stop at any stage of the typing, even at a half date. What counts is
         // that a whole date typed afterwards does not mix with what they left.
         Mani::Tasto(d, Qt::Key_Z, Qt::ControlModifier);
         Mani::Clic(d, Mani::Punto(d, 1));  // the caret where it lands, or the whole date selected
         Mani::Tasto(d, Qt::Key_Home);
         Mani::Digita(d, QStringLiteral("1604") + t.anno());
         return A{{t.a("16/04/")}};
     }},
};

// 4. A separator closes the day or the month; the year follows typed whole.
const ContrattoData::Gesto separatori[] = {
    {"Tab into the field, 1/1/ and the year typed, the slash as Shift+7 of the Italian keyboard", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         // The slash after a single digit closes it with a zero in front, so 1/1/ becomes 01/01/,
         // and the caret must not then skip a place because of the mask's own slash.
         Mani::Digita(d, QStringLiteral("1/1/") + t.anno());
         return A{{t.a("01/01/")}};
     }},
    {"Tab into the field, 1/1/ and the year typed on the numeric keypad", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         // The same text through the other group of keys, which send the keypad modifier along
         // with digits and slash.
         Mani::DigitaTastierino(d, QStringLiteral("1/1/") + t.anno());
         return A{{t.a("01/01/")}};
     }},
    {"Tab into the field, 1.3. and a two-digit year typed", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         // With 2026 as the working year this types 1.3.21: points are separators too, and the two
         // digits must be read as 2021, not as the start of 2100 or as the year 21.
         Mani::Digita(d, QStringLiteral("1.3.") + t.annoPrima(5).right(2));
         return A{{QStringLiteral("01/03/") + t.annoPrima(5)}};
     }},
};

// 5. The year typed whole; a digit with no place left refused, and the date with it.
const ContrattoData::Gesto anni[] = {
    {"Tab into the field, End, Backspace over the year, another year typed", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         const QString prima = d->testo();
         Mani::Tasto(d, Qt::Key_End);
         // One Backspace for each digit of the year; a fifth would reach past the slash into the
         // month.
         Mani::Ripeti(d, Qt::Key_Backspace, 4);
         Mani::Digita(d, t.annoPrima());
         return A{{prima.left(6) + t.annoPrima()}};
     }},
    {"a click, a second click before the year, the year typed", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         const auto prima = ClicSullaData(d);
         if (!prima) return std::nullopt;
         // Position 6 is right before the year, so the four digits typed replace it whole. This is
         // a complete year, hence the strict answer.
         Mani::Clic(d, Mani::Punto(d, 6));
         Mani::Digita(d, t.anno());
         return A{{prima->left(6) + t.anno()}, true};
     },
     10},
    {"Tab into the field, the day, the month and only three digits of a year ten years back", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Tasto(d, Qt::Key_Home);
         // With 2026 as the working year it types 15/03 and 201. If the last 6 of the old year
         // stayed in place the field would show 15/03/2016, valid but never typed.
         Mani::Digita(d, QStringLiteral("1503") + t.annoPrima(10).left(3));
         return A{};  // never completed with a digit nobody typed
     }},
    {"a click (the whole date), a whole date typed, a second click between \"20\" and \"26\", a whole date typed",
     G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         Mani::Clic(d, Mani::Punto(d, 1));
         if (!d->hasFocus()) return std::nullopt;
         Mani::Digita(d, QStringLiteral("0106") + t.anno());
         // The caret lands after 20. Typed over from there, the 16 of the second date would turn
         // 01/06/2026 into 01/06/2016, a valid date that nobody meant.
         Mani::Clic(d, Mani::Punto(d, 8));
         Mani::Digita(d, QStringLiteral("1604") + t.anno());
         return A{};  // the date typed has no place: never 01/06 of a year made of both years' digits
     }},
    {"a click, a second click between the year's digits, two digits typed", G::Ogni,
     [](T&, QWidget*, CampoData* d) -> Esito {
         Mani::Clic(d, Mani::Punto(d, 1));
         if (!d->hasFocus()) return std::nullopt;
         Mani::Clic(d, Mani::Punto(d, 8));
         // Over the last two digits of 2026 this would show 2016: a date that looks whole but has
         // only half of its year typed, so it must be refused.
         Mani::Digita(d, QStringLiteral("16"));
         return A{};  // a year typed in part
     }},
    {"Tab into the field, a drag over the year's last two digits, two digits typed", G::Ogni,
     [](T&, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Trascina(d, Mani::Punto(d, 8), Mani::Punto(d, 10) + QPoint(4, 0));
         // The row is about exactly two digits being replaced; where the drag covered more or
         // fewer, it is a different gesture.
         if (d->selectedText().size() != 2) return std::nullopt;
         Mani::Digita(d, QStringLiteral("16"));
         return A{};
     }},
    {"a click, Right, a whole date", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         Mani::Clic(d, Mani::Punto(d, 8));
         if (!d->hasFocus()) return std::nullopt;
         // Right may drop the selection and leave the caret after the year, or leave it elsewhere;
         // the next line records which, because the beeps expected depend on it.
         Mani::Tasto(d, Qt::Key_Right);
         const bool inFondo = d->cursorPosition() == d->testo().size();
         const int beep = t.beep();
         Mani::Digita(d, QStringLiteral("1503") + t.anno());
         // After the year the digits are refused with a beep, and so is the date shown when it is left.
         if (inFondo) {
             // One beep for each of the eight digits. The field still shows its earlier date,
             // which is not the one in the answer, so it must be refused on leaving although it is
             // valid.
             EXPECT_EQ(t.beep(), beep + 8);
         }
         return A{{t.a("15/03/")}};
     }},
    {"Tab into the field, a whole date and one digit more", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         // Starts from the day whatever the entry did with the caret, so that exactly eight digits
         // fit and the ninth is the one too many.
         Mani::Tasto(d, Qt::Key_Home);
         const int beep = t.beep();
         Mani::Digita(d, QStringLiteral("3112") + t.anno() + QStringLiteral("1"));
         EXPECT_EQ(t.beep(), beep + 1);
         // Even 31/12, whole and valid, has to be refused: the digit with no place shows that what
         // was typed is not what is shown.
         return A{};
     }},
};

// 6. and 7. A drop enters the field; a paste is read as a whole, possible date or refused with a beep.
const ContrattoData::Gesto incollate[] = {
    {"a date dropped on the field it has the focus of, then a text dropped", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         // Day and month without their zeros: the field must read the text as a date and show it
         // in full, 2/1/2026 as 02/01/2026.
         Mani::Rilascia(d, QStringLiteral("2/1/") + t.anno());
         EXPECT_EQ(d->testo(), t.a("02/01/"));
         Mani::Rilascia(d, QStringLiteral("Fattura 12"));
         EXPECT_EQ(d->testo(), t.a("02/01/"));  // refused: the field as it was
         return A{{t.a("02/01/")}};
     }},
    {"a date of five years back dropped on the field without the focus", G::DellAnno,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         const QString prima = d->testo();
         // The drop comes while the focus is on another control, so a date out of the working year
         // could slip in without the check made on leaving.
         Mani::Rilascia(d, QStringLiteral("02/01/") + t.annoPrima(5));
         return A{{prima}};  // or taken, and then checked when left
     },
     10},
    {"Ctrl+V of d/m/yyyy", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         QApplication::clipboard()->setText(QStringLiteral("2/1/") + t.anno());
         Mani::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         EXPECT_EQ(d->testo(), t.a("02/01/"));
         return A{{t.a("02/01/")}};
     }},
    {"Shift+Insert of dd-mm-yyyy", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         // Another separator and another shortcut for the same paste: both have to go the same way
         // as Ctrl+V with slashes.
         QApplication::clipboard()->setText(QStringLiteral("02-01-") + t.anno());
         Mani::Tasto(d, Qt::Key_Insert, Qt::ShiftModifier);
         EXPECT_EQ(d->testo(), t.a("02/01/"));
         return A{{t.a("02/01/")}};
     }},
    {"the popup's \"Incolla\" of dd.mm.yy, then the refused paste of a text", G::Ogni,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         // With 2026 as the working year this is 2.1.26: a two-digit year is completed in a paste
         // as it is when typed.
         QApplication::clipboard()->setText(QStringLiteral("2.1.") + t.anno().right(2));
         QMenu* menu = Mani::Popup(finestra, d);
         if (!menu) return std::nullopt;
         prova::ScegliNelMenu(menu, QStringLiteral("Incolla"), true);
         prova::elabora();
         EXPECT_EQ(d->testo(), t.a("02/01/"));
         // A day and a month without a year are not a whole date, so nothing of them may enter the
         // field.
         QApplication::clipboard()->setText(QStringLiteral("2/1"));
         Mani::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         EXPECT_EQ(d->testo(), t.a("02/01/"));  // refused: the field as it was
         return A{{t.a("02/01/")}};
     }},
    {"Ctrl+V of 32/13/yyyy: a beep at the paste, the field as it was", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         const QString prima = d->testo();
         const int beep = t.beep();
         QApplication::clipboard()->setText(t.a("32/13/"));
         Mani::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         // One beep for the paste as a whole; eight would mean that its digits were tried one by
         // one.
         EXPECT_EQ(t.beep(), beep + 1);
         EXPECT_EQ(d->testo(), prima);
         return A{{prima}};
     }},
    {"Tab into the field, Ctrl+A, Ctrl+V of a date", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         QApplication::clipboard()->setText(QStringLiteral("2/1/") + t.anno());
         Mani::Tasto(d, Qt::Key_A, Qt::ControlModifier);
         Mani::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         return A{{t.a("02/01/")}};
     }},
    {"a click, a drag over the month, Ctrl+V of a whole date", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         Mani::Clic(d, Mani::Punto(d, 1));
         if (!d->hasFocus()) return std::nullopt;
         // The selection covers only the month, but the pasted text is a whole date: it must
         // replace everything or be refused, not be squeezed into the two places selected.
         Mani::Trascina(d, Mani::Punto(d, 3), Mani::Punto(d, 5));
         QApplication::clipboard()->setText(QStringLiteral("2/1/") + t.anno());
         Mani::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         return A{{t.a("02/01/")}};
     }},
    {"a click, a drag over the month, Ctrl+V of the month's two digits", G::Ogni,
     [](T&, QWidget*, CampoData* d) -> Esito {
         Mani::Clic(d, Mani::Punto(d, 1));
         if (!d->hasFocus()) return std::nullopt;
         const QString prima = d->testo();
         Mani::Trascina(d, Mani::Punto(d, 3), Mani::Punto(d, 5));
         QApplication::clipboard()->setText(QStringLiteral("03"));
         Mani::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         // Both ends are allowed: the paste refused because it is not a whole date, or the month
         // alone replaced, 29/12/2026 becoming 29/03/2026.
         return A{{prima, ConMese(prima, QStringLiteral("03"))}};
     }},
    {"Tab into the field, Ctrl+V of a date between spaces with a line end", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         const QString prima = d->testo();
         // As copied from a cell or a line of text. The field may ignore the blanks or refuse the
         // paste, but may not take a part of it.
         QApplication::clipboard()->setText(QStringLiteral(" 2/1/") + t.anno() + QStringLiteral(" \n"));
         Mani::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         return A{{t.a("02/01/"), prima}};
     }},
    {"Tab into the field, Ctrl+V of a date written year first", G::Ogni,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         const QString prima = d->testo();
         // With the year in front, digits poured into the mask in order would put 20 at the day.
         // The text must be understood as 2 January or refused as a whole.
         QApplication::clipboard()->setText(t.anno() + QStringLiteral("-01-02"));
         Mani::Tasto(d, Qt::Key_V, Qt::ControlModifier);
         return A{{t.a("02/01/"), prima}};
     }},
    {"a right click on the field without the focus, \"Incolla\" of a date five years back", G::Ogni,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         const QString prima = d->testo();
         const QString incollata = QStringLiteral("02/01/") + t.annoPrima(5);
         QApplication::clipboard()->setText(incollata);
         const QPoint punto = d->rect().center();
         Mani::Mouse(d, punto, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 2000);
         Mani::Mouse(d, punto, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton);
         QMenu* menu = Mani::Popup(finestra, d);
         if (!menu) return std::nullopt;
         prova::ScegliNelMenu(menu, QStringLiteral("Incolla"), true);
         prova::elabora();
         if (!QApplication::focusWidget()) T::Riporta(finestra);
         // The date pasted is the field's: checked when it is left, as a date typed.
         if (d->controllo() == CampoData::Controllo::Anno) return A{{prima}};
         return A{{prima, incollata}};
     }},
};

// 8. The focus coming back from a popup, a menu or another window moves neither the text nor the caret.
const ContrattoData::Gesto ritorni[] = {
    {"the field's popup closed with Esc, a click on the month, the month's digits", G::Ogni,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         // A whole date typed before the popup opens, so that a later change of its month alone
         // shows whether the text came through untouched.
         Mani::Digita(d, QStringLiteral("0102") + t.anno());
         QMenu* menu = Mani::Popup(finestra, d);
         if (!menu) return std::nullopt;
         Mani::TastoA(menu, Qt::Key_Escape);
         prova::elabora();
         if (!QApplication::focusWidget()) T::Riporta(finestra);  // offscreen, the focus comes back with its window
         if (!d->hasFocus()) return std::nullopt;
         // The field had the focus before the popup, so this must count as a later click in the
         // date and not as a new entry that selects it all.
         Mani::Clic(d, Mani::Punto(d, 4));
         Mani::Digita(d, QStringLiteral("03"));
         return A{{t.a("01/03/")}};
     }},
    {"a date typed, the main menu opened and closed with Esc, a click on the month, the month's digits", G::Ogni,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Digita(d, QStringLiteral("0102") + t.anno());
         QMenuBar* barra = t.principale()->menuBar();
         QAction* primo = nullptr;
         // The first visible entry of the bar that opens a menu; which one it is does not matter
         // to the row.
         for (QAction* azione : barra->actions())
             if (!primo && azione->isVisible() && azione->menu()) primo = azione;
         if (!primo) return std::nullopt;
         barra->setActiveAction(primo);
         prova::elabora();
         // Two presses, because the first may close only the open menu and leave the bar active.
         // Each goes to the popup if one is still open, otherwise to the bar.
         for (int i = 0; i < 2; ++i) {
             QWidget* dove = QApplication::activePopupWidget();
             Mani::TastoA(dove ? dove : static_cast<QWidget*>(barra), Qt::Key_Escape);
             prova::elabora();
         }
         if (!QApplication::focusWidget()) T::Riporta(finestra);
         if (!d->hasFocus()) return std::nullopt;
         Mani::Clic(d, Mani::Punto(d, 4));
         Mani::Digita(d, QStringLiteral("03"));
         return A{{t.a("01/03/")}};
     }},
    {"part of a date typed, another window, back by the title bar, the rest typed", G::Ogni,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         // Only the day is typed. The caret now stands before the month, and the rest typed after
         // the return has to go on from there.
         Mani::Digita(d, QStringLiteral("15"));
         QWidget* altra = AltraFinestra(finestra);
         T::Riporta(finestra);
         T::Chiudi(altra);  // closed behind: the window stays in front
         T::Riporta(finestra);
         if (!d->hasFocus()) return std::nullopt;
         // If the return had selected the date or moved the caret to the day, 112026 would read as
         // day 11 and month 20, which could only be refused.
         Mani::Digita(d, QStringLiteral("11") + t.anno());
         return A{{t.a("15/11/")}};
     }},
    {"a date half typed, another window opened: no message, the other window in front; back, the rest typed",
     G::Ogni,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Digita(d, QStringLiteral("15"));
         const size_t messaggi = t.messaggi();
         QWidget* altra = AltraFinestra(finestra);
         // A half date must not be checked when another window comes in front: the message would
         // stop the user, who has not left the field for another control of its window.
         EXPECT_EQ(t.messaggi(), messaggi) << t.ultimo().toStdString();
         if (QMdiSubWindow* b = SottoFinestraDi(altra)) {
             // Holding the focus for the half date would also pull its window back in front of the
             // one just opened.
             EXPECT_EQ(b->mdiArea()->activeSubWindow(), b);
         }
         T::Chiudi(altra);
         T::Riporta(finestra);
         if (!d->hasFocus()) return std::nullopt;
         Mani::Digita(d, QStringLiteral("10") + t.anno());
         return A{{t.a("15/10/")}};
     }},
    {"a whole date typed, another window, back by the title bar, a click in the year, a whole date", G::Ogni,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Digita(d, QStringLiteral("1612") + t.anno());
         QWidget* altra = AltraFinestra(finestra);
         // The other window did not take the focus, so coming back would not be a return.
         if (d->hasFocus()) return std::nullopt;
         T::Riporta(finestra);
         // Clicked while the other window is still open and after the return by the title bar. The
         // date was already whole, so the one typed next must replace it entirely, hence the
         // strict answer.
         Mani::Clic(d, Mani::Punto(d, 9));
         T::Chiudi(altra);
         if (!d->hasFocus()) return std::nullopt;
         Mani::Digita(d, QStringLiteral("3012") + t.anno());
         return A{{t.a("30/12/")}, true};
     }},
    {"a date half typed, a toolbar button, back by the title bar, the rest typed", G::Ogni,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Digita(d, QStringLiteral("15"));
         const size_t messaggi = t.messaggi();
         // The button has to open a window other than the one under test: AGENDA when that is
         // LISTAPC, LISTAPC in all other cases.
         const bool piano = RegistroFinestre::istanza().finestra(QStringLiteral("LISTAPC")) == finestra;
         const QString nome = piano ? QStringLiteral("AGENDA") : QStringLiteral("LISTAPC");
         auto* pulsante = t.principale()->findChild<QAbstractButton*>(piano ? "Button(5)" : "Button(8)");
         if (!pulsante) return std::nullopt;
         Mani::Clic(pulsante, pulsante->rect().center());
         prova::elabora();
         EXPECT_EQ(t.messaggi(), messaggi) << t.ultimo().toStdString();
         QWidget* altra = RegistroFinestre::istanza().finestra(nome);
         T::Riporta(finestra);
         // Not closed if it is the window under test itself, since the field would go with it.
         if (altra != finestra) T::Chiudi(altra);
         T::Riporta(finestra);
         if (!d->hasFocus()) return std::nullopt;
         Mani::Digita(d, QStringLiteral("11") + t.anno());
         return A{{t.a("15/11/")}};
     }},
    {"a date half typed, a window chosen in a menu of the menu bar, back by the title bar, the rest typed", G::Ogni,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Digita(d, QStringLiteral("15"));
         const size_t messaggi = t.messaggi();
         // The same choice as for the toolbar: the menu item must lead to VISPC when VISSCA is
         // under test, and to VISSCA otherwise.
         const bool piano = RegistroFinestre::istanza().finestra(QStringLiteral("VISSCA")) == finestra;
         QAction* voce = t.principale()->azioneMenu(piano ? QStringLiteral("d3") : QStringLiteral("f3"));
         if (!voce) return std::nullopt;
         // The menu of the bar that holds the item opened with a click, then the item chosen in it.
         QMenuBar* barra = t.principale()->menuBar();
         QMenu* menu = nullptr;
         // Looks only at the items directly in each menu of the bar; one inside a submenu is not
         // found and is triggered below without the mouse.
         for (QAction* azione : barra->actions())
             if (azione->menu() && azione->menu()->actions().contains(voce)) menu = azione->menu();
         if (!menu) {
             voce->trigger();
         } else {
             Mani::Clic(barra, barra->actionGeometry(menu->menuAction()).center());
             // If the click on the bar did not open the menu, the item is still triggered, so the
             // row goes on and tests the return to the field.
             if (menu->isVisible())
                 prova::ScegliNelMenu(menu, voce->text(), false);
             else
                 voce->trigger();
         }
         prova::elabora();
         EXPECT_EQ(t.messaggi(), messaggi) << t.ultimo().toStdString();
         QWidget* altra =
             RegistroFinestre::istanza().finestra(piano ? QStringLiteral("VISPC") : QStringLiteral("VISSCA"));
         T::Riporta(finestra);
         if (altra && altra != finestra) T::Chiudi(altra);
         T::Riporta(finestra);
         if (!d->hasFocus()) return std::nullopt;
         Mani::Digita(d, QStringLiteral("11") + t.anno());
         return A{{t.a("15/11/")}};
     }},
    {"Tab into the field, another window in front and back, a digit at the day, a click on the month, the month",
     G::Ogni,
     [](T&, QWidget* finestra, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Tasto(d, Qt::Key_Home);
         // Goes through the top-level window, not through another child window of the work area as
         // in the rows before.
         prova::UnAltraFinestraDavanti(*finestra->window());
         T::Riporta(finestra);
         if (!d->hasFocus()) return std::nullopt;
         Mani::Tasto(d, Qt::Key_Home);
         Mani::Digita(d, QStringLiteral("1"));
         // Read after the digit: on a kept 29/12/2026 the 1 makes 19/12/2026, and the month typed
         // next must give 19/03/2026, with the day just changed.
         const QString dopo = d->testo();
         Mani::Clic(d, Mani::Punto(d, 3));
         Mani::Digita(d, QStringLiteral("03"));
         return A{{ConMese(dopo, QStringLiteral("03"))}};
     }},
    {"a date half typed, another window, a click back on the field itself: the date as typed, refused on Tab",
     G::Ogni,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Digita(d, QStringLiteral("15"));
         // Taken as the field shows it after the two digits, whichever kind of field it is, and
         // compared after the click back.
         const QString scritta = d->testo();
         size_t messaggi = 0;
         if (!ClicDaUnAltraFinestra(t, finestra, d, 4, messaggi)) return std::nullopt;
         EXPECT_EQ(d->testo(), scritta) << "a click back is no entry";
         EXPECT_EQ(t.messaggi(), messaggi) << t.ultimo().toStdString();
         // A kept date shows the day typed over the date it kept: a whole date then.
         return Data::daTesto(scritta).valida() ? A{{scritta}} : A{{}};
     }},
    {"a whole date typed, another window, a click back on the field itself: kept, selected; a whole date typed",
     G::Ogni,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Digita(d, QStringLiteral("1612") + t.anno());
         size_t messaggi = 0;
         if (!ClicDaUnAltraFinestra(t, finestra, d, 9, messaggi)) return std::nullopt;
         // Unlike the half date of the row before, a whole date comes back selected, so the next
         // eight digits replace it and do not run into its year.
         EXPECT_EQ(d->selectedText(), t.a("16/12/"));
         EXPECT_EQ(t.messaggi(), messaggi) << t.ultimo().toStdString();
         Mani::Digita(d, QStringLiteral("3012") + t.anno());
         return A{{t.a("30/12/")}, true};
     }},
    {"a date half typed, the child window maximized by a double click on its title bar: nothing told, the date as "
     "typed, the rest typed",
     G::Ogni,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         QMdiSubWindow* bordo = SottoFinestraDi(finestra);
         if (!bordo || !T::TabDentro(d)) return std::nullopt;
         Mani::Digita(d, QStringLiteral("15"));
         const QString scritta = d->testo();
         const size_t messaggi = t.messaggi();
         const int titolo = bordo->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, bordo);
         // The middle of the title bar, half its height down, away from the buttons at its ends.
         // The height comes from the style because it changes with it.
         Mani::Clic(bordo, QPoint(bordo->width() / 2, titolo / 2), 2);
         // The style in use may not maximize on a double click; the row has nothing to check then.
         if (!bordo->isMaximized()) return std::nullopt;
         EXPECT_EQ(t.messaggi(), messaggi) << t.ultimo().toStdString();
         EXPECT_EQ(d->testo(), scritta);
         if (!d->hasFocus()) return std::nullopt;
         Mani::Digita(d, QStringLiteral("10") + t.anno());
         const QString fatta = d->testo();
         // Put back to its normal size, which is tested too: neither the text nor the messages may
         // change on the way back.
         bordo->showNormal();
         prova::elabora();
         EXPECT_EQ(t.messaggi(), messaggi) << t.ultimo().toStdString();
         EXPECT_EQ(d->testo(), fatta);
         return A{{t.a("15/10/")}};
     }},
};

// 10. Left for another control of its window, a wrong date is refused and kept to be corrected.
const ContrattoData::Gesto rifiuti[] = {
    {"an impossible date left with Tab: refused and kept, a click in it keeps it", G::Controllata,
     [](T& t, QWidget*, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Tasto(d, Qt::Key_Home);
         // Shown as typed, 32/13/2026: the typing itself does not stop an impossible date, the
         // check comes when the field is left.
         Mani::Digita(d, QStringLiteral("3213") + t.anno());
         const size_t messaggi = t.messaggi();
         Mani::Tasto(d, Qt::Key_Tab);
         prova::elabora();
         // More than before, not exactly one more: how many messages a window gives is its own
         // matter.
         EXPECT_GT(t.messaggi(), messaggi);
         EXPECT_TRUE(d->hasFocus());
         // The wrong text must still be there to be corrected; going back to the earlier date
         // would hide the mistake.
         EXPECT_EQ(d->testo(), t.a("32/13/"));
         Mani::Clic(d, Mani::Punto(d, 9));
         EXPECT_EQ(d->testo(), t.a("32/13/"));
         return A{};
     }},
    {"a date refused, the message closed, a click on the month, the month's digits", G::Controllata,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Tasto(d, Qt::Key_Home);
         // February has no day 31 but March does, so correcting the month alone is enough to make
         // the date valid.
         Mani::Digita(d, QStringLiteral("3102") + t.anno());
         Mani::Tasto(d, Qt::Key_Tab);
         prova::elabora();
         if (!QApplication::focusWidget()) T::Riporta(finestra);
         if (!d->hasFocus()) return std::nullopt;  // a window that takes the date elsewhere
         // The refusal has just sent the focus back to the field. This click must reach the month,
         // as for a user correcting one part of the date.
         Mani::Clic(d, Mani::Punto(d, 4));
         Mani::Digita(d, QStringLiteral("03"));
         return A{{t.a("31/03/")}};
     }},
    {"a wrong date refused, the message closed, Home, Right three times, the month typed", G::Controllata,
     [](T& t, QWidget* finestra, CampoData* d) -> Esito {
         if (!T::TabDentro(d)) return std::nullopt;
         Mani::Tasto(d, Qt::Key_Home);
         Mani::Digita(d, QStringLiteral("3102") + t.anno());
         Mani::Tasto(d, Qt::Key_Tab);
         prova::elabora();
         if (!QApplication::focusWidget()) T::Riporta(finestra);
         if (!d->hasFocus()) return std::nullopt;
         Mani::Tasto(d, Qt::Key_Home);
         // In the table `sopra` two steps already bring the caret to the month. After a third, the
         // digits may miss their place, and then what shows has to be refused.
         Mani::Ripeti(d, Qt::Key_Right, 3);
         Mani::Digita(d, QStringLiteral("03"));
         return A{{t.a("31/03/")}};
     }},
};

// One test for each table: it goes through the windows once and tries all the rows of its table on
// each field, so a failure is told apart by the row's name in the trace.
TEST_F(ContrattoData, AnEntryByTheUser) { Prova(entrate); }
TEST_F(ContrattoData, ClicksAndDrags) { Prova(clic); }
TEST_F(ContrattoData, TypedOverTheDateOrPartOfIt) { Prova(sopra); }
TEST_F(ContrattoData, SeparatorsCloseTheDayAndTheMonth) { Prova(separatori); }
TEST_F(ContrattoData, TheYearIsTypedWhole) { Prova(anni); }
TEST_F(ContrattoData, DropsAndPastes) { Prova(incollate); }
TEST_F(ContrattoData, TheFocusComingBack) { Prova(ritorni); }
TEST_F(ContrattoData, ARefusedDateIsKeptToBeCorrected) { Prova(rifiuti); }

}  // namespace
}  // namespace plimo
