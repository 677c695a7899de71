#include "common/posting/progressivi.h"

#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/esito.h"
#include "common/posting/importi.h"

namespace plimo {

namespace {

constexpr int ArchivioPC = 1;

struct Passo {
    int posLettura;
    int posScrittura;
};

// One pass on one record of the chart. `letto`: receives the record as read (the line's own account, whose
// mastro and conto name the next passes).
int aggiorna(const QString& nome, qint64 dare, qint64 avere, Passo passo, RecPC* letto) {
    auto& pc = sessione().pc;
    BloccoRecord blocco;
    if (blocco.prendi(pc.h, nome) != stato::Ok) {
        ControllaStato(operazione::Lettura, ArchivioPC, passo.posLettura);
        return statoArchivio();
    }
    (void)pc.trova(0, nome);  // Riporta reads the status from statoArchivio()
    if (int s = Riporta(operazione::Lettura, ArchivioPC, passo.posLettura)) return s;
    if (letto) *letto = pc.r;
    pc.r.progressivoDare = Euro(Centesimi(pc.r.progressivoDare) + dare);
    pc.r.progressivoAvere = Euro(Centesimi(pc.r.progressivoAvere) + avere);
    CalcolaSaldo();
    CopiaRecordPc(pc.r, pc.r2);
    (void)pc.put(nome, PutRiscrivi);  // Riporta reads the status
    if (int s = Riporta(operazione::Registrazione, ArchivioPC, passo.posScrittura)) return s;
    (void)pc.flush();  // Riporta reads the status
    return Riporta(operazione::Registrazione, ArchivioPC, passo.posScrittura);
}

}  // namespace

void CalcolaSaldo() {
    RecPC& c = sessione().pc.r;
    c.saldoFinale = Euro(Centesimi(c.saldoIniziale) + Centesimi(c.progressivoDare) - Centesimi(c.progressivoAvere));
}

int AggiornaProgressiviConto(const QString& contoMovimento, qint64 dareMovimento, qint64 avereMovimento) {
    RecPC conto;
    if (int s = aggiorna(contoMovimento, dareMovimento, avereMovimento, {10, 11}, &conto)) return s;
    // A mastro is its own mastro and a conto its own conto: each record takes the amounts once. (The
    // registrations post only to sottoconti, customers, suppliers and agents; older lines on a mastro or a
    // conto are taken back the way they were posted.)
    const QString& mastro = conto.codiceMastro;
    const QString& padre = conto.codiceConto;
    if (!mastro.isEmpty() && mastro != contoMovimento)
        if (int s = aggiorna(mastro, dareMovimento, avereMovimento, {13, 14}, nullptr)) return s;
    if (!padre.isEmpty() && padre != contoMovimento && padre != mastro)
        return aggiorna(padre, dareMovimento, avereMovimento, {16, 17}, nullptr);
    return stato::Ok;
}

}  // namespace plimo
