// SCANN, "Acquisizione immagine": the pages of a paper document are acquired from a scanner one at a time and
// each is written as a page file of the document, named by the image file rule (images/immagini_documento.h)
// from the folder, side, register and number of the window. Opened empty from the menu, or filled with the
// document just registered (ChiediImmagine); after the last page it closes (a document handed over) or gets
// ready for the next document (one typed here).
#pragma once

#include "images/ui/immagini_campi.h"

#include <QDialog>

class QComboBox;

namespace plimo {

class SCANN : public QDialog {
    Q_OBJECT
public:
    explicit SCANN(QWidget* parent = nullptr);

    // The buttons' actions.
    void acquisisci();
    void registra();
    void annulla();

    VistaImmagine* vista() const { return lead1_; }

protected:
    void done(int risultato) override;

private:
    bool avviso(const QString& testo);
    bool scriviPagina(const QString& nome, bool sostituisci);
    void avanzaPagina(int totali, int pagina);

    CampiDocumento campi_;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    CampoNumero* text50_ = nullptr;
    QLabel* label4_ = nullptr;
    VistaImmagine* lead1_ = nullptr;
    QPushButton* command13_ = nullptr;
    QPushButton* command12_ = nullptr;
};

}  // namespace plimo
