#include "common/posting/voci_collegate.h"

#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/record.h"
#include "archive/sessione.h"
#include "common/posting/codici_operazione.h"
#include "common/posting/registrazione.h"
#include "common/posting/scorri_dove.h"
#include "common/scadenze/legame_registrazione.h"

#include <QStringList>

namespace plimo {

namespace {

// Whether the save of the registration whose first line is `prima` gave its due dates and items a negative
// amount: the party line's amount on its natural side, negated for a credit note.
bool importiNegativi(const RecMC& prima, const Operazione& op) {
    const double parte = op.latoParte == Lato::Dare ? prima.importoDare - prima.importoAvere
                                                    : prima.importoAvere - prima.importoDare;
    return op.notaCredito ? parte > 0 : parte < 0;
}

// Visits every due date and item of the registration whose first line is `prima` (their archives open).
template <class Visita>
ErroreArchivio perOgniVoce(const RecMC& prima, Visita&& visita) {
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    if (!op || (op->registro != RegistroIva::Acquisti && op->registro != RegistroIva::Vendite)) return {};
    Sessione& s = sessione();
    const bool negativi = importiNegativi(prima, *op);
    const QString& conto = prima.conto;  // the party line is the registration's first
    const bool acquisti = op->registro == RegistroIva::Acquisti;
    const QString riferimento =
        acquisti ? prima.numeroDocumento : prima.registroIva + NumeroCinqueCifre(prima.numeroDocumento);
    const QString legame = LegameRegistrazione(prima.numeroRegistrazione);
    // A record with a link is this registration's when the link is its own; one without, when its document
    // is (`delDocumento`).
    auto sua = [&legame](const auto& v, bool delDocumento) {
        const QString& suo = CampoLegame(v);
        return suo.isEmpty() ? delDocumento : suo == legame;
    };

    // Due dates: key 3, the party's account.
    auto scadenze = [&](auto& archivio) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        return ScorriDove(
            archivio, 3, conto, [&](const R& v) { return StessaChiave(v.conto, conto, 5); },
            [&](const R& v) {
                return sua(v, v.numeroFattura == riferimento && v.dataFattura == prima.dataDocumento &&
                                  (v.importo < 0) == negativi);
            },
            visita);
    };
    // Items: key 1, register + number + date; of the party (and, purchases, of the protocol).
    auto voci = [&](auto& archivio, const QString& documento, int lunghezza) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        return ScorriDove(
            archivio, 1, documento, [&](const R& v) { return StessaChiave(v.chiaveDocumento, documento, lunghezza); },
            [&](const R& v) {
                return sua(v, v.conto == conto && (!acquisti || v.protocollo == prima.protocollo) &&
                                  (v.importoRata < 0) == negativi);
            },
            visita);
    };
    if (acquisti) {
        if (auto e = scadenze(s.sf)) return e;
        if (prima.origine == 2)
            return voci(s.if_, prima.registroIva + prima.numeroDocumento + prima.dataDocumento, 50);
        return {};
    }
    if (auto e = scadenze(s.sd)) return e;
    if (auto e = scadenze(s.st)) return e;
    if (prima.origine == 2) return voci(s.is, riferimento + prima.dataDocumento, 20);
    return {};
}

// Visits the VAT-register rows kept under the key of the registration whose first line is `prima` (their
// archive open): register + protocol on the purchase side, register + number on five digits on the sales side
// and for receipts.
template <class Visita>
ErroreArchivio perOgniRigaRegistro(const RecMC& prima, Visita&& visita) {
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    if (!op) return {};
    Sessione& s = sessione();
    const auto tutte = [](const auto&) { return true; };
    switch (op->registro) {
    case RegistroIva::Acquisti: {
        const QString chiave = prima.registroIva + prima.protocollo;
        return ScorriDove(
            s.ia, 11, chiave, [&](const RecIA& v) { return StessaChiave(v.chiaveRegistroProtocollo, chiave, 6); },
            tutte, visita);
    }
    case RegistroIva::Vendite: {
        const QString chiave = prima.registroIva + NumeroCinqueCifre(prima.numeroDocumento);
        return ScorriDove(
            s.iv, 10, chiave, [&](const RecIV& v) { return StessaChiave(v.chiaveRegistroNumero, chiave, 6); }, tutte,
            visita);
    }
    case RegistroIva::Corrispettivi: {
        const QString chiave = prima.registroIva + NumeroCinqueCifre(prima.numeroDocumento);
        return ScorriDove(
            s.ic, 10, chiave, [&](const RecIC& v) { return StessaChiave(v.chiaveRegistroNumero, chiave, 6); }, tutte,
            visita);
    }
    case RegistroIva::Nessuno: break;
    }
    return {};
}

template <class R>
QString testoCampi(const R& record) {
    QStringList testi;
    for (const Valore& v : inValori(record)) {
        if (const auto* t = std::get_if<QString>(&v)) testi << *t;
        else if (const auto* d = std::get_if<double>(&v)) testi << QString::number(*d, 'g', 17);
        else testi << QString::number(std::get<qint32>(v));
    }
    return testi.join(u'\x1f');
}

}  // namespace

ErroreArchivio ApriArchiviCollegati(const RecMC& prima, ArchiviInUso& archivi) {
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    if (!op) return {};
    Sessione& s = sessione();
    switch (op->registro) {
    case RegistroIva::Acquisti:
        if (auto e = archivi.apri(s.sf, ApriSF, ChiudiSF)) return e;
        if (prima.origine == 2) return archivi.apri(s.if_, ApriIF, ChiudiIF);
        break;
    case RegistroIva::Vendite:
        if (auto e = archivi.apri(s.sd, ApriSD, ChiudiSD)) return e;
        if (auto e = archivi.apri(s.st, ApriST, ChiudiST)) return e;
        if (prima.origine == 2) return archivi.apri(s.is, ApriIS, ChiudiIS);
        break;
    case RegistroIva::Corrispettivi:
    case RegistroIva::Nessuno: break;
    }
    return {};
}

ErroreArchivio VociCollegate(const RecMC& prima, std::vector<VoceCollegata>& voci) {
    voci.clear();
    ArchiviInUso archivi;
    if (auto e = ApriArchiviCollegati(prima, archivi)) return e;
    return perOgniVoce(prima, [&](auto& archivio, const auto& v) -> ErroreArchivio {
        using R = std::remove_cvref_t<decltype(v)>;
        VoceCollegata voce;
        voce.archivio = QLatin1String(R::tag);
        voce.nome = archivio.nome;
        if constexpr (requires { v.dataSaldo; }) {
            voce.dataScadenza = v.dataScadenza;
            voce.importo = v.importo;
            voce.chiusura = v.dataSaldo.trimmed();
        } else {
            voce.ivaDifferita = true;
            voce.importo = v.imposta;
            voce.chiusura = v.dataIncasso.trimmed();
        }
        voce.campi = testoCampi(v);
        voci.push_back(voce);
        return {};
    });
}

ErroreArchivio EliminaVociCollegate(const RecMC& prima) {
    return perOgniVoce(prima, [](auto& archivio, const auto&) { return archivio.elimina(archivio.nome); });
}

ErroreArchivio RigheRegistroCollegate(const RecMC& prima, QString& righe) {
    righe.clear();
    return perOgniRigaRegistro(prima, [&](auto& archivio, const auto& riga) -> ErroreArchivio {
        righe += archivio.nome + u'\x1f' + testoCampi(riga) + u'\n';
        return {};
    });
}

ErroreArchivio EliminaRigheRegistroCollegate(const RecMC& prima) {
    return perOgniRigaRegistro(prima, [](auto& archivio, const auto&) { return archivio.elimina(archivio.nome); });
}

QString TestoVociChiuse(bool notaCredito) {
    return (notaCredito ? QStringLiteral("La nota di credito") : QStringLiteral("La fattura")) +
           QStringLiteral(" ha scadenze saldate o iva differita già incassata o pagata: rivedere prima l'incasso o "
                          "il pagamento");
}

}  // namespace plimo
