/*
 * Fingerprints a journal registration as comparable text plus a list of its due dates and items,
 * and later tells whether it still matches. The check takes a second fingerprint with the same
 * function, so both sides are built alike. Lines and register rows are compared first, as whole
 * texts; if they match, due dates and items are paired record by record and each difference is put
 * into words for the refusal.
 */
#include "common/posting/impronta_registrazione.h"

#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/importo.h"
#include "common/posting/codici_operazione.h"
#include "common/posting/eliminazione.h"

#include <QStringList>
#include <algorithm>

namespace plimo {

namespace {

// A key that is no valid date is shown as stored, so the refusal still names something.
QString data(const QString& chiave) {
    const Data d = Data::daChiave(chiave);
    return d.valida() ? d.testo() : chiave;
}

QString importo(double euro) {
    const auto i = Importo::daEuro(euro);
    return i ? i->testo() : QString::number(euro, 'f', 2);
}

// A due date or item as the refusal names it, with what happened to it.
QString nomeVoce(const Impronta& impronta, const VoceCollegata& v, const QString& accaduto) {
    const QString voce = v.ivaDifferita ? QStringLiteral("iva differita di %1").arg(importo(v.importo))
                                        : QStringLiteral("scadenza del %1 di %2").arg(data(v.dataScadenza), importo(v.importo));
    QString documento = impronta.documento;
    if (!documento.isEmpty()) documento[0] = documento[0].toUpper();
    // The three-argument arg fills all places in one pass, so a "%2" inside a document number is
    // not taken for a place.
    return QStringLiteral("%1: %2, %3").arg(documento, voce, accaduto);
}

QString chiusa(const VoceCollegata& v) {
    const QString come = !v.ivaDifferita           ? QStringLiteral("saldata")
                         : v.archivio == QLatin1String("if") ? QStringLiteral("pagata")
                                                             : QStringLiteral("incassata");
    return QStringLiteral("%1 il %2").arg(come, data(v.chiusura));
}

}  // namespace

ErroreArchivio ImprontaRegistrazione(const QString& numeroRegistrazione, Impronta& impronta) {
    impronta = Impronta{};
    auto& mc = sessione().mc;
    ArchiviInUso archivi;
    if (auto e = ApriArchiviEliminazione(numeroRegistrazione, archivi)) return e;
    RecMC prima;
    const ErroreArchivio letta = mc.scorriDa(8, numeroRegistrazione, [&](const RecMC& r) {
        // The scan goes on past the number sought; the first line of another registration ends it.
        if (r.numeroRegistrazione != numeroRegistrazione) return false;
        if (impronta.righe.isEmpty()) prima = r;
        // Seventeen significant digits tell different stored amounts apart, and the separators
        // keep "ab" + "c" from reading like "a" + "bc". The record name is included, so a line
        // rewritten under another name counts as a change.
        impronta.righe += QStringList{mc.nome, r.dataRegistrazione, r.numeroDocumento, r.dataDocumento, r.protocollo,
                                      r.conto, QString::number(r.importoDare, 'g', 17),
                                      QString::number(r.importoAvere, 'g', 17), r.descrizione, r.riferimentoPartita,
                                      r.tipoOperazione, r.registroIva}
                              .join(u'\x1f') +
                          u'\n';
        return true;
    });
    // Finding no lines is not a failure: the read's success is returned and the fingerprint stays
    // empty.
    if (letta || impronta.righe.isEmpty()) return letta;
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    impronta.notaCredito = op && op->notaCredito;
    // A number stored as "000007" is shown as 7; one like "7/A" does not convert and is shown
    // trimmed.
    bool numerico = false;
    const qlonglong numero = prima.numeroDocumento.trimmed().toLongLong(&numerico);
    impronta.documento = QStringLiteral("%1 %2 del %3")
                             .arg(impronta.notaCredito ? QStringLiteral("nota di credito") : QStringLiteral("fattura"),
                                  numerico ? QString::number(numero) : prima.numeroDocumento.trimmed(),
                                  data(prima.dataDocumento));
    if (auto e = RigheRegistroCollegate(prima, impronta.righeIva)) return e;
    if (auto e = RigheRegistroLasciate(prima, impronta.righeLasciate)) return e;
    return VociCollegate(prima, impronta.voci);
}

ErroreArchivio RegistrazioneInvariata(const QString& numeroRegistrazione, const Impronta& impronta) {
    Impronta ora;
    if (auto e = ImprontaRegistrazione(numeroRegistrazione, ora)) return e;
    // Stops before the due dates: with the journal lines gone the new fingerprint has no items,
    // and each old one would be listed as removed.
    if (ora.righe != impronta.righe || ora.righeIva != impronta.righeIva)
        return ErroreArchivio::rifiuto(TestoRegistrazioneCambiata());
    auto stessa = [](const VoceCollegata& v) {
        return [&v](const VoceCollegata& w) { return w.archivio == v.archivio && w.nome == v.nome; };
    };
    QStringList dettagli;
    bool chiuse = false;  // a due date settled, an item collected or paid
    // Naming a settlement also raises the flag that picks the heading of the refusal.
    auto chiusaIl = [&](const VoceCollegata& v) {
        chiuse = true;
        return chiusa(v);
    };
    // Only its own due dates and items block it once settled; one of its document it does not take only
    // tells a change.
    // A settled one the user agreed to remove, still as it was read.
    auto daTogliere = [&](const VoceCollegata& v) {
        return std::any_of(impronta.saldateDaTogliere.begin(), impronta.saldateDaTogliere.end(),
                           [&](const VoceCollegata& t) { return stessa(v)(t) && t.campi == v.campi; });
    };
    // Settlement is tested before changed fields, so it is named with its date and not as a mere
    // change. It refuses even when the first fingerprint already held it, unless its removal was
    // agreed; an agreed one still goes through the field comparison.
    for (const VoceCollegata& v : impronta.voci) {
        const auto letta = std::find_if(ora.voci.begin(), ora.voci.end(), stessa(v));
        if (letta == ora.voci.end()) dettagli << nomeVoce(impronta, v, QStringLiteral("modificata o eliminata nel frattempo"));
        else if (letta->sua && !letta->chiusura.isEmpty() && !daTogliere(*letta))
            dettagli << nomeVoce(impronta, *letta, chiusaIl(*letta));
        else if (letta->campi != v.campi || letta->sua != v.sua)
            dettagli << nomeVoce(impronta, *letta, QStringLiteral("modificata nel frattempo"));
    }
    // The opposite direction: a due date rewritten under a new name gives two details, the old one
    // as removed and the new one as added.
    for (const VoceCollegata& v : ora.voci)
        if (std::none_of(impronta.voci.begin(), impronta.voci.end(), stessa(v)))
            dettagli << nomeVoce(impronta, v,
                                 v.sua && !v.chiusura.isEmpty() ? chiusaIl(v) : QStringLiteral("registrata nel frattempo"));
    if (dettagli.isEmpty()) return {};
    const QString testo = chiuse ? TestoVociChiuse(impronta.notaCredito) : TestoRegistrazioneCambiata();
    return ErroreArchivio::rifiuto(testo + u'\n' + dettagli.join(u'\n'));
}

QString TestoRegistrazioneCambiata() {
    return QStringLiteral("La registrazione è stata modificata o eliminata da un'altra postazione: chiudere la "
                          "revisione e riaprirla dalla prima nota");
}

}  // namespace plimo
