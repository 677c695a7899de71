// The asset search dialog (F5 in an asset field) and the asset field every asset window picks an asset with.
#pragma once

#include <QDialog>
#include <QLineEdit>

class QListWidget;

namespace plimo {

class ricercab : public QDialog {
    Q_OBJECT
public:
    // Lists the descriptions from `testo` (the parameters' number of entries, 30 when none).
    explicit ricercab(const QString& testo, QWidget* parent = nullptr);
    QListWidget* lista() const { return lista_; }
    QString risultato() const { return risultato_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void scegli();
    QListWidget* lista_;
    QString risultato_;
};

// The field `text17` of the asset windows: the F5 hint while it has the focus, F5 opens the search (the field
// gets the choice, or empty) and `cercato` follows; the user entering it signals `entrato`, leaving it for another
// control of the window `lasciato` (kit::AllEntrata, kit::AllUscita).
class CampoBene : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoBene(QWidget* parent = nullptr);

signals:
    void cercato();
    void lasciato();
    void entrato();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

}  // namespace plimo
