/*
 * Prints the chart as a paged table, either in one walk of the description key or in two walks of
 * the complete code, one per nature. Each entry read passes through the kind filter and, if
 * admitted, becomes a row of description and four amounts. Progress advances on entries read,
 * printed or not, and a cancel or a read error stops the walk. The document is closed only when
 * there is something to print.
 */
#include "accounts/stampa_piano_conti.h"

#include "common/conti/piano_conti.h"
#include "archive/sessione.h"
#include "common/report/documento_report.h"
#include "common/report/tabella_report.h"

#include <QDate>

namespace plimo {

namespace {

// The description column: the mark of a mastro and 30 characters alphabetically; 32 by mastro, where the
// description moves right as the entry goes down from mastro to conto to sottoconto.
int larghezzaDescrizione(bool alfabetico) { return alfabetico ? 31 : 32; }

ImpostazioneTabella impostazione(const OpzioniStampaPianoConti& o) {
    ImpostazioneTabella t;
    t.colonne = {ColonnaReport::testo(QStringLiteral("Descrizione"), larghezzaDescrizione(o.alfabetico)),
                 ColonnaReport::importi(QStringLiteral("Saldo iniz."), 16),
                 ColonnaReport::importi(QStringLiteral("Progr. dare"), 15),
                 ColonnaReport::importi(QStringLiteral("Progr. avere"), 15),
                 ColonnaReport::importi(QStringLiteral("Saldo finale"), 16)};
    const QString data = o.data.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) : o.data;
    const QString azienda = o.azienda;
    // Date and company are captured by value because the table calls this for its pages after this
    // function has returned.
    t.intestazione = [data, azienda](int pagina) {
        return QStringList{RigaSeparatrice(), RigaTitolo(data, pagina), azienda, RigaSeparatrice()};
    };
    t.piede = {RigaSeparatrice()};
    return t;
}

// A stored total the amount type cannot hold shows as a row of stars, never as a wrong figure.
CellaReport importo(double euro) {
    if (const auto i = Importo::daEuro(euro)) return *i;
    return QString(16, u'*');
}

QList<CellaReport> celle(const QString& descrizione, const RecPC& r) {
    return {descrizione, importo(r.saldoIniziale), importo(r.progressivoDare), importo(r.progressivoAvere),
            importo(r.saldoFinale)};
}

// Customers and suppliers appear only on request; an entry of an unknown kind is left out.
bool daStampare(const RecPC& r, const OpzioniStampaPianoConti& o) {
    const QString& t = r.tipoConto;
    if (t == TipoConto::Mastro || t == TipoConto::Conto || t == TipoConto::Sottoconto || t == TipoConto::Agente)
        return true;
    if (t == TipoConto::Cliente) return o.clienti;
    if (t == TipoConto::Fornitore) return o.fornitori;
    return false;
}

}  // namespace

QString RigaSeparatrice() { return QString(95, QChar(0x00AF)); }

QString RigaTitolo(const QString& data, int pagina) {
    return QStringLiteral("Data: ") + data + QString(24, u' ') + QStringLiteral("PIANO DEI CONTI") + QString(31, u' ') +
           TestoPagina(pagina, true);
}

QString TitoliColonne(bool alfabetico) {
    // The document is a throwaway: the table needs one to be built, and only its column titles are
    // wanted.
    DocumentoReport doc;
    OpzioniStampaPianoConti o;
    o.alfabetico = alfabetico;
    return TabellaReport(doc, impostazione(o)).titoli();
}

EsitoReport CompilaStampaPianoConti(DocumentoReport& doc, const OpzioniStampaPianoConti& o,
                                    const ProgressoReport& progresso) {
    PreparaReport(doc);
    // The font is fitted to the rule's 95 characters before the table is created on the document.
    AdattaCarattereAColonne(doc, RigaSeparatrice().size());
    TabellaReport tabella(doc, impostazione(o));
    auto& pc = sessione().pc;
    qint64 lette = 0;
    bool annullato = false;
    auto avanti = [&] {
        // Counts before asking, so the first entry reports 1. By mastro the chart is walked twice,
        // and a complete print reports twice as many entries as the chart holds.
        annullato = !Prosegui(progresso, ++lette);
        return !annullato;
    };
    ErroreArchivio errore;
    if (o.alfabetico) {
        errore = pc.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& r) {
            if (daStampare(r, o))
                tabella.riga(celle((r.tipoConto == TipoConto::Mastro ? u'*' : u' ') + r.descrizione, r));
            return avanti();
        });
    } else {
        // The complete code does not separate the natures, so each section walks the whole key and
        // skips the other's entries.
        for (const NaturaConto natura : {NaturaConto::Patrimoniale, NaturaConto::Economico}) {
            if (natura == NaturaConto::Economico) tabella.testo(QStringLiteral(" "));
            // No five-digit mastro equals "0", so the first group of a section also gets its blank
            // line.
            QString gruppo = QStringLiteral("0");
            errore = pc.scorri(RecPC::ChiaveCodiceCompleto, [&](const RecPC& r) {
                // Skipped entries still go through `avanti`, which keeps the progress moving and
                // lets a cancel take effect among them.
                if (r.natura != natura) return avanti();
                // Rows of one mastro are adjacent in complete-code order, so a change of
                // `codiceMastro` is enough to detect a new group. The check precedes the filter: a
                // group whose first entry is not printed still starts here.
                if (r.codiceMastro != gruppo) {
                    tabella.testo(QStringLiteral(" "));
                    gruppo = r.codiceMastro;
                }
                if (daStampare(r, o)) {
                    // Cut to 30 so that the deepest indent, two blanks, fills the 32-character
                    // column exactly.
                    const QString d = r.descrizione.left(30);
                    QString testo;
                    if (r.tipoConto == TipoConto::Mastro) testo = d;
                    else if (r.tipoConto == TipoConto::Conto) testo = u' ' + d;
                    else testo = QStringLiteral("  ") + d;
                    tabella.riga(celle(testo, r));
                }
                return avanti();
            });
            // Without this the second walk would overwrite the first one's error, or start again
            // after a cancel.
            if (errore || annullato) break;
        }
    }
    // A read error outranks a cancel, and both outrank an empty print, since a walk cut short says
    // nothing about whether the chart has entries.
    if (errore) return EsitoReport::fallito(errore);
    if (annullato) return EsitoReport::annullato();
    if (tabella.righe() == 0) return EsitoReport::vuoto();
    tabella.chiudi();
    doc.fineDocumento();
    return EsitoReport::pronto();
}

}  // namespace plimo
