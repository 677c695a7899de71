// The dialogs of the page: frmPageDlg ("Formato pagina", paper and margins in centimetres), the two-page
// preview WRITE1 ("Anteprima") and the table dialog Write4 ("Inserisci tabella").
#pragma once

#include "office/misure_pagina.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextDocument;

namespace plimo {

class ImpaginazioneTesto;

// Opens on `paginaDocumento` and `formatoCarta` of the word processor's state; OK stores them back. OK keeps
// the twips of a box the user did not change, so that a page confirmed unchanged stays exactly as it was.
class frmPageDlg : public QDialog {
    Q_OBJECT

public:
    explicit frmPageDlg(QWidget* parent = nullptr);
    bool ControllaValori() const;
    void RiconosciFormato();
    // The page the boxes hold now.
    RecPagina paginaScritta() const;

private:
    void sceltaCarta();
    void aggiorna();
    void conferma();

    QLineEdit* caselle_[6] = {};  // left, top, right, bottom, width, height
    QComboBox* cboPaperSize_ = nullptr;
    QPushButton* btnOK_ = nullptr;
};

// Two facing pages of the document at a time; the spin moves by pairs.
class WRITE1 : public QDialog {
    Q_OBJECT

public:
    WRITE1(const QTextDocument& doc, const RecPagina& pagina, QWidget* parent = nullptr);
    ~WRITE1() override;
    int ultimaPosizione() const;
    void mostraPosizione(int posizione);
    QString testoEtichetta() const;

private:
    void disegna();

    std::unique_ptr<ImpaginazioneTesto> impaginazione_;
    QLabel* picture1_ = nullptr;
    QLabel* picture2_ = nullptr;
    QLabel* label1_ = nullptr;
    QSpinBox* spin_ = nullptr;
};

// Rows 2 to 100, columns 2 to 20; OK gives the choice.
class Write4 : public QDialog {
    Q_OBJECT

public:
    explicit Write4(QWidget* parent = nullptr);
    int righe() const;
    int colonne() const;

private:
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
};

}  // namespace plimo
