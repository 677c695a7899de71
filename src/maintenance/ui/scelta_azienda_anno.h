// The choice of a company and one of its years for the maintenance windows: the registry's names (list
// entries only), each with its code beside it, and the years whose archives open. The current company's
// registry record is in force again once the choice is gone.
#pragma once

#include "maintenance/aziende_registro.h"

#include <QObject>

class QComboBox;

namespace plimo {

class SceltaAziendaAnno : public QObject {
    Q_OBJECT
public:
    struct Opzioni {
        bool conAziendaCorrente = true;  // false: the current company is not listed (nothing is selected)
        bool annoInCorso = true;         // false: no year is selected when a company is chosen
    };
    // Fills `aziende` and `anni`, selecting the current company and the working year.
    SceltaAziendaAnno(QComboBox* aziende, QComboBox* anni, QObject* parent = nullptr);
    SceltaAziendaAnno(QComboBox* aziende, QComboBox* anni, QObject* parent, Opzioni opzioni);
    ~SceltaAziendaAnno() override;

    QString ragioneSociale() const;
    QString codice() const;
    QString anno() const;

signals:
    void cambiata();

private:
    void scegliAzienda();

    QComboBox* aziende_;
    QComboBox* anni_;
    Opzioni opzioni_;
};

}  // namespace plimo
