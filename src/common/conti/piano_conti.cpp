#include "common/conti/piano_conti.h"

#include "archive/numeri_archivio.h"
#include "common/importo.h"

#include "archive/rapporto_errori.h"
#include "archive/sessione.h"

namespace plimo {

TipoConto TipoDelLivello(Livello livello) {
    switch (livello) {
    case Livello::Mastro: return TipoConto::Mastro;
    case Livello::Conto: return TipoConto::Conto;
    case Livello::Sottoconto: break;
    }
    return TipoConto::Sottoconto;
}

QString RaddoppiaE(const QString& testo) {
    QString r = testo;
    return r.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString TogliRaddoppio(const QString& testo) {
    QString r = testo;
    return r.replace(QLatin1String("&&"), QLatin1String("&"));
}

QString FormatoImporto(double importo) {
    const auto letto = Importo::daEuro(importo);
    return letto ? letto->testo() : QStringLiteral("**************");
}

QStringList DescrizioniDelTipo(TipoConto tipo, int posizione) {
    QStringList elenco;
    const int s = sessione().pc.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& r) {
        if (r.tipoConto == tipo) elenco << r.descrizione;
        return true;
    });
    if (s != stato::Ok) ControllaStato(operazione::Lettura, ArchivioPC, posizione);
    return elenco;
}

Lettura LeggiVocePerDescrizione(const QString& descrizione, int posizione) {
    const Lettura l = sessione().pc.cerca(RecPC::ChiaveDescrizione, descrizione);
    if (l == Lettura::Errore) ControllaStato(operazione::Lettura, ArchivioPC, posizione);
    return l;
}

}  // namespace plimo
