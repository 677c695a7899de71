/*
 * Lists one party's journal lines by open-item reference and rewrites that reference on chosen
 * lines. A description is first resolved to an account number, that number selects the lines, and
 * the record names carried by the listed rows are what the two rewriting calls take. Both rewrites
 * share one loop and differ only in the function that supplies the new reference.
 */
#include "journal/riferimento_partite.h"

#include "journal/giornale_aperto.h"
#include "archive/sessione.h"
#include "common/conti/regole_conti.h"
#include "ledger/righe_prima_nota.h"

#include <optional>

namespace plimo {

namespace {

QString testoRiga(const RecMC& r) {
    return InColonna(NumeroDocumentoMostrato(r), 17) + u' ' + DataMostrata(r.dataDocumento) + u' ' +
                    r.descrizione.leftJustified(36, u' ') + ImportoInColonna(r.importoDare, 14) +
                    ImportoInColonna(r.importoAvere, 14);
}

// Rewrites the reference of the lines `righe` in one transaction: `nuovo` gives the new reference of a line
// (and may read the first one's).
template <class F>
ErroreArchivio riscrivi(const QStringList& righe, F&& nuovo) {
    return ConGiornaleAperto([&]() -> ErroreArchivio {
        auto& mc = sessione().mc;
        Transazione t;
        if (auto e = ErroreDi<RecMC>(t.stato(), operazione::Lettura)) return e;
        for (const QString& nome : righe) {
            const EsitoRicerca l = mc.cerca(ChiaveNome, nome);
            if (l.errore) return l.errore;
            if (l == Lettura::Assente) continue;  // gone meanwhile
            // The whole record is copied before the change, so only the reference differs, and
            // mc.r stays as read while nuovo looks at it.
            mc.r2 = mc.r;
            mc.r2.riferimentoPartita = nuovo(mc.r);
            if (auto e = mc.put(nome, PutRiscrivi)) return e;
        }
        return ErroreDi<RecMC>(t.commit(), operazione::Registrazione);
    });
}

}  // namespace

ErroreArchivio TrovaParteRiferimento(const QString& descrizione, QString& conto) {
    conto.clear();
    auto& pc = sessione().pc;
    const EsitoRicerca l = pc.cerca(RecPC::ChiaveDescrizione, descrizione);
    if (l.errore) return l.errore;
    if (l == Lettura::Assente) return {};
    const QString& tipo = pc.r.tipoConto;
    if (tipo != TipoConto::Cliente && tipo != TipoConto::Fornitore && tipo != TipoConto::Agente) return {};
    conto = pc.nome;
    return {};
}

ErroreArchivio ElencoPartite(const QString& conto, QList<RigaElencoGiornale>& righe) {
    righe.clear();
    // An empty account is a prefix of every reference, so the prefix test below would never end
    // the walk.
    if (conto.isEmpty()) return {};
    const ErroreArchivio errore = ConGiornaleAperto([&]() -> ErroreArchivio {
        auto& mc = sessione().mc;
        std::optional<QString> precedente;
        TransazioneLettura lettura;
        if (auto e = ErroreDi<RecMC>(lettura.stato(), operazione::Lettura)) return e;
        return mc.scorriDa(RecMC::ChiaveRiferimentoPartita, conto, [&](const RecMC& r) {
            // The walk follows reference order, so the first one without the prefix ends it; a
            // line of another account under the prefix is only passed over.
            if (!r.riferimentoPartita.startsWith(conto, Qt::CaseInsensitive)) return false;
            if (r.conto != conto) return true;
            if (precedente != r.riferimentoPartita) {
                // The separator has an empty record name, which tells it from a journal line.
                righe.push_back({QStringLiteral(" "), QString()});
                precedente = r.riferimentoPartita;
            }
            righe.push_back({testoRiga(r), mc.nome});
            return true;
        });
    });
    if (errore) righe.clear();
    return errore;
}

ErroreArchivio RaggruppaPartite(const QStringList& righe) {
    std::optional<QString> riferimento;
    return riscrivi(righe, [&](const RecMC& r) {
        // Runs only for lines that were found, so the first call fixes the reference: A, B, C all
        // become A, or B if the first line is gone.
        if (!riferimento) riferimento = r.riferimentoPartita;
        return *riferimento;
    });
}

ErroreArchivio EliminaRiferimenti(const QStringList& righe) {
    return riscrivi(righe, [](const RecMC&) { return QString(); });
}

}  // namespace plimo
