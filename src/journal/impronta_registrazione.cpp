#include "journal/impronta_registrazione.h"

#include "archive/apertura_archivi.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/posting/archivi_in_uso.h"

namespace plimo {

namespace {
constexpr int PosImpronta = 3203;
}  // namespace

int ImprontaRegistrazione(const QString& numeroRegistrazione, QString& impronta) {
    impronta.clear();
    auto& mc = sessione().mc;
    const int s = mc.scorriDa(8, numeroRegistrazione, [&](const RecMC& r) {
        if (r.numeroRegistrazione != numeroRegistrazione) return false;
        impronta += QStringList{mc.nome, r.dataRegistrazione, r.numeroDocumento, r.dataDocumento, r.protocollo,
                                r.conto, QString::number(r.importoDare, 'g', 17),
                                QString::number(r.importoAvere, 'g', 17), r.descrizione, r.riferimentoPartita,
                                r.tipoOperazione, r.registroIva}
                        .join(u'\x1f') +
                    u'\n';
        return true;
    });
    if (s != 0) ControllaStato(operazione::Lettura, ArchivioMC, PosImpronta);
    return s;
}

bool RegistrazioneInvariata(const QString& numeroRegistrazione, const QString& impronta) {
    ArchiviInUso archivi;
    if (archivi.usa(sessione().mc, ApriMC, ChiudiMC) != 0) return false;
    QString ora;
    if (ImprontaRegistrazione(numeroRegistrazione, ora) != 0) return false;
    if (ora == impronta) return true;
    servizi().beep();
    Messaggio(QStringLiteral("La registrazione è stata modificata o eliminata da un'altra postazione: "
                             "chiudere la revisione e riaprirla dalla prima nota"),
              48, QStringLiteral("Errore"));
    return false;
}

}  // namespace plimo
