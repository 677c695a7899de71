/*
 * Builds a form for numbering blank sheets and turns it into a printed report. The constructor
 * lays out four heading lines, four numeric fields and a check box, and `dati` copies them as they
 * stand into a `DatiNumeraz`. `stampa` works on one such copy: it is checked first, then compiled
 * into a `DocumentoReport` together with the accounting year of the session, and finally handed
 * over for printing.
 */
#include "shell/ui/numeraz_finestra.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "common/report/documento_report.h"
#include "base/servizi.h"
#include "common/ui/antep.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/registro_finestre.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

NUMERAZ::NUMERAZ(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NUMERAZ"));
    setWindowTitle(QStringLiteral("Intestazione e numerazione fogli"));

    auto* colonna = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    colonna->addLayout(griglia);
    kit::Modulo modulo(this, griglia);
    const char* const etichette[] = {"1° riga", "2° riga", "3° riga", "4° riga"};
    for (int i = 0; i < 4; ++i) {
        righe_[i] = modulo.riga(QString::fromUtf8(etichette[i]), QStringLiteral("Label1(%1)").arg(i),
                                QStringLiteral("text%1").arg(i + 1));
        kit::LarghezzaCaratteri(righe_[i], 50);
    }
    // Each row pairs a member with its object name and caption. The member is held by address, so
    // the loop below can create the field and store it in the right pointer.
    struct Numero {
        CampoNumero** campo;
        const char* nome;
        const char* etichetta;
    };
    const Numero numeri[] = {
        {&text10_, "text10", "Numero iniziale:"},
        {&text11_, "text11", "Numero finale:"},
        {&text20_, "text20", "Stampa numerazione alla colonna numero:"},
        {&text21_, "text21", "Salto righe prima della stampa della 1° riga:"},
    };
    // The heading lines took Label1(0) to Label1(3), so the captions of the numeric fields go on
    // from Label1(4) to Label1(7), in the order of the table.
    int indice = 4;
    for (const Numero& n : numeri) {
        *n.campo = new CampoNumero(this, 6);
        (*n.campo)->setObjectName(QString::fromLatin1(n.nome));
        kit::LarghezzaCaratteri(*n.campo, 8);
        modulo.riga(kit::Etichetta(this, QString::fromUtf8(n.etichetta), QStringLiteral("Label1(%1)").arg(indice++)),
                    *n.campo);
    }
    // The caption takes the accounting year at the moment the window is built; `stampa` reads the
    // year again when it prints.
    check1_ = kit::Casella(this, CaptionAnnoNumero(datiSessione().annoContabile), QStringLiteral("Check1"));
    modulo.rigaIntera(check1_);

    const kit::Pulsanti pulsanti = kit::OkAnnulla(this);
    connect(pulsanti.ok, &QPushButton::clicked, this, &NUMERAZ::stampa);
    connect(pulsanti.annulla, &QPushButton::clicked, this, [this] { ChiudiFinestra(this); });
    colonna->addLayout(pulsanti.riga);
}

// Copies the controls without judging them: wrong or contradictory values pass through here and
// are left to `ControllaNumeraz`.
DatiNumeraz NUMERAZ::dati() const {
    DatiNumeraz d;
    for (int i = 0; i < 4; ++i) d.righe[i] = righe_[i]->text();
    d.numeroIniziale = text10_->valore();
    d.numeroFinale = text11_->valore();
    d.colonna = text20_->valore();
    d.righeVuote = text21_->valore();
    d.conAnno = check1_->isChecked();
    return d;
}

void NUMERAZ::stampa() {
    const DatiNumeraz d = dati();
    // An empty text means that the data can be printed. Otherwise the text is the message to show,
    // and the window stays open with what was typed.
    const QString errore = ControllaNumeraz(d);
    if (!errore.isEmpty()) {
        servizi().beep();
        Messaggio(errore, 48, QString());
        return;
    }
    servizi().puntatoreAttesa(true);
    DocumentoReport doc;
    CompilaNumeraz(doc, d, datiSessione().annoContabile);
    // The wait pointer covers only the compiling of the pages and is put back before the document
    // goes to print.
    servizi().puntatoreAttesa(false);
    ConcludiReport(doc, false);
}

}  // namespace plimo
