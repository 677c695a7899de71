// The shared date field: a masked field "__/__/____" that starts as "__/__/" followed by the working year.
//
// The field owns its text and its caret; no window handles a date field's focus or paste itself. What always
// holds: the field ends with the date the user meant, or with one it refuses when it is left (incomplete or
// impossible: the user is told) - never another valid date made of an old date and the digits typed. Hence, in
// this order (the tests of the field follow it):
// 1. Entered by the user (Tab, Shift+Tab, a click, a label's mnemonic), it does what its kind of entry says
//    (impostaEntrata): start again from the year's empty mask (the default), keep its date, or show today's date.
//    Entered by the keyboard, the caret stands at the day, nothing selected: digits typed there replace the day
//    (and then the month) of a date kept.
// 2. The first click after the focus came to the field, by any way (an entry, or the focus coming back from a
//    popup, a menu, a dialog, a refusal or another window), selects the whole date; a double click too. In the
//    untouched mask every click puts the caret at the day. A later click places the caret where it lands; a drag
//    selects what it covers, from where the button went down. The middle button places the caret as the left one
//    does before its paste.
// 3. A digit typed over the whole date starts the date again from the year's mask at the day; Backspace, Delete
//    or a cut over the whole date leave that empty mask. A digit typed over part of the date first empties that
//    part, as Delete does, and is typed where it began. Any other character (a letter, a space, one typed with Alt
//    or composed by an input method) is refused with a beep, the date kept as it stands, selected or not.
// 4. A slash, dash or point typed after one digit of the day or the month closes it ("1/" is "01/"); typed after
//    the month it also empties the year, which follows typed whole ("1/3/19" is refused, never 1919 or 1924);
//    typed anywhere else it does nothing (the toolkit's mask would jump over digits already shown and keep them).
// 5. The year is typed whole: a digit typed into the year, unless it follows the year's digits typed just before
//    it, starts the year again as its first digit, the rest of the year emptied - at the year's first place as
//    inside a year shown ("0103201" is refused, never 01/03/2016; a click between "20" and "26" and "16" typed
//    give "16__", refused, never 2016). A digit with no place left after the year is refused with a beep, and the
//    field then refuses its date once when it is left or checked, unless its text changed first: the date shown
//    is not the one typed.
// 6. A date dropped on the field enters it first, so that it is checked when the field is left.
// 7. A paste (Ctrl+V, Shift+Insert, the popup's "Incolla", the middle button, a drop) is read as a whole,
//    possible date ("d/m/yyyy", "dd-mm-yyyy", "dd.mm.yy", "ddmmyyyy"; a day and a month alone take the working
//    year, as typed over the year's empty date) that replaces what the field shows; anything else ("32/13/2026",
//    a text) is refused with a beep and the field stays as it was.
// 8. The focus coming back (popup, menu, dialog, refusal, another window) moves neither the text nor the caret
//    and checks nothing.
// 9. Left empty for another control of its window (Tab, Shift+Tab, a click, a button), a field the window set so
//    (impostaVuotaDiventa) takes a date first - today's, or the one the window names (the from-date for a
//    to-date) - before anything else sees the exit, the window's own handling of it included; then it is checked
//    as any date. A date typed in part is no empty date: it stays to be checked. Leaving for another window, a
//    popup or a menu fills nothing.
// 10. Left for another control of its window it runs the date check of its kind on a copy of its text; a wrong
//    date beeps, shows "La data inserita non è valida" and takes the focus back with the whole date selected, to
//    be typed again or corrected. Leaving for another window, a popup or a menu checks nothing. Windows run the
//    check again with controlla() before they start their work.
// 11. A window that gives the focus back to the field after its work (a save that keeps the date for the next
//    document) does it with riprendiDopoLavoro(): the whole date selected, so that the first digit typed starts a
//    new date.
#pragma once

#include <functional>

#include <QClipboard>
#include <QLineEdit>

namespace plimo {

// A button that leaves a window without using its entries (an "Annulla") sets this property to true, so that
// the date fields do not hold the focus with their check when it is pressed.
inline constexpr const char* ProprietaSenzaControlli = "senzaControlli";

class CampoData : public QLineEdit {
    Q_OBJECT

public:
    enum class Controllo {
        Nessuno,
        Anno,   // a date of the working year (ControllaDataAnno)
        Data,   // a date of the years 1900 to 2099 (ControllaData)
        Larga,  // a date of the years 1850 to 2100 (ControllaDataLarga)
    };
    // What the field shows when the user enters it.
    enum class Entrata {
        DallaMaschera,  // the year's empty mask, whatever it held
        TieneLaData,    // what it shows
        Oggi,           // today's date, whatever it held
    };

    explicit CampoData(QWidget* parent = nullptr, Controllo controllo = Controllo::Anno);

    void impostaControllo(Controllo controllo) { controllo_ = controllo; }
    Controllo controllo() const { return controllo_; }
    // A field that may stay empty (a birth date, a document date that defaults): leaving it untouched passes.
    void impostaAmmettiVuota(bool ammessa) { ammettiVuota_ = ammessa; }
    // Whether an empty field starts with the working year (default: yes).
    void impostaMascheraAnno(bool conAnno) { mascheraAnno_ = conAnno; }
    void impostaEntrata(Entrata entrata) { entrata_ = entrata; }
    Entrata entrata() const { return entrata_; }
    // A field whose date stays when the user enters it again (TieneLaData), or not (DallaMaschera).
    void impostaMantieneData(bool mantiene) { entrata_ = mantiene ? Entrata::TieneLaData : Entrata::DallaMaschera; }
    // Left empty by the user for another control of its window, the field takes the date `data` gives
    // ("dd/mm/yyyy", read when it is left; no whole, possible date leaves it empty), or today's date (the one the
    // program took at start-up);
    // riempiSeVuota() takes it at once, for a window's work started before the user left the field.
    void impostaVuotaDiventa(std::function<QString()> data);
    void impostaVuotaDiventaOggi();
    void riempiSeVuota();

    // The text as the field shows it, underscores included: "12/03/2024", "__/__/2024".
    QString testo() const { return displayText(); }
    // Accepts "dd/mm/yyyy" or the eight digits "ddmmyyyy".
    void impostaTesto(const QString& data);
    // Back to the empty mask: "__/__/" and the working year, or "__/__/____".
    void azzera();
    // Empty of its text and of its mask: the field shows nothing until it is entered or a date is set into it,
    // when it takes its mask back (and, entered, the empty date).
    void svuotaSenzaMaschera();
    // The empty mask: "__/__/____", or "__/__/" and the working year. Anything else typed is a date to check.
    bool vuota() const;
    // The typed date in key form "yyyymmdd".
    QString chiave() const;

    // The check of the field's kind on a copy of its text (and the refusal of a date a digit was refused in, see
    // rule 5, whatever the kind); false after the message.
    bool controlla() const;
    // The check before the window's work reads the date (kit::DateIntere): controlla(), and for a field with no
    // kind of its own - its window checks it - the refusal of a date typed in part or impossible all the same.
    bool controllaPerIlLavoro() const;
    // The focus back to the field after its date was refused, the whole date selected to be typed again.
    void riprendiPerCorreggere();
    // The focus back to the field from its window after the window's work, the whole date selected (rule 11).
    void riprendiDopoLavoro();
    // Reads the clipboard's text as a whole date (see above): false, after a beep, when it is none.
    bool incolla(QClipboard::Mode modo = QClipboard::Clipboard);
    // Deletes the selection as Delete does (a cut's second half): over the whole date, the year's empty date.
    void cancellaSelezione();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void rimettiMaschera();
    bool tuttaSelezionata() const;
    bool incollaTesto(const QString& testo);
    void chiudiParte();

    Controllo controllo_;
    Entrata entrata_ = Entrata::DallaMaschera;
    bool ammettiVuota_ = false;
    bool mascheraAnno_ = true;
    bool senzaMaschera_ = false;
    bool primoClic_ = false;      // the next click is the first since the focus came to the field
    bool clicDiEntrata_ = false;  // the last press was that first click
    int trascinaDa_ = -1;         // where the first press went down, while its button is held
    int annoSegue_ = -1;          // the place where the year being typed goes on, right after its last digit typed
    mutable bool cifraRifiutata_ = false;  // a digit was refused for lack of place, not yet told; the text unchanged
    std::function<QString()> vuotaDiventa_;  // the date an empty field takes when it is left; none: it stays empty
};

// The end of a range of dates is not before its start; otherwise a beep, "La data finale è minore della data
// iniziale" and the focus on `alla`, its whole date selected.
bool FineNonPrimaDellInizio(const CampoData* dalla, CampoData* alla);

}  // namespace plimo
