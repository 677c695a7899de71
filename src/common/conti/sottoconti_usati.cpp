/*
 * Maintains a list of accounts in `ff`, named by chart number and holding a use count, while the
 * descriptions are looked up in `pc`. Both listing functions go through one walk that joins the
 * two archives and differ in what they do with each entry. The changing functions first get the
 * number, from the chart or from the line itself, and then write or delete in `ff`. A lookup
 * leaves its result in the archive's `r` and `nome`; writes are prepared in `r2`.
 */
#include "common/conti/sottoconti_usati.h"

#include "common/conti/piano_conti.h"
#include "common/conti/regole_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/sessione.h"

namespace plimo {

namespace {

// Every entry of `ff` whose chart entry exists, by chart number: (number, description, count). A read that
// fails stops the list and is answered.
template <class F>
ErroreArchivio percorri(F&& usa) {
    auto& ff = sessione().ff;
    auto& pc = sessione().pc;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(ff, ApriFF, ChiudiFF)) return e;
    ErroreArchivio erroreVoce;
    ErroreArchivio e = ff.scorri(ChiaveNome, [&](const RecFF& r) {
        const QString numero = ff.nome;
        const double utilizzi = r.utilizzi;
        EsitoRicerca l = pc.cerca(ChiaveNome, numero);
        switch (l.lettura) {
        case Lettura::Trovato: usa(numero, pc.r.descrizione, utilizzi); return true;
        case Lettura::Assente: return true;
        case Lettura::Errore: break;
        }
        // The callback can only say whether to go on, so a failed chart lookup is kept here and
        // answered after the walk.
        erroreVoce = std::move(l.errore);
        return false;
    });
    return e ? e : erroreVoce;
}

}  // namespace

ErroreArchivio RigheSottocontiUsati(QStringList& righe) {
    righe.clear();
    return percorri([&](const QString&, const QString& d, double) { righe << RaddoppiaE(d); });
}

ErroreArchivio RigheRicercaF(ElencoSottocontiUsati& e) {
    e = {};
    double massimo = 0;
    return percorri([&](const QString& n, const QString& d, double u) {
        e.righe << RaddoppiaE(d.leftJustified(40, u' ', true) + n);
        if (u > massimo) {
            massimo = u;
            e.preselezionata = static_cast<int>(e.righe.size()) - 1;
        }
    });
}

ErroreArchivio InserisciSottocontoUsato(const QString& descrizione, QString& riga) {
    riga.clear();
    if (descrizione.isEmpty()) return {};
    auto& pc = sessione().pc;
    const EsitoRicerca l = LeggiVocePerDescrizione(descrizione);
    if (l != Lettura::Trovato) return l.errore;
    // Only an entry that takes postings belongs to the list: a mastro or a conto is left out.
    if (!VocePostabile(pc.r.tipoConto)) return {};
    // Number and description are copied while `pc` still stands on the entry found by
    // LeggiVocePerDescrizione.
    const QString numero = pc.nome;
    const QString stored = pc.r.descrizione;
    auto& ff = sessione().ff;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(ff, ApriFF, ChiudiFF)) return e;
    // A fresh record carries no count, so inserting an account already listed starts its count
    // again.
    ff.r2 = RecFF{};
    if (auto e = ff.put(numero, PutInserisciOSostituisci)) return e;
    riga = RaddoppiaE(stored);
    return {};
}

ErroreArchivio EliminaSottocontoUsato(const QString& riga) {
    auto& pc = sessione().pc;
    // A REGFACIL line shows no number, so the chart is searched by description to find the name of
    // the `ff` record.
    const EsitoRicerca l = LeggiVocePerDescrizione(TogliRaddoppio(riga));
    if (l != Lettura::Trovato) return l.errore;
    const QString numero = pc.nome;
    auto& ff = sessione().ff;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(ff, ApriFF, ChiudiFF)) return e;
    return ff.elimina(numero);
}

ErroreArchivio ScegliSottocontoUsato(const QString& riga, QString& descrizione) {
    const QString testo = TogliRaddoppio(riga);
    const QString numero = testo.right(5);
    // Set before `ff` is opened, so the caller has the description even when a later step fails.
    descrizione = testo.left(30).trimmed();
    auto& ff = sessione().ff;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(ff, ApriFF, ChiudiFF)) return e;
    const EsitoRicerca l = ff.cerca(ChiaveNome, numero);
    // An entry that is no longer in `ff` is not created again; the pick just goes uncounted.
    if (l != Lettura::Trovato) return l.errore;
    ff.r2 = RecFF{};
    ff.r2.utilizzi = ff.r.utilizzi + 1;
    return ff.put(numero, PutRiscrivi);
}

}  // namespace plimo
