#include "duedates/stampa_scadenze.h"

#include "archive/sessione.h"
#include "common/report/tabella_report.h"
#include "duedates/scadenze.h"

#include <QDate>

namespace plimo {

QString RigaScadenzario(Scadenzario s) { return QString(ScadenzarioFornitori(s) ? 89 : 85, QChar(0x00AF)); }

QString TitoloScadenzario(Scadenzario s, const QString& data, int pagina) {
    const char* titolo = "SCADENZARIO FORNITORI";
    int prima = 10;
    int dopo = 25;
    if (s == Scadenzario::ClientiRimesseDirette) {
        titolo = "SCADENZARIO CLIENTI RIMESSE DIRETTE";
        prima = pagina == 1 ? 8 : 10;
        dopo = 15;
    } else if (s == Scadenzario::ClientiRicevuteBancarie) {
        titolo = "SCADENZARIO CLIENTI RICEVUTE BANCARIE";
        dopo = 15;
    }
    return QStringLiteral("Data: ") + data + QString(prima, u' ') + QLatin1String(titolo) + QString(dopo, u' ') +
           TestoPagina(pagina, true);
}

EsitoReport CompilaStampaScadenze(DocumentoReport& doc, const OpzioniStampaScadenze& o,
                                  const ProgressoReport& progresso) {
    const Scadenzario s = o.scadenzario;
    PreparaReport(doc);
    const QString data = o.data.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) : o.data;
    const QString riga = RigaScadenzario(s);
    // One column as wide as the report's rule holds the whole line, laid out by RigaScadenza; the heading block
    // is five lines with the column heading, and a page takes items while the item and the closing rule fit: 61
    // items at 65 lines, the page holding its lines and the two of its closing.
    ImpostazioneTabella t;
    t.colonne = {ColonnaReport::testo(IntestazioneScadenze(s, UsoRiga::Stampa), static_cast<int>(riga.size()))};
    const QString azienda = o.azienda;
    t.intestazione = [s, data, riga, azienda](int pagina) {
        return QStringList{riga, TitoloScadenzario(s, data, pagina), azienda, riga};
    };
    t.piede = {riga};
    const int righe = o.righePerPagina > 0 ? o.righePerPagina : sessione().stampa.righePerPagina;
    t.righePerPagina = righe > 0 ? righe + 2 : 0;
    TabellaReport tabella(doc, t);

    Importo totale;
    bool oltre = false;  // a total beyond what the amount type holds
    qint64 lette = 0;
    bool annullato = false;
    ErroreArchivio errore;
    const ErroreArchivio e = ScorriScadenze(s, o.daChiave, [&](const VoceScadenza& v) {
        if (!Prosegui(progresso, ++lette)) {
            annullato = true;
            return false;
        }
        if (v.dataScadenza > o.aChiave) return false;  // the index is in due-date order: nothing further is in range
        if (!ScadenzaDaMostrare(s, v)) return true;
        QString nome;
        if ((errore = NomeParteScadenza(v.conto, nome))) return false;
        tabella.riga({RigaScadenza(s, UsoRiga::Stampa, v, nome)});
        const auto importo = ImportoScadenza(v);
        const auto somma = importo ? totale.piu(*importo) : std::nullopt;
        if (somma) totale = *somma;
        else oltre = true;
        return true;
    });
    if (e) return EsitoReport::fallito(e);
    if (errore) return EsitoReport::fallito(errore);
    if (annullato) return EsitoReport::annullato();
    tabella.chiudi(QStringList{QStringLiteral("Totale importo: ") +
                               (oltre ? QStringLiteral("**************") : totale.testo())});
    doc.fineDocumento();
    return EsitoReport::pronto();
}

}  // namespace plimo
