#include "accounts/ricostruzione_progressivi.h"

#include "common/conti/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "common/date.h"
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

// A missing entry named by a line (or by an entry's mastro or conto fields) is kept in `mancanti` and skipped.
bool esiste(const QSet<QString>& voci, const QString& numero, std::vector<ErroreArchivio>& mancanti,
            Dove dove = Dove::current()) {
    if (voci.contains(numero)) return true;
    mancanti.push_back(ErroreDi<RecPC>(stato::NonTrovato, operazione::Lettura, dove));
    return false;
}

QString testoMassimo() { return Importo::daCentesimi(Importo::MassimoCentesimi).testo(); }

// The rebuild inside its transaction.
ErroreArchivio ricostruisci(const std::function<void(int)>& avanzamento, std::vector<ErroreArchivio>& mancanti) {
    auto& s = sessione();
    auto& pc = s.pc;
    auto& mc = s.mc;

    // The entries of the chart with their mastro and conto.
    QSet<QString> voci;
    QHash<QString, std::pair<QString, QString>> genitori;
    if (auto e = pc.scorri(0, [&](const RecPC& voce) {
            voci.insert(pc.nome);
            genitori.insert(pc.nome, {voce.codiceMastro, voce.codiceConto});
            return true;
        }))
        return e;

    // The journal of the working year, in date order (key 12 begins with the registration date).
    QHash<QString, Totali> totali;
    int letti = 0;
    ErroreArchivio fallita;
    const int anno = s.annoContabile.toInt();
    ErroreArchivio letto = mc.scorriDa(12, s.annoContabile, [&](const RecMC& riga) {
        if (Data::daChiave(riga.dataRegistrazione).anno() == anno && RigaNeiProgressivi(riga) &&
            esiste(voci, riga.conto, mancanti)) {
            const auto dare = Importo::daEuro(riga.importoDare);
            const auto avere = Importo::daEuro(riga.importoAvere);
            if (!dare || !avere) {
                fallita = ErroreArchivio::rifiuto(QStringLiteral("La riga %1 del giornale (conto %2) ha un importo oltre il massimo registrabile "
                                         "(%3): i progressivi non sono stati ricostruiti.")
                              .arg(mc.nome.trimmed(), riga.conto.trimmed(), testoMassimo()));
                return false;
            }
            const auto [mastro, conto] = genitori.value(riga.conto);
            QStringList destinatari{riga.conto};
            if (esiste(voci, mastro, mancanti) && mastro != riga.conto) destinatari << mastro;
            if (esiste(voci, conto, mancanti) && conto != riga.conto && conto != mastro) destinatari << conto;
            for (const QString& d : destinatari) {
                Totali& t = totali[d];
                const auto nuovoDare = t.dare.piu(*dare);
                const auto nuovoAvere = t.avere.piu(*avere);
                if (!nuovoDare || !nuovoAvere) {
                    fallita = ErroreArchivio::rifiuto(
                        QStringLiteral("I progressivi del conto %1 supererebbero l'importo massimo registrabile "
                                       "(%2): i progressivi non sono stati ricostruiti.")
                            .arg(d.trimmed(), testoMassimo()));
                    return false;
                }
                t = {*nuovoDare, *nuovoAvere};
            }
        }
        ++letti;
        if (avanzamento) avanzamento(letti);
        return true;
    });
    if (fallita) return fallita;
    if (letto) return letto;

    // Every entry rewritten once with its rebuilt totals.
    for (auto it = genitori.cbegin(); it != genitori.cend(); ++it) {
        const QString& numero = it.key();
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
    if (auto e = ApriMC()) return e;
    ErroreArchivio esito;
    {
        Transazione t;
        esito = ErroreDi<RecPC>(t.stato(), operazione::Registrazione);
        if (!esito) esito = ricostruisci(avanzamento, vociMancanti);
        if (!esito) esito = ErroreDi<RecPC>(t.commit(), operazione::Registrazione);
    }
    ChiudiMC();
    return esito;
}

}  // namespace plimo
