#include "accounts/registrazione_conto.h"

#include "archive/contatori.h"
#include "archive/sessione.h"

namespace plimo {

ErroreArchivio RegistraVoce(const NuovaVoce& v, QString& numero) {
    auto rifiuta = [](const QString& testo, Dove dove = Dove::current()) { return ErroreArchivio::rifiuto(testo, dove); };
    numero.clear();
    auto& pc = sessione().pc;
    const QString descrizione = v.descrizione.trimmed();
    // The lookup uses the trimmed text, as it is stored: a copy differing only by blanks is a copy.
    if (!descrizione.isEmpty()) {
        const EsitoRicerca copia = LeggiVocePerDescrizione(descrizione);
        if (copia.errore) return copia.errore;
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
        if (auto e = pc.trova(RecPC::ChiaveDescrizione, v.padre)) return e;
        padre = pc.r;
        numeroPadre = pc.nome;
    }

    QString nuovo;
    if (auto e = NuovoNumeroConto(nuovo)) return e;  // a lock held elsewhere: the window offers to try again

    RecPC& r = pc.r2;
    r = RecPC{};
    r.descrizione = descrizione;
    r.saldoIniziale = v.saldoIniziale.euro();
    r.saldoFinale = r.saldoIniziale;
    r.tipoConto = TestoTipoConto(TipoDelLivello(v.livello));
    switch (v.livello) {
    case Livello::Mastro:
        r.natura = TestoNatura(v.natura);
        r.codiceMastro = nuovo;
        break;
    case Livello::Conto:
        r.natura = padre.natura;
        r.codiceMastro = numeroPadre;
        r.codiceConto = nuovo;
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
    r.codiceCompleto = CodiceCompleto(TipoDelLivello(v.livello), nuovo, r.codiceMastro, r.codiceConto);
    ImpostaChiaviRicerca(r);

    if (auto e = pc.put(nuovo, PutSoloInserimento)) return e;
    // The entry is on disk: a flush that fails is answered, the entry stays registered.
    numero = nuovo;
    return pc.flush();
}

bool NumeroGiaNelPiano(const ErroreArchivio& errore) { return errore == stato::NomeEsistente; }

}  // namespace plimo
