/*
 * Builds the card of one party from the chart and the due-date archives. LeggiScheda finds the
 * entry by name, converts its amounts, then has scorriScadenze walk the instalments under its
 * account number; those still of interest become lines through RigaScadenza and add to a total.
 * The card is put together in a local and handed over only at the end, so a failure at any step
 * leaves the caller with none.
 */
#include "parties/scheda_parte.h"

#include "common/conti/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "base/servizi.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"

#include <QUrl>

namespace plimo {

namespace {

QString data(const QString& chiave) { return DataConBarre(ChiaveInData(chiave)); }

// The numeric value of the leading digits of a text ("00012" and "12/A" give 12, "A/12" gives 0).
QString numeroComeNumero(const QString& testo) {
    // The limit is tested before each digit is added, so n stays below 10^12 and cannot overflow
    // however long the text is; an empty text gives "0".
    qint64 n = 0;
    for (const QChar c : testo) {
        if (!c.isDigit() || n > 99'999'999'999LL) break;
        n = n * 10 + c.digitValue();
    }
    return QString::number(n);
}

// Walks the party's instalments of one due-date archive from the first of its account, while they belong to
// it: `tiene` takes each with its amount, which must convert. The failed read otherwise.
template <class R, class F>
ErroreArchivio scorriScadenze(Archivio<R>& a, int chiave, const QString& conto, F&& tiene) {
    // Kept outside the callback, which can only answer false to stop: the end of the account and
    // an amount that does not convert both stop the walk, and this tells them apart.
    ErroreArchivio importo;
    const ErroreArchivio letto = a.scorriDa(chiave, conto, [&](const R& r) {
        if (r.conto != conto) return false;
        Importo i;
        if ((importo = Importo::daArchivio<R>(r.importo, i))) return false;
        tiene(r, i);
        return true;
    });
    return letto ? letto : importo;
}

}  // namespace

QString TestataScadenze(const TipoParte& tipo) {
    return tipo.tipo == TipoConto::Cliente ? QStringLiteral("N. e data fatt.            Importo Scadenza ")
                                           : QStringLiteral(" N. e data fatt.                  Importo   Scadenza ");
}

QString RigaScadenza(const TipoParte& tipo, const QString& numeroFattura, const QString& dataFattura, Importo importo,
                     const QString& dataScadenza) {
    // A sales invoice is stored with its register before the five digits of its number.
    const QString numero = tipo.tipo == TipoConto::Cliente ? numeroComeNumero(numeroFattura.right(5)).leftJustified(7)
                                                           : numeroFattura.leftJustified(16);
    // With ten-character dates a customer line is 7+1+10+1+14+1+10 = 44 characters and a supplier
    // line, with 16 for the number, 53. Padding does not cut, so a longer number pushes the rest
    // to the right.
    return numero + u' ' + data(dataFattura) + u' ' + importo.testo().rightJustified(14) + u' ' +
           data(dataScadenza);
}

QString EmailRiga1(const QString& email) { return email.left(24); }
// Characters 25 to 40; empty when the address has 24 or fewer.
QString EmailRiga2(const QString& email) { return email.mid(24, 16); }

QString IndirizzoMail(const QString& email) {
    // The cut comes before the encoding, so it cannot split a "%3F" in two; "@" is left as it is.
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(email.left(40), "@"));
}

ErroreArchivio LeggiScheda(const TipoParte& tipo, const QString& nome, const QString& oggi,
                           std::optional<SchedaParte>& scheda) {
    scheda.reset();
    auto& s = sessione();
    const EsitoRicerca l = s.pc.cerca(RecPC::ChiaveDescrizione, nome);
    if (l.errore) return l.errore;
    // A name held by an entry of another kind counts as not found: success comes back with
    // `scheda` empty, which the caller must test.
    if (l != Lettura::Trovato || s.pc.r.tipoConto != Lettera(tipo)) {
        servizi().beep();
        return {};
    }
    SchedaParte sc;
    sc.numero = s.pc.nome;
    const RecPC voce = s.pc.r;
    if (auto e = Importo::daArchivio<RecPC>(voce.saldoIniziale, sc.dati.saldoIniziale)) return e;
    if (auto e = Importo::daArchivio<RecPC>(voce.progressivoDare, sc.progressivoDare)) return e;
    if (auto e = Importo::daArchivio<RecPC>(voce.progressivoAvere, sc.progressivoAvere)) return e;
    if (auto e = Importo::daArchivio<RecPC>(voce.saldoFinale, sc.saldoFinale)) return e;
    sc.dati = *LeggiDatiParte(voce);  // its opening balance converted above
    auto aggiungi = [&](QStringList& righe, Importo& totale, const auto& r, Importo importo) {
        righe << RigaScadenza(tipo, r.numeroFattura, r.dataFattura, importo, r.dataScadenza);
        // A sum that cannot be represented leaves the total as it was.
        totale = totale.piu(importo).value_or(totale);
    };
    ArchiviInUso archivi;
    if (tipo.tipo == TipoConto::Cliente) {
        if (auto e = archivi.apri(s.sd, ApriSD, ChiudiSD)) return e;
        if (auto e = scorriScadenze(s.sd, RecSD::ChiaveScadenzaConto, sc.numero, [&](const RecSD& r, Importo i) {
                if (r.dataSaldo.isEmpty()) aggiungi(sc.rimesse, sc.totaleRimesse, r, i);
            }))
            return e;
        if (auto e = archivi.apri(s.st, ApriST, ChiudiST)) return e;
        if (auto e = scorriScadenze(s.st, RecST::ChiaveConto, sc.numero, [&](const RecST& r, Importo i) {
                // Both dates are "yyyymmdd", so comparing the texts compares the days: "20250131"
                // comes before "20250201".
                if (r.dataScadenza >= oggi) aggiungi(sc.ricevute, sc.totaleRicevute, r, i);
            }))
            return e;
    } else {
        if (auto e = archivi.apri(s.sf, ApriSF, ChiudiSF)) return e;
        if (auto e = scorriScadenze(s.sf, RecSF::ChiaveScadenzaConto, sc.numero, [&](const RecSF& r, Importo i) {
                if (r.dataSaldo.isEmpty()) aggiungi(sc.rimesse, sc.totaleRimesse, r, i);
            }))
            return e;
    }
    scheda = std::move(sc);
    return {};
}

}  // namespace plimo
