#include "common/ui/campi/campo_importo.h"

#include "common/importo_testo.h"

#include <QKeyEvent>
#include <QValidator>

namespace plimo {

namespace {

// Accepts what may become an amount while it is typed: sign, whole digits with thousands dots, a comma and
// up to two decimals.
class ValidatoreImporto : public QValidator {
public:
    ValidatoreImporto(int cifreIntere, bool negativi, QObject* parent)
        : QValidator(parent), cifreIntere_(cifreIntere), negativi_(negativi) {}

    State validate(QString& testo, int&) const override {
        int i = 0;
        if (i < testo.size() && (testo.at(i) == u'-' || testo.at(i) == u'+')) {
            if (testo.at(i) == u'-' && !negativi_) return Invalid;
            ++i;
        }
        int interi = 0;
        for (; i < testo.size() && testo.at(i) != u','; ++i) {
            const QChar c = testo.at(i);
            if (c == u'.') continue;
            if (c < u'0' || c > u'9' || ++interi > cifreIntere_) return Invalid;
        }
        if (i < testo.size()) {
            int decimali = 0;
            for (++i; i < testo.size(); ++i) {
                const QChar c = testo.at(i);
                if (c < u'0' || c > u'9' || ++decimali > 2) return Invalid;
            }
        }
        bool ok = false;
        LeggiImporto(testo, &ok);
        return ok ? Acceptable : Intermediate;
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

qint64 CampoImporto::centesimi() const { return LeggiImporto(text()); }

void CampoImporto::impostaCentesimi(qint64 centesimi) { setText(FormattaImporto(centesimi)); }

bool CampoImporto::valido() const {
    bool ok = false;
    LeggiImporto(text(), &ok);
    return ok;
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
    bool ok = false;
    const qint64 valore = LeggiImporto(text(), &ok);
    if (ok && !text().trimmed().isEmpty()) setText(FormattaImporto(valore));
}

}  // namespace plimo
