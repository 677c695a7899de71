/*
 * Fills a list of customers or suppliers in one scan of the chart by name, and lays an entry out
 * as a row of texts under fixed headings.
 */
#include "office/rubrica.h"

#include "archive/archivio.h"
#include "archive/records/rec_pc.h"
#include "archive/sessione.h"

namespace plimo {

ErroreArchivio ElencoRubrica(bool clienti, bool soloConTelefono, QList<VoceRubrica>& voci) {
    voci.clear();
    const QString tipo = clienti ? QStringLiteral("c") : QStringLiteral("f");
    auto& pc = sessione().pc;
    return pc.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& r) {
        if (r.tipoConto != tipo) return true;
        // A party is dropped only when both numbers are blank: one with just a mobile stays, and a
        // number made of spaces counts as none.
        if (soloConTelefono && r.telefono.trimmed().isEmpty() && r.cellulare.trimmed().isEmpty()) return true;
        voci.push_back({r.descrizione, r.telefono, r.cellulare, r.citta, r.indirizzo, r.fax, r.email, pc.nome});
        return true;
    });
}

QStringList IntestazioniRubrica() {
    return {QStringLiteral("Nominativo"), QStringLiteral("Tel."), QStringLiteral("Cell."), QStringLiteral("Città"),
            QStringLiteral("Indirizzo"), QStringLiteral("Fax")};
}

// Must keep the order of IntestazioniRubrica; the e-mail and the account have no column.
QStringList CelleRubrica(const VoceRubrica& v) {
    return {v.nominativo, v.telefono, v.cellulare, v.citta, v.indirizzo, v.fax};
}

}  // namespace plimo
