#include "parties/stampa_parti.h"

#include "common/conti/piano_conti.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/foglio/foglio_dati.h"
#include "common/report/documento_report.h"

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

// The final balance of a party read by PartiDaStampare, which refused one that does not convert.
Importo saldoLetto(const RecPC& r) { return Importo::daEuro(r.saldoFinale).value_or(Importo{}); }

}  // namespace

const std::array<ColonnaStampa, NumeroColonne>& ColonneStampa() { return colonne; }

int LarghezzaScelta(const SceltaColonne& scelta) {
    int totale = 0;
    for (int i = 0; i < NumeroColonne; ++i)
        if (scelta[i]) totale += colonne[i].contata;
    return totale;
}

EsitoReport PartiDaStampare(const TipoParte& tipo, bool soloConSaldo, std::vector<RecPC>& parti,
                            const ProgressoReport& progresso) {
    parti.clear();
    const QString lettera = Lettera(tipo);
    qint64 lette = 0;
    bool annullato = false;
    ErroreArchivio importo;
    const ErroreArchivio e = sessione().pc.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& r) {
        if (r.tipoConto == lettera && (!soloConSaldo || r.saldoFinale != 0)) {
            Importo letto;
            if ((importo = Importo::daArchivio<RecPC>(r.saldoFinale, letto))) return false;
            parti.push_back(r);
        }
        annullato = !Prosegui(progresso, ++lette);
        return !annullato;
    });
    if (e) return EsitoReport::fallito(e);
    if (importo) return EsitoReport::fallito(importo);
    if (annullato) return EsitoReport::annullato();
    return EsitoReport::pronto();
}

QList<QStringList> PagineStampaParti(const TipoParte& tipo, const OpzioniStampaParti& o,
                                     const std::vector<RecPC>& parti) {
    const int l = std::max(LarghezzaScelta(o.colonne), 70);
    const int impostate = o.righePerPagina > 0 ? o.righePerPagina : sessione().stampa.righePerPagina;
    const int righePerPagina = impostate > 0 ? impostate : 65;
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
                testo += saldo(r ? saldoLetto(*r) : totale);
            else
                testo += (r ? r->*colonne[i].campo : QString()).leftJustified(colonne[i].stampata);
        }
        return testo;
    };

    nuovaPagina();
    int contatore = 5;
    Importo totale;
    for (const RecPC& r : parti) {
        totale = totale.piu(saldoLetto(r)).value_or(totale);
        pagine.last() << rigaValori(&r, totale);
        if (++contatore > righePerPagina) {
            pagine.last() << riga;
            nuovaPagina();
            contatore = 5;
        }
    }
    pagine.last() << riga << rigaValori(nullptr, totale);
    return pagine;
}

void CompilaStampaParti(DocumentoReport& doc, const TipoParte& tipo, const OpzioniStampaParti& o,
                        const std::vector<RecPC>& parti) {
    PreparaReport(doc);
    const QList<QStringList> pagine = PagineStampaParti(tipo, o, parti);
    for (qsizetype p = 0; p < pagine.size(); ++p) {
        if (p > 0) doc.nuovaPagina();
        for (const QString& riga : pagine[p]) doc.riga(riga);
    }
    doc.fineDocumento();
}

void ScriviFoglioParti(FoglioDati& foglio, const SceltaColonne& scelta, const std::vector<RecPC>& parti) {
    int c = 0;
    for (int i = 0; i < NumeroColonne; ++i)
        if (scelta[i]) foglio.impostaTesto(2, ++c, QString::fromUtf8(colonne[i].intestazioneFoglio));
    const int ultimaColonna = c;
    int r = 2;
    for (const RecPC& p : parti) {
        ++r;
        c = 0;
        for (int i = 0; i < NumeroColonne; ++i) {
            if (!scelta[i]) continue;
            ++c;
            if (colonne[i].campo)
                foglio.impostaTesto(r, c, p.*colonne[i].campo);
            else
                foglio.impostaNumero(r, c, p.saldoFinale);
        }
    }
    foglio.selezionaIntervallo(3, 1, r + 1, ultimaColonna + 1);
    foglio.impostaFormatoNumeroSelezione(QStringLiteral("#.##0,00"));
    foglio.adattaLarghezzaColonne(1, 1, r, ultimaColonna, true);
}

}  // namespace plimo
