/*
 * Lists the companies and the years whose archives open, then makes a chosen pair the session's
 * current one. Years are found by trying to open the archive `ct` for each of them; the
 * confirmation repeats that test, closes the year's three archives, reopens them for the new pair
 * and goes on to the password and the archive update. CercaAzienda leaves its record in `dataz.r`,
 * which the later steps of the confirmation read, so nothing may move `dataz` in between.
 */
#include "startup/scelta_azienda.h"

#include "archive/migrazioni.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "startup/anni.h"
#include "startup/file_di_una_riga.h"
#include "startup/finestra_principale.h"
#include "startup/informazioni.h"

namespace plimo {

QStringList ElencoAziende() {
    auto& dataz = sessione().dataz;
    QStringList nomi;
    dataz.inizio(1);
    while (dataz.successivo(1) == stato::Ok)
        if (!dataz.r.ragioneSociale.trimmed().isEmpty()) nomi << dataz.r.ragioneSociale;
    return nomi;
}

QString UltimaAzienda() {
    // The whole line: a company name may hold a comma.
    return LeggiRigaDiTesto(sessione().cartellaDati + QStringLiteral("www"));
}

// Answers the company's code, or an empty text when the name is not found. With `posizione` 0 the
// failure is not reported here and is left to the caller.
QString CercaAzienda(const QString& ragioneSociale, int posizione) {
    auto& dataz = sessione().dataz;
    dataz.trova(1, ragioneSociale);
    if (posizione != 0) ControllaStato(5, 3, posizione);
    return statoArchivio() == stato::Ok ? dataz.nome : QString();
}

namespace {

// True when the archive `ct` of that company and year can be opened.
bool esisteAnno(const QString& codice, const QString& anno) {
    // Tested first, so that a malformed year or an empty code never becomes part of an archive
    // name.
    if (!AnnoDiQuattroCifre(anno) || codice.isEmpty()) return false;
    Archivio<RecCT> ct;
    if (ct.apri(NomeArchivio::diAnno(sessione().cartellaDati, anno, codice, QLatin1String(RecCT::tag))) != stato::Ok)
        return false;
    ct.chiudi();
    return true;
}

template <class R>
void chiudiSeAperto(Archivio<R>& a) {
    if (a.aperto()) a.chiudi();
}

}  // namespace

QStringList AnniAzienda(const QString& codice) {
    QStringList anni;
    // Years are added in ascending order; AnnoPreselezionato relies on it to take the last one as
    // the latest.
    for (int anno = PrimoAnno; anno <= UltimoAnno; ++anno)
        if (esisteAnno(codice, QString::number(anno))) anni << QString::number(anno);
    return anni;
}

// With 2021 and 2022 listed and another year in course, the answer is 1 after a choice and -1
// otherwise. An empty list gives -1 in both cases.
int AnnoPreselezionato(const QStringList& anni, bool dopoScelta) {
    const int inCorso = static_cast<int>(anni.indexOf(AnnoInCorso()));
    if (inCorso >= 0 || !dopoScelta) return inCorso;
    return static_cast<int>(anni.size()) - 1;
}

void OffriInformazioni(DialoghiScelta& dialoghi) {
    if (DaMostrare(Informazione::Sugger6)) dialoghi.mostraSugger6();
    if (DaMostrare(Informazione::Info5)) dialoghi.mostraInfo5();
}

EsitoScelta ConfermaScelta(const QString& ragioneSociale, const QString& anno, DialoghiScelta& dialoghi) {
    if (ragioneSociale.isEmpty() || anno.isEmpty()) return EsitoScelta::Incompleta;
    Sessione& s = sessione();
    const QString codice = CercaAzienda(ragioneSociale, 0);
    // Checked before anything is closed: a refused choice leaves the session's open archives as
    // they were.
    if (codice.isEmpty() || !esisteAnno(codice, anno)) {
        Messaggio(QStringLiteral("Archivi azienda non aperti"), 48, QStringLiteral("Errore"));
        return EsitoScelta::NonAperti;
    }
    chiudiSeAperto(s.pc);
    chiudiSeAperto(s.pr);
    chiudiSeAperto(s.ct);

    s.pr.apri(NomeArchivio::diAnno(s.cartellaDati, anno, codice, QLatin1String(RecPR::tag)));
    ControllaStato(2, 4, 1302);
    s.codiceAzienda = codice;
    s.annoContabile = anno;
    finestraPrincipale().mostraAnno(anno, anno != AnnoInCorso());
    finestraPrincipale().mostraAzienda(s.dataz.r.ragioneSociale);
    s.ct.apri(NomeArchivio::diAnno(s.cartellaDati, anno, codice, QLatin1String(RecCT::tag)));
    ControllaStato(2, 2, 1304);
    s.pc.apri(NomeArchivio::diAnno(s.cartellaDati, anno, codice, QLatin1String(RecPC::tag)));
    ControllaStato(2, 1, 1305);

    // An empty stored password skips the question. A refusal returns before the archives are
    // updated, with those of the new company already open.
    if (!s.dataz.r.password.isEmpty() && !dialoghi.chiediPassword(s.dataz.r.password)) return EsitoScelta::Terminata;

    const bool aggiornati = AggiornaArchivi(dialoghi.avanzamento());
    OffriInformazioni(dialoghi);
    // The version is recorded only after a successful update; otherwise the recorded one stays.
    if (aggiornati) ScriviVersioneArchivi();
    return EsitoScelta::Fatta;
}

}  // namespace plimo
