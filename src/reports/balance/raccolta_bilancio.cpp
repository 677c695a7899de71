/*
 * Collects the amounts of a balance by account, either from the final balances stored in the chart
 * or by summing the journal lines of a period. RaccogliBilancio clears the result and picks one of
 * the two ways. Both gather customers, suppliers and agents on one line each and divide the
 * sub-accounts between the two statements by their natura. Both walk the session's archives, where
 * a cancel from the progress function ends the walk. The journal way sorts its lines by full code
 * at the end, while the other keeps the order in which the chart was walked.
 */
#include "reports/balance/raccolta_bilancio.h"

#include "archive/scorri_campi.h"
#include "archive/sessione.h"
#include "common/conti/regole_conti.h"
#include "common/date.h"
#include "common/importo.h"

#include <QHash>
#include <algorithm>

namespace plimo {

namespace {

// What the collection needs of a chart entry.
struct Classe {
    // False for an account missing from the chart; that answer is cached like the others.
    bool esiste = false;
    QString tipo, natura, codiceCompleto, codiceMastro;
};

// The lines of one statement, found by account.
class Righe {
public:
    explicit Righe(std::vector<RigaBilancio>& righe) : righe_(righe) {}
    // The first amount of an account becomes its line without any sum, so it cannot overflow;
    // later ones are added to it, and their `codice` is ignored.
    ErroreArchivio aggiungi(const QString& conto, const QString& codice, Importo importo) {
        auto it = indice_.constFind(conto);
        if (it != indice_.constEnd()) return SommaBilancio(righe_[*it].importo, importo);
        indice_.insert(conto, int(righe_.size()));
        righe_.push_back({conto, codice, importo});
        return {};
    }
    // The amount of the line of `conto`, a new line (full code `codice`, zero) when it has none yet. Valid
    // until the next new line.
    Importo* riga(const QString& conto, const QString& codice) {
        auto it = indice_.constFind(conto);
        if (it == indice_.constEnd()) {
            it = indice_.insert(conto, int(righe_.size()));
            righe_.push_back({conto, codice, {}});
        }
        return &righe_[size_t(*it)].importo;
    }

private:
    std::vector<RigaBilancio>& righe_;
    // Account to position in righe_. Positions survive the growth of the vector, but not a sort or
    // an insertion ahead of them.
    QHash<QString, int> indice_;
};

EsitoReport raccogliSaldi(RaccoltaBilancio& out, const ProgressoReport& progresso) {
    auto& pc = sessione().pc;
    // These two lines take positions 0 and 1, which the insertion of the agents' line below relies
    // on. Their amounts are the balances of the two conti themselves, not sums over customers and
    // suppliers.
    for (const QString& conto : {ContoClienti, ContoFornitori}) {
        // The two conti must be there: one missing is a failed read (status 1).
        const EsitoRicerca l = pc.cerca(ChiaveNome, conto);
        if (l != Lettura::Trovato)
            return EsitoReport::fallito(l.errore ? l.errore : ErroreDi<RecPC>(stato::NonTrovato, operazione::Lettura));
        Importo saldo;
        if (auto e = Importo::daArchivio<RecPC>(pc.r.saldoFinale, saldo)) return EsitoReport::fallito(e);
        out.patrimoniale.push_back({conto, {}, saldo});
    }
    Importo agenti;
    // Kept apart from the sum, so that the line appears as soon as one agent exists, even if the
    // balances add up to zero.
    bool conAgenti = false;
    qint64 lette = 0;
    bool annullato = false;
    // The callback can only say whether to go on, so a failed conversion or sum is carried out of
    // the walk in this variable.
    ErroreArchivio fallita;
    const ErroreArchivio s = pc.scorri(RecPC::ChiaveCodiceCompleto, [&](const RecPC& r) {
        const bool agente = r.tipoConto == TipoConto::Agente;
        if (agente || r.tipoConto == TipoConto::Sottoconto) {
            Importo saldo;
            if ((fallita = Importo::daArchivio<RecPC>(r.saldoFinale, saldo))) return false;
            if (agente) {
                conAgenti = true;
                if ((fallita = SommaBilancio(agenti, saldo))) return false;
            } else {
                const RigaBilancio riga{pc.nome, {}, saldo};
                // Saves the layout a second read of the chart. An account whose natura is neither
                // of the two below is recorded here but enters no statement.
                out.voci.insert(pc.nome, {r.descrizione, r.codiceConto});
                if (r.natura == NaturaConto::Patrimoniale) out.patrimoniale.push_back(riga);
                else if (r.natura == NaturaConto::Economico) out.economico.push_back(riga);
            }
        }
        // Counts every entry walked, including the kinds that add nothing to the balance.
        annullato = !Prosegui(progresso, ++lette);
        return !annullato;
    });
    // Looked at before the walk's own status, because this failure arose inside the callback.
    if (fallita) return EsitoReport::fallito(fallita);
    if (s) return EsitoReport::fallito(s);
    if (annullato) return EsitoReport::annullato();
    // Third place, after customers and suppliers. The position exists for certain, since a missing
    // conto has already ended the method.
    if (conAgenti) out.patrimoniale.insert(out.patrimoniale.begin() + 2, {ContoAgenti, {}, agenti});
    return EsitoReport::pronto();
}

// Walks the journal by account and date and adds debit less credit to the line each account
// belongs to. Here the customers' and suppliers' lines are built from the movements of the single
// parties, and the two lines exist from the start even if nothing is posted to them.
EsitoReport raccogliMovimenti(const RichiestaBilancio& q, RaccoltaBilancio& out, const ProgressoReport& progresso) {
    auto& pc = sessione().pc;
    auto& mc = sessione().mc;
    Righe patrimoniale(out.patrimoniale), economico(out.economico);
    (void)patrimoniale.aggiungi(ContoClienti, QStringLiteral("000010000500000"), {});  // new lines: no sum
    (void)patrimoniale.aggiungi(ContoFornitori, QStringLiteral("000020000600000"), {});
    QHash<QString, Classe> classi;
    // Only the last four characters count; text that is not a number gives 0.
    const int anno = q.anno.right(4).toInt();
    ErroreArchivio errore;
    qint64 lette = 0;
    bool annullato = false;

    RecPC voce;  // the fields of a chart entry the collection and the layout use
    // The class of an account into `c`, read once: a copy, since a later find may move the entries of `classi`.
    auto classe = [&](const QString& conto, Classe& c) -> bool {
        auto it = classi.constFind(conto);
        if (it != classi.constEnd()) {
            c = *it;
            return true;
        }
        c = {};
        // Only the fields listed are asked for, so using another field of `voce` means adding it
        // here.
        const EsitoRicerca l = CercaCampi<&RecPC::tipoConto, &RecPC::natura, &RecPC::codiceCompleto,
                                          &RecPC::codiceMastro, &RecPC::descrizione, &RecPC::codiceConto>(
            pc, voce, ChiaveNome, conto);
        switch (l.lettura) {
        case Lettura::Errore: errore = l.errore; return false;
        case Lettura::Assente: break;
        case Lettura::Trovato:
            c = {true, voce.tipoConto, voce.natura, voce.codiceCompleto, voce.codiceMastro};
            out.voci.insert(conto, {voce.descrizione, voce.codiceConto});
            break;
        }
        classi.insert(conto, c);
        return true;
    };
    // The full code of the agents' line: that of the conto "00007" when the chart has it, otherwise the
    // agents' own mastro with the conto "00007".
    auto codiceAgenti = [&](const Classe& agente, QString& codice) -> bool {
        Classe c;
        if (!classe(ContoAgenti, c)) return false;
        // Without an entry or a mastro the code becomes "00002" + "00007" + "00000", that is
        // "000020000700000", which sorts just after the suppliers' "000020000600000".
        if (c.esiste) codice = c.codiceCompleto;
        else codice = (agente.codiceMastro.isEmpty() ? QStringLiteral("00002") : agente.codiceMastro) + ContoAgenti +
                      QStringLiteral("00000");
        return true;
    };
    // The line an account's amounts go to, found at its first line in the period and kept while the walk
    // stays on that account (the lines come by account): nullptr for an account that has no line.
    QString contoCorrente;
    // Needed because contoCorrente starts empty: without the flag, a first journal line with an
    // empty account would look already resolved.
    bool conContoCorrente = false;
    // Points into a vector that may move when it grows. It stays valid because, during the walk,
    // lines are added only in trovaDestinazione, which sets it again.
    Importo* destinazione = nullptr;
    auto trovaDestinazione = [&](const QString& conto) -> bool {
        Classe c;
        if (!classe(conto, c)) return false;
        // Stays null for an entry of another kind or natura: its journal lines are still read and
        // their amounts checked, but they are added nowhere.
        destinazione = nullptr;
        if (!c.esiste) {
            if (!out.contiInesistenti.contains(conto)) out.contiInesistenti << conto;
            // A missing account still counts, on the balance sheet; having no code, its line goes
            // to the end when sorted.
            destinazione = patrimoniale.riga(conto, {});
        } else if (c.tipo == TipoConto::Cliente) {
            // The empty code has no effect, since this line was created at the start with its own.
            destinazione = patrimoniale.riga(ContoClienti, {});
        } else if (c.tipo == TipoConto::Fornitore) {
            destinazione = patrimoniale.riga(ContoFornitori, {});
        } else if (c.tipo == TipoConto::Agente) {
            QString codice;
            if (!codiceAgenti(c, codice)) return false;
            destinazione = patrimoniale.riga(ContoAgenti, codice);
        } else if (c.tipo == TipoConto::Sottoconto) {
            if (c.natura == NaturaConto::Patrimoniale) destinazione = patrimoniale.riga(conto, c.codiceCompleto);
            else if (c.natura == NaturaConto::Economico) destinazione = economico.riga(conto, c.codiceCompleto);
        }
        contoCorrente = conto;
        conContoCorrente = true;
        return true;
    };

    RecMC riga;
    const ErroreArchivio s =
        ScorriCampi<&RecMC::dataRegistrazione, &RecMC::conto, &RecMC::importoDare, &RecMC::importoAvere>(
            mc, riga, RecMC::ChiaveContoData, [&](const RecMC& m) {
                annullato = !Prosegui(progresso, ++lette);
                if (annullato) return false;
                const QString& data = m.dataRegistrazione;
                // Dates are compared as text, both ends included, so `da` and `a` must have the
                // same form as the stored key. The year is a further limit: a period from December
                // to January keeps only the days that fall in `anno`.
                if (data < q.da || data > q.a || Data::daChiave(data).anno() != anno) return true;
                // Comes after the date test, so an account with no movement in the period gets no
                // line and is not reported as missing.
                if ((!conContoCorrente || m.conto != contoCorrente) && !trovaDestinazione(m.conto)) return false;
                Importo importo, avere;
                if ((errore = Importo::daArchivio<RecMC>(m.importoDare, importo))) return false;
                if ((errore = Importo::daArchivio<RecMC>(m.importoAvere, avere))) return false;
                // Debit 100 and credit 130 give -30, a credit amount.
                if ((errore = SommaBilancio(importo, avere, -1))) return false;
                if (destinazione) errore = SommaBilancio(*destinazione, importo);
                // The earlier checks left `errore` empty, so with no destination the walk simply
                // goes on.
                return !errore;
            });
    if (errore) return EsitoReport::fallito(errore);
    if (s) return EsitoReport::fallito(s);
    if (annullato) return EsitoReport::annullato();
    // Sorting must wait until the walk is over, as it would upset the positions and the pointer
    // used to reach the lines.
    OrdinaRighe(out.patrimoniale);
    OrdinaRighe(out.economico);
    return EsitoReport::pronto();
}

}  // namespace

ErroreArchivio BilancioOltreIlMassimo(Dove dove) {
    return ErroreArchivio::rifiuto(
        QStringLiteral("Un totale del bilancio supera l'importo massimo gestito (%1): il bilancio non può essere "
                       "calcolato.")
            .arg(Importo::daCentesimi(Importo::MassimoCentesimi).testo()),
        dove);
}

ErroreArchivio SommaBilancio(Importo& a, Importo b, int segno, Dove dove) {
    // Only the sign of `segno` matters: below 0 subtracts, anything else adds. On overflow `a`
    // keeps its old value.
    const std::optional<Importo> s = segno < 0 ? a.meno(b) : a.piu(b);
    if (!s) return BilancioOltreIlMassimo(dove);
    a = *s;
    return {};
}

void OrdinaRighe(std::vector<RigaBilancio>& righe) {
    // Lines without a code go last and, the sort being stable, keep the order in which they were
    // added: codes "", "B", "A" become "A", "B", "". Two empty codes must compare as false both
    // ways, or the ordering would be invalid.
    std::stable_sort(righe.begin(), righe.end(), [](const RigaBilancio& x, const RigaBilancio& y) {
        if (x.codiceCompleto.isEmpty()) return false;
        if (y.codiceCompleto.isEmpty()) return true;
        return x.codiceCompleto < y.codiceCompleto;
    });
}

EsitoReport RaccogliBilancio(const RichiestaBilancio& richiesta, RaccoltaBilancio& raccolta,
                             const ProgressoReport& progresso) {
    // Cleared first, so a result object used again carries nothing over from an earlier run.
    raccolta = RaccoltaBilancio{};
    return richiesta.fonte == FonteBilancio::Movimenti ? raccogliMovimenti(richiesta, raccolta, progresso)
                                                       : raccogliSaldi(raccolta, progresso);
}

}  // namespace plimo
