#include "parties/scheda_parte.h"

#include "common/conti/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/servizi.h"
#include "common/date.h"

#include <QUrl>

namespace plimo {

namespace {

QString data(const QString& chiave) { return DataConBarre(ChiaveInData(chiave)); }

// The numeric value of the leading digits of a text ("00012" and "12/A" give 12, "A/12" gives 0).
QString numeroComeNumero(const QString& testo) {
    qint64 n = 0;
    for (const QChar c : testo) {
        if (!c.isDigit() || n > 99'999'999'999LL) break;
        n = n * 10 + c.digitValue();
    }
    return QString::number(n);
}

// Walks the party's instalments of one due-date archive from the first of its account, while they belong to
// it, keeping those `tiene` accepts. False after a read error (reported).
template <class R, class F>
bool scorriScadenze(Archivio<R>& a, int chiave, const QString& conto, int archivio, F&& tiene) {
    const int s = a.scorriDa(chiave, conto, [&](const R& r) {
        if (r.conto != conto) return false;
        tiene(r);
        return true;
    });
    if (s != stato::Ok) ControllaStato(operazione::Lettura, archivio, 1160);
    return s == stato::Ok;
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
    return numero + u' ' + data(dataFattura) + u' ' + importo.testo().rightJustified(14) + u' ' +
           data(dataScadenza);
}

QString EmailRiga1(const QString& email) { return email.left(24); }
QString EmailRiga2(const QString& email) { return email.mid(24, 16); }

QString IndirizzoMail(const QString& email) {
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(email.left(40), "@"));
}

std::optional<SchedaParte> LeggiScheda(const TipoParte& tipo, const QString& nome, const QString& oggi) {
    auto& s = sessione();
    const Lettura l = s.pc.cerca(RecPC::ChiaveDescrizione, nome);
    if (l == Lettura::Errore) ControllaStato(operazione::Lettura, ArchivioPC, 1160);
    if (l != Lettura::Trovato || s.pc.r.tipoConto != Lettera(tipo)) {
        servizi().beep();
        return std::nullopt;
    }
    SchedaParte sc;
    sc.numero = s.pc.nome;
    sc.voce = s.pc.r;
    auto aggiungi = [&](QStringList& righe, Importo& totale, const auto& r) {
        const Importo importo = Importo::daEuro(r.importo).value_or(Importo{});
        righe << RigaScadenza(tipo, r.numeroFattura, r.dataFattura, importo, r.dataScadenza);
        totale = totale.piu(importo).value_or(totale);
    };
    if (tipo.tipo == TipoConto::Cliente) {
        ApriSD();
        if (s.sd.aperto())
            scorriScadenze(s.sd, RecSD::ChiaveScadenzaConto, sc.numero, ArchivioSD, [&](const RecSD& r) {
                if (r.dataSaldo.isEmpty()) aggiungi(sc.rimesse, sc.totaleRimesse, r);
            });
        ChiudiSD();
        ApriST();
        if (s.st.aperto())
            scorriScadenze(s.st, RecST::ChiaveConto, sc.numero, ArchivioST, [&](const RecST& r) {
                if (r.dataScadenza >= oggi) aggiungi(sc.ricevute, sc.totaleRicevute, r);
            });
        ChiudiST();
    } else {
        ApriSF();
        if (s.sf.aperto())
            scorriScadenze(s.sf, RecSF::ChiaveScadenzaConto, sc.numero, ArchivioSF, [&](const RecSF& r) {
                if (r.dataSaldo.isEmpty()) aggiungi(sc.rimesse, sc.totaleRimesse, r);
            });
        ChiudiSF();
    }
    return sc;
}

}  // namespace plimo
