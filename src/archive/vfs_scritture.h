// SQLite reports a write refused for lack of space (ENOSPC) as SQLITE_FULL, but one refused by a quota or a
// file-size limit only as an I/O error, and by the time the statement fails the system's error may be another.
// The program's connections go through a thin layer over the system's SQLite file layer that keeps the error of
// the last write that failed, on a database or on its journal, so that such a failure is told as a full disk.
#pragma once

namespace plimo {

// Makes the layer the default for every connection opened from now on (once; later calls do nothing).
void UsaVfsScritture();

// The system's error (errno) of the last write through the layer that failed, 0 when none, and forgets it.
int PrendiErroreScrittura();

}  // namespace plimo
