#include "common/posting/progressivi.h"

#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/conti/regole_conti.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/codici_operazione.h"
#include "common/posting/esito.h"

namespace plimo {

namespace {

struct Passo {
    int posLettura;
    int posScrittura;
};

// One pass on one record of the chart. `letto`: receives the record as read (the line's own account, whose
// mastro and conto name the next passes).
int aggiorna(const QString& nome, Importo dare, Importo avere, Passo passo, RecPC* letto, QString* rifiuto) {
    auto& pc = sessione().pc;
    BloccoRecord blocco;
    if (blocco.prendi(pc.h, nome) != stato::Ok) {
        ControllaStato(operazione::Lettura, ArchivioPC, passo.posLettura);
        return statoArchivio();
    }
    (void)pc.trova(0, nome);  // Riporta reads the status from statoArchivio()
    if (int s = Riporta(operazione::Lettura, ArchivioPC, passo.posLettura)) return s;
    if (letto) *letto = pc.r;
    OltreIlMassimo oltre = OltreIlMassimo::Progressivi;
    if (!MuoviTotali(pc.r, dare, avere, &oltre)) {
        const QString testo = TestoTotaliOltreIlMassimo(nome, pc.r.descrizione, oltre);
        if (rifiuto) *rifiuto = testo;
        else Rifiuta(testo);
        return Esito(stato::RecordNonValido);
    }
    CopiaRecordPc(pc.r, pc.r2);
    (void)pc.put(nome, PutRiscrivi);  // Riporta reads the status
    if (int s = Riporta(operazione::Registrazione, ArchivioPC, passo.posScrittura)) return s;
    (void)pc.flush();  // Riporta reads the status
    return Riporta(operazione::Registrazione, ArchivioPC, passo.posScrittura);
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

int AggiornaProgressiviConto(const QString& contoMovimento, Importo dare, Importo avere, QString* rifiuto) {
    RecPC conto;
    if (int s = aggiorna(contoMovimento, dare, avere, {10, 11}, &conto, rifiuto)) return s;
    // A mastro is its own mastro and a conto its own conto: each record takes the amounts once. (The
    // registrations post only to sottoconti, customers, suppliers and agents; older lines on a mastro or a
    // conto are taken back the way they were posted.)
    const QString& mastro = conto.codiceMastro;
    const QString& padre = conto.codiceConto;
    if (!mastro.isEmpty() && mastro != contoMovimento)
        if (int s = aggiorna(mastro, dare, avere, {13, 14}, nullptr, rifiuto)) return s;
    if (!padre.isEmpty() && padre != contoMovimento && padre != mastro)
        return aggiorna(padre, dare, avere, {16, 17}, nullptr, rifiuto);
    return stato::Ok;
}

}  // namespace plimo
