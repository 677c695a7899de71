#include "duedates/ui/finestra_scadenzario.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/date.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/finestra_report.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"
#include "duedates/scadenze.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace plimo {

namespace {


}  // namespace

FinestraScadenzario::FinestraScadenzario(bool variazione, QWidget* parent)
    : QWidget(parent), variazione_(variazione) {
    setObjectName(variazione ? QStringLiteral("VARSCA") : QStringLiteral("VISSCA"));
    setWindowTitle(variazione ? QStringLiteral("Variazione scadenzario") : QStringLiteral("Scadenzario"));
    kit::EscChiude(this);
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* layout = new QVBoxLayout(this);

    auto* alto = new QHBoxLayout;
    Option1 = kit::Opzione(this, QStringLiteral("Clienti rimesse dirette"), QStringLiteral("Option1"));
    Option2 = kit::Opzione(this, QStringLiteral("Clienti ricevute bancarie"), QStringLiteral("Option2"));
    Option3 = kit::Opzione(this, QStringLiteral("Fornitori"), QStringLiteral("Option3"));
    for (QRadioButton* o : {Option1, Option2, Option3})
        connect(o, &QRadioButton::clicked, this, &FinestraScadenzario::sceltaScadenzario);
    Option1->setChecked(true);
    alto->addLayout(kit::Fila({Option1, Option2, Option3}));
    alto->addWidget(kit::Etichetta(this, QStringLiteral("Dalla scadenza:"), QStringLiteral("Label1")), 0,
                    Qt::AlignRight | Qt::AlignTop);
    text1 = new CampoData(this, CampoData::Controllo::Nessuno);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setFont(fisso);
    text1->impostaVuotaDiventaOggi();  // nothing typed means today
    text1->installEventFilter(this);   // Return and Enter
    // The change list and its fields wait for the date typed afresh (the field starts it again itself).
    if (variazione) kit::AllEntrata(text1, [this] { pulisci(); });
    kit::AllUscita(text1, [this] { esciData(); });
    alto->addWidget(text1, 0, Qt::AlignTop);
    alto->addStretch();
    layout->addLayout(alto);

    Label2 = kit::Etichetta(this, IntestazioneScadenze(Scadenzario::ClientiRimesseDirette,
                                                       variazione ? UsoRiga::Variazione : UsoRiga::Vista),
                            QStringLiteral("Label2"));
    Label2->setFont(fisso);
    layout->addWidget(Label2);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(fisso);
    List1->setUniformItemSizes(true);
    layout->addWidget(List1, 1);
    // Room from the start for the widest schedule's heading and rows: choosing another schedule never asks for
    // more than the window has.
    const UsoRiga uso = variazione ? UsoRiga::Variazione : UsoRiga::Vista;
    VoceScadenza campione;
    campione.dataFattura = campione.dataScadenza = QStringLiteral("20000101");
    campione.nome = QStringLiteral("00000000");
    campione.tipoPagamento = QStringLiteral("rd");
    int intestazione = 0;
    qsizetype riga = 0;
    for (const Scadenzario s : {Scadenzario::ClientiRimesseDirette, Scadenzario::ClientiRicevuteBancarie,
                                Scadenzario::Fornitori}) {
        intestazione = std::max(intestazione, QFontMetrics(fisso).horizontalAdvance(IntestazioneScadenze(s, uso)));
        riga = std::max(riga, RigaScadenza(s, uso, campione, QString()).size());
    }
    Label2->setMinimumWidth(intestazione);
    kit::ColonnaPer(List1, 0, QString(riga, u'0'));

    if (variazione) {
        auto* campi = new QHBoxLayout;
        text2 = new CampoImporto(this);
        text2->setObjectName(QStringLiteral("text2"));
        text2->setFont(fisso);
        text2->impostaCifreIntere(8);
        text2->impostaNegativi(true);
        text3 = new CampoData(this, CampoData::Controllo::Data);
        text3->setObjectName(QStringLiteral("text3"));
        text3->setFont(fisso);
        text3->impostaMascheraAnno(false);
        // The due date of the item clicked stays when the user enters the field to correct it.
        text3->impostaMantieneData(true);
        // Entered and left empty, the due date is a wrong date as any other; emptied by the window (after a
        // change or a deletion) and not entered since, it is left alone and "&Varia" names it itself.
        kit::AllEntrata(text3, [this] { text3->impostaAmmettiVuota(false); });
        text3->azzera();
        campi->addWidget(kit::Etichetta(this, QStringLiteral("Importo:"), QStringLiteral("Label3")));
        campi->addWidget(text2);
        campi->addWidget(kit::Etichetta(this, QStringLiteral("Scadenza:"), QStringLiteral("Label4")));
        campi->addWidget(text3);
        campi->addStretch();
        layout->addLayout(campi);
        command1 = kit::Pulsante(this, QStringLiteral("&Varia"), QStringLiteral("command1"));
        Command2 = kit::Pulsante(this, QStringLiteral("&Elimina"), QStringLiteral("Command2"));
        Command3 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("Command3"));
        Command3->setProperty(ProprietaSenzaControlli, true);
        auto* pulsanti = new QHBoxLayout;
        for (QPushButton* p : {command1, Command2, Command3}) pulsanti->addWidget(p);
        pulsanti->addStretch();
        layout->addLayout(pulsanti);
        // A row chosen with the arrow keys shows its item as a click does: the buttons act on the row chosen
        // with the figures shown, so both must name the same item.
        kit::RigaScelta(List1, [this](QListWidgetItem*) { mostraVoce(); });
        connect(command1, &QPushButton::clicked, this, &FinestraScadenzario::varia);
        connect(Command2, &QPushButton::clicked, this, &FinestraScadenzario::elimina);
        connect(Command3, &QPushButton::clicked, this, &QWidget::close);
        setTabOrder(text1, List1);
        setTabOrder(List1, text2);
        setTabOrder(text2, text3);
        setTabOrder(text3, command1);
        setTabOrder(command1, Command2);
        setTabOrder(Command2, Command3);
    } else {
        List1->setSelectionMode(QAbstractItemView::NoSelection);
    }
    text1->setFocus();
}

Scadenzario FinestraScadenzario::scadenzario() const {
    if (Option2->isChecked()) return Scadenzario::ClientiRicevuteBancarie;
    if (Option3->isChecked()) return Scadenzario::Fornitori;
    return Scadenzario::ClientiRimesseDirette;
}

void FinestraScadenzario::pulisci() {
    List1->clear();
    svuotaCampi();
}

void FinestraScadenzario::svuotaCampi() {
    if (text2) text2->clear();
    if (text3) {
        text3->azzera();
        text3->impostaAmmettiVuota(true);
    }
}

void FinestraScadenzario::sceltaScadenzario() {
    Label2->setText(IntestazioneScadenze(scadenzario(), variazione_ ? UsoRiga::Variazione : UsoRiga::Vista));
    pulisci();
    if (variazione_) {
        // The list of another schedule starts from a date typed afresh.
        text1->azzera();
        text1->setFocus();
    } else {
        text1->clear();
    }
}

bool FinestraScadenzario::eventFilter(QObject* o, QEvent* e) {
    if (o == text1 && e->type() == QEvent::KeyPress) {
        // Return and Enter leave the date as Tab does, which fills the list.
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Leaving the from-date (today's when nothing was typed): a wrong date keeps the focus and shows nothing.
void FinestraScadenzario::esciData() {
    QString copia = text1->testo();
    List1->clear();
    if (!ControllaData(copia)) {
        kit::RiprendiFuoco(text1);
        return;
    }
    carica();
}

void FinestraScadenzario::carica() {
    const Scadenzario s = scadenzario();
    const UsoRiga uso = variazione_ ? UsoRiga::Variazione : UsoRiga::Vista;
    PuntatoreAttesa attesa;
    List1->setUpdatesEnabled(false);
    ErroreArchivio nomeMancato;
    const ErroreArchivio e = ScorriScadenze(s, text1->chiave(), [&](const VoceScadenza& v) {
        if (!ScadenzaDaMostrare(s, v)) return true;
        QString nome;
        if ((nomeMancato = NomeParteScadenza(v.conto, nome))) return false;
        auto* voce = new QListWidgetItem(RigaScadenza(s, uso, v, nome));
        voce->setData(DatoNome, v.nome);
        if (const auto importo = ImportoScadenza(v)) voce->setData(DatoCentesimi, importo->centesimi());
        voce->setData(DatoScadenza, v.dataScadenza);
        List1->addItem(voce);
        return true;
    });
    List1->setUpdatesEnabled(true);
    (void)Riportato(nomeMancato ? nomeMancato : e);
}

void FinestraScadenzario::mostraVoce() {
    QListWidgetItem* voce = List1->currentItem();
    if (!voce || !voce->isSelected()) return;
    text3->impostaTesto(DataConBarre(ChiaveInData(voce->data(DatoScadenza).toString())));
    if (voce->data(DatoCentesimi).isValid()) text2->impostaImporto(Importo::daCentesimi(voce->data(DatoCentesimi).toLongLong()));
    else text2->clear();
}

void FinestraScadenzario::varia() {
    QListWidgetItem* voce = List1->currentItem();
    if (!voce || !voce->isSelected()) {
        servizi().beep();
        return;
    }
    const auto importo = text2->importo();
    if (!importo || *importo == Importo{}) {
        servizi().beep();
        Messaggio(QStringLiteral("Non è stato inserito l'importo"), tipo_messaggio::Avviso, QStringLiteral("Errore"));
        text2->setFocus();
        return;
    }
    if (text3->vuota() || text3->testo() == QLatin1String("__/__/____")) {
        servizi().beep();
        Messaggio(QStringLiteral("Non è stata inserita la data"), tipo_messaggio::Avviso, QStringLiteral("Errore"));
        correggiScadenza();
        return;
    }
    if (!text3->controlla()) {
        correggiScadenza();
        return;
    }
    (void)Riportato(VariaScadenza(scadenzario(), voce->data(DatoNome).toString(), *importo, text3->chiave()));
    pulisci();
    carica();
}

// The due date given back to the user to correct: from now on it is a field entered, which may not stay empty.
void FinestraScadenzario::correggiScadenza() {
    text3->impostaAmmettiVuota(false);
    text3->setFocus();
}

void FinestraScadenzario::elimina() {
    QListWidgetItem* voce = List1->currentItem();
    if (!voce || !voce->isSelected()) {
        servizi().beep();
        return;
    }
    if (EliminaScadenza(scadenzario(), voce->data(DatoNome).toString())) {
        servizi().beep();
        Messaggio(QStringLiteral("L'operazione non è stata effettuata"), tipo_messaggio::Avviso,
                  QStringLiteral("Errore"));
        return;
    }
    delete List1->takeItem(List1->row(voce));
    List1->clearSelection();
    svuotaCampi();
}

}  // namespace plimo
