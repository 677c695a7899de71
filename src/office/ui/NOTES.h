// The notebook: five tabs of ten pages, two facing pages at a time (the even page on the left), each stored in
// `nn` at every change (RegistrazionePagina). The tabs take their captions and colours from the notes parameters, the book its
// cover colour; "<" and ">" turn the pages, dragging the tabs moves the window, Esc closes it.
#pragma once

#include "office/guasto_una_volta.h"
#include "office/notes.h"
#include "office/ui/pagina_rtf.h"
#include "office/ui/registrazione_pagina.h"

#include <QWidget>

class QLabel;
class QTextEdit;
class QToolButton;

namespace plimo {

class SchedeColorate;

class NOTES : public QWidget {
    Q_OBJECT

public:
    explicit NOTES(QWidget* parent = nullptr);
    ~NOTES() override;

    SchedeColorate* vaTabPro1() const { return schede_; }
    QTextEdit* RichTextBox1() const { return sinistra_; }
    QTextEdit* RichTextBox2() const { return destra_; }
    // The box of page box `numero` (1 left, 2 right), or nullptr.
    QTextEdit* paginaNumero(int numero) const;

    int scheda() const { return scheda_; }
    int pagina() const { return pagina_; }
    // The book opened at tab `scheda` (0 to 4), page `pagina` (0 to 10).
    void vaiA(int scheda, int pagina);
    void sfoglia(bool avanti);
    void applicaParametri(const ParametriNotes& p);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // Stores the page of `box` (the one it shows now).
    void registra(QTextEdit* box);
    // Writes now what waits to be written of both pages, before they are left (RegistrazionePagina::lascia).
    void scriviPagine();

    SchedeColorate* schede_;
    QWidget* copertina_;
    QTextEdit* sinistra_;
    QTextEdit* destra_;
    QLabel* numero_;
    int scheda_ = 0;
    int pagina_ = 0;
    bool aperto_ = false;
    bool letteSinistra_ = false;
    bool letteDestra_ = false;
    GuastoUnaVolta guasto_;
    AvvisoPagina avviso_;
    RegistrazionePagina registraSinistra_;
    RegistrazionePagina registraDestra_;
};

}  // namespace plimo
