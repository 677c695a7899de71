#include "common/posting/progressivi.h"

#include "archive/archivi_in_uso.h"
#include "archive/sessione.h"
#include "common/conti/regole_conti.h"
#include "common/posting/codici_operazione.h"

namespace plimo {

namespace {

// One pass on one record of the chart. `letto`: receives the record as read (the line's own account, whose
// mastro and conto name the next passes).
ErroreArchivio aggiorna(const QString& nome, Importo dare, Importo avere, RecPC* letto) {
    auto& pc = sessione().pc;
    BloccoRecord blocco;
    if (auto e = ErroreDi<RecPC>(blocco.prendi(pc.h, nome), operazione::Lettura)) return e;
    if (auto e = pc.trova(ChiaveNome, nome)) return e;
    if (letto) *letto = pc.r;
    OltreIlMassimo oltre = OltreIlMassimo::Progressivi;
    if (!MuoviTotali(pc.r, dare, avere, &oltre))
        return ErroreArchivio::rifiuto(TestoTotaliOltreIlMassimo(nome, pc.r.descrizione, oltre));
    CopiaRecordPc(pc.r, pc.r2);
    if (auto e = pc.put(nome, PutRiscrivi)) return e;
    return pc.flush();
}

}  // namespace

bool RigaNeiProgressivi(const QString& tipoOperazione, const QString& descrizione) {
    if (tipoOperazione != codice_operazione::Apertura) return true;
    const Operazione* apertura = OperazioneDelCodice(tipoOperazione);
    return descrizione.trimmed() != QLatin1String(apertura->descrizione);
}

bool CalcolaSaldo(RecPC& voce) {
    const auto iniziale = Importo::daEuro(voce.saldoIniziale);
    const auto saldo = iniziale ? SaldoFinale(*iniziale, voce) : std::nullopt;
    if (!saldo) return false;
    voce.saldoFinale = saldo->euro();
    return true;
}

bool MuoviTotali(RecPC& voce, Importo dare, Importo avere, OltreIlMassimo* oltre) {
    auto rifiuta = [oltre](OltreIlMassimo cosa) {
        if (oltre) *oltre = cosa;
        return false;
    };
    const auto progressivoDare = Importo::daEuro(voce.progressivoDare);
    const auto progressivoAvere = Importo::daEuro(voce.progressivoAvere);
    if (!progressivoDare || !progressivoAvere) return rifiuta(OltreIlMassimo::Progressivi);
    const auto nuovoDare = progressivoDare->piu(dare);
    const auto nuovoAvere = progressivoAvere->piu(avere);
    if (!nuovoDare || !nuovoAvere) return rifiuta(OltreIlMassimo::Progressivi);
    RecPC mossa = voce;
    mossa.progressivoDare = nuovoDare->euro();
    mossa.progressivoAvere = nuovoAvere->euro();
    if (!CalcolaSaldo(mossa)) return rifiuta(OltreIlMassimo::Saldo);
    voce = mossa;
    return true;
}

QString TestoTotaliOltreIlMassimo(const QString& numero, const QString& descrizione, OltreIlMassimo oltre) {
    const QString cosa = oltre == OltreIlMassimo::Saldo ? QStringLiteral("Il saldo del conto %1 (%2) supererebbe")
                                                        : QStringLiteral("I progressivi del conto %1 (%2) supererebbero");
    return (cosa + QStringLiteral(" l'importo massimo registrabile (%3): la registrazione non è stata effettuata."))
        .arg(numero.trimmed(), descrizione.trimmed(), Importo::daCentesimi(Importo::MassimoCentesimi).testo());
}

ErroreArchivio AggiornaProgressiviConto(const QString& contoMovimento, Importo dare, Importo avere) {
    RecPC conto;
    if (auto e = aggiorna(contoMovimento, dare, avere, &conto)) return e;
    // A mastro is its own mastro and a conto its own conto: each record takes the amounts once. (The
    // registrations post only to sottoconti, customers, suppliers and agents; older lines on a mastro or a
    // conto are taken back the way they were posted.)
    const QString& mastro = conto.codiceMastro;
    const QString& padre = conto.codiceConto;
    if (!mastro.isEmpty() && mastro != contoMovimento)
        if (auto e = aggiorna(mastro, dare, avere, nullptr)) return e;
    if (!padre.isEmpty() && padre != contoMovimento && padre != mastro) return aggiorna(padre, dare, avere, nullptr);
    return {};
}

}  // namespace plimo
