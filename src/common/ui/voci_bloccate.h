// The menu entries that an open entry window keeps disabled. The main window defines them and applies them to
// its menu and toolbar.
#pragma once

namespace plimo {

// The enable switches of the purchase-invoice entry ("sb3", button 14) and the supplier credit-note entry
// ("sb6", button 16). The purchase-invoice windows disable the credit note when they load and enable it when
// they close, and the credit-note window does the same with the purchase invoice. They count: an entry is
// enabled again only when every window that disabled it has closed.
void DisabilitaNotaCreditoFornitore();
void AbilitaNotaCreditoFornitore();
void DisabilitaFatturaAcquisto();
void AbilitaFatturaAcquisto();

}  // namespace plimo
