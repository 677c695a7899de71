/*
 * Flattens a registration's journal lines into one text and later rebuilds it for an exact
 * comparison, so a line added, removed or altered in a listed field shows up as a difference.
 */
#include "journal/impronta_registrazione.h"

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "common/posting/archivi_in_uso.h"

namespace plimo {

ErroreArchivio ImprontaRegistrazione(const QString& numeroRegistrazione, QString& impronta) {
    impronta.clear();
    auto& mc = sessione().mc;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(mc, ApriMC, ChiudiMC)) return e;
    return mc.scorriDa(8, numeroRegistrazione, [&](const RecMC& r) {
        // The scan starts at this number and would run on into later registrations; false ends it
        // there.
        if (r.numeroRegistrazione != numeroRegistrazione) return false;
        // Seventeen digits tell any two doubles apart: with the default six, 12345.67 and 12345.71
        // would both read 12345.7.
        impronta += QStringList{mc.nome, r.dataRegistrazione, r.numeroDocumento, r.dataDocumento, r.protocollo,
                                r.conto, QString::number(r.importoDare, 'g', 17),
                                QString::number(r.importoAvere, 'g', 17), r.descrizione, r.riferimentoPartita,
                                r.tipoOperazione, r.registroIva}
                        .join(u'\x1f') +
                    u'\n';
        return true;
    });
}

ErroreArchivio RegistrazioneInvariata(const QString& numeroRegistrazione, const QString& impronta) {
    QString ora;
    if (auto e = ImprontaRegistrazione(numeroRegistrazione, ora)) return e;
    // A registration deleted meanwhile yields an empty text, which differs from any non-empty
    // `impronta`.
    if (ora == impronta) return {};
    return ErroreArchivio::rifiuto(QStringLiteral("La registrazione è stata modificata o eliminata da un'altra "
                                                  "postazione: chiudere la revisione e riaprirla dalla prima nota"));
}

}  // namespace plimo
