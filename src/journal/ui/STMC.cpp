/*
 * Builds and runs two journal prints from one window: the value given to the constructor picks the
 * fields that are built, then the checks in stampa() and the report made by compila(). The
 * pointers of the print that was not chosen stay null, so code for one print must not touch the
 * fields of the other. Pressing OK starts stampa(), which validates the input, opens the journal
 * and hands over to esegui() of the base class. compila() takes its options from the fields
 * themselves, not from values saved by stampa().
 */
#include "journal/ui/STMC.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/azienda_in_uso.h"
#include "common/date.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"
#include "journal/giornale_aperto.h"
#include "journal/tipi_prima_nota.h"
#include "journal/stampa_prima_nota.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plimo {

STMC::STMC(Stampa stampa, QWidget* parent) : FinestraReport(parent), stampa_(stampa) {
    if (stampa_ == Stampa::PrimaNota) costruisciPrimaNota();
    else costruisciControllo();
}

void STMC::costruisciPrimaNota() {
    setWindowTitle(QStringLiteral("Stampa Prima Nota"));
    kit::Modulo modulo(this);
    text1_ = modulo.riga<CampoData>(QStringLiteral("Dalla data:"), QStringLiteral("Label1"), QStringLiteral("text1"));
    text2_ = modulo.riga<CampoData>(QStringLiteral("Alla data:"), QStringLiteral("Label2"), QStringLiteral("text2"));
    // The to-date is checked when the print starts, not on leaving it.
    text2_->impostaControllo(CampoData::Controllo::Nessuno);
    // Entered, each starts again from the year's mask; left empty, the from-date is today and the to-date the
    // from-date.
    text1_->impostaVuotaDiventaOggi();
    text2_->impostaVuotaDiventa([this] { return text1_->testo(); });
    // The buttons are added in table order because tipoScelto() uses the position of the checked
    // one as an index into the same table. Sorting or skipping entries here would make it return
    // the code of another kind.
    for (const TipoPrimaNota& t : TipiPrimaNota())
        opzioni_ << kit::Opzione(this, QString::fromUtf8(t.titolo), QLatin1String(t.opzione));
    opzioni_.front()->setChecked(true);
    modulo.rigaIntera(kit::Gruppo(this, opzioni_));
    anteprima_ = kit::Casella(this, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check2"));
    modulo.rigaIntera(anteprima_);
    auto pulsanti = kit::OkAnnulla(this);
    modulo.rigaIntera(pulsanti.riga);
    connect(pulsanti.ok, &QPushButton::clicked, this, &STMC::stampa);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
    text1_->installEventFilter(this);
    text2_->installEventFilter(this);
    kit::EscChiude(this, text1_);
}

void STMC::costruisciControllo() {
    setWindowTitle(QStringLiteral("Stampa controllo Prima Nota"));
    kit::Modulo modulo(this);
    numero_ = modulo.riga<QLineEdit>(QStringLiteral("Dal numero:"), QStringLiteral("Label1"), QStringLiteral("Text1"), 8);
    anteprima_ = kit::Casella(this, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check1"));
    modulo.rigaIntera(anteprima_);
    auto pulsanti = kit::OkAnnulla(this);
    modulo.rigaIntera(pulsanti.riga);
    connect(pulsanti.ok, &QPushButton::clicked, this, &STMC::stampa);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
    numero_->installEventFilter(this);
}

// Key presses in the to-date and in the line number are decided by kit::NonCifraBattuta alone:
// when it returns true the key is dropped before the field sees it. The field that was not built
// is null and so never equals the object received.
bool STMC::eventFilter(QObject* oggetto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (oggetto == text2_ || oggetto == numero_) return kit::NonCifraBattuta(k);
    }
    return FinestraReport::eventFilter(oggetto, evento);
}

QString STMC::tipoScelto() const {
    // A negative result, with no button checked, gives an empty code instead of an index outside
    // the table.
    const int scelta = kit::Scelta(opzioni_);
    return scelta < 0 ? QString() : QString::fromLatin1(TipiPrimaNota()[scelta].codice);
}

void STMC::stampa() {
    if (stampa_ == Stampa::PrimaNota) {
        // The from-date is filled before the to-date, which copies its text when left empty: with
        // both empty, both end up as today. In the other order the to-date would copy a from-date
        // still blank.
        text1_->riempiSeVuota();
        if (!text1_->controlla()) {
            text1_->setFocus();
            return;
        }
        text2_->riempiSeVuota();
        // The check is given a local copy, so the text in the field is not altered through it.
        QString alla = text2_->testo();
        if (!ControllaData(alla)) {
            text2_->setFocus();
            return;
        }
        // The order of the two dates is compared last, once each has passed its own check.
        if (!FineNonPrimaDellInizio(text1_, text2_)) return;
    }
    // The journal is opened before the print's read transaction begins.
    (void)Riportato(ConGiornaleAperto([this] {
        // The lambda returns an empty error whatever esegui() does, so an error reported here
        // comes from ConGiornaleAperto itself.
        esegui(anteprima_->isChecked() ? Destinazione::Anteprima : Destinazione::Stampante);
        return ErroreArchivio{};
    }));
}

EsitoReport STMC::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    const DatiSessione& s = datiSessione();
    const QString azienda = AziendaInUso().ragioneSociale;
    // This branch must return before the date fields are read, since they are null in the control
    // print. The line number is passed on as typed, even when empty.
    if (stampa_ == Stampa::Controllo) {
        OpzioniControlloPrimaNota o;
        o.dalNumero = numero_->text();
        o.data = s.dataOdierna;
        o.azienda = azienda;
        return CompilaControlloPrimaNota(doc, o, progresso);
    }
    OpzioniStampaPrimaNota o;
    o.dalla = text1_->chiave();
    o.alla = text2_->chiave();
    o.tipo = tipoScelto();
    o.data = s.dataOdierna;
    o.azienda = azienda;
    return CompilaStampaPrimaNota(doc, o, progresso);
}

}  // namespace plimo
