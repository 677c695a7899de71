#include "common/controlli/memorie.h"

#include "archive/apertura_archivi.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/posting/archivi_in_uso.h"

namespace plimo {

namespace {
// Numbers of the memories in the archive-error report.
}  // namespace

void MemorizzaDescrizione(const QString& descrizione) {
    if (descrizione.trimmed().isEmpty()) return;
    auto& dx = sessione().dx;
    ArchiviInUso archivi;
    if (archivi.usa(dx, ApriDX, ChiudiDX) != stato::Ok) return;
    dx.r2.descrizione = descrizione;
    if (dx.put(descrizione, PutInserisciOSostituisci) != stato::Ok) ControllaStato(operazione::Registrazione, 52, 3130);
}

QString PropostaDescrizione(const QString& testo) {
    auto& dx = sessione().dx;
    ArchiviInUso archivi;
    if (archivi.usa(dx, ApriDX, ChiudiDX) != stato::Ok) return {};
    switch (dx.cerca(1, testo)) {
    case Lettura::Trovato: return {};
    case Lettura::Assente: break;
    case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioDX, 3150); return {};
    }
    const QString inizio = testo.toUpper();
    QString proposta;
    const int s = dx.scorriDa(1, testo, [&](const RecDX& d) {
        if (!d.descrizione.toUpper().startsWith(inizio)) return true;
        proposta = d.descrizione;
        return false;
    });
    if (s != stato::Ok) ControllaStato(operazione::Lettura, ArchivioDX, 3150);
    return proposta;
}

Completamento CompletamentoDescrizione(const QString& testo, bool cursoreAllaFine, TastoDescrizione tasto,
                                       QChar carattere) {
    Completamento c;
    if (sessione().param.r.completamentoAutomatico != 1 || !cursoreAllaFine) return c;
    if (tasto == TastoDescrizione::Tab || tasto == TastoDescrizione::Invio) return c;
    c.gestito = true;
    c.testo = tasto == TastoDescrizione::Backspace ? testo.chopped(testo.isEmpty() ? 0 : 1) : testo + carattere;
    c.cursore = static_cast<int>(c.testo.size());
    if (c.testo.size() <= 2) return c;
    const QString proposta = PropostaDescrizione(c.testo);
    if (proposta.isEmpty()) return c;
    c.lunghezzaSelezione = std::min(50, static_cast<int>(proposta.size() - c.testo.size()));
    c.testo = proposta;
    return c;
}

void MemorizzaContropartita(const QString& nomeRecord, const QString& conto, const QString& codiceIva,
                            const QString& sottoconto) {
    auto& nx = sessione().nx;
    ArchiviInUso archivi;
    if (archivi.usa(nx, ApriNX, ChiudiNX) != stato::Ok) return;
    nx.r2 = RecNX{};
    nx.r2.conto = conto;
    nx.r2.codiceIva = codiceIva;
    nx.r2.sottoconto = sottoconto;
    if (nx.put(nomeRecord, PutInserisciOSostituisci) != stato::Ok) ControllaStato(operazione::Registrazione, 51, 3131);
}

bool LeggiContropartita(const QString& nomeRecord, RecNX& memoria) {
    auto& nx = sessione().nx;
    ArchiviInUso archivi;
    memoria = RecNX{};
    if (archivi.usa(nx, ApriNX, ChiudiNX) != stato::Ok) return false;
    switch (nx.cerca(0, nomeRecord)) {
    case Lettura::Trovato: memoria = nx.r; return true;
    case Lettura::Assente: return false;
    case Lettura::Errore: break;
    }
    ControllaStato(operazione::Lettura, ArchivioNX, 3151);
    return false;
}

}  // namespace plimo
