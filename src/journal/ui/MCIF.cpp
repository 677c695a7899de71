#include "journal/ui/MCIF.h"

#include "common/date.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "common/posting/eliminazione.h"
#include "common/posting/esito.h"
#include "common/riportato.h"
#include "common/ui/kit/tasti.h"
#include "common/ui/registro_finestre.h"
#include "journal/fattura.h"
#include "base/servizi.h"
#include "common/controlli/avvisi_stampa.h"
#include "common/controlli/memorie.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/modulo.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace plimo {

namespace {

template <class R>
QString Firma(const R& r) {
    return r.nfatt->text() + u'|' + r.dfatt->text() + u'|' + r.dscad->text();
}

QString Nome(const char* campo, int riga) { return QStringLiteral("%1(%2)").arg(QLatin1String(campo)).arg(riga); }

}  // namespace

QFont CarattereFisso() {
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    return f;
}

void IntestazioneIncasso::costruisci(kit::Modulo& modulo, const RegoleIncasso& regole) {
    const bool clienti = regole.lato == LatoIncasso::Clienti;
    text1 = modulo.riga<CampoData>(QStringLiteral("Data reg.:"), QStringLiteral("Label1"), QStringLiteral("text1"));
    text1->impostaControllo(CampoData::Controllo::Anno);
    // The registration date keeps its date when entered again (it stays for the next registration); the document
    // date starts again from the year's mask at every entry, except in a revision.
    text1->impostaMantieneData(true);
    if (clienti)
        text2 = modulo.riga<CampoNumero>(QStringLiteral("N. doc.:"), QStringLiteral("Label2"), QStringLiteral("text2"), 6);
    else
        text2 = modulo.riga<QLineEdit>(QStringLiteral("N. doc.:"), QStringLiteral("Label2"), QStringLiteral("text2"), 16);
    text3 = modulo.riga<CampoData>(QStringLiteral("Data doc.:"), QStringLiteral("Label3"), QStringLiteral("text3"));
    text3->impostaControllo(CampoData::Controllo::Data);
    text3->impostaAmmettiVuota(true);
    // Left empty, the registration date is today's and the document date the registration date.
    text1->impostaVuotaDiventaOggi();
    text3->impostaVuotaDiventa([t1 = text1] { return t1->testo(); });
    text4 = modulo.riga<CampoConto>(QStringLiteral("Descrizione:"), QStringLiteral("Label4"), QStringLiteral("text4"), 25);
    CollegaRicercheConto(*text4, TipoCampoConto::Descrizione, false);
    text5 = modulo.riga<CampoConto>(QString::fromUtf8(regole.etichettaParte), QStringLiteral("Label5"),
                                    QStringLiteral("text5"), 30);
    CollegaRicercheConto(*text5, clienti ? TipoCampoConto::Cliente : TipoCampoConto::Fornitore);
    text6 = modulo.riga<CampoImporto>(QStringLiteral("Importo:"), QStringLiteral("Label6"), QStringLiteral("text6"));
    text7 = modulo.riga<CampoConto>(QStringLiteral("Contropartita:"), QStringLiteral("Label7"), QStringLiteral("text7"), 30);
    CollegaRicercheConto(*text7, TipoCampoConto::Sottoconto);
    text4->setText(QString::fromUtf8(regole.descrizione));
    kit::AllUscita(text1, [this] { lasciaDataRegistrazione(); });
    kit::AllUscita(text7, [this] { lasciaContropartita(); });
}

void IntestazioneIncasso::lasciaDataRegistrazione() {
    if (const Data d = Data::daTesto(text1->testo()); d.valida() && d.anno() == datiSessione().annoContabile.toInt())
        (void)Riportato(ControllaGiornale(text1->testo()).errore);
}

QString IntestazioneIncasso::lasciaParte(LatoIncasso lato, bool proponi) {
    if (text5->text().isEmpty()) return {};
    QString conto;
    if (Riportato(ContoDescritto(text5->text(), TipiParte(lato), conto))) return {};
    if (conto.isEmpty()) {
        servizi().beep();
        kit::RifiutaCampo(text5);
        return {};
    }
    if (!proponi) return conto;
    ContropartitaMemorizzata memoria;
    const EsitoRicerca letta =
        LeggiContropartitaParte(QLatin1String(lato == LatoIncasso::Clienti ? "IF" : "PF"), conto, memoria);
    if (letta == Lettura::Trovato) text7->setText(memoria.descrizione);
    (void)Riportato(letta.errore);  // the party stays chosen; the counterpart is typed
    return conto;
}

void IntestazioneIncasso::lasciaContropartita() {
    if (text7->text().isEmpty()) return;
    QString conto;
    if (Riportato(ContoDescritto(text7->text(), {QStringLiteral("s")}, conto))) return;
    if (conto.isEmpty()) {
        servizi().beep();
        kit::RifiutaCampo(text7);
    }
}

FinestraIncasso::FinestraIncasso(LatoIncasso lato, bool revisione, QWidget* parent)
    : QWidget(parent), regole_(RegoleDi(lato)), revisione_(revisione) {
    setObjectName(QLatin1String(regole_.nome) + (revisione ? QStringLiteral("2") : QString()));
    setWindowTitle(revisione ? QString::fromUtf8(regole_.titolo).replace(QStringLiteral("Registrazione"),
                                                                          QStringLiteral("Revisione"))
                             : QString::fromUtf8(regole_.titolo));
    const bool clienti = lato == LatoIncasso::Clienti;

    // The list of open due dates stands beside the header, over the room the header leaves: the rows below keep
    // their lines when it shows.
    auto* colonna = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    colonna->addLayout(alto);
    auto* griglia = new QGridLayout;
    alto->addLayout(griglia);
    kit::Modulo modulo(this, griglia);
    h_.costruisci(modulo, regole_);
    if (revisione) text4_->impostaCompletamento({});  // the description typed in a revision stays as typed
    if (revisione) text3_->impostaMantieneData(true);  // a revision shows the document's date: entering keeps it
    // The amount is the rows' sum, and a row may be a credit note: a collection (payment) of credit notes alone is
    // an amount below zero, which the save posts on the other sides.
    text6_->impostaNegativi(true);

    // The rows: one line of five fields each. They scroll when the screen is too small for them.
    auto* contenitore = new QWidget;
    contenitore->setObjectName(QStringLiteral("righe"));
    auto* tabella = new QGridLayout(contenitore);
    tabella->setContentsMargins(0, 0, 0, 0);
    const char* intestazioni[] = {"N. fattura", "Data fattura", "Importo", "Abbuono", "Scadenza"};
    for (int c = 0; c < (revisione ? 4 : 5); ++c)
        tabella->addWidget(new QLabel(QLatin1String(intestazioni[c]), contenitore), 0, c);
    for (int i = 0; i < regole_.righe; ++i) {
        Riga r{};
        if (clienti) r.nfatt = kit::Campo<CampoNumero>(contenitore, Nome("nfatt", i), regole_.lunghezzaNumero);
        else r.nfatt = kit::Campo<QLineEdit>(contenitore, Nome("nfatt", i), regole_.lunghezzaNumero);
        r.dfatt = kit::Campo<CampoData>(contenitore, Nome("dfatt", i));
        r.impfatt = kit::Campo<CampoImporto>(contenitore, Nome("impfatt", i));
        r.abbuono = kit::Campo<CampoImporto>(contenitore, Nome("abbuono", i));
        r.dscad = kit::Campo<CampoData>(contenitore, Nome("dscad", i));
        for (CampoData* d : {r.dfatt, r.dscad}) {
            d->impostaControllo(CampoData::Controllo::Data);
            d->impostaAmmettiVuota(true);
            // A revision shows the rows' dates as saved: entering keeps them, as it keeps the header's.
            d->impostaMantieneData(revisione);
            d->clear();
        }
        for (CampoImporto* a : {r.impfatt, r.abbuono}) a->impostaNegativi(true);
        QWidget* campi[] = {r.nfatt, r.dfatt, r.impfatt, r.abbuono, r.dscad};
        for (int c = 0; c < 5; ++c) tabella->addWidget(campi[c], i + 1, c);
        if (revisione) r.dscad->hide();
        // A row amount changed sums the rows again; a row only passed through leaves the amount typed.
        kit::AllEntrata(r.impfatt, [this, campo = r.impfatt] { importoEntrato_ = campo->text(); });
        kit::AllUscita(r.impfatt, [this, campo = r.impfatt] {
            if (campo->text() != importoEntrato_) sommaImporti();
        });
        // A row date left without a day stays blank (the payment's revision leaves the year's mask shown).
        for (CampoData* d : {r.dfatt, r.dscad})
            kit::AllUscita(d, [this, d] {
                if (d->vuota() && !(revisione_ && regole_.lato == LatoIncasso::Fornitori)) d->clear();
            });
        righe_.push_back(r);
    }
    colonna->addWidget(kit::Scorrevole(contenitore), 1);

    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setFont(CarattereFisso());
    kit::ColonnaPer(list1_, 0, QString(clienti ? 64 : 74, u'0'));
    // Its room beside the header is kept while it is hidden: the window opens wide enough for it, and showing it
    // moves no row, column or button out of sight.
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Ignored);
    politica.setRetainSizeWhenHidden(!revisione);
    list1_->setSizePolicy(politica);
    list1_->hide();
    alto->addWidget(list1_, 1);
    // Reached from the counterpart, before the rows: the rows are no road to it.
    setTabOrder(text7_, list1_);
    connect(list1_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { scegliScadenza(list1_->row(item)); });
    kit::ListaDiScelta(list1_);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    auto* command1 = kit::Pulsante(this, QStringLiteral("&Registra"), QStringLiteral("command1"));
    auto* command2 = kit::Pulsante(this, clienti ? QStringLiteral("&Nuovo cliente") : QStringLiteral("Nuovo &fornitore"),
                                   QStringLiteral("command2"));
    auto* command3 = kit::Pulsante(this, QStringLiteral("Nuovo &sottoc."), QStringLiteral("command3"));
    auto* command4 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("command4"));
    auto* command5 = kit::Pulsante(this, QStringLiteral("S&cadenzario"), QStringLiteral("Command5"));
    // "&Annulla" leaves without using the entries; "S&cadenzario" keeps the window and its entries, so the
    // fields are checked before it acts, as before any other button.
    command4->setProperty(ProprietaSenzaControlli, true);
    auto* elimina = kit::Pulsante(this, QStringLiteral("&Elimina"), QStringLiteral("command6"));
    elimina->setProperty(ProprietaSenzaControlli, true);
    for (QPushButton* p : {command1, elimina, command2, command3, command4, command5}) pulsanti->addWidget(p);
    if (revisione)
        for (QPushButton* p : {command2, command3, command5}) p->hide();
    else
        elimina->hide();
    connect(elimina, &QPushButton::clicked, this, [this] { this->elimina(); });
    colonna->addLayout(pulsanti);
    connect(command1, &QPushButton::clicked, this, [this] { registra(); });
    connect(command2, &QPushButton::clicked, this,
            [clienti] { MostraFinestra(clienti ? QStringLiteral("RCLIENTE") : QStringLiteral("regforn")); });
    connect(command3, &QPushButton::clicked, this, [] { MostraFinestra(QStringLiteral("RPC")); });
    connect(command4, &QPushButton::clicked, this, [this] { chiudi(); });
    connect(command5, &QPushButton::clicked, this, [this] { mostraElenco(!list1_->isVisible()); });

    // Entering the party empties the list of due dates; leaving it lists the party's (a revision lists no due dates
    // and proposes no counterpart).
    kit::AllEntrata(text5_, [this] { list1_->clear(); });
    kit::AllUscita(text5_, [this] {
        if (const QString conto = h_.lasciaParte(regole_.lato, !revisione_); !conto.isEmpty()) {
            // Rows filled from another party's list name its due dates no more: they count as typed.
            if (conto != contoParte_)
                for (Riga& r : righe_) r.scadenza.clear();
            contoParte_ = conto;
            if (!revisione_) riempiElenco();
        }
    });
    // The keys seen by the window before its fields: F6 sums the rows (not in a revision, where leaving an
    // amount of a row does).
    for (QWidget* w : findChildren<QLineEdit*>()) w->installEventFilter(this);
    text1_->setFocus();
}

bool FinestraIncasso::eventFilter(QObject* oggetto, QEvent* evento) {
    if (!revisione_ && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F6) {
        sommaImporti();
        return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

void FinestraIncasso::riempiElenco() {
    list1_->clear();
    std::vector<ScadenzaInElenco> voci;
    const ErroreArchivio errore = ScadenzeAperte(regole_.lato, contoParte_, voci);
    for (const auto& v : voci) {
        auto* item = new QListWidgetItem(v.testo, list1_);
        item->setData(Qt::UserRole, v.nome);
    }
    (void)Riportato(errore);  // the list shows what was read before the failure
}

void FinestraIncasso::mostraElenco(bool mostra) {
    list1_->setVisible(mostra);
    if (!mostra) return;
    list1_->setFocus(Qt::OtherFocusReason);
    if (!list1_->currentItem() && list1_->count() > 0) list1_->setCurrentRow(0);
}

void FinestraIncasso::sommaImporti() {
    // A row whose text is not an amount yet adds nothing: the save refuses it.
    Importo somma;
    for (const Riga& r : righe_)
        if (const auto importo = r.impfatt->importo()) somma = somma.piu(*importo).value_or(somma);
    text6_->impostaImporto(somma);
}

void FinestraIncasso::scegliScadenza(int indice) {
    QListWidgetItem* item = list1_->item(indice);
    if (!item) return;
    const QString nome = item->data(Qt::UserRole).toString();
    // A row holds an amount when its text is anything but 0 (a text not yet an amount counts: it stays).
    const auto occupata = [](const Riga& r) {
        const auto importo = r.impfatt->importo();
        return !importo || *importo != Importo{};
    };
    // One due date fills one row only.
    const bool giaScelta =
        std::any_of(righe_.begin(), righe_.end(), [&](const Riga& r) { return r.scadenza == nome && occupata(r); });
    ScadenzaLetta s;
    EsitoRicerca letta;
    if (!giaScelta) letta = LeggiScadenza(regole_.lato, nome, s);
    if (Riportato(letta.errore)) return;
    if (!giaScelta && letta == Lettura::Trovato && s.aperta && s.importo > Importo{}) {
        for (Riga& r : righe_) {
            if (occupata(r)) continue;
            r.nfatt->setText(s.numeroFattura);
            r.dfatt->impostaTesto(s.dataFattura);
            r.impfatt->impostaImporto(s.importo);
            r.dscad->impostaTesto(s.dataScadenza);
            r.scadenza = nome;
            r.firma = Firma(r);
            break;
        }
    } else if (giaScelta) {
        servizi().beep();
    }
    sommaImporti();
}

bool FinestraIncasso::incasso(Incasso& in) const {
    in = Incasso{};
    in.lato = regole_.lato;
    in.dataRegistrazione = text1_->testo();
    in.numeroDocumento = text2_->text();
    in.dataDocumento = text3_->vuota() ? QString() : text3_->testo();
    in.descrizione = text4_->text();
    in.parte = text5_->text();
    if (!LeggiImporto(text6_, in.importo)) return false;
    in.contropartita = text7_->text();
    for (const Riga& r : righe_) {
        RigaIncasso riga;
        riga.numeroFattura = r.nfatt->text();
        riga.dataFattura = r.dfatt->vuota() ? QString() : r.dfatt->testo();
        riga.conImporto = !r.impfatt->text().trimmed().isEmpty();
        if (!LeggiImporto(r.impfatt, riga.importo) || !LeggiImporto(r.abbuono, riga.abbuono)) return false;
        riga.conAbbuono = !r.abbuono->text().trimmed().isEmpty();
        riga.dataScadenza = r.dscad->vuota() ? QString() : r.dscad->testo();
        // A row filled from the list settles that due date while it still shows it; retyped, it is a typed row.
        if (!r.scadenza.isEmpty() && r.firma == Firma(r)) riga.scadenza = r.scadenza;
        in.righe.push_back(riga);
    }
    return true;
}

bool FinestraIncasso::registra() {
    if (!text1_->controlla()) {
        text1_->setFocus();
        return false;
    }
    Incasso in;
    if (!incasso(in)) return false;
    const ControlloIncasso controllo = ControllaIncasso(in, !sostituisce_.isEmpty());
    if (text3_->vuota() && !in.dataDocumento.isEmpty()) text3_->impostaTesto(in.dataDocumento);
    if (!controllo.valido) {
        const auto riga = [&] { return righe_[static_cast<size_t>(controllo.riga)]; };
        switch (controllo.campo) {
        case CampoIncasso::Parte: text5_->setFocus(); break;
        case CampoIncasso::Contropartita: text7_->setFocus(); break;
        case CampoIncasso::ImportoRiga: riga().impfatt->setFocus(); break;
        // A date refused comes back wholly selected, to be typed again.
        case CampoIncasso::DataRegistrazione: text1_->riprendiPerCorreggere(); break;
        case CampoIncasso::DataDocumento: text3_->riprendiPerCorreggere(); break;
        case CampoIncasso::DataFattura: riga().dfatt->riprendiPerCorreggere(); break;
        case CampoIncasso::DataScadenza: riga().dscad->riprendiPerCorreggere(); break;
        case CampoIncasso::Nessuno: break;
        }
        return false;
    }
    // Changed or removed at another workstation since the window opened: refused inside the save's transaction.
    const auto impronta = sostituisce_.isEmpty() ? nullptr : std::make_shared<const Impronta>(impronta_);
    const EsitoRegistrazione esito = SalvaRiprovando([&] { return RegistraIncasso(in, sostituisce_, impronta); });
    RiportaRegistrazione(esito);
    if (esito.esito != EsitoScrittura::Registrata) return false;
    if (!sostituisce_.isEmpty()) {
        sostituisce_.clear();
        chiudi();
        return true;
    }
    OffriNoteCredito(regole_.lato, contoParte_, this);
    azzera();
    return true;
}

bool FinestraIncasso::apriRevisione(const QString& numero) {
    Incasso in;
    if (Riportato(LeggiIncasso(numero, regole_.lato, in))) return false;
    if (Riportato(ImprontaRegistrazione(numero, impronta_))) return false;
    text1_->impostaTesto(in.dataRegistrazione);
    text2_->setText(in.numeroDocumento);
    text3_->impostaTesto(in.dataDocumento);
    text4_->setText(in.descrizione);
    text5_->setText(in.parte);
    text6_->impostaImporto(in.importo);
    text7_->setText(in.contropartita);
    for (size_t i = 0; i < righe_.size() && i < in.righe.size(); ++i) {
        const RigaIncasso& riga = in.righe[i];
        righe_[i].nfatt->setText(riga.numeroFattura);
        if (!riga.dataFattura.isEmpty()) righe_[i].dfatt->impostaTesto(riga.dataFattura);
        righe_[i].impfatt->impostaImporto(riga.importo);
        if (riga.conAbbuono) righe_[i].abbuono->impostaImporto(riga.abbuono);
    }
    sostituisce_ = numero;
    caricato_ = in;
    Messaggio(QStringLiteral("Lo scadenzario non viene aggiornato"), tipo_messaggio::Informazione, QString());
    return true;
}

bool FinestraIncasso::elimina() {
    if (sostituisce_.isEmpty()) return false;
    // The due dates it settled are those of the registration as it was read, whatever was typed over since.
    QStringList date;
    if (Riportato(ScadenzeSaldateDa(caricato_, date))) return false;  // the question would not name them all
    QString domanda = QStringLiteral("Eliminare la registrazione?");
    if (!date.isEmpty())
        domanda += QStringLiteral("\rLe scadenze del %1 restano saldate: la revisione della fattura (o della nota di "
                                     "credito) offrirà di eliminarle con il documento.")
                       .arg(date.join(QStringLiteral(", ")));
    servizi().beep();
    if (Messaggio(domanda, tipo_messaggio::DomandaSiNoPredefinitoNo, QString()) != risposta::Si) return false;
    if (Riportato(EseguiRiprovando([&] { return EliminaRegistrazione(sostituisce_, &impronta_); }))) return false;
    sostituisce_.clear();
    chiudi();
    return true;
}

void FinestraIncasso::chiudi() {
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* sotto = qobject_cast<QMdiSubWindow*>(p)) {
            sotto->close();
            return;
        }
    window()->close();
}

void FinestraIncasso::azzera() {
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{text2_, text5_, text6_, text7_}) e->clear();
    text3_->azzera();
    for (Riga& r : righe_) {
        for (QLineEdit* e : std::initializer_list<QLineEdit*>{r.nfatt, r.dfatt, r.impfatt, r.abbuono, r.dscad}) e->clear();
        r.scadenza.clear();
        r.firma.clear();
    }
    list1_->hide();
    // The registration date stays for the next collection and comes back wholly selected: the first digit typed
    // starts a new date.
    text1_->riprendiDopoLavoro();
}

FinestraNoteCredito::FinestraNoteCredito(LatoIncasso lato, const QString& conto, QWidget* parent)
    : QDialog(parent), lato_(lato) {
    const bool clienti = lato == LatoIncasso::Clienti;
    setObjectName(clienti ? QStringLiteral("SCADNC2") : QStringLiteral("SCADNC1"));
    setWindowTitle(QStringLiteral("Note di credito"));
    auto* colonna = new QVBoxLayout(this);
    auto* label1 = kit::Etichetta(
        this,
        QStringLiteral("Al %1 risultano registrate nello scadenzario le seguenti note di credito. Selezionare quelle "
                       "che devono essere eliminate e confermare.")
            .arg(clienti ? QStringLiteral("cliente") : QStringLiteral("fornitore")),
        QStringLiteral("Label1"));
    label1->setWordWrap(true);
    auto* label2 = kit::Etichetta(this,
                                  clienti ? QStringLiteral("  N.doc.  Data              Importo")
                                          : QStringLiteral("  N.doc.            Data              Importo"),
                                  QStringLiteral("Label2"));
    label2->setFont(CarattereFisso());
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setFont(CarattereFisso());
    list1_->setSelectionMode(QAbstractItemView::MultiSelection);
    std::vector<ScadenzaInElenco> voci;
    const ErroreArchivio errore = ElencoNoteCredito(lato, conto, voci);
    for (const auto& v : voci) {
        auto* item = new QListWidgetItem(v.testo, list1_);
        item->setData(Qt::UserRole, v.nome);
    }
    (void)Riportato(errore);  // the list shows what was read before the failure
    // A line becomes current only when the user clicks it or moves to it, never because the list took the focus
    // (the view makes its first line current then unless a current index was set), so that "OK" can tell that no
    // line was chosen yet.
    list1_->setCurrentIndex(QModelIndex());
    auto pulsanti = kit::OkAnnulla(this);
    for (QWidget* w : std::initializer_list<QWidget*>{label1, label2, list1_}) colonna->addWidget(w);
    colonna->addLayout(pulsanti.riga);
    connect(pulsanti.ok, &QPushButton::clicked, this, &FinestraNoteCredito::conferma);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QDialog::reject);
}

void FinestraNoteCredito::conferma() {
    if (!list1_->currentItem()) return;
    QStringList nomi;
    for (int i = 0; i < list1_->count(); ++i)
        if (list1_->item(i)->isSelected()) nomi << list1_->item(i)->data(Qt::UserRole).toString();
    if (Riportato(EliminaNoteCredito(lato_, nomi))) return;  // the dialog stays for another try
    accept();
}

void OffriNoteCredito(LatoIncasso lato, const QString& conto, QWidget* parent) {
    bool presenti = false;
    if (Riportato(NoteCreditoAperte(lato, conto, presenti)) || !presenti) return;
    FinestraNoteCredito dialogo(lato, conto, parent);
    PreparaFinestra(&dialogo, {Posto::Centro});
    dialogo.exec();
}

}  // namespace plimo
