/*
 * Applies edits to a schema held in memory: items added to or removed from a row, rows inserted or
 * deleted, a company heading put on top. Item edits work on the compact copy given by
 * vociMostrate, which is written back before anteprimaBreve rebuilds the preview. Row edits move
 * the stored rows and pass each readable formula through FormulaSchema, so that its references
 * keep naming the same rows. Text outside the grammar is tolerated here until rigaFormulaErrata
 * looks for it.
 */
#include "reports/schema/editor_schema.h"

#include "archive/record_manager.h"

#include <algorithm>

namespace plimo {

QString VoceSchema::testo() const {
    if (vuota()) return {};
    return QString(segno) + u' ' + TagliaACaratteri(descrizione, LarghezzaDescrizioneVoce)
                                       .leftJustified(LarghezzaDescrizioneVoce, u' ', true);
}

int RigaEditorSchema::numeroVoci() const {
    return int(std::count_if(voci.begin(), voci.end(), [](const VoceSchema& v) { return !v.vuota(); }));
}

// The preview is left out of the test: a row with nothing but preview text counts as empty.
bool RigaEditorSchema::vuota() const {
    return descrizione.trimmed().isEmpty() && formula.trimmed().isEmpty() && numeroVoci() == 0;
}

EditorSchema::EditorSchema() : righe_(RigheSchema + 2) {}

void EditorSchema::svuota() { std::fill(righe_.begin(), righe_.end(), RigaEditorSchema{}); }

std::vector<VoceSchema> EditorSchema::vociMostrate(int n) const {
    std::vector<VoceSchema> out;
    for (const VoceSchema& v : riga(n).voci)
        if (!v.vuota()) out.push_back(v);
    return out;
}

void EditorSchema::anteprimaBreve(int n) {
    const std::vector<VoceSchema> voci = vociMostrate(n);
    QStringList parti;
    for (size_t i = 0; i < voci.size() && i < 3; ++i) parti << voci[i].testo().trimmed();
    riga(n).anteprima = parti.join(u' ');
}

EditorSchema::EsitoVoce EditorSchema::aggiungiVoce(int n, QChar segno, const QString& conto,
                                                   const QString& descrizione) {
    RigaEditorSchema& r = riga(n);
    if (!r.formula.trimmed().isEmpty()) return EsitoVoce::RigaConFormula;
    std::vector<VoceSchema> voci = vociMostrate(n);
    if (int(voci.size()) >= MaxVociRiga) return EsitoVoce::Troppe;
    for (const VoceSchema& v : voci)
        if (!v.conto.isEmpty() && v.conto == conto) return EsitoVoce::GiaInserita;
    voci.push_back({segno, conto, descrizione});
    r.voci = {};
    std::copy(voci.begin(), voci.end(), r.voci.begin());
    anteprimaBreve(n);
    return EsitoVoce::Aggiunta;
}

bool EditorSchema::rimuoviVoce(int n, int indice) {
    std::vector<VoceSchema> voci = vociMostrate(n);
    if (indice < 0 || indice >= int(voci.size())) return false;
    voci.erase(voci.begin() + indice);
    RigaEditorSchema& r = riga(n);
    // Without the clearing, the old last item would stay behind the shortened list: three items
    // less one copies two and would leave the third in place.
    r.voci = {};
    std::copy(voci.begin(), voci.end(), r.voci.begin());
    anteprimaBreve(n);
    return true;
}

bool EditorSchema::inserisciRiga(int n) {
    if (n < 1 || n > RigheSchema || !riga(RigheSchema).vuota()) return false;
    // The new texts are collected aside first, so that a refusal leaves the rows untouched: a
    // formula naming B999 cannot follow its row to 1000.
    std::vector<QString> formule(righe_.size());
    for (int i = 1; i < RigheSchema; ++i) {
        formule[size_t(i)] = righe_[size_t(i)].formula;
        if (formule[size_t(i)].trimmed().isEmpty()) continue;
        // Text that cannot be read as a formula is kept as typed and does not block the insertion.
        if (auto f = FormulaSchema::leggi(formule[size_t(i)])) {
            if (!f->spostaRighe(n, 1)) return false;
            formule[size_t(i)] = f->testo();
        }
    }
    for (int i = 1; i < RigheSchema; ++i) righe_[size_t(i)].formula = formule[size_t(i)];
    // Rows n to 998 go down one place, last first, so that none is overwritten before it has
    // moved; 999 was found empty above.
    std::move_backward(righe_.begin() + n, righe_.begin() + RigheSchema, righe_.begin() + RigheSchema + 1);
    righe_[size_t(n)] = RigaEditorSchema{};
    return true;
}

void EditorSchema::eliminaRiga(int n) {
    if (n < 1 || n > RigheSchema) return;
    std::move(righe_.begin() + n + 1, righe_.begin() + RigheSchema + 1, righe_.begin() + n);
    righe_[size_t(RigheSchema)] = RigaEditorSchema{};
    for (int i = 1; i <= RigheSchema; ++i) {
        QString& testo = righe_[size_t(i)].formula;
        if (testo.trimmed().isEmpty()) continue;
        // A lost reference replaces the whole formula, not just itself: deleting row 5 turns
        // "B5+B6" into "#RIF!".
        if (auto f = FormulaSchema::leggi(testo)) testo = f->spostaRighe(n, -1) ? f->testo() : FormulaRiferimentoPerso;
    }
}

bool EditorSchema::intestazione(const QString& ragioneSociale, const QString& indirizzo, const QString& citta,
                                const QString& partitaIva) {
    for (int i = RigheSchema - 3; i <= RigheSchema; ++i)
        if (!riga(i).vuota()) return false;
    // Four empty rows at the bottom are not enough: a formula naming B997 becomes B998, then B999,
    // and the third insertion refuses it. This copy undoes the two already done.
    const std::vector<RigaEditorSchema> prima = righe_;
    for (int volta = 0; volta < 4; ++volta) {
        if (!inserisciRiga(1)) {
            righe_ = prima;
            return false;
        }
    }
    riga(1).descrizione = ragioneSociale;
    riga(2).descrizione = indirizzo;
    riga(3).descrizione = citta;
    riga(4).descrizione = QStringLiteral("P.IVA ") + partitaIva;
    return true;
}

int EditorSchema::rigaFormulaErrata() const {
    for (int n = 1; n <= RigheSchema; ++n)
        if (!NormalizzaFormula(riga(n).formula)) return n;
    return 0;
}

QString NomeSchema(const QString& digitato) { return TagliaACaratteri(digitato, LunghezzaNomeSchema).trimmed(); }

QString NomeRecordSchema(int riga, const QString& nome) {
    return QStringLiteral("%1").arg(riga, 3, 10, QLatin1Char('0')) + nome;
}

}  // namespace plimo
