// The font dialog over the selection of a rich-text box, as the agenda and the notes use it: the dialog opens
// on each attribute that is the same over the whole selection and keeps, for an attribute the selection mixes,
// what it showed last (`dialogo`, the dialog's memory). Whatever way it is closed, its values are then set on
// the selection. With `colore` (the dialog's colour memory, 0xRRGGBB) the same dialog offers the colour too
// ("Font e colore").
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QTextCursor;
class QTextEdit;

namespace plimo {

struct CarattereScelto;

void CarattereDellaSelezione(QTextEdit& pagina, CarattereScelto& dialogo, quint32* colore = nullptr);

// The font family and the size in points of the text at the caret of `selezione`, or of the whole selection;
// none when the selection mixes several. Where the text sets none, the document's own font counts.
std::optional<QString> FamigliaDellaSelezione(const QTextCursor& selezione);
std::optional<double> PuntiDellaSelezione(const QTextCursor& selezione);

}  // namespace plimo
