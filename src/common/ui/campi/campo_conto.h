// The shared field that names a chart entry by its description (an account, a customer, a supplier, a
// counterpart), and the description fields of the entry windows. The chart's code plugs its behaviour in:
// - F5 opens the search dialog of the field's kind, F9 the most-used sub-accounts (impostaRicercaF5/F9);
// - the type-ahead completes the typed description (impostaCompletamento).
// While F5 is plugged in, the hint line shows "F5 ricerca facilitata" as long as the field has the focus.
// Esc, Enter and Tab are left to the window.
#pragma once

#include <QLineEdit>

#include <functional>

namespace plimo {

class CampoConto : public QLineEdit {
    Q_OBJECT

public:
    // F5 or F9 on the field.
    using Ricerca = std::function<void(CampoConto& campo)>;
    // One typed character `carattere` (8 for Backspace) with the field's text and selection (the caret stands
    // at `inizioSelezione` when nothing is selected). Returns the character that must still reach the field:
    // 0 when the function has written text and selection itself.
    using Completamento = std::function<int(QString& testo, int& inizioSelezione, int& lunghezzaSelezione,
                                            int carattere)>;

    explicit CampoConto(QWidget* parent = nullptr);

    void impostaRicercaF5(Ricerca ricerca) { ricercaF5_ = std::move(ricerca); }
    void impostaRicercaF9(Ricerca ricerca) { ricercaF9_ = std::move(ricerca); }
    void impostaCompletamento(Completamento completamento) { completamento_ = std::move(completamento); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    Ricerca ricercaF5_;
    Ricerca ricercaF9_;
    Completamento completamento_;
};

}  // namespace plimo
