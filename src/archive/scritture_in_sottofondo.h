// Writes made on a thread of their own (a page of tens of megabytes of the office tools), one after the other in
// the order given, so that the window that asked for one goes on while it reaches the disk. Each write names the
// record it writes (`chiave`): a later write of the same record takes the place of one not begun yet, and a read
// or a write of that record made on the program's connection first waits for those under way (AttendiScrittura).
// What a write leaves to do on the program's thread (its answer told, a window's state brought up to date) is
// handed back to that thread's events, in the order of the writes. The program lets go of its archives (its
// connection closed, a scope file taken to be replaced) only once the writes under way are done, and so it ends.
#pragma once

#include <QString>

#include <functional>

namespace plimo {

// What a write leaves to do on the program's thread once it is done; empty for nothing.
using ConclusioneScrittura = std::function<void()>;

// Runs `scrittura` on the writes' thread after those given before it; a write of `chiave` not begun yet is
// dropped, its conclusion with it.
void ScriviInSottofondo(const QString& chiave, std::function<ConclusioneScrittura()> scrittura);

// Waits until no write of `chiave` waits or runs / until no write at all waits or runs. Their conclusions are
// left to the events.
void AttendiScrittura(const QString& chiave);
void AttendiScritture();

// Runs `lavoro` at once on a thread of its own, behind the windows for the processor as the writes are (the work
// that prepares a write: it may then run while an earlier write waits for its file). Whoever needs its result
// waits for it; the program does not.
void LavoraInSottofondo(std::function<void()> lavoro);

}  // namespace plimo
