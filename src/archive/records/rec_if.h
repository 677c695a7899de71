// RecIF: one instalment share of the VAT of a purchase invoice with deferred deductibility (archive `if`, per
// company). Same fields as RecIS (rec_is.h); field 1 is compared on 50 characters.
#pragma once

#include "archive/records/rec_is.h"

namespace plimo {

struct RecIF : CampiIvaDifferita {
    static constexpr const char* tag = "if";
    static constexpr int numeroArchivio = 53;  // its number in the archive-error report
    static constexpr const char* layout = "X50$,$,X8$,$,$,$,#,#,#,$,#,$,$,#,#";
    static constexpr int lunghezzaChiave = 8;
};

}  // namespace plimo
