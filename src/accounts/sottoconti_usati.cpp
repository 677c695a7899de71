/*
 * Keeps the list of used sottoconti in `ff`, where each record is named by a chart number and
 * holds a use count. Descriptions are not stored there: they are read from `pc` each time, by
 * number for the lists and by description for adding and removing. Each operation opens `ff` and
 * closes it again before returning.
 */
#include "accounts/sottoconti_usati.h"

#include "accounts/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"

namespace plimo {

namespace {

// Every entry of `ff` whose chart entry exists, by chart number: (number, description, count).
template <class F>
void percorri(F&& usa) {
    auto& ff = sessione().ff;
    auto& pc = sessione().pc;
    ApriFF();
    if (!ff.aperto()) return;
    ff.inizio(0);
    while (ff.successivo(0) == 0) {
        // Name and count are copied before the chart is read and the callback runs. The callback
        // must leave `ff` open and its position alone, since the loop continues from there.
        const QString numero = ff.nome;
        const double utilizzi = ff.r.utilizzi;
        if (pc.trova(0, numero) != 0) continue;
        usa(numero, pc.r.descrizione, utilizzi);
    }
    ChiudiFF();
}

}  // namespace

QStringList RigheSottocontiUsati() {
    QStringList righe;
    percorri([&](const QString&, const QString& d, double) { righe << RaddoppiaE(d); });
    return righe;
}

ElencoSottocontiUsati RigheRicercaF() {
    ElencoSottocontiUsati e;
    double massimo = 0;
    percorri([&](const QString& n, const QString& d, double u) {
        // The number follows a 40-character column, so ScegliSottocontoUsato can take it from the
        // last five characters.
        e.righe << RaddoppiaE(d.leftJustified(40, u' ', true) + n);
        // The strict comparison keeps the first of equal counts; when no count is above 0 the
        // preselection keeps its initial value.
        if (u > massimo) {
            massimo = u;
            e.preselezionata = static_cast<int>(e.righe.size()) - 1;
        }
    });
    return e;
}

QString InserisciSottocontoUsato(const QString& descrizione) {
    if (descrizione.isEmpty()) return {};
    auto& pc = sessione().pc;
    if (pc.trova(1, descrizione) != 0) return {};
    const QString numero = pc.nome;
    const QString stored = pc.r.descrizione;
    auto& ff = sessione().ff;
    ApriFF();
    if (!ff.aperto()) return {};
    ff.r2 = RecFF{};
    // Adding a number already in the list replaces its record with a fresh one, so its previous
    // count is not kept.
    ff.put(numero, PutInserisciOSostituisci);
    ControllaStato(operazione::Registrazione, ArchivioFF, 6001);
    // Read before ChiudiFF, so the answer reflects the write and not the close.
    const bool scritto = statoArchivio() == 0;
    ChiudiFF();
    return scritto ? RaddoppiaE(stored) : QString();
}

void EliminaSottocontoUsato(const QString& riga) {
    auto& pc = sessione().pc;
    // The whole line is looked up as a description, so it must come from RigheSottocontiUsati; a
    // RigheRicercaF line also carries the number and would not match.
    if (pc.trova(1, TogliRaddoppio(riga)) != 0) return;
    const QString numero = pc.nome;
    auto& ff = sessione().ff;
    ApriFF();
    if (!ff.aperto()) return;
    ff.elimina(numero);
    ControllaStato(operazione::Cancellazione, ArchivioFF, 6002);
    ChiudiFF();
}

QString ScegliSottocontoUsato(const QString& riga) {
    const QString testo = TogliRaddoppio(riga);
    const QString numero = testo.right(5);
    auto& ff = sessione().ff;
    ApriFF();
    if (ff.aperto()) {
        if (ff.trova(0, numero) == 0) {
            ff.r2 = RecFF{};
            // The count is carried over from the record just read: 4 uses become 5. If `ff` does
            // not open or the number is gone, nothing is counted but the description is still
            // returned.
            ff.r2.utilizzi = ff.r.utilizzi + 1;
            ff.put(numero, PutRiscrivi);
        }
        ChiudiFF();
    }
    return testo.left(30).trimmed();
}

}  // namespace plimo
