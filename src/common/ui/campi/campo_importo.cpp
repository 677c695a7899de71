#include "common/ui/campi/campo_importo.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/ui/kit/modulo.h"

#include <QKeyEvent>
#include <QValidator>

namespace plimo {

namespace {

// Accepts what may become an amount while it is typed: an amount, or the start of one (a lone sign or comma,
// a comma still waiting for its decimals).
class ValidatoreImporto : public QValidator {
public:
    ValidatoreImporto(int cifreIntere, bool negativi, QObject* parent)
        : QValidator(parent), cifreIntere_(cifreIntere), negativi_(negativi) {}

    State validate(QString& testo, int&) const override {
        if (!negativi_ && testo.trimmed().startsWith(u'-')) return Invalid;
        if (Importo::leggi(testo, cifreIntere_)) return Acceptable;
        // A text on its way to an amount ("12,", "1.2" of "1.234") may still be typed.
        for (const char* resto : {"0", "00", "000"})
            if (Importo::leggi(testo + QLatin1String(resto), cifreIntere_)) return Intermediate;
        return Invalid;
    }

private:
    int cifreIntere_;
    bool negativi_;
};

}  // namespace

CampoImporto::CampoImporto(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight);
    aggiornaValidatore();
}

std::optional<Importo> CampoImporto::importo() const {
    const auto letto = Importo::leggi(text(), cifreIntere_);
    if (letto && letto->centesimi() < 0 && !negativi_) return std::nullopt;
    return letto;
}

void CampoImporto::impostaImporto(Importo importo) { setText(importo.testo()); }

bool LeggiImporto(CampoImporto* campo, Importo& importo) {
    if (const std::optional<Importo> letto = campo->importo()) {
        importo = *letto;
        return true;
    }
    servizi().beep();
    Messaggio(QStringLiteral("L'importo inserito non è valido"), tipo_messaggio::Avviso, QStringLiteral("Errore"));
    campo->setFocus();
    return false;
}

void CampoImporto::impostaCifreIntere(int cifre) {
    cifreIntere_ = cifre;
    aggiornaValidatore();
}

void CampoImporto::impostaNegativi(bool ammessi) {
    negativi_ = ammessi;
    aggiornaValidatore();
}

void CampoImporto::aggiornaValidatore() {
    const QValidator* vecchio = validator();
    setValidator(new ValidatoreImporto(cifreIntere_, negativi_, this));
    delete vecchio;
}

void CampoImporto::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Period && (e->modifiers() & Qt::KeypadModifier)) {
        QKeyEvent virgola(e->type(), Qt::Key_Comma, e->modifiers(), QStringLiteral(","), e->isAutoRepeat());
        QLineEdit::keyPressEvent(&virgola);
        e->setAccepted(virgola.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CampoImporto::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A popup (the edit menu) or another window taking the focus for a while leaves the text and its
    // selection as they are: the menu's commands act on them.
    if (!kit::UscitaVera(e)) return;
    const auto letto = importo();
    if (letto && !text().trimmed().isEmpty()) setText(letto->testo());
}

}  // namespace plimo
