#include "journal/ui/VERPN.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/finestra_report.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/registro_finestre.h"
#include "journal/verifica_prima_nota.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace plimo {

namespace {
constexpr int IntervalloEventi = 50;  // milliseconds between two repaints of the labels and the bar
}  // namespace

VERPN::VERPN(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Verifica prima nota"));
    kit::Modulo modulo(this);
    modulo.rigaIntera(kit::Etichetta(this, QStringLiteral("Lettura dati"), QStringLiteral("Label2")));
    Label1 = kit::Etichetta(this, QString(), QStringLiteral("Label1"));
    Label1->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")));
    modulo.riga(kit::Etichetta(this, QStringLiteral("Data"), QStringLiteral("Label3")), Label1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    modulo.rigaIntera(ProgressBar1);
    auto pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    modulo.rigaIntera(pulsanti.riga);
    connect(command1, &QPushButton::clicked, this, &VERPN::verifica);
    connect(Command2, &QPushButton::clicked, this, [this] { ChiudiFinestra(this); });
}

void VERPN::verifica() {
    command1->setEnabled(false);
    Command2->setEnabled(false);
    EsitoVerificaPrimaNota esito;
    {
        PuntatoreAttesa attesa;
        if (const int massimo = MassimoAvanzamentoVerifica(); massimo > 0) ProgressBar1->setRange(0, massimo);
        QElapsedTimer orologio;  // started at the first repaint: the first line shows at once
        // The date and the bar follow every line; the screen is repainted now and then, and at each message.
        esito = VerificaPrimaNota(
            [&](int numero, const QString& data) {
                if (Label1->text() != data) Label1->setText(data);
                if (numero >= ProgressBar1->minimum() && numero <= ProgressBar1->maximum()) ProgressBar1->setValue(numero);
                if (orologio.isValid() && orologio.elapsed() < IntervalloEventi) return;
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                orologio.start();
            },
            [](const SbilancioGiorno& s) {
                servizi().beep();
                Messaggio(TestoSbilancio(s), 48, QStringLiteral("ATTENZIONE"));
            });
    }
    // A check that could not read the whole journal is not a check done.
    if (!Riportato(esito.errore)) Messaggio(QStringLiteral("Operazione effettuata"), 64, QString());
    ChiudiFinestra(this);
}

}  // namespace plimo
