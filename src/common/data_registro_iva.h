// The registration date of a VAT-register row (`dataRegistrazione` of `iv` and `ia`) as the rows keep it: the
// date as typed, "dd/mm/yyyy", which the row of a customer credit note follows with the year of the invoice it
// credits, with nothing between them ("20/03/20132013"). Every reader of a register row's date goes through
// here: its first ten characters are the date shown, its last four the year the row belongs to.
#pragma once

#include <QStringView>

namespace plimo {

// Views of the text read: valid while that text lives and is not changed.
struct DataRegistroIva {
    explicit DataRegistroIva(QStringView testo) : data(testo.left(10)), anno(testo.right(4)) {}
    explicit DataRegistroIva(QString&&) = delete;  // its views would outlive the text

    QStringView data;  // the registration date, "dd/mm/yyyy"; empty in a row written without it
    QStringView anno;  // the year the row belongs to: the registration's, the credited invoice's for a note
};

}  // namespace plimo
