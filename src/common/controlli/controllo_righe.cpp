/*
 * Checks the twenty rows of an entry with a table of row tests followed by a balance of the two
 * sides. The outcome is left in the structure that was passed in, and the first failure beeps,
 * shows its message and ends the check.
 */
#include "common/controlli/controllo_righe.h"

#include "base/messaggio.h"
#include "common/posting/importi.h"
#include "base/servizi.h"

namespace plimo {

void ControllaRighe(RigheDaControllare& r) {
    // Only this output is reset; the others keep earlier values, so they mean something only after
    // a failure that sets them.
    r.erroreControllo = 0;
    struct Passo {
        bool (*sbagliata)(const RigheDaControllare&, int);
        const char* messaggio;
        qint16 campo;
    };
    // The order of the tests outranks the order of the rows: an amount without account in row 5 is
    // reported before an account without amount in row 2.
    static const Passo passi[] = {
        {[](const RigheDaControllare& x, int i) {
             return x.contiRighe[i].trimmed().isEmpty() && (x.dareRighe[i] != 0 || x.avereRighe[i] != 0);
         },
         "E' STATO INSERITO UN IMPORTO MA NON IL CONTO", 1},
        {[](const RigheDaControllare& x, int i) {
             return !x.contiRighe[i].trimmed().isEmpty() && x.dareRighe[i] == 0 && x.avereRighe[i] == 0;
         },
         "E' STATO INSERITO UN CONTO MA NON L'IMPORTO", 2},
        {[](const RigheDaControllare& x, int i) { return x.dareRighe[i] != 0 && x.avereRighe[i] != 0; },
         "E' STATO INSERITO UN IMPORTO SIA IN DARE CHE IN AVERE", 2},
    };
    for (const auto& passo : passi) {
        for (int i = 0; i < 20; ++i) {
            if (!passo.sbagliata(r, i)) continue;
            servizi().beep();
            Messaggio(QString::fromUtf8(passo.messaggio), 48, QStringLiteral("Errore"));
            r.erroreControllo = -1;
            // The row is counted from 0.
            r.ritornoRicerca = static_cast<qint16>(i);
            r.campoErrore = passo.campo;
            return;
        }
    }
    qint64 dare = 0, avere = 0;
    for (int i = 0; i < 20; ++i) {
        dare += r.dareRighe[i];
        avere += r.avereRighe[i];
    }
    // The difference has no sign, so 1500 against 1200 gives 300 whichever side is larger. An
    // imbalance belongs to no single row, so row and field stay unset.
    const qint64 differenza = dare > avere ? dare - avere : avere - dare;
    if (differenza == 0) return;
    r.erroreControllo = -1;
    servizi().beep();
    r.appoggio1 = TestoDueDecimali(differenza);
    Messaggio(r.appoggio1, 48, QStringLiteral("SBILANCIO"));
}

}  // namespace plimo
