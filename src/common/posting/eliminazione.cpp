#include "common/posting/eliminazione.h"

#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/sessione.h"
#include "common/posting/codici_operazione.h"
#include "common/posting/impronta_registrazione.h"
#include "common/posting/progressivi.h"
#include "common/posting/registrazione.h"
#include "common/posting/voci_collegate.h"

namespace plimo {

namespace {

// Removes what the registration whose first line is `prima` wrote besides its journal lines: the register rows
// under its key, and its due dates and items by the rule that tells them from another document's (their
// archives are open: ApriArchiviEliminazione).
ErroreArchivio eliminaRigheCollegate(const RecMC& prima) {
    if (auto e = EliminaRigheRegistroCollegate(prima)) return e;
    return EliminaVociCollegate(prima);
}

ErroreArchivio elimina(const QString& numero, const Impronta* attesa) {
    // Under the locks and in the transaction, before anything goes: still as the revision saw it.
    if (attesa)
        if (auto e = RegistrazioneInvariata(numero, *attesa)) return e;
    auto& mc = sessione().mc;
    RecMC prima;
    bool trovata = false;
    ErroreArchivio fallita;
    ProgressiviDaScrivere totali;  // taken back once per record after the lines
    const ErroreArchivio letta = mc.scorriDa(8, numero, [&](const RecMC& letta) {
        if (letta.numeroRegistrazione != numero) return false;
        if (!trovata) {
            prima = letta;
            trovata = true;
        }
        const RecMC riga = letta;
        const QString nome = mc.nome;
        if (RigaNeiProgressivi(riga)) {
            const auto dare = Importo::daEuro(riga.importoDare);
            const auto avere = Importo::daEuro(riga.importoAvere);
            if (!dare || !avere) {
                fallita = ErroreArchivio::rifiuto(
                    QStringLiteral("Una riga del conto %1 ha un importo oltre il massimo registrabile: "
                                   "la registrazione %2 non può essere eliminata.")
                        .arg(riga.conto.trimmed(), numero));
                return false;
            }
            totali.aggiungi(riga.conto, dare->opposto(), avere->opposto());
        }
        fallita = mc.elimina(nome);
        return !fallita;
    });
    if (fallita) return fallita;
    if (letta) return letta;
    if (auto e = totali.scrivi()) return e;
    return trovata ? eliminaRigheCollegate(prima) : ErroreArchivio{};
}

}  // namespace

ErroreArchivio ApriArchiviEliminazione(const QString& numeroRegistrazione, ArchiviInUso& archivi) {
    Sessione& s = sessione();
    if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return e;
    const EsitoRicerca letta = s.mc.cerca(8, numeroRegistrazione);
    if (letta.errore) return letta.errore;
    if (letta == Lettura::Assente || s.mc.r.numeroRegistrazione != numeroRegistrazione) return {};
    const RecMC prima = s.mc.r;
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    if (!op) return {};
    switch (op->registro) {
    case RegistroIva::Acquisti:
        if (auto e = archivi.apri(s.ia, ApriIA, ChiudiIA)) return e;
        break;
    case RegistroIva::Vendite:
        if (auto e = archivi.apri(s.iv, ApriIV, ChiudiIV)) return e;
        break;
    case RegistroIva::Corrispettivi: return archivi.apri(s.ic, ApriIC, ChiudiIC);
    case RegistroIva::Nessuno: break;
    }
    return ApriArchiviCollegati(prima, archivi);
}

ErroreArchivio EliminaRegistrazione(const QString& numeroRegistrazione, const Impronta* attesa) {
    ArchiviInUso archivi;
    if (auto e = ApriArchiviEliminazione(numeroRegistrazione, archivi)) return e;
    // Under "mc", as the saves: the journal changes under one lock at a time (see ScriviInOrdine).
    return ScriviInOrdine<RecPR>({{sessione().pr.h, QStringLiteral("mc")}}, [&]() -> ErroreArchivio {
        Transazione tx;
        if (auto e = ErroreDi<RecMC>(tx.stato(), operazione::Registrazione)) return e;
        if (auto e = elimina(numeroRegistrazione, attesa)) return e;  // rolled back
        return ErroreDi<RecMC>(tx.commit(), operazione::Registrazione);
    });
}

}  // namespace plimo
