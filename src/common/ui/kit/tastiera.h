// The keys that every window answers alike, by one filter of the application (the program's start installs it,
// so that no window needs code of its own):
// - Enter on a focused button presses it, as Space does, once however long the key is held (nor does a held
//   Enter in a dialog's field reach its default button again);
// - Enter in a field does what that field does with it and nothing more: a dialog presses no button the user did
//   not point at (only a button the window itself made its default answers Enter from anywhere in it);
// - Tab and Shift+Tab always move the focus out of a one-line field, whatever other keys the field refuses;
// - the arrows in a group of option buttons move to the next option of the group and choose it;
// - only the chosen option of a group is a Tab stop, so Tab enters a group once, on the option chosen.
#pragma once

namespace plimo::kit {

// Installs the filter on the running application (once; again does nothing).
void TastieraComune();

}  // namespace plimo::kit
