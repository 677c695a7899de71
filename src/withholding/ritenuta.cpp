#include "withholding/ritenuta.h"

#include "common/conti/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/conti/regole_conti.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/esito.h"

#include <cmath>

namespace plimo {

namespace {
constexpr int PosLetturaContatore = 8109;
constexpr int PosScritturaContatore = 8110;
constexpr int PosScritturaRA = 8852;
constexpr int PosFornitore = 8851;
const QString Contatore = QStringLiteral("mra");

// floor(v / 100), for either sign.
qint64 centesimiPerDifetto(qint64 v) { return v >= 0 ? v / 100 : -((-v + 99) / 100); }
}  // namespace

qint64 DieciMillesimi(double valore) {
    // The default rounding of the floating point unit: to nearest, ties to even.
    return static_cast<qint64>(std::nearbyint(valore * 10000.0));
}

Importo ImportoDaArchivio(double valore) { return Importo::daEuro(valore).value_or(Importo{}); }

Importo CalcolaRitenuta(double aliquota, double imponibile) {
    const qint64 p = DieciMillesimi(aliquota * imponibile / 100.0);
    return Importo::daCentesimi(centesimiPerDifetto(p + 50));
}

std::optional<Importo> CalcolaCorrisposto(Importo imponibile, Importo nonSoggetto, Importo ritenuta) {
    const auto somma = nonSoggetto.piu(imponibile);
    return somma ? somma->meno(ritenuta) : std::nullopt;
}

bool ConRitenuta(const QString& tipoConto) {
    return tipoConto == TipoConto::Fornitore || tipoConto == TipoConto::Agente;
}

Lettura CercaFornitore(const QString& descrizione, QString& numero, int posizione) {
    auto& pc = sessione().pc;
    numero.clear();
    const Lettura l = pc.cerca(RecPC::ChiaveDescrizione, descrizione);
    if (l == Lettura::Errore) {
        ControllaStato(operazione::Lettura, ArchivioPC, posizione);
        return l;
    }
    if (l == Lettura::Assente || !ConRitenuta(pc.r.tipoConto)) return Lettura::Assente;
    numero = pc.nome;
    return l;
}

EsitoScritturaRitenuta ScriviRitenuta(const DatiRitenuta& dati) {
    Sessione& s = sessione();
    EsitoScritturaRitenuta e;
    // The supplier is looked up again: only a supplier or an agent of the chart is written.
    QString fornitore;
    switch (CercaFornitore(dati.fornitore, fornitore, PosFornitore)) {
    case Lettura::Trovato: break;
    case Lettura::Assente: e.esito = EsitoRitenuta::FornitoreNonValido; return e;
    case Lettura::Errore: return e;
    }
    RecRA r;
    r.data = DataInChiave(dati.data);
    r.fornitore = fornitore;
    r.chiaveFornitoreData = fornitore + r.data;
    r.imponibile = dati.imponibile.euro();
    r.nonSoggetto = dati.nonSoggetto.euro();
    r.aliquota = dati.aliquota;
    r.ritenuta = dati.ritenuta.euro();
    r.importoCorrisposto = dati.corrisposto.euro();
    r.causale = dati.causale;

    ArchiviInUso archivi;
    if (archivi.usa(s.ra, ApriRA, ChiudiRA) != stato::Ok) return e;  // reported by the open
    QString nome;
    const int scritta = ScriviInOrdine({{s.pr.h, Contatore, ArchivioPR, PosLetturaContatore}}, [&]() -> int {
        Transazione tx;
        if (int st = EsitoTransazione(tx.stato(), ArchivioRA, PosScritturaRA)) return st;
        for (;;) {
            // A counter that cannot be read is not raised from a stale value.
            if (s.pr.cerca(ChiaveNome, Contatore) == Lettura::Errore) {
                ControllaStato(operazione::Lettura, ArchivioPR, PosLetturaContatore);
                return statoArchivio();
            }
            s.pr.r.valore += 1;
            CopiaContatore();
            if (s.pr.put(Contatore, PutInserisciOSostituisci) != stato::Ok || s.pr.flush() != stato::Ok) {
                ControllaStato(operazione::Registrazione, ArchivioPR, PosScritturaContatore);
                return statoArchivio();
            }
            nome = NomeOttoCifre(s.pr.r.valore);
            s.ra.r2 = r;
            const int st = s.ra.put(nome, PutSoloInserimento);
            if (st == stato::NomeEsistente) continue;
            if (st != stato::Ok) {
                ControllaStato(operazione::Registrazione, ArchivioRA, PosScritturaRA);
                return st;
            }
            break;
        }
        return EsitoTransazione(tx.commit(), ArchivioRA, PosScritturaRA);
    });
    if (scritta != stato::Ok) {
        if (InUso(scritta)) e.esito = EsitoRitenuta::RecordInUso;
        return e;
    }
    e.esito = EsitoRitenuta::Registrata;
    e.nomeRecord = nome;
    return e;
}

}  // namespace plimo
