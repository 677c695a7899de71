/*
 * Keeps the hint's text apart from the label that shows it, so a hint set while none is bound
 * appears on binding.
 */
#include "common/ui/campi/suggerimento.h"

#include <QLabel>
#include <QPointer>

namespace plimo {

namespace {
// Becomes null by itself when the label is destroyed.
QPointer<QLabel> riga;
QString attuale;
}  // namespace

void MostraSuggerimento(const QString& testo) {
    attuale = testo;
    if (riga) riga->setText(testo);
}

void SuggerimentoF5() { MostraSuggerimento(TestoSuggerimentoF5); }
void CancellaSuggerimento() { MostraSuggerimento(QString()); }
QString SuggerimentoAttuale() { return attuale; }

void ImpostaRigaSuggerimenti(QLabel* label) {
    riga = label;
    if (riga) riga->setText(attuale);
}

}  // namespace plimo
