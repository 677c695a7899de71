// The statement of account of a party: its journal lines in the order of the open-item reference, from the
// account number on, grouped by reference, each item after a blank row. "Partite aperte" keeps the items
// whose lines do not net to zero (summed in whole cents), with all their lines; "Storico" keeps every item.
// The window lists the rows, the print lays them out on pages with the party's stored totals at the end.
#pragma once

#include "archive/archivio.h"
#include "archive/records/rec_mc.h"
#include "archive/records/rec_pc.h"
#include "common/report/compilazione_report.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace plimo {

class DocumentoReport;

enum class ModoEstratto { PartiteAperte, Storico };

struct RigaEstratto {
    QString nomeRiga;  // record name of the journal line; empty in the blank row before an item
    QString testo;     // 92 characters: document number, document date, description, debit, credit
};

// The 92 characters of a journal line's row.
QString TestoRigaEstratto(const RecMC& riga);

// The rows of account `conto`, every line of it however many; the read that failed otherwise (`righe` then
// holds the rows of the items decided before it).
ErroreArchivio RigheEstratto(const QString& conto, ModoEstratto modo, std::vector<RigaEstratto>& righe);

// The party a statement field names: the chart entry whose description is exactly `descrizione`; with
// `soloParti` only a customer, supplier or agent, otherwise any entry that takes postings. Its account number
// in `numero` and, given `saldo`, its stored final balance.
EsitoRicerca ParteDellEstratto(const QString& descrizione, bool soloParti, QString& numero, double* saldo = nullptr);

struct OpzioniStampaEstratto {
    QString conto;  // the party's number
    ModoEstratto modo = ModoEstratto::PartiteAperte;
    QString data;     // print date "dd/mm/yyyy"; empty: today
    QString azienda;  // company name of the heading
    // A statement page counts its own 65 lines, whatever the lines per page of the print settings (0: those).
    int righePerPagina = 65;
};

// The whole print into `doc`, in the current read transaction. Vuoto when the party is no longer in the
// chart; a read error ends it as Errore (not reported here).
EsitoReport CompilaStampaEstratto(DocumentoReport& doc, const OpzioniStampaEstratto& opzioni,
                                  const ProgressoReport& progresso = {});

// The page heading of the print.
QStringList IntestazioneEstratto(const QString& data, const QString& azienda, const RecPC& parte, int pagina);
QString RegolaEstratto();

}  // namespace plimo
