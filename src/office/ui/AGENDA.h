// The agenda: a month calendar with a scroll bar of days on the left, the day's rich-text page on the right,
// above it alignment, "Font e colore", "Stampa", "Data odierna" and the search both ways. Every change of the
// page is stored at once (a page at its caps once the keys pause); a page only looked at is never written.
#pragma once

#include "office/agenda.h"
#include "office/ui/pagina_rtf.h"
#include "office/ui/registrazione_pagina.h"

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QScrollBar;
class QTextEdit;
class QToolButton;

namespace plimo {

class AGENDA : public QWidget {
    Q_OBJECT

public:
    explicit AGENDA(QWidget* parent = nullptr);
    ~AGENDA() override;

    QCalendarWidget* CSCalendar1() const { return calendario_; }
    QScrollBar* HPScroll() const { return scorrimento_; }
    QTextEdit* RichTextBox1() const { return pagina_; }
    QLineEdit* text1() const { return ricerca_; }

    // The page shown changed: stored now, or once the keys pause (RegistrazionePagina).
    void registragg();
    void dataOdierna();
    void cerca(bool avanti);
    void allinea(Qt::Alignment a);
    void fontEColore();
    void stampa();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void mostraGiorno();
    void caricaPagina(const QString& testoRtf);
    QString testoRtf() const;

    QCalendarWidget* calendario_;
    QScrollBar* scorrimento_;
    QTextEdit* pagina_;
    QLineEdit* ricerca_;
    PagineAgenda pagine_;
    bool caricando_ = false;
    bool bloccata_ = false;  // the page shown is not the whole stored page: it is never written
    AvvisoPagina avviso_;
    bool chiusa_ = false;
    QDate mostrato_;  // the day whose page is shown
    RegistrazionePagina registrazione_;
};

}  // namespace plimo
