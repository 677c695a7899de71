// Services for tests: answers the message box from a script and records everything that was asked.
#pragma once

#include "common/servizi.h"

#include <QString>
#include <deque>
#include <vector>

namespace plimo::prova {

struct MessaggioMostrato {
    QString testo;
    int tipo = 0;
    QString titolo;
};

class ServiziProva : public Servizi {
public:
    ServiziProva() { impostaServizi(this); }
    ~ServiziProva() override { impostaServizi(nullptr); }

    // Answers for the next messages, in order; when the script is empty a message is answered 1 (OK) for
    // the OK types and 0 (closed) for the questions.
    std::deque<int> risposte;

    std::vector<MessaggioMostrato> messaggi;
    int beep_ = 0;

    int messaggio(const QString& testo, int tipo, const QString& titolo) override {
        messaggi.push_back({testo, tipo, titolo});
        if (!risposte.empty()) {
            const int r = risposte.front();
            risposte.pop_front();
            return r;
        }
        return (tipo == 16 || tipo == 48 || tipo == 64) ? 1 : 0;
    }
    void beep() override { ++beep_; }
    void puntatoreAttesa(bool) override {}
};

}  // namespace plimo::prova
