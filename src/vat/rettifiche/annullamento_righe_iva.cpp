/*
 * Finds the register rows of one registration, with the deferred items of a sales invoice, and
 * deletes them in two steps. ContaDaAnnullare searches in a read transaction and returns the
 * counts with a text of every record found. The caller shows the question and hands the same
 * Trovate to AnnullaRegistrazioneIva, which repeats the search in its own transaction and deletes
 * only if the result is identical. Both steps go through `cerca`, so a change to what matches
 * applies to the count and to the deletion alike.
 */
#include "vat/rettifiche/annullamento_righe_iva.h"

#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/blocchi.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/posting/voci_collegate.h"

#include <QStringList>

namespace plimo {

namespace {

// What matches a registration: the record names of its rows and of its items, and each with every field.
struct Corrispondenze {
    // Names are gathered during the walk and deleted only after it, so no archive is changed while
    // it is being read.
    QStringList righe;
    QStringList voci;
    // Records are appended in the order of the walk, so two searches compare equal only if they
    // meet the same records in the same order.
    QString impronta;
    Trovate conteggio() const { return {static_cast<int>(righe.size()), static_cast<int>(voci.size()), impronta}; }
};

// A record's archive, name and every field in one line of text.
template <class R>
QString rigaImpronta(const QString& nome, const R& record) {
    // The separators stop neighbouring parts from running together: without them "12" followed by
    // "3" would read the same as "1" followed by "23".
    return QLatin1String(R::tag) + u'\x1f' + nome + u'\x1f' + TestoCampi(record) + u'\n';
}

// Walks the whole archive by record name and leaves the choice to `corrisponde`, so it works for
// any register without an index on the number; the cost grows with the archive, not with the rows
// found.
template <class R, class F>
ErroreArchivio righeCorrispondenti(Archivio<R>& archivio, F&& corrisponde, Corrispondenze& c) {
    return archivio.scorri(ChiaveNome, [&](const R& r) {
        if (!corrisponde(r)) return true;
        c.righe << archivio.nome;
        c.impronta += rigaImpronta(archivio.nome, r);
        return true;
    });
}

// The archives are open; in the caller's transaction.
ErroreArchivio cerca(const RegistrazioneDaAnnullare& d, Corrispondenze& c) {
    Sessione& s = sessione();
    // The number is compared as text, padded to five digits: 42 becomes "00042". A number of more
    // than five digits is not cut.
    const QString n = QStringLiteral("%1").arg(d.numero, 5, 10, QLatin1Char('0'));
    const QString reg = d.numeroRegistro;
    // Only the first character of the row's register is compared, so a row of register "1x"
    // matches the typed "1". Receipts below compare the whole field.
    auto primo = [&](const QString& registro) { return registro.left(1) == reg; };
    switch (d.registro) {
    case RegistroIva::Acquisti:
        return righeCorrispondenti(s.ia, [&](const RecIA& r) { return primo(r.registro) && r.protocollo == n; }, c);
    case RegistroIva::Corrispettivi:
        return righeCorrispondenti(s.ic, [&](const RecIC& r) { return r.registro == reg && r.numero == n; }, c);
    case RegistroIva::Vendite: {
        // Sales rows must match the date as well as the number; the other two registers ignore
        // `d.data` in this search.
        if (auto e = righeCorrispondenti(
                s.iv, [&](const RecIV& r) { return primo(r.registro) && r.numeroDocumento == n && r.dataDocumento == d.data; },
                c))
            return e;
        // Register, padded number and date form the key of the deferred items. The walk starts at
        // this key and stops at the first different one, since equal keys lie together in key
        // order.
        const QString chiave = reg + n + DataInChiave(d.data);
        return s.is.scorriDa(RecIS::ChiaveDocumento, chiave, [&](const RecIS& v) {
            if (v.chiaveDocumento != chiave) return false;
            c.voci << s.is.nome;
            c.impronta += rigaImpronta(s.is.nome, v);
            return true;
        });
    }
    // No register means nothing found and no error.
    case RegistroIva::Nessuno: break;
    }
    return {};
}

ErroreArchivio apri(ArchiviInUso& archivi, RegistroIva registro) {
    Sessione& s = sessione();
    switch (registro) {
    case RegistroIva::Acquisti: return archivi.apri(s.ia, ApriIA, ChiudiIA);
    case RegistroIva::Corrispettivi: return archivi.apri(s.ic, ApriIC, ChiudiIC);
    case RegistroIva::Vendite:
        // Sales needs two archives, because `cerca` goes on to the deferred items in `is` after
        // the rows in `iv`.
        if (auto e = archivi.apri(s.iv, ApriIV, ChiudiIV)) return e;
        return archivi.apri(s.is, ApriIS, ChiudiIS);
    case RegistroIva::Nessuno: break;
    }
    return {};
}

// Ties a transaction's status to the record type of the register concerned, so that the error
// refers to its archive; anything but purchases and sales is reported as receipts.
ErroreArchivio esitoTransazione(RegistroIva registro, int stato, int operazione) {
    return registro == RegistroIva::Acquisti  ? ErroreDi<RecIA>(stato, operazione)
           : registro == RegistroIva::Vendite ? ErroreDi<RecIV>(stato, operazione)
                                              : ErroreDi<RecIC>(stato, operazione);
}

}  // namespace

ErroreArchivio ContaDaAnnullare(const RegistrazioneDaAnnullare& d, Trovate& trovate) {
    // Cleared first, so every early return leaves zero counts rather than those of an earlier
    // search.
    trovate = {};
    if (auto e = RifiutoDataScritta(d.data)) return e;
    // Declared before the transaction: locals are destroyed in reverse order, so the transaction
    // ends before this holder goes.
    ArchiviInUso archivi;
    if (auto e = apri(archivi, d.registro)) return e;
    TransazioneLettura lettura;
    if (auto e = esitoTransazione(d.registro, lettura.stato(), operazione::Lettura)) return e;
    Corrispondenze c;
    if (auto e = cerca(d, c)) return e;
    trovate = c.conteggio();
    return {};
}

QString DomandaAnnullamento(const Trovate& t) {
    QString voci;
    if (t.voci == 1)
        voci = QStringLiteral(" E' stata trovata anche una registrazione di Iva ad esigibilità differita. Confermare solo se si è "
                              "sicuri dell'operazione.");
    else if (t.voci > 1)
        voci = QStringLiteral(" Sono state trovate anche n. %1 registrazioni di Iva ad esigibilità differita. Confermare solo se "
                              "si è sicuri dell'operazione.")
                   .arg(t.voci);
    // With no deferred items `voci` is empty and the text runs straight on: for 3 rows, "Sono
    // state trovate n. 3 registrazione/i. Si vogliono annullare?".
    return QStringLiteral("Sono state trovate n. %1 registrazione/i.%2 Si vogliono annullare?").arg(t.righe).arg(voci);
}

ErroreArchivio AnnullaRegistrazioneIva(const RegistrazioneDaAnnullare& d, const Trovate& attese) {
    if (auto e = RifiutoDataScritta(d.data)) return e;
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (auto e = apri(archivi, d.registro)) return e;
    // No record lock: ScriviInOrdine runs the deletion again once a file that another workstation was writing
    // (the register's, or the deferred items' after it) is free, as the saves do.
    return ScriviInOrdine<RecIA>({}, [&]() -> ErroreArchivio {
        // Transaction and search are both inside the lambda, so a repeated run starts from a fresh
        // reading and never from names gathered in the run before.
        Transazione tx;
        if (auto e = esitoTransazione(d.registro, tx.stato(), operazione::Cancellazione)) return e;
        Corrispondenze c;
        if (auto e = cerca(d, c)) return e;
        // Equality of Trovate covers the counts only, so the text is compared too. If one of 2
        // rows has had a field changed, the counts still agree at 2 but `impronta` differs and the
        // deletion is refused.
        if (c.conteggio() != attese || c.impronta != attese.impronta)
            return ErroreArchivio::rifiuto(QStringLiteral("Le registrazioni trovate sono state modificate da un'altra "
                                                          "postazione nel frattempo: non è stato annullato nulla. "
                                                          "Ripetere l'operazione."));
        for (const QString& nome : c.righe) {
            const ErroreArchivio e = d.registro == RegistroIva::Acquisti  ? s.ia.elimina(nome)
                                     : d.registro == RegistroIva::Vendite ? s.iv.elimina(nome)
                                                                          : s.ic.elimina(nome);
            // Leaves before the commit below, as does a failure on the deferred items, so rows and
            // items are committed together or not at all.
            if (e) return e;
        }
        for (const QString& nome : c.voci)
            if (auto e = s.is.elimina(nome)) return e;
        return esitoTransazione(d.registro, tx.commit(), operazione::Cancellazione);
    });
}

}  // namespace plimo
