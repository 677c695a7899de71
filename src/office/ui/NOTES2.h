// The notecards: eight coloured cards on tabs, one shown at a time, each stored in `nn` at every change
// (RegistrazionePagina). The
// window reopens on the card shown last during the same run of the program.
#pragma once

#include "office/guasto_una_volta.h"
#include "office/notes.h"
#include "office/ui/pagina_rtf.h"
#include "office/ui/registrazione_pagina.h"

#include <QWidget>

class QTextEdit;

namespace plimo {

class SchedeColorate;

class NOTES2 : public QWidget {
    Q_OBJECT

public:
    explicit NOTES2(QWidget* parent = nullptr);
    ~NOTES2() override;

    SchedeColorate* vaTabPro1() const { return schede_; }
    QTextEdit* RichTextBox1() const { return pagina_; }
    void applicaParametri(const ParametriNotes& p);
    // The card shown last when the window closed, for this run of the program (0 at the start).
    static int& ultimaSchedaNotes();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void mostraScheda(int scheda);
    // Stores the card shown.
    void registra();
    void chiudi();

    SchedeColorate* schede_;
    QTextEdit* pagina_;
    bool aperto_ = false;
    bool letta_ = false;
    int mostrata_ = -1;  // the card shown
    bool chiusa_ = false;
    GuastoUnaVolta guasto_;
    AvvisoPagina avviso_;
    RegistrazionePagina registrazione_;
};

}  // namespace plimo
