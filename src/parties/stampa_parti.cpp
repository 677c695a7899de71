#include "parties/stampa_parti.h"

#include "accounts/piano_conti.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"

namespace plimo {

namespace {

const std::array<ColonnaStampa, NumeroColonne> colonne = {{
    {"Ragione sociale", "Ragione sociale", "Ragione sociale", 31, 31, &RecPC::descrizione},
    {"2° rigo ragione sociale", "", "", 31, 31, &RecPC::ragioneSociale2},
    {"Indirizzo", "Indirizzo", "Indirizzo", 31, 31, &RecPC::indirizzo},
    {"CAP", "CAP", "CAP", 6, 6, &RecPC::cap},
    {"Città", "Città", "Città", 26, 26, &RecPC::citta},
    {"Provincia", "", "Prov.", 3, 3, &RecPC::provincia},
    {"Partita iva", "P. iva", "P. iva", 12, 12, &RecPC::partitaIva},
    {"Codice fiscale", "Codice fiscale", "Codice fiscale", 17, 17, &RecPC::codiceFiscale},
    {"Telefono", "Telefono", "Telefono", 25, 25, &RecPC::telefono},
    {"Fax", "Fax", "Fax", 25, 25, &RecPC::fax},
    {"Cellulare", "Cellulare", "Cellulare", 25, 25, &RecPC::cellulare},
    {"e-mail", "e-mail", "e-mail", 25, 25, &RecPC::email},
    {"Condizioni pagamento", "Pagamento", "Pagamento", 31, 31, &RecPC::condizionePagamento},
    {"Saldo contabile", "          Saldo", "Saldo", 14, 16, nullptr},
}};

// A balance right-aligned to end at the fifteenth character of its column, then one blank.
QString saldo(Importo importo) { return importo.testo().rightJustified(15) + u' '; }

}  // namespace

const std::array<ColonnaStampa, NumeroColonne>& ColonneStampa() { return colonne; }

int LarghezzaScelta(const SceltaColonne& scelta) {
    int totale = 0;
    for (int i = 0; i < NumeroColonne; ++i)
        if (scelta[i]) totale += colonne[i].contata;
    return totale;
}

std::optional<std::vector<RecPC>> PartiDaStampare(const TipoParte& tipo, bool soloConSaldo) {
    std::vector<RecPC> parti;
    auto& pc = sessione().pc;
    const QString lettera = Lettera(tipo);
    const int s = pc.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& r) {
        if (r.tipoConto == lettera && (!soloConSaldo || r.saldoFinale != 0)) parti.push_back(r);
        return true;
    });
    if (s != stato::Ok) {
        ControllaStato(operazione::Lettura, ArchivioPianoConti, 1162);
        return std::nullopt;
    }
    return parti;
}

QList<QStringList> PagineStampaParti(const TipoParte& tipo, const OpzioniStampaParti& o,
                                     const std::vector<RecPC>& parti) {
    const int l = std::max(LarghezzaScelta(o.colonne), 70);
    const QString riga(l, QChar(0x00AF));
    QString intestazioni;
    for (int i = 0; i < NumeroColonne; ++i)
        if (o.colonne[i])
            intestazioni += QString::fromUtf8(colonne[i].intestazione).leftJustified(colonne[i].stampata);

    QList<QStringList> pagine;
    auto nuovaPagina = [&] {
        const int n = static_cast<int>(pagine.size()) + 1;
        pagine.append({riga,
                       QStringLiteral("Data: ") + o.data + QString(n == 1 ? 18 : 20, u' ') +
                           QLatin1String(tipo.testataStampa) + QString(std::max(l - 56, 0), u' ') +
                           QStringLiteral("Pag. ") + QString::number(n),
                       o.azienda, riga, intestazioni});
    };
    auto rigaValori = [&](const RecPC* r, Importo totale) {
        QString testo;
        for (int i = 0; i < NumeroColonne; ++i) {
            if (!o.colonne[i]) continue;
            if (!colonne[i].campo)
                testo += saldo(r ? Importo::daEuro(r->saldoFinale).value_or(Importo{}) : totale);
            else
                testo += (r ? r->*colonne[i].campo : QString()).leftJustified(colonne[i].stampata);
        }
        return testo;
    };

    nuovaPagina();
    int contatore = 5;
    Importo totale;
    for (const RecPC& r : parti) {
        totale = totale.piu(Importo::daEuro(r.saldoFinale).value_or(Importo{})).value_or(totale);
        pagine.last() << rigaValori(&r, totale);
        if (++contatore > o.righePerPagina) {
            pagine.last() << riga;
            nuovaPagina();
            contatore = 5;
        }
    }
    pagine.last() << riga << rigaValori(nullptr, totale);
    return pagine;
}

}  // namespace plimo
