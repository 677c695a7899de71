/*
 * Connects an account field to the chart searches and the type-ahead. CollegaRicercheConto picks
 * the dialog for the field's kind and gives the field callbacks, which open the dialog, write its
 * result into the field and then run the window's own step.
 */
#include "common/ui/campi/tasti_campo_conto.h"

#include "common/riportato.h"
#include "common/ui/campi/ricerca_dialogo.h"

namespace plimo {

std::optional<TipoRicerca> RicercaDelCampo(TipoCampoConto tipo) {
    switch (tipo) {
    case TipoCampoConto::QualsiasiVoce: return TipoRicerca::Ricerca1;
    case TipoCampoConto::VocePostabile: return TipoRicerca::Ricerca6;
    case TipoCampoConto::Cliente: return TipoRicerca::Ricerca2;
    case TipoCampoConto::Fornitore:
    case TipoCampoConto::Agente: return TipoRicerca::Ricerca3;
    case TipoCampoConto::Sottoconto: return TipoRicerca::Ricerca5;
    case TipoCampoConto::ClienteFornitoreAgente: return TipoRicerca::Ricerca7;
    case TipoCampoConto::Descrizione: break;
    }
    return std::nullopt;
}

void RicercaF5NelCampo(QLineEdit& campo, TipoRicerca tipo) {
    const QString testo = campo.text();
    campo.clear();
    // After Esc the result is empty, so the field stays empty and the earlier text is not put
    // back.
    campo.setText(ApriRicerca(&campo, tipo, testo));
}

void RicercaF9NelCampo(QLineEdit& campo) { campo.setText(ApriRicercaF(&campo)); }

void CollegaRicercheConto(CampoConto& campo, TipoCampoConto tipo, bool f9, std::function<void()> dopoRicerca) {
    if (const auto ricerca = RicercaDelCampo(tipo)) {
        const TipoRicerca r = *ricerca;
        // The callbacks run after this call has returned, so they hold the kind and dopoRicerca by
        // value.
        campo.impostaRicercaF5([r, dopoRicerca](CampoConto& c) {
            RicercaF5NelCampo(c, r);
            if (dopoRicerca) dopoRicerca();
        });
        if (f9) {
            campo.impostaRicercaF9([dopoRicerca](CampoConto& c) {
                RicercaF9NelCampo(c);
                if (dopoRicerca) dopoRicerca();
            });
        }
    }
    // Set outside the check above, so a description field, which gets neither F5 nor F9, still
    // gets this callback.
    campo.impostaCompletamento([tipo](QString& testo, int& inizio, int& lunghezza, int carattere) {
        ErroreArchivio errore;
        const int resto = CompletaTesto(tipo, testo, inizio, lunghezza, carattere, errore);
        (void)Riportato(errore);
        return resto;
    });
}

}  // namespace plimo
