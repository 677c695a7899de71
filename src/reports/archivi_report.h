// What the report windows of this area take from the books outside a compile: the archives a compile reads,
// opened before its read transaction begins (an archive of a scope file not yet attached cannot be opened
// inside one), and the company's heading data.
#pragma once

#include "common/posting/archivi_in_uso.h"

#include <QString>
#include <initializer_list>

namespace plimo {

enum class ArchivioReport {
    Giornale,      // the journal `mc`
    Schemi,        // the balance-sheet schemas `cx`
    Previsionale,  // the budget `bp`
};

// Opens those of `quali` not open yet into `archivi` (closed again when it ends): success or the failed opening,
// reported by no one here.
ErroreArchivio ApriArchiviReport(ArchiviInUso& archivi, std::initializer_list<ArchivioReport> quali);

}  // namespace plimo
