// The word processor's caps lent to every rich-text editor of the program (common/ui/editor_ricco.h): its
// document, its paste and its reading of an HTML text.
#pragma once

namespace plimo {

// Lends the gate, once the windows are registered at start-up.
void RegistraCancelloEditori();

}  // namespace plimo
