#include "journal/incasso_fatture.h"

#include "archive/apertura_archivi.h"
#include "archive/rapporto_errori.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"
#include "ledger/righe_prima_nota.h"

#include <algorithm>

namespace plimo {

namespace {

const RegoleIncasso Lati[] = {
    {LatoIncasso::Clienti, "MCIF", "Registrazione incasso fattura", "if", 10, "Incasso fattura", "Cliente:",
     "NON E' STATO INSERITO IL CLIENTE", "NON E' STATO INSERITO L'IMPORTO INCASSATO", 6, true, 6},
    {LatoIncasso::Fornitori, "MCPF", "Registrazione pagamento fattura", "pf", 16, "Pagamento fattura",
     "Fornitore:", "NON E' STATO INSERITO IL FORNITORE", "NON E' STATO INSERITO L'IMPORTO PAGATO", 16,
     false, 16},
};

// Runs `f` on the schedule of the side: its archive and its open and close procedures.
template <class F>
auto SulloScadenzario(LatoIncasso lato, F&& f) {
    Sessione& s = sessione();
    if (lato == LatoIncasso::Clienti) return f(s.sd, ApriSD, ChiudiSD);
    return f(s.sf, ApriSF, ChiudiSF);
}

// A date of the form the checks let through: its key "yyyymmdd", empty for the untouched mask. A date typed in
// part never gets here (DataRifiutataIncasso), so it is never read as no date.
QString ChiaveRiga(const QString& data) { return DataScritta::leggi(data).data().chiave(); }

// A typed date a save takes: whole, or the untouched mask where the field may stay empty.
bool DataIncassoAccettata(const QString& testo, bool ammessaVuota) {
    const DataScritta d = DataScritta::leggi(testo);
    return d.intera() || (ammessaVuota && d.vuota());
}

// The first date of the form that the save refuses, in the order of the fields: the registration date (whole),
// the document date, then each row's invoice and due dates (whole or untouched). `valido` true when none.
ControlloIncasso DataRifiutataIncasso(const Incasso& in) {
    if (!DataIncassoAccettata(in.dataRegistrazione, false)) return {false, CampoIncasso::DataRegistrazione, -1};
    if (!DataIncassoAccettata(in.dataDocumento, true)) return {false, CampoIncasso::DataDocumento, -1};
    for (size_t i = 0; i < in.righe.size(); ++i) {
        if (!DataIncassoAccettata(in.righe[i].dataFattura, true))
            return {false, CampoIncasso::DataFattura, static_cast<int>(i)};
        if (!DataIncassoAccettata(in.righe[i].dataScadenza, true))
            return {false, CampoIncasso::DataScadenza, static_cast<int>(i)};
    }
    return {};
}

// The same for a deposit: its new due date is asked for by the checks after the others.
CampoAcconto DataRifiutataAcconto(const Acconto& a) {
    if (!DataIncassoAccettata(a.dataRegistrazione, false)) return CampoAcconto::DataRegistrazione;
    if (!DataIncassoAccettata(a.dataDocumento, true)) return CampoAcconto::DataDocumento;
    return CampoAcconto::Nessuno;
}

// The invoice number of a customer due date as the rows and lists show it: the last five characters read
// as a number.
QString NumeroCliente(const QString& numeroFattura) {
    return QString::number(numeroFattura.right(5).trimmed().toLongLong());
}

QString NumeroMostrato(LatoIncasso lato, const QString& numeroFattura) {
    return lato == LatoIncasso::Clienti ? NumeroCliente(numeroFattura) : numeroFattura;
}

// The first column of a list line.
QString ColonnaNumero(LatoIncasso lato, const QString& numeroFattura) {
    const int larghezza = RegoleDi(lato).larghezzaNumeroElenco;
    return NumeroMostrato(lato, numeroFattura).leftJustified(larghezza, u' ', true);
}

QString ColonnaImporto(Importo importo) { return importo.testo().rightJustified(14); }

// a - b, exact: amounts a record or a field holds stay far from the ends of the cents' range. A result beyond
// what a record keeps is refused where it would be written (the engine's check).
Importo Differenza(Importo a, Importo b) { return Importo::daCentesimi(a.centesimi() - b.centesimi()); }

// An amount of a row kept with a registration ("1.234,56", empty: 0); a text that is not one is a read error
// of the rows kept, never 0.
ErroreArchivio ImportoSalvato(const QString& testo, Importo& importo, Dove dove = Dove::current()) {
    const std::optional<Importo> letto = Importo::leggi(testo.trimmed());
    importo = letto ? *letto : Importo{};
    return letto ? ErroreArchivio{} : ErroreDi<RecTT>(stato::RecordNonValido, operazione::Lettura, dove);
}

// A save stopped before the engine's transaction by a failure or a refusal of its own: the window reports it.
EsitoRegistrazione Fermata(EsitoRegistrazione esito, ErroreArchivio errore) {
    esito.esito = EsitoScrittura::Errore;
    esito.errore = std::move(errore);
    return esito;
}

// The open due dates of `conto`, in the order of key `chiave` from the account on.
struct ScadenzaAperta {
    QString nome;
    QString numeroFattura;
    QString dataFattura;
    QString dataScadenza;
    Importo importo;
};

// A stored amount that does not convert is a read error.
template <class R>
ErroreArchivio Aperte(Archivio<R>& archivio, int chiave, const QString& conto, std::vector<ScadenzaAperta>& aperte) {
    ErroreArchivio importo;
    const ErroreArchivio letto = archivio.scorriDa(chiave, conto, [&](const R& r) {
        if (r.conto != conto) return false;
        if (!r.dataSaldo.isEmpty()) return true;
        ScadenzaAperta s{archivio.nome, r.numeroFattura, r.dataFattura, r.dataScadenza, {}};
        if ((importo = Importo::daArchivio<R>(r.importo, s.importo))) return false;
        aperte.push_back(s);
        return true;
    });
    return importo ? importo : letto;
}

template <class R>
ErroreArchivio TransazioneDiLettura(const TransazioneLettura& lettura) {
    return ErroreDi<R>(lettura.stato(), operazione::Lettura);
}

ErroreArchivio ApertePerScadenza(LatoIncasso lato, const QString& conto, std::vector<ScadenzaAperta>& aperte) {
    return SulloScadenzario(lato, [&](auto& archivio, auto apri, auto chiudi) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        ArchiviInUso archivi;
        if (auto e = archivi.apri(archivio, apri, chiudi)) return e;
        TransazioneLettura lettura;
        if (auto e = TransazioneDiLettura<R>(lettura)) return e;
        return Aperte(archivio, R::ChiaveScadenzaConto, conto, aperte);
    });
}

// Whether a typed row names the due date: invoice number, invoice date and due date.
bool Corrisponde(LatoIncasso lato, const RigaIncasso& riga, const ScadenzaAperta& s) {
    const bool numero = lato == LatoIncasso::Clienti
                            ? s.numeroFattura.right(5).trimmed().toLongLong() == riga.numeroFattura.trimmed().toLongLong()
                            : s.numeroFattura == riga.numeroFattura;
    return numero && s.dataFattura == ChiaveRiga(riga.dataFattura) && s.dataScadenza == ChiaveRiga(riga.dataScadenza);
}

// The refusal of a save whose due date was settled or deleted at another workstation since it was chosen.
ErroreArchivio ScadenzaCambiata(const QString& scadenza) {
    return ErroreArchivio::rifiuto(
        QStringLiteral("La scadenza %1 è stata saldata o eliminata nel frattempo: la registrazione non è stata "
                       "effettuata.")
            .arg(scadenza));
}

}  // namespace

// A due date as the refusal names it: "del 15/02/2024 della fattura 45".
QString NomeScadenza(const QString& dataScadenza, const QString& numeroFattura) {
    return QStringLiteral("del %1 della fattura %2").arg(dataScadenza, numeroFattura.trimmed());
}

// Marks the due dates settled on `data`, inside the save's transaction: each is read again and rewritten
// whole with its mark. One gone or settled meanwhile stops the save with the refusal that names it (as
// `scadenze` names the due dates of `nomi`).
ErroreArchivio SaldaScadenze(LatoIncasso lato, const QStringList& nomi, const QStringList& scadenze, const QString& data) {
    return SulloScadenzario(lato, [&](auto& archivio, auto, auto) -> ErroreArchivio {
        for (qsizetype i = 0; i < nomi.size(); ++i) {
            const QString& nome = nomi[i];
            const EsitoRicerca l = archivio.cerca(ChiaveNome, nome);
            if (l.errore) return l.errore;
            if (l == Lettura::Assente || !archivio.r.dataSaldo.isEmpty()) return ScadenzaCambiata(scadenze.value(i));
            archivio.r2 = archivio.r;
            archivio.r2.dataSaldo = data;
            if (auto e = archivio.put(nome, PutRiscrivi)) return e;
        }
        return {};
    });
}

const RegoleIncasso& RegoleDi(LatoIncasso lato) { return Lati[lato == LatoIncasso::Clienti ? 0 : 1]; }

QStringList TipiParte(LatoIncasso lato) {
    return lato == LatoIncasso::Clienti ? QStringList{QStringLiteral("c")}
                                        : QStringList{QStringLiteral("f"), QStringLiteral("ag")};
}

ErroreArchivio ContoDescritto(const QString& descrizione, const QStringList& tipi, QString& conto) {
    conto.clear();
    auto& pc = sessione().pc;
    const EsitoRicerca l = pc.cerca(RecPC::ChiaveDescrizione, descrizione);
    if (l == Lettura::Trovato && tipi.contains(pc.r.tipoConto)) conto = pc.nome;
    return l.errore;
}

ErroreArchivio ScadenzeAperte(LatoIncasso lato, const QString& conto, std::vector<ScadenzaInElenco>& voci) {
    voci.clear();
    std::vector<ScadenzaAperta> aperte;
    const ErroreArchivio e = ApertePerScadenza(lato, conto, aperte);
    for (const auto& s : aperte) {
        const QString riga = ColonnaNumero(lato, s.numeroFattura) + QStringLiteral("  ") + ChiaveConBarre(s.dataFattura) +
                             u' ' + ColonnaImporto(s.importo) + QStringLiteral("   ") + ChiaveConBarre(s.dataScadenza) +
                             QString(10, u' ') + s.nome;
        voci.push_back({s.nome, riga, s.importo});
    }
    return e;
}

EsitoRicerca LeggiScadenza(LatoIncasso lato, const QString& nome, ScadenzaLetta& scadenza) {
    return SulloScadenzario(lato, [&](auto& archivio, auto apri, auto chiudi) -> EsitoRicerca {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        ArchiviInUso archivi;
        if (auto e = archivi.apri(archivio, apri, chiudi)) return {Lettura::Errore, e};
        const EsitoRicerca l = archivio.cerca(ChiaveNome, nome);
        if (l != Lettura::Trovato) return l;
        const auto& r = archivio.r;
        Importo importo;
        if (auto e = Importo::daArchivio<R>(r.importo, importo)) return {Lettura::Errore, e};
        scadenza = {NumeroMostrato(lato, r.numeroFattura), ChiaveConBarre(r.dataFattura), importo,
                    ChiaveConBarre(r.dataScadenza), r.conto, r.dataSaldo.isEmpty()};
        return l;
    });
}

ControlloIncasso ControllaIncasso(Incasso& in, bool revisione) {
    const RegoleIncasso& regole = RegoleDi(in.lato);
    ControlloIncasso esito;
    auto rifiuta = [&](const QString& testo, const QString& titolo, CampoIncasso campo = CampoIncasso::Nessuno,
                       int riga = -1) {
        AvvisoConBeep(testo, titolo);
        esito = {false, campo, riga};
        return esito;
    };
    const QString errore = QStringLiteral("Errore");
    if (const ControlloIncasso data = DataRifiutataIncasso(in); !data.valido)
        return rifiuta(MessaggioDataNonValida(), errore, data.campo, data.riga);
    if (DataScritta::leggi(in.dataDocumento).vuota()) in.dataDocumento = in.dataRegistrazione;
    if (!revisione && DataInChiave(in.dataRegistrazione) < DataInChiave(in.dataDocumento))
        return rifiuta(QStringLiteral("La data di registrazione è precedente alla data del documento"), QString());
    if (in.parte.trimmed().isEmpty()) return rifiuta(QLatin1String(regole.parteMancante), errore, CampoIncasso::Parte);
    if (in.importo == Importo{}) return rifiuta(QLatin1String(regole.importoMancante), errore);
    if (in.contropartita.trimmed().isEmpty())
        return rifiuta(QStringLiteral("NON E' STATA INSERITA LA CONTROPARTITA"), errore, CampoIncasso::Contropartita);
    for (size_t i = 0; i < in.righe.size(); ++i)
        if (in.righe[i].abbuono != Importo{} && in.righe[i].importo == Importo{})
            return rifiuta(QStringLiteral("E' STATO INSERITO UN ABBUONO MA NON L'IMPORTO"), errore,
                           CampoIncasso::ImportoRiga, static_cast<int>(i));
    // The amount must be the sum of the rows: the discounts balance by themselves.
    Importo somma;
    for (const auto& riga : in.righe) somma = somma.piu(riga.importo).value_or(somma);
    if (somma != in.importo) {
        const Importo d = Differenza(in.importo, somma);
        return rifiuta((d < Importo{} ? d.opposto() : d).testoDueDecimali(), QStringLiteral("SBILANCIO"));
    }
    return esito;
}

ErroreArchivio ScadenzeDaSaldare(const Incasso& in, const QString& conto, QStringList& nomi, QStringList* scadenze) {
    nomi.clear();
    if (scadenze) scadenze->clear();
    std::vector<ScadenzaAperta> aperte;
    if (auto e = SulloScadenzario(in.lato, [&](auto& archivio, auto apri, auto chiudi) {
            using R = std::remove_reference_t<decltype(archivio.r)>;
            ArchiviInUso archivi;
            if (auto e = archivi.apri(archivio, apri, chiudi)) return e;
            TransazioneLettura lettura;
            if (auto e = TransazioneDiLettura<R>(lettura)) return e;
            return Aperte(archivio, R::ChiaveConto, conto, aperte);
        }))
        return e;
    // Each row goes to a due date of its own first; a row naming only due dates already taken settles nothing
    // more.
    std::vector<const ScadenzaAperta*> scelte;
    for (const auto& riga : in.righe) {
        if (riga.importo == Importo{}) continue;
        const auto nomina = [&](const ScadenzaAperta& s) {
            return riga.scadenza.isEmpty() ? Corrisponde(in.lato, riga, s) : s.nome == riga.scadenza;
        };
        const auto libera = std::find_if(aperte.begin(), aperte.end(), [&](const ScadenzaAperta& s) {
            return nomina(s) && std::find(scelte.begin(), scelte.end(), &s) == scelte.end();
        });
        if (libera != aperte.end()) {
            scelte.push_back(&*libera);
            continue;
        }
        if (std::any_of(scelte.begin(), scelte.end(), [&](const ScadenzaAperta* s) { return nomina(*s); })) continue;
        // A typed row that names no open due date settles nothing; a row filled from the list whose due date is
        // no longer open was settled or deleted meanwhile.
        if (riga.scadenza.isEmpty()) continue;
        return ScadenzaCambiata(NomeScadenza(riga.dataScadenza, riga.numeroFattura));
    }
    for (const ScadenzaAperta* s : scelte) {
        nomi << s->nome;
        if (scadenze)
            *scadenze << NomeScadenza(ChiaveConBarre(s->dataScadenza), NumeroMostrato(in.lato, s->numeroFattura));
    }
    return {};
}

Registrazione RegistrazioneIncasso(const Incasso& in, const QString& parte, const QString& contropartita) {
    const bool clienti = in.lato == LatoIncasso::Clienti;
    Registrazione r;
    r.tipoOperazione = QLatin1String(RegoleDi(in.lato).tipoOperazione);
    r.dataRegistrazione = in.dataRegistrazione;
    r.dataDocumento = in.dataDocumento;
    r.numeroDocumento = clienti ? NumeroSeiCifre(in.numeroDocumento) : in.numeroDocumento;
    r.descrizione = in.descrizione;
    r.conto = contropartita;
    r.totale = in.importo;
    r.soggetto = parte;
    r.generaScadenze = false;
    r.memorizzaDescrizione = true;
    r.memorizzaContropartita = true;
    for (const auto& riga : in.righe) {
        RigaGriglia g;
        g.conto = parte;
        g.importo = riga.importo;
        g.abbuono = riga.abbuono;
        g.dataRiferimento = ChiaveRiga(riga.dataFattura);
        g.numeroRiferimento = clienti ? NumeroSeiCifre(riga.numeroFattura) : riga.numeroFattura;
        if (riga.conImporto)
            g.colonne = {riga.numeroFattura, ChiaveRiga(riga.dataFattura).isEmpty() ? QString() : riga.dataFattura,
                         riga.importo.testo(),
                         riga.conAbbuono || riga.abbuono != Importo{} ? riga.abbuono.testo() : QString()};
        r.righe.push_back(g);
    }
    return r;
}

EsitoRegistrazione RegistraIncasso(const Incasso& in, const QString& sostituisce,
                                   std::shared_ptr<const Impronta> impronta) {
    EsitoRegistrazione esito;
    if (!DataRifiutataIncasso(in).valido) return Fermata(esito, RifiutoDataNonValida());
    QString parte, contropartita;
    if (auto e = ContoDescritto(in.parte, TipiParte(in.lato), parte)) return Fermata(esito, e);
    if (auto e = ContoDescritto(in.contropartita, {QStringLiteral("s")}, contropartita)) return Fermata(esito, e);
    if (parte.isEmpty() || contropartita.isEmpty())
        return Fermata(esito, ErroreArchivio::rifiuto(
                                  QStringLiteral("%1 \"%2\" non è nel piano dei conti.")
                                      .arg(parte.isEmpty() ? QString(QLatin1String(RegoleDi(in.lato).etichettaParte)).chopped(1)
                                                           : QStringLiteral("La contropartita"),
                                           parte.isEmpty() ? in.parte.trimmed() : in.contropartita.trimmed())));
    Registrazione r = RegistrazioneIncasso(in, parte, contropartita);
    const QString data = DataInChiave(in.dataRegistrazione);
    if (sostituisce.isEmpty()) {
        // The due dates are chosen in the save's transaction, from what the schedule holds then.
        r.nellaTransazione = [&]() -> ErroreArchivio {
            QStringList nomi, scadenze;
            if (auto e = ScadenzeDaSaldare(in, parte, nomi, &scadenze)) return e;
            return SaldaScadenze(in.lato, nomi, scadenze, data);
        };
    } else {
        r.sostituisce = sostituisce;
        r.impronta = std::move(impronta);
        r.memorizzaDescrizione = false;
        r.memorizzaContropartita = false;
    }
    return SulloScadenzario(in.lato, [&](auto& archivio, auto apri, auto chiudi) {
        ArchiviInUso archivi;  // opened before the save's transaction begins
        if (auto e = archivi.apri(archivio, apri, chiudi)) return Fermata(esito, e);
        return ScriviRegistrazione(r);
    });
}

ErroreArchivio LeggiIncasso(const QString& numero, LatoIncasso lato, Incasso& in) {
    Sessione& s = sessione();
    auto& mc = s.mc;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(mc, ApriMC, ChiudiMC)) return e;
    const EsitoRicerca l = mc.cerca(RecMC::ChiaveNumeroRegistrazione, numero);
    if (l.errore) return l.errore;
    if (l == Lettura::Assente)
        return ErroreArchivio::rifiuto(QStringLiteral("La registrazione non è più presente in prima nota"));
    const RecMC prima = mc.r;
    QString contoParte;
    const ErroreArchivio seconda = mc.successivo(RecMC::ChiaveNumeroRegistrazione);
    if (!seconda && mc.r.numeroRegistrazione == numero) contoParte = mc.r.conto;
    else if (seconda && seconda.stato != stato::NonTrovato) return seconda;
    auto descrizione = [&](const QString& conto, QString& testo) -> ErroreArchivio {
        if (conto.isEmpty()) return {};
        const EsitoRicerca letta = s.pc.cerca(ChiaveNome, conto);
        if (letta == Lettura::Trovato) testo = s.pc.r.descrizione;
        return letta.errore;
    };
    in = Incasso{};
    in.lato = lato;
    in.dataRegistrazione = ChiaveConBarre(prima.dataRegistrazione);
    in.dataDocumento = ChiaveConBarre(prima.dataDocumento);
    in.numeroDocumento =
        lato == LatoIncasso::Clienti ? NumeroSenzaZeri(prima.numeroDocumento) : prima.numeroDocumento;
    in.descrizione = prima.descrizione;
    Importo dare, avere;
    if (auto e = Importo::daArchivio<RecMC>(prima.importoDare, dare)) return e;
    if (auto e = Importo::daArchivio<RecMC>(prima.importoAvere, avere)) return e;
    in.importo = lato == LatoIncasso::Clienti ? Differenza(dare, avere) : Differenza(avere, dare);
    if (auto e = descrizione(prima.conto, in.contropartita)) return e;
    if (auto e = descrizione(contoParte, in.parte)) return e;
    std::vector<RecTT> salvate;
    if (auto e = RigheSalvate(numero, salvate)) return e;
    for (const RecTT& t : salvate) {
        // The rows fill the window from the top: after the first, a row without an invoice number is left out.
        if (!in.righe.empty() && t.colonna1.isEmpty()) continue;
        RigaIncasso riga;
        riga.numeroFattura = t.colonna1;
        riga.dataFattura = t.colonna2;
        riga.conImporto = true;
        if (auto e = ImportoSalvato(t.colonna3, riga.importo)) return e;
        if (auto e = ImportoSalvato(t.colonna4, riga.abbuono)) return e;
        riga.conAbbuono = !t.colonna4.trimmed().isEmpty();
        in.righe.push_back(riga);
    }
    return {};
}

ErroreArchivio ScadenzeSaldateDa(const Incasso& in, QStringList& date) {
    date.clear();
    QString conto;
    if (auto e = ContoDescritto(in.parte, TipiParte(in.lato), conto)) return e;
    if (conto.isEmpty()) return {};
    const QString data = DataInChiave(in.dataRegistrazione);
    return SulloScadenzario(in.lato, [&](auto& archivio, auto apri, auto chiudi) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        ArchiviInUso archivi;
        if (auto e = archivi.apri(archivio, apri, chiudi)) return e;
        TransazioneLettura lettura;
        if (auto e = TransazioneDiLettura<R>(lettura)) return e;
        return archivio.scorriDa(R::ChiaveScadenzaConto, conto, [&](const R& r) {
            if (r.conto != conto) return false;
            if (r.dataSaldo != data) return true;
            const ScadenzaAperta s{archivio.nome, r.numeroFattura, r.dataFattura, r.dataScadenza, {}};
            if (std::any_of(in.righe.begin(), in.righe.end(), [&](const RigaIncasso& riga) {
                    RigaIncasso senzaScadenza = riga;
                    senzaScadenza.dataScadenza = ChiaveConBarre(r.dataScadenza);
                    return riga.importo != Importo{} && Corrisponde(in.lato, senzaScadenza, s);
                }))
                date << ChiaveConBarre(r.dataScadenza);
            return true;
        });
    });
}

Importo ResiduoAcconto(const Acconto& a) { return Differenza(a.letta.importo, a.importo); }

ControlloAcconto ControllaAcconto(Acconto& a) {
    const RegoleIncasso& regole = RegoleDi(a.lato);
    const bool clienti = a.lato == LatoIncasso::Clienti;
    ControlloAcconto esito;
    auto rifiuta = [&](const QString& testo, const QString& titolo, CampoAcconto campo = CampoAcconto::Nessuno) {
        AvvisoConBeep(testo, titolo);
        esito = {false, campo};
        return esito;
    };
    const QString errore = QStringLiteral("Errore");
    if (const CampoAcconto data = DataRifiutataAcconto(a); data != CampoAcconto::Nessuno)
        return rifiuta(MessaggioDataNonValida(), errore, data);
    if (DataScritta::leggi(a.dataDocumento).vuota()) a.dataDocumento = a.dataRegistrazione;
    if (!a.residuoAMano) a.residuo = ResiduoAcconto(a);
    if (DataInChiave(a.dataRegistrazione) < DataInChiave(a.dataDocumento))
        return rifiuta(QStringLiteral("La data di registrazione è precedente alla data del documento"), QString());
    if (a.parte.trimmed().isEmpty()) return rifiuta(QLatin1String(regole.parteMancante), errore, CampoAcconto::Parte);
    // The customer's deposit asks for the choice in the list first and the counterpart last; the supplier's
    // for the amount and the counterpart before the choice, and the residual last.
    enum Controllo { Scelta, Importo_, Residuo, Contropartita };
    static constexpr Controllo ordineClienti[] = {Scelta, Importo_, Residuo, Contropartita};
    static constexpr Controllo ordineFornitori[] = {Importo_, Contropartita, Scelta, Residuo};
    for (const Controllo c : clienti ? ordineClienti : ordineFornitori) {
        switch (c) {
        case Scelta:
            if (a.scadenza.isEmpty()) return rifiuta(QStringLiteral("NON E' STATA SELEZIONATA LA FATTURA"), errore);
            break;
        case Importo_:
            if (!(a.importo > Importo{}))
                return rifiuta(QLatin1String(regole.importoMancante), errore, CampoAcconto::Importo);
            break;
        case Residuo:
            if (!(a.residuo > Importo{}))
                return rifiuta(clienti ? QStringLiteral("NON ESISTE IMPORTO RESIDUO DA INCASSARE")
                                       : QStringLiteral("NON ESISTE IMPORTO RESIDUO DA PAGARE"),
                               errore);
            break;
        case Contropartita:
            if (a.contropartita.trimmed().isEmpty())
                return rifiuta(QStringLiteral("NON E' STATA INSERITA LA CONTROPARTITA"), errore,
                               CampoAcconto::Contropartita);
            break;
        }
    }
    // The new due date is asked for: no date, one typed in part or impossible is refused with the field's message;
    // a whole date out of the field's years with the check's own.
    QString data = a.nuovaScadenza;
    if (!DataScritta::leggi(data).intera()) return rifiuta(MessaggioDataNonValida(), QString(), CampoAcconto::NuovaScadenza);
    if (!ControllaData(data)) esito = {false, CampoAcconto::NuovaScadenza};
    return esito;
}

EsitoRegistrazione RegistraAcconto(const Acconto& a) {
    EsitoRegistrazione esito;
    if (DataRifiutataAcconto(a) != CampoAcconto::Nessuno || !DataScritta::leggi(a.nuovaScadenza).intera())
        return Fermata(esito, RifiutoDataNonValida());
    QString parte, contropartita;
    if (auto e = ContoDescritto(a.parte, TipiParte(a.lato), parte)) return Fermata(esito, e);
    if (auto e = ContoDescritto(a.contropartita, {QStringLiteral("s")}, contropartita)) return Fermata(esito, e);
    if (parte.isEmpty() || contropartita.isEmpty())
        return Fermata(esito, ErroreArchivio::rifiuto(QStringLiteral("Il conto \"%1\" non è nel piano dei conti.")
                                                          .arg(parte.isEmpty() ? a.parte.trimmed()
                                                                               : a.contropartita.trimmed())));
    Incasso in;
    in.lato = a.lato;
    in.dataRegistrazione = a.dataRegistrazione;
    in.numeroDocumento = a.numeroDocumento;
    in.dataDocumento = a.dataDocumento;
    in.descrizione = a.descrizione;
    in.importo = a.importo;
    RigaIncasso riga;
    riga.numeroFattura = a.letta.numeroFattura;
    riga.dataFattura = a.letta.dataFattura;
    riga.conImporto = true;
    riga.importo = a.importo;
    in.righe = {riga};
    Registrazione r = RegistrazioneIncasso(in, parte, contropartita);
    r.righe[0].colonne[3].clear();  // a deposit has no discount
    const auto cambiata = [] {
        return ErroreArchivio::rifiuto(QStringLiteral("La scadenza scelta è stata modificata, saldata o eliminata "
                                                      "nel frattempo: la registrazione non è stata effettuata."));
    };
    const auto riscrivi = [&]() -> ErroreArchivio {
        return SulloScadenzario(a.lato, [&](auto& archivio, auto, auto) -> ErroreArchivio {
            using R = std::remove_reference_t<decltype(archivio.r)>;
            const EsitoRicerca l = archivio.cerca(ChiaveNome, a.scadenza);
            if (l.errore) return l.errore;
            if (l == Lettura::Assente) return cambiata();
            const auto& letto = archivio.r;
            Importo importo;
            if (auto e = Importo::daArchivio<R>(letto.importo, importo)) return e;
            if (!letto.dataSaldo.isEmpty() || letto.conto != parte || importo != a.letta.importo ||
                ChiaveConBarre(letto.dataScadenza) != a.letta.dataScadenza ||
                NumeroMostrato(a.lato, letto.numeroFattura) != a.letta.numeroFattura)
                return cambiata();
            archivio.r2 = letto;
            archivio.r2.importo = a.residuo.euro();
            archivio.r2.dataScadenza = DataInChiave(a.nuovaScadenza);
            archivio.r2.chiaveScadenzaConto = letto.conto + archivio.r2.dataScadenza;
            return archivio.put(a.scadenza, PutRiscrivi);
        });
    };
    r.nellaTransazione = riscrivi;
    esito = SulloScadenzario(a.lato, [&](auto& archivio, auto apri, auto chiudi) {
        ArchiviInUso archivi;  // opened before the save's transaction begins
        if (auto e = archivi.apri(archivio, apri, chiudi)) return Fermata(esito, e);
        return ScriviRegistrazione(r);
    });
    return esito;
}

ErroreArchivio NoteCreditoAperte(LatoIncasso lato, const QString& conto, bool& presenti) {
    std::vector<ScadenzaAperta> aperte;
    const ErroreArchivio e = ApertePerScadenza(lato, conto, aperte);
    presenti = std::any_of(aperte.begin(), aperte.end(), [](const ScadenzaAperta& s) { return s.importo < Importo{}; });
    return e;
}

ErroreArchivio ElencoNoteCredito(LatoIncasso lato, const QString& conto, std::vector<ScadenzaInElenco>& voci) {
    voci.clear();
    std::vector<ScadenzaAperta> aperte;
    const ErroreArchivio e = ApertePerScadenza(lato, conto, aperte);
    for (const auto& s : aperte) {
        if (!(s.importo < Importo{})) continue;
        const QString riga = ColonnaNumero(lato, s.numeroFattura) + QStringLiteral("  ") + ChiaveConBarre(s.dataFattura) +
                             u' ' + ColonnaImporto(s.importo) + QString(10, u' ') + s.nome;
        voci.push_back({s.nome, riga, s.importo});
    }
    return e;
}

ErroreArchivio EliminaNoteCredito(LatoIncasso lato, const QStringList& nomi) {
    if (nomi.isEmpty()) return {};
    return SulloScadenzario(lato, [&](auto& archivio, auto apri, auto chiudi) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        ArchiviInUso archivi;
        if (auto e = archivi.apri(archivio, apri, chiudi)) return e;
        Transazione tx;
        if (auto e = ErroreDi<R>(tx.stato(), operazione::Cancellazione)) return e;
        for (const QString& nome : nomi) {
            ErroreArchivio e = archivio.elimina(nome);
            if (e && e.stato != stato::NonTrovato) return e;
        }
        return ErroreDi<R>(tx.commit(), operazione::Cancellazione);
    });
}

}  // namespace plimo
