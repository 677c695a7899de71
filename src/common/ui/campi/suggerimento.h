// The hint line of the main window's status bar (`Label1`): a short hint about the field that has the focus.
// Fields that open a search dialog with F5 show "F5 ricerca facilitata" while they have the focus; windows may
// write hints of their own.
#pragma once

#include <QString>

class QLabel;

namespace plimo {

inline const QString TestoSuggerimentoF5 = QStringLiteral("F5 ricerca facilitata");

void SuggerimentoF5();
void CancellaSuggerimento();
void MostraSuggerimento(const QString& testo);
QString SuggerimentoAttuale();

// The label that shows the hint (the main window binds its `Label1`; nullptr unbinds it).
void ImpostaRigaSuggerimenti(QLabel* label);

}  // namespace plimo
