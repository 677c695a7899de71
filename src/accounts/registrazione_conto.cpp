#include "accounts/registrazione_conto.h"

#include "archive/contatori.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"

namespace plimo {

namespace {

QString rifiuta(const QString& testo) {
    servizi().beep();
    Messaggio(testo, tipo_messaggio::Avviso, QStringLiteral("Errore"));
    return {};
}

}  // namespace

QString RegistraVoce(const NuovaVoce& v) {
    auto& pc = sessione().pc;
    const QString descrizione = v.descrizione.trimmed();
    // The lookup uses the trimmed text, as it is stored: a copy differing only by blanks is a copy.
    if (!descrizione.isEmpty()) {
        const Lettura copia = LeggiVocePerDescrizione(descrizione, 189);
        if (copia == Lettura::Errore) return {};
        if (copia == Lettura::Trovato) return rifiuta(QStringLiteral("Descrizione già registrata"));
    }
    if (v.livello == Livello::Conto && v.padre.isEmpty())
        return rifiuta(QStringLiteral("Non è stato associato nessun mastro"));
    if (v.livello == Livello::Sottoconto && v.padre.isEmpty())
        return rifiuta(QStringLiteral("Non è stato associato nessun conto"));
    if (descrizione.isEmpty()) return rifiuta(QStringLiteral("Non è stata inserita nessuna descrizione"));

    // A parent deleted meanwhile stops the save before a number is taken.
    RecPC padre;
    QString numeroPadre;
    if (v.livello != Livello::Mastro) {
        if (pc.trova(RecPC::ChiaveDescrizione, v.padre) != stato::Ok) {
            ControllaStato(operazione::Lettura, ArchivioPC, v.livello == Livello::Sottoconto ? 192 : 193);
            return {};
        }
        padre = pc.r;
        numeroPadre = pc.nome;
    }

    QString numero;
    if (const ErroreArchivio e = NuovoNumeroConto(numero)) {
        if (e.stato != stato::Bloccato) ControllaStato(e);  // a lock held elsewhere was told already
        return {};
    }

    RecPC& r = pc.r2;
    r = RecPC{};
    r.descrizione = descrizione;
    r.saldoIniziale = v.saldoIniziale.euro();
    r.saldoFinale = r.saldoIniziale;
    r.tipoConto = TestoTipoConto(TipoDelLivello(v.livello));
    switch (v.livello) {
    case Livello::Mastro:
        r.natura = TestoNatura(v.natura);
        r.codiceMastro = numero;
        break;
    case Livello::Conto:
        r.natura = padre.natura;
        r.codiceMastro = numeroPadre;
        r.codiceConto = numero;
        break;
    case Livello::Sottoconto:
        if (numeroPadre == conto_predefinito::CreditiClienti)
            return rifiuta(QStringLiteral("Il conto selezionato è riservato ai clienti"));
        if (numeroPadre == conto_predefinito::DebitiFornitori)
            return rifiuta(QStringLiteral("Il conto selezionato è riservato ai fornitori"));
        if (numeroPadre == conto_predefinito::Agenti)
            return rifiuta(QStringLiteral("Il conto selezionato è riservato agli agenti"));
        r.natura = padre.natura;
        r.codiceMastro = padre.codiceMastro;
        r.codiceConto = numeroPadre;
        break;
    }
    r.codiceCompleto = CodiceCompleto(TipoDelLivello(v.livello), numero, r.codiceMastro, r.codiceConto);
    ImpostaChiaviRicerca(r);

    if (pc.put(numero, PutSoloInserimento) != stato::Ok) {
        ControllaStato(operazione::Registrazione, ArchivioPC, 194);
        return {};
    }
    // The entry is on disk: a flush that fails is reported, the entry stays registered.
    if (pc.flush() != stato::Ok) ControllaStato(operazione::Registrazione, ArchivioPC, 195);
    return numero;
}

}  // namespace plimo
