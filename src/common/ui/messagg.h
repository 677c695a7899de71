// The program's message window: a text, an icon and either "OK" or "SI"/"NO", sized to the text. The answer
// is the dialog's result: 1 OK, 6 Yes, 7 No, 0 when the window was closed without a button (its close box, or
// Esc in a question). The button that has the focus shows it from the start.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

namespace plimo {

enum class PulsanteMessaggio { Ok, Si, No };

// The four icons, numbered as the window's pictures Image1..Image4.
enum class IconaMessaggio { Avviso = 1, Informazione = 2, Domanda = 3, Errore = 4 };

// What a message type shows: the buttons, the one that has the focus and comes first in the tab order, the icon.
struct SceltaTipo {
    bool soloOk = true;  // true: "OK" alone; false: "SI" and "NO"
    PulsanteMessaggio primo = PulsanteMessaggio::Ok;
    IconaMessaggio icona = IconaMessaggio::Avviso;
};

// 16 error, 48 warning, 64 information (OK); 4 and 36 question, 292 question with "NO" first, 308 warning with
// "NO" first (Yes/No). Any other type keeps the window as drawn: "OK" and the warning icon.
SceltaTipo sceltaPerTipo(int tipo);

// The window's horizontal arrangement, in twips (1/1440 inch), chosen by the width of the longest line.
struct FormatoMessaggio {
    int classe = 0;             // 0..3, narrowest to widest
    int larghezzaFinestra = 0;  // client area
    int larghezzaTesto = 0;     // the text label
    int altoTesto = 0;          // top of the text label
    bool centrato = false;      // short text: the label spans the whole window, text centred
};

// `larghezzaTwips` is the width of the message's longest line in the window's font.
FormatoMessaggio formatoPerLarghezza(int larghezzaTwips);

// The message's lines: a carriage return, a line feed or both together end a line.
QStringList righeMessaggio(const QString& testo);

class MESSAGG : public QDialog {
    Q_OBJECT

public:
    // Supplies the background picture that the program's windows take from the main window (a null picture when
    // the parameters ask for none or the main window is not in place yet).
    using FonteSfondo = QPixmap (*)();
    static void impostaFonteSfondo(FonteSfondo fonte);

    // Prepares the window for one message: beeps, puts the normal pointer back, sizes and centres itself. An
    // empty title shows the application's title. Show it with exec(); the result is the answer.
    MESSAGG(const QString& testo, int tipo, const QString& titolo, QWidget* parent = nullptr);

    const SceltaTipo& scelta() const { return scelta_; }
    const FormatoMessaggio& formato() const { return formato_; }
    // Width of the message's longest line in the window's font, in twips.
    int larghezzaRigheTwips() const { return larghezzaTwips_; }

    // Converts twips to this window's pixels.
    int px(int twips) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void disponi(const QString& testo);
    void centra();

    SceltaTipo scelta_;
    FormatoMessaggio formato_;
    int larghezzaTwips_ = 0;
    QPixmap sfondo_;

    QLabel* label1_ = nullptr;
    QLabel* immagini_[4] = {};
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;

    static FonteSfondo fonteSfondo_;
};

}  // namespace plimo
