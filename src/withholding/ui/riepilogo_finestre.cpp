/*
 * Produces the yearly withholding reports from a supplier list read once, when each window is
 * built. STARA passes the whole list to the summary computation and writes the result to the
 * spreadsheet. STARA2 goes through stampaCertificato for each certificate, either with the account
 * found from the typed supplier or with every account of the list in turn. Its result carries the
 * control: false ends the run, while a supplier with nothing to print lets it go on.
 */
#include "withholding/ui/riepilogo_finestre.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/foglio/riempimento.h"
#include "common/riportato.h"
#include "common/report/documento_report.h"
#include "common/ui/antep.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_parte.h"
#include "common/ui/finestra_report.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "withholding/certificazione_ritenute.h"
#include "withholding/ritenuta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace plimo {

namespace {

// The list of suppliers and agents: description, 30 blanks and the account number.
QComboBox* elencoFornitori(QWidget* finestra, std::vector<FornitoreElencato>& fornitori) {
    // Fills the caller's vector and the combo together, so item i and element i are the same
    // supplier. A failed read is reported but does not keep the window from opening.
    auto* combo = new QComboBox(finestra);
    combo->setObjectName(QStringLiteral("Combo1"));
    (void)Riportato(FornitoriConRitenuta(fornitori));
    for (const FornitoreElencato& f : fornitori) combo->addItem(f.descrizione + QString(30, u' ') + f.numero);
    return combo;
}

}  // namespace

STARA::STARA(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Riepilogo ritenute d'acconto"));
    kit::Modulo modulo(this);
    modulo.rigaIntera(kit::Etichetta(this, QStringLiteral("I dati vengono caricati nel foglio elettronico"),
                                     QStringLiteral("Label1")));
    Combo1 = elencoFornitori(this, fornitori_);
    modulo.rigaIntera(Combo1);
    auto pulsanti = kit::OkAnnulla(this);
    modulo.rigaIntera(pulsanti.riga);
    connect(pulsanti.ok, &QPushButton::clicked, this, &STARA::riepilogo);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
}

void STARA::riepilogo() {
    RiepilogoRitenute riepilogo;
    ErroreArchivio errore;
    {
        // The block ends the wait cursor before an error message can appear.
        PuntatoreAttesa attesa;
        errore = CalcolaRiepilogoRitenute(fornitori_, riepilogo);
    }
    if (Riportato(errore)) return;
    RiempiFoglioReport([&](FoglioDati& foglio) { ScriviRiepilogoRitenute(foglio, riepilogo); });
    // Suppliers that could not be read do not stop the summary: the sheet is filled first, then
    // their names are listed, one per line, so the user knows which figures are missing.
    if (!riepilogo.illeggibili.isEmpty())
        Messaggio(QStringLiteral("Non è stato possibile leggere i dati dei fornitori:\r") +
                      riepilogo.illeggibili.join(QStringLiteral("\r")),
                  tipo_messaggio::Avviso, QString());
}

STARA2::STARA2(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Stampa certificazione ritenuta d'acconto"));
    kit::Modulo modulo(this);
    Option1 = kit::Opzione(this, QStringLiteral("Singolo fornitore"), QStringLiteral("Option1"));
    Option2 = kit::Opzione(this, QStringLiteral("Tutti i fornitori"), QStringLiteral("Option2"));
    // Checked before the toggled handler is connected, so the handler does not run; the supplier
    // field starts enabled, which already agrees with this choice.
    Option1->setChecked(true);
    modulo.rigaIntera(Option1);
    modulo.rigaIntera(Option2);
    text50 = new CampoParte(MembroCampoParte::STARA2, this);
    text50->setObjectName(QStringLiteral("text50"));
    text50->setMaxLength(30);
    kit::LarghezzaCaratteri(text50, 30);
    auto* Label4 = kit::Etichetta(this, QStringLiteral("Fornitore"), QStringLiteral("Label4"));
    modulo.riga(Label4, text50);
    modulo.rigaIntera(kit::Etichetta(this, QStringLiteral("Note"), QStringLiteral("Label1")));
    for (int i = 0; i < 5; ++i) {
        // The object names count from 1 and the array from 0: text2[0] is named "text2(1)" and
        // text2[4] "text2(5)".
        text2[i] = kit::Campo<QLineEdit>(this, QStringLiteral("text2(%1)").arg(i + 1), 70);
        modulo.rigaIntera(text2[i]);
    }
    Check1 = kit::Casella(this, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check1"));
    Check2 = kit::Casella(this, QStringLiteral("Intestazione"), QStringLiteral("Check2"));
    modulo.rigaIntera(Check1);
    modulo.rigaIntera(Check2);
    // The list is what "Tutti i fornitori" goes through; nothing is chosen in it.
    Combo1 = elencoFornitori(this, fornitori_);
    Combo1->hide();
    auto pulsanti = kit::OkAnnulla(this);
    modulo.rigaIntera(pulsanti.riga);
    // Listening to Option1 is enough: the two buttons exclude each other, so it also toggles when
    // the other one is chosen.
    connect(Option1, &QRadioButton::toggled, this, [this, Label4](bool singolo) {
        text50->setEnabled(singolo);
        Label4->setEnabled(singolo);
    });
    connect(text50, &CampoParte::lasciato, this, &STARA2::fornitoreLasciato);
    connect(pulsanti.ok, &QPushButton::clicked, this, &STARA2::stampa);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
}

void STARA2::fornitoreLasciato() {
    if (kit::VersoSenzaControlli()) return;
    if (text50->text().trimmed().isEmpty()) return;
    QString numero;
    const EsitoRicerca l = CercaFornitore(text50->text(), numero);
    if (l == Lettura::Trovato) return;
    if (!Riportato(l.errore)) servizi().beep();
    // The focus is given back on the next turn of the event loop, once the change in progress has
    // ended. The window may be gone by then, hence the guarded pointer.
    QTimer::singleShot(0, text50, [c = QPointer<QWidget>(text50)] {
        if (c) c->setFocus(Qt::OtherFocusReason);
    });
}

void STARA2::stampa() {
    if (Option1->isChecked()) {
        // An empty supplier prints nothing and shows no message.
        if (!text50->text().trimmed().isEmpty()) stampaSingoloFornitore();
        return;
    }
    // The loop goes on past suppliers without a certificate and ends at the first read error.
    for (const FornitoreElencato& f : fornitori_)
        if (!stampaCertificato(f.numero)) return;
}

// Searches again because printing needs the account number, and fornitoreLasciato uses its own
// search only as a check and discards the number.
void STARA2::stampaSingoloFornitore() {
    QString numero;
    const EsitoRicerca l = CercaFornitore(text50->text(), numero);
    // A failed read is reported, never taken for a supplier not there.
    if (!Riportato(l.errore) && l == Lettura::Trovato) stampaCertificato(numero);
}

bool STARA2::stampaCertificato(const QString& numero) {
    OpzioniCertificato opzioni;
    opzioni.intestazione = Check2->isChecked();
    // The five notes are passed in order, empty ones included, so each keeps its position.
    for (QLineEdit* nota : text2) opzioni.note << nota->text();
    DocumentoReport doc;
    bool scritto = false;
    ErroreArchivio errore;
    {
        PuntatoreAttesa attesa;
        errore = CertificatoFornitore(numero, opzioni, doc, scritto);
    }
    if (Riportato(errore)) return false;  // stops the certificates still to print
    // With no certificate written, the document is dropped and the call still returns true, so a
    // run over the whole list continues.
    if (scritto) ConcludiReport(doc, Check1->isChecked());
    return true;
}

}  // namespace plimo
