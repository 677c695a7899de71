// How a page box (a notes page, an agenda's day) stores its page at every change. A page written whole in a
// moment is prepared and read back at once (ScritturaPagina): one that would not open again is answered
// (AvvisoPagina) and never stored, one that would is written to its archive at once. A larger one (its pictures
// make a write of tens of megabytes) is left alone while the keys run: once they pause, and at once when the box
// loses the focus, another page is shown, the window closes or the program ends, it is read from the box and
// the rest is done on the writes' thread (pagine_in_sottofondo.h): prepared, read back and written, the window
// going on meanwhile. What that met is told on the window's thread: a page that would not open again as above,
// a failed write by the window. Before a page is left, the check of its last write is awaited, so that leaving a
// page whose changes were not stored asks first.
#pragma once

#include "office/pagine_in_sottofondo.h"
#include "office/ui/pagina_rtf.h"
#include "office/ui/scrittura_pagina.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <future>
#include <memory>
#include <mutex>

class QTextEdit;

namespace plimo {

class RegistrazionePagina : public QObject {
public:
    // Writes the page to its archive now: its RTF text, or an empty text and `vuota` for an emptied page.
    using Scrittura = std::function<void(const QString& rtf, bool vuota)>;
    // Prepares the write of the page made apart; none when the page is not to be written.
    using PreparaScrittura = std::function<ErroreArchivio(ScritturaDiPagina& scrittura)>;
    // Tells what a write made apart met (success included, that ends a run of failures).
    using EsitoScrittura = std::function<void(const ErroreArchivio& e)>;

    // The largest page written at once, in characters of RTF; a larger one waits for a pause of the keys.
    static constexpr qint64 CaratteriScrittiSubito = 4 * 1024 * 1024;
    // The pause of the keys after which a larger page is written, in milliseconds.
    static constexpr int PausaPrimaDiScrivere = 1000;

    // The page of `box`; warnings under `titolo`, and the refusals told once through `avviso` (which a
    // window's two boxes may share). `registra` is the window's store of a change (which calls `cambiata`),
    // run by `scrivi` for a change of the box it has not yet taken.
    RegistrazionePagina(QTextEdit& box, const QString& titolo, AvvisoPagina& avviso, std::function<void()> registra);
    ~RegistrazionePagina() override;

    // The page shown changed: written by `scrittura` now, or at the pause made apart (`aParte`, what it met told
    // by `esito`). Nothing is done when the box did not change since it was last prepared or loaded.
    void cambiata(Scrittura scrittura, PreparaScrittura aParte, EsitoScrittura esito);
    // Stores, for certain, what the box holds: a change not yet taken is taken first, and what waits is
    // written, a large page made apart (begun now, ended on the writes' thread).
    void scrivi();
    // The same before the page is left (another page shown, the window closed): then the check of its last
    // write made apart is awaited and told, so that the page's AvvisoPagina knows whether it was stored.
    void lascia();
    // A page was put into the box (what waited was written before): its pictures' work is done now, so that
    // the first key is as quick as the next. `rtf`, when given, takes the page's RTF text as it would be stored.
    void caricata(QString* rtf = nullptr);
    // Whether a change waits to be written.
    bool inAttesa() const { return attesa_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // What the check of a page written apart found.
    struct Verifica {
        bool valida = false;
        QString motivo;        // the warning of a page that would not open again
        qint64 caratteri = 0;  // its RTF text's size
    };
    // A page written apart as prepared and checked, with the pictures' work that prepared it.
    struct Preparazione {
        Verifica verifica;
        PaginaPreparata pagina;
        QByteArray segno;  // the page's mark (PaginaPreparata::segno)
        ScritturaPagina lavoro;
    };
    // The page shown as its archive holds it, by its mark: set when it is loaded, forgotten when it is written
    // at once, kept by the writes' thread as it writes the page in order, so that a page that did not change (a
    // step refused and taken back) is not written again. Empty when not known. Each page loaded has its own.
    struct Registrata {
        std::mutex m;
        QByteArray segno;
    };
    // The write made apart of what the box holds now.
    void scriviAParte(ScritturaDiPagina scrittura);
    // What the write made apart numbered `numero` met, on the window's thread.
    void concludi(quint64 numero, const Verifica& verifica, const ErroreArchivio& errore,
                  const ScritturaPagina& scrittura);
    // The check of the last write made apart told (once).
    void dici(const Verifica& verifica);
    // The page as stored no longer known (it is written at once).
    void dimentica();
    // Whether the box changed since it was last prepared or loaded (a measured step once it is over).
    bool modificata();

    QTextEdit& box_;
    QString titolo_;
    AvvisoPagina& avviso_;
    std::function<void()> registra_;
    bool modificata_ = false;  // the box changed since it was last prepared or loaded
    bool nelPasso_ = false;    // it changed within a measured step, not yet over when seen
    quint64 passiPrima_ = 0;   // the steps of its document that stayed, before that one
    bool grande_ = false;      // the page, as last prepared or loaded, is written apart
    bool attesa_ = false;      // a change waits to be written
    Scrittura subito_;
    PreparaScrittura aParte_;
    EsitoScrittura esito_;
    ScritturaPagina scrittura_;
    QTimer pausa_;
    quint64 numero_ = 0;                         // the writes made apart begun for this box (and the pages loaded)
    std::shared_future<Preparazione> verifica_;  // the check of the last one
    bool verificaDetta_ = true;
    std::shared_ptr<Registrata> registrata_ = std::make_shared<Registrata>();
};

}  // namespace plimo
