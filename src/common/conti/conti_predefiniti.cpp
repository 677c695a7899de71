/*
 * One table holds the predefined entries; `CreaContiPredefiniti` walks it, turns each row into a
 * full record with `VocePredefinita` and inserts it into the open chart. Complete codes and search
 * keys are not in the table but derived from the row by the shared chart rules. `NomePredefinito`
 * does not read the table: it has its own list of names, indexed by entry number.
 */
#include "common/conti/conti_predefiniti.h"

#include "archive/sessione.h"

namespace plimo {

namespace {

// Each parent stands before its children, so a write that fails part way leaves no entry without
// its parent. A mastro repeats its own number as `mastro`, a conto its own as `conto`.
const ContoPredefinito Conti[] = {
    {"00001", "Crediti", TipoConto::Mastro, NaturaConto::Patrimoniale, "00001", ""},
    {"00002", "Debiti", TipoConto::Mastro, NaturaConto::Patrimoniale, "00002", ""},
    {"00003", "Ricavi", TipoConto::Mastro, NaturaConto::Economico, "00003", ""},
    {"00004", "Costi", TipoConto::Mastro, NaturaConto::Economico, "00004", ""},
    {"00005", "Crediti clienti", TipoConto::Conto, NaturaConto::Patrimoniale, "00001", "00005"},
    {"00006", "Debiti verso fornitori", TipoConto::Conto, NaturaConto::Patrimoniale, "00002", "00006"},
    {"00008", "Imposta Valore Aggiunto", TipoConto::Conto, NaturaConto::Patrimoniale, "00002", "00008"},
    {"00009", "Ricavi diversi", TipoConto::Conto, NaturaConto::Economico, "00003", "00009"},
    {"00010", "Costi diversi", TipoConto::Conto, NaturaConto::Economico, "00004", "00010"},
    {"00011", "Iva acquisti", TipoConto::Sottoconto, NaturaConto::Patrimoniale, "00002", "00008"},
    {"00012", "Iva vendite", TipoConto::Sottoconto, NaturaConto::Patrimoniale, "00002", "00008"},
    {"00013", "Iva corrispettivi", TipoConto::Sottoconto, NaturaConto::Patrimoniale, "00002", "00008"},
    {"00014", "Iva indetraibile", TipoConto::Sottoconto, NaturaConto::Patrimoniale, "00002", "00008"},
    {"00015", "Abbuoni su acquisti", TipoConto::Sottoconto, NaturaConto::Economico, "00003", "00009"},
    {"00020", "Abbuoni su vendite", TipoConto::Sottoconto, NaturaConto::Economico, "00004", "00010"},
    {"00025", "Iva ad esigibilità differita", TipoConto::Sottoconto, NaturaConto::Patrimoniale, "00002", "00008"},
    {"00026", "Iva a detraibilità differita", TipoConto::Sottoconto, NaturaConto::Patrimoniale, "00002", "00008"},
};

}  // namespace

std::span<const ContoPredefinito> ContiPredefiniti() { return Conti; }

RecPC VocePredefinita(const ContoPredefinito& c) {
    RecPC voce;
    voce.descrizione = QString::fromUtf8(c.descrizione);
    voce.tipoConto = TestoTipoConto(c.tipo);
    voce.natura = TestoNatura(c.natura);
    voce.codiceMastro = QLatin1String(c.mastro);
    voce.codiceConto = QLatin1String(c.conto);
    // Needs the mastro and conto codes set just above: row "00011" gives "00002" + "00008" +
    // "00011".
    voce.codiceCompleto = CodiceCompleto(c.tipo, QLatin1String(c.numero), voce.codiceMastro, voce.codiceConto);
    // Comes after kind and description, from which both keys are built.
    ImpostaChiaviRicerca(voce);
    return voce;
}

QString NomePredefinito(const QString& numero) {
    // The null first slot makes the index equal the entry number; the range check below keeps it
    // from being read.
    static const char* const nomi[] = {
        nullptr,
        "Crediti", "Debiti", "Ricavi", "Costi", "Crediti clienti", "Debiti verso fornitori", "Agenti",
        "Imposta valore aggiunto", "Ricavi diversi", "Costi diversi", "Iva acquisti", "Iva vendite",
        "Iva corrispettivi", "Iva indetraibile", "Abbuoni su acquisti", "Rivalsa spese trasporto",
        "Rivalsa spese imballo", "Rivalsa spese varie", "Rivalsa spese bollo", "Abbuoni su vendite",
        "Portafoglio effetti", "Crediti clienti ric. bancarie"};
    bool ok = false;
    const int n = numero.toInt(&ok);
    if (!ok || n < 1 || n > 22) return {};
    return QString::fromUtf8(nomi[n]);
}

ErroreArchivio CreaContiPredefiniti() {
    auto& pc = sessione().pc;
    for (const auto& c : Conti) {
        const QString numero = QLatin1String(c.numero);
        pc.r2 = VocePredefinita(c);
        ErroreArchivio e = pc.put(numero, PutSoloInserimento);
        // Tested before the general error check, so an existing number is skipped instead of
        // ending the loop, and a repeated call fills in only what is absent.
        if (e.stato == stato::NomeEsistente) continue;
        if (e) return e;
    }
    return {};
}

}  // namespace plimo
