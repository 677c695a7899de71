#include "assets/ui/finestra_bene.h"

#include "assets/ui/ricercab.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/date.h"
#include "common/riportato.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

// The amount typed in `campo`; one the field does not take is refused by the field's reading (beep, message,
// focus back, taken again once the focus change that left it has ended): nullopt.
std::optional<Importo> importoTipato(CampoImporto* campo) {
    if (Importo importo; LeggiImporto(campo, importo)) return importo;
    kit::RidaiFuoco(campo);
    return std::nullopt;
}

// The rate the grid recalculates its rows with: a rate the field does not take is refused as the field is left,
// so the grid never works on one.
double aliquotaGriglia(const CampoImporto* campo) {
    const std::optional<Importo> aliquota = campo->importo();
    return aliquota ? aliquota->euro() : 0.0;
}

}  // namespace

QString TitoloPiano(bool manuale) {
    return manuale ? QStringLiteral("Piano ammortamento (registrato manualmente)") : QStringLiteral("Piano ammortamento");
}

FinestraBene::FinestraBene(Modo modo, QWidget* parent)
    : QWidget(parent),
      modo_(modo),
      modello_(new ModelloPiano(modo == Modo::Registrazione ? TipoGriglia::Registrazione : TipoGriglia::Variazione, this)) {
    const bool reg = modo == Modo::Registrazione;
    setObjectName(reg ? QStringLiteral("REGBENE") : QStringLiteral("VARBENE"));
    setWindowTitle(reg ? QStringLiteral("Registrazione bene ammortizzabile")
                       : QStringLiteral("Variazione bene ammortizzabile"));
    // Esc has no role here.
    kit::TastoEsc(this);
    auto* principale = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    principale->addLayout(griglia);
    const auto etichetta = [&](const char* testo, const char* nome) {
        return kit::Etichetta(this, QString::fromUtf8(testo), QString::fromLatin1(nome));
    };
    const QFont fisso(QStringLiteral("Courier New"));
    const auto testo = [&](const char* nome, int lunghezza) {
        auto* c = kit::Campo<QLineEdit>(this, QString::fromLatin1(nome), lunghezza);
        c->setFont(fisso);
        kit::VirgolaDalTastierino(c);
        return c;
    };
    int riga = 0;
    if (!reg) {
        text17 = new CampoBene(this);
        griglia->addWidget(etichetta("Bene ammortizzabile", "Label11"), riga, 0);
        griglia->addWidget(text17, riga++, 1, 1, 5);
        connect(text17, &CampoBene::lasciato, this, &FinestraBene::carica);
    }
    text1 = testo("text1", 30);
    griglia->addWidget(etichetta("Descrizione", "Label1"), riga, 0);
    griglia->addWidget(text1, riga++, 1, 1, 5);
    text2 = testo("text2", 30);
    text3 = testo("text3", 30);
    griglia->addWidget(etichetta("Categoria", "Label2"), riga, 0);
    griglia->addWidget(text2, riga, 1);
    griglia->addWidget(etichetta("Classe", "Label3"), riga, 2);
    griglia->addWidget(text3, riga++, 3, 1, 3);
    text4 = new CampoData(this, CampoData::Controllo::Data);
    text4->setObjectName(QStringLiteral("text4"));
    // A new asset's date starts afresh at every entry; a loaded asset's purchase date stays when the field is
    // entered, so that passing through it never puts today's date in its place.
    text4->impostaMantieneData(!reg);
    text4->impostaVuotaDiventaOggi();  // left empty, today's date
    text5 = testo("text5", 18);
    text6 = kit::Campo<CampoImporto>(this, QStringLiteral("text6"));
    griglia->addWidget(etichetta("Data", "Label4"), riga, 0);
    griglia->addWidget(text4, riga, 1);
    griglia->addWidget(etichetta("Documento", "Label5"), riga, 2);
    griglia->addWidget(text5, riga, 3);
    griglia->addWidget(etichetta("Importo", "Label7"), riga, 4);
    griglia->addWidget(text6, riga++, 5);
    text7 = kit::Campo<CampoImporto>(this, QStringLiteral("text7"));
    text7->impostaNegativi(true);
    Text8 = kit::Campo<CampoImporto>(this, QStringLiteral("Text8"));
    Text8->setReadOnly(true);
    Text8->setFocusPolicy(Qt::ClickFocus);
    kit::Ingrigisci(Text8, true);
    text9 = kit::Campo<CampoImporto>(this, QStringLiteral("text9"));
    text9->impostaCifreIntere(3);
    for (CampoImporto* c : {text6, text7, Text8, text9}) c->setFont(fisso);
    Check1 = kit::Casella(this, QStringLiteral("Riduzione 50% primo anno"), QStringLiteral("Check1"));
    Check1->setChecked(reg);
    griglia->addWidget(etichetta("Importo già ammort.", "Label8"), riga, 0);
    griglia->addWidget(text7, riga, 1);
    griglia->addWidget(etichetta("Importo da ammort.", "Label9"), riga, 2);
    griglia->addWidget(Text8, riga, 3);
    auto* percento = new QHBoxLayout;
    percento->addWidget(etichetta("%", "Label10"));
    percento->addWidget(text9);
    percento->addWidget(Check1);
    if (reg) {
        Check20 = kit::Casella(this, QStringLiteral("Già ammortizzato al 100%"), QStringLiteral("Check20"));
        Check20->setFocusPolicy(Qt::ClickFocus);
        percento->addWidget(Check20);
    }
    griglia->addLayout(percento, riga++, 4, 1, 2);
    text10 = testo("text10", 64);
    command1 = kit::Pulsante(this, QStringLiteral("&Pianifica"), QStringLiteral("command1"));
    griglia->addWidget(etichetta("Note", "Label6"), riga, 0);
    griglia->addWidget(text10, riga, 1, 1, 4);
    griglia->addWidget(command1, riga++, 5);

    cornice_ = kit::Cornice(this, TitoloPiano(false), QStringLiteral("cornicePiano"));
    auto* lp = new QVBoxLayout(cornice_);
    TDBGrid1 = new VistaPiano(modello_, cornice_);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    lp->addWidget(TDBGrid1);
    principale->addWidget(cornice_, 1);
    modello_->impostaAliquota([this] { return aliquotaGriglia(text9); });
    connect(modello_, &ModelloPiano::ricalcolato, this, &FinestraBene::dopoModifica);

    command2 = kit::Pulsante(this, QStringLiteral("&Registra"), QStringLiteral("command2"));
    command3 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("command3"));
    principale->addLayout(kit::PulsantiADestra({command2, command3}));

    // What the fields check as the user leaves them for another control of the window.
    if (modo_ == Modo::Registrazione)
        kit::AllUscita(text1, [this] {
            const EsitoRicerca uso = DescrizioneInUso(text1->text());
            if (!Riportato(uso.errore) && uso == Lettura::Trovato) {
                AvvisoConBeep(QStringLiteral("Bene ammortizzabile già presente"));
                kit::RidaiFuoco(text1);
            }
        });
    for (CampoImporto* c : {text6, text7})
        kit::AllUscita(c, [this, c] {
            const std::optional<Importo> importo = importoTipato(c);
            if (c == text7 && importo && importo->centesimi() < 0) text7->impostaImporto(Importo());
            aggiornaDaAmmortizzare();
        });
    kit::AllUscita(text9, [this] {
        // A rate the field does not take is refused by importoTipato.
        const std::optional<Importo> aliquota = importoTipato(text9);
        if (aliquota && aliquota->euro() < 2) {
            AvvisoConBeep(QStringLiteral("La percentuale non può essere minore del 2%"));
            kit::RidaiFuoco(text9);
        } else if (aliquota && aliquota->euro() > 100) {
            AvvisoConBeep(QStringLiteral("La percentuale non può essere maggiore del 100%"));
            kit::RidaiFuoco(text9);
        }
    });
    connect(command1, &QPushButton::clicked, this, &FinestraBene::pianifica);
    connect(command2, &QPushButton::clicked, this, &FinestraBene::registra);
    connect(command3, &QPushButton::clicked, this, &QWidget::close);
    // The fields line by line, the grid, then the reduction box and the buttons.
    QList<QWidget*> ordine{text1, text2, text3, text4, text5, text6, text7, text9, text10, TDBGrid1, Check1,
                           command1, command2, command3};
    if (text17) ordine.prepend(text17);
    for (qsizetype i = 1; i < ordine.size(); ++i) setTabOrder(ordine[i - 1], ordine[i]);
}

void FinestraBene::aggiornaDaAmmortizzare() {
    const std::optional<Importo> importo = text6->importo();
    const std::optional<Importo> gia = text7->importo();
    // An amount the field does not take shows no difference until it is typed again.
    if (!importo || !gia)
        Text8->clear();
    else
        Text8->impostaImporto(Importo::daCentesimi(importo->centesimi() - gia->centesimi()));
}

std::optional<DatiBene> FinestraBene::dati() const {
    const std::optional<Importo> importo = importoTipato(text6);
    if (!importo) return std::nullopt;
    const std::optional<Importo> gia = importoTipato(text7);
    if (!gia) return std::nullopt;
    const std::optional<Importo> aliquota = importoTipato(text9);
    if (!aliquota) return std::nullopt;
    DatiBene d;
    d.descrizione = text1->text();
    d.categoria = text2->text();
    d.classe = text3->text();
    d.dataAcquisto = text4->vuota() ? QString() : text4->testo();
    d.documento = text5->text();
    d.importo = *importo;
    d.importoAmmortizzato = *gia;
    d.percentuale = aliquota->euro();
    d.note = text10->text();
    d.riduzionePrimoAnno = Check1->isChecked();
    return d;
}

void FinestraBene::pianifica() {
    aggiornaDaAmmortizzare();
    const std::optional<DatiBene> letti = dati();
    if (!letti) return;
    const DatiBene& d = *letti;
    if (modo_ == Modo::Registrazione) {
        if (d.daAmmortizzare().centesimi() < 0) return AvvisoConBeep(QStringLiteral("Importo da ammortizzare negativo"));
        if (d.daAmmortizzare().centesimi() == 0) return AvvisoConBeep(QStringLiteral("Importo da ammortizzare uguale a zero"));
    }
    if (d.percentuale == 0 || d.daAmmortizzare().centesimi() == 0) return servizi().beep();
    if (d.percentuale < 2 || d.percentuale > 100) return servizi().beep();
    // A plan starts in the purchase year: a date never typed is said missing, one refused stays to be corrected.
    if (text4->vuota() || text4->testo().isEmpty()) {
        AvvisoConBeep(QStringLiteral("Non è stata inserita la data"), QStringLiteral("Errore"));
        text4->riprendiPerCorreggere();
        return;
    }
    QString data = text4->testo();
    if (!ControllaData(data)) {
        text4->riprendiPerCorreggere();
        return;
    }
    if (modo_ == Modo::Variazione &&
        Messaggio(QStringLiteral("Ricalcolare il piano di ammortamento?"), tipo_messaggio::DomandaSiNoPredefinitoNo,
                  QString()) != risposta::Si)
        return;
    modello_->impostaPiano(CalcolaPiano(d.daAmmortizzare(), d.percentuale, d.riduzionePrimoAnno, data));
    TDBGrid1->setFocus();
}

void FinestraBene::dopoModifica() {
    if (modo_ != Modo::Registrazione) return;
    aggiornaDaAmmortizzare();
    const std::optional<Importo> daAmmortizzare = Text8->importo();
    if (daAmmortizzare && TotaleQuote(modello_->piano()) > daAmmortizzare->centesimi() * 100)
        AvvisoConBeep(QStringLiteral("Il totale delle quote annuali è maggiore all'importo da ammortizzare"),
               QStringLiteral("Attenzione"));
}

void FinestraBene::registra() {
    aggiornaDaAmmortizzare();
    const std::optional<DatiBene> letti = dati();
    if (!letti || letti->descrizione.trimmed().isEmpty()) return;
    // A date the field refuses is never written, even when the click that saves comes before its check.
    if (!text4->vuota() && !text4->controlla()) {
        text4->setFocus();
        return;
    }
    const DatiBene& d = *letti;
    if (modo_ == Modo::Registrazione) {
        QString nome;
        // The counter "ba" in use on another workstation is asked about with nothing held.
        if (Riportato(EseguiRiprovando([&] { return RegistraBene(d, modello_->piano(), Check20->isChecked(), nome); })))
            return;
    } else {
        // Data typed without an asset loaded belong to no asset.
        if (!caricato_.caricato()) return servizi().beep();
        if (Riportato(VariaBene(caricato_, d, modello_->piano()))) {
            // A description taken by another asset goes back to its field; everything typed stays.
            if (d.descrizione.trimmed().toUpper() != caricato_.dati.descrizione.trimmed().toUpper())
                text1->setFocus();
            return;
        }
    }
    svuota();
}

void FinestraBene::svuota() {
    // The focus moves first, so that the field it leaves is checked with what it held.
    if (text17)
        text17->setFocus();
    else
        text1->setFocus();
    for (QLineEdit* c : {text1, text2, text3, text5, text10}) c->clear();
    text4->azzera();
    for (CampoImporto* c : {text6, text7, Text8, text9}) c->clear();
    modello_->svuota();
    caricato_ = {};
    cornice_->setTitle(TitoloPiano(false));
    command1->setEnabled(true);
    if (text17) text17->clear();
}

void FinestraBene::carica() {
    const QString testo = text17->text();
    if (testo.isEmpty()) return;
    BeneCaricato trovato;
    const EsitoRicerca l = LeggiBene(testo, trovato);
    if (Riportato(l.errore)) return;
    if (l == Lettura::Assente) {
        servizi().beep();
        kit::RidaiFuoco(text17);
        return;
    }
    if (trovato.dismesso) return AvvisoConBeep(QStringLiteral("Bene già dismesso"));
    caricato_ = trovato;
    const DatiBene& r = trovato.dati;
    text1->setText(r.descrizione);
    text2->setText(r.categoria);
    text3->setText(r.classe);
    text4->impostaTesto(r.dataAcquisto);
    text5->setText(r.documento);
    text6->impostaImporto(trovato.importi.importo);
    text7->impostaImporto(trovato.importi.ammortizzato);
    Text8->impostaImporto(trovato.importi.daAmmortizzare);
    text9->impostaImporto(trovato.importi.percentuale);
    text10->setText(r.note);
    Check1->setChecked(r.riduzionePrimoAnno);
    cornice_->setTitle(TitoloPiano(trovato.pianoManuale));
    modello_->impostaPiano(trovato.piano);
    command1->setEnabled(!modello_->haRegistrate());
    text17->clear();
}

}  // namespace plimo
