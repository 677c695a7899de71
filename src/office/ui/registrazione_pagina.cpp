#include "office/ui/registrazione_pagina.h"

#include "base/messaggio.h"
#include "common/riportato.h"
#include "office/ui/crescita_documento.h"
#include "office/ui/documento_qt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>
#include <utility>

namespace plimo {

namespace {

bool PaginaVuota(const QTextEdit& box) { return box.toPlainText().trimmed().isEmpty(); }

// The page prepared apart, once it is: one that could not be prepared (no memory left for it) is written as one
// that would not open again is, not at all.
template <class P>
const P& PreparazioneDi(const std::shared_future<P>& preparata) {
    static const P nessuna = [] {
        P p;
        p.verifica.motivo = MotivoPaginaNonRegistrata(LimiteSuperato::File);
        return p;
    }();
    try {
        return preparata.get();
    } catch (...) {
        return nessuna;
    }
}

}  // namespace

RegistrazionePagina::RegistrazionePagina(QTextEdit& box, const QString& titolo, AvvisoPagina& avviso,
                                         std::function<void()> registra)
    : box_(box), titolo_(titolo), avviso_(avviso), registra_(std::move(registra)) {
    // Made before the window's own: the change is marked before the window stores it.
    // A change within a measured step counts once the step is over, and only when the step stayed: one refused
    // and taken back leaves the page as it was, with nothing to write again (a page of tens of megabytes took
    // seconds to be prepared again for nothing).
    connect(&box_, &QTextEdit::textChanged, this, [this] {
        const QTextDocument& doc = *box_.document();
        if (!PassoInCorso(doc)) {
            modificata_ = true;
        } else if (!nelPasso_) {
            nelPasso_ = true;
            passiPrima_ = PassiTenuti(doc);
        }
    });
    pausa_.setSingleShot(true);
    pausa_.setInterval(PausaPrimaDiScrivere);
    connect(&pausa_, &QTimer::timeout, this, &RegistrazionePagina::scrivi);
    box_.installEventFilter(this);
    if (auto* programma = QCoreApplication::instance())
        connect(programma, &QCoreApplication::aboutToQuit, this, &RegistrazionePagina::scrivi);
}

RegistrazionePagina::~RegistrazionePagina() = default;

bool RegistrazionePagina::modificata() {
    const QTextDocument& doc = *box_.document();
    if (nelPasso_ && !PassoInCorso(doc)) {
        nelPasso_ = false;
        if (PassiTenuti(doc) != passiPrima_) modificata_ = true;
    }
    return modificata_;
}

void RegistrazionePagina::cambiata(Scrittura scrittura, PreparaScrittura aParte, EsitoScrittura esito) {
    if (!modificata()) return;
    modificata_ = false;
    subito_ = std::move(scrittura);
    aParte_ = std::move(aParte);
    esito_ = std::move(esito);
    // A large page is left alone while the keys run: nothing of it is read, written or read back at a key.
    if (grande_) {
        attesa_ = true;
        pausa_.start();
        return;
    }
    const bool vuota = PaginaVuota(box_);
    QString motivo;
    PaginaPreparata pagina;
    // An emptied page loses its record: there is nothing to read back.
    if (!vuota) pagina = scrittura_.prepara(*box_.document(), motivo);
    if (!vuota && !pagina.valida()) {
        // What the page held before the change refused is stored still.
        scrivi();
        if (avviso_.avvisa(false, &box_)) AvvisoConBeep(motivo, titolo_);
        return;
    }
    avviso_.avvisa(true, &box_);
    if (vuota || pagina.dimensione() <= CaratteriScrittiSubito) {
        pausa_.stop();
        attesa_ = false;
        dimentica();
        subito_(vuota ? QString() : pagina.testo(), vuota);
        return;
    }
    grande_ = true;
    attesa_ = true;
    pausa_.start();
}

void RegistrazionePagina::scrivi() {
    if (modificata() && registra_) registra_();
    pausa_.stop();
    if (!attesa_) return;
    attesa_ = false;
    // An emptied page loses its record at once, as a small one does.
    if (PaginaVuota(box_)) {
        grande_ = false;
        avviso_.avvisa(true, &box_);
        dimentica();
        if (subito_) subito_(QString(), true);
        return;
    }
    ScritturaDiPagina scrittura;
    if (aParte_) {
        if (const ErroreArchivio e = aParte_(scrittura)) {
            // Written again at the next change, or when the page is left.
            attesa_ = true;
            if (esito_) esito_(e);
            return;
        }
    }
    if (scrittura.scrivi) scriviAParte(std::move(scrittura));
}

void RegistrazionePagina::scriviAParte(ScritturaDiPagina scrittura) {
    // The page as the box holds it now: the rest is done apart, with the pictures' work done so far. It is
    // prepared and read back at once on a thread of its own, and written on the writes' thread after the writes
    // begun before it: a write that waits for its file keeps no check waiting.
    auto promessa = std::make_shared<std::promise<Preparazione>>();
    verifica_ = promessa->get_future().share();
    verificaDetta_ = false;
    LavoraInSottofondo([promessa, pagina = LeggiDocumento(*box_.document()), lavoro = scrittura_]() mutable {
        try {
            Preparazione p;
            p.pagina = lavoro.prepara(std::move(pagina), p.verifica.motivo);
            p.verifica.valida = p.pagina.valida();
            p.verifica.caratteri = p.verifica.valida ? p.pagina.dimensione() : 0;
            if (p.verifica.valida) p.segno = p.pagina.segno();
            p.lavoro = std::move(lavoro);
            promessa->set_value(std::move(p));
        } catch (...) {
            // Out of memory: whoever waits for it is answered all the same.
            promessa->set_exception(std::current_exception());
        }
    });
    const quint64 numero = ++numero_;
    const QPointer<RegistrazionePagina> questa(this);
    const QString chiave = scrittura.chiave;
    ScriviInSottofondo(chiave, [questa, numero, preparata = verifica_, registrata = registrata_,
                                scrittura = std::move(scrittura)] {
        const Preparazione& p = PreparazioneDi(preparata);
        ErroreArchivio errore;
        if (p.verifica.valida) {
            bool uguale = false;
            {
                const std::lock_guard blocco(registrata->m);
                uguale = registrata->segno == p.segno;
            }
            if (!uguale) errore = scrittura.scrivi(p.pagina.testo());
            const std::lock_guard blocco(registrata->m);
            registrata->segno = errore ? QByteArray() : p.segno;
        }
        return ConclusioneScrittura([questa, numero, verifica = p.verifica, errore, lavoro = p.lavoro] {
            if (questa) questa->concludi(numero, verifica, errore, lavoro);
            // The window closed meanwhile: a failure is told all the same.
            else (void)Riportato(errore);
        });
    });
}

void RegistrazionePagina::concludi(quint64 numero, const Verifica& verifica, const ErroreArchivio& errore,
                                   const ScritturaPagina& scrittura) {
    if (esito_) esito_(errore);
    // A write of a page shown before, or followed by another, tells nothing more of the page shown now.
    if (numero != numero_) return;
    scrittura_ = scrittura;
    if (errore) attesa_ = true;
    if (!verificaDetta_) dici(verifica);
}

void RegistrazionePagina::dici(const Verifica& verifica) {
    verificaDetta_ = true;
    if (!verifica.valida) {
        if (avviso_.avvisa(false, &box_)) AvvisoConBeep(verifica.motivo, titolo_);
        return;
    }
    avviso_.avvisa(true, &box_);
    grande_ = verifica.caratteri > CaratteriScrittiSubito;
}

void RegistrazionePagina::lascia() {
    scrivi();
    if (verificaDetta_ || !verifica_.valid()) return;
    // A moment: the write itself goes on without the window.
    dici(PreparazioneDi(verifica_).verifica);
}

void RegistrazionePagina::dimentica() {
    const std::lock_guard blocco(registrata_->m);
    registrata_->segno.clear();
}

void RegistrazionePagina::caricata(QString* rtf) {
    pausa_.stop();
    attesa_ = false;
    modificata_ = false;
    nelPasso_ = false;
    // What is under way for the page shown before tells nothing of this one.
    ++numero_;
    verificaDetta_ = true;
    verifica_ = {};
    QString motivo;
    const PaginaPreparata pagina = scrittura_.prepara(*box_.document(), motivo);
    grande_ = pagina.valida() && pagina.dimensione() > CaratteriScrittiSubito;
    registrata_ = std::make_shared<Registrata>();
    if (pagina.valida()) registrata_->segno = pagina.segno();
    if (rtf) *rtf = pagina.valida() ? pagina.testo() : RtfDellaPagina(box_);
}

bool RegistrazionePagina::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == &box_ && evento->type() == QEvent::FocusOut) scrivi();
    return QObject::eventFilter(oggetto, evento);
}

}  // namespace plimo
