// The asset windows take the decimal point of the numeric keypad as a comma in every field, the descriptions
// included, so that what is typed with the keypad reads the same in every field of the window.
#pragma once

class QLineEdit;

namespace plimo {

// The keypad's decimal point typed in `campo` becomes a comma.
void VirgolaDalTastierino(QLineEdit* campo);

}  // namespace plimo
