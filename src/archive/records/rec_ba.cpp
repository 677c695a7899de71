#include "archive/records/rec_ba.h"

namespace plimo {

void CopiaBene(const RecBA& da, RecBA& a) {
    // Fields 1-16 and 28-33 one by one and the eleven plan arrays with all their rows: the whole record.
    a = da;
}

}  // namespace plimo
