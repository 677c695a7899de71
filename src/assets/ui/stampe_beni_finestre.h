// The print windows of the assets: the depreciation summary RIEPBENE, the list ELENBENE and the cards STABENE.
#pragma once

#include "assets/stampe_beni.h"
#include "common/ui/finestra_report.h"

#include <QStringList>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace plimo {

class CampoBene;

class RIEPBENE : public FinestraReport {
    Q_OBJECT
public:
    explicit RIEPBENE(QWidget* parent = nullptr);
    QListWidget* lista() const { return List1; }
    // "OK": the lines of the year typed; "&Stampa": the lines shown, to the printer, headed by the year field's
    // text as it stands.
    void calcola();
    void stampa();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;

private:
    bool riempi(int anno);
    QLineEdit* text1;
    QRadioButton *Option1, *Option2, *Option3;
    QCheckBox* Check1;
    QListWidget* List1;
};

class ELENBENE : public FinestraReport {
    Q_OBJECT
public:
    explicit ELENBENE(QWidget* parent = nullptr);
    void ok();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;
    void scriviFoglio(FoglioDati& foglio) override;

private:
    FiltroElenco filtro() const;
    QLineEdit *text2, *text3;
    QCheckBox *Check1, *Check2, *Check3, *Check4;
    std::vector<VoceElenco> voci_;
};

class STABENE : public FinestraReport {
    Q_OBJECT
public:
    explicit STABENE(QWidget* parent = nullptr);
    void ok();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;

private:
    void regole();
    OpzioniSchede opzioni() const;
    QRadioButton *Option1, *Option2, *Option3;
    CampoBene* text17;
    QLineEdit *text2, *text3, *text10;
    QCheckBox *Check1, *Check3, *Check4, *Check5, *Check40;
};

}  // namespace plimo
