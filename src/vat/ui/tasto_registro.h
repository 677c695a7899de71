// The register field of the VAT windows takes one digit from 1 to 9.
#pragma once

class QKeyEvent;
class QLineEdit;

namespace plimo {

// True when the key typed in a register field is refused (it beeps): any character but a digit 1-9; Tab and
// Shift+Tab leave the field.
bool TastoRegistroRifiutato(const QKeyEvent* tasto);

// The register field takes a digit 1-9 whichever way it enters: typed, pasted from the edit menu or with
// Shift+Insert, dropped. Anything else leaves the field as it was.
void RegolaCampoRegistro(QLineEdit* campo);

}  // namespace plimo
