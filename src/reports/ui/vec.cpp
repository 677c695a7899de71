/*
 * Looks up the party typed in the field and lists its statement, with the balance below. Leaving
 * the field or clicking an option runs CaricaEstrattoConto, which turns the text into an account
 * number and balance, reads the rows for the chosen mode and stores each row's name in its list
 * item. A double click hands that item to MostraImmagine, which reads the document again by the
 * stored name. The flag ritornoRicerca_, set by the search, decides whether coming back to the
 * field keeps its text.
 */
#include "reports/ui/vec.h"

#include "common/ui/campi/tasti_campo_conto.h"
#include "common/riportato.h"
#include "base/servizi.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/suggerimento.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"
#include "common/ui/registro_finestre.h"
#include "images/ui/chiedi_immagine.h"
#include "reports/schede/estratto_conto.h"
#include "ledger/scheda_contabile.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace plimo {

namespace {

// Item data role holding the row's name, so that a double click need not parse it out of the
// displayed text.
constexpr int RuoloRiga = Qt::UserRole;

}  // namespace

vec::vec(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Estratto Conto"));
    kit::EscChiude(this);
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setPointSizeF(9.75);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(kit::Etichetta(this, QStringLiteral("Cliente/Fornitore"), QStringLiteral("Label2")));
    auto* riga = new QHBoxLayout;
    colonna->addLayout(riga);
    text1_ = kit::Campo<CampoConto>(this, QStringLiteral("text1"), 30);
    text1_->setFont(fisso);
    kit::LarghezzaCaratteri(text1_, 30);  // in its own font: a chosen name shows whole, from its start
    // The callback marks that a search was used, so the next entry into the field keeps the text
    // instead of clearing it. Nothing here sets the flag back to false.
    CollegaRicercheConto(*text1_, TipoCampoConto::ClienteFornitoreAgente, true, [this] { ritornoRicerca_ = true; });
    kit::AllEntrata(text1_, [this] { entraNellaParte(); });
    kit::AllUscita(text1_, [this] { CaricaEstrattoConto(); });
    Option1_ = kit::Opzione(this, QStringLiteral("Partite aperte"), QStringLiteral("Option1"));
    Option2_ = kit::Opzione(this, QStringLiteral("Storico"), QStringLiteral("Option2"));
    Option1_->setChecked(true);
    riga->addWidget(Option1_);
    riga->addWidget(Option2_);
    riga->addWidget(text1_);
    riga->addStretch(1);
    // Connected to clicked, not toggled: one switch toggles both buttons and would load twice,
    // while setChecked emits no click. Clicking the option already chosen reloads the list.
    for (QRadioButton* o : {Option1_, Option2_})
        connect(o, &QRadioButton::clicked, this, [this] { CaricaEstrattoConto(); });
    auto* titolo = kit::Etichetta(
        this, QStringLiteral(" N.doc.           Data doc.  Descrizione movimento                         Dare         Avere"),
        QStringLiteral("Label1"));
    titolo->setFont(fisso);
    colonna->addWidget(titolo);
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setFont(fisso);
    List1_->setMinimumWidth(QFontMetrics(fisso).horizontalAdvance(QString(112, u'0')));
    colonna->addWidget(List1_, 1);
    connect(List1_, &QListWidget::itemDoubleClicked, this, &vec::MostraImmagine);
    kit::ListaDiScelta(List1_);
    auto* saldo = new QHBoxLayout;
    colonna->addLayout(saldo);
    saldo->addWidget(kit::Etichetta(this, QStringLiteral("Saldo:"), QStringLiteral("Label4")));
    Label5_ = kit::Etichetta(this, QString(), QStringLiteral("Label5"));
    Label5_->setFont(fisso);
    saldo->addWidget(Label5_);
    saldo->addStretch(1);
    text1_->setFocus();
}

void vec::entraNellaParte() {
    // Until a search has been used, every entry into the field starts from an empty party.
    if (!ritornoRicerca_) {
        text1_->clear();
        Label5_->clear();
    }
    // The rows go at every entry, even when the party is kept; leaving the field loads them again.
    List1_->clear();
}

void vec::closeEvent(QCloseEvent* evento) {
    CancellaSuggerimento();
    QWidget::closeEvent(evento);
}

void vec::CaricaEstrattoConto() {
    CancellaSuggerimento();
    if (text1_->text().isEmpty()) return;
    QString numero;
    double saldo = 0;
    const EsitoRicerca l = ParteDellEstratto(text1_->text(), true, numero, &saldo);
    switch (l.lettura) {
    case Lettura::Trovato: break;
    case Lettura::Errore: (void)Riportato(l.errore); return;
    case Lettura::Assente:
        // Refused: the focus back in the field, which starts again as at an entry.
        servizi().beep();
        // Deferred to the next turn of the event loop, because this can run while the focus is
        // still leaving the field. entraNellaParte is called directly too, as setFocus brings no
        // entry event when the field already has the focus.
        QTimer::singleShot(0, text1_, [this] {
            text1_->setFocus(Qt::OtherFocusReason);
            entraNellaParte();
        });
        return;
    }
    Label5_->setText(TotaleMostrato(saldo));
    List1_->clear();
    servizi().puntatoreAttesa(true);
    std::vector<RigaEstratto> righe;
    const ErroreArchivio e =
        RigheEstratto(numero, Option2_->isChecked() ? ModoEstratto::Storico : ModoEstratto::PartiteAperte, righe);
    for (const RigaEstratto& r : righe) {
        // A row without a name is listed as a blank line, and the empty name stored with it makes
        // MostraImmagine ignore a double click.
        auto* voce = new QListWidgetItem(r.nomeRiga.isEmpty() ? QStringLiteral(" ")
                                                              : r.testo + QString(9, u' ') + r.nomeRiga);
        voce->setData(RuoloRiga, r.nomeRiga);
        List1_->addItem(voce);
    }
    // Restored before the error is handled, and no return stands between the two calls, so the
    // wait pointer cannot stay on.
    servizi().puntatoreAttesa(false);
    (void)Riportato(e);  // the rows read before the failure stay listed
}

void vec::MostraImmagine(QListWidgetItem* riga) {
    if (!riga) return;
    const QString nome = riga->data(RuoloRiga).toString();
    if (nome.isEmpty()) return;
    DocumentoRiga d;
    const EsitoRicerca l = LeggiDocumentoRiga(nome, d);
    // Riportato is tested first so that a read error is passed on; a document merely not found
    // ends here silently.
    if (Riportato(l.errore) || l != Lettura::Trovato) return;
    MostraImmagineDocumento(d.tipoOperazione, d.protocollo, d.numeroDocumento, d.registroIva);
}

}  // namespace plimo
