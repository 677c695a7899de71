/*
 * Writes the built-in chart of accounts into the account archive from one table, composing each
 * record's full code and search keys on the way. It can be run again on a populated archive,
 * because accounts already there are skipped. The first other failure is reported and ends the
 * run, and this code does not take back the accounts inserted before it.
 */
#include "common/posting/conti_predefiniti.h"

#include "archive/rapporto_errori.h"
#include "archive/sessione.h"

namespace plimo {

namespace {

// Each row gives number, description, level, nature, master and account. Masters ("m") come first,
// then accounts ("cc"), then sub-accounts ("s"), so a parent is inserted before its children.
const ContoPredefinito Conti[] = {
    {"00001", "Crediti", "m", "p", "00001", ""},
    {"00002", "Debiti", "m", "p", "00002", ""},
    {"00003", "Ricavi", "m", "e", "00003", ""},
    {"00004", "Costi", "m", "e", "00004", ""},
    {"00005", "Crediti clienti", "cc", "p", "00001", "00005"},
    {"00006", "Debiti verso fornitori", "cc", "p", "00002", "00006"},
    {"00008", "Imposta Valore Aggiunto", "cc", "p", "00002", "00008"},
    {"00009", "Ricavi diversi", "cc", "e", "00003", "00009"},
    {"00010", "Costi diversi", "cc", "e", "00004", "00010"},
    {"00011", "Iva acquisti", "s", "p", "00002", "00008"},
    {"00012", "Iva vendite", "s", "p", "00002", "00008"},
    {"00013", "Iva corrispettivi", "s", "p", "00002", "00008"},
    {"00014", "Iva indetraibile", "s", "p", "00002", "00008"},
    {"00015", "Abbuoni su acquisti", "s", "e", "00003", "00009"},
    {"00020", "Abbuoni su vendite", "s", "e", "00004", "00010"},
    {"00025", "Iva ad esigibilità differita", "s", "p", "00002", "00008"},
    {"00026", "Iva a detraibilità differita", "s", "p", "00002", "00008"},
};

constexpr int PosizioneScrittura = 3101;

}  // namespace

std::span<const ContoPredefinito> ContiPredefiniti() { return Conti; }

int CreaContiPredefiniti() {
    auto& pc = sessione().pc;
    for (const auto& c : Conti) {
        const QString numero = QLatin1String(c.numero);
        // Descriptions hold accented letters ("esigibilità"), hence UTF-8 here and Latin-1 for the
        // plain ASCII codes.
        const QString descrizione = QString::fromUtf8(c.descrizione);
        const QString tipo = QLatin1String(c.tipoConto);
        RecPC voce;
        voce.descrizione = descrizione;
        voce.tipoConto = tipo;
        voce.natura = QLatin1String(c.natura);
        voce.codiceMastro = QLatin1String(c.mastro);
        voce.codiceConto = QLatin1String(c.conto);
        // The full code is three groups of five digits, zeros filling the levels below: master
        // 00001 gives 000010000000000, account 00005 under it 000010000500000, sub-account 00011
        // gives 000020000800011.
        voce.codiceCompleto = tipo == QLatin1String("m")    ? numero + QStringLiteral("0000000000")
                              : tipo == QLatin1String("cc") ? voce.codiceMastro + numero + QStringLiteral("00000")
                                                            : voce.codiceMastro + voce.codiceConto + numero;
        voce.ricercaTipo = (tipo == QLatin1String("s") ? QStringLiteral("s") : QStringLiteral("x")) + descrizione;
        voce.ricercaGruppo = QStringLiteral("ss") + descrizione;
        pc.r2 = voce;
        const int s = pc.put(numero, PutSoloInserimento);
        // An existing number keeps its record as it is, including a description changed since.
        if (s == stato::NomeEsistente) continue;
        if (s != stato::Ok) {
            ControllaStato(operazione::Registrazione, 1, PosizioneScrittura);
            return s;
        }
    }
    // The last insertion may have ended with "name exists"; without this reset the shared status
    // would still show it after a successful run.
    statoArchivio() = stato::Ok;
    return stato::Ok;
}

}  // namespace plimo
