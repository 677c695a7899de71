// The reports and messages a VAT register or settlement compile gathered, shown by its window once the compile
// has ended.
#pragma once

namespace plimo {

class AvvisiRegistro;

// Each in order: an archive failure as the archive-error report, a message as its box.
void MostraAvvisi(const AvvisiRegistro& avvisi);

}  // namespace plimo
