#include "companies/ui/scelta.h"

#include "common/riportato.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/tasti.h"
#include "common/ui/registro_finestre.h"
#include "companies/termina_subito.h"
#include "companies/ui/info5.h"
#include "companies/ui/pass.h"
#include "companies/ui/sugger6.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>

#include <algorithm>

namespace plimo {

namespace {

QComboBox* comboConRicerca(QWidget* parent, const QString& nome) {
    auto* c = new QComboBox(parent);
    c->setObjectName(nome);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->completer()->setCompletionMode(QCompleter::InlineCompletion);
    c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    c->setFont(QFont(QStringLiteral("Courier New"), 10));
    c->setMinimumContentsLength(30);
    return c;
}

}  // namespace

SCELTA::SCELTA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SCELTA"));
    setWindowTitle(QStringLiteral("Scelte iniziali"));
    // Esc does not close the choice: only OK or the close box do.
    kit::TastoEsc(this);
    setModal(true);

    auto* label1 = new QLabel(QStringLiteral("Azienda"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    combo1_ = comboConRicerca(this, QStringLiteral("Combo1"));
    auto* label2 = new QLabel(QStringLiteral("Anno di lavoro"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    combo2_ = comboConRicerca(this, QStringLiteral("Combo2"));
    combo2_->setMinimumContentsLength(6);
    combo2_->lineEdit()->setMaxLength(4);
    combo2_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), combo2_));
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("command1"));
    command1_->setDefault(true);
    label3_ = new QLabel(QStringLiteral("Attendere, aggiornamento archivi in corso ..."), this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->hide();
    barra_ = new QProgressBar(this);
    barra_->setObjectName(QStringLiteral("barraAggiornamento"));
    barra_->hide();

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(label1, 0, 0);
    griglia->addWidget(combo1_, 0, 1);
    griglia->addWidget(label2, 1, 0);
    griglia->addWidget(combo2_, 1, 1, Qt::AlignLeft);
    griglia->addWidget(command1_, 2, 1, Qt::AlignRight);
    griglia->addWidget(label3_, 3, 0, 1, 2);
    griglia->addWidget(barra_, 4, 0, 1, 2);
    setTabOrder(combo1_, combo2_);
    setTabOrder(combo2_, command1_);

    connect(combo1_, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(combo2_, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(command1_, &QPushButton::clicked, this, [this] { command1_Click(); });
    combo1_->installEventFilter(this);  // Enter
    combo2_->installEventFilter(this);
    // Leaving the field for another field counts; another window or a popup taking the focus does not.
    kit::AllUscita(combo1_, [this] { Combo1_LostFocus(); });
    kit::AllUscita(combo2_, [this] { Combo2_LostFocus(); });

    // Load: the companies in name order, the last one used preselected (the last equal entry wins), which
    // counts as a click on it.
    QStringList aziende;
    (void)Riportato(ElencoAziende(aziende));  // the companies read before a failure are offered all the same
    combo1_->addItems(aziende);
    const QString ultima = UltimaAzienda();
    int scelta = -1;
    for (int i = 0; i < combo1_->count(); ++i)
        if (combo1_->itemText(i) == ultima) scelta = i;
    combo1_->setCurrentIndex(scelta);
    if (scelta >= 0) Combo1_Click();
    else combo1_->setEditText(QString());
    combo1_->setFocus();
}

void SCELTA::riempiAnni(bool dopoScelta) {
    const QString azienda = combo1_->currentText();
    if (azienda.isEmpty()) return;
    combo2_->clear();
    QString codice;
    (void)Riportato(CercaAzienda(azienda, codice));
    QString avviso;
    const QStringList anni = codice.isEmpty() ? QStringList() : AnniAzienda(codice, &avviso);
    combo2_->addItems(anni);
    combo2_->setCurrentIndex(AnnoPreselezionato(anni, dopoScelta));
    if (combo2_->currentIndex() < 0) combo2_->setEditText(QString());
    if (!avviso.isEmpty()) SegnalaFileArchivi(avviso);
}

void SCELTA::Combo1_Click() { riempiAnni(true); }

void SCELTA::Combo1_LostFocus() {
    // The years are listed again, only the calendar year preselected.
    riempiAnni(false);
}

void SCELTA::Combo2_Click() {
    if (combo1_->currentText().isEmpty() || combo2_->currentText().isEmpty()) return;
    QString codice;
    ControllaStato(CercaAzienda(combo1_->currentText(), codice));
}

void SCELTA::Combo2_LostFocus() {
    if (combo1_->currentText().isEmpty() || combo2_->currentText().isEmpty()) return;
    QString codice;
    ControllaStato(CercaAzienda(combo1_->currentText(), codice));
}

void SCELTA::command1_Click() {
    DialoghiScelta& dialoghi = dialoghi_ ? *dialoghi_ : *this;
    switch (ConfermaScelta(combo1_->currentText(), combo2_->currentText(), dialoghi)) {
    case EsitoScelta::Fatta:
        chiusaDalProgramma_ = true;
        accept();
        break;
    case EsitoScelta::Terminata:
        chiusaDalProgramma_ = true;
        done(QDialog::Rejected);
        break;
    default: break;
    }
}

EsitoScelta ConfermaScelta(const QString& ragioneSociale, const QString& anno, DialoghiScelta& dialoghi) {
    const RisultatoScelta aperta = ApriScelta(ragioneSociale, anno);
    (void)Riportato(aperta.errore);  // nothing is held: the archives that opened stay open
    if (aperta.esito != EsitoScelta::Aperta) return aperta.esito;
    const QString password = PasswordAziendaScelta();
    if (!password.isEmpty() && !dialoghi.chiediPassword(password)) return EsitoScelta::Terminata;
    const RisultatoScelta completata = CompletaScelta(dialoghi);
    (void)Riportato(completata.errore);
    return completata.esito;
}

bool SCELTA::chiediPassword(const QString& memorizzata) {
    PASS finestra(memorizzata, this);
    PreparaFinestra(&finestra, {Posto::Centro});
    return finestra.exec() == QDialog::Accepted;
}

namespace {

// Centres a window about to be shown on the screen, frame included (that of the window it stands over, the
// frame its own will have), whatever the size and place of that window.
void centraSulloSchermo(QWidget& finestra) {
    const QWidget* sopra = finestra.parentWidget() ? finestra.parentWidget()->window() : nullptr;
    const QSize cornice = finestra.isVisible() && finestra.frameGeometry().size() != finestra.size()
                              ? finestra.frameGeometry().size() - finestra.size()
                          : sopra && sopra->isVisible() ? sopra->frameGeometry().size() - sopra->size()
                                                        : QSize();
    const QSize esterna = finestra.size() + cornice;
    const QRect schermo = kit::Schermo(&finestra);
    finestra.move(schermo.x() + std::max(0, schermo.width() - esterna.width()) / 2,
                  schermo.y() + std::max(0, schermo.height() - esterna.height()) / 2);
}

}  // namespace

void PreparaInformazione(QDialog& finestra, bool sfondo) {
    PreparaFinestra(&finestra, {Posto::Centro, sfondo});
    // Centred on the screen, not over the choice (smaller than these windows, it would put them at its corner).
    centraSulloSchermo(finestra);
}

void SCELTA::mostraSugger6() {
    SUGGER6 finestra(this);
    PreparaInformazione(finestra, true);
    finestra.exec();
}

void SCELTA::mostraInfo5() {
    INFO5 finestra(this);
    PreparaInformazione(finestra, false);
    finestra.exec();
}

void SCELTA::inizio(int totale) {
    label3_->show();
    barra_->setRange(0, totale > 0 ? totale : 0);
    barra_->setValue(0);
    barra_->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SCELTA::passo(int fatti) {
    if (barra_->maximum() > 0) barra_->setValue(qMin(fatti, barra_->maximum()));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SCELTA::fine() { barra_->hide(); }

bool SCELTA::eventFilter(QObject* oggetto, QEvent* evento) {
    // Enter takes what the field shows, a completion proposed included, and goes on to OK at once: the line
    // would otherwise spend the first Enter on taking the proposal (the whole text stands selected on entering).
    if (evento->type() == QEvent::KeyPress && (oggetto == combo1_ || oggetto == combo2_)) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) static_cast<QComboBox*>(oggetto)->lineEdit()->deselect();
    }
    return QDialog::eventFilter(oggetto, evento);
}

void SCELTA::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Centred on the screen at its final size, whatever the main window's size and place at that moment (at the
    // start the main window may not have reached its place yet).
    if (!e->spontaneous()) centraSulloSchermo(*this);
    // The choice waits for the keyboard: it takes the activation itself, since the window system does not give it
    // to a window shown while the splash was closing, and the keys would go nowhere until a click or Alt+Tab.
    activateWindow();
}

void SCELTA::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    if (e->spontaneous()) return;  // minimised, not closed
    // The window it was shown over takes the keyboard back.
    if (QWidget* sotto = parentWidget()) sotto->window()->activateWindow();
}

void SCELTA::closeEvent(QCloseEvent* e) {
    if (!chiusaDalProgramma_) {
        chiusaDalProgramma_ = true;
        TerminaSubito();
        done(QDialog::Rejected);
    }
    e->accept();
}

}  // namespace plimo
