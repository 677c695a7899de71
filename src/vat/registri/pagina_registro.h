// The page frame shared by the three VAT registers: the heading of every page (rule, title, company lines
// with the page number, column headings), the line counter against the lines per page, the page break of the
// rows and the page of the totals; and the pieces of a register line (amounts, rates, padding).
#pragma once

#include "common/importo.h"
#include "common/report/documento_report.h"
#include "common/report/tabella_report.h"
#include "vat/registri/registro_iva.h"
#include "vat/tabella_iva.h"

#include <QHash>
#include <QString>
#include <array>

namespace plimo::registri {

// The taxable and the tax a register row of record type R stores; the read error of a value that does not
// convert.
template <class R>
ErroreArchivio ImportiRiga(const R& riga, Importo& imponibile, Importo& imposta, Dove dove = Dove::current()) {
    if (auto e = Importo::daArchivio<R>(riga.imponibile, imponibile, dove)) return e;
    return Importo::daArchivio<R>(riga.imposta, imposta, dove);
}

// One of the 36 VAT codes of the table with the sums of the printed rows that carry it.
struct CodiceRegistro {
    RigaTabellaIva codice;
    Importo imponibile;
    Importo imposta;
};
using CodiciRegistro = std::array<CodiceRegistro, RigheTabellaIva>;

// The classes of a code's totals, as the registers and the settlements sum them: a code with amounts, of them
// one with a rate, and of those the deductible and the non-deductible.
bool ConImporti(const CodiceRegistro& c);
bool ConIva(const CodiceRegistro& c);
bool IvaNormale(const CodiceRegistro& c);
bool IvaIndetraibile(const CodiceRegistro& c);

// The 36 codes read afresh from `civa` by record name; a row not read stays empty (reported in `avvisi`).
CodiciRegistro CaricaCodiciIva(AvvisiRegistro& avvisi);
// Adds a row to every code that equals `codice` ignoring case; empty codes take no rows. False when no code
// took it (its code is not in the table).
bool SommaCodice(CodiciRegistro& codici, const QString& codice, Importo imponibile, Importo imposta);

// "######0.00" (no thousands separator); empty for 0 when `vuotoSeZero`.
QString Importo2(Importo i, bool vuotoSeZero);
// The number a text starts with, leading blanks ignored, written plainly ("22", "10.5"); "0" for none.
QString NumeroDiTesto(const QString& testo);
// A rate written plainly, with a point before the decimals.
QString TestoNumero(double numero);
QString Destra(const QString& testo, int larghezza);
// An amount right-aligned in its column; one that does not fit is printed whole after a blank.
QString Colonna(const QString& testo, int larghezza);
QString Sinistra(const QString& testo, int larghezza);  // padded, never cut
QString Taglia(const QString& testo, int larghezza);    // padded and cut

// The amounts of a row: the taxable in `larghezzaImponibile` columns, the rate as the register aligns it, the
// VAT in 10 and the total in 11, a blank and the note.
QString ImportiInLinea(Importo imponibile, const QString& aliquota, Importo imposta, const QString& nota,
                       int larghezzaImponibile);
// A line of the totals: the label in 17 columns, the taxable and the VAT in 14 each, and with `lordo` their
// sum in 14 more.
QString LineaTotali(const QString& etichetta, Importo imponibile, Importo imposta, bool lordo = false);

class PaginaRegistro {
public:
    PaginaRegistro(DocumentoReport& doc, const OpzioniRegistroIva& opzioni);
    PaginaRegistro(const PaginaRegistro&) = delete;
    PaginaRegistro& operator=(const PaginaRegistro&) = delete;

    // The heading of the first page.
    void intestazione();
    // A line of rows, counted.
    void riga(const QString& testo);
    // After a row: when the page is full, the closing rule, a new page and its heading.
    void fineRiga();
    // After the last row: the rule under the rows, then a page of its own for the totals when the register
    // asks for it or the `righe` lines of the totals do not fit on this one.
    void paginaTotali(int righe);
    // A line of the totals, counted; a full page goes on to a new one first.
    void rigaTotali(const QString& testo = QString());

    // The pages into the document, in a print font that shows their longest line whole (a note of the last
    // column included).
    void scrivi();

    int indice() const { return tabella_.righeSullaPagina(); }
    int righePerPagina() const { return tabella_.righePerPagina(); }
    QString separatore() const;

private:
    ImpostazioneTabella impostazione();
    QStringList lineeIntestazione(int pagina) const;
    QString rigaAzienda(int pagina) const;

    DocumentoReport& doc_;
    const OpzioniRegistroIva& o_;
    QList<QStringList> pagine_;  // laid out first: the font follows the longest line
    QString rigaRegistro_;
    QString titolo_;
    bool totali_ = false;  // the pages of the totals have begun
    TabellaReport tabella_;
};

// The bodies of the three registers.
EsitoReport StampaRegistroVendite(PaginaRegistro& pagina, const OpzioniRegistroIva& o, CodiciRegistro& codici,
                                  AvvisiRegistro& avvisi, const ProgressoReport& progresso);
EsitoReport StampaRegistroAcquisti(PaginaRegistro& pagina, const OpzioniRegistroIva& o, CodiciRegistro& codici,
                                   AvvisiRegistro& avvisi, const ProgressoReport& progresso);
EsitoReport StampaRegistroCorrispettivi(PaginaRegistro& pagina, const OpzioniRegistroIva& o, CodiciRegistro& codici,
                                        AvvisiRegistro& avvisi, const ProgressoReport& progresso);

// What a register's run has read of the chart and of the VAT table, by the value sought: a record found is
// read once per run (one that is missing or fails is sought, and reported, again at each row).
using LettiRegistro = QHash<QString, QString>;

// Reads the VAT code of a row: its description, or empty when the code is missing (reported, with the
// message that the register will not print correctly) or cannot be read (reported).
QString NotaCodice(const QString& codice, AvvisiRegistro& avvisi, LettiRegistro& letti);
// Reads the name of a customer or supplier: empty when it cannot be read (reported).
QString NomeConto(const QString& conto, AvvisiRegistro& avvisi, LettiRegistro& letti);
// The gap message of a numbering ("Salto fattura dal numero:"), when `precedente` is not followed by `numero`.
void ControllaSalto(const QString& testo, qint64 precedente, qint64 numero, AvvisiRegistro& avvisi);

}  // namespace plimo::registri
