// The loads of the four document lists from the VAT registers: FE and NE from the sales register `iv`, FR and
// NR from the purchase register `ia`. The rows of each document (told apart by register and number, or
// register and protocol) are summed into one list row; a document is a note when its taxable sum is below 0,
// or 0 with its VAT below 0, otherwise an invoice when a sum is above 0, so that it enters one list only.
// The load asks, checks the parameters, reads in one read transaction, and replaces the list only when the
// whole register was read.
#pragma once

#include "archive/errore_archivio.h"
#include "vatcomm/righe_elenco.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace plimo {

class Domande;

// The VAT parameters of the window: twelve excluded codes, the two codes of VAT not shown on the invoice and
// the two of reverse charge (an empty text names no code).
struct ParametriElenchi {
    std::array<QString, 12> esclusi;
    QString nonEsposta1, nonEsposta2;
    QString reverse1, reverse2;
};

// True when an excluded code is also one of the four marking codes (compared exactly).
bool ConflittoParametri(const ParametriElenchi& parametri);

enum class EsitoCaricamentoRegistri {
    Caricato,    // the list holds the register's documents
    Annullato,   // the user kept the rows already there
    Parametri,   // the parameters contradict each other: nothing loaded
    Errore,      // a read failed (the window reports it): the list is left as it was
};

// What the load found, before its messages.
struct DocumentiLetti {
    std::vector<RigaElenco> righe;
    bool ivaNonEspostaConIva = false;      // a row marked "IVA non esposta" with VAT not 0
    bool reverseEAutofattura = false;      // a received invoice both reverse charge and self-invoice
    QStringList partiMancanti;             // documents whose party is not in the chart
    ErroreArchivio errore;                 // the failed read that stopped the load
};

// Reads the register of `sezione` (FE, FR, NE or NR) for the working year. `avanzamento` receives the number
// of register rows read so far, now and then.
DocumentiLetti LeggiDocumenti(SezioneElenco sezione, const ParametriElenchi& parametri,
                              const std::function<void(int)>& avanzamento = {});

// The whole load as the list's button runs it: the question when the list has rows (through `domande`), the
// parameter check, the read, the replacement of the list and the warnings. `sostituita` runs once the list holds
// the rows read, before the warnings, so that the window shows them first. A failed read comes back in `errore`
// (with EsitoCaricamentoRegistri::Errore) for the window to report.
EsitoCaricamentoRegistri CaricaDaRegistri(SezioneElenco sezione, std::vector<RigaElenco>& lista, const ParametriElenchi& parametri,
                                  Domande& domande, ErroreArchivio& errore,
                                  const std::function<void(int)>& avanzamento = {},
                                  const std::function<void()>& sostituita = {});

// Whether a row has both "Imponibile" and "Imposta" at "0" (trimmed).
bool HaRigheAzzerate(SezioneElenco sezione, const std::vector<RigaElenco>& lista);

}  // namespace plimo
