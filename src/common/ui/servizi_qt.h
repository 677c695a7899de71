// The services bound to the program's real windows: the message window, the system beep and the busy pointer.
// The program binds one instance with impostaServizi() once its QApplication exists.
#pragma once

#include "common/servizi.h"

namespace plimo {

class ServiziQt : public Servizi {
public:
    // Shows MESSAGG modally over the active window; 1 OK, 6 Yes, 7 No, 0 when closed without a button.
    int messaggio(const QString& testo, int tipo, const QString& titolo) override;
    void beep() override;
    // The busy pointer is a state, not a count: asking for it twice and then for the normal pointer once
    // gives the normal pointer back.
    void puntatoreAttesa(bool attesa) override;
};

}  // namespace plimo
