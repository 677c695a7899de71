// The shared amount field: the user types an amount with Italian separators, the window reads an `Importo`.
// The decimal point of the numeric keypad types the decimal comma; leaving the field shows the amount in the
// form "1.234,56".
#pragma once

#include "common/importo.h"

#include <QLineEdit>
#include <optional>

namespace plimo {

class CampoImporto : public QLineEdit {
    Q_OBJECT

public:
    explicit CampoImporto(QWidget* parent = nullptr);

    // The amount typed (0 for an empty field); nullopt when the text is not an amount this field takes
    // (letters, an exponent, a third decimal, more whole digits than the field holds, a sign it refuses).
    std::optional<Importo> importo() const;
    void impostaImporto(Importo importo);
    // Whether the text is an amount this field takes (an empty field is 0 and valid).
    bool valido() const { return importo().has_value(); }
    // The most digits before the comma (default 13) and whether a minus sign may be typed (default no).
    void impostaCifreIntere(int cifre);
    void impostaNegativi(bool ammessi);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void aggiornaValidatore();

    int cifreIntere_ = Importo::CifreIntereMassime;
    bool negativi_ = false;
};

// The amount a window takes from an amount field before it uses it (0 for an empty field) into `importo`. A text
// that is not an amount the field takes is refused: beep, "L'importo inserito non è valido", the focus back on the
// field; false.
bool LeggiImporto(CampoImporto* campo, Importo& importo);

}  // namespace plimo
