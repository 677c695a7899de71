#include "accounts/annullamento_conto.h"

#include "accounts/piano_conti.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"

namespace plimo {

namespace {

enum class Rifiuto { Nessuno, NonTrovata, Predefinita, ConValori, ConFigli };

void mostra(Rifiuto r) {
    servizi().beep();
    switch (r) {
    case Rifiuto::Predefinita:
        Messaggio(QStringLiteral("Un conto predefinito non può essere annullato"), 48, QStringLiteral("ATTENZIONE"));
        break;
    case Rifiuto::ConValori:
        Messaggio(QStringLiteral("Non può essere annullato - Valori contabili già registrati"), 48,
                  QStringLiteral("ATTENZIONE"));
        break;
    case Rifiuto::ConFigli:
        Messaggio(QStringLiteral("Non può essere annullato - Risultano registrati conti o sottoconti associati"), 48,
                  QStringLiteral("Attenzione"));
        break;
    default: break;
    }
}

// The entry (left in the read buffer) and the checks on it, children included when asked.
Rifiuto verifica(const QString& descrizione, bool figli, QString& numero) {
    auto& pc = sessione().pc;
    if (pc.trova(1, descrizione) != 0) return Rifiuto::NonTrovata;
    const RecPC voce = pc.r;
    numero = pc.nome;
    if (numero.toInt() < LIMITE_CONTI_PREDEFINITI) return Rifiuto::Predefinita;
    if (voce.saldoFinale != 0 || voce.progressivoDare != 0 || voce.progressivoAvere != 0) return Rifiuto::ConValori;
    if (!figli) return Rifiuto::Nessuno;
    const bool mastro = voce.tipoConto == TipoConto::Mastro;
    if (!mastro && voce.tipoConto != TipoConto::Conto) return Rifiuto::Nessuno;
    const QString& proprio = mastro ? voce.codiceMastro : voce.codiceConto;
    int conteggio = 0;
    pc.inizio(1);
    while (pc.successivo(1) == 0)
        if ((mastro ? pc.r.codiceMastro : pc.r.codiceConto) == proprio) ++conteggio;
    return conteggio >= 2 ? Rifiuto::ConFigli : Rifiuto::Nessuno;
}

}  // namespace

bool ControllaVoceAnnullabile(const QString& descrizione, bool uscita) {
    if (uscita && descrizione.isEmpty()) return true;
    QString numero;
    const Rifiuto r = verifica(descrizione, false, numero);
    if (r == Rifiuto::Nessuno) return true;
    mostra(r);
    return false;
}

bool AnnullaVoce(const QString& descrizione) {
    if (descrizione.isEmpty()) return false;
    QString numero;
    Rifiuto r = verifica(descrizione, true, numero);
    if (r == Rifiuto::NonTrovata) return false;
    if (r != Rifiuto::Nessuno) {
        mostra(r);
        return false;
    }
    if (Messaggio(QStringLiteral("Confermare la cancellazione ?"), 292, QStringLiteral("Attenzione")) != 6)
        return false;

    auto& pc = sessione().pc;
    Transazione t;
    if (t.stato() != 0) return false;
    // Again inside the transaction: nothing may have been posted to it or registered under it meanwhile.
    QString ancora;
    r = verifica(descrizione, true, ancora);
    if (r == Rifiuto::NonTrovata || ancora != numero) return false;
    if (r != Rifiuto::Nessuno) {
        mostra(r);
        return false;
    }
    pc.elimina(numero);
    ControllaStato(operazione::Cancellazione, ArchivioPianoConti, 221);
    if (statoArchivio() != 0) return false;
    pc.flush();
    ControllaStato(operazione::Registrazione, ArchivioPianoConti, 222);
    if (t.commit() != 0) return false;
    return true;
}

}  // namespace plimo
