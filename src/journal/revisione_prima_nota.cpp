/*
 * Builds the journal revision list and decides what can be done with the registration chosen from
 * it. ElencoRevisione walks the journal by date key and gives each line's row its registration
 * number. With that number PrimaRigaRegistrazione reads the first line, whose code and origin
 * SmistamentoDi turns into a revision window or a cancellation in place. RigheDaRivedere gives
 * back the rows that the registration's window had saved.
 */
#include "journal/revisione_prima_nota.h"

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/importo.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/registrazione.h"
#include "journal/annullamenti.h"
#include "ledger/righe_prima_nota.h"

#include <utility>

namespace plimo {

namespace {

QString ImportoColonna(double euro) {
    // An amount that Importo does not accept is still shown, with two decimals and a decimal
    // point, rather than left blank like a zero.
    const auto importo = Importo::daEuro(euro);
    if (!importo) return QString::number(euro, 'f', 2);
    return importo->centesimi() == 0 ? QString() : importo->testoDueDecimali();
}

// The kinds the revision serves, tested in this order: a revision window, or a question and the cancellation
// in place for the kinds that have no revision window.
constexpr SmistamentoRevisione Smistamenti[] = {
    {"mg", -1, "MCMG2", nullptr, nullptr, nullptr},
    {"fa", -1, "MCFA2", nullptr, nullptr, nullptr},
    {"ca", -1, "mcca2", nullptr, nullptr, nullptr},
    {"fv", -1, "mcfv2", nullptr, nullptr, nullptr},
    {"cv", -1, "mccv2", nullptr, nullptr, nullptr},
    {"if", 0, "MCIF2", nullptr, nullptr, nullptr},
    {"pf", 0, "MCPF2", nullptr, nullptr, nullptr},
    {"co", -1, "mcco2", nullptr, nullptr, nullptr},
    {"if", 2, nullptr, &AnnullaIncassoIvaDifferita,
     "La registrazione dell'incasso fattura con Iva ad esigibilità differita può essere solo annullata. Lo "
     "scadenzario clienti non verrà aggiornato. Dopo l'annullamento verificare la situazione Iva ad esigibilità "
     "differita. Confermare l'annullamento?",
     "Attenzione"},
    {"pf", 2, nullptr, &AnnullaPagamentoIvaDifferita,
     "La registrazione del pagamento fattura con Iva a detraibilità differita può essere solo annullata. Lo "
     "scadenzario fornitori non verrà aggiornato. Dopo l'annullamento verificare la situazione Iva a detraibilità "
     "differita. Confermare l'annullamento?",
     "Attenzione"},
    {"ce", -1, nullptr, &AnnullaChiusuraContiEconomici,
     "Si vogliono annullare le registrazioni della chiusura conti economici ?", "ATTENZIONE"},
    {"cp", -1, nullptr, &AnnullaChiusuraContiPatrimoniali,
     "Si vogliono annullare le registrazioni della chiusura conti patrimoniali ?", "ATTENZIONE"},
    {"ap", -1, nullptr, &AnnullaBilancioApertura, "Si vogliono annullare le registrazioni del bilancio d'apertura ?",
     "ATTENZIONE"},
};

}  // namespace

// The widths are fixed so that the amounts line up: 5 + 1 + 17 + 10 + 28 + 31 = 92 characters
// stand before the debit column, and two amounts of 12 and 13 blanks put the registration number
// at offset 129. An amount longer than 12 characters is not cut and would push the rest to the
// right.
QString TestoRigaRevisione(const RecMC& riga, const QString& descrizioneConto) {
    QString testo = Data::daChiave(riga.dataRegistrazione).testo().left(5).leftJustified(5);
    testo += u' ';
    testo += InColonna(NumeroDocumentoMostrato(riga), 16).leftJustified(17);
    testo += InColonna(DataConBarre(ChiaveInData(riga.dataDocumento)), 10);
    testo += u' ' + InColonna(riga.descrizione, 27);
    testo += u' ' + InColonna(descrizioneConto, 30);
    testo += ImportoColonna(riga.importoDare).rightJustified(12);
    testo += ImportoColonna(riga.importoAvere).rightJustified(12);
    testo += QString(13, u' ') + riga.numeroRegistrazione;
    return testo;
}

ErroreArchivio ElencoRevisione(const QString& dallaData, const QString& allaData, const QString& filtro,
                               std::vector<RigaElencoRevisione>& righe, bool& oltre, int massimo) {
    righe.clear();
    oltre = false;
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return e;
    TransazioneLettura lettura;  // one state of the journal for the whole list
    const bool tutti = filtro == QLatin1String(FiltroTutti);
    const QString inizio = dallaData.left(8);
    QString precedente;
    bool primaLetta = true;
    int dopoLaPrima = 0;
    ErroreArchivio letturaConto;
    const ErroreArchivio esito = s.mc.scorriDa(RecMC::ChiaveData, inizio, [&](const RecMC& l) {
        // The walk follows the date key, so the first line past the end date closes the range.
        if (l.dataRegistrazione > allaData) return false;
        // The line standing exactly at the start opens the list without a separator and is not counted.
        const bool primaEsatta = std::exchange(primaLetta, false) && l.chiaveData.trimmed() == inizio;
        if (!tutti && l.tipoOperazione != filtro) return true;
        // Only lines that pass the filter are counted, and the flag is raised by a line that would
        // be one too many. With `massimo` 2, the counted lines see 0 and 1 and are kept; a third
        // sees 2, sets `oltre` and ends the walk. A range of exactly two leaves `oltre` false.
        if (!primaEsatta && dopoLaPrima++ == massimo) {
            oltre = true;
            return false;
        }
        // Taking the number as already seen is what suppresses the separator above this line.
        if (primaEsatta) precedente = l.numeroRegistrazione;
        const RecMC riga = l;
        QString descrizioneConto;
        const EsitoRicerca conto = s.pc.cerca(ChiaveNome, riga.conto);
        if ((letturaConto = conto.errore)) return false;
        if (conto == Lettura::Trovato) descrizioneConto = s.pc.r.descrizione;  // absent: the column stays blank
        if (riga.numeroRegistrazione != precedente) {
            righe.push_back({QStringLiteral(" "), QString()});
            precedente = riga.numeroRegistrazione;
        }
        righe.push_back({TestoRigaRevisione(riga, descrizioneConto), riga.numeroRegistrazione});
        return true;
    });
    // A failed account read ends the walk by returning false, so its error is reported ahead of
    // the walk's own result.
    return letturaConto ? letturaConto : esito;
}

EsitoRicerca PrimaRigaRegistrazione(const QString& numero, PrimaRiga& prima) {
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return {Lettura::Errore, e};
    EsitoRicerca l = s.mc.cerca(RecMC::ChiaveNumeroRegistrazione, numero);
    if (l != Lettura::Trovato) return l;
    // The number found is compared with the one asked for, and a line of another registration
    // counts as absent. `prima` is left untouched unless the line is found.
    if (s.mc.r.numeroRegistrazione != numero) return {Lettura::Assente, {}};
    const RecMC& r = s.mc.r;
    prima = {r.numeroRegistrazione, r.tipoOperazione, r.origine,     r.dataRegistrazione,
             r.dataDocumento,       r.numeroDocumento, r.protocollo, r.registroIva,
             r.descrizione,         r.conto,           r.importoDare, r.importoAvere,
             r.riferimentoPartita};
    return l;
}

ErroreArchivio RigheDaRivedere(const QString& numeroRegistrazione, std::vector<RigaSalvata>& righe) {
    righe.clear();
    std::vector<RecTT> salvate;
    const ErroreArchivio e = RigheSalvate(numeroRegistrazione, salvate);
    // The rows delivered are copied before the error is returned, so the caller must check the
    // result before relying on `righe`.
    for (const RecTT& r : salvate) righe.push_back({r.colonna1, r.colonna2, r.colonna3, r.colonna4});
    return e;
}

const SmistamentoRevisione* SmistamentoDi(const QString& codice, int origine) {
    // This test must come before the table, because rows with origin -1 would accept origin 1 too:
    // "fv" with origin 1 gives nullptr here although its row takes any origin.
    if (origine == OrigineEmissioneDocumenti) return nullptr;
    // The origin separates rows with the same code: "if" with 0 opens a window, with 2 leads to
    // the cancellation, and with 3 matches nothing. Codes are compared with case. The pointer
    // returned refers to the constant table, so it stays valid and is not the caller's to free.
    for (const auto& voce : Smistamenti)
        if (codice == QLatin1String(voce.codice) && (voce.origine < 0 || voce.origine == origine)) return &voce;
    return nullptr;
}

}  // namespace plimo
