#include "journal/fattura.h"

#include "archive/apertura_archivi.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/record_manager.h"
#include "common/posting/codici_operazione.h"
#include "archive/sessione.h"
#include "common/controlli/memorie.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/registrazione.h"
#include "common/posting/righe_iva.h"

namespace plimo {

namespace {

// Positions of this file's calls in the archive-error report.
constexpr int PosProtocollo = 274;
constexpr int PosSonda = 3301;
constexpr int PosFatturaPresente = 3302;
constexpr int PosParte = 3303;
constexpr int PosCondizione = 3304;
constexpr int PosCodiceIva = 3306;

const QString Fornitore = QStringLiteral("f");
const QString Agente = QStringLiteral("ag");
const QString Cliente = QStringLiteral("c");
const QString Sottoconto = QStringLiteral("s");

}  // namespace

const LatoFattura& LatoAcquisti() {
    static const LatoFattura lato{"MCFA",
                                  "Registrazione fattura acquisto",
                                  "Revisione fattura acquisto",
                                  "fa",
                                  "Fattura acquisto",
                                  16,
                                  true,
                                  "Fornitore:",
                                  "Text8",
                                  {Fornitore, Agente},
                                  {Sottoconto, Fornitore, Agente},
                                  "NON E' STATO INSERITO IL FORNITORE",
                                  "FA",
                                  "Iva a detraibilità differita",
                                  "Nuovo &fornitore",
                                  "regforn",
                                  1};
    return lato;
}

const LatoFattura& LatoVendite() {
    static const LatoFattura lato{"mcfv",
                                  "Registrazione fattura vendita",
                                  "Revisione fattura vendita",
                                  "fv",
                                  "Fattura vendita",
                                  9,
                                  false,
                                  "Cliente:",
                                  "Text7",
                                  {Cliente},
                                  {Sottoconto, Cliente},
                                  "NON E' STATO INSERITO IL CLIENTE",
                                  "FV",
                                  "Iva ad esigibilità differita",
                                  "&Nuovo cliente",
                                  "RCLIENTE",
                                  2};
    return lato;
}

IvaRiga CalcolaIvaRiga(const LatoFattura& lato, const QString& codice, Importo imponibile) {
    IvaRiga esito;
    if (codice.trimmed().isEmpty()) return esito;
    auto& civa = sessione().civa;
    ArchiviInUso archivi;
    esito.esito = IvaRiga::Esito::Rifiutato;
    if (archivi.usa(civa, ApriCIVA, ChiudiCIVA) != stato::Ok) return esito;
    // Not found: refused as the user sees it (the field beeps and keeps the focus); unreadable: reported too.
    const Lettura l = civa.cerca(RecCIVA::ChiaveCodice, codice);
    if (l == Lettura::Errore) ControllaStato(operazione::Lettura, ArchivioCIVA, PosCodiceIva);
    if (l != Lettura::Trovato) return esito;
    // The sales side takes only fully deductible codes: the others are meant for purchases.
    if (!lato.acquisti && civa.r.indetraibile > 0) return esito;
    if (civa.r.aliquota == 0) {
        esito.esito = IvaRiga::Esito::Esente;
        esito.descrizione = civa.r.descrizione;
        return esito;
    }
    esito.esito = IvaRiga::Esito::Calcolata;
    esito.imposta = imponibile.iva(civa.r.aliquota);
    return esito;
}

std::optional<ErroreRiga> ControllaRigheFattura(const std::vector<RigaFattura>& righe) {
    for (int i = 0; i < static_cast<int>(righe.size()); ++i) {
        const RigaFattura& r = righe[static_cast<size_t>(i)];
        const bool conto = !r.contropartita.trimmed().isEmpty();
        const bool codice = !r.codiceIva.trimmed().isEmpty();
        const bool imponibile = r.imponibile != Importo{};
        const bool imposta = r.imposta != Importo{};
        auto errore = [i](CampoRiga campo, const char* testo) {
            return ErroreRiga{i, campo, QString::fromUtf8(testo)};
        };
        if (conto && !imponibile)
            return errore(CampoRiga::Imponibile, "E' STATA INSERITA LA CONTROPARTITA MA NON L'IMPONIBILE");
        if (imponibile && !conto)
            return errore(CampoRiga::Contropartita, "E' STATO INSERITO L'IMPONIBILE MA NON LA CONTROPARTITA ");
        if (imponibile && !codice)
            return errore(CampoRiga::CodiceIva, "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA");
        if (imposta && !conto)
            return errore(CampoRiga::Contropartita, "E' STATO INSERITO UN IMPORTO IVA MA NON LA CONTROPARTITA");
        if (imposta && !codice)
            return errore(CampoRiga::CodiceIva, "E' STATO INSERITO UN IMPORTO IVA MA NON IL CODICE IVA");
    }
    return std::nullopt;
}

Importo TotaleFattura(const std::vector<RigaFattura>& righe) {
    qint64 totale = 0;
    for (const RigaFattura& r : righe) totale += r.imponibile.centesimi() + r.imposta.centesimi();
    return Importo::daCentesimi(totale);
}

Importo SbilancioFattura(Importo totale, const std::vector<RigaFattura>& righe) {
    const qint64 d = totale.centesimi() - TotaleFattura(righe).centesimi();
    return Importo::daCentesimi(d < 0 ? -d : d);
}

std::optional<QString> ContoDiTipo(const QString& descrizione, const QStringList& tipi) {
    auto& pc = sessione().pc;
    const Lettura l = pc.cerca(RecPC::ChiaveDescrizione, descrizione);
    if (l == Lettura::Errore) ControllaStato(operazione::Lettura, ArchivioPC, PosParte);
    if (l != Lettura::Trovato || !tipi.contains(pc.r.tipoConto)) return std::nullopt;
    return pc.nome;
}

int PropostaProtocollo(const QString& registro) {
    Sessione& s = sessione();
    s.chiaveContatore = QStringLiteral("prot") + registro;
    s.ultimoProtocollo = 0;
    switch (s.pr.cerca(ChiaveNome, s.chiaveContatore)) {
    case Lettura::Trovato: s.ultimoProtocollo = s.pr.r.valore; break;
    case Lettura::Assente: break;
    case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioPR, PosProtocollo); break;
    }
    return s.ultimoProtocollo + 1;
}

namespace {

template <class R>
Lettura SondaRegistro(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)(), int chiave, const QString& valore,
                      int numeroArchivio) {
    ArchiviInUso archivi;
    if (archivi.usa(archivio, apri, chiudi) != stato::Ok) return Lettura::Errore;
    const Lettura l = archivio.cerca(chiave, valore);
    if (l == Lettura::Errore) ControllaStato(operazione::Lettura, numeroArchivio, PosSonda);
    return l;
}

}  // namespace

Lettura ProtocolloRegistrato(const QString& registro, const QString& protocollo) {
    return SondaRegistro(sessione().ia, ApriIA, ChiudiIA, RecIA::ChiaveRegistroProtocollo,
                         registro + ProtocolloCinqueCifre(protocollo), ArchivioIA);
}

Lettura NumeroFatturaRegistrato(const QString& registro, const QString& numero) {
    return SondaRegistro(sessione().iv, ApriIV, ChiudiIV, RecIV::ChiaveRegistroNumero,
                         registro + NumeroCinqueCifre(numero), ArchivioIV);
}

Lettura FatturaAcquistoPresente(const QString& conto, const QString& dataDocumento, const QString& numero,
                                const QString& escludi) {
    auto& mc = sessione().mc;
    ArchiviInUso archivi;
    if (archivi.usa(mc, ApriMC, ChiudiMC) != stato::Ok) return Lettura::Errore;
    const QString riferimento = conto + dataDocumento + numero;
    bool trovata = false;
    // Every line under the reference: a payment written before a revised invoice comes first.
    const int e = mc.scorriDa(RecMC::ChiaveRiferimentoPartita, riferimento, [&](const RecMC& riga) {
        if (riga.riferimentoPartita.compare(riferimento, Qt::CaseInsensitive) != 0) return false;
        trovata = riga.tipoOperazione == QLatin1String("fa") && riga.numeroRegistrazione != escludi;
        return !trovata;
    });
    if (e != stato::Ok) {
        ControllaStato(operazione::Lettura, ArchivioMC, PosFatturaPresente);
        return Lettura::Errore;
    }
    return trovata ? Lettura::Trovato : Lettura::Assente;
}

std::optional<ContropartitaMemorizzata> LeggiContropartitaParte(const QString& prefisso, const QString& conto) {
    RecNX memoria;
    if (!LeggiContropartita(prefisso + conto, memoria)) return std::nullopt;
    auto& pc = sessione().pc;
    if (pc.cerca(ChiaveNome, memoria.conto) != Lettura::Trovato) return std::nullopt;
    return ContropartitaMemorizzata{pc.r.descrizione, memoria.codiceIva};
}

int AggiornaCondizioneParte(const QString& descrizione, const QStringList& tipi, const QString& condizione) {
    const auto conto = ContoDiTipo(descrizione, tipi);
    if (!conto) return stato::NonTrovato;
    auto& pc = sessione().pc;
    return ScriviInOrdine({{pc.h, *conto, ArchivioPC, PosCondizione}}, [&]() -> int {
        Transazione tx;
        if (tx.stato() != stato::Ok) {
            statoArchivio() = tx.stato();
            ControllaStato(operazione::Registrazione, ArchivioPC, PosCondizione);
            return tx.stato();
        }
        // Read again under the lock: the totals posted meanwhile stay.
        if (pc.trova(ChiaveNome, *conto) != stato::Ok) {
            ControllaStato(operazione::Lettura, ArchivioPC, PosCondizione);
            return statoArchivio();
        }
        CopiaRecordPc(pc.r, pc.r2);
        pc.r2.condizionePagamento = condizione;
        if (pc.put(*conto, PutRiscrivi) != stato::Ok) {
            ControllaStato(operazione::Registrazione, ArchivioPC, PosCondizione);
            return statoArchivio();
        }
        if (const int e = tx.commit(); e != stato::Ok) {
            statoArchivio() = e;
            ControllaStato(operazione::Registrazione, ArchivioPC, PosCondizione);
            return e;
        }
        return stato::Ok;
    });
}


namespace {

constexpr int PosMovimentata = 3305;

// Whether a record of `archivio` from `da` on (key `chiave`) while `stessa` holds, matching `corrisponde`, is
// `chiuso`. Errore when a read failed (reported).
template <class R, class S, class M, class C>
Lettura Cerca(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)(), int chiave, const QString& da, S stessa,
              M corrisponde, C chiuso, int numeroArchivio) {
    ArchiviInUso archivi;
    if (archivi.usa(archivio, apri, chiudi) != stato::Ok) return Lettura::Errore;
    bool trovato = false;
    const int e = archivio.scorriDa(chiave, da, [&](const R& v) {
        if (!stessa(v)) return false;
        trovato = corrisponde(v) && chiuso(v);
        return !trovato;
    });
    if (e != stato::Ok) {
        ControllaStato(operazione::Lettura, numeroArchivio, PosMovimentata);
        return Lettura::Errore;
    }
    return trovato ? Lettura::Trovato : Lettura::Assente;
}

bool Uguali(const QString& a, const QString& b, int lunghezza) {
    return NormalizzaChiave(a, lunghezza) == NormalizzaChiave(b, lunghezza);
}

}  // namespace

Lettura FatturaMovimentata(const RecMC& prima) {
    Sessione& s = sessione();
    const QString& conto = prima.conto;
    const bool acquisti = prima.tipoOperazione == codice_operazione::FatturaAcquisto;
    const QString riferimento = acquisti ? prima.numeroDocumento
                                         : prima.registroIva + NumeroCinqueCifre(prima.numeroDocumento);
    auto delConto = [&](const auto& v) { return Uguali(v.conto, conto, 5); };
    auto delDocumento = [&](const auto& v) {
        return v.numeroFattura == riferimento && v.dataFattura == prima.dataDocumento;
    };
    auto saldata = [](const auto& v) { return !v.dataSaldo.trimmed().isEmpty(); };
    auto incassata = [](const auto& v) { return !v.dataIncasso.trimmed().isEmpty(); };
    auto esito = [](std::initializer_list<Lettura> letture) {
        for (Lettura l : letture)
            if (l != Lettura::Assente) return l;
        return Lettura::Assente;
    };
    if (acquisti) {
        const QString documento = prima.registroIva + prima.numeroDocumento + prima.dataDocumento;
        Lettura differita = Lettura::Assente;
        if (prima.origine == 2)
            differita = Cerca(
                s.if_, ApriIF, ChiudiIF, 1, documento, [&](const RecIF& v) { return Uguali(v.chiaveDocumento, documento, 50); },
                [&](const RecIF& v) { return v.conto == conto && v.protocollo == prima.protocollo; }, incassata, ArchivioIF);
        return esito({Cerca(s.sf, ApriSF, ChiudiSF, 3, conto, delConto, delDocumento, saldata, ArchivioSF), differita});
    }
    const QString documento = riferimento + prima.dataDocumento;
    Lettura differita = Lettura::Assente;
    if (prima.origine == 2)
        differita = Cerca(
            s.is, ApriIS, ChiudiIS, 1, documento, [&](const RecIS& v) { return Uguali(v.chiaveDocumento, documento, 20); },
            [&](const RecIS& v) { return v.conto == conto; }, incassata, ArchivioIS);
    return esito({Cerca(s.sd, ApriSD, ChiudiSD, 3, conto, delConto, delDocumento, saldata, ArchivioSD),
                  Cerca(s.st, ApriST, ChiudiST, 3, conto, delConto, delDocumento, saldata, ArchivioST), differita});
}

}  // namespace plimo
