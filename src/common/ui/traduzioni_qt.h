// Qt's own Italian translations, so that the standard buttons and dialogs speak as the program does
// ("Annulla", "Salva", the file dialog's captions).
#pragma once

class QTranslator;

namespace plimo {

// Installs Qt's Italian translations (qtbase_it.qm from Qt's translations folder) in the running application
// and gives them (owned by the application; deleting them takes them away). Nullptr when they are not
// installed (Debian package qt6-translations-l10n): Qt's texts stay in English.
QTranslator* CaricaTraduzioniQt();

}  // namespace plimo
