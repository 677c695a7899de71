/*
 * Turns typed entries into rows of the communication lists. Each Aggiungi function runs its checks
 * first, stops at the first that fails and leaves the list untouched; the result then carries the
 * name of the field to return to, or no name when a message was shown. For manual documents
 * CercaParteElenco has to accept the name beforehand, and its ParteAccettata is checked again on
 * insertion. Lookups go through the shared pc archive of the session and change its current
 * record.
 */
#include "vatcomm/voci_manuali.h"

#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/date.h"
#include "vatcomm/importi_elenco.h"

namespace plimo {

namespace {

// What a date field gives when nothing was typed in it.
const QString MascheraVuota = QStringLiteral("__/__/____");

void avviso(const char* testo) { Messaggio(QString::fromUtf8(testo), tipo_messaggio::Avviso, QString()); }

bool dataAnno(const QString& data) {
    // The check works on a copy, so whatever it does to its argument, the row gets the date as
    // entered.
    QString copia = data;
    return ControllaDataAnno(copia);
}
bool dataQualsiasi(const QString& data) {
    QString copia = data;
    return ControllaData(copia);
}

// The name as the first column keeps it: doubled "&", a single blank when empty.
QString primaColonna(const QString& nome) { return nome.isEmpty() ? QStringLiteral(" ") : NomeInElenco(nome); }

QString segno(bool attivo) { return attivo ? QStringLiteral("X") : QString(); }

Importo assoluto(Importo i) { return i.centesimi() < 0 ? i.opposto() : i; }

}  // namespace

const QStringList& TipiNoleggio() {
    static const QStringList tipi = {QString(),
                                     QStringLiteral("A - Autovetture"),
                                     QStringLiteral("B - Caravan"),
                                     QStringLiteral("C - Altri veicoli"),
                                     QStringLiteral("D - Unità da diporto"),
                                     QStringLiteral("E - Aereomobili")};
    return tipi;
}

EsitoVoce AggiungiDF(const VoceDF& v, std::vector<RigaElenco>& lista) {
    if (v.codiceFiscale.isEmpty()) {
        avviso("Non è stato inserito il codice fiscale");
        return {};
    }
    // Just zero is refused; a negative amount passes.
    if (v.importo.centesimi() == 0) {
        avviso("Non è stato inserito l'importo");
        return {};
    }
    if (!dataAnno(v.data)) return {false, QStringLiteral("Text703")};
    RigaElenco r = RigaElenco::vuota(static_cast<int>(ColonneDi(SezioneElenco::DF).size()));
    r.imposta(0, primaColonna(v.nome));
    r.imposta(1, v.codiceFiscale);
    r.imposta(2, v.data);
    // The amount as its field shows it ("4.000,50"), the only one of the lists kept so; the file takes its units.
    r.imposta(3, v.importo.testo(), codice_cella::Importo);
    r.imposta(4, v.noleggio);
    lista.push_back(std::move(r));
    return {true, {}};
}

EsitoVoce AggiungiEstera(SezioneElenco sezione, const VoceEstera& v, std::vector<RigaElenco>& lista) {
    const bool fn = sezione == SezioneElenco::FN;
    if (v.imponibile.centesimi() == 0) {
        avviso("Non è stato inserito l'imponibile");
        return {};
    }
    if (!dataAnno(v.data)) return {false, fn ? QStringLiteral("Text811") : QStringLiteral("Text911")};
    const QString& nascita = v.anagrafica[6];
    // This date is optional: empty text or the bare mask passes, anything else has to be a valid
    // date.
    if (!nascita.isEmpty() && nascita != MascheraVuota && !dataQualsiasi(nascita))
        return {false, fn ? QStringLiteral("Text807") : QStringLiteral("Text907")};
    RigaElenco r = RigaElenco::vuota(static_cast<int>(ColonneDi(sezione).size()));
    r.imposta(0, primaColonna(v.anagrafica[0]));
    for (int i = 1; i < 10; ++i) r.imposta(i, v.anagrafica[static_cast<size_t>(i)]);
    // Has to follow the loop, which has just copied the mask into cell 6.
    if (nascita == MascheraVuota) r.imposta(6, QString());
    // From here the two layouts part. SE puts the VAT code in cell 10 and so has the date in 11
    // and the amounts in 13 and 14; FN has the date in 10, the amounts in 12 and 13 and the rental
    // type in 14.
    int c = 10;
    if (!fn) r.imposta(c++, v.codiceIva);
    r.imposta(c++, v.data);
    r.imposta(c++, v.numero.trimmed());
    r.imposta(c++, TestoImportoSemplice(v.imponibile), codice_cella::Importo);
    r.imposta(c++, TestoImportoSemplice(v.imposta), codice_cella::Importo);
    if (fn) r.imposta(c, v.noleggio);
    lista.push_back(std::move(r));
    return {true, {}};
}

// True means that the name was found, whatever the type of the account, and not that the code is
// filled in. On false codiceFiscale is left as it was.
bool CodiceFiscaleDaNome(const QString& nome, QString& codiceFiscale) {
    auto& pc = sessione().pc;
    if (pc.cerca(RecPC::ChiaveDescrizione, nome.trimmed()) != Lettura::Trovato) return false;
    codiceFiscale = pc.r.codiceFiscale;
    return true;
}

SezioneElenco SezioneDi(DialogoElenco d) {
    switch (d) {
    case DialogoElenco::ELENCO2: return SezioneElenco::FE;
    case DialogoElenco::ELENCO3: return SezioneElenco::FR;
    case DialogoElenco::ELENCO2CC: return SezioneElenco::NE;
    case DialogoElenco::ELENCO3CA: return SezioneElenco::NR;
    }
    return SezioneElenco::FE;
}

EsitoRicercaParte CercaParteElenco(DialogoElenco dialogo, const QString& nome, ParteAccettata& parte) {
    if (nome.isEmpty()) return EsitoRicercaParte::Vuota;
    // Emptied before the search, so that a refusal leaves no earlier party behind.
    parte.svuota();
    const bool clienti = dialogo == DialogoElenco::ELENCO2 || dialogo == DialogoElenco::ELENCO2CC;
    auto& pc = sessione().pc;
    // A name that exists with the other account type is refused just like an unknown one: a
    // supplier cannot be entered among the issued documents.
    if (pc.cerca(RecPC::ChiaveDescrizione, nome) != Lettura::Trovato ||
        pc.r.tipoConto != (clienti ? QLatin1String("c") : QLatin1String("f"))) {
        servizi().beep();
        return EsitoRicercaParte::Rifiutata;
    }
    const RecPC& r = pc.r;
    // A customer with just a codice fiscale is accepted; a supplier with just that is not, as the
    // lists of received documents have no cell for it.
    if (clienti ? r.partitaIva.isEmpty() && r.codiceFiscale.isEmpty() : r.partitaIva.isEmpty()) {
        avviso(clienti ? "Il nominativo inserito non ha la p.iva e il c.f. registrati"
                       : "Il nominativo inserito non ha la p.iva registrata");
        return EsitoRicercaParte::SenzaDati;
    }
    parte.conto = pc.nome;
    parte.partitaIva = r.partitaIva;
    if (clienti) parte.codiceFiscale = r.codiceFiscale;
    // Keeps the text searched for, since the dialog and AggiungiManuale compare it with the
    // content of the field.
    parte.nome = nome;
    parte.autofattura = r.partitaIva == sessione().dataz.r.partitaIva;
    return EsitoRicercaParte::Accettata;
}

EsitoVoce AggiungiManuale(DialogoElenco dialogo, const VoceManuale& v, const ParteAccettata& parte,
                          std::vector<RigaElenco>& lista) {
    const bool acquisti = dialogo == DialogoElenco::ELENCO3 || dialogo == DialogoElenco::ELENCO3CA;
    // A summary row, possible in ELENCO3 alone, is excused from both the name and the accepted
    // party.
    const bool riepilogo = dialogo == DialogoElenco::ELENCO3 && v.riepilogativo;
    if (v.nome.trimmed().isEmpty() && !riepilogo) {
        avviso("Non è stato inserito il nominativo");
        return {};
    }
    // One amount is enough: a taxable amount of 0 with a tax of 22 passes.
    if (v.imponibile.centesimi() == 0 && v.imposta.centesimi() == 0) {
        avviso("Non è stato inserito l'imponibile e l'iva");
        return {};
    }
    // The hidden labels belong to the name the lookup accepted; any other name has no party behind it.
    const bool parteValida = !parte.conto.isEmpty() && parte.nome == v.nome;
    if (!parteValida && !riepilogo) {
        servizi().beep();
        return {false, QStringLiteral("text1")};
    }
    // Received documents go through the check tied to the year, issued ones through the general
    // date check.
    if (!(acquisti ? dataAnno(v.data) : dataQualsiasi(v.data))) return {false, QStringLiteral("text3")};
    if (dialogo == DialogoElenco::ELENCO3 && v.autofattura && v.reverse) {
        avviso("Non è possibile selezionare sia reverse charge sia autofattura");
        return {};
    }
    if ((dialogo == DialogoElenco::ELENCO2 || dialogo == DialogoElenco::ELENCO3) && v.ivaNonEsposta &&
        v.imposta.centesimi() != 0) {
        avviso("Se selezionato iva non esposta, l'importo iva deve essere zero");
        return {};
    }

    const SezioneElenco sezione = SezioneDi(dialogo);
    RigaElenco r = RigaElenco::vuota(static_cast<int>(ColonneDi(sezione).size()));
    r.nascosto = parteValida ? parte.conto : QString();
    // The codice fiscale is a fallback: a customer with both codes gets just the VAT number in the
    // row, one without a VAT number gets the codice fiscale.
    const QString cf = parte.partitaIva.isEmpty() && parteValida ? parte.codiceFiscale : QString();
    const QString partitaIva = parteValida ? parte.partitaIva : QString();
    // Notes: the sign is the box's alone.
    auto nota = [&](Importo i, bool intere) {
        // With the box ticked, 50 and -50 both come out with a minus; without it both come out
        // positive.
        const Importo a = assoluto(i);
        const QString t = intere ? TestoUnitaInferiori(a) : TestoImportoSemplice(a);
        return v.notaDiCredito ? QLatin1Char('-') + t : t;
    };
    // The cell numbers follow the columns of each list, so a change in ColonneDi has to be matched
    // here. Lists of issued documents write amounts with TestoImportoSemplice, lists of received
    // ones with TestoUnitaInferiori.
    switch (dialogo) {
    case DialogoElenco::ELENCO2:
        r.imposta(0, NomeInElenco(v.nome));
        r.imposta(1, partitaIva);
        r.imposta(2, cf);
        r.imposta(3, v.data);
        r.imposta(4, v.numero.trimmed());
        r.imposta(5, TestoImportoSemplice(v.imponibile), codice_cella::Importo);
        r.imposta(6, TestoImportoSemplice(v.imposta), codice_cella::Importo);
        r.imposta(7, segno(v.ivaNonEsposta), codice_cella::Segno);
        r.imposta(8, segno(v.autofattura), codice_cella::Segno);
        r.imposta(9, v.noleggio.trimmed());
        r.imposta(10, QStringLiteral("1"));
        break;
    case DialogoElenco::ELENCO3:
        // A summary row may have no name, and primaColonna then stores a blank; the other cases
        // have already refused an empty name.
        r.imposta(0, primaColonna(v.nome));
        // The fixed word takes the place of the VAT number even when a party was accepted.
        r.imposta(1, riepilogo ? QStringLiteral("RIEPILOGATIVO") : partitaIva);
        r.imposta(2, v.data);
        r.imposta(3, TestoUnitaInferiori(v.imponibile), codice_cella::Importo);
        r.imposta(4, TestoUnitaInferiori(v.imposta), codice_cella::Importo);
        r.imposta(5, segno(v.ivaNonEsposta), codice_cella::Segno);
        r.imposta(6, segno(v.reverse), codice_cella::Segno);
        r.imposta(7, segno(v.autofattura), codice_cella::Segno);
        break;
    case DialogoElenco::ELENCO2CC:
        r.imposta(0, NomeInElenco(v.nome));
        r.imposta(1, partitaIva);
        r.imposta(2, cf);
        r.imposta(3, v.data);
        r.imposta(4, v.numero.trimmed());
        r.imposta(5, nota(v.imponibile, false), codice_cella::Importo);
        r.imposta(6, nota(v.imposta, false), codice_cella::Importo);
        r.imposta(7, QStringLiteral("1"));
        break;
    case DialogoElenco::ELENCO3CA:
        r.imposta(0, NomeInElenco(v.nome));
        r.imposta(1, partitaIva);
        r.imposta(2, v.data);
        r.imposta(3, nota(v.imponibile, true), codice_cella::Importo);
        r.imposta(4, nota(v.imposta, true), codice_cella::Importo);
        break;
    }
    // Adding may move the whole vector in memory, so callers must not hold references to its rows
    // across this call.
    lista.push_back(std::move(r));
    return {true, {}};
}

}  // namespace plimo
