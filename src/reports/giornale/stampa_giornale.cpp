/*
 * Prints the accounting journal and keeps the marks from which the next final print goes on.
 * CompilaGiornale scans the journal by date, adding to the running totals from the start of the
 * year but printing only from the first date asked, and hands back the last line and page numbers.
 * LeggiSegniGiornale and ScriviSegniGiornale read and store such numbers in the records "giornale"
 * and "paggiorn"; the print itself does not touch them.
 */
#include "reports/giornale/stampa_giornale.h"

#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "common/importo.h"
#include "common/posting/archivi_in_uso.h"
#include "common/report/documento_report.h"
#include "common/report/tabella_report.h"
#include "journal/stampa_prima_nota.h"
#include "ledger/righe_prima_nota.h"

#include <QHash>

#include <algorithm>

namespace plimo {

namespace {

constexpr int ColonneGiornale = 99;
// A journal line may take the count three lines past the lines per page (a separator and its two lines)
// before the page closes with its dashed line.
constexpr int RigheOltreGiornale = 4;

QString Trattini() {
    static const QString trattini(ColonneGiornale, u'-');
    return trattini;
}

}  // namespace

// The page number begins in column 95 in both forms: 89 columns, a four-digit year and the slash,
// or 94 columns and a space. A longer company name is cut to make room. Without the company
// heading its four lines stay as blanks, so the heading is nine lines high either way.
QStringList IntestazioneGiornale(const OpzioniGiornale& o, qint32 pagina) {
    QString azienda;
    if (o.intestazione) {
        azienda = o.ragioneSociale;
        if (o.numeraPagine && o.annoNumero)
            azienda = azienda.leftJustified(89, u' ', true) + o.anno + u'/' + QString::number(pagina);
        else if (o.numeraPagine)
            azienda = azienda.leftJustified(94, u' ', true) + u' ' + QString::number(pagina);
    }
    return {Trattini(),
            QString(37, u' ') + QStringLiteral("GIORNALE CONTABILITA'"),
            azienda,
            o.intestazione ? o.indirizzo : QString(),
            o.intestazione ? o.citta : QString(),
            o.intestazione ? QStringLiteral("P.IVA ") + o.partitaIva : QString(),
            Trattini(),
            QStringLiteral("Numero  Data reg.   N. doc.          Data doc.      Prot."),
            QStringLiteral("  Descrizione movimento                Conto                                    Dare          Avere")};
}

EsitoReport CompilaGiornale(DocumentoReport& doc, const OpzioniGiornale& o, RisultatoGiornale& risultato,
                            const ProgressoReport& progresso) {
    Sessione& s = sessione();
    PreparaReport(doc);
    AdattaCarattereAColonne(doc, ColonneGiornale);
    // One below the first number because it is raised just before a line is printed: with
    // primoNumero 101 the first line shows 0000101. If no line is printed, this is also the last
    // number handed back.
    qint32 numero = o.primoNumero - 1;
    // Numbered pages go on from the first number given; the lines per page are the option's or the
    // settings', never more than the paper holds.
    const auto numeroPagina = [&o](int pagina) { return o.numeraPagine ? o.primaPagina + pagina - 1 : o.primaPagina; };
    ImpostazioneTabella pagine;
    pagine.intestazione = [&](int pagina) { return IntestazioneGiornale(o, numeroPagina(pagina)); };
    pagine.piede = {Trattini()};
    pagine.righePerPagina = o.righePerPagina;
    pagine.righeOltre = RigheOltreGiornale;
    TabellaReport tabella(doc, pagine);
    tabella.nuovaPagina();
    const auto riga = [&](const QString& t) { tabella.linea(t); };
    std::optional<Importo> dare = Importo(), avere = Importo();
    QHash<QString, QString> nomi;
    QString ultimaRegistrazione;
    bool prima = true;
    EsitoReport esito;
    qint64 lette = 0;
    bool fermato = false;
    // The scan starts at the bare year, which sorts before that year's dates, and not at o.dalla:
    // the closing totals are progressive and need the earlier lines too.
    const ErroreArchivio e = s.mc.scorriDa(RecMC::ChiaveData, o.anno, [&](const RecMC& r) {
        // An ordinary end of the scan: fermato stays false, so the totals are still printed.
        if (r.dataRegistrazione > o.alla) return false;
        if (!Prosegui(progresso, ++lette)) {
            esito = EsitoReport::annullato();
            // The assignment makes the negation false, which ends the scan and in the same step
            // records that esito holds the reason.
            return !(fermato = true);
        }
        // Added before the test on o.dalla: in a print from 1 April, the lines of January to March
        // enter the totals but take no number.
        AggiungiAlTotale(dare, r.importoDare);
        AggiungiAlTotale(avere, r.importoAvere);
        if (r.dataRegistrazione < o.dalla) return true;
        const QString nomeRiga = s.mc.nome;
        // prima is needed beside the comparison: a first registration with an empty number would
        // equal the initial ultimaRegistrazione and lose its separator.
        if (prima || r.numeroRegistrazione != ultimaRegistrazione) riga(Trattini());
        prima = false;
        ultimaRegistrazione = r.numeroRegistrazione;
        // Names are kept by account, the empty name of a missing account included, so the chart is
        // searched once per account and not once per line.
        auto nome = nomi.constFind(r.conto);
        if (nome == nomi.constEnd()) {
            QString d;  // an account no longer in the chart prints without a name
            const EsitoRicerca l = s.pc.cerca(ChiaveNome, r.conto);
            switch (l.lettura) {
            case Lettura::Trovato: d = s.pc.r.descrizione; break;
            case Lettura::Assente: break;
            case Lettura::Errore:
                esito = EsitoReport::fallito(l.errore);
                return !(fermato = true);
            }
            nome = nomi.insert(r.conto, d);
        }
        const QStringList righe = RigheStampatePrimaNota(r, nomeRiga, *nome);
        ++numero;
        riga(QStringLiteral("%1 ").arg(numero, 7, 10, QLatin1Char('0')) + righe[0].left(10) + u' ' + righe[0].mid(10));
        riga(righe[1]);
        // Checked after the second of the two printed lines, so that a page does not close between
        // them.
        tabella.saltaSeOltre();
        return true;
    });
    // Tested before e, so that a cancellation or a failed chart read is reported as such. In both
    // cases the document is not ended here and risultato is left as it was.
    if (fermato) return esito;
    if (e) return EsitoReport::fallito(e);
    riga(Trattini());
    riga(QStringLiteral("Totali progressivi "));
    riga(QStringLiteral("Dare : ") + TestoTotale(dare));
    riga(QStringLiteral("Avere: ") + TestoTotale(avere));
    riga(Trattini());
    doc.fineDocumento();
    risultato.ultimoNumero = numero;
    risultato.ultimaPagina = numeroPagina(tabella.pagina());
    return EsitoReport::pronto();
}

ErroreArchivio LeggiSegniGiornale(SegniGiornale& segni) {
    segni = {};
    auto& pr = sessione().pr;
    if (auto e = pr.trova(ChiaveNome, QStringLiteral("giornale"))) return e;
    // Number and date are taken before the next search, which loads another record into the same
    // pr.r.
    segni.ultimoNumero = pr.r.valore;
    segni.ultimaData = pr.r.testo.trimmed();
    const EsitoRicerca l = pr.cerca(ChiaveNome, QStringLiteral("paggiorn"));
    // A missing "paggiorn" is no error and leaves the last page at its default.
    if (l == Lettura::Trovato) segni.ultimaPagina = pr.r.valore;
    return l.errore;
}

ErroreArchivio ScriviSegniGiornale(qint32 numero, const QString& alla, std::optional<qint32> pagina, bool& scritti) {
    scritti = false;
    auto& pr = sessione().pr;
    // The lock on "giornale" covers the page record too, as both are written under it.
    return ScriviInOrdine<RecPR>({{pr.h, QStringLiteral("giornale")}}, [&]() -> ErroreArchivio {
        Transazione tx;
        if (auto e = ErroreDi<RecPR>(tx.stato(), operazione::Registrazione)) return e;
        // Read again inside the transaction: with 250 stored and 200 to write, the function
        // returns without error and without writing, and the caller learns it only from scritti.
        // An equal number is written again.
        const EsitoRicerca l = pr.cerca(ChiaveNome, QStringLiteral("giornale"));
        if (l.errore) return l.errore;
        // Another final print went further meanwhile: its marks stand.
        if (l == Lettura::Trovato && pr.r.valore > numero) return {};
        pr.r2 = RecPR{numero, alla};
        if (auto e = pr.put(QStringLiteral("giornale"), PutInserisciOSostituisci)) return e;
        // Without a page number the stored "paggiorn" keeps its earlier value.
        if (pagina) {
            pr.r2 = RecPR{*pagina, QString()};
            if (auto e = pr.put(QStringLiteral("paggiorn"), PutInserisciOSostituisci)) return e;
        }
        if (auto e = ErroreDi<RecPR>(tx.commit(), operazione::Registrazione)) return e;
        // Set only after the commit has succeeded, so true means that the marks are stored.
        scritti = true;
        return {};
    });
}

}  // namespace plimo
