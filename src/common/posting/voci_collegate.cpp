#include "common/posting/voci_collegate.h"

#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/record.h"
#include "archive/sessione.h"
#include "common/date.h"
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

// Visits the due dates and items of the document of the registration whose first line is `prima` (their
// archives open): those linked to it, `visita(archivio, record, true)`, and those without a link that its save
// would have written, `visita(archivio, record, false)`; those linked to another registration are passed over.
template <class Visita>
ErroreArchivio perOgniVoceDelDocumento(const RecMC& prima, Visita&& visita) {
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    if (!op || (op->registro != RegistroIva::Acquisti && op->registro != RegistroIva::Vendite)) return {};
    Sessione& s = sessione();
    const bool negativi = importiNegativi(prima, *op);
    const QString& conto = prima.conto;  // the party line is the registration's first
    const bool acquisti = op->registro == RegistroIva::Acquisti;
    const QString riferimento =
        acquisti ? prima.numeroDocumento : prima.registroIva + NumeroCinqueCifre(prima.numeroDocumento);
    const QString legame = LegameRegistrazione(prima.numeroRegistrazione);
    // Linked to this registration, or without a link and of its document: visited with whether it is linked.
    auto delDocumento = [&](auto& archivio, const auto& v, bool documento) -> ErroreArchivio {
        const QString& suo = CampoLegame(v);
        if (suo.isEmpty() ? !documento : suo != legame) return {};
        return visita(archivio, v, !suo.isEmpty());
    };

    // Due dates: key 3, the party's account.
    auto scadenze = [&](auto& archivio) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        return ScorriDove(
            archivio, 3, conto, [&](const R& v) { return StessaChiave(v.conto, conto, 5); },
            [](const R&) { return true; },
            [&](auto& a, const R& v) {
                return delDocumento(a, v, v.numeroFattura == riferimento && v.dataFattura == prima.dataDocumento &&
                                              (v.importo < 0) == negativi);
            });
    };
    // Items: key 1, register + number + date; of the party (and, purchases, of the protocol).
    auto voci = [&](auto& archivio, const QString& documento, int lunghezza) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        return ScorriDove(
            archivio, 1, documento, [&](const R& v) { return StessaChiave(v.chiaveDocumento, documento, lunghezza); },
            [](const R&) { return true; },
            [&](auto& a, const R& v) {
                return delDocumento(a, v, v.conto == conto && (!acquisti || v.protocollo == prima.protocollo) &&
                                              (v.importoRata < 0) == negativi);
            });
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

// Whether another registration of the journal is of the same kind, party (receipts: register), document number
// and date as the one whose first line is `prima` (`mc` open): a twin, whose due dates, items and register rows
// without a link are not told apart.
ErroreArchivio gemelloInGiornale(const RecMC& prima, bool& gemello) {
    gemello = false;
    auto& mc = sessione().mc;
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    const bool corrispettivi = op && op->registro == RegistroIva::Corrispettivi;
    auto gemella = [&](const RecMC& r) {
        return r.numeroRegistrazione != prima.numeroRegistrazione && r.tipoOperazione == prima.tipoOperazione &&
               r.numeroDocumento == prima.numeroDocumento && r.dataDocumento == prima.dataDocumento &&
               (corrispettivi ? r.registroIva == prima.registroIva : r.conto == prima.conto);
    };
    // Receipts have no party: their lines of that document date, wherever they are.
    if (corrispettivi)
        return mc.scorriDove(ChiaveNome, "dataDocumento", {prima.dataDocumento}, [&](const RecMC& r) {
            gemello = gemella(r);
            return !gemello;
        });
    return mc.scorriDa(RecMC::ChiaveContoData, prima.conto, [&](const RecMC& r) {
        if (!StessaChiave(r.chiaveContoData, prima.conto, 5)) return false;
        gemello = gemella(r);
        return !gemello;
    });
}

// Visits the due dates and items of that document, `visita(archivio, record, sua)`: `sua` for those the
// registration takes. Those linked to it are; those without a link (an earlier version's, or typed by hand
// beside linked ones) are while no twin is in the journal, and are visited as not its own otherwise.
template <class Visita>
ErroreArchivio perOgniVoce(const RecMC& prima, Visita&& visita) {
    bool senza = false;
    if (auto e = perOgniVoceDelDocumento(prima, [&](auto&, const auto&, bool legata) {
            senza = senza || !legata;
            return ErroreArchivio{};
        }))
        return e;
    bool gemello = false;
    if (senza)
        if (auto e = gemelloInGiornale(prima, gemello)) return e;
    const bool senzaLegame = !gemello;
    return perOgniVoceDelDocumento(prima, [&](auto& archivio, const auto& v, bool legata) {
        return visita(archivio, v, legata || senzaLegame);
    });
}

// Whether a register row is of the document of the registration whose first line is `prima`: its party,
// number and date (receipts: its date).
bool stessaDataDocumento(const QString& data, const QString& chiave) {
    return data == chiave || DataInChiave(data) == chiave;
}
bool rigaDelDocumento(const RecMC& prima, const RecIA& v) {
    // The journal may keep the number padded with zeros, the register as typed.
    return v.conto == prima.conto && NumeroSeiCifre(v.numeroDocumento) == NumeroSeiCifre(prima.numeroDocumento) &&
           stessaDataDocumento(v.dataDocumento, prima.dataDocumento);
}
bool rigaDelDocumento(const RecMC& prima, const RecIV& v) {
    return v.conto == prima.conto && v.numeroDocumento == NumeroCinqueCifre(prima.numeroDocumento) &&
           stessaDataDocumento(v.dataDocumento, prima.dataDocumento);
}
bool rigaDelDocumento(const RecMC& prima, const RecIC& v) { return v.data == prima.dataDocumento; }

// A register row's key: register + protocol (purchases) or + number.
const QString& chiaveRiga(const RecIA& v) { return v.chiaveRegistroProtocollo; }
const QString& chiaveRiga(const RecIV& v) { return v.chiaveRegistroNumero; }
const QString& chiaveRiga(const RecIC& v) { return v.chiaveRegistroNumero; }

// Visits the VAT-register rows kept under register `registro` + `numero` (five digits) of the register of the
// registration whose first line is `prima` (their archive and `mc` open), `visita(archivio, riga, sua)`: `sua`
// for the rows it wrote under its own key (the protocol on the purchase side, the number on the sales side and
// for receipts). Those linked to it are; one linked to another registration never is; one without a link (an
// earlier version's, or typed by hand) is when it is of its document while the registration has no linked row
// and no twin of it is in the journal.
template <class Visita>
ErroreArchivio perOgniRigaSotto(const RecMC& prima, const QString& registro, const QString& numero, Visita&& visita) {
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    if (!op) return {};
    Sessione& s = sessione();
    const QString chiave = registro + numero;
    const QString propria = prima.registroIva + (op->registro == RegistroIva::Acquisti
                                                     ? ProtocolloCinqueCifre(prima.protocollo)
                                                     : NumeroCinqueCifre(prima.numeroDocumento));
    const bool suaChiave = StessaChiave(chiave, propria, 6);
    const QString legame = LegameRegistrazione(prima.numeroRegistrazione);
    auto scorri = [&](auto& archivio, int k, auto campo, auto&& visitaRiga) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        return ScorriDove(
            archivio, k, chiave, [&](const R& v) { return StessaChiave(v.*campo, chiave, 6); },
            [](const R&) { return true; }, visitaRiga);
    };
    auto perRegistro = [&](auto&& visitaRiga) -> ErroreArchivio {
        switch (op->registro) {
        case RegistroIva::Acquisti: return scorri(s.ia, 11, &RecIA::chiaveRegistroProtocollo, visitaRiga);
        case RegistroIva::Vendite: return scorri(s.iv, 10, &RecIV::chiaveRegistroNumero, visitaRiga);
        case RegistroIva::Corrispettivi: return scorri(s.ic, 10, &RecIC::chiaveRegistroNumero, visitaRiga);
        case RegistroIva::Nessuno: break;
        }
        return {};
    };
    // Under another key only another document's rows are kept.
    if (!suaChiave) return perRegistro([&](auto& a, const auto& v) { return visita(a, v, false); });

    bool collegate = false, senza = false;
    if (auto e = perRegistro([&](auto&, const auto& v) {
            if (v.legame == legame) collegate = true;
            else if (v.legame.isEmpty() && rigaDelDocumento(prima, v)) senza = true;
            return ErroreArchivio{};
        }))
        return e;
    bool gemello = false;
    if (!collegate && senza)
        if (auto e = gemelloInGiornale(prima, gemello)) return e;
    const bool senzaLegame = !collegate && !gemello;
    return perRegistro([&](auto& a, const auto& v) {
        const bool sua = v.legame.isEmpty() ? senzaLegame && rigaDelDocumento(prima, v) : v.legame == legame;
        return visita(a, v, sua);
    });
}

// The same under the registration's own key.
template <class Visita>
ErroreArchivio perOgniRigaRegistro(const RecMC& prima, Visita&& visita) {
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    if (!op) return {};
    const QString numero = op->registro == RegistroIva::Acquisti ? ProtocolloCinqueCifre(prima.protocollo)
                                                                 : NumeroCinqueCifre(prima.numeroDocumento);
    return perOgniRigaSotto(prima, prima.registroIva, numero, visita);
}

}  // namespace

ErroreArchivio ApriArchiviCollegati(const RecMC& prima, ArchiviInUso& archivi) {
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    if (!op) return {};
    Sessione& s = sessione();
    switch (op->registro) {
    case RegistroIva::Acquisti:
        if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return e;  // a twin's registration
        if (auto e = archivi.apri(s.sf, ApriSF, ChiudiSF)) return e;
        if (prima.origine == 2) return archivi.apri(s.if_, ApriIF, ChiudiIF);
        break;
    case RegistroIva::Vendite:
        if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return e;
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
    return perOgniVoce(prima, [&](auto& archivio, const auto& v, bool sua) -> ErroreArchivio {
        using R = std::remove_cvref_t<decltype(v)>;
        VoceCollegata voce;
        voce.sua = sua;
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
        voce.campi = TestoCampi(v);
        voci.push_back(voce);
        return {};
    });
}

ErroreArchivio EliminaVociCollegate(const RecMC& prima) {
    return perOgniVoce(prima, [](auto& archivio, const auto&, bool sua) {
        return sua ? archivio.elimina(archivio.nome) : ErroreArchivio{};
    });
}

ErroreArchivio RigheRegistroCollegate(const RecMC& prima, QString& righe) {
    righe.clear();
    return perOgniRigaRegistro(prima, [&](auto& archivio, const auto& riga, bool) -> ErroreArchivio {
        righe += archivio.nome + u'\x1f' + TestoCampi(riga) + u'\n';
        return {};
    });
}

ErroreArchivio EliminaRigheRegistroCollegate(const RecMC& prima) {
    return perOgniRigaRegistro(prima, [](auto& archivio, const auto&, bool sua) {
        return sua ? archivio.elimina(archivio.nome) : ErroreArchivio{};
    });
}

ErroreArchivio RigheRegistroLasciate(const RecMC& prima, QStringList& righe) {
    righe.clear();
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    if (!op) return {};
    const QString registro = op->registro == RegistroIva::Acquisti  ? QStringLiteral("Registro acquisti")
                             : op->registro == RegistroIva::Vendite ? QStringLiteral("Registro vendite")
                                                                    : QStringLiteral("Registro corrispettivi");
    auto euro = [](double importo) {
        const auto i = Importo::daEuro(importo);
        return i ? i->testo() : QString::number(importo, 'f', 2);
    };
    return perOgniRigaRegistro(prima, [&](auto&, const auto& riga, bool sua) -> ErroreArchivio {
        if (sua || !riga.legame.isEmpty() || !rigaDelDocumento(prima, riga)) return {};
        const QString chiave = chiaveRiga(riga);
        righe << QStringLiteral("%1 n. %2 - %3: imponibile %4, imposta %5")
                     .arg(registro, chiave.left(1), chiave.mid(1), euro(riga.imponibile), euro(riga.imposta));
        return {};
    });
}

QString TestoRigheLasciate(const QStringList& righe) {
    return QStringLiteral("Le righe iva seguenti non sono state eliminate: risultano anche di un'altra "
                          "registrazione dello stesso documento presente in prima nota.\n") +
           righe.join(u'\n');
}

EsitoRicerca NumeroRegistroAltrui(const RecMC& prima, const QString& registro, const QString& numero) {
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    if (!op || op->registro == RegistroIva::Nessuno) return {};
    Sessione& s = sessione();
    ArchiviInUso archivi;
    // The journal, for a twin of a document whose rows carry no link.
    ErroreArchivio aperto = archivi.apri(s.mc, ApriMC, ChiudiMC);
    if (!aperto) switch (op->registro) {
    case RegistroIva::Acquisti: aperto = archivi.apri(s.ia, ApriIA, ChiudiIA); break;
    case RegistroIva::Vendite: aperto = archivi.apri(s.iv, ApriIV, ChiudiIV); break;
    case RegistroIva::Corrispettivi: aperto = archivi.apri(s.ic, ApriIC, ChiudiIC); break;
    case RegistroIva::Nessuno: break;
    }
    if (aperto) return {Lettura::Errore, aperto};
    bool altrui = false;
    const QString cinque = op->registro == RegistroIva::Acquisti ? ProtocolloCinqueCifre(numero) : NumeroCinqueCifre(numero);
    const ErroreArchivio letta = perOgniRigaSotto(prima, registro, cinque, [&](auto&, const auto&, bool sua) {
        altrui = altrui || !sua;
        return ErroreArchivio{};
    });
    if (letta) return {Lettura::Errore, letta};
    return {altrui ? Lettura::Trovato : Lettura::Assente, {}};
}

QString TestoVociChiuse(bool notaCredito) {
    return (notaCredito ? QStringLiteral("La nota di credito") : QStringLiteral("La fattura")) +
           QStringLiteral(" ha scadenze saldate o iva differita già incassata o pagata: rivedere prima l'incasso o "
                          "il pagamento");
}

}  // namespace plimo
