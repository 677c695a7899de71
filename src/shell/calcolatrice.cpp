/*
 * Chooses a calculator program and starts it: the workstation's setting comes first, then the
 * known programs in list order, and a message appears when none is found or the start fails.
 */
#include "shell/calcolatrice.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "shell/impostazioni_postazione.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace plimo {

const QStringList& CalcolatriciNote() {
    static const QStringList note = {
        QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),         QStringLiteral("galculator"),
        QStringLiteral("mate-calc"),        QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc"),
    };
    return note;
}

// An empty `cerca` falls back to the system path; passing one replaces that search for the setting
// and for the known programs.
QString TrovaCalcolatrice(const QString& impostata, const std::function<QString(const QString&)>& cerca) {
    auto trova = [&cerca](const QString& programma) {
        return cerca ? cerca(programma) : QStandardPaths::findExecutable(programma);
    };
    if (!impostata.isEmpty()) {
        const QFileInfo file(impostata);
        // An absolute path must be an executable file, while a bare name such as "kcalc" is
        // searched for. A setting that fails its test falls through to the known programs without
        // a message.
        if (file.isAbsolute() ? (file.isFile() && file.isExecutable()) : !trova(impostata).isEmpty())
            return file.isAbsolute() ? impostata : trova(impostata);
    }
    for (const QString& programma : CalcolatriciNote()) {
        const QString percorso = trova(programma);
        if (!percorso.isEmpty()) return percorso;
    }
    return {};
}

void AvviaCalcolatrice() {
    const QString calcolatrice = TrovaCalcolatrice(ImpostazionePostazione(impostazione::Calcolatrice));
    if (calcolatrice.isEmpty()) {
        Messaggio(TestoNessunaCalcolatrice, 48, QString());
        return;
    }
    if (!servizi().avviaProgramma(calcolatrice, {}))
        Messaggio(QStringLiteral("Impossibile avviare la calcolatrice ") + calcolatrice, 16, QString());
}

}  // namespace plimo
