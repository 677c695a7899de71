/*
 * Replays kept answers to a procedure that is run repeatedly. The first question without an answer
 * becomes sospesa_, and from then on each lookup fails until conserva or ricomincia clears it.
 */
#include "base/domande.h"

namespace plimo {

Domande::Risposta* Domande::risposta(const Domanda& d) {
    if (sospesa_) return nullptr;  // the run ends at the first question pending
    for (Risposta& r : risposte_) {
        // Equal questions are answered in the order kept: after Yes then No, the first call gets
        // Yes and the second No. A different `segnale` does not make a different question.
        if (r.data || r.domanda.tipo != d.tipo || r.domanda.testo != d.testo || r.domanda.titolo != d.titolo) continue;
        r.data = true;
        return &r;
    }
    sospesa_ = d;
    return nullptr;
}

bool Domande::si(const QString& testo, const QString& titolo, bool segnale) {
    const Risposta* r = risposta({Domanda::Tipo::SiNo, testo, titolo, segnale});
    return r && r->si;
}

std::optional<QString> Domande::password(const QString& titolo, const QString& etichetta) {
    const Risposta* r = risposta({Domanda::Tipo::Password, etichetta, titolo});
    return r ? r->testo : std::nullopt;
}

void Domande::conserva(Risposta r) {
    if (!sospesa_) return;
    r.domanda = *sospesa_;
    risposte_.push_back(std::move(r));
    sospesa_.reset();
}

void Domande::rispondi(bool si) { conserva({{}, si, std::nullopt}); }

void Domande::rispondiTesto(std::optional<QString> testo) { conserva({{}, false, std::move(testo)}); }

void Domande::ricomincia() {
    for (Risposta& r : risposte_) r.data = false;
    sospesa_.reset();
}

}  // namespace plimo
