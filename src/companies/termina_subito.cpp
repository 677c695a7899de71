#include "companies/termina_subito.h"

#include "archive/record_manager.h"

#include <cstdlib>

namespace plimo {

namespace {

std::function<void()>& funzioneTermina() {
    static std::function<void()> f;
    return f;
}

}  // namespace

void TerminaSubito() {
    if (funzioneTermina()) {
        funzioneTermina()();
        return;
    }
    // No transaction is open while a window waits for the user: closing the connection loses nothing.
    ChiudiGestoreArchivi();
    std::_Exit(0);
}

void impostaTerminaSubito(std::function<void()> funzione) { funzioneTermina() = std::move(funzione); }

}  // namespace plimo
