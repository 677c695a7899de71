#include "accounts/ricostruzione_progressivi.h"

#include "common/conti/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/posting/esito.h"
#include "common/posting/progressivi.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace plimo {

namespace {

struct Totali {
    Importo dare;
    Importo avere;
};

// A missing entry named by a line (or by an entry's mastro or conto fields) is reported and skipped.
bool esiste(const QSet<QString>& voci, const QString& numero, int posizione) {
    if (voci.contains(numero)) return true;
    statoArchivio() = stato::NonTrovato;
    ControllaStato(operazione::Lettura, ArchivioPC, posizione);
    return false;
}

QString testoMassimo() { return Importo::daCentesimi(Importo::MassimoCentesimi).testo(); }

// The rebuild inside its transaction. `rifiuto`: the text of a refusal, shown once the transaction is gone.
int ricostruisci(const std::function<void(int)>& avanzamento, QString& rifiuto) {
    auto& s = sessione();
    auto& pc = s.pc;
    auto& mc = s.mc;

    // The entries of the chart with their mastro and conto.
    QSet<QString> voci;
    QHash<QString, std::pair<QString, QString>> genitori;
    int st = pc.scorri(0, [&](const RecPC& voce) {
        voci.insert(pc.nome);
        genitori.insert(pc.nome, {voce.codiceMastro, voce.codiceConto});
        return true;
    });
    if (st != stato::Ok) {
        ControllaStato(operazione::Lettura, ArchivioPC, 1089);
        return st;
    }

    // The journal of the working year, in date order (key 12 begins with the registration date).
    QHash<QString, Totali> totali;
    int letti = 0;
    int fallita = stato::Ok;
    st = mc.scorriDa(12, s.annoContabile, [&](const RecMC& riga) {
        if (riga.dataRegistrazione.left(4) == s.annoContabile && RigaNeiProgressivi(riga) &&
            esiste(voci, riga.conto, 1089)) {
            const auto dare = Importo::daEuro(riga.importoDare);
            const auto avere = Importo::daEuro(riga.importoAvere);
            if (!dare || !avere) {
                rifiuto = QStringLiteral("La riga %1 del giornale (conto %2) ha un importo oltre il massimo registrabile "
                                         "(%3): i progressivi non sono stati ricostruiti.")
                              .arg(mc.nome.trimmed(), riga.conto.trimmed(), testoMassimo());
                fallita = stato::RecordNonValido;
                return false;
            }
            const auto [mastro, conto] = genitori.value(riga.conto);
            QStringList destinatari{riga.conto};
            if (esiste(voci, mastro, 1091) && mastro != riga.conto) destinatari << mastro;
            if (esiste(voci, conto, 1093) && conto != riga.conto && conto != mastro) destinatari << conto;
            for (const QString& d : destinatari) {
                Totali& t = totali[d];
                const auto nuovoDare = t.dare.piu(*dare);
                const auto nuovoAvere = t.avere.piu(*avere);
                if (!nuovoDare || !nuovoAvere) {
                    rifiuto = QStringLiteral("I progressivi del conto %1 supererebbero l'importo massimo registrabile "
                                             "(%2): i progressivi non sono stati ricostruiti.")
                                  .arg(d.trimmed(), testoMassimo());
                    fallita = stato::RecordNonValido;
                    return false;
                }
                t = {*nuovoDare, *nuovoAvere};
            }
        }
        ++letti;
        if (avanzamento) avanzamento(letti);
        return true;
    });
    if (fallita != stato::Ok) return fallita;
    if (st != stato::Ok) {
        ControllaStato(operazione::Lettura, ArchivioMC, 1088);
        return st;
    }

    // Every entry rewritten once with its rebuilt totals.
    for (auto it = genitori.cbegin(); it != genitori.cend(); ++it) {
        const QString& numero = it.key();
        if (pc.cerca(0, numero) != Lettura::Trovato) {
            if (statoArchivio() == stato::Ok) statoArchivio() = stato::NonTrovato;
            ControllaStato(operazione::Lettura, ArchivioPC, 1089);
            return statoArchivio();
        }
        const Totali tot = totali.value(numero);
        pc.r.progressivoDare = 0;
        pc.r.progressivoAvere = 0;
        OltreIlMassimo oltre = OltreIlMassimo::Progressivi;
        if (!MuoviTotali(pc.r, tot.dare, tot.avere, &oltre)) {
            rifiuto = TestoTotaliOltreIlMassimo(numero, pc.r.descrizione, oltre);
            return stato::RecordNonValido;
        }
        CopiaRecordPc(pc.r, pc.r2);
        (void)pc.put(numero, PutRiscrivi);  // the status is read next
        if (int e = Riporta(operazione::Registrazione, ArchivioPC, 1087)) return e;
    }
    (void)pc.flush();  // the status is read next
    return Riporta(operazione::Registrazione, ArchivioPC, 1087);
}

}  // namespace

int MassimoAvanzamentoRicostruzione() {
    auto& pr = sessione().pr;
    const qint64 m = pr.trova(0, QStringLiteral("mc")) == 0 ? qint64(std::llround(pr.r.valore * 1.5)) : 0;
    return m > 0 ? int(std::min<qint64>(m, 2'000'000'000)) : 100;
}

int RicostruisciProgressivi(const std::function<void(int)>& avanzamento) {
    auto& mc = sessione().mc;
    ControllaStato(ApriMC());
    if (!mc.aperto()) return statoArchivio() ? statoArchivio() : stato::FileMancante;

    int esito = stato::Ok;
    QString rifiuto;
    {
        Transazione t;
        esito = EsitoTransazione(t.stato(), ArchivioPC, 1087);
        if (esito == stato::Ok) esito = ricostruisci(avanzamento, rifiuto);
        if (esito == stato::Ok) esito = EsitoTransazione(t.commit(), ArchivioPC, 1087);
    }
    ChiudiMC();
    if (!rifiuto.isEmpty()) Rifiuta(rifiuto);  // the transaction has rolled back
    statoArchivio() = esito;
    return esito;
}

}  // namespace plimo
