/*
 * Prints the accounting journal between two dates and, for a final print, records how far it got.
 * The marks of the last final print, held in segni_, supply the proposed number, page and
 * from-date, and are the measure for the warning about overlaps and gaps. stampa copies the fields
 * into opzioni_, compila leaves the last number and page reached in risultato_, and from these
 * stampa writes the new marks once the user confirms. proponi then reads them again, so the window
 * is ready for the next stretch.
 */
#include "reports/ui/STGC.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/azienda_in_uso.h"
#include "common/date.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/numero_proposto.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"
#include "reports/archivi_report.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace plimo {

namespace {

QString Mostrata(const QString& chiave) { return DataConBarre(ChiaveInData(chiave)); }

}  // namespace

STGC::STGC(QWidget* parent) : FinestraReport(parent) {
    setWindowTitle(QStringLiteral("Stampa giornale di contabilità"));
    kit::Modulo modulo(this);
    text1_ = modulo.riga<CampoData>(QStringLiteral("Dalla data:"), QStringLiteral("Label1"), QStringLiteral("text1"));
    text2_ = modulo.riga<CampoData>(QStringLiteral("Alla data:"), QStringLiteral("Label2"), QStringLiteral("text2"));
    text1_->impostaControllo(CampoData::Controllo::Nessuno);
    text2_->impostaControllo(CampoData::Controllo::Nessuno);
    // Left empty, the from-date is today's and the to-date the from-date.
    text1_->impostaVuotaDiventaOggi();
    // The from-date is read when the to-date needs it, not now, so a from-date changed later is
    // still followed.
    text2_->impostaVuotaDiventa([this] { return text1_->testo(); });
    text3_ = modulo.riga<QLineEdit>(QStringLiteral("Numero progr.:"), QStringLiteral("Label3"), QStringLiteral("text3"), 7);
    text3_->setValidator(new QIntValidator(1, 9999999, text3_));
    Label4_ = kit::Etichetta(this, QString(), QStringLiteral("Label4"));
    modulo.riga(kit::Etichetta(this, QStringLiteral("Data ultima stampa:"), QStringLiteral("Label5")), Label4_);
    Check4_ = kit::Casella(this, QStringLiteral("Numerazione fogli dal n.:"), QStringLiteral("Check4"));
    text10_ = kit::Campo<QLineEdit>(this, QStringLiteral("text10"), 5);
    text10_->setValidator(new QIntValidator(0, 99999, text10_));
    text10_->setText(QStringLiteral("1"));
    kit::SelezionaEntrando(text3_);
    kit::SelezionaEntrando(text10_);
    auto* fogli = new QHBoxLayout;
    fogli->addWidget(Check4_);
    fogli->addWidget(text10_);
    fogli->addStretch(1);
    modulo.rigaIntera(fogli);
    Check5_ = kit::Casella(this, QStringLiteral("Stampa: ") + datiSessione().annoContabile + QStringLiteral("/numero"),
                           QStringLiteral("Check5"));
    Check3_ = kit::Casella(this, QStringLiteral("Intestazione azienda "), QStringLiteral("Check3"));
    Check3_->setChecked(true);
    Check1_ = kit::Casella(this, QStringLiteral("Stampa definitiva"), QStringLiteral("Check1"));
    Check2_ = kit::Casella(this, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check2"));
    for (QCheckBox* c : {Check5_, Check3_, Check1_, Check2_}) modulo.rigaIntera(c);
    // Check3_ answers to the user's clicks only, while Check4_ answers to every change of state:
    // when intestazioneCambiata clears Check4_ from code, numerazioneCambiata still runs.
    connect(Check3_, &QCheckBox::clicked, this, &STGC::intestazioneCambiata);
    connect(Check4_, &QCheckBox::toggled, this, &STGC::numerazioneCambiata);
    // Check4_ starts unchecked and has sent no toggled signal yet, so the page number and Check5_
    // are disabled by this direct call.
    numerazioneCambiata();
    auto pulsanti = kit::OkAnnulla(this);
    modulo.rigaIntera(pulsanti.riga);
    connect(pulsanti.ok, &QPushButton::clicked, this, &STGC::stampa);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
    text2_->installEventFilter(this);
    // The from-date is a date of the working year, checked when its field is left.
    kit::AllUscita(text1_, [this] {
        QString data = text1_->testo();
        if (!ControllaDataAnno(data)) {
            // Back to be typed again, wholly selected as any refused date; a button being pressed acts.
            kit::RidaiFuoco(text1_);
            QTimer::singleShot(0, text1_, [campo = text1_] { campo->selectAll(); });
        }
    });
    // Comes after all the fields are built, because it writes into text1_, text3_, text10_ and
    // Label4_.
    proponi();
    text1_->setFocus();
}

void STGC::proponi() {
    (void)Riportato(LeggiSegniGiornale(segni_));  // what could be read is proposed all the same
    // The number is widened before 1 is added, so the sum can't overflow a 32-bit value. A last
    // number of 1250 proposes 1251.
    ProponiNumero(*text3_, qint64(segni_.ultimoNumero) + 1);
    Label4_->setText(Mostrata(segni_.ultimaData.isEmpty() ? QStringLiteral("00000000") : segni_.ultimaData));
    // With no page recorded the field keeps what it shows, which is the constructor's "1" when the
    // window opens.
    if (segni_.ultimaPagina) ProponiNumero(*text10_, qint64(*segni_.ultimaPagina) + 1);
    // The day after the last final print, when it falls in the working year.
    const Data dopo(Data::daChiave(segni_.ultimaData).qdate().addDays(1));
    // In working year 2024, a last print up to 31 March 2024 proposes 1 April 2024; one up to 31
    // December 2024 gives a day in 2025, and the from-date is left as it is.
    if (dopo.valida() && dopo.anno() == datiSessione().annoContabile.toInt()) text1_->impostaTesto(dopo.testo());
}

void STGC::intestazioneCambiata() {
    // Page numbering can't stay on without the heading. Clearing it here also clears and disables
    // Check5_, through numerazioneCambiata.
    if (!Check3_->isChecked()) Check4_->setChecked(false);
    Check4_->setEnabled(Check3_->isChecked());
}

void STGC::numerazioneCambiata() {
    const bool si = Check4_->isChecked();
    text10_->setEnabled(si);
    Check5_->setEnabled(si);
    if (!si) Check5_->setChecked(false);
}

bool STGC::eventFilter(QObject* oggetto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    if (oggetto == text2_ && tipo == QEvent::KeyPress) {
        // Returning true swallows the key, so the to-date field never receives it.
        if (kit::NonCifraBattuta(static_cast<QKeyEvent*>(evento))) return true;
    }
    return FinestraReport::eventFilter(oggetto, evento);
}

// Compares the from-date with the day after the last final print. If that print ended on 31 March,
// 1 April passes silently, 15 March asks about an overlap and 10 April about days left out. The
// keys are compared as text, which relies on their sorting in date order. With no earlier final
// print there is nothing to continue.
bool STGC::continuaDopoUltimaStampa() {
    if (segni_.ultimaData.isEmpty()) return true;
    const QString dopo = Data(Data::daChiave(segni_.ultimaData).qdate().addDays(1)).chiave();
    const QString dalla = text1_->chiave();
    if (dalla == dopo) return true;
    const QString testo =
        (dalla < dopo ? QStringLiteral("La stampa si sovrappone all'ultima stampa definitiva, del ")
                      : QStringLiteral("La stampa lascia non stampati i giorni dopo l'ultima stampa definitiva, del ")) +
        Mostrata(segni_.ultimaData) + QStringLiteral(". Proseguire?");
    return Messaggio(testo, 292, QStringLiteral("Attenzione")) == risposta::Si;
}

void STGC::stampa() {
    QString alla = text2_->testo();
    if (!ControllaData(alla)) {
        text2_->setFocus();
        return;
    }
    if (!FineNonPrimaDellInizio(text1_, text2_)) return;
    // The validator admits 0, and an empty field also converts to 0; both are stopped here, but
    // only when pages are numbered.
    if (Check4_->isChecked() && text10_->text().toInt() == 0) {
        servizi().beep();
        Messaggio(QStringLiteral("Il numero di pagina iniziale non può essere zero"), 48, QStringLiteral("Errore"));
        return;
    }
    const bool definitiva = Check1_->isChecked();
    if (definitiva && !continuaDopoUltimaStampa()) return;
    const AziendaReport azienda = AziendaInUso();
    opzioni_ = {};
    opzioni_.dalla = text1_->chiave();
    opzioni_.alla = text2_->chiave();
    // An empty field converts to 0, which becomes number 1.
    opzioni_.primoNumero = std::max(1, text3_->text().toInt());
    opzioni_.intestazione = Check3_->isChecked();
    opzioni_.numeraPagine = Check4_->isChecked();
    opzioni_.annoNumero = Check5_->isChecked();
    opzioni_.primaPagina = text10_->text().toInt();
    opzioni_.anno = datiSessione().annoContabile;
    opzioni_.ragioneSociale = azienda.ragioneSociale;
    opzioni_.indirizzo = azienda.indirizzo;
    opzioni_.citta = azienda.citta;
    opzioni_.partitaIva = azienda.partitaIva;
    EsitoReport esito;
    {
        // The block closes before the questions below, so this object isn't held while the user
        // decides; esito is declared outside in order to outlive it.
        ArchiviInUso archivi;  // the journal is opened before the print's read transaction begins
        if (Riportato(ApriArchiviReport(archivi, {ArchivioReport::Giornale}))) return;
        esito = esegui(Check2_->isChecked() ? Destinazione::Anteprima : Destinazione::Stampante);
    }
    // The marks move only for a document that went out (on paper or as a PDF file) and the user's Yes.
    if (!definitiva || esito.tipo != EsitoReport::Tipo::Pronto || !stampato()) return;
    // Any answer but Yes leaves the marks where they were, and the same stretch can be printed
    // again as final.
    if (Messaggio(QStringLiteral("Stampa eseguita correttamente?"), 292, windowTitle()) != risposta::Si) return;
    bool scritti = false;
    // The write may be attempted more than once, so the lambda takes everything it stores from
    // members that don't change between attempts. The to-date becomes the new last date, and a
    // page is passed only when the pages were numbered.
    const ErroreArchivio e = EseguiRiprovando([&] {
        return ScriviSegniGiornale(risultato_.ultimoNumero, opzioni_.alla,
                                   opzioni_.numeraPagine ? std::optional<qint32>(risultato_.ultimaPagina) : std::nullopt,
                                   scritti);
    });
    // No error and yet nothing written is a separate outcome: the marks were refused, and the user
    // is told that those of the other print stand.
    if (!Riportato(e) && !scritti)
        Messaggio(QStringLiteral("Un'altra stampa definitiva del giornale è stata registrata nel frattempo: i suoi "
                                 "riferimenti restano validi"),
                  48, QStringLiteral("Attenzione"));
    // Runs whether or not the marks were written, so the window shows those now stored. After a
    // final print up to 30 April the from-date becomes 1 May.
    proponi();
}

EsitoReport STGC::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    // Emptied at each compilation, so that the last number and page of an earlier print can't end
    // up in the marks of this one.
    risultato_ = {};
    return CompilaGiornale(doc, opzioni_, risultato_, progresso);
}

}  // namespace plimo
