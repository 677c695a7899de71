// The shared date field: a masked field "__/__/____" that starts as "__/__/" followed by the working year.
// Every entry by the user (Tab, Shift+Tab, a click, a label's mnemonic) starts the date again from that empty
// mask, whatever the field held, unless its window declares that the field keeps its date (impostaMantieneData);
// the focus coming back from a popup, a dialog, another window or a refusal is no entry and keeps what was
// typed. The caret then stands at the day: a click that enters the field, or lands in the untouched mask, puts it
// there wherever it lands, so a whole date typed after it is the date kept.
// When it loses the focus to another field of its window it runs the date check of its kind on a copy of its
// text; a wrong date beeps, shows "La data inserita non è valida" and takes the focus back. Windows run the
// check again with controlla() before they start their work.
#pragma once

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

    explicit CampoData(QWidget* parent = nullptr, Controllo controllo = Controllo::Anno);

    void impostaControllo(Controllo controllo) { controllo_ = controllo; }
    Controllo controllo() const { return controllo_; }
    // A field that may stay empty (a birth date, a document date that defaults): leaving it untouched passes.
    void impostaAmmettiVuota(bool ammessa) { ammettiVuota_ = ammessa; }
    // Whether an empty field starts with the working year (default: yes).
    void impostaMascheraAnno(bool conAnno) { mascheraAnno_ = conAnno; }
    // A field whose date stays when the user enters it again (default: no, every entry starts from the mask).
    void impostaMantieneData(bool mantiene) { mantieneData_ = mantiene; }
    bool mantieneData() const { return mantieneData_; }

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

    // The check of the field's kind on a copy of its text; false after the message.
    bool controlla() const;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    Controllo controllo_;
    bool ammettiVuota_ = false;
    bool mascheraAnno_ = true;
    void rimettiMaschera();

    bool mantieneData_ = false;
    bool senzaMaschera_ = false;
    bool entrataConClic_ = false;  // the next click is the first in the field since the focus came to it
    bool clicDiEntrata_ = false;   // the last press was that first click
};

// The end of a range of dates is not before its start; otherwise a beep, "La data finale è minore della data
// iniziale" and the focus on `alla`.
bool FineNonPrimaDellInizio(const CampoData* dalla, CampoData* alla);

}  // namespace plimo
