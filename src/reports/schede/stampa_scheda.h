// The ledger card print: for one account, or for every account of a kind, a heading of eight lines, two
// printed lines per journal line registered in the date range with the account's running balance, and a
// closing block that sets the period's debit, credit and balance beside the totals stored in the account.
// The running balance starts from the stored opening balance and takes every line of the working year up to
// the printed one, those before the range included; in a year whose opening entry has been made, the first
// opening-entry line of the account on that entry's date does not count the opening balance twice. A page
// ends when its line count passes the lines per page; the heading is repeated, nothing is carried forward.
#pragma once

#include "archive/records/rec_mc.h"
#include "archive/records/rec_pc.h"
#include "common/importo.h"
#include "common/report/compilazione_report.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace plimo {

class DocumentoReport;

struct OpzioniStampaScheda {
    enum class Scelta { Sottoconto, Sottoconti, Clienti, Fornitori };
    Scelta scelta = Scelta::Sottoconto;
    QString conto;           // Sottoconto: the account's number
    QString testoDalla;      // the dates as typed, "dd/mm/yyyy" (printed in the heading)
    QString testoAlla;
    bool soloConSaldo = false;     // the kinds: only accounts whose stored final balance is not zero
    bool soloMovimentati = false;  // the kinds: only accounts with a stored debit or credit
    bool aperturaFatta = false;    // the year's opening entry has been made ...
    QString dataApertura;          // ... on this date, "yyyymmdd"
    QString data;                  // print date "dd/mm/yyyy"; empty: today
    QString azienda;               // company name of the heading
    int righePerPagina = 0;        // 0: the print settings'
};

// Whether an account of the chart gets a card in a print of a kind (its stored totals decide, not the range).
bool ContoNellaStampa(const RecPC& conto, const OpzioniStampaScheda& opzioni);

// The whole print into `doc` (page set-up of the print settings first), in the current read transaction.
// Vuoto when no account gets a card; a read error ends it as Errore (not reported here).
EsitoReport CompilaStampaScheda(DocumentoReport& doc, const OpzioniStampaScheda& opzioni,
                                const ProgressoReport& progresso = {});

// The pieces of the page, for the print and its tests.
QString RegolaScheda();
QStringList IntestazioneScheda(const OpzioniStampaScheda& opzioni, const QString& descrizione, int pagina);
// The two printed lines of a journal line with the running balance after it (nullopt: past what a record holds).
QStringList RigheStampateScheda(const RecMC& riga, const std::optional<Importo>& saldo);

}  // namespace plimo
