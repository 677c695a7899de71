// How the archive upgrades show the progress of a long step to the window that runs them (the company choice
// shows a label and a bar).
#pragma once

namespace plimo {

// The journal rebuild: its total of lines, every hundred lines copied, its end.
class AvanzamentoAggiornamento {
public:
    virtual ~AvanzamentoAggiornamento() = default;
    virtual void inizio(int totale) { (void)totale; }
    virtual void passo(int fatti) { (void)fatti; }
    virtual void fine() {}
};

}  // namespace plimo
