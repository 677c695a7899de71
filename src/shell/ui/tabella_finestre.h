// The table of the program's windows: one row per window, its name and how it is made. A new window becomes
// reachable from the menu, the toolbar and the other windows by adding its row in tabella_finestre.cpp.
#pragma once

namespace plimo {

// Registers every window of the table (calling it again registers them again).
void RegistraFinestre();

}  // namespace plimo
