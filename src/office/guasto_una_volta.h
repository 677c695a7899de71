// The pages of the office tools are written at every keystroke: a write that keeps failing is answered once,
// and again only after a write has succeeded in between.
#pragma once

#include "archive/errore_archivio.h"

namespace plimo {

class GuastoUnaVolta {
public:
    // What to report of a write's outcome `e`: the first failure of a run, nothing otherwise.
    ErroreArchivio filtra(const ErroreArchivio& e) {
        if (!e) {
            guasto_ = false;
            return {};
        }
        if (guasto_) return {};
        guasto_ = true;
        return e;
    }

private:
    bool guasto_ = false;
};

}  // namespace plimo
