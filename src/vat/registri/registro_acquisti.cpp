// The purchases register: the rows of `ia` of one register and month in order of protocol, the first row of
// a protocol on two lines (protocol, dates and document number, then the supplier and the amounts), each
// further VAT code on one line; then, on a page of their own, the totals in three classes ("IVA NORMALE",
// "IVA INDETRAIBILE", "ESENTE - NON SOGGETTO") and the rows whose deduction is deferred ("Detr. Differita").
#include "archive/sessione.h"
#include "common/data_registro_iva.h"
#include "vat/registri/pagina_registro.h"

namespace plimo::registri {

namespace {

// A rate of zero never passes `ConIva`, so a code falls in one of the three classes at most and
// takes one line of the totals.
bool esente(const CodiceRegistro& c) { return c.imponibile.centesimi() != 0 && c.codice.aliquota == 0; }

}  // namespace

// One walk both prints the rows and adds them to `codici`; the totals are then printed from those
// sums, and only if the walk was neither stopped nor failed. The sums add to what `codici` already
// holds, so it must arrive with its amounts at zero.
EsitoReport StampaRegistroAcquisti(PaginaRegistro& pagina, const OpzioniRegistroIva& o, CodiciRegistro& codici,
                                   AvvisiRegistro& avvisi, const ProgressoReport& progresso) {
    Sessione& s = sessione();
    Importo imponibileDifferito, impostaDifferita;
    // Starting from "0" makes the gap check silent on the first protocol.
    QString protocolloPrecedente = QStringLiteral("0");
    qint64 letti = 0;
    bool annullato = false;
    // The visit can only answer whether to go on, so an amount that does not convert leaves its
    // error here.
    ErroreArchivio fallita;
    LettiRegistro conti, codiciLetti;
    const ErroreArchivio errore = s.ia.scorriDove(RecIA::ChiaveProtocollo, "mese", {o.mese}, [&](const RecIA& r) {
        // Sets the flag and answers false in one expression, which ends the walk. Rows discarded
        // by the next test are counted too, so progress is asked even while none is printed.
        if (++letti % 1000 == 0 && !Prosegui(progresso, letti)) return !(annullato = true);
        // Only the first character of the row's register is compared, so "1" and "1x" both belong
        // to register "1". An option that is not exactly one character long matches no row.
        if (o.registro.size() != 1 || QStringView(r.registro).left(1) != o.registro || r.mese != o.mese) return true;
        const RecIA& riga = r;  // the reads below use other archives
        const QString fornitore = NomeConto(riga.conto, avvisi, conti);
        Importo imponibile, imposta;
        if ((fallita = ImportiRiga(riga, imponibile, imposta))) return false;
        QString nota = NotaCodice(riga.codiceIva, avvisi, codiciLetti);
        // The final "x" marks a deferred deduction. The note looked up above is replaced, but a
        // missing code has already been reported. These rows also enter the class totals below, so
        // the deferred line shows a part of them and not an addition.
        if (riga.registro.endsWith(QLatin1Char('x'))) {
            nota = QStringLiteral("Detr. Differita");
            imponibileDifferito = Somma(imponibileDifferito, imponibile);
            impostaDifferita = Somma(impostaDifferita, imposta);
        }
        SommaCodice(codici, riga.codiceIva, imponibile, imposta);
        const QString aliquota = NumeroDiTesto(riga.aliquota);
        const qint64 protocollo = riga.protocollo.trimmed().toLongLong();
        // The texts are compared as stored, and only neighbouring rows are seen, so the order of
        // the walk is what keeps a protocol's rows together.
        if (riga.protocollo != protocolloPrecedente) {
            const QString data = DataRegistroIva(riga.dataRegistrazione).data.toString();
            pagina.riga(Destra(QString::number(protocollo), 6) + QLatin1Char(' ') + data +
                        QLatin1Char(' ') + Sinistra(riga.numeroDocumento, 18) + riga.dataDocumento);
            pagina.riga(QString(7, QLatin1Char(' ')) + Taglia(fornitore, 30) +
                        ImportiInLinea(imponibile, Sinistra(aliquota, 4), imposta, nota, 11));
            ControllaSalto(QStringLiteral("Salto protocollo dal numero:"), protocolloPrecedente.toLongLong(),
                           protocollo, avvisi);
        } else {
            // 37 blanks are the 7 of the indent and the 30 of the supplier, which keeps the
            // amounts in the same columns.
            pagina.riga(QString(37, QLatin1Char(' ')) +
                        ImportiInLinea(imponibile, Sinistra(aliquota, 4), imposta, nota, 11));
        }
        // Updated only after the gap check, which needs the number before this one.
        protocolloPrecedente = riga.protocollo;
        pagina.fineRiga();
        return true;
    });
    // A stop is answered before any failure, and neither leads to totals.
    if (annullato) return EsitoReport::annullato();
    if (errore || fallita) return EsitoReport::fallito(errore ? errore : fallita);

    const bool differita = impostaDifferita.centesimi() != 0;
    // Title and column line for three classes (6), two blank lines after the first two (4), rule,
    // total and rule for each class (9): 19 lines, 22 with the deferred block, plus one for each
    // code printed.
    int linee = 2 * 3 + 2 * 2 + 3 * 3 + (differita ? 3 : 0);
    for (const CodiceRegistro& c : codici) linee += IvaNormale(c) || IvaIndetraibile(c) || esente(c);
    pagina.paginaTotali(linee);
    // The class is chosen by the function passed in, and the totals are local, so each block
    // starts again from zero.
    auto blocco = [&](const QString& titolo, bool (*scelto)(const CodiceRegistro&)) {
        pagina.rigaTotali(titolo);
        pagina.rigaTotali(QStringLiteral("Aliquota             Imponibile       Imposta"));
        Importo totaleImponibile, totaleImposta;
        for (const CodiceRegistro& c : codici) {
            if (!scelto(c)) continue;
            pagina.rigaTotali(LineaTotali(Sinistra(TestoNumero(c.codice.aliquota), 4), c.imponibile, c.imposta));
            totaleImponibile = Somma(totaleImponibile, c.imponibile);
            totaleImposta = Somma(totaleImposta, c.imposta);
        }
        pagina.rigaTotali(pagina.separatore());
        pagina.rigaTotali(LineaTotali(QString(), totaleImponibile, totaleImposta));
        pagina.rigaTotali(pagina.separatore());
        pagina.rigaTotali(QStringLiteral("  "));
        pagina.rigaTotali(QStringLiteral("  "));
    };
    blocco(QStringLiteral("IVA NORMALE"), IvaNormale);
    blocco(QStringLiteral("IVA INDETRAIBILE"), IvaIndetraibile);

    pagina.rigaTotali(QStringLiteral("ESENTE - NON SOGGETTO"));
    pagina.rigaTotali(QStringLiteral("Articolo             Imponibile  "));
    Importo totaleEsente;
    for (const CodiceRegistro& c : codici) {
        if (!esente(c)) continue;
        pagina.rigaTotali(Taglia(c.codice.descrizione, 17) + Colonna(c.imponibile.testo(), 14));
        totaleEsente = Somma(totaleEsente, c.imponibile);
    }
    pagina.rigaTotali(pagina.separatore());
    // 15 and 16 columns make 31, like the 17 and 14 of the lines above, so the total ends under
    // their amounts.
    pagina.rigaTotali(QString(15, QLatin1Char(' ')) + Colonna(totaleEsente.testo(), 16));
    pagina.rigaTotali(pagina.separatore());
    if (differita) {
        pagina.rigaTotali();
        pagina.rigaTotali(LineaTotali(QStringLiteral("Detr. Differita  "), imponibileDifferito, impostaDifferita));
        pagina.rigaTotali(pagina.separatore());
    }
    return EsitoReport::pronto();
}

}  // namespace plimo::registri
