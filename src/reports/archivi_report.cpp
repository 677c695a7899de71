/*
 * Pairs each requested archive with its open and close functions and opens them in the order
 * given, stopping at the first failure; those already opened stay in the care of `archivi`.
 */
#include "reports/archivi_report.h"

#include "archive/sessione.h"

namespace plimo {

ErroreArchivio ApriArchiviReport(ArchiviInUso& archivi, std::initializer_list<ArchivioReport> quali) {
    Sessione& s = sessione();
    for (const ArchivioReport a : quali) {
        ErroreArchivio e;
        switch (a) {
        case ArchivioReport::Giornale: e = archivi.apri(s.mc, ApriMC, ChiudiMC); break;
        case ArchivioReport::Schemi: e = archivi.apri(s.cx, ApriCX, ChiudiCX); break;
        case ArchivioReport::Previsionale: e = archivi.apri(s.bp, ApriBP, ChiudiBP); break;
        }
        if (e) return e;
    }
    return {};
}

}  // namespace plimo
