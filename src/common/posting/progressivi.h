// Account totals: every journal line moves the running debit and credit totals and the balance of its
// account, of the account's mastro and of its conto, so that each mastro and conto carries the sum of the
// movements of the accounts below it. The rule of which lines reach the totals, and the checked sums that
// keep every total within what a record holds to the cent, live here for posting, removal and the rebuild.
#pragma once

#include "archive/errore_archivio.h"
#include "archive/records/rec_mc.h"
#include "archive/records/rec_pc.h"
#include "common/importo.h"

#include <QHash>
#include <QString>
#include <vector>

namespace plimo {

// Whether a journal line moves the totals of its account. Every line does but the account lines of the
// opening entry (operation "ap" with its own description "Bilancio apertura"): their amounts already stand in
// the accounts' opening balances, which count in the final balance; only the opening entry's transit lines
// reach the totals.
bool RigaNeiProgressivi(const QString& tipoOperazione, const QString& descrizione);
inline bool RigaNeiProgressivi(const RecMC& riga) { return RigaNeiProgressivi(riga.tipoOperazione, riga.descrizione); }

// The final balance of the entry: opening + progressive debit - progressive credit, in whole cents. False,
// leaving the entry untouched, when a stored amount or the balance lies beyond what a record keeps to the cent.
bool CalcolaSaldo(RecPC& voce);

// What a record of the chart cannot keep to the cent: its progressive totals or its final balance.
enum class OltreIlMassimo { Progressivi, Saldo };

// Adds `dare` and `avere` to the entry's progressive totals and recomputes its final balance (opening +
// debit - credit, CalcolaSaldo). False, leaving the entry untouched, when a stored amount or a result lies beyond what a
// record keeps to the cent; `oltre` then says which.
bool MuoviTotali(RecPC& voce, Importo dare, Importo avere, OltreIlMassimo* oltre = nullptr);

// The text that refuses a movement of the entry `numero` whose totals (or balance) would leave what a record keeps.
QString TestoTotaliOltreIlMassimo(const QString& numero, const QString& descrizione,
                                  OltreIlMassimo oltre = OltreIlMassimo::Progressivi);

// Adds a journal line's amounts (negative to take them back) into the totals of the account
// `contoMovimento`, then of its mastro, then of its conto: each read, raised, rebalanced and rewritten under
// its own lock (a mastro or a conto posted to directly takes the amounts once). Nothing when every record is
// written; otherwise the failure, and the caller's save must roll back. A total that would leave what a record
// keeps is a refusal naming the account.
ErroreArchivio AggiornaProgressiviConto(const QString& contoMovimento, Importo dare, Importo avere);

// The totals the journal lines of one save move, summed in memory and written once per record: each line's
// account read under its own lock, raised by the sum of its lines, rebalanced and rewritten; then each mastro
// and conto they name, in the order the lines first reach it, with the sums of its accounts - the same totals
// the lines posted one at a time give. For a save that posts many lines to few records (a closing's transit
// account, the mastri).
class ProgressiviDaScrivere {
public:
    // A line's amounts (negative to take them back) on the account `contoMovimento`.
    void aggiungi(const QString& contoMovimento, Importo dare, Importo avere);
    // Writes every record once; nothing when all are written; otherwise the failure (the caller's save rolls
    // back). A total that would leave what a record keeps is a refusal naming the account.
    ErroreArchivio scrivi();

    // The sums of one record, in the order records are first named.
    struct Somma {
        QString numero;
        Importo dare;
        Importo avere;
        bool oltre = false;  // the sum itself left what a record keeps
    };
    struct Somme {
        std::vector<Somma> voci;
        QHash<QString, size_t> indice;
        Somma& aggiungi(const QString& numero, Importo dare, Importo avere, bool oltre = false);
    };

private:
    Somme conti_;  // the lines' accounts
};

}  // namespace plimo
