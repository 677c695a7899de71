/*
 * Turns the stored fields of a journal line into fixed-width text for lists and prints. The number
 * parser also serves the document number, so both follow the same rule on blanks and trailing
 * characters.
 */
#include "journal/righe_prima_nota.h"

#include "common/date.h"
#include "common/importo.h"
#include "common/posting/codici_operazione.h"

namespace plimo {

QString NumeroDocumentoMostrato(const RecMC& riga) {
    using namespace codice_operazione;
    // For these types only the leading digits count: "000123" is shown as 123. Other types keep
    // the number as stored.
    const QString& t = riga.tipoOperazione;
    if (t == FatturaVendita || t == NotaCreditoCliente || t == Incasso || t == Corrispettivi)
        return QString::number(ValoreNumerico(riga.numeroDocumento));
    return riga.numeroDocumento;
}

QString DataMostrata(const QString& chiave) { return DataConBarre(ChiaveInData(chiave)); }

QString ImportoInColonna(double euro, int larghezza) {
    if (euro == 0) return QString(larghezza, u' ');
    // An amount that Importo cannot hold fills the column with asterisks instead of showing a
    // wrong figure.
    const auto importo = Importo::daEuro(euro);
    return (importo ? importo->testo() : QString(larghezza, u'*')).rightJustified(larghezza, u' ');
}

QString InColonna(const QString& testo, int larghezza) { return testo.left(larghezza).leftJustified(larghezza, u' '); }

qint64 ValoreNumerico(const QString& testo) {
    qsizetype i = 0;
    while (i < testo.size() && testo[i] == u' ') ++i;
    qint64 valore = 0;
    for (; i < testo.size() && testo[i].isDigit() && testo[i].unicode() < 128; ++i) {
        // Stops at eighteen significant digits, so the multiplication cannot overflow.
        if (valore > (Q_INT64_C(999999999999999999) - 9) / 10) break;  // far beyond any document or line number
        valore = valore * 10 + (testo[i].unicode() - u'0');
    }
    return valore;
}

}  // namespace plimo
