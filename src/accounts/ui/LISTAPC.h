// LISTAPC, "Struttura piano dei conti": the chart as a tree; a click puts the node's text on the clipboard.
#pragma once

#include <QWidget>

class QTreeWidget;

namespace plimo {

class LISTAPC : public QWidget {
    Q_OBJECT
public:
    explicit LISTAPC(QWidget* parent = nullptr);
    QTreeWidget* TreeView1;
};

}  // namespace plimo
