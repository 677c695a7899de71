#include "journal/ui/MCMG.h"

#include "common/posting/codici_operazione.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/registro_finestre.h"

#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

DescrizioneRegistrazione Movimento(bool revisione) {
    DescrizioneRegistrazione d;
    d.nome = revisione ? QStringLiteral("MCMG2") : QStringLiteral("MCMG");
    d.titolo = revisione ? QStringLiteral("Revisione movimento generico")
                         : QStringLiteral("Registrazione movimento generico");
    d.tipoOperazione = QString(codice_operazione::MovimentoGenerico);
    d.colonne = {{TipoColonna::Conto, QStringLiteral("conto"),
                  revisione ? QStringLiteral("Conto") : QStringLiteral("Sottoconto"), 30},
                 {TipoColonna::Testo, QStringLiteral("agg"), QStringLiteral("Descr.aggiunt."), 10},
                 {TipoColonna::Dare, QStringLiteral("dare"), QStringLiteral("Dare")},
                 {TipoColonna::Avere, QStringLiteral("avere"), QStringLiteral("Avere")}};
    d.memorizzaDescrizione = !revisione;
    // A revision saves a registration dated before its document; the entry refuses it.
    d.dataNonPrimaDelDocumento = !revisione;
    // An entry saved with no line writes nothing and is cleared for the next one.
    d.senzaRigheAzzera = !revisione;
    return d;
}

}  // namespace

MCMG::MCMG(QWidget* parent) : FinestraRegistrazione(Movimento(false), parent) {
    // Only dates of the working year: a line of another year would stay outside every journal print.
    dataRegistrazione()->impostaControllo(CampoData::Controllo::Anno);
    connect(aggiungiPulsante(QStringLiteral("Nuovo &sottoc."), QStringLiteral("command3")), &QPushButton::clicked,
            this, [] { MostraFinestra(QStringLiteral("RPC")); });
}

bool MCMG::eventFilter(QObject* oggetto, QEvent* evento) {
    // The document date starts again from the empty mask every time the user enters it (not when the focus comes
    // back from a popup or another window).
    if (oggetto == dataDocumento() && evento->type() == QEvent::FocusIn && kit::CambioDiFuocoVero(evento))
        dataDocumento()->azzera();
    return FinestraRegistrazione::eventFilter(oggetto, evento);
}

MCMG2::MCMG2(QWidget* parent) : FinestraRegistrazione(Movimento(true), parent) {
    dataRegistrazione()->impostaControllo(CampoData::Controllo::Anno);
    descrizioneMovimento()->impostaCompletamento({});
}

bool RevisioneMovimentoGenerico(const QString& numeroRegistrazione) {
    QDialog dialogo;
    auto* finestra = new MCMG2(&dialogo);
    if (!finestra->apriRevisione(numeroRegistrazione)) return false;
    auto* layout = new QVBoxLayout(&dialogo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(finestra);
    dialogo.setWindowTitle(finestra->windowTitle());
    PreparaFinestra(&dialogo, RegistroFinestre::istanza().regola(QStringLiteral("MCMG2")));
    dialogo.exec();
    return true;
}

}  // namespace plimo
