/*
 * Drives the entry form for one withholding. The constructor builds and wires the fields; typing
 * in an amount or the rate raises daRicalcolare_, and leaving that field runs ricalcola, which
 * fills the two greyed results. Leaving the supplier field looks the supplier up and takes the
 * focus back when the search fails. registra settles a pending computation, checks the fields,
 * copies them into a DatiRitenuta for ScriviRitenuta and empties the form only after a registered
 * entry.
 */
#include "withholding/ui/REGRA.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/campo_parte.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/finestra_report.h"
#include "common/ui/kit/modulo.h"
#include "withholding/ritenuta.h"

#include <QPushButton>

namespace plimo {

namespace {

// 2000 hundredths are 20.00: the rate is held as an amount with two decimals, so the field opens
// at 20 percent.
const Importo AliquotaIniziale = Importo::daCentesimi(2000);

CampoImporto* importo(kit::Modulo& modulo, const QString& etichetta, const QString& nomeEtichetta,
                      const QString& nome, int cifre = 8) {
    auto* campo = modulo.riga<CampoImporto>(etichetta, nomeEtichetta, nome);
    campo->impostaCifreIntere(cifre);
    campo->impostaNegativi(true);
    campo->impostaImporto(Importo{});
    return campo;
}

// With click focus only, Tab passes the field by, but the mouse can still enter it, which is how a
// withholding is typed over by hand.
void calcolato(CampoImporto* campo) {
    campo->setFocusPolicy(Qt::ClickFocus);
    kit::Ingrigisci(campo, true);
}

}  // namespace

REGRA::REGRA(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Registrazione ritenuta d'acconto"));
    kit::Modulo modulo(this);
    text1 = modulo.riga<CampoData>(QStringLiteral("Data"), QStringLiteral("Label1"), QStringLiteral("text1"));
    text1->impostaMantieneData(true);  // the date stays for the next entry, and when the user enters it again
    text50 = new CampoParte(MembroCampoParte::REGRA, this);
    text50->setObjectName(QStringLiteral("text50"));
    text50->setMaxLength(30);
    kit::LarghezzaCaratteri(text50, 30);
    modulo.riga(kit::Etichetta(this, QStringLiteral("Fornitore"), QStringLiteral("Label8")), text50);
    text2 = importo(modulo, QStringLiteral("Imp. soggetto a r.a."), QStringLiteral("Label2"), QStringLiteral("text2"));
    text4 = importo(modulo, QStringLiteral("%"), QStringLiteral("Label4"), QStringLiteral("text4"), 3);
    text4->impostaNegativi(false);
    text5 = importo(modulo, QStringLiteral("Ritenuta di acconto"), QStringLiteral("Label5"), QStringLiteral("text5"));
    text3 = importo(modulo, QStringLiteral("Non soggetto a r.a."), QStringLiteral("Label3"), QStringLiteral("text3"));
    text7 = importo(modulo, QStringLiteral("Importo corrisposto"), QStringLiteral("Label7"), QStringLiteral("text7"));
    text6 = modulo.riga(QStringLiteral("Causale"), QStringLiteral("Label6"), QStringLiteral("text6"), 30);
    calcolato(text5);
    calcolato(text7);
    text7->setContextMenuPolicy(Qt::NoContextMenu);  // the one field without the edit menu
    auto pulsanti = kit::OkAnnulla(this, {QStringLiteral("&Registra"), QStringLiteral("command1"),
                                          QStringLiteral("&Annulla"), QStringLiteral("Command2")});
    modulo.rigaIntera(pulsanti.riga);
    // The rows stand in a different order from the typing: after the rate comes the amount not
    // subject, and the two computed fields are left out.
    setTabOrder(text1, text50);
    setTabOrder(text50, text2);
    setTabOrder(text2, text4);
    setTabOrder(text4, text3);
    setTabOrder(text3, text6);
    setTabOrder(text6, pulsanti.ok);
    setTabOrder(pulsanti.ok, pulsanti.annulla);

    text1->impostaTesto(datiSessione().dataOdierna);
    text1->impostaVuotaDiventaOggi();  // an untouched date becomes today's date before the field's own check
    text4->impostaImporto(AliquotaIniziale);
    // The withholding and the amount paid follow a changed amount or rate once the user leaves its field.
    for (CampoImporto* c : {text2, text4, text3}) {
        kit::AllUscita(c, [this] {
            if (daRicalcolare_) ricalcola();
        });
        // textEdited fires for the user's typing, not when code sets the text, so passing through
        // a field unchanged recomputes nothing and a withholding typed by hand survives.
        connect(c, &QLineEdit::textEdited, this, [this] { daRicalcolare_ = true; });
    }
    connect(text50, &CampoParte::lasciato, this, &REGRA::fornitoreLasciato);
    connect(pulsanti.ok, &QPushButton::clicked, this, &REGRA::registra);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
}

// Stops when one of the three amounts cannot be read, leaving both results as they stand.
// Otherwise the new withholding replaces the shown one and then enters the amount paid, so it has
// to be computed first.
void REGRA::ricalcola() {
    daRicalcolare_ = false;
    const auto imponibile = text2->importo();
    const auto nonSoggetto = text3->importo();
    const auto aliquota = text4->importo();
    if (!imponibile || !nonSoggetto || !aliquota) return;
    const Importo ritenuta = CalcolaRitenuta(aliquota->euro(), imponibile->euro());
    text5->impostaImporto(ritenuta);
    if (const auto corrisposto = CalcolaCorrisposto(*imponibile, *nonSoggetto, ritenuta))
        text7->impostaImporto(*corrisposto);
}

void REGRA::fornitoreLasciato() {
    if (kit::VersoSenzaControlli()) return;
    if (text50->text().trimmed().isEmpty()) return;
    QString numero;
    const EsitoRicerca l = CercaFornitore(text50->text(), numero);
    if (l == Lettura::Trovato) return;
    // A failed read has already been reported by Riportato; the beep is for a supplier that was
    // simply not found.
    if (!Riportato(l.errore)) servizi().beep();
    kit::RidaiFuoco(text50);
}

void REGRA::registra() {
    // The button can be triggered without the focus leaving the amount just typed, for instance by
    // its keyboard shortcut, so a pending computation has to run before the results are read.
    if (daRicalcolare_) ricalcola();
    if (text50->text().trimmed().isEmpty()) return;
    for (CampoImporto* c : {text2, text4, text5, text3, text7}) {
        // The code below takes the values of these five fields without testing them again, so a
        // field read there must also be checked here. The computed ones are included because the
        // user can reach them.
        if (!c->valido()) {
            Messaggio(QStringLiteral("L'importo inserito non è valido"), tipo_messaggio::Avviso,
                      QStringLiteral("Errore"));
            c->setFocus();
            return;
        }
    }
    const Importo corrisposto = *text7->importo();
    if (corrisposto.centesimi() == 0) return;
    if (!text1->controlla()) {
        text1->setFocus();
        return;
    }
    DatiRitenuta dati;
    dati.data = text1->testo();
    dati.fornitore = text50->text();
    dati.imponibile = *text2->importo();
    dati.nonSoggetto = *text3->importo();
    dati.aliquota = text4->importo()->euro();
    dati.ritenuta = *text5->importo();
    dati.corrisposto = corrisposto;
    dati.causale = text6->text();
    EsitoScritturaRitenuta esito;
    // The attempt may run more than once: it only reads dati and overwrites esito, so the last
    // attempt decides. The wait cursor lives inside the attempt, not across the retries.
    const ErroreArchivio errore = EseguiRiprovando([&] {
        PuntatoreAttesa attesa;
        esito = ScriviRitenuta(dati);
        return esito.errore;
    });
    (void)Riportato(errore);
    if (esito.esito == EsitoRitenuta::FornitoreNonValido) {
        servizi().beep();
        text50->setFocus();
    }
    // A save that did not go through keeps what was typed.
    if (esito.esito != EsitoRitenuta::Registrata) return;
    // The date and the rate stay for the next entry; the supplier, the reason and the amounts go.
    text50->clear();
    text6->clear();
    for (CampoImporto* c : {text2, text3, text5, text7}) c->impostaImporto(Importo{});
    daRicalcolare_ = false;
    text50->setFocus();
}

}  // namespace plimo
