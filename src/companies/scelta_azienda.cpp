#include "companies/scelta_azienda.h"

#include "archive/ambiti_in_uso.h"
#include "archive/apertura_archivi.h"
#include "archive/migrazioni.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "companies/anni.h"
#include "companies/file_di_una_riga.h"
#include "companies/finestra_principale.h"
#include "companies/informazioni.h"

#include <QDir>
#include <QFileInfo>

namespace plimo {

ErroreArchivio ElencoAziende(QStringList& nomi) {
    nomi.clear();
    return sessione().dataz.scorri(RecDATAZ::ChiaveRagioneSociale, [&](const RecDATAZ& r) {
        if (!r.ragioneSociale.trimmed().isEmpty()) nomi << r.ragioneSociale;
        return true;
    });
}

QString UltimaAzienda() {
    // The whole line: a company name may hold a comma.
    return LeggiRigaDiTesto(sessione().cartellaDati + QStringLiteral("www"));
}

ErroreArchivio CercaAzienda(const QString& ragioneSociale, QString& codice) {
    auto& dataz = sessione().dataz;
    ErroreArchivio e = dataz.trova(RecDATAZ::ChiaveRagioneSociale, ragioneSociale);
    codice = e ? QString() : dataz.nome;
    return e;
}

namespace {

NomeArchivio nomeCT(const QString& codice, const QString& anno) {
    return NomeArchivio::diAnno(sessione().cartellaDati, anno, codice, QLatin1String(RecCT::tag));
}

// Whether the year's file is there at all (a year that never existed has none).
bool esisteFileAnno(const QString& codice, const QString& anno) {
    const NomeArchivio n = nomeCT(codice, anno);
    return AnnoDiQuattroCifre(anno) && n.valido() && QFileInfo::exists(n.fileAmbito());
}

// Opening the archive `ct` of that company and year, closed again when it opened.
ErroreArchivio apriAnno(const QString& codice, const QString& anno) {
    if (!AnnoDiQuattroCifre(anno) || codice.isEmpty()) return ErroreDi<RecCT>(stato::RecordNonValido, operazione::Apertura);
    Archivio<RecCT> ct;
    ErroreArchivio e = ct.apri(nomeCT(codice, anno));
    if (!e) ct.chiudi();
    return e;
}

// Opens `a` as the archive of that year, keeping the first failure in `primo`.
template <class R>
void apriDellAnno(Archivio<R>& a, const QString& codice, const QString& anno, ErroreArchivio& primo) {
    ErroreArchivio e = a.apri(NomeArchivio::diAnno(sessione().cartellaDati, anno, codice, QLatin1String(R::tag)));
    if (e && !primo) primo = std::move(e);
}

template <class R>
void chiudiSeAperto(Archivio<R>& a) {
    if (a.aperto()) a.chiudi();
}

}  // namespace

QStringList AnniAzienda(const QString& codice, QString* avviso) {
    QStringList anni, illeggibili;
    for (int numero = PrimoAnno; numero <= UltimoAnno; ++numero) {
        const QString anno = QString::number(numero);
        // Only the years whose file is there are opened: a missing year costs one look at the folder.
        if (!esisteFileAnno(codice, anno)) continue;
        const ErroreArchivio esito = apriAnno(codice, anno);
        if (!esito) {
            anni << anno;
        } else {
            const QString file = nomeCT(codice, anno).fileAmbito();
            // The file is there: a missing `ct` in it is a damage of its own.
            const QString perche = esito == stato::FileMancante
                                       ? QStringLiteral("Il file degli archivi %1 non contiene l'archivio ct.")
                                             .arg(QDir::toNativeSeparators(file))
                                       : DescriviFileArchivi(file, esito.stato);
            illeggibili << QStringLiteral("L'anno %1 non si può scegliere: ").arg(anno) + perche;
        }
    }
    if (avviso) *avviso = illeggibili.join(u'\r');
    return anni;
}

int AnnoPreselezionato(const QStringList& anni, bool dopoScelta) {
    const int inCorso = static_cast<int>(anni.indexOf(AnnoInCorso()));
    if (inCorso >= 0 || !dopoScelta) return inCorso;
    return static_cast<int>(anni.size()) - 1;
}

void OffriInformazioni(DialoghiScelta& dialoghi) {
    if (DaMostrare(Informazione::Sugger6)) dialoghi.mostraSugger6();
    if (DaMostrare(Informazione::Info5)) dialoghi.mostraInfo5();
}

RisultatoScelta ApriScelta(const QString& ragioneSociale, const QString& anno) {
    if (ragioneSociale.isEmpty() || anno.isEmpty()) return EsitoScelta::Incompleta;
    Sessione& s = sessione();
    QString codice;
    (void)CercaAzienda(ragioneSociale, codice);  // a company not found, or not read, is not opened
    auto nonAperti = [] {
        Messaggio(QStringLiteral("Archivi azienda non aperti"), tipo_messaggio::Avviso, QStringLiteral("Errore"));
        return RisultatoScelta{EsitoScelta::NonAperti};
    };
    if (codice.isEmpty() || !esisteFileAnno(codice, anno)) return nonAperti();
    // A missing company file is never made again empty, and nothing is written into a damaged one.
    if (!ControllaArchiviAzienda(s.cartellaDati, codice, anno)) return EsitoScelta::NonAperti;
    if (apriAnno(codice, anno)) return nonAperti();
    chiudiSeAperto(s.pc);
    chiudiSeAperto(s.pr);
    chiudiSeAperto(s.ct);
    LasciaAziendaInUso();

    ErroreArchivio primo;
    apriDellAnno(s.pr, codice, anno, primo);
    s.codiceAzienda = codice;
    s.annoContabile = anno;
    s.mascheraDataAnno = QStringLiteral("__/__/") + anno;
    s.inizioAnno = QStringLiteral("01/01/") + anno;
    SegnaSessioneInUso();
    finestraPrincipale().mostraAnno(anno, anno != AnnoInCorso());
    finestraPrincipale().mostraAzienda(s.dataz.r.ragioneSociale);
    apriDellAnno(s.ct, codice, anno, primo);
    apriDellAnno(s.pc, codice, anno, primo);
    return {EsitoScelta::Aperta, std::move(primo)};
}

QString PasswordAziendaScelta() { return sessione().dataz.r.password; }

void ChiudiAnnoScelto() {
    Sessione& s = sessione();
    chiudiSeAperto(s.pc);
    chiudiSeAperto(s.pr);
    chiudiSeAperto(s.ct);
}

void ChiudiAziendaAllaFine() { ChiudiArchiviAzienda(); }

RisultatoScelta CompletaScelta(DialoghiScelta& dialoghi) {
    // The version is written only when every upgrade succeeded.
    ErroreArchivio aggiornamento = AggiornaArchivi(dialoghi.avanzamento());
    OffriInformazioni(dialoghi);
    if (!aggiornamento) aggiornamento = ScriviVersioneArchivi();
    return {EsitoScelta::Fatta, std::move(aggiornamento)};
}

}  // namespace plimo
