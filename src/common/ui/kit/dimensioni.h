// The window builder's sizing: every window opens at a size where nothing it shows is cut - its caption, the
// entries of its lists and trees, the texts of its fields and labels - computed from what it holds, never from
// fixed sizes, within the room it has. The window registry (common/ui/registro_finestre.h) sizes every window it
// opens with it.
#pragma once

#include <QRect>
#include <QSize>

class QAbstractItemView;
class QScrollArea;
class QWidget;

namespace plimo::kit {

// Widens every list, tree and table of `w` to show its entries whole and every filled text field to show its
// text from the start, then gives the window its size: what its layout needs, and at least what its caption
// needs (title bar buttons included), within `libero` (empty: nine tenths of the screen). A window already
// larger keeps its size within `libero`. Returns the size given.
QSize Dimensiona(QWidget* w, QSize libero = {});

// The room of the screen that shows `w` (the primary one when it shows on none), its task bars left out.
QRect Schermo(const QWidget* w);

// The width the caption `titolo` needs in a title bar, in a bold title font, with the window's icon and
// buttons; a window's own title bar shows it as TitoloDellaBarra() gives it.
int LarghezzaTitolo(const QWidget* w, const QString& titolo);
// The caption of a window as its title bar shows it: followed by the program's name ("Altezza riga — Plimo")
// once the program has set one.
QString TitoloDellaBarra(const QString& titolo);

// Widens column `colonna` of the tree or table `vista` to show `campione` (its longest value, "00/00/0000" for a
// date) and its heading whole, in the view's font; a list, whose lines are its one column, is made wide enough.
void ColonnaPer(QAbstractItemView* vista, int colonna, const QString& campione);

// A scroll area around `contenuto`, the part of a window that may need more room than a small screen offers (the
// rows of an entry grid), so that the rest of the window (its header, its buttons) stays in sight: it asks for
// the whole of its content, gives way down to a quarter of its height, and brings into view the field that takes
// the focus. It shows the window's background.
QScrollArea* Scorrevole(QWidget* contenuto);

}  // namespace plimo::kit
