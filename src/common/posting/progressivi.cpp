#include "common/posting/progressivi.h"

#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/messaggio.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/esito.h"
#include "common/posting/importi.h"
#include "common/servizi.h"

namespace plimo {

namespace {

constexpr int ArchivioPC = 1;

struct Passo {
    int posLettura;
    int posScrittura;
};

bool postabile(const RecPC& conto) {
    return conto.tipoConto != QLatin1String("m") && conto.tipoConto != QLatin1String("cc") &&
           !conto.codiceMastro.isEmpty() && !conto.codiceConto.isEmpty();
}

// One pass on one record of the chart. `primo`: the line's own account, whose kind is checked and whose
// mastro and conto are kept for the next passes.
int aggiorna(const QString& nome, qint64 dare, qint64 avere, Passo passo, RecPC* primo) {
    auto& pc = sessione().pc;
    BloccoRecord blocco;
    if (blocco.prendi(pc.h, nome) != stato::Ok) {
        ControllaStato(operazione::Lettura, ArchivioPC, passo.posLettura);
        return statoArchivio();
    }
    pc.trova(0, nome);
    if (int s = Riporta(operazione::Lettura, ArchivioPC, passo.posLettura)) return s;
    if (primo) {
        if (!postabile(pc.r)) {
            servizi().beep();
            Messaggio(QStringLiteral("Il conto %1 (%2) non è un sottoconto: non può essere movimentato.")
                          .arg(nome, pc.r.descrizione.trimmed()),
                      48, QStringLiteral("Errore"));
            statoArchivio() = stato::RecordNonValido;
            return stato::RecordNonValido;
        }
        *primo = pc.r;
    }
    pc.r.progressivoDare = Euro(Centesimi(pc.r.progressivoDare) + dare);
    pc.r.progressivoAvere = Euro(Centesimi(pc.r.progressivoAvere) + avere);
    CalcolaSaldo();
    CopiaRecordPc(pc.r, pc.r2);
    pc.put(nome, PutRiscrivi);
    if (int s = Riporta(operazione::Registrazione, ArchivioPC, passo.posScrittura)) return s;
    pc.flush();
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
    if (int s = aggiorna(conto.codiceMastro, dareMovimento, avereMovimento, {13, 14}, nullptr)) return s;
    return aggiorna(conto.codiceConto, dareMovimento, avereMovimento, {16, 17}, nullptr);
}

}  // namespace plimo
