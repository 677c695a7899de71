#include "accounts/visualizzazione_conto.h"

#include "common/conti/piano_conti.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/servizi.h"

namespace plimo {

namespace {

QString descrizioneDi(const QString& numero, int posizione) {
    auto& pc = sessione().pc;
    if (pc.trova(ChiaveNome, numero) == stato::Ok) return pc.r.descrizione;
    ControllaStato(operazione::Lettura, ArchivioPC, posizione);
    return {};
}

}  // namespace

VistaVoce LeggiVistaVoce(const QString& descrizione) {
    VistaVoce v;
    if (descrizione.isEmpty()) return v;
    auto& pc = sessione().pc;
    switch (pc.cerca(RecPC::ChiaveDescrizione, descrizione)) {
    case Lettura::Trovato: break;
    case Lettura::Assente: servizi().beep(); return v;
    case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioPC, 196); return v;
    }
    const RecPC voce = pc.r;
    v.trovata = true;
    v.saldoIniziale = FormatoImporto(voce.saldoIniziale);
    v.progressivoDare = FormatoImporto(voce.progressivoDare);
    v.progressivoAvere = FormatoImporto(voce.progressivoAvere);
    v.saldoFinale = FormatoImporto(voce.saldoFinale);
    if (voce.tipoConto == TipoConto::Mastro) {
        if (voce.natura == NaturaConto::Patrimoniale) v.mastro = QStringLiteral("patrimoniale");
        else if (voce.natura == NaturaConto::Economico) v.mastro = QStringLiteral("economico");
    } else if (voce.tipoConto == TipoConto::Conto) {
        v.mastro = descrizioneDi(voce.codiceMastro, 196);
    } else {
        v.mastro = descrizioneDi(voce.codiceMastro, 197);
        v.conto = descrizioneDi(voce.codiceConto, 198);
        v.rigaConto = true;
    }
    return v;
}

}  // namespace plimo
