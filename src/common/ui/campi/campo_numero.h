// A field for a whole number (counts, sizes, page numbers): digits only, at most `cifre` of them.
#pragma once

#include <QLineEdit>

namespace plimo {

class CampoNumero : public QLineEdit {
    Q_OBJECT

public:
    explicit CampoNumero(QWidget* parent = nullptr, int cifre = 9);

    // The number typed; 0 when the field is empty.
    qint64 valore() const { return text().toLongLong(); }
    void impostaValore(qint64 valore) { setText(QString::number(valore)); }
};

}  // namespace plimo
