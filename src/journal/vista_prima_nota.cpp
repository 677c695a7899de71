/*
 * Builds the rows of the journal view from a find on the starting date followed by a walk along
 * the same key. Both steps feed one lambda, which looks up the account, formats the cells and
 * remembers the registration number that decides where blank rows go. A failed account lookup does
 * not stop the list: the first such error is kept and answered only if the journal itself was read
 * without one.
 */
#include "journal/vista_prima_nota.h"

#include "common/conti/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"
#include "ledger/righe_prima_nota.h"

namespace plimo {

namespace {

QString ImportoOVuoto(double euro) { return euro == 0 ? QString() : FormatoImporto(euro); }

}  // namespace

ErroreArchivio CaricaPrimaNota(const QString& da, const QString& a, const QString& codice,
                               std::vector<RigaPrimaNota>& righe) {
    Sessione& s = sessione();
    righe.clear();
    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return e;
    ErroreArchivio erroreConto;
    QString ultima;  // registration of the last row shown

    const auto aggiungi = [&](const RecMC& l) {
        RigaPrimaNota riga;
        const RecMC& linea = l;
        // The journal is opened above, but the chart is not, so it must be open before the call.
        const EsitoRicerca conto = s.pc.cerca(ChiaveNome, linea.conto);
        if (conto == Lettura::Trovato) {
            riga.conto = s.pc.nome;
            riga.celle[5] = s.pc.r.descrizione;
        } else if (!erroreConto) {
            // An account missing from the chart is told as its read's status 1, after the list.
            erroreConto = conto.errore ? conto.errore : ErroreDi<RecPC>(stato::NonTrovato, operazione::Lettura);
        }
        riga.celle[0] = DataConBarre(ChiaveInData(linea.dataRegistrazione));
        riga.celle[1] = NumeroDocumentoMostrato(linea).trimmed();
        riga.celle[2] = DataConBarre(ChiaveInData(linea.dataDocumento));
        // A protocol that is zero or has no leading digits leaves its cell empty.
        if (const qint64 protocollo = ValoreNumerico(linea.protocollo)) riga.celle[3] = QString::number(protocollo);
        riga.celle[4] = linea.descrizione;
        riga.celle[6] = ImportoOVuoto(linea.importoDare);
        riga.celle[7] = ImportoOVuoto(linea.importoAvere);
        righe.push_back(std::move(riga));
        ultima = linea.numeroRegistrazione;
    };
    const auto scelta = [&](const RecMC& l) { return codice.isEmpty() || l.tipoOperazione == codice; };

    ErroreArchivio e;
    {
        TransazioneLettura lettura;
        e = ErroreDi<RecMC>(lettura.stato(), operazione::Lettura);
        if (!e) {
            e = s.mc.trova(RecMC::ChiaveData, da);
            // The end date is tested here too, so a range whose start lies after its end gives no
            // rows.
            if (!e && scelta(s.mc.r) && s.mc.r.dataRegistrazione <= a) aggiungi(s.mc.r);
            // A find without a match is no failure: the walk goes on from there. Any other error
            // skips the walk and is returned.
            if (!e || e.stato == stato::NonTrovato)
                e = s.mc.prosegui(RecMC::ChiaveData, [&](const RecMC& l) {
                    if (l.dataRegistrazione > a) return false;
                    if (!scelta(l)) return true;
                    // `ultima` starts empty, so a list that begins in the walk opens with a blank
                    // row: lines of registrations 1, 1, 2 give blank, 1, 1, blank, 2.
                    if (l.numeroRegistrazione != ultima) righe.emplace_back();
                    aggiungi(l);
                    return true;
                });
        }
    }
    return e ? e : erroreConto;
}

}  // namespace plimo
