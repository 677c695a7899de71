// What the four small dialogs of the spreadsheet share: the buttons "OK" (`command1`) and "&Annulla"
// (`Command2`, which only closes), and the main window's background picture when the parameters ask for one.
#pragma once

#include <QDialog>
#include <QPixmap>

class QPushButton;
class QBoxLayout;

namespace plimo {

class DialogoFoglio : public QDialog {
    Q_OBJECT
public:
    // Supplies the main window's background picture (a null picture when there is none).
    using FonteSfondo = QPixmap (*)();
    static void impostaFonteSfondo(FonteSfondo fonte);

    explicit DialogoFoglio(QWidget* parent = nullptr);

    QPushButton* command1() const { return command1_; }
    QPushButton* command2() const { return command2_; }

protected:
    // Puts the two buttons at the bottom of `layout`; "OK" runs conferma().
    void aggiungiPulsanti(QBoxLayout* layout);
    virtual void conferma() = 0;
    void paintEvent(QPaintEvent* e) override;

private:
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPixmap sfondo_;
    static FonteSfondo fonteSfondo_;
};

}  // namespace plimo
