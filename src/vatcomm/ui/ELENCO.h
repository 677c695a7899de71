// ELENCO, "Comunicazione Operazioni IVA Spesometro (del 2013)": the yearly communication of VAT operations
// prepared for the current company and year. The frontispiece (taxpayer, intermediary, signer), the VAT
// parameters (excluded codes, codes of VAT not shown and of reverse charge), the seven lists of documents with
// their loads, entry fields and dialogs, the page of the file and a help page. The lists live in plain rows
// (elenchi()); every control keeps the name the file writer and the saved work read it by.
#pragma once

#include "vatcomm/caricamento_registri.h"
#include "vatcomm/lavoro_salvato.h"
#include "vatcomm/record_comunicazione.h"
#include "vatcomm/righe_elenco.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace plimo {

class CampoData;
class CampoImporto;
class ModelloElenco;

class ELENCO : public QWidget {
    Q_OBJECT

public:
    explicit ELENCO(QWidget* parent = nullptr);

    ElenchiComunicazione& elenchi() { return elenchi_; }
    std::vector<RigaElenco>& elenco(SezioneElenco s) { return Elenco(elenchi_, s); }
    // After rows of a list were changed from outside the window's own buttons.
    void aggiornaElenco(SezioneElenco s);
    // The lost-focus handling of `text1`: `Label5` shows where the file goes, or hides when `text1` is empty.
    void aggiornaPercorso();
    // The parameters as the loads read them.
    ParametriElenchi parametri() const;
    // The frontispiece as the file reads it.
    FrontespizioComunicazione frontespizio() const;

    // The buttons' actions.
    void carica(SezioneElenco s);
    void eliminaRiga(SezioneElenco s);
    void copiaNelFoglio(SezioneElenco s);
    void assegnaNoleggio();
    void sfoglia();
    void inserisciDF();
    void inserisciEstera(SezioneElenco s);
    // "Generazione file": writes the communication file and shows its path in `Label999`.
    void generaFile();
    // "Salva" and "Apri": the work of the window kept in the data folder and put back.
    void salva();
    void apri();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* paginaFrontespizio();
    QWidget* paginaParametri();
    QWidget* paginaElenco(SezioneElenco s);
    QWidget* paginaDF(QWidget* pagina);
    QWidget* paginaEstera(SezioneElenco s, QWidget* pagina);
    QWidget* paginaGenerazione();
    QWidget* paginaGuida();
    void regolaAnno();
    void apriDialogo(SezioneElenco s);
    void nomeDFLasciato();
    // The frontispiece's values as the saved work keeps them, and back into the controls.
    QStringList valoriSalvati() const;
    void applicaLavoro(const LavoroLetto& lavoro);
    // The date field `nome` refused by the work: back to it wholly selected, its page forward.
    void riprendiData(const QString& nome);

    ElenchiComunicazione elenchi_;
    std::array<ModelloElenco*, NumeroSezioni> modelli_{};
    std::array<QTableView*, NumeroSezioni> viste_{};

    QTabWidget* TabPro1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option10 = nullptr, *Option11 = nullptr;
    QLineEdit *text1 = nullptr, *text2 = nullptr, *text3 = nullptr, *text10 = nullptr;
    QLineEdit *Text650 = nullptr, *Text651 = nullptr;
    QList<QWidget*> personaFisica_, firmatario_, protocolli_;
    QCheckBox* Check1 = nullptr;
    QComboBox* Combo601 = nullptr;
    std::array<QComboBox*, 12> Combo1A{};
    QComboBox *ComboX1 = nullptr, *ComboX2 = nullptr, *ComboY1 = nullptr, *ComboY2 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label999 = nullptr;
    QString sceltoConSfoglia_;  // the file last chosen with "Sfoglia" since the window opened
    QProgressBar* ProgressBar1 = nullptr;
    // DF, FN, SE entry fields.
    QLineEdit *Text700 = nullptr, *Text702 = nullptr;
    CampoData* Text703 = nullptr;
    CampoImporto* Text705 = nullptr;
    QComboBox *Combo800x = nullptr, *Combo800 = nullptr;
    struct CampiEsteri {
        std::array<QLineEdit*, 10> anagrafica{};
        QLineEdit* codiceIva = nullptr;
        CampoData* data = nullptr;
        QLineEdit* numero = nullptr;
        CampoImporto *imponibile = nullptr, *imposta = nullptr;
    };
    CampiEsteri fn_, se_;
};

}  // namespace plimo
