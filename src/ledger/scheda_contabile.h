// The ledger card on screen: the journal lines of one account that takes postings, from a date to the end of
// the journal on the index of account and date, each as a row of the card; the lines of the registration a
// row belongs to; the account's stored year totals. Read only, inside one read transaction per fill.
#pragma once

#include "archive/archivio.h"
#include "archive/records/rec_mc.h"
#include "archive/records/rec_pc.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace plimo {

struct RigaScheda {
    QString nomeRiga;  // record name of the journal line (eight digits)
    // "Data", "N. doc.", "Data doc.", "Prot.", "Descrizione", "Dare", "Avere"
    std::array<QString, 7> celle;
};

class ArchiviInUso;

// An account as the card shows it: its number, its description and its four stored totals as shown (opening
// balance, total debit, total credit, final balance; see TotaleMostrato).
struct ContoScheda {
    QString numero;
    QString descrizione;
    std::array<QString, 4> totali;
};

// The account a card field names: the chart entry whose description is exactly `descrizione`. A mastro or a
// conto counts as absent. Trovato with the entry in `conto`.
EsitoRicerca ContoDellaScheda(const QString& descrizione, ContoScheda& conto);
// The account numbered `numero` (a card opened from another window's list), whatever its kind.
EsitoRicerca LeggiContoScheda(const QString& numero, ContoScheda& conto);
// The same for an account that must be there: a missing one is a failed read.
ErroreArchivio TrovaContoScheda(const QString& numero, ContoScheda& conto);

// Opens the journal in `archivi` (for as long as it lives) unless it is open already: before the read
// transaction of a card's print, which cannot attach it.
ErroreArchivio ApriGiornaleScheda(ArchiviInUso& archivi);

// The year's opening entry as a card's print shows it, from the year-end record: whether it was made and on
// which date ("yyyymmdd"). The record is always there: a missing one is a failed read.
struct AperturaConti {
    bool fatta = false;
    QString data;
};
ErroreArchivio LeggiAperturaConti(AperturaConti& apertura);

// The cells of the card row of journal line `nome`.
RigaScheda RigaDiScheda(const RecMC& riga, const QString& nome);

// Every line of account `conto` registered on `dalla` ("yyyymmdd") or later, in the order of registration
// date. Answers the read that failed (`righe` then holds the rows read before it); the caller reports it
// once nothing is held.
ErroreArchivio CaricaScheda(const QString& conto, const QString& dalla, std::vector<RigaScheda>& righe);

// One item of the registration list: the account's name in 30 characters, debit and credit in 14 each
// (blank when zero), 10 blanks, the account number.
QString VoceRegistrazione(const RecMC& riga, const QString& nomeConto);
// The items of every line of the registration of journal line `nomeRiga`, in the order of the lines. A line
// that is gone gives no items. Answers the read that failed.
ErroreArchivio CaricaRegistrazione(const QString& nomeRiga, QStringList& voci);
// The document a journal line belongs to, as the image viewer finds its pages.
struct DocumentoRiga {
    QString tipoOperazione, protocollo, numeroDocumento, registroIva;
};
// The document of journal line `nome`, read by its record name (the journal opened for the read when it is
// closed).
EsitoRicerca LeggiDocumentoRiga(const QString& nome, DocumentoRiga& documento);

// The account number an item ends with.
QString ContoDellaVoce(const QString& voce);

// A stored total as the card shows it ("1.234,56"; stars when a record cannot keep it to the cent).
QString TotaleMostrato(double euro);

}  // namespace plimo
