// The program's own pictures, drawn rather than shipped: the icons of the toolbar buttons, the background
// picture of the main window's client area and the three window backgrounds the parameters choose from.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace plimo {

// The icon of toolbar button `indice` (the indexes of the toolbar table).
QIcon IconaPulsante(int indice);
// The program's icon.
QIcon IconaProgramma();
// The picture shown in the middle of the client area when the parameters ask for it.
QPixmap ImmagineSfondoArea();
// Window background 1, 2 or 3 (a null picture for other values).
QPixmap ImmagineStile(int stile);

}  // namespace plimo
