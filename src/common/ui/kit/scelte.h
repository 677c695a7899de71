// The choices of a window: check boxes, option buttons (one of a group is chosen) and the frames that group them,
// named by the window's own control names (the names the tests find them by). A window lists its choices:
//     Check1 = kit::Casella(this, "Anteprima di stampa", "Check1");
//     opzioni_ = kit::Opzioni(this, {{"Mensile", "Option1"}, {"Trimestrale", "Option2"}});
//     modulo.rigaIntera(kit::Gruppo(this, opzioni_, kit::InRiga));   // a frame, the two side by side
//     const int scelta = kit::Scelta(opzioni_);
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <iterator>
#include <utility>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace plimo::kit {

// A check box under `finestra` showing `testo`, named `nome`.
QCheckBox* Casella(QWidget* finestra, const QString& testo, const QString& nome);
// An option button under `finestra` showing `testo`, named `nome`.
QRadioButton* Opzione(QWidget* finestra, const QString& testo, const QString& nome);

// What an option button shows and its control name.
struct Voce {
    QString testo;
    QString nome;
};

// The option buttons of `voci` under `finestra`, in their order; they exclude only each other (Esclusive). None is
// chosen yet.
QList<QRadioButton*> Opzioni(QWidget* finestra, const QList<Voce>& voci);

// Makes `opzioni` exclude only each other, wherever they stand: a group of their own under `finestra`, each
// button's id its place in `opzioni`.
QButtonGroup* Esclusive(QWidget* finestra, const QList<QRadioButton*>& opzioni);
template <std::size_t N>
QButtonGroup* Esclusive(QWidget* finestra, const std::array<QRadioButton*, N>& opzioni) {
    return Esclusive(finestra, QList<QRadioButton*>(opzioni.begin(), opzioni.end()));
}

// The place of the chosen button of `opzioni`, or -1 when none is chosen.
int Scelta(const QList<QRadioButton*>& opzioni);

// How a group stands: its buttons in columns of `righe` (0: all in one column; InRiga: all side by side), its
// frame's caption (none when empty) and control name, and whether the room left after the buttons stays empty
// (they keep to the top, or to the left).
inline constexpr int InRiga = 1;
struct Disposizione {
    Disposizione(int righe_ = 0, QString titolo_ = {}, QString nome_ = {}, bool spinta_ = false)
        : righe(righe_), titolo(std::move(titolo_)), nome(std::move(nome_)), spinta(spinta_) {}
    int righe;
    QString titolo;
    QString nome;
    bool spinta;
};

// A frame under `finestra` (titled when `titolo` is given), named `nome` when given.
QGroupBox* Cornice(QWidget* finestra, const QString& titolo = {}, const QString& nome = {});

// A frame under `finestra` that holds `pulsanti`, laid out by `disposizione`. Option buttons in one frame exclude
// each other.
QGroupBox* Gruppo(QWidget* finestra, const QList<QRadioButton*>& pulsanti, const Disposizione& disposizione = {});

// `controlli` one under the other (Colonna) or side by side (Riga), for a group without a frame.
enum class Verso { Colonna, Riga };
QBoxLayout* Fila(const QList<QWidget*>& controlli, Verso verso = Verso::Colonna);
template <class Controlli>
QBoxLayout* Fila(const Controlli& controlli, Verso verso = Verso::Colonna) {
    return Fila(QList<QWidget*>(std::begin(controlli), std::end(controlli)), verso);
}

// Two boxes that exclude each other (the preview and the spreadsheet): ticking one unticks and disables the other.
void SiEscludono(QCheckBox* una, QCheckBox* altra);

}  // namespace plimo::kit
