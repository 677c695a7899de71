/*
 * Prints a sales, purchase or receipts VAT register for one month and, for the first two, can mark
 * that month as printed for good. The constructor builds the form according to tipo_, so some
 * widgets exist only for certain registers. Choosing a month or leaving the register field
 * composes the heading anew. stampa() copies the form into inStampa_, has it checked, empties
 * avvisi_ and runs esegui(); compila() works from that copy and collects warnings, which
 * compilato() shows. The mark comes last, after the print has gone out, no archive has failed and
 * the user has confirmed.
 */
#include "vat/ui/STRIV.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/controlli/avvisi_stampa.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/righe_iva.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"
#include "vat/ui/avvisi_registro.h"
#include "vat/ui/tasto_registro.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace plimo {

namespace {

// The switch has no default, so a compiler that warns about unhandled enum values can point out a
// new register type; the receipts title also serves as the final return.
QString titoloFinestra(TipoRegistro tipo) {
    switch (tipo) {
    case TipoRegistro::Vendite: return QStringLiteral("Stampa registro iva vendite");
    case TipoRegistro::Acquisti: return QStringLiteral("Stampa registro iva acquisti");
    case TipoRegistro::Corrispettivi: break;
    }
    return QStringLiteral("Stampa registro iva corrispettivi");
}

// A month outside 1 to 12 gives an empty string and does not index the list: 0 gives "", 1 takes
// element 0. leggiUltimoMese() relies on this for a register with no month printed.
QString nomeMese(int mese) { return mese >= 1 && mese <= 12 ? nomiMesi()[mese - 1] : QString(); }

}  // namespace

FinestraRegistroIva::FinestraRegistroIva(TipoRegistro tipo, QWidget* parent) : FinestraReport(parent), tipo_(tipo) {
    setWindowTitle(titoloFinestra(tipo));
    // True for sales and purchases, which have the last printed month and the final print. For
    // receipts neither Label2 nor definitiva is built here.
    const bool conSegno = tipo != TipoRegistro::Corrispettivi;
    const QString& anno = datiSessione().annoContabile;
    kit::Modulo modulo(this);

    // The same object name can belong to different widgets: Label1 is the register's label for
    // receipts, but the label of the last printed month for the others. Code that finds widgets by
    // name must know the register type.
    const QString nomeEtichetta = tipo == TipoRegistro::Vendite    ? QStringLiteral("Label3")
                                  : tipo == TipoRegistro::Acquisti ? QStringLiteral("label3")
                                                                   : QStringLiteral("Label1");
    Text1 = modulo.riga(QStringLiteral("Registro:"), nomeEtichetta, QStringLiteral("Text1"), 1);
    RegolaCampoRegistro(Text1);
    Text1->setText(QStringLiteral("1"));
    Text1->installEventFilter(this);  // its keys
    kit::SelezionaEntrando(Text1);
    kit::AllUscita(Text1, [this] { esciRegistro(); });
    if (conSegno) {
        Label2 = kit::Etichetta(this, QString(), QStringLiteral("Label2"));
        modulo.riga(kit::Etichetta(this, QStringLiteral("Ultimo mese stampato:"), QStringLiteral("Label1")), Label2);
    }

    // Button m stands for month m + 1, and meseScelto() depends on this order.
    for (int m = 0; m < 12; ++m) {
        mese[m] = kit::Opzione(this, nomeMese(m + 1), QStringLiteral("mese%1").arg(m + 1));
        // toggled comes from the button switched off as well as from the one switched on; the test
        // composes the heading once per change.
        connect(mese[m], &QRadioButton::toggled, this, [this](bool scelto) {
            if (scelto) componiTitolo();
        });
    }
    modulo.rigaIntera(kit::Gruppo(this, mese, 6));

    text50 = modulo.riga(QStringLiteral("Descrizione intestazione registro"), QStringLiteral("Label4"),
                         QStringLiteral("text50"), 90);
    text40 = new CampoNumero(this, 2);
    text40->setObjectName(QStringLiteral("text40"));
    text40->setText(QStringLiteral("0"));
    modulo.riga(kit::Etichetta(this, QStringLiteral("Salto righe iniziali:"), QStringLiteral("Label5")), text40);
    Check4 = kit::Casella(this, QStringLiteral("Numerazione fogli dal n.:"), QStringLiteral("Check4"));
    text10 = new CampoNumero(this, 7);
    text10->setObjectName(QStringLiteral("text10"));
    auto* numerazione = new QHBoxLayout;
    numerazione->addWidget(Check4);
    numerazione->addWidget(text10);
    numerazione->addStretch();
    modulo.rigaIntera(numerazione);
    const QString numero = tipo == TipoRegistro::Vendite ? QStringLiteral("/numero foglio") : QStringLiteral("/numero");
    // With 2024 as the working year the label reads "Stampa: 2024/numero foglio" for sales and
    // "Stampa: 2024/numero" for the others.
    Check5 = kit::Casella(this, QStringLiteral("Stampa: ") + anno + numero, QStringLiteral("Check5"));
    modulo.rigaIntera(Check5);
    Check2 = kit::Casella(this, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check2"));
    modulo.rigaIntera(Check2);
    // Here too the name depends on the type: Check1 is this box for receipts, while for sales and
    // purchases it is the final print.
    intestazione = kit::Casella(this, QStringLiteral("Intestazione azienda "),
                           conSegno ? QStringLiteral("Check3") : QStringLiteral("Check1"));
    intestazione->setChecked(true);
    modulo.rigaIntera(intestazione);
    if (conSegno) {
        definitiva = kit::Casella(this, QStringLiteral("Stampa definitiva"), QStringLiteral("Check1"));
        modulo.rigaIntera(definitiva);
    }
    if (tipo == TipoRegistro::Vendite) {
        Check9 = kit::Casella(this, QStringLiteral("Stampa numero fattura/anno"), QStringLiteral("Check9"));
        modulo.rigaIntera(Check9);
    }
    auto pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    modulo.rigaIntera(pulsanti.riga);

    // The chaining of the page options: no company heading, no page numbers; no page numbers, no year.
    connect(intestazione, &QCheckBox::toggled, this, [this](bool si) {
        // Clearing Check4 raises its own handler, so one click on the heading box also disables
        // text10 and clears and disables Check5. Ticking the heading again only enables Check4;
        // the other options stay off until the user sets them.
        if (!si) Check4->setChecked(false);
        Check4->setEnabled(si);
    });
    connect(Check4, &QCheckBox::toggled, this, [this](bool si) {
        kit::Abilita(text10, si);
        if (!si) Check5->setChecked(false);
        Check5->setEnabled(si);
    });
    // A new box is already unchecked, and setting it to false would raise no toggled signal. Going
    // through true runs the handler, which leaves text10 disabled and Check5 cleared and disabled.
    Check4->setChecked(true);  // raises the chaining once, then back to the state of the opening
    Check4->setChecked(false);
    // For purchases and receipts the year option is available at the opening even without page
    // numbers; from the first change of Check4 it follows the chain again.
    if (tipo != TipoRegistro::Vendite) Check5->setEnabled(true);

    connect(command1, &QPushButton::clicked, this, &FinestraRegistroIva::stampa);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    // The month of today's date, whatever the working year.
    leggiUltimoMese(true);
    // Months count from 1 and buttons from 0, so March checks mese[2]. This raises
    // componiTitolo(), which needs text50 to exist.
    mese[DataOdierna().mese() - 1]->setChecked(true);
    componiTitolo();
}

int FinestraRegistroIva::meseScelto() const {
    // The third button has index 2 and gives month 3; with no button chosen the index is -1.
    return kit::Scelta(mese) + 1;  // 0: none
}

void FinestraRegistroIva::componiTitolo() {
    // Replaces the whole text, so a heading typed by hand lasts until the month changes or the
    // register field is left.
    text50->setText(ComponiTitoloRegistro(tipo_, Text1->text(), meseScelto(), datiSessione().annoContabile));
}

void FinestraRegistroIva::leggiUltimoMese(bool apertura) {
    // Receipts have no Label2 to write to, so the method must stop before it is used.
    if (tipo_ == TipoRegistro::Corrispettivi) return;
    int ultimo = 0;
    // A failed read leaves the label empty, so it is not mistaken for a register without printed
    // months.
    const bool letto = !Riportato(UltimoMeseStampato(tipo_, Text1->text(), ultimo));
    QString testo = letto ? nomeMese(ultimo) : QString();
    // A register never printed for good says so at the opening; left afterwards, its label stays empty.
    if (apertura && letto && testo.isEmpty()) testo = QStringLiteral("(nessuno)");
    Label2->setText(testo);
}

void FinestraRegistroIva::esciRegistro() {
    // The default has to be in place first, because both calls below read the register from Text1.
    if (Text1->text().isEmpty()) Text1->setText(QStringLiteral("1"));
    leggiUltimoMese(false);
    componiTitolo();
}

bool FinestraRegistroIva::eventFilter(QObject* o, QEvent* e) {
    return o == Text1 && e->type() == QEvent::KeyPress && TastoRegistroRifiutato(static_cast<QKeyEvent*>(e));
}

OpzioniRegistroIva FinestraRegistroIva::opzioni() const {
    OpzioniRegistroIva o;
    o.tipo = tipo_;
    o.registro = Text1->text();
    // Padded to two digits: month 3 becomes "03", and no month chosen becomes "00".
    o.mese = QStringLiteral("%1").arg(meseScelto(), 2, 10, QLatin1Char('0'));
    o.titolo = text50->text();
    o.righeSalto = static_cast<int>(text40->valore());
    o.numerazione = Check4->isChecked();
    o.numeroPagina = text10->valore();
    o.numeroConAnno = Check5->isChecked();
    o.intestazioneAzienda = intestazione->isChecked();
    // Check9 is built for sales only; the other registers pass false without touching the pointer.
    o.numeroFatturaAnno = Check9 && Check9->isChecked();
    return o;
}

EsitoReport FinestraRegistroIva::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    return CompilaRegistroIva(doc, inStampa_, avvisi_, progresso);
}

void FinestraRegistroIva::compilato() { MostraAvvisi(avvisi_); }

void FinestraRegistroIva::stampa() {
    // The check and the compile both use this copy, so what was checked is what is printed.
    inStampa_ = opzioni();
    const QString rifiuto = ControllaOpzioniRegistro(inStampa_);
    if (!rifiuto.isEmpty()) {
        servizi().beep();
        Messaggio(rifiuto, tipo_messaggio::Avviso, QStringLiteral("Errore"));
        return;
    }
    // Emptied before each run, since guasto() is consulted below and a failure from an earlier
    // print would block the mark.
    avvisi_.svuota();
    EsitoReport esito;
    {
        // The inner block ends the life of archivi right after esegui(), before the questions and
        // the marking that follow.
        ArchiviInUso archivi;  // opened before the compile's read transaction
        if (Riportato(ApriArchiviRegistro(tipo_, archivi))) return;
        esito = esegui(Check2->isChecked() ? Destinazione::Anteprima : Destinazione::Stampante);
    }
    // The month is marked only for a document that went out (on paper or as a PDF file) and the user's Yes.
    if (esito.tipo != EsitoReport::Tipo::Pronto || !definitiva || !definitiva->isChecked() || !stampato()) return;
    // With an archive unread the printed register may be incomplete, so the month stays unmarked
    // and the user is told why.
    if (avvisi_.guasto()) {
        Messaggio(QStringLiteral("Il mese non è stato segnato come stampato in definitiva: durante la stampa non è "
                                 "stato possibile leggere tutti gli archivi."),
                  tipo_messaggio::Avviso, windowTitle());
        return;
    }
    // No is the default answer, so a month is marked only by a deliberate Yes; any other reply
    // leaves it as it was.
    if (Messaggio(QStringLiteral("Stampa eseguita correttamente?"), tipo_messaggio::DomandaSiNoPredefinitoNo,
                  windowTitle()) != risposta::Si)
        return;
    (void)Riportato(EseguiRiprovando([&] { return SegnaStampaDefinitiva(tipo_, inStampa_.registro, meseScelto()); }));
}

}  // namespace plimo
