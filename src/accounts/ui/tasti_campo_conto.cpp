/*
 * Gives any line edit the keys of an account field through an event filter. Each key press is
 * tried in turn as F5, as F9 and as typing to complete; what none of them takes goes on to the
 * line edit untouched. The kind of field decides which search opens and is passed to CompletaTesto
 * for the completion.
 */
#include "accounts/ui/tasti_campo_conto.h"

#include "accounts/ui/ricerca_dialogo.h"

#include <QKeyEvent>

namespace plimo {

std::optional<TipoRicerca> RicercaDelCampo(TipoCampoConto tipo) {
    switch (tipo) {
    case TipoCampoConto::QualsiasiVoce: return TipoRicerca::Ricerca1;
    case TipoCampoConto::VocePostabile: return TipoRicerca::Ricerca6;
    case TipoCampoConto::Cliente: return TipoRicerca::Ricerca2;
    case TipoCampoConto::Fornitore:
    // Suppliers and agents share one search. A description field has none, which also switches off
    // its F9 in the filter below.
    case TipoCampoConto::Agente: return TipoRicerca::Ricerca3;
    case TipoCampoConto::Sottoconto: return TipoRicerca::Ricerca5;
    case TipoCampoConto::ClienteFornitoreAgente: return TipoRicerca::Ricerca7;
    case TipoCampoConto::Descrizione: break;
    }
    return std::nullopt;
}

void RicercaF5NelCampo(QLineEdit& campo, TipoRicerca tipo) {
    // The text is copied before the field is emptied, since the search starts from it. Whatever
    // the dialog returns becomes the new content.
    const QString testo = campo.text();
    campo.clear();
    campo.setText(ApriRicerca(&campo, tipo, testo));
}

void RicercaF9NelCampo(QLineEdit& campo) { campo.setText(ApriRicercaF(&campo)); }

namespace {

class FiltroCampoConto : public QObject {
public:
    // Parented to the field, the filter is destroyed with it, so campo_ stays valid for as long as
    // the filter receives its keys.
    FiltroCampoConto(QLineEdit* campo, OpzioniCampoConto o) : QObject(campo), campo_(campo), o_(std::move(o)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const auto ricerca = RicercaDelCampo(o_.tipo);
        if (k->key() == Qt::Key_F5 && ricerca) {
            RicercaF5NelCampo(*campo_, *ricerca);
            if (o_.dopoRicerca) o_.dopoRicerca();
            return true;
        }
        if (k->key() == Qt::Key_F9 && o_.f9 && ricerca) {
            RicercaF9NelCampo(*campo_);
            if (o_.dopoRicerca) o_.dopoRicerca();
            return true;
        }
        // The code of the key typed: 8 for Backspace, 65 for "A", 0 for keys that write nothing,
        // such as arrows or Ctrl and Alt combinations, which are passed on.
        int c = 0;
        if (k->key() == Qt::Key_Backspace) c = 8;
        else if (!k->text().isEmpty() && k->text().at(0).isPrint() &&
                 !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            c = k->text().at(0).unicode();
        if (c == 0 || campo_->isReadOnly()) return false;
        QString testo = campo_->text();
        int inizio = campo_->hasSelectedText() ? campo_->selectionStart() : campo_->cursorPosition();
        int lunghezza = campo_->hasSelectedText() ? int(campo_->selectedText().size()) : 0;
        // A result other than 0 leaves the key to the line edit; with 0 the text and the selection
        // computed here replace the field's own.
        if (CompletaTesto(o_.tipo, testo, inizio, lunghezza, c) != 0) return false;
        campo_->setText(testo);
        // Set after the text, because setText drops the selection and moves the cursor to the end.
        if (lunghezza > 0) campo_->setSelection(inizio, lunghezza);
        else campo_->setCursorPosition(inizio);
        return true;
    }

private:
    QLineEdit* campo_;
    OpzioniCampoConto o_;
};

}  // namespace

void CollegaCampoConto(QLineEdit* campo, OpzioniCampoConto opzioni) {
    campo->installEventFilter(new FiltroCampoConto(campo, std::move(opzioni)));
}

}  // namespace plimo
