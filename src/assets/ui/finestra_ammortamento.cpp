/*
 * Builds one window for two opposite operations, running the yearly depreciation or cancelling it,
 * with a flag fixed at construction choosing titles, questions and the work requested. Year,
 * category and class are read from the fields at each click, so the preview and the run each use
 * what is typed at that moment. Both go through the same year check first. The preview only fills
 * the list, and the run does not require it.
 */
#include "assets/ui/finestra_ammortamento.h"

#include "base/dati_sessione.h"
#include "assets/ammortamento.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/finestra_report.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/tasti.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>

namespace plimo {

FinestraAmmortamento::FinestraAmmortamento(bool annullamento, QWidget* parent)
    : QWidget(parent), annullamento_(annullamento) {
    setObjectName(annullamento ? QStringLiteral("ANNAMM") : QStringLiteral("AMMBENE"));
    setWindowTitle(annullamento ? QStringLiteral("Annullamento ammortamento beni ammortizzabili")
                                : QStringLiteral("Ammortamento beni ammortizzabili"));
    kit::Modulo modulo(this);
    text1 = modulo.riga(QStringLiteral("Anno"), QStringLiteral("Label1"), QStringLiteral("text1"), 4);
    // The validator still lets the field be empty and accepts any number up to 9999, so annoValido
    // has to check again before the year is used.
    text1->setValidator(new QIntValidator(0, 9999, text1));
    text1->setText(QString::number(datiSessione().annoContabile.toInt()));
    // The year is a proposal: typing replaces it.
    kit::SelezionaEntrando(text1);
    text2 = modulo.riga(QStringLiteral("Categoria"), QStringLiteral("Label2"), QStringLiteral("text2"), 30);
    text3 = modulo.riga(QStringLiteral("Classe"), QStringLiteral("Label3"), QStringLiteral("text3"), 30);
    auto* titolo = kit::Etichetta(this, QStringLiteral("Bene ammortizzabile                   Importo"),
                                  QStringLiteral("Label4"));
    // The caption places its second heading with a run of spaces, which needs a fixed-pitch font
    // and plain text, since rich text would collapse them.
    titolo->setFont(QFont(QStringLiteral("Courier New")));
    titolo->setTextFormat(Qt::PlainText);
    modulo.rigaIntera(titolo);
    List1 = kit::ListaRighe(this, QStringLiteral("List1"));
    kit::ColonnaPer(List1, 0, QString(45, u'0'));  // its lines show whole
    modulo.rigaIntera(List1);
    auto* command2 = kit::Pulsante(this, QStringLiteral("&Registra"), QStringLiteral("command2"));
    auto* command3 = kit::Pulsante(this, QStringLiteral("&Visualizza"), QStringLiteral("command3"));
    auto* command1 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("command1"));
    modulo.rigaIntera(kit::PulsantiADestra({command2, command3, command1}));
    connect(command2, &QPushButton::clicked, this, &FinestraAmmortamento::registra);
    connect(command3, &QPushButton::clicked, this, &FinestraAmmortamento::visualizza);
    connect(command1, &QPushButton::clicked, this, &QWidget::close);
}

// Hands the year back through `anno`, which is written even when the year is then refused: callers
// may use it only after true. An empty field returns false silently, while a refused year beeps
// and takes the focus back.
bool FinestraAmmortamento::annoValido(int& anno) {
    if (text1->text().isEmpty()) return false;
    anno = text1->text().toInt();
    if (!AnnoAmmortamentoValido(anno)) {
        servizi().beep();
        text1->setFocus();
        return false;
    }
    return true;
}

void FinestraAmmortamento::visualizza() {
    // Cleared before any check, so a refused year or a failed read leaves an empty list, never
    // rows of an earlier request.
    List1->clear();
    int anno = 0;
    if (!annoValido(anno)) return;
    PuntatoreAttesa attesa;
    std::vector<RigaAmmortamento> righe;
    if (Riportato(RigheAmmortamento({anno, text2->text(), text3->text(), annullamento_}, righe))) return;
    List1->setUpdatesEnabled(false);
    for (const RigaAmmortamento& r : righe) List1->addItem(LineaAmmortamento(r));
    List1->setUpdatesEnabled(true);
}

void FinestraAmmortamento::registra() {
    int anno = 0;
    if (!annoValido(anno)) return;
    const auto chiedi = [](const QString& testo, const QString& titolo) {
        return Messaggio(testo, tipo_messaggio::DomandaSiNoPredefinitoNo, titolo) == risposta::Si;
    };
    // Depreciation asks once, cancellation twice; a No to the first question skips the second.
    if (!annullamento_) {
        if (!chiedi(QStringLiteral("Viene effettuato l'ammortamento dei beni per l'anno indicato. Confermare "
                                   "l'operazione?"),
                    QString()))
            return;
    } else if (!chiedi(QStringLiteral("Viene effettuato l'annullamento dell'ammortamento registrato dei beni per "
                                      "l'anno indicato. Confermare l'operazione?"),
                       QStringLiteral("Attenzione")) ||
               !chiedi(QStringLiteral("Riconfermare l'operazione?"), QStringLiteral("Attenzione"))) {
        return;
    }
    PuntatoreAttesa attesa;
    // The null label leaves out the cancel button, and the 0 to 0 range shows a busy bar until the
    // first progress call brings the total.
    QProgressDialog avanzamento(windowTitle(), QString(), 0, 0, this);
    avanzamento.setMinimumDuration(FinestraReport::attesaAvanzamento());
    // Window modality keeps a second click from starting another run, and makes setValue process
    // events so that the bar repaints.
    avanzamento.setWindowModality(Qt::WindowModal);
    int fatte = 0;
    const ErroreArchivio esito = EseguiRiprovando([&] {
        return EseguiAmmortamento({anno, text2->text(), text3->text(), annullamento_}, fatte, [&](int n, int totale) {
            // The maximum goes first because a value outside the range is not shown: with 40 in
            // total, 1 would not fit the initial range of 0 to 0.
            avanzamento.setMaximum(totale);
            avanzamento.setValue(n);
        });
    });
    // A failure was rolled back: reported, the window stays with what was typed.
    if (!Riportato(esito)) close();
}

}  // namespace plimo
