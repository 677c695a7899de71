// The shared amount field: the user types an amount with Italian separators, the window reads whole cents.
// The decimal point of the numeric keypad types the decimal comma; leaving the field shows the amount in the
// form "1.234,56".
#pragma once

#include <QLineEdit>

namespace plimo {

class CampoImporto : public QLineEdit {
    Q_OBJECT

public:
    explicit CampoImporto(QWidget* parent = nullptr);

    // The amount in cents (0 when the field is empty or holds no valid amount).
    qint64 centesimi() const;
    void impostaCentesimi(qint64 centesimi);
    // Whether the text is an amount (an empty field is 0 and valid).
    bool valido() const;
    // The most digits before the comma (default 13) and whether a minus sign may be typed (default no).
    void impostaCifreIntere(int cifre);
    void impostaNegativi(bool ammessi);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void aggiornaValidatore();

    int cifreIntere_ = 13;
    bool negativi_ = false;
};

}  // namespace plimo
