// The program's message box.
#pragma once

#include <QString>

namespace plimo {

// Shows `testo` with the message type `tipo` (16 error, 48 warning, 64 information with an OK button; 4, 36,
// 292, 308 with Yes and No, 292 and 308 preselecting No) under `titolo` (empty: the application's title).
// Returns 1 OK, 6 Yes, 7 No, or 0 when the window was closed without a button.
int Messaggio(const QString& testo, int tipo, const QString& titolo);

}  // namespace plimo
