#include "office/ui/registrazione_pagina.h"

#include "base/messaggio.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTextEdit>

#include <utility>

namespace plimo {

RegistrazionePagina::RegistrazionePagina(QTextEdit& box, const QString& titolo, AvvisoPagina& avviso,
                                         std::function<void()> registra)
    : box_(box), titolo_(titolo), avviso_(avviso), registra_(std::move(registra)) {
    // Made before the window's own: the change is marked before the window stores it.
    connect(&box_, &QTextEdit::textChanged, this, [this] { modificata_ = true; });
    pausa_.setSingleShot(true);
    pausa_.setInterval(PausaPrimaDiScrivere);
    connect(&pausa_, &QTimer::timeout, this, &RegistrazionePagina::scrivi);
    box_.installEventFilter(this);
    if (auto* programma = QCoreApplication::instance())
        connect(programma, &QCoreApplication::aboutToQuit, this, &RegistrazionePagina::scrivi);
}

RegistrazionePagina::~RegistrazionePagina() = default;

void RegistrazionePagina::cambiata(Scrittura scrittura) {
    if (!modificata_) return;
    modificata_ = false;
    const bool vuota = box_.toPlainText().trimmed().isEmpty();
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
        attesa_ = {};
        scritturaInAttesa_ = nullptr;
        scrittura(vuota ? QString() : pagina.testo(), vuota);
        return;
    }
    attesa_ = std::move(pagina);
    scritturaInAttesa_ = std::move(scrittura);
    pausa_.start();
}

void RegistrazionePagina::scrivi() {
    if (modificata_ && registra_) registra_();
    pausa_.stop();
    if (!attesa_.valida()) return;
    // Taken first: a message the write shows may move the focus, and nothing is written twice.
    const PaginaPreparata pagina = std::exchange(attesa_, {});
    const Scrittura scrittura = std::exchange(scritturaInAttesa_, nullptr);
    scrittura(pagina.testo(), false);
}

void RegistrazionePagina::caricata(QString* rtf) {
    pausa_.stop();
    attesa_ = {};
    scritturaInAttesa_ = nullptr;
    modificata_ = false;
    QString motivo;
    const PaginaPreparata pagina = scrittura_.prepara(*box_.document(), motivo);
    if (rtf) *rtf = pagina.valida() ? pagina.testo() : RtfDellaPagina(box_);
}

bool RegistrazionePagina::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == &box_ && evento->type() == QEvent::FocusOut) scrivi();
    return QObject::eventFilter(oggetto, evento);
}

}  // namespace plimo
