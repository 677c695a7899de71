/*
 * Maps version numbers to a Windows name through nested switches and, separately, asks Qt for the
 * running system's name; neither function uses the other.
 */
#include "common/versione_windows.h"

#include <QSysInfo>

namespace plimo {

QString NomeVersioneWindows(int piattaforma, int major, int minor) {
    switch (piattaforma) {
    // Only the minor number decides here: 0 and 10 have names, and another value gives an empty
    // text.
    case 1:
        if (minor == 0) return QStringLiteral("Windows 95");
        if (minor == 10) return QStringLiteral("Windows 98");
        return QString();
    case 2:
        switch (major) {
        case 3: return QStringLiteral("Windows NT 3.51");
        case 4: return QStringLiteral("Windows NT 4.0");
        case 5: return QStringLiteral("Windows 2000");
        case 6: return QStringLiteral("Vista");
        default: return QString();
        }
    default: return QStringLiteral("Failed");
    }
}

// The match is exact and case-sensitive; a system named "Vista" is reported by its kernel instead,
// in a form like "linux 6.1.0".
QString VersioneWindows() {
    const QString nome = QSysInfo::prettyProductName();
    // "Vista" would switch the help and menus to the Windows ones.
    if (nome == u"Vista") return QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion();
    return nome;
}

}  // namespace plimo
