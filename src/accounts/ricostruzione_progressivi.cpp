#include "accounts/ricostruzione_progressivi.h"

#include "common/conti/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/posting/progressivi.h"

#include <QHash>
#include <QStringList>
#include <cmath>

namespace plimo {

namespace {

struct Totali {
    Importo dare;
    Importo avere;
};

// An entry of the chart: its mastro and conto, and what the journal's lines posted to it directly (summed in
// the walk, carried to the mastro and the conto after it, as a GROUP BY would).
struct Voce {
    QString mastro;
    QString conto;
    Totali proprie;
    int righe = 0;  // lines posted to it
};

QString testoMassimo() { return Importo::daCentesimi(Importo::MassimoCentesimi).testo(); }

ErroreArchivio oltreIlMassimo(const QString& numero) {
    return ErroreArchivio::rifiuto(QStringLiteral("I progressivi del conto %1 supererebbero l'importo massimo registrabile "
                                                  "(%2): i progressivi non sono stati ricostruiti.")
                                       .arg(numero.trimmed(), testoMassimo()));
}

// Adds `dare` and `avere` to `t`; false, leaving it as it was, when a sum leaves what a record keeps.
bool aggiungi(Totali& t, Importo dare, Importo avere) {
    const auto nuovoDare = t.dare.piu(dare);
    const auto nuovoAvere = t.avere.piu(avere);
    if (!nuovoDare || !nuovoAvere) return false;
    t = {*nuovoDare, *nuovoAvere};
    return true;
}

// The rebuild inside its transaction.
ErroreArchivio ricostruisci(const std::function<void(int)>& avanzamento, std::vector<ErroreArchivio>& mancanti) {
    auto& s = sessione();
    auto& pc = s.pc;
    auto& mc = s.mc;

    // The entries of the chart with their mastro and conto.
    QHash<QString, Voce> voci;
    std::vector<QString> ordine;  // the entries in the chart's order
    if (auto e = pc.scorri(0, [&](const RecPC& voce) {
            voci.insert(pc.nome, Voce{voce.codiceMastro, voce.codiceConto, {}, 0});
            ordine.push_back(pc.nome);
            return true;
        }))
        return e;
    // A missing entry named by a line (or by an entry's mastro or conto fields) is kept in `mancanti` once
    // per line and skipped.
    auto esiste = [&](const QString& numero, int volte = 1, Dove dove = Dove::current()) {
        if (voci.contains(numero)) return true;
        for (int i = 0; i < volte; ++i) mancanti.push_back(ErroreDi<RecPC>(stato::NonTrovato, operazione::Lettura, dove));
        return false;
    };

    // The journal lines from the working year on by their date key (key 12 begins with the registration date:
    // the lines a walk of key 12 from the year would read), those of the year summed per account. Walked in
    // line-number order, the order the lines were written in, which reads the archive in its own order; the
    // sums do not depend on the order. (Against a year of four digits a plain comparison orders the key as
    // the archive does: only digits and what sorts above them meet it.)
    int letti = 0;
    ErroreArchivio fallita;
    const int anno = s.annoContabile.toInt();
    const QString& inizio = s.annoContabile;
    ErroreArchivio letto = mc.scorri(ChiaveNome, [&](const RecMC& riga) {
        if (QStringView(riga.chiaveData).compare(inizio) < 0) return true;
        if (Data::daChiave(riga.dataRegistrazione).anno() == anno && RigaNeiProgressivi(riga)) {
            const auto voce = voci.find(riga.conto);
            if (voce == voci.end()) {
                (void)esiste(riga.conto);
            } else {
                const auto dare = Importo::daEuro(riga.importoDare);
                const auto avere = Importo::daEuro(riga.importoAvere);
                if (!dare || !avere) {
                    fallita = ErroreArchivio::rifiuto(
                        QStringLiteral("La riga %1 del giornale (conto %2) ha un importo oltre il massimo registrabile "
                                       "(%3): i progressivi non sono stati ricostruiti.")
                            .arg(mc.nome.trimmed(), riga.conto.trimmed(), testoMassimo()));
                    return false;
                }
                if (!aggiungi(voce->proprie, *dare, *avere)) {
                    fallita = oltreIlMassimo(riga.conto);
                    return false;
                }
                ++voce->righe;
            }
        }
        ++letti;
        if (avanzamento) avanzamento(letti);
        return true;
    });
    if (fallita) return fallita;
    if (letto) return letto;

    // Each account's sums on itself, its mastro and its conto (each record once).
    QHash<QString, Totali> totali;
    for (const QString& numero : ordine) {
        const Voce& v = voci[numero];
        if (v.righe == 0) continue;
        QStringList destinatari{numero};
        if (esiste(v.mastro, v.righe) && v.mastro != numero) destinatari << v.mastro;
        if (esiste(v.conto, v.righe) && v.conto != numero && v.conto != v.mastro) destinatari << v.conto;
        for (const QString& d : destinatari)
            if (!aggiungi(totali[d], v.proprie.dare, v.proprie.avere)) return oltreIlMassimo(d);
    }

    // Every entry rewritten once with its rebuilt totals.
    for (const QString& numero : ordine) {
        if (auto e = pc.trova(0, numero)) return e;  // an entry gone meanwhile too
        const Totali tot = totali.value(numero);
        pc.r.progressivoDare = 0;
        pc.r.progressivoAvere = 0;
        OltreIlMassimo oltre = OltreIlMassimo::Progressivi;
        if (!MuoviTotali(pc.r, tot.dare, tot.avere, &oltre)) {
            return ErroreArchivio::rifiuto(TestoTotaliOltreIlMassimo(numero, pc.r.descrizione, oltre));
        }
        CopiaRecordPc(pc.r, pc.r2);
        if (auto e = pc.put(numero, PutRiscrivi)) return e;
    }
    return pc.flush();
}

}  // namespace

int MassimoAvanzamentoRicostruzione() {
    auto& pr = sessione().pr;
    const qint64 m = pr.trova(0, QStringLiteral("mc")) == 0 ? qint64(std::llround(pr.r.valore * 1.5)) : 0;
    return m > 0 ? int(std::min<qint64>(m, 2'000'000'000)) : 100;
}

ErroreArchivio RicostruisciProgressivi(std::vector<ErroreArchivio>& vociMancanti,
                                       const std::function<void(int)>& avanzamento) {
    vociMancanti.clear();
    ArchiviInUso archivi;
    if (auto e = archivi.apri(sessione().mc, ApriMC, ChiudiMC)) return e;
    Transazione t;
    ErroreArchivio esito = ErroreDi<RecPC>(t.stato(), operazione::Registrazione);
    if (!esito) esito = ricostruisci(avanzamento, vociMancanti);
    if (!esito) esito = ErroreDi<RecPC>(t.commit(), operazione::Registrazione);
    return esito;
}

}  // namespace plimo
