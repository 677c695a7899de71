// The party form: one window for the registration and the change of customers and suppliers, set up by the
// kind of party (RCLIENTE, regforn, VARCLI, VARFORN).
#pragma once

#include "parties/dati_parte.h"
#include "parties/tipo_parte.h"
#include "parties/variazione_parte.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QPushButton;

namespace plimo {

class CampoConto;
class EditorRicco;
class CampoImporto;

class FinestraParte : public QWidget {
    Q_OBJECT
public:
    enum class Modo { Registrazione, Variazione };
    FinestraParte(const TipoParte& tipo, Modo modo, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The typed fields; false after the refusal of an opening balance that is not an amount, or of notes that
    // would not open again.
    bool dati(DatiParte& d) const;
    void mostra(const DatiParte& d);
    void svuota();
    void registra();
    void caricaCondizioni();
    void carica();
    void rifiuta(QLineEdit* campo, bool rifiutato);

    const TipoParte& tipo_;
    Modo modo_;
    ParteCaricata caricata_;
    // The field whose check refused its content when it was last left (the name of a new party, the birth
    // date): it takes the focus back, and no save runs until it is left with a content it takes.
    QLineEdit* campoRifiutato_ = nullptr;
    QTabWidget* TabPro1;
    CampoConto* text17 = nullptr;
    QLineEdit *text1, *text2, *text3, *text4, *text5, *text6, *TEXT7, *text9, *text13, *text14,
              *text20, *text30, *text201 = nullptr, *text202 = nullptr, *text203 = nullptr;
    QListWidget* List1;
    CampoImporto* saldoiniz;
    EditorRicco* RichTextBox1;
    QString noteNonMostrate_;  // a stored note not shown whole: read-only, and saved again as it was
    QPushButton *command1, *command2;
};

// The four windows, each the form set up for its kind.
struct RCLIENTE : FinestraParte {
    explicit RCLIENTE(QWidget* p = nullptr) : FinestraParte(Clienti(), Modo::Registrazione, p) {}
};
struct regforn : FinestraParte {
    explicit regforn(QWidget* p = nullptr) : FinestraParte(Fornitori(), Modo::Registrazione, p) {}
};
struct VARCLI : FinestraParte {
    explicit VARCLI(QWidget* p = nullptr) : FinestraParte(Clienti(), Modo::Variazione, p) {}
};
struct VARFORN : FinestraParte {
    explicit VARFORN(QWidget* p = nullptr) : FinestraParte(Fornitori(), Modo::Variazione, p) {}
};

}  // namespace plimo
