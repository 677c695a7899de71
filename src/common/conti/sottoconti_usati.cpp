#include "common/conti/sottoconti_usati.h"

#include "common/conti/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"

namespace plimo {

namespace {

// Every entry of `ff` whose chart entry exists, by chart number: (number, description, count). A read that
// fails stops the list and is reported once.
template <class F>
void percorri(F&& usa) {
    auto& ff = sessione().ff;
    auto& pc = sessione().pc;
    ControllaStato(ApriFF());
    if (!ff.aperto()) return;
    int erroreVoce = stato::Ok;
    const int s = ff.scorri(ChiaveNome, [&](const RecFF& r) {
        const QString numero = ff.nome;
        const double utilizzi = r.utilizzi;
        switch (pc.cerca(ChiaveNome, numero)) {
        case Lettura::Trovato: usa(numero, pc.r.descrizione, utilizzi); return true;
        case Lettura::Assente: return true;
        case Lettura::Errore: break;
        }
        erroreVoce = statoArchivio();
        return false;
    });
    if (s != stato::Ok) {
        ControllaStato(operazione::Lettura, ArchivioFF, 6003);
    } else if (erroreVoce != stato::Ok) {
        statoArchivio() = erroreVoce;
        ControllaStato(operazione::Lettura, ArchivioPC, 6003);
    }
    ChiudiFF();
}

// The chart entry with this description, in the read buffer of `pc`; a read that fails is reported.
bool voceTrovata(const QString& descrizione, int posizione) {
    switch (sessione().pc.cerca(RecPC::ChiaveDescrizione, descrizione)) {
    case Lettura::Trovato: return true;
    case Lettura::Assente: return false;
    case Lettura::Errore: break;
    }
    ControllaStato(operazione::Lettura, ArchivioPC, posizione);
    return false;
}

}  // namespace

QStringList RigheSottocontiUsati() {
    QStringList righe;
    percorri([&](const QString&, const QString& d, double) { righe << RaddoppiaE(d); });
    return righe;
}

ElencoSottocontiUsati RigheRicercaF() {
    ElencoSottocontiUsati e;
    double massimo = 0;
    percorri([&](const QString& n, const QString& d, double u) {
        e.righe << RaddoppiaE(d.leftJustified(40, u' ', true) + n);
        if (u > massimo) {
            massimo = u;
            e.preselezionata = static_cast<int>(e.righe.size()) - 1;
        }
    });
    return e;
}

QString InserisciSottocontoUsato(const QString& descrizione) {
    if (descrizione.isEmpty()) return {};
    auto& pc = sessione().pc;
    if (!voceTrovata(descrizione, 6001)) return {};
    const QString numero = pc.nome;
    const QString stored = pc.r.descrizione;
    auto& ff = sessione().ff;
    ControllaStato(ApriFF());
    if (!ff.aperto()) return {};
    ff.r2 = RecFF{};
    const bool scritto = ff.put(numero, PutInserisciOSostituisci) == stato::Ok;
    ControllaStato(operazione::Registrazione, ArchivioFF, 6001);
    ChiudiFF();
    return scritto ? RaddoppiaE(stored) : QString();
}

void EliminaSottocontoUsato(const QString& riga) {
    auto& pc = sessione().pc;
    if (!voceTrovata(TogliRaddoppio(riga), 6002)) return;
    const QString numero = pc.nome;
    auto& ff = sessione().ff;
    ControllaStato(ApriFF());
    if (!ff.aperto()) return;
    if (ff.elimina(numero) != stato::Ok) ControllaStato(operazione::Cancellazione, ArchivioFF, 6002);
    ChiudiFF();
}

QString ScegliSottocontoUsato(const QString& riga) {
    const QString testo = TogliRaddoppio(riga);
    const QString numero = testo.right(5);
    auto& ff = sessione().ff;
    ControllaStato(ApriFF());
    if (ff.aperto()) {
        switch (ff.cerca(ChiaveNome, numero)) {
        case Lettura::Trovato:
            ff.r2 = RecFF{};
            ff.r2.utilizzi = ff.r.utilizzi + 1;
            if (ff.put(numero, PutRiscrivi) != stato::Ok) ControllaStato(operazione::Registrazione, ArchivioFF, 6004);
            break;
        case Lettura::Assente: break;
        case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioFF, 6004); break;
        }
        ChiudiFF();
    }
    return testo.left(30).trimmed();
}

}  // namespace plimo
