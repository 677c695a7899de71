/*
 * Lists, loads, saves and deletes schemas stored as numbered rows, each a record named by row
 * number and schema name. Loading turns the stored items, sign plus account number, into editor
 * items with the chart's description; saving turns them back. Save and delete each run in one
 * transaction, rolled back at the first failed row. Only the schema archive is asked for here, so
 * the chart must already be open where it is read.
 */
#include "reports/schema/archivio_schemi.h"

#include "archive/sessione.h"
#include "reports/archivi_report.h"

#include <QSet>

namespace plimo {

EsitoReport ElencoSchemiBilancio(QStringList& nomi) {
    nomi.clear();
    ArchiviInUso archivi;
    if (auto e = ApriArchiviReport(archivi, {ArchivioReport::Schemi})) return EsitoReport::fallito(e);
    QSet<QString> visti;
    auto& cx = sessione().cx;
    const ErroreArchivio e = cx.scorri(ChiaveNome, [&](const RecCX&) {
        // A schema turns up once for each stored row, so the set of upper-case names keeps it to
        // one entry. The name begins after the first three characters of the record name.
        const QString nome = cx.nome.mid(3, LunghezzaNomeSchema).trimmed();
        if (!nome.isEmpty() && !visti.contains(nome.toUpper())) {
            visti.insert(nome.toUpper());
            nomi << nome;
        }
        return true;
    });
    return e ? EsitoReport::fallito(e) : EsitoReport::pronto();
}

EsitoReport CaricaSchemaBilancio(const QString& digitato, EditorSchema& editor, int& contiMancanti) {
    contiMancanti = 0;
    const QString nome = digitato.trimmed();
    auto& cx = sessione().cx;
    auto& pc = sessione().pc;
    // Declared before the transaction and so destroyed after it: the read ends before the archive
    // is let go.
    ArchiviInUso archivi;
    if (auto e = ApriArchiviReport(archivi, {ArchivioReport::Schemi})) return EsitoReport::fallito(e);
    TransazioneLettura lettura;  // the rows and their accounts as one state of the books
    if (auto e = ErroreDi<RecCX>(lettura.stato(), operazione::Lettura)) return EsitoReport::fallito(e);
    const EsitoRicerca prima = cx.cerca(ChiaveNome, NomeRecordSchema(1, nome));
    if (prima.errore) return EsitoReport::fallito(prima.errore);
    // Row 1 stands for the whole schema, as a save writes it even when it is empty. Another
    // missing row just stays blank in the editor.
    if (prima == Lettura::Assente) return EsitoReport::vuoto();
    // Filled aside and moved into editor at the end, so a failure half way leaves the caller's
    // rows unchanged.
    EditorSchema nuovo;
    for (int n = 1; n <= RigheSchema; ++n) {
        const EsitoRicerca l = cx.cerca(ChiaveNome, NomeRecordSchema(n, nome));
        if (l.errore) return EsitoReport::fallito(l.errore);
        if (l == Lettura::Assente) continue;
        const RecCX riga = cx.r;
        RigaEditorSchema& r = nuovo.riga(n);
        r.descrizione = riga.descrizione;
        r.formula = NormalizzaFormula(riga.formula).value_or(QString());  // a formula outside the grammar is dropped
        QStringList anteprima;
        for (int j = 1; j <= MaxVociRiga; ++j) {
            const QString& elemento = riga.voci[size_t(j)];
            // The account is the last five characters and the sign the first: -12345 gives - and
            // 12345. Slot j of the record becomes j - 1 in the editor, and empty slots are not
            // closed up.
            const QString conto = elemento.right(5).trimmed();
            if (conto.isEmpty()) continue;
            VoceSchema v;
            v.segno = elemento.isEmpty() ? QChar(u'+') : elemento.front();
            const EsitoRicerca letto = pc.cerca(ChiaveNome, conto);
            switch (letto.lettura) {
            case Lettura::Errore: return EsitoReport::fallito(letto.errore);
            // The item keeps its sign but no account. SalvaSchemaBilancio skips items without an
            // account, so saving after such a load drops it from the record.
            case Lettura::Assente: ++contiMancanti; break;
            case Lettura::Trovato:
                v.conto = conto;
                v.descrizione = pc.r.descrizione;
                break;
            }
            r.voci[size_t(j - 1)] = v;
            anteprima << v.testo().trimmed();
        }
        r.anteprima = anteprima.join(u' ');
    }
    editor = std::move(nuovo);
    return EsitoReport::pronto();
}

EsitoReport SalvaSchemaBilancio(const QString& nome, const EditorSchema& editor) {
    auto& cx = sessione().cx;
    ArchiviInUso archivi;
    if (auto e = ApriArchiviReport(archivi, {ArchivioReport::Schemi})) return EsitoReport::fallito(e);
    Transazione tx;
    if (auto e = ErroreDi<RecCX>(tx.stato(), operazione::Registrazione)) return EsitoReport::fallito(e);
    // Empty rows are written too, so they replace what an earlier save left under the same name.
    for (int n = 1; n <= RigheSchema; ++n) {
        const RigaEditorSchema& r = editor.riga(n);
        RecCX rec;
        rec.descrizione = r.descrizione;
        rec.formula = NormalizzaFormula(r.formula).value_or(QString());
        for (int j = 0; j < MaxVociRiga; ++j) {
            const VoceSchema& v = r.voci[size_t(j)];
            if (!v.vuota() && !v.conto.isEmpty()) rec.voci[size_t(j + 1)] = QString(v.segno) + v.conto;
        }
        cx.r2 = rec;
        if (auto e = cx.put(NomeRecordSchema(n, nome), PutInserisciOSostituisci)) {
            tx.rollback();
            return EsitoReport::fallito(e);
        }
    }
    if (auto e = ErroreDi<RecCX>(tx.commit(), operazione::Registrazione)) return EsitoReport::fallito(e);
    return EsitoReport::pronto();
}

EsitoReport EliminaSchemaBilancio(const QString& digitato) {
    const QString nome = digitato.trimmed();
    auto& cx = sessione().cx;
    ArchiviInUso archivi;
    if (auto e = ApriArchiviReport(archivi, {ArchivioReport::Schemi})) return EsitoReport::fallito(e);
    Transazione tx;
    if (auto e = ErroreDi<RecCX>(tx.stato(), operazione::Cancellazione)) return EsitoReport::fallito(e);
    for (int n = 1; n <= RigheSchema; ++n) {
        ErroreArchivio e = cx.elimina(NomeRecordSchema(n, nome));
        // A row that is not there is no failure, so deleting an unknown schema also ends as
        // pronto.
        if (e && e.stato != stato::NonTrovato) {
            tx.rollback();
            return EsitoReport::fallito(e);
        }
    }
    if (auto e = ErroreDi<RecCX>(tx.commit(), operazione::Cancellazione)) return EsitoReport::fallito(e);
    return EsitoReport::pronto();
}

EsitoReport ContiPerSchema(const QStringList& tipi, std::vector<ContoSchema>& conti) {
    conti.clear();
    auto& pc = sessione().pc;
    // The accounts come in the order of the description key; after a read error conti holds those
    // met before it.
    const ErroreArchivio e = pc.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& r) {
        if (tipi.contains(r.tipoConto)) conti.push_back({pc.nome, r.descrizione});
        return true;
    });
    return e ? EsitoReport::fallito(e) : EsitoReport::pronto();
}

}  // namespace plimo
