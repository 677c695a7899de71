#include "withholding/elenco_ritenute.h"

#include "common/conti/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"
#include "withholding/ritenuta.h"

namespace plimo {

namespace {

constexpr int PosLettura = 8540;
constexpr int PosEliminazione = 8539;

// The supplier's description: empty when the chart has no such entry; nullopt when it cannot be read.
std::optional<QString> descrizioneFornitore(const QString& numero) {
    auto& pc = sessione().pc;
    switch (pc.cerca(ChiaveNome, numero)) {
    case Lettura::Trovato: return pc.r.descrizione;
    case Lettura::Assente: return QString();
    case Lettura::Errore: break;
    }
    ControllaStato(operazione::Lettura, ArchivioPC, PosLettura);
    return std::nullopt;
}

std::optional<ElencoRitenute> elenco(const QString& da, const QString& a) {
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (archivi.usa(s.ra, ApriRA, ChiudiRA) != stato::Ok) return std::nullopt;
    TransazioneLettura lettura;
    ElencoRitenute e;
    bool guasto = false;
    const int st = s.ra.scorriDa(RecRA::ChiaveData, da, [&](const RecRA& r) {
        if (!a.isEmpty() && r.data > a) return false;
        VoceRitenuta v{s.ra.nome, r, {}};
        const auto descrizione = descrizioneFornitore(r.fornitore);
        if (!descrizione) {
            guasto = true;
            return false;
        }
        v.descrizione = *descrizione;
        e.totale = e.totale.piu(ImportoDaArchivio(r.ritenuta)).value_or(e.totale);
        e.voci.push_back(std::move(v));
        return true;
    });
    if (guasto) return std::nullopt;
    if (st != stato::Ok) {
        ControllaStato(operazione::Lettura, ArchivioRA, PosLettura);
        return std::nullopt;
    }
    return e;
}

}  // namespace

std::optional<ElencoRitenute> RitenuteDelPeriodo(const QString& da, const QString& a) {
    if (da > a) return ElencoRitenute{};
    return elenco(da, a);
}

std::optional<ElencoRitenute> RitenuteDalGiorno(const QString& da) { return elenco(da, QString()); }

QString AliquotaDueDecimali(double aliquota) { return QString::number(aliquota, 'f', 2).replace(u'.', u','); }

QString RaddoppiaEcommerciale(const QString& testo) {
    QString t = testo;
    return t.replace(QStringLiteral("&"), QStringLiteral("&&"));
}

QString RigaAnnullamento(const VoceRitenuta& voce) {
    const QString riga = DataConBarre(ChiaveInData(voce.record.data)) + u' ' +
                         voce.descrizione.left(30).leftJustified(30) +
                         ImportoDaArchivio(voce.record.ritenuta).testo().rightJustified(13) + QString(30, u' ') +
                         voce.nomeRecord;
    return RaddoppiaEcommerciale(riga);
}

QString NomeDaRigaAnnullamento(const QString& riga) { return riga.right(8); }

EsitoEliminazione EliminaRitenuta(const QString& nomeRecord) {
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (archivi.usa(s.ra, ApriRA, ChiudiRA) != stato::Ok) return EsitoEliminazione::Errore;
    switch (s.ra.cerca(ChiaveNome, nomeRecord)) {
    case Lettura::Trovato: break;
    case Lettura::Assente: return EsitoEliminazione::Assente;
    case Lettura::Errore:
        ControllaStato(operazione::Lettura, ArchivioRA, PosEliminazione);
        return EsitoEliminazione::Errore;
    }
    if (s.ra.elimina(nomeRecord) != stato::Ok) {
        ControllaStato(operazione::Cancellazione, ArchivioRA, PosEliminazione);
        return EsitoEliminazione::Errore;
    }
    return EsitoEliminazione::Eliminata;
}

}  // namespace plimo
