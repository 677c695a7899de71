#include "duedates/ui/STSCAD.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/azienda_in_uso.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "duedates/scadenze.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plimo {

STSCAD::STSCAD(QWidget* parent) : FinestraReport(parent) {
    setObjectName(QStringLiteral("STSCAD"));
    setWindowTitle(QStringLiteral("Stampa scadenzario"));
    auto* layout = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    Option1 = kit::Opzione(this, QStringLiteral("Clienti rimesse dirette"), QStringLiteral("Option1"));
    Option2 = kit::Opzione(this, QStringLiteral("Clienti ricevute bancarie"), QStringLiteral("Option2"));
    Option3 = kit::Opzione(this, QStringLiteral("Fornitori"), QStringLiteral("Option3"));
    Option1->setChecked(true);
    Check1 = kit::Casella(this, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check1"));
    alto->addLayout(kit::Fila({Option1, Option2, Option3, Check1}));
    auto* date = new QGridLayout;
    kit::Modulo m(this, date);
    text1 = new CampoData(this, CampoData::Controllo::Nessuno);
    text1->setObjectName(QStringLiteral("text1"));
    text2 = new CampoData(this, CampoData::Controllo::Nessuno);
    text2->setObjectName(QStringLiteral("text2"));
    // Each date starts afresh from the year's mask at every entry; the to-date shows no date until it is entered,
    // so that "OK" before it ever had the focus finds none.
    text2->clear();
    // Left empty, the from-date is today's and the to-date the from-date.
    text1->impostaVuotaDiventaOggi();
    text2->impostaVuotaDiventa([this] { return text1->testo(); });
    // The from-date left for another control of the window: a wrong date keeps the focus.
    kit::AllUscita(text1, [this] {
        QString copia = text1->testo();
        if (!ControllaData(copia)) kit::RiprendiFuoco(text1);
    });
    m.riga(kit::Etichetta(this, QStringLiteral("Dalla scadenza:"), QStringLiteral("Label1")), text1);
    m.riga(kit::Etichetta(this, QStringLiteral("Alla scadenza:"), QStringLiteral("Label2")), text2);
    alto->addLayout(date);
    layout->addLayout(alto);
    auto pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    layout->addLayout(pulsanti.riga);
    connect(command1, &QPushButton::clicked, this, &STSCAD::stampa);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(text1, text2);
    setTabOrder(text2, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Option3);
    setTabOrder(Option3, Check1);
    setTabOrder(Check1, command1);
    setTabOrder(command1, Command2);
    text1->setFocus();
}

OpzioniStampaScadenze STSCAD::opzioni() const {
    OpzioniStampaScadenze o;
    o.scadenzario = Option2->isChecked()   ? Scadenzario::ClientiRicevuteBancarie
                    : Option3->isChecked() ? Scadenzario::Fornitori
                                           : Scadenzario::ClientiRimesseDirette;
    o.daChiave = text1->chiave();
    o.aChiave = text2->chiave();
    o.data = datiSessione().dataOdierna;  // empty: the compile takes the system's date
    o.azienda = AziendaInUso().ragioneSociale;
    return o;
}

EsitoReport STSCAD::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    return CompilaStampaScadenze(doc, opzioni(), progresso);
}

void STSCAD::stampa() {
    QString a = text2->testo();
    if (!ControllaData(a)) {
        kit::RifiutaCampo(text2);
        return;
    }
    QString da = text1->testo();
    if (!ControllaData(da)) {
        kit::RifiutaCampo(text1);
        return;
    }
    if (!FineNonPrimaDellInizio(text1, text2)) return;
    // The schedule is opened before the print's read transaction begins.
    ArchiviInUso archivi;
    if (Riportato(ApriScadenzario(opzioni().scadenzario, archivi))) return;
    esegui(Check1->isChecked() ? Destinazione::Anteprima : Destinazione::Stampante);
}

}  // namespace plimo
