#include "accounts/annullamento_conto.h"

#include "common/conti/piano_conti.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/messaggio.h"
#include "base/servizi.h"

namespace plimo {

namespace {

enum class Rifiuto { Nessuno, NonTrovata, Predefinita, ConValori, ConFigli, ErroreLettura };

// Positions of the archive-error report.
constexpr int PosLetturaVoce = 219;
constexpr int PosLetturaFigli = 220;
constexpr int PosCancellazione = 221;
constexpr int PosRegistrazione = 222;

void mostra(Rifiuto r) {
    // A read error was reported where it happened.
    if (r == Rifiuto::ErroreLettura || r == Rifiuto::NonTrovata || r == Rifiuto::Nessuno) return;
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

// The entry (left in the read buffer) and the checks on it, children included when asked. A read that fails
// is reported and refuses the deletion: an entry whose children could not be counted is never deleted.
Rifiuto verifica(const QString& descrizione, bool figli, QString& numero) {
    auto& pc = sessione().pc;
    switch (pc.cerca(RecPC::ChiaveDescrizione, descrizione)) {
    case Lettura::Trovato: break;
    case Lettura::Assente: return Rifiuto::NonTrovata;
    case Lettura::Errore:
        ControllaStato(operazione::Lettura, ArchivioPC, PosLetturaVoce);
        return Rifiuto::ErroreLettura;
    }
    const RecPC voce = pc.r;
    numero = pc.nome;
    if (numero.toInt() < LIMITE_CONTI_PREDEFINITI) return Rifiuto::Predefinita;
    if (voce.saldoFinale != 0 || voce.progressivoDare != 0 || voce.progressivoAvere != 0) return Rifiuto::ConValori;
    if (!figli) return Rifiuto::Nessuno;
    const bool mastro = voce.tipoConto == TipoConto::Mastro;
    if (!mastro && voce.tipoConto != TipoConto::Conto) return Rifiuto::Nessuno;
    const QString& proprio = mastro ? voce.codiceMastro : voce.codiceConto;
    // The entry itself holds its own number: a second entry holding it is a child.
    int conteggio = 0;
    const int s = pc.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& r) {
        if ((mastro ? r.codiceMastro : r.codiceConto) == proprio) ++conteggio;
        return conteggio < 2;
    });
    if (s != stato::Ok) {
        ControllaStato(operazione::Lettura, ArchivioPC, PosLetturaFigli);
        return Rifiuto::ErroreLettura;
    }
    return conteggio >= 2 ? Rifiuto::ConFigli : Rifiuto::Nessuno;
}

// Reports a failed call of the deleting transaction (its rollback follows).
bool riuscita(int s, int operazioneArchivio, int posizione) {
    statoArchivio() = s;
    ControllaStato(operazioneArchivio, ArchivioPC, posizione);
    return s == stato::Ok;
}

}  // namespace

bool ControllaVoceAnnullabile(const QString& descrizione, bool uscita) {
    if (uscita && descrizione.isEmpty()) return true;
    QString numero;
    const Rifiuto r = verifica(descrizione, false, numero);
    if (r == Rifiuto::Nessuno) return true;
    if (r == Rifiuto::NonTrovata) servizi().beep();
    mostra(r);
    return false;
}

bool AnnullaVoce(const QString& descrizione, Domande& domande) {
    if (descrizione.isEmpty()) return false;
    QString numero;
    Rifiuto r = verifica(descrizione, true, numero);
    if (r != Rifiuto::Nessuno) {
        mostra(r);
        return false;
    }
    if (!domande.si(QStringLiteral("Confermare la cancellazione ?"), QStringLiteral("Attenzione"))) return false;

    auto& pc = sessione().pc;
    Transazione t;
    if (!riuscita(t.stato(), operazione::Cancellazione, PosCancellazione)) return false;
    // Again inside the transaction: nothing may have been posted to it or registered under it meanwhile.
    QString ancora;
    r = verifica(descrizione, true, ancora);
    if (r == Rifiuto::NonTrovata || (r == Rifiuto::Nessuno && ancora != numero)) return false;
    if (r != Rifiuto::Nessuno) {
        mostra(r);
        return false;
    }
    if (!riuscita(pc.elimina(numero), operazione::Cancellazione, PosCancellazione)) return false;
    if (!riuscita(pc.flush(), operazione::Registrazione, PosRegistrazione)) return false;
    // Deleted only once the commit is on disk; a failed commit has rolled everything back.
    return riuscita(t.commit(), operazione::Registrazione, PosRegistrazione);
}

}  // namespace plimo
