// The windows of the company menu in the program's registry of windows, by the names the menu keys use:
// "SCELTA" (a1, modal), "APRIAZ" (a2, modal), "REGDATI" (a3, child window) and "PASSW" (v12, modal).
#pragma once

namespace plimo {

void RegistraFinestreAvvio();

}  // namespace plimo
