// The mouse wheel over a combo box or a spin box: it scrolls what holds the control and changes the control's value
// only once the control has the focus, so that a value is never chosen by scrolling past it. One filter of the
// application serves every window; the program's start installs it.
#pragma once

namespace plimo::kit {

// Installs the filter on the running application (once; again does nothing).
void RotellaSoloConFuoco();

}  // namespace plimo::kit
