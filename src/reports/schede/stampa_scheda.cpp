/*
 * Prints ledger cards, one account after another. CompilaStampaScheda first gathers the accounts,
 * then builds a Scheda for each and calls inizia, riga for the account's journal lines in date
 * order, and chiudi, in that sequence. Scheda keeps the running balance and the period totals and
 * writes through a TabellaReport of its own, so page numbers restart with each card. The balance
 * is right only if riga gets the account's lines from the first one, not just those of the range.
 */
#include "reports/schede/stampa_scheda.h"

#include "archive/sessione.h"
#include "common/conti/regole_conti.h"
#include "common/date.h"
#include "common/importo.h"
#include "common/posting/codici_operazione.h"
#include "common/report/documento_report.h"
#include "common/report/tabella_report.h"
#include "ledger/righe_prima_nota.h"

#include <QDate>

#include <algorithm>
#include <optional>
#include <vector>

namespace plimo {

namespace {

constexpr int ColonneScheda = 96;
constexpr int RigheChiusuraScheda = 6;
// A journal line may take the count two lines past the lines per page before the page closes with its rule.
constexpr int RigheOltreScheda = 3;

using Totale = std::optional<Importo>;

QString aDestra(const QString& t, int larghezza) { return t.rightJustified(larghezza, u' '); }

// One card: its heading, its lines with the running balance, page after page, and the closing block.
class Scheda {
public:
    // Every card begins a page of `doc`, its pages numbered from 1.
    Scheda(DocumentoReport& doc, const OpzioniStampaScheda& o, const RecPC& conto)
        : o_(o), conto_(conto), tabella_(doc, pagine(o, conto.descrizione)) {
        saldo_ = Importo::daEuro(conto.saldoIniziale);
    }

    void inizia() { tabella_.nuovaPagina(); }

    // One journal line of the account (every line of the account, in date order).
    void riga(const RecMC& r) {
        const QString& dataRiga = r.dataRegistrazione;
        // Dates are yyyymmdd text, so comparing the strings compares the dates: 20231231 is below
        // 20240101. Lines from before the year leave the balance alone, as it starts from the
        // stored opening balance.
        if (dataRiga >= inizioAnno()) {
            AggiungiAlTotale(saldo_, r.importoDare);
            AggiungiAlTotale(saldo_, r.importoAvere, -1);
        }
        // The opening entry posts the balance that saldo_ already started from. With 500.00 stored
        // and an opening debit of 500.00 it goes 500 + 500 - 500 = 500. apertura_ keeps a second
        // opening line from taking the amount off again.
        if (o_.aperturaFatta && !apertura_ && dataRiga == o_.dataApertura &&
            r.tipoOperazione == codice_operazione::Apertura) {
            apertura_ = true;
            AggiungiAlTotale(saldo_, conto_.saldoIniziale, -1);
        }
        // Leaves only after the balance has been updated, so lines before the range count in it
        // without being printed. Lines after the range change it too, but in date order nothing is
        // printed after them.
        if (dataRiga > alla_ || dataRiga < dalla_) return;
        for (const QString& t : RigheStampateScheda(r, saldo_)) scrivi(t);
        AggiungiAlTotale(dare_, r.importoDare);
        AggiungiAlTotale(avere_, r.importoAvere);
        // Asked once both printed lines are out, so this check does not part the two halves of a
        // journal line.
        tabella_.saltaSeOltre();
    }

    void chiudi() {
        // The closing block is never split from its card's heading: it moves to a page of its own.
        tabella_.spazioPer(RigheChiusuraScheda - RigheOltreScheda);
        // The period balance is debit minus credit of the printed lines, with no opening balance
        // in it. It is empty when either total or the difference could not be worked out.
        Totale differenza = dare_;
        if (differenza && avere_) differenza = differenza->meno(*avere_);
        else differenza.reset();
        const QString d = TestoTotale(dare_), a = TestoTotale(avere_), s = TestoTotale(differenza);
        // The widest of the three texts sets the column, so the labels on the right line up. The
        // first line has 19 characters before its filler, the others 7 before the amount and 12
        // after it; with w = 8 each label starts after 27 characters.
        const int w = static_cast<int>(std::max({d.size(), a.size(), s.size()}));
        const auto memorizzato = [](double euro) { return aDestra(TestoTotale(Importo::daEuro(euro)), 16); };
        scrivi(RegolaScheda());
        scrivi(QStringLiteral("Totali periodo     ") + QString(w, u' ') + QStringLiteral("Saldo iniz. : ") +
               memorizzato(conto_.saldoIniziale));
        scrivi(QStringLiteral("Dare : ") + aDestra(d, w) + QStringLiteral("            Prog. dare  : ") +
               memorizzato(conto_.progressivoDare));
        scrivi(QStringLiteral("Avere: ") + aDestra(a, w) + QStringLiteral("            Prog. Avere : ") +
               memorizzato(conto_.progressivoAvere));
        scrivi(QStringLiteral("Saldo: ") + aDestra(s, w) + QStringLiteral("            Saldo Finale: ") +
               memorizzato(conto_.saldoFinale));
        scrivi(RegolaScheda());
    }

private:
    QString inizioAnno() const { return sessione().annoContabile + QStringLiteral("0101"); }

    void scrivi(const QString& t) { tabella_.linea(t); }

    // The heading on every page, the rule closing a page the lines took past the lines per page (the option's
    // or the settings', capped by what the paper holds).
    static ImpostazioneTabella pagine(const OpzioniStampaScheda& o, const QString& descrizione) {
        ImpostazioneTabella t;
        // The heading keeps a reference to the options, which must outlive the card, but its own
        // copy of the description.
        t.intestazione = [&o, descrizione](int pagina) { return IntestazioneScheda(o, descrizione, pagina); };
        t.piede = {RegolaScheda()};
        t.righePerPagina = o.righePerPagina;
        t.righeOltre = RigheOltreScheda;
        return t;
    }

    const OpzioniStampaScheda& o_;
    RecPC conto_;
    TabellaReport tabella_;
    // Both dates are initialised from o_, so o_ must stay declared above them.
    QString dalla_ = DataInChiave(o_.testoDalla);
    QString alla_ = DataInChiave(o_.testoAlla);
    Totale saldo_;
    Totale dare_ = Importo();
    Totale avere_ = Importo();
    bool apertura_ = false;
};

}  // namespace

bool ContoNellaStampa(const RecPC& c, const OpzioniStampaScheda& o) {
    using S = OpzioniStampaScheda::Scelta;
    bool tipo = false;
    switch (o.scelta) {
    // A single account is found by its number in CompilaStampaScheda without this filter, so the
    // two options below do not apply to it.
    case S::Sottoconto: return false;
    case S::Sottoconti: tipo = c.tipoConto == TipoConto::Sottoconto; break;
    case S::Clienti: tipo = c.tipoConto == TipoConto::Cliente; break;
    case S::Fornitori: tipo = c.tipoConto == TipoConto::Fornitore || c.tipoConto == TipoConto::Agente; break;
    }
    if (!tipo) return false;
    // Stored totals compared in whole cents: a residue below half a cent is a zero balance.
    const auto zero = [](double euro) {
        // An amount that does not convert counts as not zero, so it cannot cost an account its
        // card.
        const auto i = Importo::daEuro(euro);
        return i && i->centesimi() == 0;
    };
    if (o.soloConSaldo && zero(c.saldoFinale)) return false;
    if (o.soloMovimentati && zero(c.progressivoDare) && zero(c.progressivoAvere)) return false;
    return true;
}

QString RegolaScheda() { return QString(ColonneScheda, QChar(0x00AF)); }

QStringList IntestazioneScheda(const OpzioniStampaScheda& o, const QString& descrizione, int pagina) {
    const QString data = o.data.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) : o.data;
    // The gaps put both date labels in the same column: 6 + 10 + 22 + 16 + 6 = 60 characters
    // before the first, 40 + 20 = 60 before the second.
    return {RegolaScheda(),
            QStringLiteral("Data: ") + data + QString(22, u' ') + QStringLiteral("SCHEDA CONTABILE") + QString(6, u' ') +
                QStringLiteral("Dalla data: ") + o.testoDalla + QString(6, u' ') +
                TestoPagina(pagina, pagina > 1),
            InColonna(o.azienda, 40) + QString(20, u' ') + QStringLiteral("Alla  data: ") + o.testoAlla,
            QStringLiteral("Conto: ") + descrizione,
            RegolaScheda(),
            QStringLiteral("Data reg.  N. doc.          Data doc.   Prot."),
            QStringLiteral("           Descrizione movimento                          Dare          Avere           Saldo"),
            QStringLiteral(" ")};
}

QStringList RigheStampateScheda(const RecMC& r, const std::optional<Importo>& saldo) {
    QString prima;
    AggiungiData(prima, r.dataRegistrazione);
    prima += u' ';
    AggiungiInColonna(prima, NumeroDocumentoMostrato(r), 17);
    AggiungiData(prima, r.dataDocumento);
    prima += u' ';
    const qint64 protocollo = ValoreNumerico(r.protocollo);
    AggiungiInColonna(prima, protocollo ? u' ' + QString::number(protocollo) : QString(), 6);
    // The 11 blanks are the registration date and its space, so the description starts under the
    // document number. The line comes to 11 + 36 + 15 + 15 + 16 = 93 columns, within the rule's
    // 96.
    QString seconda(11, u' ');
    AggiungiInColonna(seconda, r.descrizione, 36);
    AggiungiImporto(seconda, r.importoDare, 15);
    AggiungiImporto(seconda, r.importoAvere, 15);
    seconda += aDestra(TestoTotale(saldo), 16);
    return {prima, seconda};
}

EsitoReport CompilaStampaScheda(DocumentoReport& doc, const OpzioniStampaScheda& o, const ProgressoReport& progresso) {
    Sessione& s = sessione();
    // The accounts that get a card, read before any card is written.
    std::vector<std::pair<QString, RecPC>> conti;
    if (o.scelta == OpzioniStampaScheda::Scelta::Sottoconto) {
        const EsitoRicerca l = s.pc.cerca(ChiaveNome, o.conto);
        switch (l.lettura) {
        case Lettura::Trovato: conti.emplace_back(s.pc.nome, s.pc.r); break;
        case Lettura::Assente: return EsitoReport::vuoto();
        case Lettura::Errore: return EsitoReport::fallito(l.errore);
        }
    } else {
        const ErroreArchivio e = s.pc.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& c) {
            if (ContoNellaStampa(c, o)) conti.emplace_back(s.pc.nome, c);
            return true;
        });
        if (e) return EsitoReport::fallito(e);
        // Returned before the document is set up, so a choice that matches no account leaves doc
        // as it was.
        if (conti.empty()) return EsitoReport::vuoto();
    }

    PreparaReport(doc);
    AdattaCarattereAColonne(doc, ColonneScheda);
    qint64 lette = 0;
    bool fermato = false;
    for (std::size_t i = 0; i < conti.size(); ++i) {
        const auto& [numero, conto] = conti[i];
        if (i > 0) doc.nuovaPagina();  // every card of a kind begins a page, numbered from 1
        Scheda scheda(doc, o, conto);
        scheda.inizia();
        // Reads from the account's first line, not from the start of the range, because the
        // balance needs the earlier ones. The count for the progress runs on across the cards.
        const ErroreArchivio e = s.mc.scorriDa(RecMC::ChiaveContoData, numero, [&](const RecMC& r) {
            if (r.conto != numero) return false;
            if (!Prosegui(progresso, ++lette)) return !(fermato = true);
            scheda.riga(r);
            return true;
        });
        if (fermato) return EsitoReport::annullato();
        if (e) return EsitoReport::fallito(e);
        // An account with no line in the range gets here too: its card is the heading and the
        // closing block.
        scheda.chiudi();
    }
    doc.fineDocumento();
    return EsitoReport::pronto();
}

}  // namespace plimo
