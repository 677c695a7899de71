// The name of the running operating system, which the help and menus ask for ("Vista" picks the compiled
// help file and plain menus).
#pragma once

#include <QString>

namespace plimo {

// The name of a Windows version from the platform identifier (1 Windows 95 family, 2 NT family) and the major
// and minor version numbers: "Windows 95", "Windows 98", "Windows NT 3.51", "Windows NT 4.0", "Windows 2000",
// "Vista" (any NT 6.x), an empty text for an unknown version of a known platform, "Failed" for any other
// platform.
QString NomeVersioneWindows(int piattaforma, int major, int minor);

// The running system's name. The program runs on Linux, so this is the distribution's name and never
// "Vista".
QString VersioneWindows();

}  // namespace plimo
