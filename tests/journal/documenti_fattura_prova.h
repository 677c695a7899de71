// Documents of the invoice-like windows saved for their revisions, and the way a person reaches a field of those
// windows: with Tab, or with a click of the mouse at a place of its text.
#pragma once

#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"
#include "revisione_prova.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>

namespace plimo::prova {

// A document of kind `tipo` ("fa", "fv", "ca", "cv", "co") registered on 20/03/2024, dated 18/03/2024, number 8,
// register 1, one row of 100,00 at 22 %; the purchase side under protocol 42, the notes on invoice 31 of
// 10/03/2024.
inline Registrazione DocumentoFatturaProva(const QString& tipo) {
    Registrazione r;
    r.tipoOperazione = tipo;
    r.dataRegistrazione = QStringLiteral("20/03/2024");
    r.dataDocumento = QStringLiteral("18/03/2024");
    r.numeroDocumento = QStringLiteral("8");
    r.registroIva = QStringLiteral("1");
    r.descrizione = QStringLiteral("Documento");
    const bool acquisto = tipo == QLatin1String("fa") || tipo == QLatin1String("ca");
    r.conto = acquisto ? Bianchi : tipo == QLatin1String("co") ? Cassa : Rossi;
    r.righe = {acquisto ? RigaConColonne(Spese, "Spese varie", "22", 10000, 2200)
                        : RigaConColonne(Vendite, "Vendite merci", "22", 10000, 2200)};
    r.totale = Totale(r);
    if (acquisto) r.protocollo = QStringLiteral("42");
    if (tipo == QLatin1String("ca") || tipo == QLatin1String("cv")) {
        r.numeroRiferimento = QStringLiteral("31");
        r.dataRiferimento = QStringLiteral("20240310");
    }
    return r;
}

// The point of a line field's text just after its first `caratteri` characters, as the field draws them.
inline QPoint DopoICaratteri(const QLineEdit* campo, int caratteri) {
    const QRect dentro = campo->contentsRect();
    const QFontMetrics metrica = campo->fontMetrics();
    return QPoint(dentro.left() + 4 + metrica.horizontalAdvance(campo->displayText().left(caratteri)) +
                      metrica.horizontalAdvance(u'0') / 4,
                  dentro.center().y());
}

// Tab pressed in the field that holds the focus of `finestra`, as the user presses it.
inline void PremiTab(QWidget& finestra) {
    if (QWidget* fuoco = finestra.focusWidget()) {
        QKeyEvent premuto(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(fuoco, &premuto);
        QKeyEvent rilasciato(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(fuoco, &rilasciato);
    }
    QCoreApplication::processEvents();
}

// A click of the mouse into `campo` at `punto`, the window made the active one first.
inline void ClicNelCampo(QWidget& finestra, QWidget* campo, QPoint punto) {
    finestra.activateWindow();
    QCoreApplication::processEvents();
    ClicDelMouse(campo, punto);
    QCoreApplication::processEvents();
}

}  // namespace plimo::prova
