/*
 * Reads what the ledger card shows: an account with its totals, its journal lines from a date on,
 * and the lines of the registration behind a chosen row. A row carries the record name of its
 * journal line, and that name is what later leads to the registration or to the document. Lookups
 * leave their record in the session's shared archives, so results are copied out into the caller's
 * structures. The functions that read the journal open it themselves for the length of the call,
 * while the chart must be open already.
 */
#include "ledger/scheda_contabile.h"

#include "archive/apertura_archivi.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "common/conti/regole_conti.h"
#include "common/importo.h"
#include "common/posting/archivi_in_uso.h"
#include "ledger/righe_prima_nota.h"

#include <QHash>

namespace plimo {

namespace {

// An item of the registration list is 30 + 14 + 14 + 10 = 68 characters followed by the account
// number.
constexpr int LarghezzaNome = 30;
constexpr int LarghezzaImporto = 14;
constexpr int LarghezzaSpazio = 10;

// The card's cells are aligned by the widget, so amounts are asked for without padding; a zero
// gives an empty cell.
QString ImportoCella(double euro) { return ImportoInColonna(euro, 0); }

ContoScheda contoDa(const RecPC& r, const QString& numero) {
    return {numero, r.descrizione,
            {TotaleMostrato(r.saldoIniziale), TotaleMostrato(r.progressivoDare), TotaleMostrato(r.progressivoAvere),
             TotaleMostrato(r.saldoFinale)}};
}

}  // namespace

EsitoRicerca ContoDellaScheda(const QString& descrizione, ContoScheda& conto) {
    auto& pc = sessione().pc;
    EsitoRicerca l = pc.cerca(RecPC::ChiaveDescrizione, descrizione);
    if (l != Lettura::Trovato) return l;
    // An entry that takes no postings is answered as absent, without an error, so the caller
    // treats it like an unknown description. `conto` is left as it was.
    if (!VocePostabile(pc.r.tipoConto)) return {Lettura::Assente, {}};
    conto = contoDa(pc.r, pc.nome);
    return l;
}

EsitoRicerca LeggiContoScheda(const QString& numero, ContoScheda& conto) {
    auto& pc = sessione().pc;
    EsitoRicerca l = pc.cerca(ChiaveNome, numero);
    if (l == Lettura::Trovato) conto = contoDa(pc.r, pc.nome);
    return l;
}

ErroreArchivio TrovaContoScheda(const QString& numero, ContoScheda& conto) {
    // Turns an absent account into an error, so that a caller who needs the account has a single
    // result to test.
    const EsitoRicerca l = LeggiContoScheda(numero, conto);
    if (l == Lettura::Assente) return ErroreDi<RecPC>(stato::NonTrovato, operazione::Lettura);
    return l.errore;
}

ErroreArchivio ApriGiornaleScheda(ArchiviInUso& archivi) { return archivi.apri(sessione().mc, ApriMC, ChiudiMC); }

ErroreArchivio LeggiAperturaConti(AperturaConti& apertura) {
    auto& ct = sessione().ct;
    // The year-end data sit in the one record named "1".
    const EsitoRicerca l = ct.cerca(ChiaveNome, QStringLiteral("1"));
    if (l.errore) return l.errore;
    if (l == Lettura::Assente) return ErroreDi<RecCT>(stato::NonTrovato, operazione::Lettura);
    apertura.fatta = ct.r.aperturaContiFatta == QLatin1String("n");
    apertura.data = ct.r.dataApertura;
    return {};
}

RigaScheda RigaDiScheda(const RecMC& r, const QString& nome) {
    RigaScheda riga;
    riga.nomeRiga = nome;
    riga.celle[0] = DataMostrata(r.dataRegistrazione);
    riga.celle[1] = NumeroDocumentoMostrato(r).trimmed();
    riga.celle[2] = DataMostrata(r.dataDocumento);
    if (const qint64 protocollo = ValoreNumerico(r.protocollo)) riga.celle[3] = QString::number(protocollo);
    riga.celle[4] = r.descrizione;
    riga.celle[5] = ImportoCella(r.importoDare);
    riga.celle[6] = ImportoCella(r.importoAvere);
    return riga;
}

ErroreArchivio CaricaScheda(const QString& conto, const QString& dalla, std::vector<RigaScheda>& righe) {
    righe.clear();
    Sessione& s = sessione();
    // Declared before the transaction, so it is destroyed after it: the read ends before the
    // journal is closed.
    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return e;
    TransazioneLettura lettura;
    if (auto e = ErroreDi<RecMC>(lettura.stato(), operazione::Lettura)) return e;
    // Every line of the account from the date on, however many (the index gives them in date order).
    return s.mc.scorriDa(RecMC::ChiaveContoData, conto + dalla, [&](const RecMC& r) {
        // The index groups the lines by account, so the first line of another account ends the
        // card.
        if (r.conto != conto) return false;
        // A line dated before `dalla` is passed over without ending the walk. The record name is
        // stored because CaricaRegistrazione and LeggiDocumentoRiga start from it.
        if (r.dataRegistrazione >= dalla) righe.push_back(RigaDiScheda(r, s.mc.nome));
        return true;
    });
}

// The number must stay last, because ContoDellaVoce reads it back from the end of the text.
QString VoceRegistrazione(const RecMC& r, const QString& nomeConto) {
    QString voce;
    voce.reserve(LarghezzaNome + 2 * LarghezzaImporto + LarghezzaSpazio + 5);
    AggiungiInColonna(voce, nomeConto, LarghezzaNome);
    AggiungiImporto(voce, r.importoDare, LarghezzaImporto);
    AggiungiImporto(voce, r.importoAvere, LarghezzaImporto);
    voce += QString(LarghezzaSpazio, u' ');
    voce += r.conto;
    return voce;
}

ErroreArchivio CaricaRegistrazione(const QString& nomeRiga, QStringList& voci) {
    voci.clear();
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return e;
    TransazioneLettura lettura;
    if (auto e = ErroreDi<RecMC>(lettura.stato(), operazione::Lettura)) return e;
    const EsitoRicerca letta = s.mc.cerca(ChiaveNome, nomeRiga);
    if (letta != Lettura::Trovato) return letta.errore;  // a line that is gone gives no items
    // Copied out of the shared record, so the walk below compares against a value that it cannot
    // change.
    const QString registrazione = s.mc.r.numeroRegistrazione;
    // The lines are gathered first and the chart is read afterwards, so no account lookup runs
    // inside the walk.
    std::vector<RecMC> righe;
    ErroreArchivio e = s.mc.scorriDa(RecMC::ChiaveNumeroRegistrazione, registrazione, [&](const RecMC& r) {
        if (r.numeroRegistrazione != registrazione) return false;
        righe.push_back(r);
        return true;
    });
    if (e) return e;
    // Names already found are kept, blank ones included: a registration on accounts A, B, A reads
    // the chart twice, not three times.
    QHash<QString, QString> nomi;
    for (const RecMC& r : righe) {
        auto i = nomi.constFind(r.conto);
        if (i == nomi.constEnd()) {
            QString nome;  // blank for an account no longer in the chart
            const EsitoRicerca voce = s.pc.cerca(ChiaveNome, r.conto);
            // The items built so far remain in `voci` when an account cannot be read.
            if (voce.errore) return voce.errore;
            if (voce == Lettura::Trovato) nome = s.pc.r.descrizione;
            i = nomi.insert(r.conto, nome);
        }
        voci << VoceRegistrazione(r, *i);
    }
    return {};
}

EsitoRicerca LeggiDocumentoRiga(const QString& nome, DocumentoRiga& documento) {
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return {Lettura::Errore, std::move(e)};
    EsitoRicerca l = s.mc.cerca(ChiaveNome, nome);
    const RecMC& r = s.mc.r;
    // `r` refers to the shared record, so its fields are copied here while the lookup's result
    // still stands.
    if (l == Lettura::Trovato) documento = {r.tipoOperazione, r.protocollo, r.numeroDocumento, r.registroIva};
    return l;
}

// Holds for account numbers of up to five characters. A shorter one brings in blanks from the gap
// before it, which are trimmed.
QString ContoDellaVoce(const QString& voce) { return voce.right(5).trimmed(); }

// Unlike the amount cells, a total of zero is shown as a figure and not left blank.
QString TotaleMostrato(double euro) {
    const auto importo = Importo::daEuro(euro);
    return importo ? importo->testo() : QString(14, u'*');
}

}  // namespace plimo
