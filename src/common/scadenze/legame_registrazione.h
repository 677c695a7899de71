// Which registration wrote a due date or a deferred-VAT item. The save keeps it in a field its record
// reserves (the archives keep their layout): the working year and the registration number, "2024/123". A
// journal number is never taken twice in its year, and the year tells apart the items of `is` and `if`, which
// span the years, and the due dates the transfer of open items carries into the next year.
//
// A record written by an earlier version, or by hand, carries none. Collections, payments and deposits rewrite
// a record whole, so they keep it; a revision writes its due dates and items anew, linked to the registration
// that replaces the old one.
#pragma once

#include "archive/records/rec_if.h"
#include "archive/records/rec_is.h"
#include "archive/records/rec_sd.h"
#include "archive/records/rec_sf.h"
#include "archive/records/rec_st.h"
#include "base/dati_sessione.h"

#include <QString>
#include <type_traits>

namespace plimo {

// The link of the registration `numeroRegistrazione` (plain digits) of the working year; empty for none.
inline QString LegameRegistrazione(const QString& numeroRegistrazione) {
    if (numeroRegistrazione.isEmpty()) return {};
    return datiSessione().annoContabile + u'/' + numeroRegistrazione;
}

// The field of a due date or item that holds its link.
template <class R>
auto& CampoLegame(R& voce) {
    using T = std::remove_const_t<R>;
    if constexpr (std::is_same_v<T, RecSD>) return (voce.riservato8);
    else if constexpr (std::is_same_v<T, RecST>) return (voce.riservato7);
    else if constexpr (std::is_same_v<T, RecSF>) return (voce.riservato9);
    else {
        static_assert(std::is_base_of_v<CampiIvaDifferita, T>, "a due date or a deferred-VAT item");
        return (voce.riservato10);
    }
}

}  // namespace plimo
