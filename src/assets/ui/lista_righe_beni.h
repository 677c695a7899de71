// The fixed-pitch result list of the depreciation windows, wide enough for its lines.
#pragma once

#include <QString>

class QListWidget;
class QWidget;

namespace plimo {

// A fixed-pitch list named `nome` whose lines of `caratteri` characters show whole, with the vertical scroll
// bar beside them.
QListWidget* ListaRigheLarga(QWidget* finestra, const QString& nome, int caratteri);

}  // namespace plimo
