#include "yearend/ui/finestra_chiusura.h"

#include "common/ui/campi/tasti_campo_conto.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/posting/registrazione.h"
#include "common/riportato.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/modulo.h"

#include <QPushButton>

namespace plimo {

FinestraChiusura::FinestraChiusura(TipoChiusura tipo, QWidget* parent) : QDialog(parent), tipo_(tipo) {
    const RegolaChiusura& regola = RegolaDi(tipo);
    setWindowTitle(QString::fromUtf8(regola.titolo));
    kit::Modulo modulo(this);
    text1 = modulo.riga<CampoData>(QStringLiteral("Data registrazione:"), QStringLiteral("label1"), QStringLiteral("text1"));
    text3 = modulo.riga<QLineEdit>(QStringLiteral("N. doc.:"), QStringLiteral("Label3"), QStringLiteral("text3"), 10);
    text2 = modulo.riga<CampoConto>(QStringLiteral("Conto transitorio"), QStringLiteral("Label2"), QStringLiteral("text2"), 30);
    text2->setText(QString::fromUtf8(regola.transitoProposto));
    CollegaRicercheConto(*text2, TipoCampoConto::Sottoconto);
    const kit::Pulsanti pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    modulo.rigaIntera(pulsanti.riga);
    // The opening entry takes an untouched date as no date, refused only at OK.
    text1->impostaAmmettiVuota(tipo == TipoChiusura::Apertura);
    // The closings take today's date for a date left untouched; the opening entry wants a date typed.
    if (tipo != TipoChiusura::Apertura) text1->impostaVuotaDiventaOggi();
    // The transit account is checked as the user leaves it: a description that names no ordinary sub-account is
    // refused with a beep and the focus stays; an empty field waits for OK.
    kit::AllUscita(text2, [this] {
        if (text2->text().isEmpty()) return;
        QString numero;
        const EsitoRicerca cercato = CercaTransitorio(text2->text(), numero);
        if (Riportato(cercato.errore)) return;
        if (cercato == Lettura::Assente) {
            servizi().beep();
            kit::RifiutaCampo(text2);
        }
    });
    setTabOrder(text1, text3);
    setTabOrder(text3, text2);
    setTabOrder(text2, command1);
    setTabOrder(command1, Command2);
    connect(command1, &QPushButton::clicked, this, [this] { esegui(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void FinestraChiusura::esegui() {
    DatiChiusura dati;
    // The closings take today's date for an untouched field; the opening entry wants a date typed, and its
    // procedure says so.
    if (text1->vuota() && tipo_ != TipoChiusura::Apertura) text1->riempiSeVuota();
    dati.dataRegistrazione = text1->testo();
    dati.numeroDocumento = text3->text();
    dati.transitorio = text2->text();
    for (;;) {
        const RisultatoChiusura r = EseguiChiusura(tipo_, dati);
        (void)Riportato(r.errore);
        switch (r.esito) {
        case EsitoChiusura::DataNonValida:
        case EsitoChiusura::DataMancante: text1->riprendiPerCorreggere(); return;
        case EsitoChiusura::TransitorioNonValido: text2->setFocus(); return;
        case EsitoChiusura::RecordInUso: {
            EsitoRegistrazione inUso;
            inUso.datoInUso = r.datoInUso;
            if (ChiediRiprova(inUso)) continue;
            break;
        }
        default: break;
        }
        break;
    }
    accept();
}

CHP::CHP(QWidget* parent) : FinestraChiusura(TipoChiusura::Patrimoniali, parent) {
    Messaggio(QStringLiteral("Solo dopo essere sicuri di avere i saldi iniziali del nuovo anno contabile aggiornati, "
                             "confermare l'operazione. "),
              tipo_messaggio::Informazione, QStringLiteral("CHIUSURA CONTI PATRIMONIALI"));
}

}  // namespace plimo
