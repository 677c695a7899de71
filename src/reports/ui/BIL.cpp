/*
 * Gathers the options for printing a balance sheet, checks them and compiles the figures for
 * paper, preview or spreadsheet. ok() validates the fields, records in foglio_ whether the sheet
 * is wanted and starts esegui. compila() fills bilancio_ and, unless the sheet was chosen, lays
 * out the print from it. scriviFoglio() and compilato() use that same bilancio_, so they depend on
 * a compila() that came before them.
 */
#include "reports/ui/BIL.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/azienda_in_uso.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "reports/archivi_report.h"
#include "reports/balance/foglio_bilancio.h"
#include "reports/balance/stampa_bilancio.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace plimo {

// One message covers the whole list, whatever its length: accounts 101 and 205 appear as "101,
// 205". An empty list shows nothing, so callers need no test of their own.
void AvvisaContiInesistenti(const QStringList& conti, const QString& titolo) {
    if (conti.isEmpty()) return;
    Messaggio(QStringLiteral("Il giornale ha righe sui conti %1, che non esistono nel piano dei conti: il bilancio "
                             "le mostra come \"Conto ... inesistente\".")
                  .arg(conti.join(QStringLiteral(", "))),
              48, titolo);
}

BIL::BIL(QWidget* parent) : FinestraReport(parent) {
    setWindowTitle(QStringLiteral("Stampa Bilancio"));
    kit::Modulo modulo(this);
    Option1 = kit::Opzione(this, QStringLiteral("Dal piano dei conti"), QStringLiteral("Option1"));
    Option2 = kit::Opzione(this, QStringLiteral("Dai movimenti contabili "), QStringLiteral("Option2"));
    Option1->setChecked(true);
    modulo.rigaIntera(Option1);
    modulo.rigaIntera(Option2);
    text1 = modulo.riga<CampoData>(QStringLiteral("dalla data:"), QStringLiteral("Label1"), QStringLiteral("text1"));
    text2 = modulo.riga<CampoData>(QStringLiteral("alla data:"), QStringLiteral("Label2"), QStringLiteral("text2"));
    text3 = modulo.riga<CampoData>(QStringLiteral("Data di stampa:"), QStringLiteral("Label3"), QStringLiteral("text3"));
    for (CampoData* d : {text1, text2}) d->impostaControllo(CampoData::Controllo::Data);
    // The print date is only printed, as typed, and its key is never read. The two period dates
    // instead become keys that select the lines, and they carry a different check.
    text3->impostaControllo(CampoData::Controllo::Larga);
    // The dates proposed (the year's start, today) stay when the user enters their fields.
    for (CampoData* d : {text1, text2, text3}) d->impostaMantieneData(true);
    text1->impostaTesto(datiSessione().inizioAnno);
    text2->impostaTesto(datiSessione().dataOdierna);
    text3->impostaTesto(datiSessione().dataOdierna);
    Check3 = kit::Casella(this, QStringLiteral("Intestazione azienda completa"), QStringLiteral("Check3"));
    Check3->setChecked(true);
    modulo.rigaIntera(Check3);
    Check4 = kit::Casella(this, QStringLiteral("Numerazione fogli dal n.:"), QStringLiteral("Check4"));
    text10 = kit::Campo<CampoNumero>(this, QStringLiteral("text10"));
    text10->impostaValore(1);
    auto* fogli = new QHBoxLayout;
    fogli->addWidget(Check4);
    fogli->addWidget(text10);
    modulo.rigaIntera(fogli);
    Check5 = kit::Casella(this, QStringLiteral("Stampa: ") + datiSessione().annoContabile + QStringLiteral("/numero"),
                          QStringLiteral("Check5"));
    Check2 = kit::Casella(this, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check2"));
    Check30 = kit::Casella(this, QStringLiteral("Carica dati nel foglio elettronico"), QStringLiteral("Check30"));
    for (QCheckBox* c : {Check5, Check2, Check30}) modulo.rigaIntera(c);
    auto pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    modulo.rigaIntera(pulsanti.riga);

    // The boxes' rules; a value set by a rule runs that box's own rule in turn.
    kit::SiEscludono(Check2, Check30);
    // Page numbering depends on the full company heading. Clearing Check3 clears Check4, whose own
    // toggled signal then runs numerazione(false), so the page number and Check5 are switched off
    // in the same cascade.
    connect(Check3, &QCheckBox::toggled, this, [this](bool si) {
        if (!si) Check4->setChecked(false);
        Check4->setEnabled(si);
    });
    connect(Check4, &QCheckBox::toggled, this, [this](bool si) { numerazione(si); });
    kit::Ingrigisci(text10, true);
    connect(command1, &QPushButton::clicked, this, &BIL::ok);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

// Check5 is cleared before it is disabled because compila() reads isChecked() without asking
// whether the box is enabled; a tick left behind would still reach the print.
void BIL::numerazione(bool attiva) {
    text10->setEnabled(attiva);
    kit::Ingrigisci(text10, !attiva);
    if (!attiva) Check5->setChecked(false);
    Check5->setEnabled(attiva);
}

// The fields are checked in screen order and the first that fails takes the focus, leaving the
// later ones unexamined. Nothing is opened or compiled until they all pass.
void BIL::ok() {
    if (!text1->controlla()) return text1->setFocus();
    if (!text2->controlla()) return text2->setFocus();
    // The keys put the year first, so their order is the order of the dates: 20240131 comes before
    // 20240201, though "31" is greater than "01" in the typed form. Equal dates pass and give a
    // period of one day.
    if (text2->chiave() < text1->chiave()) {
        servizi().beep();
        return text2->setFocus();
    }
    if (!text3->controlla()) return text3->setFocus();
    foglio_ = Check30->isChecked();
    // The starting page matters only when pages are printed and numbered, so a zero left in the
    // field does not stop a run to the sheet.
    if (!foglio_ && Check4->isChecked() && text10->valore() == 0) {
        AvvisoConBeep(QStringLiteral("Il numero di pagina iniziale non può essere zero"), QStringLiteral("Errore"));
        return;
    }
    ArchiviInUso archivi;  // the journal is opened before the print's read transaction begins
    // Only the journal source needs this archive. archivi lives until ok() returns, which keeps
    // the journal open for as long as esegui runs.
    if (Option2->isChecked() && Riportato(ApriArchiviReport(archivi, {ArchivioReport::Giornale}))) return;
    esegui(foglio_ ? Destinazione::Foglio : Check2->isChecked() ? Destinazione::Anteprima : Destinazione::Stampante);
}

EsitoReport BIL::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    RichiestaBilancio richiesta;
    richiesta.fonte = Option2->isChecked() ? FonteBilancio::Movimenti : FonteBilancio::SaldiPiano;
    richiesta.da = text1->chiave();
    richiesta.a = text2->chiave();
    richiesta.anno = datiSessione().annoContabile;
    // The result goes into a member and not a local, because the sheet and the closing warning
    // need it after this method has returned.
    const EsitoReport e = CompilaBilancio(richiesta, bilancio_, progresso);
    // A run that failed or was stopped ends here, and so does a run to the sheet: in both cases
    // doc is left untouched.
    if (e.tipo != EsitoReport::Tipo::Pronto || foglio_) return e;
    const AziendaReport azienda = AziendaInUso();
    OpzioniStampaBilancio o;
    o.movimenti = richiesta.fonte == FonteBilancio::Movimenti;
    o.dataDa = text1->testo();
    o.dataA = text2->testo();
    o.dataStampa = text3->testo();
    o.intestazioneCompleta = Check3->isChecked();
    o.numerazioneFogli = Check4->isChecked();
    o.primoFoglio = text10->valore();
    o.fogliConAnno = Check5->isChecked();
    o.anno = datiSessione().annoContabile;
    o.ragioneSociale = azienda.ragioneSociale;
    o.indirizzo = azienda.indirizzo;
    o.citta = azienda.citta;
    o.partitaIva = azienda.partitaIva;
    // Zero or a negative setting keeps the number of lines that the options start with.
    if (datiSessione().stampa.righePerPagina > 0) o.righePerPagina = datiSessione().stampa.righePerPagina;
    PreparaReport(doc);
    StampaBilancio(doc, o, bilancio_.patrimoniale, bilancio_.economico);
    return e;
}

// The options are read from the fields again, not from a copy kept by compila(), so the fields
// must still hold the values of that run. The page numbering choices are not passed on, as they
// concern the print alone.
void BIL::scriviFoglio(FoglioDati& foglio) {
    const AziendaReport azienda = AziendaInUso();
    OpzioniFoglioBilancio o;
    o.movimenti = Option2->isChecked();
    o.dataDa = text1->testo();
    o.dataA = text2->testo();
    o.dataStampa = text3->testo();
    o.intestazioneCompleta = Check3->isChecked();
    o.ragioneSociale = azienda.ragioneSociale;
    o.indirizzo = azienda.indirizzo;
    o.citta = azienda.citta;
    o.partitaIva = azienda.partitaIva;
    ScriviFoglioBilancio(foglio, o, bilancio_.patrimoniale, bilancio_.economico);
}

void BIL::compilato() { AvvisaContiInesistenti(bilancio_.contiInesistenti, windowTitle()); }

}  // namespace plimo
