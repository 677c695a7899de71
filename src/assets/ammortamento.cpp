/*
 * Lists the plan rows of one year that await recording or cancellation, then flips their recorded
 * flag in one transaction. The list is read first, and the write finds each asset again by record
 * name and plan row, skipping what has changed meanwhile. Both steps use the session's shared `ba`
 * buffers, so a search replaces the record read before it. The remaining functions check the year
 * and filters and format amounts and rates as text.
 */
#include "assets/ammortamento.h"

#include "archive/apertura_archivi.h"
#include "archive/blocchi.h"
#include "archive/sessione.h"
#include "assets/beni.h"
#include "common/importo.h"
#include "common/posting/archivi_in_uso.h"

#include <QLocale>

namespace plimo {

bool AnnoAmmortamentoValido(int anno) { return anno >= 1940 && anno <= 2100; }

bool PassaFiltri(const RecBA& r, const QString& categoria, const QString& classe) {
    return (categoria.isEmpty() || r.categoria.toUpper() == categoria.toUpper()) &&
           (classe.isEmpty() || r.classe.toUpper() == classe.toUpper());
}

ErroreArchivio RigheAmmortamento(const SelezioneAmmortamento& sel, std::vector<RigaAmmortamento>& righe) {
    righe.clear();
    auto& ba = sessione().ba;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(ba, ApriBA, ChiudiBA)) return e;
    const qint16 cercato = sel.annullamento ? 1 : 0;
    // Keeps the whole walk on one state of the archive.
    TransazioneLettura lettura;
    // Carries a failed conversion out of the callback, which can only answer whether to go on.
    ErroreArchivio fallita;
    if (auto e = ba.scorri(RecBA::ChiaveDescrizione, [&](const RecBA& r) {
            if (r.dismesso != 0 || !PassaFiltri(r, sel.categoria, sel.classe)) return true;
            // ultimaRiga is an index, not a count, so the loop includes it; the limit keeps a
            // larger stored value inside the plan arrays.
            const int ultima = std::min<int>(r.ultimaRiga, RecBA::righePiano - 1);
            for (int i = 0; i <= ultima; ++i) {
                if (r.pianoAnno[i] != sel.anno || r.pianoRegistrato[i] != cercato) continue;
                Importo quota;
                if ((fallita = Importo::daArchivio<RecBA>(r.pianoQuotaTotale[i], quota))) return false;
                righe.push_back({ba.nome, r.descrizione, i, quota});
            }
            return true;
        }))
        return e;
    // One unreadable quota empties the list, so no run starts from part of it.
    if (fallita) righe.clear();
    return fallita;
}

// Normally 45 characters; a description over 31 is not cut either and pushes the amount right.
QString LineaAmmortamento(const RigaAmmortamento& riga) {
    return riga.descrizione.leftJustified(31) + riga.quota.testo().rightJustified(14);
}

ErroreArchivio EseguiAmmortamento(const SelezioneAmmortamento& sel, int& fatte,
                                  const std::function<void(int, int)>& avanzamento) {
    fatte = 0;
    auto& ba = sessione().ba;
    ArchiviInUso archivi;  // open across the list and the write
    if (auto e = archivi.apri(ba, ApriBA, ChiudiBA)) return e;
    std::vector<RigaAmmortamento> righe;
    if (auto e = RigheAmmortamento(sel, righe)) return e;
    const qint16 cercato = sel.annullamento ? 1 : 0;
    int cambiate = 0;
    // No record lock: ScriviInOrdine runs it again when a file stayed busy only for a moment.
    ErroreArchivio esito = ScriviInOrdine<RecBA>({}, [&]() -> ErroreArchivio {
        // Each attempt counts from zero, or a repeated one would add to the rows of the attempt
        // before.
        cambiate = 0;
        Transazione t;
        if (auto e = ErroreDi<RecBA>(t.stato(), operazione::Registrazione)) return e;
        for (std::size_t i = 0; i < righe.size(); ++i) {
            const RigaAmmortamento& riga = righe[i];
            // Called before the row is handled: three rows report 0, 1 and 2 of 3.
            if (avanzamento) avanzamento(static_cast<int>(i), static_cast<int>(righe.size()));
            const EsitoRicerca l = ba.cerca(ChiaveNome, riga.nome);
            if (l.errore) return l.errore;
            // Read again inside the transaction: only a row still as the list saw it changes, only its flag.
            if (l == Lettura::Assente || ba.r.dismesso != 0 || ba.r.pianoRegistrato[riga.riga] != cercato ||
                ba.r.pianoAnno[riga.riga] != sel.anno)
                continue;
            // The whole record is rewritten from r2, so it starts as a copy of the one just read.
            // An asset with two rows in the list is read again for the second, which keeps the
            // first flag.
            CopiaBene(ba.r, ba.r2);
            ba.r2.pianoRegistrato[riga.riga] = sel.annullamento ? 0 : 1;
            if (auto e = ba.put(riga.nome, PutRiscrivi)) return e;
            ++cambiate;
        }
        return ErroreDi<RecBA>(t.commit(), operazione::Registrazione);
    });
    // The caller sees a count only after the commit; on failure it stays 0.
    if (!esito) fatte = cambiate;
    return esito;
}

QString TestoImportoBene(double valore) {
    // An amount that Importo cannot hold is still shown, formatted directly from the double.
    if (const auto i = Importo::daEuro(valore)) return i->testo();
    return QLocale(QLocale::Italian).toString(valore, 'f', 2);
}

QString TestoPercentualeBene(double valore) {
    // QString::number always writes a point and no thousands separators, so swapping the point is
    // enough: 12.5 gives "12.50", then "12,50".
    QString t = QString::number(valore, 'f', 2);
    return t.replace(u'.', u',');
}

}  // namespace plimo
