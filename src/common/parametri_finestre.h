// What the windows take of the parameters in force: the main window's look, the preview zoom, the notes and
// the payment-conditions window. A plain copy, so that a window reads it without the archives.
#pragma once

#include <QString>
#include <QtGlobal>

namespace plimo {

struct ParametriFinestre {
    qint32 coloreSfondo = 0;       // RGB colour of the main window's client area
    qint16 mostraToolbar = 0;      // 1 shown, 0 hidden, 2 left as designed
    qint16 mostraBarraStato = 0;   // 1 status panel shown
    double immagineSfondo = 0;     // 1 the client area shows its background picture
    double stileSfondo = 0;        // 0 plain, 1-3 one of the background pictures
    QString zoomAnteprima;         // preview zoom in percent, as digits
    QString tipoNotes;             // empty or "1" notebook, "2" note cards
    QString condizioniAlternative; // "1" the alternative payment-conditions window
};

// From the parameter record in force.
ParametriFinestre ParametriFinestreInUso();

}  // namespace plimo
