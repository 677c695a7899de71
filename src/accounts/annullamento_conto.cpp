#include "accounts/annullamento_conto.h"

#include "common/conti/piano_conti.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/messaggio.h"
#include "base/servizi.h"

namespace plimo {

namespace {

enum class Rifiuto { Nessuno, NonTrovata, Predefinita, ConValori, ConFigli };

void mostra(Rifiuto r) {
    if (r == Rifiuto::NonTrovata || r == Rifiuto::Nessuno) return;
    servizi().beep();
    switch (r) {
    case Rifiuto::Predefinita:
        Messaggio(QStringLiteral("Un conto predefinito non può essere annullato"), tipo_messaggio::Avviso,
                  QStringLiteral("ATTENZIONE"));
        break;
    case Rifiuto::ConValori:
        Messaggio(QStringLiteral("Non può essere annullato - Valori contabili già registrati"), tipo_messaggio::Avviso,
                  QStringLiteral("ATTENZIONE"));
        break;
    case Rifiuto::ConFigli:
        Messaggio(QStringLiteral("Non può essere annullato - Risultano registrati conti o sottoconti associati"),
                  tipo_messaggio::Avviso, QStringLiteral("Attenzione"));
        break;
    default: break;
    }
}

// The entry (left in the read buffer) and the checks on it, children included when asked: `rifiuto` says why it
// cannot be deleted. A read that fails comes back and refuses the deletion: an entry whose children could not
// be counted is never deleted.
ErroreArchivio verifica(const QString& descrizione, bool figli, QString& numero, Rifiuto& rifiuto) {
    rifiuto = Rifiuto::Nessuno;
    auto& pc = sessione().pc;
    const EsitoRicerca letta = pc.cerca(RecPC::ChiaveDescrizione, descrizione);
    if (letta.errore) return letta.errore;
    if (letta == Lettura::Assente) {
        rifiuto = Rifiuto::NonTrovata;
        return {};
    }
    const RecPC voce = pc.r;
    numero = pc.nome;
    if (numero.toInt() < LIMITE_CONTI_PREDEFINITI) rifiuto = Rifiuto::Predefinita;
    else if (voce.saldoFinale != 0 || voce.progressivoDare != 0 || voce.progressivoAvere != 0) rifiuto = Rifiuto::ConValori;
    const bool mastro = voce.tipoConto == TipoConto::Mastro;
    if (rifiuto != Rifiuto::Nessuno || !figli || (!mastro && voce.tipoConto != TipoConto::Conto)) return {};
    const QString& proprio = mastro ? voce.codiceMastro : voce.codiceConto;
    // The entry itself holds its own number: a second entry holding it is a child.
    int conteggio = 0;
    if (auto e = pc.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& r) {
            if ((mastro ? r.codiceMastro : r.codiceConto) == proprio) ++conteggio;
            return conteggio < 2;
        }))
        return e;
    if (conteggio >= 2) rifiuto = Rifiuto::ConFigli;
    return {};
}

}  // namespace

ErroreArchivio ControllaVoceAnnullabile(const QString& descrizione, bool uscita, bool& annullabile) {
    annullabile = uscita && descrizione.isEmpty();
    if (annullabile) return {};
    QString numero;
    Rifiuto r = Rifiuto::Nessuno;
    if (auto e = verifica(descrizione, false, numero, r)) return e;
    annullabile = r == Rifiuto::Nessuno;
    if (r == Rifiuto::NonTrovata) servizi().beep();
    mostra(r);
    return {};
}

ErroreArchivio AnnullaVoce(const QString& descrizione, Domande& domande, bool& annullata) {
    annullata = false;
    if (descrizione.isEmpty()) return {};
    QString numero;
    Rifiuto r = Rifiuto::Nessuno;
    if (auto e = verifica(descrizione, true, numero, r)) return e;
    if (r != Rifiuto::Nessuno) {
        mostra(r);
        return {};
    }
    if (!domande.si(QStringLiteral("Confermare la cancellazione ?"), QStringLiteral("Attenzione"))) return {};

    auto& pc = sessione().pc;
    {
        Transazione t;
        if (auto e = ErroreDi<RecPC>(t.stato(), operazione::Cancellazione)) return e;
        // Again inside the transaction: nothing may have been posted to it or registered under it meanwhile.
        QString ancora;
        if (auto e = verifica(descrizione, true, ancora, r)) return e;
        if (r == Rifiuto::NonTrovata || (r == Rifiuto::Nessuno && ancora != numero)) return {};
        if (r == Rifiuto::Nessuno) {
            if (auto e = pc.elimina(numero)) return e;
            if (auto e = pc.flush()) return e;
            // Deleted only once the commit is on disk; a failed commit has rolled everything back.
            if (auto e = ErroreDi<RecPC>(t.commit(), operazione::Registrazione)) return e;
            annullata = true;
            return {};
        }
    }
    mostra(r);  // rolled back: nothing held
    return {};
}

}  // namespace plimo
