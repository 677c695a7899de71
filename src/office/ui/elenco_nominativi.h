// The lists of customers and suppliers of the circular letters and of the labels: each entry keeps the account
// number as its last five characters, behind blanks that push it out of sight; the list shows the entry without
// them, whatever its width.
#pragma once

class QListWidget;

namespace plimo {

void NascondiNumeriDiConto(QListWidget* elenco);

}  // namespace plimo
