#include "common/posting/progressivi.h"

#include "archive/archivi_in_uso.h"
#include "archive/scorri_campi.h"
#include "archive/sessione.h"
#include "common/conti/regole_conti.h"
#include "common/posting/codici_operazione.h"

namespace plimo {

namespace {

// Reads under its lock the fields of the account `nome` that a posting reads and moves.
ErroreArchivio leggiBloccato(const QString& nome, BloccoRecord& blocco, RecPC& voce) {
    auto& pc = sessione().pc;
    if (auto e = ErroreDi<RecPC>(blocco.prendi(pc.h, nome), operazione::Lettura)) return e;
    voce = RecPC{};
    return TrovaCampi<&RecPC::descrizione, &RecPC::codiceMastro, &RecPC::saldoIniziale, &RecPC::progressivoDare,
                      &RecPC::progressivoAvere, &RecPC::saldoFinale, &RecPC::codiceConto>(pc, voce, ChiaveNome, nome);
}

// Moves the totals of `voce` (the account `nome` as read under its lock) and rewrites them, the rest of the
// account as stored.
ErroreArchivio riscrivi(const QString& nome, RecPC voce, Importo dare, Importo avere, bool oltreSomma = false) {
    auto& pc = sessione().pc;
    OltreIlMassimo oltre = OltreIlMassimo::Progressivi;
    if (oltreSomma || !MuoviTotali(voce, dare, avere, &oltre))
        return ErroreArchivio::rifiuto(TestoTotaliOltreIlMassimo(nome, voce.descrizione, oltre));
    if (auto e = RiscriviCampi<&RecPC::progressivoDare, &RecPC::progressivoAvere, &RecPC::saldoFinale>(pc, nome, voce))
        return e;
    return pc.flush();
}

// The records a movement of `conto` (as read) reaches beside itself: its mastro, then its conto, each once (a
// mastro is its own mastro and a conto its own conto).
std::vector<QString> genitori(const QString& numero, const RecPC& conto) {
    std::vector<QString> g;
    const QString& mastro = conto.codiceMastro;
    const QString& padre = conto.codiceConto;
    if (!mastro.isEmpty() && mastro != numero) g.push_back(mastro);
    if (!padre.isEmpty() && padre != numero && padre != mastro) g.push_back(padre);
    return g;
}

}  // namespace

bool RigaNeiProgressivi(const QString& tipoOperazione, const QString& descrizione) {
    if (tipoOperazione != codice_operazione::Apertura) return true;
    const Operazione* apertura = OperazioneDelCodice(tipoOperazione);
    return descrizione.trimmed() != QLatin1String(apertura->descrizione);
}

bool CalcolaSaldo(RecPC& voce) {
    const auto iniziale = Importo::daEuro(voce.saldoIniziale);
    const auto saldo = iniziale ? SaldoFinale(*iniziale, voce) : std::nullopt;
    if (!saldo) return false;
    voce.saldoFinale = saldo->euro();
    return true;
}

bool MuoviTotali(RecPC& voce, Importo dare, Importo avere, OltreIlMassimo* oltre) {
    auto rifiuta = [oltre](OltreIlMassimo cosa) {
        if (oltre) *oltre = cosa;
        return false;
    };
    const auto progressivoDare = Importo::daEuro(voce.progressivoDare);
    const auto progressivoAvere = Importo::daEuro(voce.progressivoAvere);
    if (!progressivoDare || !progressivoAvere) return rifiuta(OltreIlMassimo::Progressivi);
    const auto nuovoDare = progressivoDare->piu(dare);
    const auto nuovoAvere = progressivoAvere->piu(avere);
    if (!nuovoDare || !nuovoAvere) return rifiuta(OltreIlMassimo::Progressivi);
    RecPC mossa = voce;
    mossa.progressivoDare = nuovoDare->euro();
    mossa.progressivoAvere = nuovoAvere->euro();
    if (!CalcolaSaldo(mossa)) return rifiuta(OltreIlMassimo::Saldo);
    voce = mossa;
    return true;
}

QString TestoTotaliOltreIlMassimo(const QString& numero, const QString& descrizione, OltreIlMassimo oltre) {
    const QString cosa = oltre == OltreIlMassimo::Saldo ? QStringLiteral("Il saldo del conto %1 (%2) supererebbe")
                                                        : QStringLiteral("I progressivi del conto %1 (%2) supererebbero");
    return (cosa + QStringLiteral(" l'importo massimo registrabile (%3): la registrazione non è stata effettuata."))
        .arg(numero.trimmed(), descrizione.trimmed(), Importo::daCentesimi(Importo::MassimoCentesimi).testo());
}

ErroreArchivio AggiornaProgressiviConto(const QString& contoMovimento, Importo dare, Importo avere) {
    ProgressiviDaScrivere totali;
    totali.aggiungi(contoMovimento, dare, avere);
    return totali.scrivi();
}

ProgressiviDaScrivere::Somma& ProgressiviDaScrivere::Somme::aggiungi(const QString& numero, Importo dare, Importo avere,
                                                                     bool oltre) {
    const auto it = indice.constFind(numero);
    if (it == indice.cend()) {
        indice.insert(numero, voci.size());
        return voci.emplace_back(Somma{numero, dare, avere, oltre});
    }
    Somma& s = voci[*it];
    const auto d = s.dare.piu(dare);
    const auto a = s.avere.piu(avere);
    if (!d || !a || oltre) s.oltre = true;
    else s.dare = *d, s.avere = *a;
    return s;
}

void ProgressiviDaScrivere::aggiungi(const QString& contoMovimento, Importo dare, Importo avere) {
    conti_.aggiungi(contoMovimento, dare, avere);
}

ErroreArchivio ProgressiviDaScrivere::scrivi() {
    // First the lines' accounts, each read under its lock (held to the end of the save's transaction) and
    // rewritten with its own sums; they name their mastri and conti, gathered in the order the lines first
    // reach them. Then each mastro and conto read and rewritten once with the sums of its accounts (an account
    // posted to directly that is another's mastro or conto is read again there, with its own sums in it).
    Somme genitoriDa;
    std::vector<BloccoRecord> blocchi(conti_.voci.size());
    RecPC letto;
    for (size_t i = 0; i < conti_.voci.size(); ++i) {
        const Somma& c = conti_.voci[i];
        if (auto e = leggiBloccato(c.numero, blocchi[i], letto)) return e;
        for (const QString& g : genitori(c.numero, letto)) genitoriDa.aggiungi(g, c.dare, c.avere, c.oltre);
        if (auto e = riscrivi(c.numero, letto, c.dare, c.avere, c.oltre)) return e;
    }
    for (const Somma& g : genitoriDa.voci) {
        BloccoRecord blocco;
        if (auto e = leggiBloccato(g.numero, blocco, letto)) return e;
        if (auto e = riscrivi(g.numero, letto, g.dare, g.avere, g.oltre)) return e;
    }
    return {};
}

}  // namespace plimo
