// The sales register: the rows of `iv` of one register and month in order of invoice number, the first row
// of an invoice on two lines (dates and number, then the customer and the amounts), each further VAT code of
// it on one line; then the totals by code, the grand total and the deferred-VAT rows ("Esig. Differita").
#include "archive/sessione.h"
#include "common/data_registro_iva.h"
#include "vat/registri/pagina_registro.h"

namespace plimo::registri {

namespace {

// The label of a line of the totals: the rate, or for a code of rate 0 its description when it fits.
QString etichetta(const RigaTabellaIva& c) {
    if (c.aliquota == 0 && c.descrizione.size() <= 17) return Sinistra(c.descrizione, 17);
    return Sinistra(Sinistra(TestoNumero(c.aliquota), 4), 17);
}

}  // namespace

EsitoReport StampaRegistroVendite(PaginaRegistro& pagina, const OpzioniRegistroIva& o, CodiciRegistro& codici,
                                  AvvisiRegistro& avvisi, const ProgressoReport& progresso) {
    Sessione& s = sessione();
    Importo imponibileDifferito, impostaDifferita;
    QString numeroPrecedente = QStringLiteral("0");
    qint64 letti = 0;
    bool annullato = false;
    ErroreArchivio fallita;
    LettiRegistro conti, codiciLetti;
    const ErroreArchivio errore = s.iv.scorriDove(RecIV::ChiaveNumeroDocumento, "mese", {o.mese}, [&](const RecIV& r) {
        if (++letti % 1000 == 0 && !Prosegui(progresso, letti)) return !(annullato = true);
        if (o.registro.size() != 1 || QStringView(r.registro).left(1) != o.registro || r.mese != o.mese) return true;
        const RecIV& riga = r;  // the reads below use other archives
        const QString cliente = NomeConto(riga.conto, avvisi, conti);
        Importo imponibile, imposta;
        if ((fallita = ImportiRiga(riga, imponibile, imposta))) return false;
        QString nota = NotaCodice(riga.codiceIva, avvisi, codiciLetti);
        SommaCodice(codici, riga.codiceIva, imponibile, imposta);
        if (riga.registro.endsWith(QLatin1Char('x'))) {
            nota = QStringLiteral("Esig. Differita");
            imponibileDifferito = Somma(imponibileDifferito, imponibile);
            impostaDifferita = Somma(impostaDifferita, imposta);
        }
        const QString aliquota = NumeroDiTesto(riga.aliquota);
        const qint64 numero = riga.numeroDocumento.trimmed().toLongLong();
        if (riga.numeroDocumento != numeroPrecedente) {
            const QStringView registrata = DataRegistroIva(riga.dataRegistrazione).data;
            const QString data = registrata.isEmpty() ? QString(8, QLatin1Char(' ')) : registrata.toString();
            QString documento = data + QStringLiteral("  ") + Destra(QString::number(numero), 5);
            documento += o.numeroFatturaAnno ? QLatin1Char('/') + s.annoContabile + QLatin1Char(' ')
                                             : QStringLiteral(" ");
            pagina.riga(documento + riga.dataDocumento);
            pagina.riga(QString(16, QLatin1Char(' ')) + Taglia(cliente, 30) +
                        ImportiInLinea(imponibile, Destra(aliquota, 4), imposta, nota, 10));
            ControllaSalto(QStringLiteral("Salto fattura dal numero:"), numeroPrecedente.toLongLong(), numero,
                           avvisi);
        } else {
            pagina.riga(QString(46, QLatin1Char(' ')) +
                        ImportiInLinea(imponibile, Destra(aliquota, 4), imposta, nota, 10));
        }
        numeroPrecedente = riga.numeroDocumento;
        pagina.fineRiga();
        return true;
    });
    if (annullato) return EsitoReport::annullato();
    if (errore || fallita) return EsitoReport::fallito(errore ? errore : fallita);

    int linee = 0;
    for (const CodiceRegistro& c : codici) linee += c.imponibile.centesimi() != 0 || c.imposta.centesimi() != 0;
    pagina.paginaTotali(2 + linee + 3 + (impostaDifferita.centesimi() != 0 ? 3 : 0));
    pagina.rigaTotali(QStringLiteral("T O T A L I"));
    pagina.rigaTotali(QStringLiteral("Aliquota             Imponibile       Imposta"));
    Importo totaleImponibile, totaleImposta;
    for (const CodiceRegistro& c : codici) {
        if (c.imponibile.centesimi() == 0 && c.imposta.centesimi() == 0) continue;
        pagina.rigaTotali(LineaTotali(etichetta(c.codice), c.imponibile, c.imposta));
        totaleImponibile = Somma(totaleImponibile, c.imponibile);
        totaleImposta = Somma(totaleImposta, c.imposta);
    }
    pagina.rigaTotali(pagina.separatore());
    pagina.rigaTotali(LineaTotali(QString(), totaleImponibile, totaleImposta));
    pagina.rigaTotali(pagina.separatore());
    if (impostaDifferita.centesimi() != 0) {
        pagina.rigaTotali();
        pagina.rigaTotali(LineaTotali(QStringLiteral("Esig. Differita  "), imponibileDifferito, impostaDifferita));
        pagina.rigaTotali(pagina.separatore());
    }
    return EsitoReport::pronto();
}

}  // namespace plimo::registri
