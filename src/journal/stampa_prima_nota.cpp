#include "journal/stampa_prima_nota.h"

#include "archive/sessione.h"
#include "common/date.h"
#include "common/importo.h"
#include "common/report/documento_report.h"
#include "common/report/tabella_report.h"
#include "ledger/righe_prima_nota.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <optional>

namespace plimo {

namespace {

// The most lines a journal line may add to a page past its line count (a separator and two lines) before
// the page's closing separator.
constexpr int RigheOltrePrimaNota = 4;
// The totals block, kept whole on one page.
constexpr int RigheTotali = 5;

// Every line of the print fits in this many columns.
constexpr int ColonnePrimaNota = 99;

// The pages of one print, its first begun: the heading block on each, closed by a separator once a journal
// line has taken the count past the lines per page (the print settings', capped by what the paper holds).
TabellaReport Pagine(DocumentoReport& doc, const QString& data, const QString& azienda, bool controllo) {
    PreparaReport(doc);
    AdattaCarattereAColonne(doc, ColonnePrimaNota);
    ImpostazioneTabella t;
    t.intestazione = [data, azienda, controllo](int pagina) {
        return QStringList{SeparatorePrimaNota(), TitoloPrimaNota(data, pagina, controllo), azienda,
                           SeparatorePrimaNota(), Intestazione1PrimaNota(controllo), Intestazione2PrimaNota(controllo)};
    };
    t.piede = {SeparatorePrimaNota()};
    t.righeOltre = RigheOltrePrimaNota;
    TabellaReport tabella(doc, t);
    tabella.nuovaPagina();
    return tabella;
}

// The account names of one print, read once each. A missing account has an empty name.
class NomiConti {
public:
    // False after a read error (in `esito`).
    bool nome(const QString& conto, QString& nome, EsitoReport& esito) {
        if (const auto i = nomi_.constFind(conto); i != nomi_.constEnd()) {
            nome = *i;
            return true;
        }
        auto& pc = sessione().pc;
        const EsitoRicerca l = pc.cerca(ChiaveNome, conto);
        if (l.errore) {
            esito = EsitoReport::fallito(l.errore);
            return false;
        }
        nome = l == Lettura::Trovato ? pc.r.descrizione : QString();
        nomi_.insert(conto, nome);
        return true;
    }

private:
    QHash<QString, QString> nomi_;
};

QString dataDiStampa(const QString& data) {
    return data.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) : data;
}

}  // namespace

QString SeparatorePrimaNota() {
    static const QString separatore(ColonnePrimaNota, u'-');
    return separatore;
}

QString TitoloPrimaNota(const QString& data, int pagina, bool controllo) {
    const QString pag = TestoPagina(pagina, true);
    if (controllo)
        return QStringLiteral("Data: ") + data + QString(22, u' ') + QStringLiteral("CONTROLLO PRIMA NOTA") +
               QString(28, u' ') + pag;
    return QStringLiteral("Data: ") + data + QString(27, u' ') + QStringLiteral("PRIMA NOTA") + QString(33, u' ') + pag;
}

QString Intestazione1PrimaNota(bool controllo) {
    return controllo ? QStringLiteral("N.    Data reg.    N. doc.          Data doc.   Prot.")
                     : QStringLiteral("Data reg.  N. doc.          Data doc.   Prot.");
}

QString Intestazione2PrimaNota(bool controllo) {
    return controllo
               ? QStringLiteral("  Descrizione movimento                Conto                                    Dare         Avere")
               : QStringLiteral("  Descrizione movimento                Conto                                    Dare          Avere");
}

QStringList RigheStampatePrimaNota(const RecMC& r, const QString& nomeRiga, const QString& conto, bool controllo) {
    QString prima;
    prima.reserve(ColonnePrimaNota);
    // The control print shows the last six digits of the line's eight-digit number, then two blanks.
    if (controllo) {
        AggiungiInColonna(prima, QStringView(nomeRiga).right(6), 6);
        prima += QLatin1String("  ");
    }
    AggiungiData(prima, r.dataRegistrazione);
    prima += u' ';
    AggiungiInColonna(prima, NumeroDocumentoMostrato(r), 17);
    AggiungiData(prima, r.dataDocumento);
    if (const qint64 protocollo = ValoreNumerico(r.protocollo); protocollo != 0)
        prima += (u' ' + QString::number(protocollo)).rightJustified(6, u' ');
    QString seconda;
    seconda.reserve(ColonnePrimaNota);
    seconda += QLatin1String("  ");
    AggiungiInColonna(seconda, r.descrizione, 37);
    AggiungiInColonna(seconda, conto, 30);
    AggiungiImporto(seconda, r.importoDare, 15);
    AggiungiImporto(seconda, r.importoAvere, 15);
    return {prima, seconda};
}

EsitoReport CompilaStampaPrimaNota(DocumentoReport& doc, const OpzioniStampaPrimaNota& o,
                                   const ProgressoReport& progresso) {
    TabellaReport tabella = Pagine(doc, dataDiStampa(o.data), o.azienda, false);
    NomiConti conti;
    const bool tutti = o.tipo.isEmpty();
    std::optional<Importo> progressivoDare = Importo(), progressivoAvere = Importo();
    std::optional<Importo> periodoDare = Importo(), periodoAvere = Importo();
    QString ultimaRegistrazione = QStringLiteral("0");
    EsitoReport esito;
    qint64 lette = 0;
    bool fermato = false;
    auto& mc = sessione().mc;
    // Under "Tutti" the walk starts at the beginning of the year, for the progressive totals.
    const ErroreArchivio e = mc.scorriDa(RecMC::ChiaveData, tutti ? sessione().annoContabile : o.dalla, [&](const RecMC& r) {
        if (!Prosegui(progresso, ++lette)) {
            esito = EsitoReport::annullato();
            return !(fermato = true);
        }
        if (r.dataRegistrazione > o.alla) return false;
        if (!tutti && r.tipoOperazione != o.tipo) return true;
        AggiungiAlTotale(progressivoDare, r.importoDare);
        AggiungiAlTotale(progressivoAvere, r.importoAvere);
        if (r.dataRegistrazione < o.dalla) return true;
        if (r.numeroRegistrazione != ultimaRegistrazione) {
            tabella.linea(SeparatorePrimaNota());
            ultimaRegistrazione = r.numeroRegistrazione;
        }
        QString nome;
        if (!conti.nome(r.conto, nome, esito)) return !(fermato = true);
        for (const QString& riga : RigheStampatePrimaNota(r, mc.nome, nome)) tabella.linea(riga);
        tabella.saltaSeOltre();
        AggiungiAlTotale(periodoDare, r.importoDare);
        AggiungiAlTotale(periodoAvere, r.importoAvere);
        return true;
    });
    if (e) return EsitoReport::fallito(e);
    if (fermato) return esito;
    // The totals block stays whole on one page, the lines past the count included.
    tabella.spazioPer(RigheTotali - RigheOltrePrimaNota, true);
    tabella.linea(SeparatorePrimaNota());
    const QString pd = TestoTotale(periodoDare), pa = TestoTotale(periodoAvere);
    if (tutti) {
        tabella.linea(QStringLiteral("Totali periodo     ") + QString(pd.size(), u' ') + QStringLiteral("Totali progressivi "));
        tabella.linea(QStringLiteral("Dare : ") + pd + QStringLiteral("            Dare : ") +
                      TestoTotale(progressivoDare));
        tabella.linea(QStringLiteral("Avere: ") + pa + QStringLiteral("            Avere: ") +
                      TestoTotale(progressivoAvere));
    } else {
        tabella.linea(QStringLiteral("Totali periodo     "));
        tabella.linea(QStringLiteral("Dare : ") + pd);
        tabella.linea(QStringLiteral("Avere: ") + pa);
    }
    tabella.linea(SeparatorePrimaNota());
    doc.fineDocumento();
    return EsitoReport::pronto();
}

EsitoReport CompilaControlloPrimaNota(DocumentoReport& doc, const OpzioniControlloPrimaNota& o,
                                      const ProgressoReport& progresso) {
    TabellaReport tabella = Pagine(doc, dataDiStampa(o.data), o.azienda, true);
    NomiConti conti;
    // The walk starts after the line before the one typed; a number past the last line prints nothing.
    const qint64 dal = std::min<qint64>(ValoreNumerico(o.dalNumero), 100000000);
    const QString inizio = QStringLiteral("%1").arg(std::max<qint64>(dal - 1, 0), 8, 10, QLatin1Char('0'));
    const int anno = sessione().annoContabile.toInt();
    QString ultimaRegistrazione = QStringLiteral("0");
    EsitoReport esito;
    qint64 lette = 0;
    bool fermato = false;
    auto& mc = sessione().mc;
    ErroreArchivio e = mc.trova(ChiaveNome, inizio);
    if (!e || e.stato == stato::NonTrovato) {
        e = mc.prosegui(ChiaveNome, [&](const RecMC& r) {
            if (!Prosegui(progresso, ++lette)) {
                esito = EsitoReport::annullato();
                return !(fermato = true);
            }
            if (const Data d = Data::daChiave(r.dataRegistrazione); d.valida() && d.anno() < anno) return true;
            if (r.numeroRegistrazione != ultimaRegistrazione) {
                tabella.linea(SeparatorePrimaNota());
                ultimaRegistrazione = r.numeroRegistrazione;
            }
            QString nome;
            if (!conti.nome(r.conto, nome, esito)) return !(fermato = true);
            for (const QString& riga : RigheStampatePrimaNota(r, mc.nome, nome, true)) tabella.linea(riga);
            tabella.saltaSeOltre();
            return true;
        });
    }
    if (e) return EsitoReport::fallito(e);
    if (fermato) return esito;
    tabella.linea(SeparatorePrimaNota());
    doc.fineDocumento();
    return EsitoReport::pronto();
}

}  // namespace plimo
