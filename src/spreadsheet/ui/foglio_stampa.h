// The print of the sheet: its used cells page after page, with the sheet's header and footer, its orientation
// and, when asked, its grid lines.
#pragma once

class QWidget;

namespace plimo {

class FoglioDati;

// Asks for the printer (or PDF output) and prints the sheet; nothing when the user cancels; an empty sheet is
// answered with a message.
void StampaFoglio(const FoglioDati& foglio, QWidget* finestra);

}  // namespace plimo
