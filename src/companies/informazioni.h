// The show-once information windows of the company choice: the upgrade note `SUGGER6` and the information
// picture `INFO5`. Each is shown at every choice until the user ticks "Non mostrare più in futuro"; the choice
// is kept in a one-line flag file of the data folder, for every company and year.
#pragma once

#include <QString>

namespace plimo {

enum class Informazione {
    Sugger6,  // flag file "sugg5.dat", stopped by "n"
    Info5     // flag file "sugg5y.dat", stopped by "nn"
};

// True when the window is to be shown: its flag file is missing, unreadable or holds another value.
bool DaMostrare(Informazione informazione);
// The OK of the window with its check box ticked: the window is not shown again. A file that cannot be written
// is passed over: the window shows again next time.
void NonMostrarePiu(Informazione informazione);

// The text of the upgrade note, lines separated by a carriage return and a line feed.
QString TestoNotaAggiornamento();
// The web page a click on the picture of INFO5 opens.
QString IndirizzoInformazioni();

}  // namespace plimo
