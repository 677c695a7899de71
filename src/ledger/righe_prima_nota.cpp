/*
 * Formats the parts of a journal line as text and keeps running totals that can be lost but not
 * silently wrong. The Aggiungi functions for dates, amounts and texts append to a string the
 * caller owns; their counterparts that return a string start from an empty one and call them.
 */
#include "ledger/righe_prima_nota.h"

#include "common/date.h"
#include "common/importo.h"
#include "common/posting/codici_operazione.h"

namespace plimo {

QString NumeroDocumentoMostrato(const RecMC& riga) {
    namespace op = codice_operazione;
    const QString& t = riga.tipoOperazione;
    if (t == op::FatturaVendita || t == op::NotaCreditoCliente || t == op::Incasso || t == op::Corrispettivi) {
        // A document typed without a number is kept as zeros and shows 0, as a number that does not begin with
        // digits does.
        return QString::number(ValoreNumerico(riga.numeroDocumento));
    }
    return riga.numeroDocumento;
}

QString DataMostrata(const QString& chiave) {
    QString riga;
    AggiungiData(riga, chiave);
    return riga;
}

QString ImportoInColonna(double euro, int larghezza) {
    QString riga;
    AggiungiImporto(riga, euro, larghezza);
    return riga;
}

QString InColonna(const QString& testo, int larghezza) {
    QString riga;
    AggiungiInColonna(riga, testo, larghezza);
    return riga;
}

// An empty total stays empty, so the caller must start from a real zero amount. A `segno` of zero
// or less subtracts.
void AggiungiAlTotale(std::optional<Importo>& totale, double euro, int segno) {
    const auto importo = Importo::daEuro(euro);
    totale = totale && importo ? (segno > 0 ? totale->piu(*importo) : totale->meno(*importo)) : std::nullopt;
}

QString TestoTotale(const std::optional<Importo>& totale) { return totale ? totale->testo() : QString(15, u'*'); }

void AggiungiData(QString& riga, const QString& chiave) {
    const Data d = Data::daChiave(chiave);
    // A key that is no valid date is still shown, cut into its pieces, rather than dropped.
    riga += d.valida() ? d.testo() : DataConBarre(ChiaveInData(chiave));
}

void AggiungiImporto(QString& riga, double euro, int larghezza) {
    if (euro == 0) {
        riga.resize(riga.size() + larghezza, u' ');
        return;
    }
    const auto importo = Importo::daEuro(euro);
    const QString testo = importo ? importo->testo() : QString(larghezza, u'*');
    // With width 14, "1.234,56" gets six blanks before it. A longer text is appended whole, which
    // pushes the following columns right; width 0 means no padding.
    if (testo.size() < larghezza) riga.resize(riga.size() + larghezza - testo.size(), u' ');
    riga += testo;
}

void AggiungiInColonna(QString& riga, QStringView testo, int larghezza) {
    const QStringView t = testo.left(larghezza);
    riga += t;
    riga.resize(riga.size() + larghezza - t.size(), u' ');
}

qint64 ValoreNumerico(const QString& testo) {
    qsizetype i = 0;
    while (i < testo.size() && testo[i] == u' ') ++i;
    qint64 valore = 0;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps to '0' to '9', for
    // which the subtraction below holds. "12/A" gives 12.
    for (; i < testo.size() && testo[i].isDigit() && testo[i].unicode() < 128; ++i) {
        // Stops before a nineteenth significant digit, so the result stays at or below
        // 999999999999999999 and cannot overflow; further digits are ignored.
        if (valore > (Q_INT64_C(999999999999999999) - 9) / 10) break;  // far beyond any document or line number
        valore = valore * 10 + (testo[i].unicode() - u'0');
    }
    return valore;
}

}  // namespace plimo
