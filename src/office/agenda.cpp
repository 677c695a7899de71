#include "office/agenda.h"

#include "archive/apertura_archivi.h"
#include "archive/apertura_note.h"
#include "archive/archivi_in_uso.h"
#include "archive/archivio.h"
#include "archive/records/rec_gg.h"
#include "archive/sessione.h"

namespace plimo {

namespace {

const QDate OrigineGiorni(1899, 12, 30);
constexpr int CifreGiorno = 8;

}  // namespace

int NumeroGiorno(const QDate& data) { return static_cast<int>(OrigineGiorni.daysTo(data)); }

QDate DataDelGiorno(int numero) { return OrigineGiorni.addDays(numero); }

QString NomePaginaAgenda(int giorno) {
    return QStringLiteral("%1").arg(giorno, CifreGiorno, 10, QLatin1Char('0')) + sessione().nomeUtente;
}

PagineAgenda::PagineAgenda() = default;

PagineAgenda::~PagineAgenda() = default;

ErroreArchivio PagineAgenda::apri() {
    if (archivi_) return {};
    auto archivi = std::make_unique<ArchiviInUso>();
    if (auto e = archivi->apri(sessione().gg, ApriGG, ChiudiGG)) return e;
    archivi_ = std::move(archivi);
    return {};
}

void PagineAgenda::chiudi() { archivi_.reset(); }

ErroreArchivio PagineAgenda::mostra(int giorno, QString& testoRtf) {
    giorno_ = giorno;
    testo_.clear();
    testoRtf_.clear();
    testoRtf.clear();
    auto& gg = sessione().gg;
    const EsitoRicerca l = gg.cerca(ChiaveNome, NomePaginaAgenda(giorno));
    if (l.errore) return l.errore;
    if (l == Lettura::Trovato) {
        testo_ = gg.r.testo;
        testoRtf_ = gg.r.testoRtf;
        testoRtf = gg.r.testoRtf;
    }
    return {};
}

void PagineAgenda::mostrata(const QString& testo, const QString& testoRtf) {
    testo_ = testo;
    testoRtf_ = testoRtf;
}

ErroreArchivio PagineAgenda::registra(const QString& testo, const QString& testoRtf) {
    if (giorno_ == 0 || (testo == testo_ && testoRtf == testoRtf_)) return {};
    auto& gg = sessione().gg;
    const QString nome = NomePaginaAgenda(giorno_);
    ErroreArchivio e;
    if (testo.trimmed().isEmpty()) {
        e = gg.elimina(nome);
        if (e.stato == stato::NonTrovato) e = {};
    } else {
        gg.r2 = RecGG{testo, testoRtf};
        e = gg.put(nome, PutInserisciOSostituisci);
    }
    if (e) return guasto_.filtra(e);
    (void)guasto_.filtra({});
    testo_ = testo;
    testoRtf_ = testoRtf;
    return {};
}

ErroreArchivio CercaAgenda(int giorno, const QString& testo, bool avanti, RisultatoRicercaAgenda& trovato) {
    trovato = {};
    if (testo.isEmpty()) return {};
    auto& gg = sessione().gg;
    const QString utente = sessione().nomeUtente;
    (void)gg.trova(ChiaveNome, NomePaginaAgenda(giorno));  // positions only
    for (;;) {
        ErroreArchivio e = avanti ? gg.successivo(ChiaveNome) : gg.precedente(ChiaveNome);
        if (e.stato == stato::NonTrovato) return {};
        if (e) return e;
        if (gg.nome.mid(CifreGiorno).compare(utente, Qt::CaseInsensitive) != 0) continue;
        const qsizetype p = gg.r.testo.indexOf(testo, 0, Qt::CaseInsensitive);
        if (p < 0) continue;
        bool ok = false;
        const int numero = gg.nome.left(CifreGiorno).toInt(&ok);
        if (!ok) continue;
        trovato = {numero, static_cast<int>(p), gg.r.testoRtf};
        return {};
    }
}

}  // namespace plimo
