// The two report windows of the withholding taxes: STARA, "Riepilogo ritenute d'acconto", sums the entries of
// the year supplier by supplier into the spreadsheet; STARA2, "Stampa certificazione ritenuta d'acconto",
// prints the yearly certificate of one supplier or of every supplier and agent, each a document of its own,
// on the printer or in the preview.
#pragma once

#include "withholding/riepilogo_ritenute.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace plimo {

class CampoParte;

class STARA : public QWidget {
    Q_OBJECT

public:
    explicit STARA(QWidget* parent = nullptr);
    void riepilogo();

private:
    QComboBox* Combo1;
    std::vector<FornitoreElencato> fornitori_;
};

class STARA2 : public QWidget {
    Q_OBJECT

public:
    explicit STARA2(QWidget* parent = nullptr);
    void stampa();
    // The certificate of the supplier named in the field.
    void stampaSingoloFornitore();

private:
    // The certificate of account `numero`, when it has entries in the year; false after a read error.
    bool stampaCertificato(const QString& numero);
    void fornitoreLasciato();

    QRadioButton* Option1;
    QRadioButton* Option2;
    CampoParte* text50;
    std::array<QLineEdit*, 5> text2{};
    QCheckBox* Check1;
    QCheckBox* Check2;
    QComboBox* Combo1;
    std::vector<FornitoreElencato> fornitori_;
};

}  // namespace plimo
