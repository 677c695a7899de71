/*
 * Reads the counters and print marks of the nine registers, works out which counters a correction
 * changes, and writes those. The three steps are meant to run in that order: ContatoriVariati
 * pairs the value read with the new one, and ScriviContatori uses the former to notice that a
 * counter has moved in between. Keys are a prefix and the register number, so the arrays' index 0
 * is register 1.
 */
#include "reports/contatori/progressivi_contabili.h"

#include "archive/blocchi.h"
#include "archive/rapporto_errori.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "common/controlli/avvisi_stampa.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"

namespace plimo {

namespace {

QString Chiave(const char* prefisso, int registro) { return QLatin1String(prefisso) + QString::number(registro); }

// The record of `chiave`, or an empty one when it does not exist; the failed read otherwise.
ErroreArchivio Leggi(const QString& chiave, RecPR& r) {
    // r is emptied when the key is absent because the caller reuses one record for its whole loop:
    // otherwise a missing "prot4" would show the value read just before it.
    auto& pr = sessione().pr;
    const EsitoRicerca l = pr.cerca(ChiaveNome, chiave);
    r = l == Lettura::Trovato ? pr.r : RecPR{};
    return l.errore;
}

// " 3 " gives the name at index 2, March; text that is no number, or one outside 1-12, gives an
// empty name.
QString NomeMese(const QString& testo) {
    bool ok = false;
    const int mese = testo.trimmed().toInt(&ok);
    return ok && mese >= 1 && mese <= 12 ? nomiMesi().value(mese - 1) : QString();  // "Gennaio" at 0
}

}  // namespace

ErroreArchivio LeggiProgressiviContabili(ProgressiviContabili& p) {
    p = {};
    // The 37 reads (the journal's mark and four keys for each of nine registers) share this
    // transaction. After a failure p keeps what was read before it, so its content counts only
    // when no error comes back.
    TransazioneLettura lettura;
    if (auto e = ErroreDi<RecPR>(lettura.stato(), operazione::Lettura)) return e;
    RecPR r;
    if (auto e = Leggi(QStringLiteral("giornale"), r)) return e;
    if (!r.testo.trimmed().isEmpty()) p.giornale = DataConBarre(ChiaveInData(r.testo.trimmed()));
    for (int n = 1; n <= 9; ++n) {
        if (auto e = Leggi(Chiave("co", n), r)) return e;
        p.corrispettivi[n - 1] = r.valore;
        if (auto e = Leggi(Chiave("prot", n), r)) return e;
        p.protocolli[n - 1] = r.valore;
        if (auto e = Leggi(Chiave("regia", n), r)) return e;
        p.meseAcquisti[n - 1] = NomeMese(r.testo);
        if (auto e = Leggi(Chiave("regiv", n), r)) return e;
        p.meseVendite[n - 1] = NomeMese(r.testo);
    }
    return {};
}

std::vector<VariazioneContatore> ContatoriVariati(const ProgressiviContabili& letti, const ProgressiviContabili& nuovi) {
    // Only the counters are compared: a difference in the months or in the journal's date yields
    // no change to write.
    std::vector<VariazioneContatore> v;
    for (int n = 0; n < 9; ++n)
        if (letti.corrispettivi[n] != nuovi.corrispettivi[n])
            v.push_back({Chiave("co", n + 1), letti.corrispettivi[n], nuovi.corrispettivi[n]});
    for (int n = 0; n < 9; ++n)
        if (letti.protocolli[n] != nuovi.protocolli[n])
            v.push_back({Chiave("prot", n + 1), letti.protocolli[n], nuovi.protocolli[n]});
    return v;
}

EsitoVariazione ScriviContatori(const std::vector<VariazioneContatore>& variazioni) {
    EsitoVariazione esito;
    auto& pr = sessione().pr;
    QStringList eventi;
    // Every counter's lock before the transaction (see ScriviInOrdine).
    std::vector<BloccoPrevisto> blocchi;
    for (const VariazioneContatore& v : variazioni) blocchi.push_back({pr.h, v.chiave});
    esito.errore = ScriviInOrdine<RecPR>(blocchi, [&]() -> ErroreArchivio {
        // Emptying the results first lets this body run again without listing a skipped key or
        // logging a change twice.
        esito.chiaveErrore.clear();
        esito.cambiatiNelFrattempo.clear();
        eventi.clear();
        Transazione tx;
        if (auto e = ErroreDi<RecPR>(tx.stato(), operazione::Registrazione)) return e;
        for (const VariazioneContatore& v : variazioni) {
            // Set before the read and the write, so that an early return leaves the key that
            // failed; it is cleared before the commit, whose failure belongs to no single key.
            esito.chiaveErrore = v.chiave;
            RecPR r;
            if (auto e = Leggi(v.chiave, r)) return e;
            // A counter another registration moved since the opening keeps its value.
            if (r.valore != v.letto) {
                // With 12 read at opening, 10 asked for and 13 now stored, 13 stays and the other
                // changes still go ahead.
                esito.cambiatiNelFrattempo << v.chiave;
                continue;
            }
            // The whole record is copied so that its text survives the change of value.
            pr.r2 = r;
            pr.r2.valore = v.nuovo;
            if (auto e = pr.put(v.chiave, PutInserisciOSostituisci)) return e;
            eventi << QStringLiteral("Variato contatore %1 da %2 a %3").arg(v.chiave).arg(v.letto).arg(v.nuovo);
        }
        esito.chiaveErrore.clear();
        return ErroreDi<RecPR>(tx.commit(), operazione::Registrazione);
    });
    if (esito.errore) {
        if (InUso(esito.errore.stato)) esito.chiaveErrore = DatoInUso();
        // Nothing was written, so naming some keys as skipped would suggest that the others had
        // gone through.
        esito.cambiatiNelFrattempo.clear();
        return esito;
    }
    // Logged after the commit, so a change that was undone leaves no entry.
    for (const QString& evento : eventi) {
        sessione().messaggioLog = evento;
        ScriviLog();
    }
    return esito;
}

bool EsitoVariazione::inUso() const { return InUso(errore.stato); }

}  // namespace plimo
