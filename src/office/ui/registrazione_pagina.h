// How a page box (a notes page, an agenda's day) stores its page at every change. The page is prepared and
// read back at once (ScritturaPagina): one that would not open again is answered (AvvisoPagina) and never
// stored. One that would is written to its archive at once while it is small; a larger one (its pictures make
// a write of tens of megabytes) once the keys pause for a moment, and in any case before the box loses the
// focus, another page is shown, the window closes or the program ends.
#pragma once

#include "office/ui/pagina_rtf.h"
#include "office/ui/scrittura_pagina.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QTextEdit;

namespace plimo {

class RegistrazionePagina : public QObject {
public:
    // Writes the page to its archive: its RTF text, or an empty text and `vuota` for an emptied page.
    using Scrittura = std::function<void(const QString& rtf, bool vuota)>;

    // The largest page written at once, in characters of RTF; a larger one waits for a pause of the keys.
    static constexpr qint64 CaratteriScrittiSubito = 4 * 1024 * 1024;
    // The pause of the keys after which a larger page is written, in milliseconds.
    static constexpr int PausaPrimaDiScrivere = 1000;

    // The page of `box`; warnings under `titolo`, and the refusals told once through `avviso` (which a
    // window's two boxes may share). `registra` is the window's store of a change (which calls `cambiata`),
    // run by `scrivi` for a change of the box it has not yet taken.
    RegistrazionePagina(QTextEdit& box, const QString& titolo, AvvisoPagina& avviso, std::function<void()> registra);
    ~RegistrazionePagina() override;

    // The page shown changed: prepared and read back now, written by `scrittura` now or at the pause. Nothing
    // is done when the box did not change since it was last prepared or loaded.
    void cambiata(Scrittura scrittura);
    // Stores now, for certain, what the box holds: a change not yet taken is taken first, and what waits is
    // written.
    void scrivi();
    // A page was put into the box (what waited was written before): its pictures' work is done now, so that
    // the first key is as quick as the next. `rtf`, when given, takes the page's RTF text as it would be stored.
    void caricata(QString* rtf = nullptr);
    // Whether a change waits to be written.
    bool inAttesa() const { return attesa_.valida(); }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QTextEdit& box_;
    QString titolo_;
    AvvisoPagina& avviso_;
    std::function<void()> registra_;
    bool modificata_ = false;  // the box changed since it was last prepared or loaded
    ScritturaPagina scrittura_;
    PaginaPreparata attesa_;
    Scrittura scritturaInAttesa_;
    QTimer pausa_;
};

}  // namespace plimo
