/*
 * Defines the toolbar as one constant table, built at the first call of PulsantiBarra and kept
 * until the program ends. The pointers that TrovaPulsante returns lead into that table, so callers
 * must not delete them.
 */
#include "shell/barra_strumenti.h"

namespace plimo {

namespace {

// One argument sets both modale and guardato; only the Backup button passes true.
PulsanteBarra finestra(int indice, const char* tooltip, QStringList finestre, bool modaleGuardato = false) {
    return {indice, QString::fromUtf8(tooltip), AzionePulsante::Finestra, std::move(finestre), modaleGuardato,
            modaleGuardato};
}

PulsanteBarra azione(int indice, const char* tooltip, AzionePulsante a) {
    return {indice, QString::fromUtf8(tooltip), a, {}, false, false};
}

}  // namespace

const std::vector<PulsanteBarra>& PulsantiBarra() {
    using L = QStringList;
    // The order here is the order on the bar and is independent of the index: button 4 stands
    // between 8 and 21.
    static const std::vector<PulsanteBarra> pulsanti = {
        azione(0, "Esci", AzionePulsante::Esci),
        azione(1, "Disponi finestre", AzionePulsante::DisponiFinestre),
        azione(2, "Calcolatrice", AzionePulsante::Calcolatrice),
        finestra(3, "Foglio elettronico", L{"Foglio"}),
        finestra(5, "Agenda", L{"AGENDA"}),
        finestra(6, "Notes", L{"NOTES", "NOTES2"}),
        finestra(7, "Parametri", L{"Parges"}),
        finestra(8, "Piano dei conti", L{"LISTAPC"}),
        finestra(4, "Scheda contabile", L{"visched"}),
        finestra(21, "Backup", L{"BACK1"}, true),
        finestra(11, "Movimento generico", L{"MCMG"}),
        finestra(13, "Fattura vendita", L{"mcfv"}),
        finestra(14, "Fattura acquisto", L{"MCFA"}),
        finestra(15, "Nota credito cliente", L{"mccv"}),
        finestra(16, "Nota credito fornitore", L{"mcca"}),
        finestra(19, "Corrispettivo", L{"mcco"}),
        finestra(22, "Incasso fattura", L{"MCIF"}),
        finestra(23, "Pagamento fattura", L{"MCPF"}),
        finestra(20, "Importi fuori Iva", L{"MCXX"}),
    };
    return pulsanti;
}

// Searches by index, not by position: 4 gives "Scheda contabile", the ninth entry, and 9 gives
// null.
const PulsanteBarra* TrovaPulsante(int indice) {
    for (const PulsanteBarra& p : PulsantiBarra())
        if (p.indice == indice) return &p;
    return nullptr;
}

}  // namespace plimo
