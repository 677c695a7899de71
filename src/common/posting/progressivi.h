// Account totals: every journal line moves the running debit and credit totals and the balance of its
// account, of the account's mastro and of its conto, so that each mastro and conto carries the sum of the
// movements of the accounts below it.
#pragma once

#include <QString>

namespace plimo {

// Adds a journal line's amounts, in cents (negative to take them back), into the totals of the account
// `contoMovimento`, then of its mastro, then of its conto: each read, raised, rebalanced and rewritten under
// its own lock (a mastro or a conto posted to directly takes the amounts once). 0 when every record is
// written; otherwise the status of the failure, reported, and the caller's save must roll back.
int AggiornaProgressiviConto(const QString& contoMovimento, qint64 dareMovimento, qint64 avereMovimento);

// On the read record of `pc`: final balance = opening balance + progressive debit - progressive credit.
void CalcolaSaldo();

}  // namespace plimo
