// The font families an HTML file written by the word processor declares, read alike by other programs: the
// toolkit's generic names ("Sans Serif", "Serif", "Monospace") become the family the screen draws for them, and
// every list of families ends with the generic family of its first (serif, sans-serif or monospace), which a
// program lacking the font takes in its place.
#pragma once

#include <QString>

namespace plimo {

QString FamiglieConRiserva(const QString& html);

}  // namespace plimo
