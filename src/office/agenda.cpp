/*
 * Reads, writes and searches the agenda's daily pages in `gg`. `PagineAgenda` remembers the page
 * last shown, and `registra` compares the new text with it to decide whether to write. Writes can
 * also be prepared here and carried out elsewhere, so reads, direct writes and searches first wait
 * for those pending. Both kinds of write share one failure filter. `apri` must succeed before the
 * pages are used.
 */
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
// The fixed width makes names sort by day and lets `CercaAgenda` cut a name into day and user at
// position 8.
constexpr int CifreGiorno = 8;

}  // namespace

// 30 December 1899 is day 0, so 1 January 1900 is day 2.
int NumeroGiorno(const QDate& data) { return static_cast<int>(OrigineGiorni.daysTo(data)); }

QDate DataDelGiorno(int numero) { return OrigineGiorni.addDays(numero); }

QString NomePaginaAgenda(int giorno) {
    return QStringLiteral("%1").arg(giorno, CifreGiorno, 10, QLatin1Char('0')) + sessione().nomeUtente;
}

namespace {

// `preparaScrittura` labels its write with this same key; if the two differed, `AttendiScrittura`
// would not wait for it.
QString ChiavePaginaAgenda(int giorno) { return QStringLiteral("gg/") + NomePaginaAgenda(giorno); }

}  // namespace

PagineAgenda::PagineAgenda() = default;

// Defined here, where `ArchiviInUso` is a complete type, as the `unique_ptr` needs to destroy it.
PagineAgenda::~PagineAgenda() = default;

ErroreArchivio PagineAgenda::apri() {
    if (archivi_) return {};
    auto archivi = std::make_unique<ArchiviInUso>();
    if (auto e = archivi->apri(sessione().gg, ApriGG, ChiudiGG)) return e;
    // Kept only after a successful opening, so a failed `apri` can be tried again.
    archivi_ = std::move(archivi);
    return {};
}

void PagineAgenda::chiudi() { archivi_.reset(); }

ErroreArchivio PagineAgenda::mostra(int giorno, QString& testoRtf) {
    // The state is reset before the read. If the read fails, the new day is already current with
    // empty remembered text, and registering an empty page then writes nothing.
    giorno_ = giorno;
    testo_.clear();
    testoRtf_.clear();
    noti_ = true;
    testoRtf.clear();
    AttendiScrittura(ChiavePaginaAgenda(giorno));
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
    noti_ = true;
}

ErroreArchivio PagineAgenda::registra(const QString& testo, const QString& testoRtf) {
    // After `preparaScrittura` the stored text is not known, so even an identical page is written.
    if (giorno_ == 0 || (noti_ && testo == testo_ && testoRtf == testoRtf_)) return {};
    AttendiScrittura(ChiavePaginaAgenda(giorno_));
    auto& gg = sessione().gg;
    const QString nome = NomePaginaAgenda(giorno_);
    ErroreArchivio e;
    // A page of blanks counts as empty. Finding no record to delete is a success.
    if (testo.trimmed().isEmpty()) {
        e = gg.elimina(nome);
        if (e.stato == stato::NonTrovato) e = {};
    } else {
        gg.r2 = RecGG{testo, testoRtf};
        e = gg.put(nome, PutInserisciOSostituisci);
    }
    // The filter may answer no error for a repeated failure, so an empty answer does not prove the
    // write was made. The remembered text stays as it was, and the next call tries again.
    if (e) return guasto_.filtra(e);
    (void)guasto_.filtra({});
    testo_ = testo;
    testoRtf_ = testoRtf;
    noti_ = true;
    return {};
}

ErroreArchivio PagineAgenda::preparaScrittura(const QString& testo, ScritturaDiPagina& scrittura) {
    scrittura = {};
    if (giorno_ == 0) return {};
    const QString nome = NomePaginaAgenda(giorno_);
    auto put = std::make_shared<PutAParte>();
    if (auto e = sessione().gg.preparaAParte(nome, PutInserisciOSostituisci, *put)) return guasto_.filtra(e);
    // What the day holds once written is known only there.
    noti_ = false;
    scrittura.chiave = ChiavePaginaAgenda(giorno_);
    // Holds the prepared put and the plain text but not `this`, so it does not depend on the
    // object's lifetime; the rich text is supplied when it runs.
    scrittura.scrivi = [put, testo](const QString& rtf) {
        return Archivio<RecGG>::scriviAParte(*put, RecGG{testo, rtf});
    };
    return {};
}

ErroreArchivio PagineAgenda::esitoScrittura(const ErroreArchivio& e) { return guasto_.filtra(e); }

ErroreArchivio CercaAgenda(int giorno, const QString& testo, bool avanti, RisultatoRicercaAgenda& trovato) {
    trovato = {};
    if (testo.isEmpty()) return {};
    AttendiScritture();
    auto& gg = sessione().gg;
    const QString utente = sessione().nomeUtente;
    (void)gg.trova(ChiaveNome, NomePaginaAgenda(giorno));  // positions only
    // Each step moves on from the starting page's position, whether or not that page exists.
    // Running out of records ends the search without an error, with day 0.
    for (;;) {
        ErroreArchivio e = avanti ? gg.successivo(ChiaveNome) : gg.precedente(ChiaveNome);
        if (e.stato == stato::NonTrovato) return {};
        if (e) return e;
        // All users share the archive, so other users' pages are passed over.
        if (gg.nome.mid(CifreGiorno).compare(utente, Qt::CaseInsensitive) != 0) continue;
        const qsizetype p = gg.r.testo.indexOf(testo, 0, Qt::CaseInsensitive);
        if (p < 0) continue;
        bool ok = false;
        const int numero = gg.nome.left(CifreGiorno).toInt(&ok);
        if (!ok) continue;
        // Searching "dentista" in "ore 9 Dentista" gives position 6.
        trovato = {numero, static_cast<int>(p), gg.r.testoRtf};
        return {};
    }
}

}  // namespace plimo
