/*
 * Turns collected account lines into the two sides of each statement. CompilaBilancio runs the
 * collection and then ComponiProspetto twice, stopping at the first outcome that is not Pronto.
 * ComponiProspetto adds up the totals, then walks the lines once for debit and once for credit,
 * putting in a heading when the conto changes. Names come from the collection where it has them,
 * otherwise from the chart through a cache. ChiusuraDelLato derives the closing rows from the two
 * totals alone.
 */
#include "reports/balance/prospetto_bilancio.h"

#include "archive/sessione.h"

#include <QHash>

namespace plimo {

namespace {

// codiceConto empty: an account missing from the chart, under no heading.
using Voce = VoceConto;

// The chart entries read for one statement, after those the collection read.
class Descrizioni {
public:
    // Only a reference is kept, so `raccolte` must outlive this object.
    explicit Descrizioni(const QHash<QString, Voce>& raccolte) : raccolte_(raccolte) {}
    // nullopt after a read error, whose value is in `errore`.
    std::optional<Voce> voce(const QString& conto, ErroreArchivio& errore) {
        auto it = raccolte_.constFind(conto);
        if (it != raccolte_.constEnd()) return *it;
        it = lette_.constFind(conto);
        if (it != lette_.constEnd()) return *it;
        auto& pc = sessione().pc;
        Voce v;
        const EsitoRicerca l = pc.cerca(ChiaveNome, conto);
        switch (l.lettura) {
        case Lettura::Errore: errore = l.errore; return std::nullopt;
        case Lettura::Trovato: v = {pc.r.descrizione, pc.r.codiceConto}; break;
        case Lettura::Assente:
            // The agents' conto is reserved and may be missing: its line still has a name.
            if (conto == ContoAgenti) v = {QStringLiteral("Agenti"), ContoAgenti};
            else v = {DescrizioneContoInesistente(conto), {}};
            break;
        }
        // Missing accounts are remembered too, so the chart is asked once per account; a read
        // error returns earlier and is not kept.
        lette_.insert(conto, v);
        return v;
    }

private:
    const QHash<QString, Voce>& raccolte_;
    QHash<QString, Voce> lette_;
};

}  // namespace

QString DescrizioneContoInesistente(const QString& conto) {
    return QStringLiteral("Conto %1 inesistente").arg(conto);
}

// Example: debit 1000 and credit 800 give a result of 200. On the balance sheet the liabilities
// show a profit of 200, on the profit and loss the revenues show a loss of 200; either way both
// sides close at 1000.
ChiusuraLato ChiusuraDelLato(const ProspettoBilancio& p, TipoProspetto tipo, bool positivo) {
    const Importo r = p.risultato();
    const bool patrimoniale = tipo == TipoProspetto::Patrimoniale;
    const QString perdita = QStringLiteral("Perdita d'esercizio"), utile = QStringLiteral("Utile d'esercizio");
    if (positivo) {
        if (r < Importo{}) return {patrimoniale ? perdita : utile, r.opposto(), p.totaleNegativo};
        return {{}, {}, p.totalePositivo};
    }
    if (r > Importo{}) return {patrimoniale ? utile : perdita, r, p.totalePositivo};
    return {{}, {}, p.totaleNegativo};
}

EsitoReport ComponiProspetto(const std::vector<RigaBilancio>& righe, TipoProspetto tipo, ProspettoBilancio& p,
                             const QHash<QString, VoceConto>& voci) {
    p = ProspettoBilancio{};
    for (const RigaBilancio& r : righe) {
        const bool dare = r.importo > Importo{};
        // Credit amounts are negative and get subtracted, so a line of -300 raises the credit
        // total by 300. A zero line also takes this branch and changes nothing.
        if (auto e = SommaBilancio(dare ? p.totalePositivo : p.totaleNegativo, r.importo, dare ? 1 : -1))
            return EsitoReport::fallito(e);
    }
    Descrizioni descrizioni(voci);
    ErroreArchivio errore;
    for (const bool positivo : {true, false}) {
        // From here `voci` is the side being filled and hides the parameter of the same name,
        // which `descrizioni` already refers to.
        auto& voci = positivo ? p.positivo : p.negativo;
        QString contoCorrente;  // empty: no heading yet on this side
        for (const RigaBilancio& r : righe) {
            if (r.importo == Importo{} || (r.importo > Importo{}) != positivo) continue;
            const auto voce = descrizioni.voce(r.conto, errore);
            if (!voce) return EsitoReport::fallito(errore);
            // An account without a conto gets its line but no heading, and leaves contoCorrente
            // alone, so the next account of the same conto does not repeat the title.
            if (!voce->codiceConto.isEmpty() && voce->codiceConto != contoCorrente) {
                // Has to be taken before contoCorrente is overwritten on the next line.
                const bool primo = contoCorrente.isEmpty();
                contoCorrente = voce->codiceConto;
                const bool senzaTitolo = primo && tipo == TipoProspetto::Patrimoniale &&
                                         (contoCorrente == ContoClienti || contoCorrente == ContoFornitori ||
                                          contoCorrente == ContoAgenti);
                // contoCorrente has already moved on, so when the title is left out the later
                // lines of that conto get none either.
                if (!senzaTitolo) {
                    const auto titolo = descrizioni.voce(contoCorrente, errore);
                    if (!titolo) return EsitoReport::fallito(errore);
                    voci.push_back({true, titolo->descrizione, contoCorrente, {}, {}, {}});
                }
            }
            voci.push_back({false, voce->descrizione, r.conto, positivo ? r.importo : r.importo.opposto(), {}, {}});
        }
    }
    return EsitoReport::pronto();
}

EsitoReport CompilaBilancio(const RichiestaBilancio& richiesta, BilancioCompilato& bilancio,
                            const ProgressoReport& progresso) {
    bilancio = BilancioCompilato{};
    RaccoltaBilancio raccolta;
    EsitoReport e = RaccogliBilancio(richiesta, raccolta, progresso);
    if (e.tipo != EsitoReport::Tipo::Pronto) return e;
    // Copied before the layout, so the list is filled even if a statement then fails.
    bilancio.contiInesistenti = raccolta.contiInesistenti;
    e = ComponiProspetto(raccolta.patrimoniale, TipoProspetto::Patrimoniale, bilancio.patrimoniale, raccolta.voci);
    if (e.tipo != EsitoReport::Tipo::Pronto) return e;
    return ComponiProspetto(raccolta.economico, TipoProspetto::Economico, bilancio.economico, raccolta.voci);
}

}  // namespace plimo
