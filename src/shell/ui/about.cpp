/*
 * Builds three information windows wholly in their constructors, so the texts and the version
 * shown are those of the moment the window is made. ABOUT is a dialog whose four action buttons
 * call free functions and whose OK button accepts it. INFO1 and INFO2 are plain widgets that
 * differ in text and size and leave their layout to paginaInformazioni. Every control gets a Qt
 * parent, directly or through a layout, which deletes it with the window.
 */
#include "shell/ui/about.h"

#include "common/ui/kit/tasti.h"
#include "common/ui/registro_finestre.h"
#include "shell/informazioni.h"
#include "shell/programma.h"
#include "shell/ui/immagini_shell.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

// Held as UTF-8 bytes because of the accented letters, so it must be read with fromUtf8; read as
// Latin-1, each "è" would come out as two characters.
const char* const avvertenzaLegale =
    "Plimo tiene la contabilità generale in partita doppia delle piccole imprese in regime ordinario.\n\n"
    "Il programma è fornito così com'è, senza garanzie di alcun tipo. Le stampe e i calcoli fiscali vanno "
    "sempre controllati da chi tiene la contabilità, che ne resta responsabile.\n\n"
    "Fare regolarmente il backup degli archivi (Varie - Backup archivi).";

// The parent must not be null: it owns the button and its style supplies the standard icon. The
// caller connects the click.
QToolButton* azione(QWidget* parent, const char* nome, const QString& testo, QStyle::StandardPixmap icona) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(testo);
    b->setIcon(parent->style()->standardIcon(icona));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A page of an information window: its title and its text, in a scrolling view.
void paginaInformazioni(QWidget* finestra, const QString& titolo, const QString& testo) {
    // Building the layout on the window also installs it, so the window must not have a layout
    // yet.
    auto* colonna = new QVBoxLayout(finestra);
    auto* vista = new QScrollArea(finestra);
    // The content follows the width of the view, which lets the body text wrap; otherwise it would
    // keep its own size and scroll sideways.
    vista->setWidgetResizable(true);
    auto* contenuto = new QWidget(vista);
    auto* l = new QVBoxLayout(contenuto);
    auto* intestazione = new QLabel(titolo, contenuto);
    QFont f = intestazione->font();
    f.setBold(true);
    // Relative to the inherited font: 10 points become 16.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    intestazione->setFont(f);
    auto* immagine = new QLabel(contenuto);
    immagine->setPixmap(IconaProgramma().pixmap(64, 64));
    auto* corpo = new QLabel(testo, contenuto);
    corpo->setWordWrap(true);
    corpo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(intestazione);
    l->addWidget(immagine);
    l->addWidget(corpo);
    // Spare height goes below the text, so a short page stays together at the top.
    l->addStretch(1);
    // The content goes in once its layout is complete, and from here the scroll area owns it.
    vista->setWidget(contenuto);
    colonna->addWidget(vista);
}

}  // namespace

ABOUT::ABOUT(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ABOUT"));
    setWindowTitle(TitoloProdotto());

    auto* label2 = new QLabel(QStringLiteral("  Versione: ") + VersioneProgramma(), this);
    label2->setObjectName(QStringLiteral("Label2"));
    auto* label1 = new QLabel(QStringLiteral("  Filename: ") + NomeEseguibile(), this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* text1 = new QPlainTextEdit(QString::fromUtf8(avvertenzaLegale), this);
    text1->setObjectName(QStringLiteral("Text1"));
    text1->setReadOnly(true);
    text1->setMinimumSize(360, 120);

    auto* image1 = azione(this, "Image1", QStringLiteral("Avvia la\nGUIDA IN LINEA"), QStyle::SP_DialogHelpButton);
    auto* image2 = azione(this, "Image2", QStringLiteral("Richiedi Assistenza!"), QStyle::SP_MessageBoxQuestion);
    auto* image4 = azione(this, "Image4", QStringLiteral("Invia Suggerimento!"), QStyle::SP_FileDialogContentsView);
    auto* image3 = azione(this, "Image3", QStringLiteral("   Aggiorna      via Internet  il programma!"),
                          QStyle::SP_BrowserReload);
    // Passing this as context ends the connection with the dialog. None of the four actions closes
    // the dialog; it stays open behind whatever they start.
    connect(image1, &QToolButton::clicked, this, [] { ApriGuida(); });
    connect(image2, &QToolButton::clicked, this, [] { RichiediAssistenza(); });
    connect(image4, &QToolButton::clicked, this, [] { InviaSuggerimento(); });
    connect(image3, &QToolButton::clicked, this, [] { AggiornaProgramma(); });

    auto* command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    // Enter presses OK. Esc needs nothing here because QDialog already rejects on it.
    command1->setDefault(true);
    connect(command1, &QPushButton::clicked, this, &QDialog::accept);

    auto* logo = new QLabel(this);
    logo->setPixmap(IconaProgramma().pixmap(64, 64));

    auto* griglia = new QGridLayout(this);
    // The four numbers are row, column, row span and column span: the logo stands beside both the
    // version and the file name, while the text box below crosses all three columns.
    griglia->addWidget(logo, 0, 0, 2, 1, Qt::AlignTop);
    griglia->addWidget(label2, 0, 1);
    griglia->addWidget(label1, 1, 1);
    griglia->addWidget(text1, 2, 0, 1, 3);
    // The buttons have a grid of their own, so their two equal places do not depend on the column
    // widths set by the logo and the labels.
    auto* azioni = new QGridLayout;
    azioni->addWidget(image1, 0, 0);
    azioni->addWidget(image2, 0, 1);
    azioni->addWidget(image4, 1, 0);
    azioni->addWidget(image3, 1, 1);
    griglia->addLayout(azioni, 3, 0, 1, 3);
    griglia->addWidget(command1, 4, 2);
}

INFO1::INFO1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("INFO1"));
    setWindowTitle(QStringLiteral("Plimo Installa"));
    // A plain QWidget does nothing on Esc, unlike a QDialog, so the key is added here.
    kit::EscChiude(this);
    paginaInformazioni(
        this, QStringLiteral("Plimo Installa"),
        QStringLiteral("Plimo Installa prepara la cartella dei dati di Plimo: crea gli archivi dell'installazione "
                       "(registro delle aziende, codici iva, parametri, condizioni di pagamento) e l'azienda di "
                       "prova, pronta per i primi passi.\n\nSi avvia una volta per ogni cartella dei dati, anche "
                       "su un server condiviso, con il percorso della cartella come argomento."));
    // Only the opening size; in a smaller window the text scrolls.
    resize(480, 360);
}

INFO2::INFO2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("INFO2"));
    setWindowTitle(QStringLiteral("Plimo in rete"));
    kit::EscChiude(this);
    paginaInformazioni(
        this, QStringLiteral("Plimo in rete"),
        QStringLiteral("Più postazioni possono tenere la contabilità delle stesse aziende: la cartella dei dati sta "
                       "su un server condiviso e ogni postazione la indica nei parametri (pagina \"Rete\").\n\n"
                       "I contatori e i conti sono bloccati durante ogni registrazione, così due postazioni che "
                       "registrano insieme ottengono numeri distinti e totali esatti."));
    resize(480, 667);
}

}  // namespace plimo
