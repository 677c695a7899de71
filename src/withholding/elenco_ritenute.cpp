/*
 * Lists stored withholding entries by date and deletes single ones. Both public listings run
 * through one walk, `elenco`, which converts the amounts, looks up each description and adds up
 * the total, and which gives back an empty list on a failed read. The cancellation line carries
 * the record name in its last eight characters, from which NomeDaRigaAnnullamento takes it back.
 */
#include "withholding/elenco_ritenute.h"

#include "common/conti/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"
#include "withholding/ritenuta.h"

namespace plimo {

namespace {

ErroreArchivio elenco(const QString& da, const QString& a, ElencoRitenute& e) {
    e = {};
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (auto errore = archivi.apri(s.ra, ApriRA, ChiudiRA)) return errore;
    TransazioneLettura lettura;
    ErroreArchivio fallita;
    const ErroreArchivio letto = s.ra.scorriDa(RecRA::ChiaveData, da, [&](const RecRA& r) {
        // An empty `a` means no end date; otherwise the first later day ends the walk, which runs
        // in date order.
        if (!a.isEmpty() && r.data > a) return false;
        VoceRitenuta v{s.ra.nome, r.data, r.fornitore, {}, r.aliquota, r.causale, {}};
        if ((fallita = ImportiDaArchivio(r, v.importi))) return false;
        // The supplier's description: empty when the chart has no such entry.
        const EsitoRicerca fornitore = s.pc.cerca(ChiaveNome, r.fornitore);
        if ((fallita = fornitore.errore)) return false;
        if (fornitore == Lettura::Trovato) v.descrizione = s.pc.r.descrizione;
        e.totale = e.totale.piu(v.importi.ritenuta).value_or(e.totale);
        e.voci.push_back(std::move(v));
        return true;
    });
    if (fallita || letto) e = {};
    return fallita ? fallita : letto;
}

}  // namespace

ErroreArchivio RitenuteDelPeriodo(const QString& da, const QString& a, ElencoRitenute& e) {
    // Dates written as "yyyymmdd" compare as text in calendar order. A reversed period gives an
    // empty list, not an error.
    if (da > a) {
        e = {};
        return {};
    }
    return elenco(da, a, e);
}

ErroreArchivio RitenuteDalGiorno(const QString& da, ElencoRitenute& e) { return elenco(da, QString(), e); }

QString AliquotaDueDecimali(double aliquota) { return QString::number(aliquota, 'f', 2).replace(u'.', u','); }

QString RaddoppiaEcommerciale(const QString& testo) {
    QString t = testo;
    return t.replace(QStringLiteral("&"), QStringLiteral("&&"));
}

QString RigaAnnullamento(const VoceRitenuta& voce) {
    const QString riga = DataConBarre(ChiaveInData(voce.data)) + u' ' +
                         voce.descrizione.left(30).leftJustified(30) +
                         voce.importi.ritenuta.testo().rightJustified(13) + QString(30, u' ') +
                         voce.nomeRecord;
    // Doubling comes last and may lengthen the line, which is why the name is read from the right
    // end and not from a fixed position.
    return RaddoppiaEcommerciale(riga);
}

QString NomeDaRigaAnnullamento(const QString& riga) { return riga.right(8); }

EsitoRicerca EliminaRitenuta(const QString& nomeRecord) {
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.ra, ApriRA, ChiudiRA)) return {Lettura::Errore, e};
    // Searched first, so that an entry already gone is reported as Assente and not as a failed
    // deletion.
    EsitoRicerca l = s.ra.cerca(ChiaveNome, nomeRecord);
    if (l != Lettura::Trovato) return l;
    if (auto e = s.ra.elimina(nomeRecord)) return {Lettura::Errore, e};
    return l;
}

}  // namespace plimo
