// Every record type of the archives, and a list of them for code that treats all records alike (creating a
// data folder, checking layouts).
//
//     using Tipi = ListaRecord<std::tuple>;                  // std::tuple<RecDATAZ, RecCIVA, ...>
//     perOgniRecord([](auto t) { using R = typename decltype(t)::type; ... });
#pragma once

#include "archive/records/rec_ax.h"
#include "archive/records/rec_ba.h"
#include "archive/records/rec_bp.h"
#include "archive/records/rec_ce.h"
#include "archive/records/rec_civa.h"
#include "archive/records/rec_cpag.h"
#include "archive/records/rec_ct.h"
#include "archive/records/rec_cx.h"
#include "archive/records/rec_dataz.h"
#include "archive/records/rec_dx.h"
#include "archive/records/rec_ff.h"
#include "archive/records/rec_gg.h"
#include "archive/records/rec_ia.h"
#include "archive/records/rec_ic.h"
#include "archive/records/rec_if.h"
#include "archive/records/rec_is.h"
#include "archive/records/rec_iv.h"
#include "archive/records/rec_mc.h"
#include "archive/records/rec_nn.h"
#include "archive/records/rec_nx.h"
#include "archive/records/rec_param.h"
#include "archive/records/rec_parnot.h"
#include "archive/records/rec_pc.h"
#include "archive/records/rec_pr.h"
#include "archive/records/rec_ra.h"
#include "archive/records/rec_sd.h"
#include "archive/records/rec_sf.h"
#include "archive/records/rec_si.h"
#include "archive/records/rec_st.h"
#include "archive/records/rec_tt.h"

#include <type_traits>

namespace plimo {

// The record types, installation archives first, then the company's, then the company-and-year's.
template <template <class...> class L>
using ListaRecord = L<
    // installation
    RecDATAZ, RecCIVA, RecPARAM, RecPARNOT, RecNN, RecGG, RecCPAG, RecDX,
    // company
    RecAX, RecIS, RecIF, RecNX, RecCX, RecBA, RecCE,
    // company and year
    RecPC, RecCT, RecPR, RecMC, RecTT, RecIA, RecIV, RecIC, RecSI, RecSD, RecST, RecSF, RecFF, RecRA, RecBP>;

namespace interno {
template <class... R>
struct ElencoRecord {
    template <class F>
    static void perOgni(F& f) {
        (f(std::type_identity<R>{}), ...);
    }
};
}  // namespace interno

// Calls f(std::type_identity<R>{}) for every record type R, in the order of ListaRecord.
template <class F>
void perOgniRecord(F&& f) {
    ListaRecord<interno::ElencoRecord>::perOgni(f);
}

}  // namespace plimo
