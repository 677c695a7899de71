/*
 * Turns a party's journal lines into statement rows and either collects them in a list or lays
 * them out on pages. Both ways go through Percorri, which reads the lines in reference order and
 * hands each row to a callback, so list and print pick the same items. A callback that returns
 * false ends the walk. The list opens its archive and read transaction itself; the print works in
 * the caller's and closes with the chart's totals.
 */
#include "reports/schede/estratto_conto.h"

#include "archive/apertura_archivi.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "common/conti/regole_conti.h"
#include "common/importo.h"
#include "common/posting/archivi_in_uso.h"
#include "common/report/documento_report.h"
#include "common/report/tabella_report.h"
#include "ledger/righe_prima_nota.h"

#include <QDate>

#include <optional>

namespace plimo {

namespace {

constexpr int ColonneEstratto = 94;
constexpr int RigheChiusuraEstratto = 6;
// A page may go one line past its count before its closing rule.
constexpr int RigheOltreEstratto = 1;

// Walks the party's lines and hands each row over in order; a false from `riga` stops the walk.
template <class F>
ErroreArchivio Percorri(const QString& conto, ModoEstratto modo, F&& riga) {
    // With open items only, the rows of an item are held back, since whether it is open is known
    // only after its last line. The history passes each row on at once.
    auto& mc = sessione().mc;
    QString precedente;
    bool primo = true;
    std::vector<RigaEstratto> trattenute;
    std::optional<Importo> saldo = Importo();  // nullopt: past what a record holds, never zero
    bool fermato = false;
    const auto decidi = [&] {
        // A balance that could not be worked out counts as open, so the item is shown and not
        // lost. Debit 100.00 against credits of 60.00 and 40.00 gives 10000 - 6000 - 4000 = 0
        // cents and is left out; with 39.99 as the last credit, 1 cent remains and all three lines
        // appear.
        if (!trattenute.empty() && (!saldo || saldo->centesimi() != 0)) {
            if (!riga(RigaEstratto{})) return false;
            for (const RigaEstratto& r : trattenute)
                if (!riga(r)) return false;
        }
        trattenute.clear();
        saldo = Importo();
        return true;
    };
    ErroreArchivio e = mc.scorriDa(RecMC::ChiaveRiferimentoPartita, conto, [&](const RecMC& r) {
        // The index runs on into the next account, so the first line of another account ends the
        // walk.
        if (r.conto != conto) return false;
        const bool nuova = primo || r.riferimentoPartita != precedente;
        primo = false;
        precedente = r.riferimentoPartita;
        RigaEstratto questa{mc.nome, TestoRigaEstratto(r)};
        if (modo == ModoEstratto::Storico) {
            if (nuova && !riga(RigaEstratto{})) return !(fermato = true);
            if (!riga(questa)) return !(fermato = true);
            return true;
        }
        // A new reference settles the item before it. On the very first line nothing is held yet,
        // so no row goes out.
        if (nuova && !decidi()) return !(fermato = true);
        trattenute.push_back(std::move(questa));
        const auto dare = Importo::daEuro(r.importoDare), avere = Importo::daEuro(r.importoAvere);
        // Once an amount or a sum fails, the balance stays empty for the rest of the item, until
        // decidi starts the next one from zero.
        if (saldo && dare && avere) saldo = saldo->piu(*dare);
        else saldo.reset();
        if (saldo) saldo = saldo->meno(*avere);
        return true;
    });
    if (e || fermato) return e;
    // No further reference follows the last item, so it is decided here. After a read error this
    // is skipped, because the item's lines may be incomplete.
    if (modo == ModoEstratto::PartiteAperte) decidi();
    return {};
}

}  // namespace

QString TestoRigaEstratto(const RecMC& r) {
    QString t;
    t.reserve(92);
    // The columns add up to 17 + 10 + 1 + 36 + 14 + 14 = 92 and follow the titles in
    // IntestazioneEstratto, so the two must change together.
    AggiungiInColonna(t, NumeroDocumentoMostrato(r), 17);
    AggiungiData(t, r.dataDocumento);
    t += u' ';
    AggiungiInColonna(t, r.descrizione, 36);
    AggiungiImporto(t, r.importoDare, 14);
    AggiungiImporto(t, r.importoAvere, 14);
    return t;
}

ErroreArchivio RigheEstratto(const QString& conto, ModoEstratto modo, std::vector<RigaEstratto>& righe) {
    righe.clear();
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return e;
    TransazioneLettura lettura;
    if (auto e = ErroreDi<RecMC>(lettura.stato(), operazione::Lettura)) return e;
    return Percorri(conto, modo, [&](const RigaEstratto& r) {
        righe.push_back(r);
        return true;
    });
}

EsitoRicerca ParteDellEstratto(const QString& descrizione, bool soloParti, QString& numero, double* saldo) {
    auto& pc = sessione().pc;
    const EsitoRicerca l = pc.cerca(RecPC::ChiaveDescrizione, descrizione);
    if (l != Lettura::Trovato) return l;
    const QString& tipo = pc.r.tipoConto;
    const bool parte = tipo == TipoConto::Cliente || tipo == TipoConto::Fornitore || tipo == TipoConto::Agente;
    // An entry of the wrong kind is reported as absent; numero and saldo then keep what the caller
    // had in them.
    if (soloParti ? !parte : !VocePostabile(tipo)) return {Lettura::Assente, {}};
    if (saldo) *saldo = pc.r.saldoFinale;
    numero = pc.nome;
    return l;
}

QString RegolaEstratto() { return QString(ColonneEstratto, QChar(0x00AF)); }

QStringList IntestazioneEstratto(const QString& data, const QString& azienda, const RecPC& parte, int pagina) {
    return {RegolaEstratto(),
            QStringLiteral("Data: ") + data + QString(20, u' ') + QStringLiteral("ESTRATTO CONTO  ") +
                QString(26, u' ') + TestoPagina(pagina),
            azienda,
            (parte.tipoConto == TipoConto::Cliente ? QStringLiteral("Cliente: ") : QStringLiteral("Fornitore: ")) +
                parte.descrizione,
            RegolaEstratto(),
            QStringLiteral("N. doc.          Data doc.  Descrizione movimento                         Dare         Avere"),
            QString()};
}

EsitoReport CompilaStampaEstratto(DocumentoReport& doc, const OpzioniStampaEstratto& o,
                                  const ProgressoReport& progresso) {
    auto& pc = sessione().pc;
    RecPC parte;
    const EsitoRicerca l = pc.cerca(ChiaveNome, o.conto);
    switch (l.lettura) {
    case Lettura::Trovato: parte = pc.r; break;
    case Lettura::Assente: return EsitoReport::vuoto();
    case Lettura::Errore: return EsitoReport::fallito(l.errore);
    }
    // Fixed once, so all pages carry the same date even when the print runs past midnight.
    const QString data = o.data.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) : o.data;
    PreparaReport(doc);
    AdattaCarattereAColonne(doc, ColonneEstratto);
    // The lines per page: the option's or the settings', never more than the paper holds (with the line past
    // the count and the closing rule); a page closes after the item row that took it past them.
    ImpostazioneTabella pagine;
    // The heading is built for each page through references, so data and parte must outlive
    // tabella.
    pagine.intestazione = [&](int pagina) { return IntestazioneEstratto(data, o.azienda, parte, pagina); };
    pagine.piede = {RegolaEstratto()};
    pagine.righePerPagina = o.righePerPagina;
    pagine.righeOltre = RigheOltreEstratto + 1;
    TabellaReport tabella(doc, pagine);
    tabella.nuovaPagina();
    qint64 lette = 0;
    bool annullato = false;
    const ErroreArchivio e = Percorri(o.conto, o.modo, [&](const RigaEstratto& r) {
        if (!Prosegui(progresso, ++lette)) return !(annullato = true);
        tabella.linea(r.testo);
        if (!r.nomeRiga.isEmpty()) tabella.saltaSeOltre();  // never after the blank line before an item
        return true;
    });
    if (annullato) return EsitoReport::annullato();
    if (e) return EsitoReport::fallito(e);
    // The block is two rules around four totals, 6 lines. It asks for 6 - 1 = 5, as one line may
    // go past the page's count.
    tabella.spazioPer(RigheChiusuraEstratto - RigheOltreEstratto);
    tabella.linea(RegolaEstratto());
    // These are the chart's stored figures, not sums of the rows above, so with open items only
    // they need not agree with what is listed.
    const auto memorizzato = [](double euro) { return TestoTotale(Importo::daEuro(euro)).rightJustified(15, u' '); };
    tabella.linea(QStringLiteral("Saldo iniz. : ") + memorizzato(parte.saldoIniziale));
    tabella.linea(QStringLiteral("Prog. dare  : ") + memorizzato(parte.progressivoDare));
    tabella.linea(QStringLiteral("Prog. Avere : ") + memorizzato(parte.progressivoAvere));
    tabella.linea(QStringLiteral("Saldo Finale: ") + memorizzato(parte.saldoFinale));
    tabella.linea(RegolaEstratto());
    doc.fineDocumento();
    return EsitoReport::pronto();
}

}  // namespace plimo
