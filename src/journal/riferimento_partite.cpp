#include "journal/riferimento_partite.h"

#include "archive/numeri_archivio.h"
#include "journal/giornale_aperto.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/conti/regole_conti.h"
#include "ledger/righe_prima_nota.h"

#include <optional>

namespace plimo {

namespace {

constexpr int PosParte = 297;
constexpr int PosElenco = 298;
constexpr int PosRiscrivi = 299;
constexpr int PosLeggi = 300;

QString testoRiga(const RecMC& r) {
    return InColonna(NumeroDocumentoMostrato(r), 17) + u' ' + DataMostrata(r.dataDocumento) + u' ' +
                    r.descrizione.leftJustified(36, u' ') + ImportoInColonna(r.importoDare, 14) +
                    ImportoInColonna(r.importoAvere, 14);
}

// Rewrites the reference of the lines `righe` in one transaction: `nuovo` gives the new reference of a line
// (and may read the first one's). Failures are reported once the transaction is gone.
template <class F>
int riscrivi(const QStringList& righe, F&& nuovo) {
    return ConGiornaleAperto([&] {
        auto& mc = sessione().mc;
        int s = 0;
        int operazioneFallita = operazione::Lettura;
        int posizione = PosLeggi;
        {
            Transazione t;
            s = t.stato();
            for (const QString& nome : righe) {
                if (s != 0) break;
                s = mc.trova(ChiaveNome, nome);
                if (s == stato::NonTrovato) {  // gone meanwhile
                    s = 0;
                    continue;
                }
                if (s != 0) break;
                mc.r2 = mc.r;
                mc.r2.riferimentoPartita = nuovo(mc.r);
                s = mc.put(nome, PutRiscrivi);
                if (s != 0) {
                    operazioneFallita = operazione::Registrazione;
                    posizione = PosRiscrivi;
                }
            }
            if (s == 0) {
                s = t.commit();
                operazioneFallita = operazione::Registrazione;
                posizione = PosRiscrivi;
            }
        }
        if (s != 0) {
            statoArchivio() = s;
            ControllaStato(operazioneFallita, ArchivioMC, posizione);
        }
        return s;
    });
}

}  // namespace

int TrovaParteRiferimento(const QString& descrizione, QString& conto) {
    conto.clear();
    auto& pc = sessione().pc;
    switch (pc.cerca(RecPC::ChiaveDescrizione, descrizione)) {
    case Lettura::Errore: {
        const int s = statoArchivio();
        ControllaStato(operazione::Lettura, ArchivioPC, PosParte);
        return s;
    }
    case Lettura::Assente: return stato::NonTrovato;
    case Lettura::Trovato: break;
    }
    const QString& tipo = pc.r.tipoConto;
    if (tipo != TipoConto::Cliente && tipo != TipoConto::Fornitore && tipo != TipoConto::Agente)
        return stato::NonTrovato;
    conto = pc.nome;
    return 0;
}

int ElencoPartite(const QString& conto, QList<RigaElencoGiornale>& righe) {
    righe.clear();
    if (conto.isEmpty()) return 0;
    return ConGiornaleAperto([&] {
        auto& mc = sessione().mc;
        std::optional<QString> precedente;
        int s = 0;
        {
            TransazioneLettura lettura;
            s = lettura.stato();
            if (s == 0)
                s = mc.scorriDa(RecMC::ChiaveRiferimentoPartita, conto, [&](const RecMC& r) {
                    if (!r.riferimentoPartita.startsWith(conto, Qt::CaseInsensitive)) return false;
                    if (r.conto != conto) return true;
                    if (precedente != r.riferimentoPartita) {
                        righe.push_back({QStringLiteral(" "), QString()});
                        precedente = r.riferimentoPartita;
                    }
                    righe.push_back({testoRiga(r), mc.nome});
                    return true;
                });
        }
        if (s != 0) {
            righe.clear();
            statoArchivio() = s;
            ControllaStato(operazione::Lettura, ArchivioMC, PosElenco);
        }
        return s;
    });
}

int RaggruppaPartite(const QStringList& righe) {
    std::optional<QString> riferimento;
    return riscrivi(righe, [&](const RecMC& r) {
        if (!riferimento) riferimento = r.riferimentoPartita;
        return *riferimento;
    });
}

int EliminaRiferimenti(const QStringList& righe) {
    return riscrivi(righe, [](const RecMC&) { return QString(); });
}

}  // namespace plimo
