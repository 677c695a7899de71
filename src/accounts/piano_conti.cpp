#include "accounts/piano_conti.h"

#include "common/importo.h"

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

QStringList DescrizioniDelTipo(TipoConto tipo) {
    auto& pc = sessione().pc;
    QStringList elenco;
    pc.inizio(1);
    while (pc.successivo(1) == 0)
        if (pc.r.tipoConto == tipo) elenco << pc.r.descrizione;
    return elenco;
}

int LeggiVocePerDescrizione(const QString& descrizione) { return sessione().pc.trova(1, descrizione); }

}  // namespace plimo
