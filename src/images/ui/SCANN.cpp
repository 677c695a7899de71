/*
 * Runs the dialog that scans the pages of a document one at a time, shows each in a view and saves
 * it under the name that ties it to its registration. The page travels from the scanner to the
 * view, where it stays until it has been written; then the window moves to the next page or ends
 * the document. The session flag precompilaImmagine, when 1, means that the document was handed
 * over by the caller: its fields are filled in at opening and the window closes after its last
 * page.
 */
#include "images/ui/SCANN.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/kit/modulo.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

// The busy pointer while the scanner or the disk works.
class Attesa {
public:
    // The pointer follows the scope of the object, so early returns restore it too. The callers
    // keep that scope in a block of its own, to end it before a message is shown.
    Attesa() { servizi().puntatoreAttesa(true); }
    ~Attesa() { servizi().puntatoreAttesa(false); }
    Attesa(const Attesa&) = delete;
    Attesa& operator=(const Attesa&) = delete;
};

QString TestoPagina(const QString& pagina) { return QStringLiteral("Pagina ") + pagina; }

}  // namespace

SCANN::SCANN(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Acquisizione immagine"));
    auto* principale = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    principale->addLayout(griglia);
    campi_.crea(this, griglia, 0);

    kit::Modulo modulo(this, griglia);
    combo1_ = modulo.riga<QComboBox>(QStringLiteral("Twain device"), QStringLiteral("Label5"), QStringLiteral("Combo1"));
    combo2_ = kit::Campo<QComboBox>(this, QStringLiteral("Combo2"));
    // The item at index n - 1 holds the total n, so index 0 is a one-page document; avanzaPagina
    // relies on this to reset the total.
    for (int n = 1; n <= MassimoPagineImmagine; ++n) combo2_->addItem(QString::number(n));
    text50_ = new CampoNumero(this, 2);
    text50_->setObjectName(QStringLiteral("text50"));
    kit::LarghezzaCaratteri(text50_, 2);
    label4_ = kit::Etichetta(this, TestoPagina(QStringLiteral("1")), QStringLiteral("Label4"));
    auto* pagine = new QHBoxLayout;
    pagine->addWidget(combo2_);
    pagine->addWidget(text50_);
    pagine->addWidget(label4_);
    pagine->addStretch(1);
    griglia->addWidget(kit::Etichetta(this, QStringLiteral("Numero pagine totali:"), QStringLiteral("Label6")),
                       modulo.righe(), 0);
    griglia->addLayout(pagine, modulo.righe(), 1);

    lead1_ = new VistaImmagine(this);
    principale->addWidget(lead1_, 1);

    auto* pulsanti = RigaZoom(this, lead1_);
    pulsanti->addStretch(1);
    command13_ = kit::Pulsante(this, QStringLiteral("Acq&uisisce"), QStringLiteral("Command13"));
    auto* command9 = kit::Pulsante(this, QStringLiteral("Ruota"), QStringLiteral("Command9"));
    command12_ = kit::Pulsante(this, QStringLiteral("&Registra"), QStringLiteral("Command12"));
    auto* command1 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("Command1"));
    for (QPushButton* b : {command13_, command9, command12_, command1}) {
        // In a QDialog push buttons are auto-default, and Return typed in a field would press one
        // of them; here a scan or a save needs the button itself.
        b->setAutoDefault(false);
        pulsanti->addWidget(b);
    }
    principale->addLayout(pulsanti);
    connect(command13_, &QPushButton::clicked, this, &SCANN::acquisisci);
    connect(command9, &QPushButton::clicked, lead1_, &VistaImmagine::ruota);
    connect(command12_, &QPushButton::clicked, this, &SCANN::registra);
    connect(command1, &QPushButton::clicked, this, &SCANN::annulla);

    {
        Attesa attesa;
        // The list shows the description and keeps the device name as item data; acquisisci passes
        // that name back to the scanner.
        for (const DispositivoScanner& d : scanner().dispositivi()) combo1_->addItem(d.descrizione, d.nome);
    }
    text50_->impostaValore(1);
    // The folder of the parameters is only the starting value: registra uses what the field holds
    // at that moment.
    campi_.text1->setText(ImpostazioniImmaginiInVigore().cartella);
    // A document handed over stays handed over while the window is open: its last page closes the window.
    if (datiSessione().precompilaImmagine == 1) campi_.riempiDaConsegna();
}

bool SCANN::avviso(const QString& testo) {
    servizi().beep();
    Messaggio(testo, tipo_messaggio::Avviso, QString());
    return false;
}

// Scans one page into the view. With no device found at opening the combo is empty and the scan
// stops at a warning, since the list is not searched again while the window is open.
void SCANN::acquisisci() {
    if (combo1_->currentText().isEmpty()) {
        avviso(QStringLiteral("Non è stato trovato un device Twain"));
        return;
    }
    PaginaScansionata pagina;
    QString errore;
    QImage immagine;
    {
        Attesa attesa;
        if (scanner().acquisisci(combo1_->currentData().toString(), pagina, errore))
            immagine = ImmagineDaPagina(pagina);
    }
    // The image is null both when the scan fails and when its samples give no picture. In either
    // case the view is not touched, so an image scanned earlier stays there.
    if (immagine.isNull())
        Messaggio(QStringLiteral("Si è verificato un errore nell'acquisizione dell'immagine"), tipo_messaggio::Avviso,
                  QString());
    else
        lead1_->impostaImmagine(immagine);
    command12_->setFocus();
}

// Saves the page in the view. The checks run from the image to the fields, the folder and the page
// number, and each one returns before anything is written, so the user can correct the entry and
// press the button again without a new scan.
void SCANN::registra() {
    if (lead1_->vuota()) {
        avviso(QStringLiteral("Non esiste l'immagine da registrare"));
        return;
    }
    if (const QString errore = campi_.controlla(); !errore.isEmpty()) {
        avviso(errore);
        return;
    }
    // The folder must already exist, as nothing here creates it.
    if (!QFileInfo(campi_.text1->text()).isDir()) {
        avviso(QStringLiteral("Il percorso non esiste"));
        return;
    }
    const int totali = combo2_->currentText().toInt();
    // toInt gives 0 for an empty text. With a total of 3 that is outside 1..99, so
    // ParteNumeroPagina returns no value and the warning follows; with a total of 1 the page
    // number is not considered.
    const int pagina = text50_->text().trimmed().toInt();
    const std::optional<QString> parte = ParteNumeroPagina(totali, pagina);
    if (!parte) {
        text50_->setFocus();
        avviso(QStringLiteral("Non è stato inserito il numero della pagina"));
        return;
    }
    const QString nome = NomeFileImmagine(campi_.documento(), *parte, ImpostazioniImmaginiInVigore().formato);

    // Stays false when no file is found, so that ScriviPagina still refuses to overwrite one
    // created between this check and the write.
    bool sostituisci = false;
    if (QFileInfo::exists(nome)) {
        servizi().beep();
        if (Messaggio(QStringLiteral("Il file già esiste. Registrare lo stesso?"),
                      tipo_messaggio::DomandaSiNoPredefinitoNo, QString()) != risposta::Si)
            return;
        sostituisci = true;
    }
    if (!scriviPagina(nome, sostituisci)) return;
    // Dropped only after a successful write; until then the view holds the only copy of the scan.
    lead1_->scarta();
    avanzaPagina(totali, pagina);
}

// Writes the page held; false (the page kept in the window) when it was not written.
bool SCANN::scriviPagina(const QString& nome, bool sostituisci) {
    // Starts as an error so that an image that cannot be encoded, which gives empty data, ends in
    // the same warning as a failed write.
    EsitoScritturaPagina esito = EsitoScritturaPagina::Errore;
    {
        Attesa attesa;
        const QByteArray dati = CodificaImmagine(lead1_->immagine(), ImpostazioniImmaginiInVigore().formato);
        if (!dati.isEmpty()) {
            esito = ScriviPagina(nome, dati, sostituisci);
            // Written meanwhile by another workstation: replaced only on the user's Yes.
            if (esito == EsitoScritturaPagina::Esiste) {
                // The normal pointer comes back while the question waits for an answer, and the
                // busy one returns for the second write.
                servizi().puntatoreAttesa(false);
                servizi().beep();
                // An answer other than Yes leaves without the error warning, because the user
                // chose not to write.
                if (Messaggio(QStringLiteral("Il file già esiste. Registrare lo stesso?"),
                              tipo_messaggio::DomandaSiNoPredefinitoNo, QString()) != risposta::Si)
                    return false;
                servizi().puntatoreAttesa(true);
                esito = ScriviPagina(nome, dati, true);
            }
        }
    }
    if (esito != EsitoScritturaPagina::Scritta) {
        avviso(QStringLiteral("Si è verificato un errore nella scrittura del file"));
        return false;
    }
    return true;
}

// Prepares the window after a saved page. With a total of 3, saving page 1 sets page 2 and puts
// the focus on the scan button; saving page 3 closes the window for a document handed over, or
// else resets it for another document.
void SCANN::avanzaPagina(int totali, int pagina) {
    if (totali == pagina && datiSessione().precompilaImmagine == 1) {
        datiSessione().precompilaImmagine = 0;
        accept();
        return;
    }
    if (totali == pagina) {
        // Page and total go back to 1 and text3 is emptied, while the other document fields are
        // left as they are for the next document.
        text50_->impostaValore(1);
        label4_->setText(TestoPagina(text50_->text()));
        campi_.text3->clear();
        combo2_->setCurrentIndex(0);
        campi_.text3->setFocus();
    } else if (totali > pagina) {
        text50_->impostaValore(pagina + 1);
        label4_->setText(TestoPagina(text50_->text()));
        command13_->setFocus();
    }
}

void SCANN::annulla() { reject(); }

// Both accept and reject end here, as do Esc and the title bar through reject, so this one place
// covers a finished document and a cancelled one.
void SCANN::done(int risultato) {
    // However the window closes, the document handed over is not offered again by the next opening.
    datiSessione().precompilaImmagine = 0;
    QDialog::done(risultato);
}

}  // namespace plimo
