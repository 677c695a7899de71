#include "parties/ui/finestra_parte.h"

#include "common/ui/kit/tasti.h"
#include "common/riportato.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/date.h"
#include "common/partita_iva.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "common/ui/editor_ricco.h"
#include "common/ui/kit/modulo.h"
#include "duedates/condizioni_pagamento.h"
#include "parties/registrazione_parte.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace plimo {

namespace {

// Font, size, styles and colour of the notes' selection: the font chooser opens on the selection's font, then
// the colour chooser on its colour; what is confirmed is applied to the selection.
void FontEColore(QTextEdit* note) {
    const QTextCharFormat attuale = note->textCursor().charFormat();
    const QFont f = attuale.font();
    CarattereScelto scelto{f.family(), f.pointSizeF(), f.bold(), f.italic(), f.strikeOut(), f.underline()};
    QTextCharFormat nuovo;
    if (servizi().scegliCarattere(scelto)) {
        nuovo.setFontFamilies({scelto.famiglia});
        if (scelto.punti > 0) nuovo.setFontPointSize(scelto.punti);
        nuovo.setFontWeight(scelto.grassetto ? QFont::Bold : QFont::Normal);
        nuovo.setFontItalic(scelto.corsivo);
        nuovo.setFontStrikeOut(scelto.barrato);
        nuovo.setFontUnderline(scelto.sottolineato);
    }
    quint32 rgb = attuale.foreground().color().rgb() & 0xFFFFFF;
    if (servizi().scegliColore(rgb)) nuovo.setForeground(QColor::fromRgb(rgb));
    // Measured as every change of the note: a format that parts its pieces beyond what its save keeps is refused.
    const auto applica = [&] { note->mergeCurrentCharFormat(nuovo); };
    if (auto* ricco = qobject_cast<EditorRicco*>(note)) ricco->passoMisurato(applica);
    else applica();
}

// The page of the notes: the four format buttons above the text.
QWidget* PaginaNote(QTextEdit* note) {
    auto* pagina = new QWidget;
    auto* pulsanti = new QHBoxLayout;
    // Kit buttons: the field being left runs its exit first, as for every button of the window.
    auto pulsante = [&](const char* nome, const char* testo, auto azione) {
        auto* b = kit::Pulsante(pagina, QString::fromUtf8(testo), QLatin1String(nome));
        QObject::connect(b, &QPushButton::clicked, note, azione);
        pulsanti->addWidget(b);
    };
    pulsante("XPButton201", "Allinea a sinistra", [note] { note->setAlignment(Qt::AlignLeft); });
    pulsante("XPButton202", "Centra", [note] { note->setAlignment(Qt::AlignHCenter); });
    pulsante("XPButton204", "Allinea a destra", [note] { note->setAlignment(Qt::AlignRight); });
    pulsante("XPButton203", "Font e colore", [note] { FontEColore(note); });
    pulsanti->addStretch();
    auto* l = new QVBoxLayout(pagina);
    l->addLayout(pulsanti);
    l->addWidget(note);
    return pagina;
}

// What a refused save of the party says before the reason its note gives.
QString NotaNonRegistrabile(const TipoParte& tipo) {
    const bool cliente = tipo.tipo == TipoConto::Cliente;
    return (cliente ? QStringLiteral("Il cliente non è stato registrato") : QStringLiteral("Il fornitore non è stato registrato")) +
           QStringLiteral(": nessuno dei dati della finestra è stato salvato, perché la nota non si potrebbe riaprire. "
                          "I dati restano nella finestra come sono stati scritti.");
}

}  // namespace

FinestraParte::FinestraParte(const TipoParte& tipo, Modo modo, QWidget* parent)
    : QWidget(parent), tipo_(tipo), modo_(modo) {
    setObjectName(QLatin1String(modo == Modo::Registrazione ? (tipo.tipo == TipoConto::Cliente ? "RCLIENTE" : "regforn")
                                                            : (tipo.tipo == TipoConto::Cliente ? "VARCLI" : "VARFORN")));
    setWindowTitle(QString::fromUtf8(modo == Modo::Registrazione ? tipo.titoloRegistrazione : tipo.titoloVariazione));
    auto* layout = new QVBoxLayout(this);
    if (modo == Modo::Variazione) {
        auto* riga = new QHBoxLayout;
        riga->addWidget(kit::Etichetta(this, QString::fromUtf8(tipo.etichettaVariazione), QStringLiteral("Label27")));
        text17 = kit::Campo<CampoConto>(this, QStringLiteral("text17"), 30);
        CollegaRicercheConto(*text17, CampoDelTipo(tipo), true, [this] { carica(); });
        riga->addWidget(text17);
        riga->addStretch();
        layout->addLayout(riga);
        kit::AllUscita(text17, [this] { carica(); });
        kit::EscChiude(this, text17);
    }
    TabPro1 = new QTabWidget(this);
    TabPro1->setObjectName(QStringLiteral("TabPro1"));
    layout->addWidget(TabPro1);

    auto* anagrafica = new QWidget;
    // Two columns: the name, address and tax data on the left; contacts, payment and opening balance on the right.
    auto* colonne = new QHBoxLayout(anagrafica);
    kit::Modulo m(anagrafica, new QGridLayout), d(anagrafica, new QGridLayout);
    colonne->addLayout(m.griglia());
    colonne->addLayout(d.griglia());
    text1 = m.riga("Ragione sociale", "Label1", "text1", 30);
    text2 = m.riga("", "Label2", "text2", 30);
    text3 = m.riga("Indirizzo", "Label3", "text3", 30);
    text5 = m.riga(QStringLiteral("Città"), "Label5", "text5", 25);
    text6 = m.riga("Prov.", "Label6", "text6", 2);
    text4 = m.riga("CAP", "Label4", "text4", 5);
    TEXT7 = m.riga("Partita iva", "Label7", "TEXT7", 11);
    text9 = m.riga("Codice fiscale", "Label9", "text9", 16);
    text13 = d.riga("Tel.", "Label13", "text13", 24);
    text14 = d.riga("Fax", "Label14", "text14", 24);
    text20 = d.riga("Cellulare", "Label20", "text20", 24);
    text30 = d.riga("Email", "Label30", "text30", 40);
    List1 = d.riga<QListWidget>("Condizioni di pagamento", "Label10", "List1");
    saldoiniz = d.riga<CampoImporto>("Saldo iniziale", "Label11", "saldoiniz");
    saldoiniz->impostaCifreIntere(8);
    saldoiniz->impostaNegativi(true);
    TabPro1->addTab(anagrafica, QStringLiteral("Anagrafica"));

    RichTextBox1 = new EditorRicco;
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    TabPro1->addTab(PaginaNote(RichTextBox1), QStringLiteral("Note"));

    if (tipo.datiNascita) {
        auto* nascita = new QWidget;
        kit::Modulo n(nascita);
        // The shared date field for its typing and clicks; the window checks the date itself when it is left.
        auto* nascitaData = n.riga<CampoData>("Data di nascita", "Label201", "text201");
        nascitaData->impostaControllo(CampoData::Controllo::Nessuno);
        nascitaData->impostaMascheraAnno(false);
        nascitaData->azzera();
        // A birth date shown (a supplier loaded for a change) stays when the user enters the field.
        nascitaData->impostaMantieneData(true);
        text201 = nascitaData;
        text202 = n.riga("Comune di nascita", "Label202", "text202", 25);
        text203 = n.riga("Prov.", "Label203", "text203", 2);
        TabPro1->addTab(nascita, QStringLiteral("Dati per rit. d'acconto"));
        // A valid date with a year from 1850 to 2100, or nothing.
        kit::AllUscita(text201, [this] {
            QString data = text201->text();
            rifiuta(text201, data != QLatin1String("//") && !ControllaDataLarga(data));
        });
    }

    auto* cifre = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    text4->setValidator(cifre);
    TEXT7->setValidator(cifre);
    for (QLineEdit* c : {text4, TEXT7}) c->installEventFilter(this);
    // A new party's name that the chart holds already is refused when the name is left.
    if (modo == Modo::Registrazione)
        kit::AllUscita(text1, [this] { rifiuta(text1, Riportato(NomeParteLibero(text1->text()))); });
    for (QLineEdit* c : {text6, text9}) kit::AllUscita(c, [c] { c->setText(c->text().toUpper()); });
    // A VAT number without its check digit is told, and kept as typed.
    kit::AllUscita(TEXT7, [this] { ControllaPartitaIva(TEXT7->text()); });

    auto* pulsanti = new QHBoxLayout;
    command1 = kit::Pulsante(this, QStringLiteral("&Registra"), QStringLiteral("command1"));
    command2 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("command2"));
    command2->setProperty(ProprietaSenzaControlli, true);  // what was typed is dropped unchecked
    pulsanti->addStretch();
    pulsanti->addWidget(command1);
    pulsanti->addWidget(command2);
    layout->addLayout(pulsanti);
    connect(command1, &QPushButton::clicked, this, &FinestraParte::registra);
    connect(command2, &QPushButton::clicked, this, &QWidget::close);
    connect(List1, &QListWidget::itemDoubleClicked, this, &FinestraParte::caricaCondizioni);
    // The window opens in its first field: the party to change, or the name of a new one.
    if (modo == Modo::Variazione) text17->setFocus();
    else text1->setFocus();
    caricaCondizioni();
}

bool FinestraParte::eventFilter(QObject* o, QEvent* e) {
    // The postal code and the VAT number take digits only: any other character typed is dropped with a beep.
    if (e->type() == QEvent::KeyPress && (o == text4 || o == TEXT7)) {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        if (t.size() == 1 && t[0].isPrint() && (t[0] < u'0' || t[0] > u'9')) {
            servizi().beep();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void FinestraParte::rifiuta(QLineEdit* campo, bool rifiutato) {
    if (rifiutato) {
        campoRifiutato_ = campo;
        kit::RiprendiFuoco(campo);
    } else if (campoRifiutato_ == campo) {
        campoRifiutato_ = nullptr;
    }
}

void FinestraParte::caricaCondizioni() {
    List1->clear();
    QStringList condizioni;
    const ErroreArchivio errore = ElencoCondizioni(condizioni);
    List1->addItems(condizioni);
    List1->setCurrentRow(-1);
    (void)Riportato(errore);  // the list shows what was read before the failure
}

bool FinestraParte::dati(DatiParte& d) const {
    // The opening balance as the field reads it; a text that is not an amount is refused.
    Importo saldo;
    if (!LeggiImporto(saldoiniz, saldo)) return false;
    d = DatiParte{};
    d.saldoIniziale = saldo;
    d.descrizione = text1->text();
    d.ragioneSociale2 = text2->text();
    d.indirizzo = text3->text();
    d.cap = text4->text();
    d.citta = text5->text();
    d.provincia = text6->text();
    d.partitaIva = TEXT7->text();
    d.codiceFiscale = text9->text();
    d.telefono = text13->text();
    d.fax = text14->text();
    d.cellulare = text20->text();
    d.email = text30->text();
    d.condizionePagamento = List1->currentItem() && List1->currentItem()->isSelected() ? List1->currentItem()->text() : QString();
    // A note shown only in part is saved again as it was; any other is saved only when it opens again.
    // A note that would not open again stops the whole save: nothing of the party is written, the other fields
    // changed meanwhile included, and the window keeps everything as typed, the note still unsaved.
    if (!noteNonMostrate_.isEmpty()) d.note = noteNonMostrate_;
    else if (!RichTextBox1->paginaDaRegistrare(d.note, windowTitle(), NotaNonRegistrabile(tipo_))) return false;
    if (text201) {
        d.dataNascita = text201->text() == QLatin1String("//") ? QString() : text201->text();
        d.comuneNascita = text202->text();
        d.provinciaNascita = text203->text();
    }
    return true;
}

void FinestraParte::mostra(const DatiParte& d) {
    text1->setText(d.descrizione);
    text2->setText(d.ragioneSociale2);
    text3->setText(d.indirizzo);
    text4->setText(d.cap);
    text5->setText(d.citta);
    text6->setText(d.provincia);
    TEXT7->setText(d.partitaIva);
    text9->setText(d.codiceFiscale);
    text13->setText(d.telefono);
    text14->setText(d.fax);
    text20->setText(d.cellulare);
    text30->setText(d.email);
    List1->setCurrentRow(-1);
    List1->clearSelection();
    const auto trovati = List1->findItems(d.condizionePagamento, Qt::MatchExactly);
    if (!d.condizionePagamento.isEmpty() && !trovati.isEmpty()) List1->setCurrentItem(trovati.first());
    saldoiniz->impostaImporto(d.saldoIniziale);
    noteNonMostrate_ = RichTextBox1->mostraPagina(d.note, windowTitle()) ? QString() : d.note;
    if (text201) {
        text201->setText(d.dataNascita);
        text202->setText(d.comuneNascita);
        text203->setText(d.provinciaNascita);
    }
}

void FinestraParte::svuota() {
    mostra(DatiParte{});
    saldoiniz->clear();
    TabPro1->setCurrentIndex(0);
    if (text17) {
        text17->clear();
        text17->setFocus();
    } else {
        text1->setFocus();
    }
}

void FinestraParte::carica() {
    if (text17->text().isEmpty()) return;
    ParteCaricata c;
    std::optional<DatiParte> d;
    if (!Riportato(CaricaParte(tipo_, text17->text(), c, d)) && d) {
        caricata_ = c;
        mostra(*d);
        text1->setFocus();
    } else {
        QMetaObject::invokeMethod(text17, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
}

void FinestraParte::registra() {
    // A field left for this button has just refused what it holds: it keeps the focus, and nothing is saved.
    if (campoRifiutato_) return;
    DatiParte d;
    if (!dati(d)) return;
    // A new party without a name is refused here, in a box without a title (a change refuses it itself).
    if (modo_ == Modo::Registrazione && d.descrizione.trimmed().isEmpty()) {
        servizi().beep();
        Messaggio(QStringLiteral("Non è stata inserita la ragione sociale"), tipo_messaggio::Avviso, QString());
        return;
    }
    Domande domande;  // answered once, kept when the change runs again
    bool fatto = false;
    QString numero;
    const ErroreArchivio errore = EseguiRiprovando([&] {
        return modo_ == Modo::Registrazione
                   ? RegistraParte(tipo_, d, numero)
                   : EseguiChiedendo(domande, [&](Domande& dd) { return VariaParte(tipo_, caricata_, d, dd, fatto); });
    });
    // Reported here, once the save has ended and holds nothing; a name that another entry carries is typed
    // again in its field.
    if (Riportato(errore)) {
        if (NomeGiaUsato(errore)) text1->setFocus();
        return;
    }
    if (modo_ == Modo::Registrazione) fatto = !numero.isEmpty();
    if (!fatto) return;
    if (modo_ == Modo::Variazione) caricata_ = {};
    svuota();
}

}  // namespace plimo
