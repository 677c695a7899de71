// SCANN1, "Immagine": the stored pages of one document, found by the image file rule from the folder, side,
// register and number of the window ("OK"), paged with a spinner ("1/3"), zoomed and turned for reading, any
// image file opened ("Ap&ri"), and the page shown printed as it is stored ("S&tampa"). It reads no archive.
#pragma once

#include "images/ui/immagini_campi.h"

#include <QWidget>

namespace plimo {

class SCANN1 : public QWidget {
    Q_OBJECT
public:
    explicit SCANN1(QWidget* parent = nullptr);

    // The opening's defaults, and the document handed over in the session when there is one (its first page
    // shown). Run again when another window hands over a document while the viewer is open.
    void carica();

    // The buttons' actions.
    void ok();
    void apri();
    void stampa();

    VistaImmagine* vista() const { return lead1_; }
    int pagine() const { return pagine_; }

private:
    void cercaPagine();
    void mostraPagina(int pagina);
    bool mostraFile(const QString& file);

    CampiDocumento campi_;
    QSpinBox* spin2_ = nullptr;
    QLabel* label1_ = nullptr;
    VistaImmagine* lead1_ = nullptr;
    QString baseNome_;       // the document found by the last "OK": the spinner pages through it
    QString fileMostrato_;   // the file of the page shown, printed as stored
    int pagine_ = 0;
    bool guardia_ = true;    // off while the spinner is being set
};

}  // namespace plimo
