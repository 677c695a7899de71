// What the notebook and the notecards share: the tab bar that paints each tab in its own colour with a white
// or black caption, the page box whose right click opens the notes popup of the main window, the move of the
// window by dragging its tabs, and the page writes answered once when they keep failing.
#pragma once

#include "common/ui/editor_ricco.h"
#include "office/guasto_una_volta.h"
#include "office/notes.h"
#include "office/ui/pagina_rtf.h"
#include "office/ui/registrazione_pagina.h"

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QTabBar>

namespace plimo {

// The notes popup at the mouse pointer for page box `pagina` (1, 2 the notebook's, 3 the notecard), bound by
// the main window.
void ImpostaMenuNotes(void (*menu)(int pagina));

class SchedeColorate : public QTabBar {
    Q_OBJECT

public:
    explicit SchedeColorate(QWidget* parent = nullptr);
    // Caption and colour of tab `indice`; the caption is white (1) or black (2).
    void impostaScheda(int indice, const SchedaNotes& scheda);
    QColor coloreScheda(int indice) const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A page of the notes: the right button gives it the focus and opens the notes popup; what is pasted or
// dropped passes the caps.
class PaginaNotes : public EditorRicco {
    Q_OBJECT

public:
    PaginaNotes(int numero, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    int numero_;
};

// Moves `finestra` (its frame in the main window's area, however deep it stands in it; else its own window) by
// the distance the left button dragged over the watched control, once, at the release; its left and top never
// go below 0.
class TrascinaFinestra : public QObject {
public:
    TrascinaFinestra(QWidget* finestra, QWidget* maniglia);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* finestra_;
    bool trascina_ = false;
    QPoint da_;
};

// Writes page `nome` of `nn` from the box of `registrazione`, now or at the pause of the keys apart from the
// window (an empty box deletes its record); a run of failures is reported once. A page that would not open again
// is not written, and is answered once in a run.
void RegistraPaginaDalBox(const QString& nome, RegistrazionePagina& registrazione, GuastoUnaVolta& guasto);
// Loads page `nome` into the box without writing it back. A page that cannot be read is reported and shows
// empty; a page the reader refuses is told with its reason and shows without its pictures or empty; false
// then, and the box must not store over it.
bool CaricaPaginaNelBox(const QString& nome, QTextEdit& box);

}  // namespace plimo
