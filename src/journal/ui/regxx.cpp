/*
 * Edits one causal scheme in a form, moving it between the widgets and a SchemaCausale. Leaving
 * the name runs carica, which reads the scheme and has mostra fill the fields; registra goes the
 * other way, collecting them with schema, then checking and storing the result. The row arrays
 * share one index, so entry i of each belongs to the same scheme row. "&Elimina" is enabled only
 * after a successful read and disabled again when the name is entered or the form emptied, which
 * ties a deletion to a name that was found.
 */
#include "journal/ui/regxx.h"

#include "common/ui/campi/tasti_campo_conto.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/registro_finestre.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plimo {

regxx::regxx(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("regxx"));
    setWindowTitle(QStringLiteral("Registrazione schema causale automatizzata"));
    auto* colonna = new QVBoxLayout(this);
    auto* testata = new QGridLayout;
    colonna->addLayout(testata);
    kit::Modulo modulo(this, testata);
    text1_ = modulo.riga<QLineEdit>(QStringLiteral("Causale:"), QStringLiteral("Label1"), QStringLiteral("text1"),
                                    SchemaCausale::LunghezzaNome);
    text2_ = modulo.riga<QLineEdit>(QStringLiteral("Descrizione  movimento:"), QStringLiteral("Label2"),
                                    QStringLiteral("text2"), 30);

    auto* righe = new QGridLayout;
    colonna->addLayout(righe);
    righe->addWidget(kit::Etichetta(this, QStringLiteral("Sottoconto"), QStringLiteral("Label3")), 0, 0);
    righe->addWidget(kit::Etichetta(this, QStringLiteral("Descr.aggiuntiva"), QStringLiteral("Label4")), 0, 1);
    // The tab order is a chain: each widget is placed after `precedente` and then becomes it. It
    // runs from the description through account, additional description, Dare and Avere of each
    // row, and ends with the buttons.
    QWidget* precedente = text2_;
    for (int i = 0; i < SchemaCausale::Righe; ++i) {
        conto_[i] = kit::Campo<CampoConto>(this, QStringLiteral("conto(%1)").arg(i), 30);
        CollegaRicercheConto(*conto_[i], TipoCampoConto::VocePostabile, false);
        agg_[i] = kit::Campo<QLineEdit>(this, QStringLiteral("agg(%1)").arg(i), 10);
        auto* cornice = new QFrame(this);
        cornice->setObjectName(QStringLiteral("Frame1(%1)").arg(i));
        auto* lati = new QHBoxLayout(cornice);
        lati->setContentsMargins(2, 0, 2, 0);
        dare_[i] = kit::Opzione(cornice, QStringLiteral("Dare"), QStringLiteral("Option1(%1)").arg(i));
        avere_[i] = kit::Opzione(cornice, QStringLiteral("Avere"), QStringLiteral("Option2(%1)").arg(i));
        lati->addWidget(dare_[i]);
        lati->addWidget(avere_[i]);
        // One group per row, so choosing a side in one row leaves the others alone. The group is
        // kept because impostaSezione has to suspend its exclusivity.
        lati_[i] = kit::Esclusive(this, {dare_[i], avere_[i]});
        righe->addWidget(conto_[i], i + 1, 0);
        righe->addWidget(agg_[i], i + 1, 1);
        righe->addWidget(cornice, i + 1, 2);
        kit::AllUscita(conto_[i], [this, campo = conto_[i]] { lasciaConto(campo); });
        for (QWidget* w : std::initializer_list<QWidget*>{conto_[i], agg_[i], dare_[i], avere_[i]}) {
            setTabOrder(precedente, w);
            precedente = w;
        }
    }

    auto* command4 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("command4"));
    auto* command1 = kit::Pulsante(this, QStringLiteral("&Registra"), QStringLiteral("command1"));
    command2_ = kit::Pulsante(this, QStringLiteral("&Elimina"), QStringLiteral("command2"));
    auto* command3 = kit::Pulsante(this, QStringLiteral("Nuovo &sottoc."), QStringLiteral("command3"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    for (QPushButton* p : {command4, command1, command2_, command3}) {
        pulsanti->addWidget(p);
        setTabOrder(precedente, p);
        precedente = p;
    }
    colonna->addLayout(pulsanti);
    command2_->setEnabled(false);
    connect(command1, &QPushButton::clicked, this, [this] { registra(); });
    connect(command2_, &QPushButton::clicked, this, [this] { elimina(); });
    connect(command3, &QPushButton::clicked, this, [] { MostraFinestra(QStringLiteral("RPC")); });
    connect(command4, &QPushButton::clicked, this, [this] { ChiudiFinestra(this); });
    // Entering the name disables "&Elimina"; leaving it shows the scheme of that name.
    kit::AllEntrata(text1_, [this] { command2_->setEnabled(false); });
    kit::AllUscita(text1_, [this] { carica(); });
    text1_->setFocus();
}

void regxx::lasciaConto(CampoConto* campo) {
    // Only the whole description of an entry that takes postings; a refused one takes the focus back.
    bool ammesso = true;
    // An empty account passes, since a row may stay unused. The order of the `||` matters:
    // ContoDelloSchema receives `ammesso` and must run before it is tested. A reported error is
    // treated like a refused account.
    if (!campo->text().isEmpty() && (Riportato(ContoDelloSchema(campo->text(), ammesso)) || !ammesso)) {
        servizi().beep();
        kit::RifiutaCampo(campo);
    }
}

// A name that is not found, or a read that fails, changes nothing in the form. So after showing
// one scheme, typing a new name keeps its rows on screen, and registra then stores them under the
// new name.
void regxx::carica() {
    SchemaCausale letto;
    const EsitoRicerca l = LeggiSchema(text1_->text(), letto);
    if (Riportato(l.errore) || l != Lettura::Trovato) return;
    mostra(letto);
    command2_->setEnabled(true);
}

// A stored text that is empty leaves the field as it is (a row not in use in this scheme keeps what the one shown
// before had there); every row not on "Dare" shows "Avere", a row not in use too.
void regxx::mostra(const SchemaCausale& s) {
    const auto seScritto = [](QLineEdit* campo, const QString& testo) {
        if (!testo.isEmpty()) campo->setText(testo);
    };
    seScritto(text2_, s.descrizione);
    for (int i = 0; i < SchemaCausale::Righe; ++i) {
        seScritto(conto_[i], s.righe[i].conto);
        seScritto(agg_[i], s.righe[i].descrizioneAggiuntiva);
        impostaSezione(i, s.righe[i].sezione == Sezione::Dare ? Sezione::Dare : Sezione::Avere);
    }
}

// An exclusive QButtonGroup does not let its checked button be unchecked directly, so exclusivity
// is lifted while both sides are set. Going from Avere to Dare checks the first button and
// unchecks the second; the rule is then restored for the user's clicks.
void regxx::impostaSezione(int riga, Sezione sezione) {
    lati_[riga]->setExclusive(false);
    dare_[riga]->setChecked(sezione == Sezione::Dare);
    avere_[riga]->setChecked(sezione == Sezione::Avere);
    lati_[riga]->setExclusive(true);
}

SchemaCausale regxx::schema() const {
    SchemaCausale s;
    s.nome = text1_->text();
    s.descrizione = text2_->text();
    for (int i = 0; i < SchemaCausale::Righe; ++i) {
        s.righe[i].conto = conto_[i]->text();
        s.righe[i].descrizioneAggiuntiva = agg_[i]->text();
        // With neither side chosen the row gets Nessuna, so the check can tell a missing side from
        // a chosen one.
        s.righe[i].sezione = dare_[i]->isChecked()    ? Sezione::Dare
                             : avere_[i]->isChecked() ? Sezione::Avere
                                                      : Sezione::Nessuna;
    }
    return s;
}

// The check works on the collected copy before anything is written, and the form is emptied only
// after a successful write.
bool regxx::registra() {
    const SchemaCausale s = schema();
    const ControlloSchema controllo = ControllaSchema(s);
    if (controllo.rifiuto != RifiutoSchema::Nessuno) {
        servizi().beep();
        Messaggio(TestoRifiuto(controllo.rifiuto), tipo_messaggio::Avviso, QStringLiteral("Errore"));
        if (controllo.rifiuto == RifiutoSchema::SenzaNome) text1_->setFocus();
        // `riga` is used only for a missing side and counts from 0: 2 puts the focus on conto(2),
        // the third row. It is set after the message, so the user returns straight to the row to
        // complete.
        if (controllo.rifiuto == RifiutoSchema::SenzaSezione) conto_[controllo.riga]->setFocus();
        return false;
    }
    if (Riportato(ScriviSchema(s))) return false;  // what was typed stays
    svuota();
    return true;
}

// False covers both a declined question and a failed deletion; either way the form keeps its
// contents. The name is taken from the field once the user has agreed.
bool regxx::elimina() {
    servizi().beep();
    if (Messaggio(QStringLiteral("Eliminare la causale automatizzata?"), tipo_messaggio::DomandaSiNoPredefinitoNo,
                  QString()) != risposta::Si)
        return false;
    if (Riportato(EliminaSchema(text1_->text()))) return false;
    svuota();
    return true;
}

// After a save or a delete: name, description, accounts and additional descriptions emptied; the sides stay
// for the next scheme.
void regxx::svuota() {
    for (int i = 0; i < SchemaCausale::Righe; ++i) {
        conto_[i]->clear();
        agg_[i]->clear();
    }
    text1_->clear();
    text2_->clear();
    // Disabled here explicitly, because setFocus on a name field that already has the focus brings
    // no new entry to do it, as when "&Registra" is pressed by its shortcut from that field.
    command2_->setEnabled(false);
    text1_->setFocus();
}

}  // namespace plimo
