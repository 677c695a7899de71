// What the VAT settlements share: the forms of their lines (rates, amounts, heading, the result lines), the
// settlement arithmetic (rounding to whole euro, pro-rata, the result) and the walk of an archive with its
// progress. Used by the periodic, annual and single-register runs and by the annual run with deferred VAT.
#pragma once

#include "archive/archivio.h"
#include "archive/record_manager.h"
#include "common/importo.h"
#include "common/report/compilazione_report.h"
#include "common/report/documento_report.h"
#include "vat/liquidazione/liquidazione_iva.h"
#include "vat/registri/pagina_registro.h"

#include <QString>
#include <type_traits>
#include <vector>

namespace plimo::liquidazione {

inline constexpr char16_t Macron = 0x00AF;
inline constexpr int LarghezzaRegola = 91;

// "Aliquota             Imponibile       Imposta"
QString TestataAliquote();
// A run of `n` macrons.
QString Regola(int n);
// A rate in its shortest form, no zero before the point (".5"), padded to 4 (a longer one is kept whole).
QString AliquotaInColonna(double aliquota);
// An amount right-aligned in `larghezza` columns; a wider one is printed whole after a blank.
QString InColonna(Importo i, int larghezza);
// The rate, 13 blanks, the taxable and the VAT in 14 columns each, and with `descrizione` the code's one.
QString RigaAliquota(const registri::CodiceRegistro& c, bool descrizione);

Importo Assoluto(Importo i);
// The greatest whole euro not above x + 0,50 (2,50 gives 3, -2,50 gives -2).
Importo EuroIntero(Importo i);
// p x base / 100 kept to four decimals (halves to even), then to the cent (halves up).
Importo QuotaProRata(Importo base, double percento);

// The heading of a settlement page: `salto` empty lines, the long rule, the title, the company's name,
// address, town and VAT number (four empty lines without `azienda`), the long rule and " ".
void Intestazione(DocumentoReport& doc, const QString& titolo, bool azienda, int salto = 0);
// A line of the settlement's body. A line of blanks never starts a page: at the foot of a full page it is left
// out, so that no page begins with blanks and no print ends on a page of blanks alone.
void RigaLiquidazione(DocumentoReport& doc, const QString& testo);

// Starts a settlement's document with the print settings, its font made smaller when the widest line (the long
// rule, a rate line with its code's description, a note) would not stay on the paper.
void PreparaLiquidazione(DocumentoReport& doc, const registri::CodiciRegistro& codici, const OpzioniLiquidazione& o);

// From the VAT totals of `f`: the rounding to whole euro, the pro-rata and the result.
void CalcolaRisultato(FigureLiquidazione& f, const OpzioniLiquidazione& o);
// The result lines: the previous balance, the purchase VAT, the pro-rata, the sales VAT, the receipts VAT
// (when `corrispettivi`), the rule and the credit or debt.
void StampaRisultato(DocumentoReport& doc, const FigureLiquidazione& f, const OpzioniLiquidazione& o,
                     const QString& regola, bool corrispettivi);
// A line of the result: the label in 19 columns and the amount in 15.
QString RigaRisultato(const QString& etichetta, Importo i);

// Walks `archivio` in the order of its record names, asking `progresso` every thousand records; when told to
// stop it sets `annullato` and ends. With `filtri` only the records that meet one of them are read (the rows
// of the period's months, the deferred items made or settled in a period). A visit may answer an error value
// (an amount of the record that does not convert): the walk stops on it. Success at the end, or the failure
// that stopped it.
template <class R, class F>
ErroreArchivio Scorri(Archivio<R>& archivio, const ProgressoReport& progresso, bool& annullato, F&& visita,
                      const std::vector<FiltroColonna>* filtri = nullptr, Dove dove = Dove::current()) {
    qint64 letti = 0;
    ErroreArchivio fallita;
    auto passo = [&](const R& r) {
        if (++letti % 1000 == 0 && !Prosegui(progresso, letti)) return !(annullato = true);
        if constexpr (std::is_void_v<std::invoke_result_t<F&, const R&>>)
            visita(r);
        else if ((fallita = visita(r)))
            return false;
        return true;
    };
    ErroreArchivio e = filtri ? archivio.scorriFiltrato(ChiaveNome, *filtri, {}, passo, dove)
                              : archivio.scorri(ChiaveNome, passo, dove);
    return e ? e : fallita;
}

// The filter of the deferred items made (date in column `fatta`) or collected or paid between `inizio` and
// `fine`.
std::vector<FiltroColonna> FattiOSaldatiTra(const char* fatta, const QString& inizio, const QString& fine);

}  // namespace plimo::liquidazione
