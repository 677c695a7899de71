// The backup reminder of the program's end.
#pragma once

#include <functional>

namespace plimo {

// Asks when a backup is due (the parameters' days) or was never made; Yes runs `apriBackup` and gives 1 (the
// exit is abandoned); No to the question naming the last backup logs "Uscita dal programma senza fare backup".
// 0 when the exit goes on. `primaDiChiedere` runs before the question (the main window is maximised).
int PromemoriaBackup(const std::function<void()>& apriBackup, const std::function<void()>& primaDiChiedere = {});

}  // namespace plimo
