#include "accounts/ricostruzione_progressivi.h"

#include "accounts/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/posting/importi.h"
#include "common/posting/progressivi.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace plimo {

namespace {

struct Totali {
    qint64 dare = 0;
    qint64 avere = 0;
};

// A missing entry named by a line (or by an entry's mastro or conto fields) is reported and skipped.
bool esiste(const QSet<QString>& voci, const QString& numero, int posizione) {
    if (voci.contains(numero)) return true;
    statoArchivio() = stato::NonTrovato;
    ControllaStato(operazione::Lettura, ArchivioPianoConti, posizione);
    return false;
}

}  // namespace

bool RigaEsclusaDaiProgressivi(const RecMC& riga) {
    return riga.tipoOperazione == QLatin1String("ap") && riga.descrizione.trimmed() == QLatin1String("Bilancio apertura");
}

int MassimoAvanzamentoRicostruzione() {
    auto& pr = sessione().pr;
    const qint64 m = pr.trova(0, QStringLiteral("mc")) == 0 ? qint64(std::llround(pr.r.valore * 1.5)) : 0;
    return m > 0 ? int(std::min<qint64>(m, 2'000'000'000)) : 100;
}

int RicostruisciProgressivi(const std::function<void(int)>& avanzamento) {
    auto& s = sessione();
    auto& pc = s.pc;
    auto& mc = s.mc;
    ApriMC();
    if (!mc.aperto()) return statoArchivio() ? statoArchivio() : stato::FileMancante;

    int esito = 0;
    {
        Transazione t;
        esito = t.stato();
        if (esito == 0) {
            // The entries of the chart with their mastro and conto.
            QSet<QString> voci;
            QHash<QString, std::pair<QString, QString>> genitori;
            (void)pc.inizio(0);  // a bad key or handle fails the first get as well
            while (pc.successivo(0) == 0) {
                voci.insert(pc.nome);
                genitori.insert(pc.nome, {pc.r.codiceMastro, pc.r.codiceConto});
            }

            // The journal of the working year, in date order.
            QHash<QString, Totali> totali;
            int letti = 0;
            int st = mc.trova(12, s.annoContabile);
            if (st != 0) st = mc.successivo(12);
            for (; st == 0; st = mc.successivo(12)) {
                const RecMC& riga = mc.r;
                if (riga.dataRegistrazione.left(4) == s.annoContabile && !RigaEsclusaDaiProgressivi(riga) &&
                    esiste(voci, riga.conto, 1089)) {
                    const qint64 dare = Centesimi(riga.importoDare), avere = Centesimi(riga.importoAvere);
                    const auto [mastro, conto] = genitori.value(riga.conto);
                    QStringList destinatari{riga.conto};
                    if (esiste(voci, mastro, 1091)) destinatari << mastro;
                    if (esiste(voci, conto, 1093)) destinatari << conto;
                    for (const QString& d : destinatari) {
                        totali[d].dare += dare;
                        totali[d].avere += avere;
                    }
                }
                ++letti;
                if (avanzamento) avanzamento(letti);
            }

            // Every entry rewritten once with its rebuilt totals.
            for (const QString& numero : genitori.keys()) {
                if (pc.trova(0, numero) != 0) {
                    ControllaStato(operazione::Lettura, ArchivioPianoConti, 1089);
                    esito = statoArchivio();
                    break;
                }
                const Totali tot = totali.value(numero);
                pc.r.progressivoDare = Euro(tot.dare);
                pc.r.progressivoAvere = Euro(tot.avere);
                CalcolaSaldo();
                CopiaRecordPc(pc.r, pc.r2);
                esito = pc.put(numero, PutRiscrivi);
                ControllaStato(operazione::Registrazione, ArchivioPianoConti, 1087);
                if (esito != 0) break;
            }
            if (esito == 0) {
                esito = pc.flush();
                if (esito == 0) esito = t.commit();
            }
        }
    }
    ChiudiMC();
    if (esito != 0) statoArchivio() = esito;
    return esito;
}

}  // namespace plimo
