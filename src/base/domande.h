// The questions a procedure needs answered before it goes on. A procedure never asks: it looks the answer up
// here. A question not answered yet is left pending and the procedure ends there, writing nothing (it gives
// up any transaction and lock it holds); its window asks the question with nothing held, keeps the answer and
// runs the procedure again from the start (see common/ui/domande_finestra.h). On each run every question asked
// gets the answer kept for the same question (the same text, asked as many times as it was answered); a
// question not met before (the archives changed meanwhile, say) is asked anew.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace plimo {

class Domande {
public:
    // A question with Yes and No, No preselected (`segnale`: after a beep). True when answered Yes; false when
    // answered No, closed, or not answered yet (then it is pending, when no other is).
    bool si(const QString& testo, const QString& titolo, bool segnale = false);
    // A password prompt: what was typed, or nullopt when the prompt was closed or has not been answered yet
    // (then it is pending, when nothing else is).
    std::optional<QString> password(const QString& titolo, const QString& etichetta);

    // The question the procedure ended on, for its window.
    struct Domanda {
        enum class Tipo { SiNo, Password } tipo = Tipo::SiNo;
        QString testo;   // the question, or the prompt's label
        QString titolo;
        bool segnale = false;  // a beep before it
    };
    bool inSospeso() const { return sospesa_.has_value(); }
    const Domanda& sospesa() const { return *sospesa_; }
    // The answer to the pending question (Yes or not; the text typed, nullopt when the prompt was closed), kept
    // for the next runs.
    void rispondi(bool si);
    void rispondiTesto(std::optional<QString> testo);
    // Starts a run: every answer kept may be given again.
    void ricomincia();

private:
    struct Risposta {
        Domanda domanda;
        bool si = false;
        std::optional<QString> testo;
        bool data = false;  // already given in this run
    };
    // An answer kept for `d` and not yet given in this run; nullptr when there is none (then `d` is pending).
    Risposta* risposta(const Domanda& d);
    void conserva(Risposta r);

    std::vector<Risposta> risposte_;
    std::optional<Domanda> sospesa_;
};

}  // namespace plimo
