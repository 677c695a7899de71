// How the password prompt and the company choice end the program at once: no question, no exit sequence of
// the main window, no backup reminder and no file `www`.
#pragma once

#include <functional>

namespace plimo {

// Ends the program now. In the program it does not return; tests bind a function that records the call and
// returns, and the caller then closes its window.
void TerminaSubito();

// Binds what TerminaSubito does (nullptr: the default, which closes the archives and exits).
void impostaTerminaSubito(std::function<void()> funzione);

}  // namespace plimo
