// The three schedules of due dates (`sd`, `st`, `sf`) as the due-date windows see them: one item of any of
// them, the walk in due-date order from a date, the rows and headings of the lists and the print, and the
// entry, change and deletion of a single item.
#pragma once

#include "archive/archivio.h"
#include "common/importo.h"
#include "common/scadenze/genera_scadenze.h"

#include <QString>
#include <functional>
#include <optional>

namespace plimo {

class ArchiviInUso;

// One item of a schedule, whatever its record type.
struct VoceScadenza {
    QString nome;           // record name (eight digits)
    QString numeroFattura;
    QString dataFattura;    // "yyyymmdd"
    QString conto;          // the party's account
    double importo = 0;     // as stored; negative for a credit note
    QString dataScadenza;   // "yyyymmdd"
    QString dataSaldo;      // empty while open (never read for `st`)
    QString tipoPagamento;  // "rd" or "rb", suppliers only
};

bool ScadenzarioFornitori(Scadenzario s);

// Opens the schedule in `archivi` (for as long as it lives) unless it is open already: before a read transaction,
// which cannot attach it. The opening's failure, reported by no one here.
ErroreArchivio ApriScadenzario(Scadenzario s, ArchiviInUso& archivi);

// Whether the lists and the print show the item: an open item of `sd` or `sf`, any item of `st` (nothing
// marks those settled).
bool ScadenzaDaMostrare(Scadenzario s, const VoceScadenza& voce);

// Visits the items of the schedule (opened here when it is not open) in due-date order from `daChiave`
// ("yyyymmdd") on, until `visita` returns false. Success at the end or when stopped; a failed read ends the
// walk and is returned (the caller reports it, once nothing is held).
ErroreArchivio ScorriScadenze(Scadenzario s, const QString& daChiave,
                              const std::function<bool(const VoceScadenza&)>& visita);

// The name of the chart entry `conto` into `nome`: empty when there is no such entry; the failed read otherwise.
ErroreArchivio NomeParteScadenza(const QString& conto, QString& nome);

// Where a row is shown: the view's list, the change window's list (its rows end with the record name) or the
// print.
enum class UsoRiga { Vista, Variazione, Stampa };

// The row of an item with the party's name `nomeParte`, and the column heading over such rows. Values wider
// than their column lengthen the row (the name is cut to its thirty characters).
QString RigaScadenza(Scadenzario s, UsoRiga uso, const VoceScadenza& voce, const QString& nomeParte);
QString IntestazioneScadenze(Scadenzario s, UsoRiga uso);

// A stored amount as the amount type; nullopt beyond what it holds.
std::optional<Importo> ImportoScadenza(const VoceScadenza& voce);

// A due date entered by hand.
struct NuovaScadenza {
    Scadenzario scadenzario = Scadenzario::ClientiRimesseDirette;
    QString numeroFattura;
    QString dataFattura;   // "yyyymmdd"
    QString conto;
    Importo importo;
    QString dataScadenza;  // "yyyymmdd"
    QString tipoPagamento; // suppliers: "rd" or "rb"
};

// The customers' invoice number of a due date: the register digit followed by the number on five digits.
QString NumeroFatturaCliente(int registro, qint64 numero);

// Writes the due date under the next number of its schedule's counter, counter and item in one transaction.
// Success with the record name in `nome`; otherwise the failure (4: the counter was in use elsewhere, the
// caller may ask and try again) or the refusal of a date typed in part, and nothing written.
ErroreArchivio RegistraScadenza(const NuovaScadenza& scadenza, QString* nome = nullptr);

// Rewrites the item `nome` with a new amount and due date (for `sd` and `sf` the account-and-date key follows).
// An item that is no longer there, or a due date typed in part, is refused: nothing is written. The failure
// otherwise.
ErroreArchivio VariaScadenza(Scadenzario s, const QString& nome, Importo importo, const QString& dataScadenza);

// Deletes the item `nome`; the failure otherwise (the window says the operation failed).
ErroreArchivio EliminaScadenza(Scadenzario s, const QString& nome);

}  // namespace plimo
