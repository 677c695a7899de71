#include "journal/ui/MCMG.h"

#include "common/posting/codici_operazione.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/registro_finestre.h"

#include <QDialog>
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
    // The registration date is kept across registrations and when entered again; the document date starts
    // again from the year's mask at every entry, a date typed before included.
    dataRegistrazione()->impostaMantieneData(true);
    dataDocumento()->impostaMantieneData(false);
    connect(aggiungiPulsante(QStringLiteral("Nuovo &sottoc."), QStringLiteral("command3")), &QPushButton::clicked,
            this, [] { MostraFinestra(QStringLiteral("RPC")); });
}

MCMG2::MCMG2(QWidget* parent) : FinestraRegistrazione(Movimento(true), parent) {
    dataRegistrazione()->impostaControllo(CampoData::Controllo::Anno);
    // Both dates show the registration's own and keep them when entered again.
    for (CampoData* data : {dataRegistrazione(), dataDocumento()}) data->impostaMantieneData(true);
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
