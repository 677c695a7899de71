// The window builder's sizing and placing: every window opens at a size where nothing it shows is cut - its
// caption, the entries of its lists and trees, the texts of its fields and labels - computed from what it
// holds, never from fixed sizes, within the screen; and the dialogs open centred on the main window.
#pragma once

#include <QSize>

class QWidget;

namespace plimo::kit {

// Widens every list, tree and table of `w` to show its entries whole and every filled text field to show its
// text from the start, then gives the window its size: what its layout needs, and at least what its caption
// needs (title bar buttons included), within the available screen. A window already larger keeps its size.
void Dimensiona(QWidget* w);

// The width the caption `titolo` needs in a title bar, with the window's icon and buttons.
int LarghezzaTitolo(const QWidget* w, const QString& titolo);

// Places the top-level window `w` centred across `riferimento` (the main window) and at 1/`divisoreAlto` of
// its free height (2: centred), kept on the screen.
void CentraSu(QWidget* w, const QWidget* riferimento, int divisoreAlto = 2);

}  // namespace plimo::kit
