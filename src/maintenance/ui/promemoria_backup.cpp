/*
 * Asks the backup question when `PromemoriaDovuto` supplies one, and turns the answer into whether
 * the exit goes on.
 */
#include "maintenance/ui/promemoria_backup.h"

#include "base/messaggio.h"
#include "maintenance/backup_archivi.h"

namespace plimo {

int PromemoriaBackup(const std::function<void()>& apriBackup, const std::function<void()>& primaDiChiedere) {
    const BackupDovuto dovuto = PromemoriaDovuto();
    if (dovuto.domanda.isEmpty()) return 0;
    // Comes after the empty check, so an exit with nothing to ask never runs it.
    if (primaDiChiedere) primaDiChiedere();
    if (Messaggio(dovuto.domanda, tipo_messaggio::DomandaSiNo, QStringLiteral("Attenzione")) == risposta::Si) {
        if (apriBackup) apriBackup();
        return 1;
    }
    if (dovuto.datato) UscitaSenzaBackup();
    return 0;
}

}  // namespace plimo
