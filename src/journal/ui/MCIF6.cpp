/*
 * Lists the open deferred-VAT items of one side, customers or suppliers, and releases the selected
 * ones on the date typed once the user has confirmed. The list is loaded at construction and again
 * after each release attempt, with righe_ holding the record behind each row at the same index. A
 * release may stop part way: the items already done are dropped from the request before another
 * attempt.
 */
#include "journal/ui/MCIF6.h"
#include "journal/ui/MCIF.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "common/posting/esito.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/registro_finestre.h"
#include "common/ui/kit/scelte.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

// Both sets of texts below are filled by position. As every member is a plain string, moving one
// without moving its text in both sets still compiles and shows the wrong text on the window.
struct TestiRilascio {
    const char* nome;
    const char* titolo;
    const char* label9;
    const char* label8;
    const char* descrizione;
    const char* check1;
    const char* domanda;
};
const TestiRilascio RilascioClienti{
    "MCIF6", "Registrazione data incasso fattura con Iva ad esigibilità differita",
    "Selezionare gli importi da considerare incassati",
    "   Numero  Data        Cliente                              Importo", "Incasso fattura",
    "Registrazione movimento giroconto Iva ad esig. differita/Iva vendite",
    "Gli importi selezionati saranno considerati incassati e rientreranno nella liquidazione Iva della "
    "data indicata. Confermare l'operazione?"};
const TestiRilascio RilascioFornitori{
    "MCIF6F", "Registrazione data pagamento fattura con Iva a detraibilità differita",
    "Selezionare gli importi da considerare pagati",
    "   Numero             Data        Fornitore                            Importo",
    "Pagamento fattura", "Registrazione movimento giroconto Iva a detr. differita/Iva acquisti",
    "Gli importi selezionati saranno considerati pagati e rientreranno nella liquidazione Iva della "
    "data indicata. Confermare l'operazione?"};

// A row of label and field written in the list's fixed-pitch font, the field wide enough for `lunghezza`
// characters of it.
template <class T>
T* RigaFissa(QWidget* finestra, kit::Modulo& modulo, const QString& etichetta, const QString& nomeEtichetta,
             const QString& nomeCampo, int lunghezza = 0) {
    QLabel* label = kit::Etichetta(finestra, etichetta, nomeEtichetta);
    T* campo = kit::Campo<T>(finestra, nomeCampo);
    // The font goes on before the width is set, because the width is counted in characters of that
    // font.
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(campo)}) w->setFont(CarattereFisso());
    // Zero leaves the field's own length and width, as for the date; the description passes 25 and
    // is limited to that many characters.
    if (lunghezza > 0) {
        campo->setMaxLength(lunghezza);
        kit::LarghezzaCaratteri(campo, lunghezza);
    }
    modulo.riga(label, campo);
    return campo;
}

}  // namespace

FinestraRilascioIva::FinestraRilascioIva(LatoIncasso lato, QWidget* parent) : QWidget(parent), lato_(lato) {
    const TestiRilascio& testi = lato == LatoIncasso::Clienti ? RilascioClienti : RilascioFornitori;
    setObjectName(QLatin1String(testi.nome));
    setWindowTitle(QString::fromUtf8(testi.titolo));
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(kit::Etichetta(this, QString::fromUtf8(testi.label9), QStringLiteral("Label9")));
    auto* label8 = kit::Etichetta(this, QString::fromUtf8(testi.label8), QStringLiteral("Label8"));
    label8->setFont(CarattereFisso());
    colonna->addWidget(label8);
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setFont(CarattereFisso());
    // Clicks add rows to the selection or take them out one at a time, so items of different
    // parties can be released together.
    list1_->setSelectionMode(QAbstractItemView::MultiSelection);
    colonna->addWidget(list1_, 1);

    auto* griglia = new QGridLayout;
    colonna->addLayout(griglia);
    kit::Modulo modulo(this, griglia);
    text1_ = RigaFissa<CampoData>(this, modulo, QStringLiteral("Data reg.:"), QStringLiteral("Label1"), QStringLiteral("text1"));
    text1_->impostaControllo(CampoData::Controllo::Anno);
    text1_->impostaTesto(datiSessione().dataOdierna);
    text1_->impostaMantieneData(true);  // today's date, or the date typed, stays when the field is entered again
    text1_->impostaVuotaDiventaOggi();  // left empty, today's date again
    text4_ = RigaFissa<CampoConto>(this, modulo, QStringLiteral("Descrizione:"), QStringLiteral("Label4"),
                                   QStringLiteral("text4"), 25);
    CollegaRicercheConto(*text4_, TipoCampoConto::Descrizione, false);
    // A proposed text must fit the 25 characters set above, or the field cuts it; the longer of
    // the two, "Pagamento fattura", has 17.
    text4_->setText(QString::fromUtf8(testi.descrizione));
    check1_ = kit::Casella(this, QString::fromUtf8(testi.check1), QStringLiteral("Check1"));
    check1_->setChecked(true);
    colonna->addWidget(check1_);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    auto* command1 = kit::Pulsante(this, QStringLiteral("&Registra"), QStringLiteral("command1"));
    auto* command4 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("command4"));
    command4->setProperty(ProprietaSenzaControlli, true);
    pulsanti->addWidget(command1);
    pulsanti->addWidget(command4);
    colonna->addLayout(pulsanti);
    connect(command1, &QPushButton::clicked, this, [this] { registra(); });
    connect(command4, &QPushButton::clicked, this, [this] { ChiudiFinestra(this); });
    // Comes last because it needs the list widget built above; a failed read is reported while the
    // window is still being constructed.
    caricaElenco();
}

// Rebuilds the rows from a new read, so any selection is lost. They are added in the order of
// righe_, and registra() finds an item by its row number: sorting the widget alone would release
// the wrong items.
void FinestraRilascioIva::caricaElenco() {
    list1_->clear();
    const ErroreArchivio errore = ElencoRilascio(lato_, righe_);
    for (const auto& r : righe_) {
        auto* item = new QListWidgetItem(r.testo, list1_);
        item->setData(Qt::UserRole, r.voce.nome);
    }
    (void)Riportato(errore);  // the list shows what was read before the failure
}

// An empty date is filled in first, then checked, so the question that mentions "the date
// indicated" is asked only about a date that passed.
bool FinestraRilascioIva::registra() {
    text1_->riempiSeVuota();
    if (!text1_->controlla()) {
        text1_->setFocus();
        return false;
    }
    const TestiRilascio& testi = lato_ == LatoIncasso::Clienti ? RilascioClienti : RilascioFornitori;
    // Any answer but yes leaves the list and its selection untouched.
    if (Messaggio(QString::fromUtf8(testi.domanda), tipo_messaggio::DomandaSiNoPredefinitoNo,
                  QStringLiteral("Attenzione")) != risposta::Si)
        return false;
    // The request holds its own list of items, which the attempts below shorten while righe_ keeps
    // matching the rows on screen.
    RilascioIvaDifferita rilascio{lato_, text1_->testo(), text4_->text(), check1_->isChecked(), {}};
    for (int i = 0; i < list1_->count() && i < int(righe_.size()); ++i)
        if (list1_->item(i)->isSelected()) rilascio.voci.push_back(righe_[size_t(i)].voce);
    // With nothing selected the release is not called: the outcome is set to Registrata by hand
    // and the method returns true.
    const EsitoRegistrazione esito =
        rilascio.voci.empty() ? EsitoRegistrazione{EsitoScrittura::Registrata, {}, {}, {}, {}, 0, {}}
                              : SalvaRiprovando([&] {
                                    // A try again goes on from the first item not released yet.
                                    QStringList numeri;
                                    // numeri is local to one attempt, so its size counts only the
                                    // items released by that attempt; kept across attempts, it
                                    // would remove earlier ones twice.
                                    const EsitoRegistrazione e = RilasciaIvaDifferita(rilascio, &numeri);
                                    // This relies on items being released in list order, one entry
                                    // in numeri for each. With five selected and a stop after
                                    // three, the first three are erased and the next attempt
                                    // starts from the fourth. The capture by reference carries the
                                    // shortened list over.
                                    rilascio.voci.erase(rilascio.voci.begin(), rilascio.voci.begin() + numeri.size());
                                    return e;
                                });
    RiportaRegistrazione(esito);
    caricaElenco();  // the items released before a failure are gone from it
    // False does not mean that nothing was written: items released before a failure stay released.
    return esito.esito == EsitoScrittura::Registrata;
}

}  // namespace plimo
