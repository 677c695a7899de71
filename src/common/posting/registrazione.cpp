#include "common/posting/registrazione.h"

#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/controlli/memorie.h"
#include "common/date.h"
#include "base/messaggio.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/codici_operazione.h"
#include "common/conti/conti_predefiniti.h"
#include "common/conti/regole_conti.h"
#include "common/posting/eliminazione.h"
#include "common/posting/esito.h"
#include "common/posting/iva_differita.h"
#include "common/posting/progressivi.h"
#include "common/posting/righe_iva.h"
#include "common/scadenze/genera_scadenze.h"
#include "base/servizi.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <map>

namespace plimo {

namespace {

// Numbers of the archive-error report and the positions of this file's calls.
constexpr int PosContatoreMC = 3131;
constexpr int PosRigaMC = 3132;
constexpr int PosContatoreTT = 3133;
constexpr int PosRigaTT = 3134;
constexpr int PosProtocollo = 3135;
constexpr int PosFattura = 3136;
constexpr int PosParte = 3137;
constexpr int PosTransazione = 3138;
constexpr int PosContatoreProtocollo = 3139;
constexpr int PosConto = 3141;

Lato opposto(Lato lato) { return lato == Lato::Dare ? Lato::Avere : Lato::Dare; }

void avvisa(const QString& testo) { Rifiuta(testo); }

QString testoMassimo() { return Importo::daCentesimi(Importo::MassimoCentesimi).testo(); }

// An amount of `conto` the records cannot keep to the cent: refused, naming it. 0 when it can.
int registrabile(Importo importo, const QString& conto) {
    if (importo.registrabile()) return stato::Ok;
    return Rifiuta(QStringLiteral("L'importo %1 del conto %2 supera l'importo massimo registrabile (%3).")
                       .arg(importo.testo(), conto.trimmed(), testoMassimo()));
}

// A sum of amounts of `conto`, refused (naming it) when it leaves what a record keeps.
int somma(Importo& totale, Importo importo, const QString& conto) {
    const auto s = totale.piu(importo);
    if (!s) {
        return Rifiuta(QStringLiteral("Il totale del conto %1 supera l'importo massimo registrabile (%2).")
                           .arg(conto.trimmed(), testoMassimo()));
    }
    totale = *s;
    return stato::Ok;
}

// The document number as the journal keeps it.
QString numeroNelGiornale(const Registrazione& r, const Operazione& op) {
    return NumeroSeiCifre(op) ? NumeroSeiCifre(r.numeroDocumento) : r.numeroDocumento;
}

class PianoRighe {
public:
    PianoRighe(const Registrazione& r, const Operazione& op, std::vector<RigaRegistrazione>& righe)
        : r_(r), op_(op), righe_(righe) {
        dataDocumento_ = r.dataRiferimento.isEmpty() ? DataInChiave(DataDocumentoDigitata(r)) : r.dataRiferimento;
        numeroDocumento_ = r.numeroRiferimento.isEmpty() ? numeroNelGiornale(r, op) : r.numeroRiferimento;
        descrizione_ = r.descrizione.isEmpty() && op.descrizione ? QString::fromUtf8(op.descrizione) : r.descrizione;
    }

    int costruisci() {
        righe_.clear();
        if (!op_.parte) return comeDigitate();
        aggiungi(r_.conto, op_.latoParte, r_.totale, descrizione_);
        return op_.incassoPagamento ? incassoPagamento() : conIva();
    }

private:
    QString riferimento(const QString& conto, const QString& data = {}, const QString& numero = {}) const {
        if (!data.isEmpty() || !numero.isEmpty()) return conto + data + numero;
        return conto + dataDocumento_ + numeroDocumento_;
    }

    // A line on its natural side; a negative amount goes on the other side with its absolute value, an amount
    // of 0 is left out.
    void aggiungi(const QString& conto, Lato lato, Importo importo, const QString& descrizione,
                  const QString& rif = {}, QLatin1StringView codice = {}) {
        if (importo == Importo{}) return;
        if (importo < Importo{}) {
            importo = importo.opposto();
            lato = opposto(lato);
        }
        RigaRegistrazione riga;
        riga.conto = conto;
        (lato == Lato::Dare ? riga.dare : riga.avere) = importo;
        riga.descrizione = descrizione;
        riga.riferimentoPartita = rif.isEmpty() ? riferimento(conto) : rif;
        riga.tipoOperazione = codice.isEmpty() ? r_.tipoOperazione : QString(codice);
        righe_.push_back(riga);
    }

    // Generic movements and year-end entries: one line per row with an account, debit and credit as typed.
    int comeDigitate() {
        for (const auto& riga : r_.righe) {
            if (riga.conto.trimmed().isEmpty() || (riga.dare == Importo{} && riga.avere == Importo{})) continue;
            RigaRegistrazione l;
            l.conto = riga.conto;
            l.dare = riga.dare;
            l.avere = riga.avere;
            // A generic movement's line: the description, a blank, the row's own description - the blank also
            // when that is empty, for its revision cuts it off again.
            const bool conSpazio = !riga.testo.isEmpty() || r_.tipoOperazione == codice_operazione::MovimentoGenerico;
            l.descrizione = conSpazio ? descrizione_ + u' ' + riga.testo : descrizione_;
            l.riferimentoPartita = riferimento(riga.conto, riga.dataRiferimento, riga.numeroRiferimento);
            l.tipoOperazione = r_.tipoOperazione;
            righe_.push_back(l);
        }
        return stato::Ok;
    }

    // Collections and payments: the party once per settled invoice, then the pairs of the rows' positive
    // discounts, then those of the negative ones, then the rounding discount of the whole registration.
    int incassoPagamento() {
        const Lato altro = opposto(op_.latoParte);
        const QString contoAbbuoni = op_.latoParte == Lato::Dare ? QString(conto_predefinito::AbbuoniVendite)
                                                                 : QString(conto_predefinito::AbbuoniAcquisti);
        auto abbuono = [&](const QString& soggetto, Importo importo, const QString& rif) {
            aggiungi(soggetto, altro, importo, descrizione_ + QStringLiteral(" (abbuono)"), rif);
            aggiungi(contoAbbuoni, op_.latoParte, importo, descrizione_);
        };
        QString rifPrimo;
        for (const auto& riga : r_.righe) {
            const QString rif = riferimento(riga.conto, riga.dataRiferimento, riga.numeroRiferimento);
            if (rifPrimo.isEmpty()) rifPrimo = rif;
            aggiungi(riga.conto, altro, riga.importo, descrizione_, rif);
        }
        for (bool positivi : {true, false})
            for (const auto& riga : r_.righe)
                if (positivi ? riga.abbuono > Importo{} : riga.abbuono < Importo{})
                    abbuono(riga.conto, riga.abbuono,
                            riferimento(riga.conto, riga.dataRiferimento, riga.numeroRiferimento));
        if (r_.abbuono != Importo{})
            abbuono(r_.soggetto, r_.abbuono, r_.righe.empty() ? riferimento(r_.soggetto) : rifPrimo);
        return stato::Ok;
    }

    // Invoices, credit notes and receipts: the counterparts summed per account, then the VAT.
    int conIva() {
        const Lato altro = opposto(op_.latoParte);
        std::vector<std::pair<QString, Importo>> contropartite;
        for (const auto& riga : r_.righe) {
            if (riga.conto.trimmed().isEmpty()) continue;
            auto it = std::find_if(contropartite.begin(), contropartite.end(),
                                   [&](const auto& c) { return c.first == riga.conto; });
            if (it == contropartite.end()) contropartite.emplace_back(riga.conto, riga.imponibile);
            else if (int e = somma(it->second, riga.imponibile, riga.conto)) return e;
        }
        for (const auto& [conto, importo] : contropartite) aggiungi(conto, altro, importo, descrizione_);

        const bool differita = r_.origine == 2;
        if (op_.registro == RegistroIva::Vendite || op_.registro == RegistroIva::Corrispettivi) {
            const QLatin1StringView conto = op_.registro == RegistroIva::Corrispettivi ? conto_predefinito::IvaCorrispettivi
                                            : differita ? conto_predefinito::IvaEsigibilitaDifferita
                                                        : conto_predefinito::IvaVendite;
            Importo imposta;
            for (const auto& riga : r_.righe)
                if (int e = somma(imposta, riga.imposta, QString(conto))) return e;
            aggiungi(QString(conto), altro, imposta, descrizione_);
            return stato::Ok;
        }
        // Purchase side: deductible and non-deductible VAT apart.
        const bool sulCosto = sessione().param.r.costoIvaIndetraibile == QLatin1String("s");
        const QString contoDetraibile =
            differita ? QString(conto_predefinito::IvaDetraibilitaDifferita) : QString(conto_predefinito::IvaAcquisti);
        Importo detraibile, indetraibile;
        std::vector<const RigaGriglia*> righeIndetraibili;
        std::map<QString, bool> codici;
        for (const auto& riga : r_.righe) {
            auto it = codici.find(riga.codiceIva);
            if (it == codici.end()) {
                RecCIVA codice;
                if (int s = LeggiCodiceIva(riga.codiceIva, codice)) return s;
                it = codici.emplace(riga.codiceIva, codice.indetraibile >= 1).first;
            }
            if (!it->second) {
                if (int e = somma(detraibile, riga.imposta, contoDetraibile)) return e;
            } else {
                if (int e = somma(indetraibile, riga.imposta, QString(conto_predefinito::IvaIndetraibile))) return e;
                righeIndetraibili.push_back(&riga);
            }
        }
        aggiungi(contoDetraibile, altro, detraibile, descrizione_);
        if (!sulCosto) {
            aggiungi(QString(conto_predefinito::IvaIndetraibile), altro, indetraibile, descrizione_);
            return stato::Ok;
        }
        const QLatin1StringView codice =
            op_.notaCredito ? codice_operazione::IvaIndetraibileNota : QLatin1StringView(op_.codice);
        for (const RigaGriglia* riga : righeIndetraibili)
            aggiungi(riga->conto, altro, riga->imposta, descrizione_ + QStringLiteral(" (Iva ind.)"), {}, codice);
        return stato::Ok;
    }

    const Registrazione& r_;
    const Operazione& op_;
    std::vector<RigaRegistrazione>& righe_;
    QString dataDocumento_;
    QString numeroDocumento_;
    QString descrizione_;
};

// Every account the lines post to is in the chart and takes postings: a sottoconto, customer, supplier or
// agent, whose mastro and conto carry its totals.
int contiMovimentabili(const std::vector<RigaRegistrazione>& righe) {
    auto& pc = sessione().pc;
    QSet<QString> visti;
    for (const auto& riga : righe) {
        if (visti.contains(riga.conto)) continue;
        visti.insert(riga.conto);
        switch (pc.cerca(0, riga.conto)) {
        case Lettura::Trovato: break;
        case Lettura::Assente:
            return Rifiuta(QStringLiteral("Il conto %1 non esiste nel piano dei conti.").arg(riga.conto.trimmed()));
        case Lettura::Errore: return Riporta(operazione::Lettura, ArchivioPC, PosConto);
        }
        const RecPC& c = pc.r;
        if (!VocePostabile(c.tipoConto) || c.codiceMastro.isEmpty() || c.codiceConto.isEmpty()) {
            avvisa(QStringLiteral("Il conto %1 (%2) non è un sottoconto: non può essere movimentato.")
                       .arg(riga.conto, c.descrizione.trimmed()));
            return stato::RecordNonValido;
        }
    }
    return stato::Ok;
}

// Every line within what a record keeps, and the lines balance: a registration never unbalances the books.
int bilanciata(const std::vector<RigaRegistrazione>& righe) {
    Importo dare, avere;
    for (const auto& riga : righe) {
        if (int e = registrabile(riga.dare, riga.conto)) return e;
        if (int e = registrabile(riga.avere, riga.conto)) return e;
        const auto d = dare.piu(riga.dare);
        const auto a = avere.piu(riga.avere);
        if (!d || !a)
            return Rifiuta(QStringLiteral("Il totale della registrazione supera l'importo massimo registrabile (%1).")
                               .arg(testoMassimo()));
        dare = *d;
        avere = *a;
    }
    if (dare == avere) return stato::Ok;
    return Rifiuta(QStringLiteral("La registrazione non è bilanciata: dare %1, avere %2.")
                       .arg(dare.testoDueDecimali(), avere.testoDueDecimali()));
}

// The registration date: a real date ("dd/mm/yyyy") of the working year.
int dataValida(const QString& data) {
    static const QRegularExpression forma(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    const auto m = forma.match(data.trimmed());
    const QDate d = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
    if (!d.isValid())
        return Rifiuta(QStringLiteral("La data di registrazione \"%1\" non è valida.").arg(data.trimmed()));
    const QString& anno = sessione().annoContabile;
    if (m.captured(3) != anno)
        return Rifiuta(QStringLiteral("La data di registrazione %1 non è dell'anno contabile %2.").arg(data.trimmed(), anno));
    return stato::Ok;
}

// The amounts as handed in: each within what a record keeps, named by its account.
int importiRegistrabili(const Registrazione& r) {
    if (int e = registrabile(r.totale, r.conto)) return e;
    if (int e = registrabile(r.abbuono, r.soggetto)) return e;
    for (const auto& riga : r.righe)
        for (Importo i : {riga.dare, riga.avere, riga.imponibile, riga.imposta, riga.importo, riga.abbuono})
            if (int e = registrabile(i, riga.conto)) return e;
    return stato::Ok;
}

// The journal lines, each numbered by the counter "mc" and posted at once; the number of the first line is
// the registration's.
int scriviRighe(const Registrazione& r, const Operazione& op, const std::vector<RigaRegistrazione>& righe,
                QString& numeroRegistrazione, QString& rifiuto) {
    Sessione& s = sessione();
    auto& mc = s.mc;
    const QString dataRegistrazione = DataInChiave(r.dataRegistrazione);
    const QString numeroDocumento = numeroNelGiornale(r, op);
    const QString protocollo = LatoAcquisti(op) ? ProtocolloCinqueCifre(r.protocollo) : QString();
    const QString suffisso = LatoAcquisti(op)                                   ? u'0' + protocollo
                             : r.tipoOperazione == codice_operazione::Pagamento ? QStringLiteral("99990")
                                                                                : numeroDocumento;
    for (size_t i = 0; i < righe.size(); ++i) {
        const RigaRegistrazione& riga = righe[i];
        const qint32 n = ContatoreSuccessivo(QStringLiteral("mc"), PosContatoreMC);
        if (n < 0) return statoArchivio();
        if (i == 0) numeroRegistrazione = QString::number(n);
        RecMC& l = mc.r2;
        l = RecMC{};
        l.dataRegistrazione = dataRegistrazione;
        l.numeroDocumento = numeroDocumento;
        l.dataDocumento = DataInChiave(DataDocumentoDigitata(r));
        l.protocollo = protocollo;
        l.conto = riga.conto;
        l.importoDare = riga.dare.euro();
        l.importoAvere = riga.avere.euro();
        l.numeroRegistrazione = numeroRegistrazione;
        l.descrizione = riga.descrizione;
        l.riferimentoPartita = riga.riferimentoPartita;
        l.chiaveContoData = riga.conto + dataRegistrazione;
        l.chiaveData = dataRegistrazione + suffisso;
        l.tipoOperazione = riga.tipoOperazione;
        l.registroIva = op.registro == RegistroIva::Nessuno ? QString() : r.registroIva;
        l.origine = r.origine;
        qint32 usato = n;
        int e = Esito(mc.put(NomeOttoCifre(n), PutSoloInserimento));
        if (e == stato::NomeEsistente) {
            NuovoNumeroMC();
            e = Esito(statoArchivio());
            usato = s.pr.r.valore;
        }
        if (e != stato::Ok) {
            ControllaStato(operazione::Registrazione, ArchivioMC, PosRigaMC);
            return e;
        }
        if (i == 0 && usato != n) {
            // The registration takes the number its first line was written under, never one another
            // registration's line carries.
            numeroRegistrazione = QString::number(usato);
            l.numeroRegistrazione = numeroRegistrazione;
            (void)mc.put(NomeOttoCifre(usato), PutRiscrivi);  // the status is read next
            if (int f = Riporta(operazione::Registrazione, ArchivioMC, PosRigaMC)) return f;
        }
        (void)mc.flush();  // the status is read next
        if (int f = Riporta(operazione::Registrazione, ArchivioMC, PosRigaMC)) return f;
        if (RigaNeiProgressivi(riga.tipoOperazione, riga.descrizione))
            if (int f = AggiornaProgressiviConto(riga.conto, riga.dare, riga.avere, &rifiuto)) return f;
    }
    return stato::Ok;
}

// The grid rows as typed, for the revision windows.
int scriviRigheSalvate(const Registrazione& r, const QString& numeroRegistrazione) {
    auto& tt = sessione().tt;
    for (const auto& riga : r.righe) {
        if (std::all_of(riga.colonne.begin(), riga.colonne.end(), [](const QString& c) { return c.trimmed().isEmpty(); }))
            continue;
        const qint32 n = ContatoreSuccessivo(QStringLiteral("dati"), PosContatoreTT);
        if (n < 0) return statoArchivio();
        tt.r2 = RecTT{numeroRegistrazione, riga.colonne[0], riga.colonne[1], riga.colonne[2], riga.colonne[3]};
        if (Esito(tt.put(NomeConSpazio(n), PutSoloInserimento)) == stato::NomeEsistente) NuovoNumeroTT();
        if (int e = Riporta(operazione::Registrazione, ArchivioTT, PosRigaTT)) return e;
        (void)tt.flush();  // the status is read next
        if (int e = Riporta(operazione::Registrazione, ArchivioTT, PosRigaTT)) return e;
    }
    return stato::Ok;
}

// The first number from `numero` on that no row of the register holds.
int primoNumeroLibero(const Operazione& op, const QString& registro, int numero, int& libero) {
    Sessione& s = sessione();
    for (libero = numero;; ++libero) {
        const QString chiave = registro + QStringLiteral("%1").arg(libero, 5, 10, QLatin1Char('0'));
        if (op.registro == RegistroIva::Corrispettivi) (void)s.ic.trova(10, chiave);  // the status is read next
        else (void)s.ia.trova(11, chiave);  // the status is read next
        const int e = Esito(statoArchivio());
        if (e == stato::NonTrovato) return stato::Ok;
        if (e != stato::Ok) {
            ControllaStato(operazione::Lettura, op.registro == RegistroIva::Corrispettivi ? ArchivioIC : ArchivioIA,
                           PosProtocollo);
            return e;
        }
    }
}

// Raises the protocol counter to the number used when it is higher than the value read under the lock.
int alzaProtocollo(const QString& contatore, int numero) {
    auto& pr = sessione().pr;
    (void)pr.trova(0, contatore);  // the status is read next
    const int letto = Esito(statoArchivio());
    if (letto != stato::Ok && letto != stato::NonTrovato) {
        ControllaStato(operazione::Lettura, ArchivioPR, PosContatoreProtocollo);
        return letto;
    }
    if (numero <= pr.r.valore) return stato::Ok;
    pr.r2 = pr.r;
    pr.r2.valore = numero;
    (void)pr.put(contatore, PutInserisciOSostituisci);  // the status is read next
    if (int e = Riporta(operazione::Registrazione, ArchivioPR, PosContatoreProtocollo)) return e;
    (void)pr.flush();  // the status is read next
    return Riporta(operazione::Registrazione, ArchivioPR, PosContatoreProtocollo);
}

// Due dates of an invoice or credit note whose party has a payment condition: the instalment count and
// amounts used (0 when none were made). A deferred-VAT split that asks for them takes the condition's
// instalments computed without due dates when none were written.
int generaScadenze(const Registrazione& r, const Operazione& op, RateGenerate& rate, QString& avviso) {
    rate = RateGenerate{};
    if (op.registro != RegistroIva::Acquisti && op.registro != RegistroIva::Vendite) return stato::Ok;
    const bool rateDifferita = r.origine == 2 && r.rateDallaCondizione;
    if (!r.generaScadenze && !rateDifferita) return stato::Ok;
    Sessione& s = sessione();
    (void)s.pc.trova(0, r.conto);  // the status is read next
    if (int e = Riporta(operazione::Lettura, ArchivioPC, PosParte)) return e;
    if (s.pc.r.condizionePagamento.trimmed().isEmpty()) return stato::Ok;
    const QString parte = s.pc.r.descrizione;
    const Importo totale = op.notaCredito ? r.totale.opposto() : r.totale;
    if (r.generaScadenze) {
        const QString riferimento = op.registro == RegistroIva::Vendite
                                        ? r.registroIva + NumeroCinqueCifre(r.numeroDocumento)
                                        : r.numeroDocumento;
        const EsitoScadenze esito =
            GeneraScadenze(parte, totale, riferimento, DataInChiave(DataDocumentoDigitata(r)), &avviso);
        rate = esito.rate;
        if (esito.stato != stato::Ok || rate.numeroRate > 0) return esito.stato;
    }
    if (!rateDifferita) return stato::Ok;
    const EsitoScadenze esito = RateDellaCondizione(parte, totale);
    rate = esito.rate;
    return esito.stato;
}

// The party's last counterpart, for the kinds that remember one.
void memorizzaContropartita(const Registrazione& r) {
    const QString& tipo = r.tipoOperazione;
    const RigaGriglia prima = r.righe.empty() ? RigaGriglia{} : r.righe.front();
    if (tipo == codice_operazione::FatturaAcquisto)
        MemorizzaContropartita(QStringLiteral("FA") + r.conto, prima.conto, prima.codiceIva);
    else if (tipo == codice_operazione::FatturaVendita)
        MemorizzaContropartita(QStringLiteral("FV") + r.conto, prima.conto, prima.codiceIva);
    else if (tipo == codice_operazione::Incasso)
        MemorizzaContropartita(QStringLiteral("IF") + r.soggetto, r.conto);
    else if (tipo == codice_operazione::Pagamento)
        MemorizzaContropartita(QStringLiteral("PF") + r.soggetto, r.conto);
    else if (tipo == codice_operazione::Corrispettivi)
        MemorizzaContropartita(QStringLiteral("CO00000"), prima.conto, prima.codiceIva, r.conto);
}

bool ricordaContropartita(const QString& tipo) {
    return tipo == codice_operazione::FatturaAcquisto || tipo == codice_operazione::FatturaVendita ||
           tipo == codice_operazione::Incasso || tipo == codice_operazione::Pagamento ||
           tipo == codice_operazione::Corrispettivi;
}

// Opens, before the transaction, every archive the save will use.
int apriArchivi(const Registrazione& r, const Operazione& op, ArchiviInUso& archivi) {
    Sessione& s = sessione();
    if (!r.sostituisce.isEmpty())
        if (int e = ApriArchiviEliminazione(r.sostituisce, archivi)) return e;
    if (int e = archivi.usa(s.mc, ApriMC, ChiudiMC)) return e;
    if (int e = archivi.usa(s.tt, ApriTT, ChiudiTT)) return e;
    switch (op.registro) {
    case RegistroIva::Acquisti:
        if (int e = archivi.usa(s.ia, ApriIA, ChiudiIA)) return e;
        if (r.origine == 2)
            if (int e = archivi.usa(s.if_, ApriIF, ChiudiIF)) return e;
        break;
    case RegistroIva::Vendite:
        if (int e = archivi.usa(s.iv, ApriIV, ChiudiIV)) return e;
        if (r.origine == 2)
            if (int e = archivi.usa(s.is, ApriIS, ChiudiIS)) return e;
        break;
    case RegistroIva::Corrispettivi:
        if (int e = archivi.usa(s.ic, ApriIC, ChiudiIC)) return e;
        break;
    case RegistroIva::Nessuno: break;
    }
    if (r.memorizzaContropartita && ricordaContropartita(r.tipoOperazione))
        if (int e = archivi.usa(s.nx, ApriNX, ChiudiNX)) return e;
    return stato::Ok;
}

}  // namespace

QString DataDocumentoDigitata(const Registrazione& r) {
    return r.dataDocumento.trimmed().isEmpty() ? r.dataRegistrazione : r.dataDocumento;
}

QString NumeroSeiCifre(const QString& numero) { return numero.trimmed().rightJustified(6, u'0'); }
QString NumeroCinqueCifre(const QString& numero) { return NumeroSeiCifre(numero).right(5); }
QString ProtocolloCinqueCifre(const QString& numero) { return numero.trimmed().rightJustified(5, u'0'); }

QString NumeroNelRegistro(const Registrazione& r) {
    const Operazione* op = OperazioneDelCodice(r.tipoOperazione);
    return op && NumeroSeiCifre(*op) ? NumeroCinqueCifre(r.numeroDocumento) : r.numeroDocumento;
}

int RigheGiornale(const Registrazione& r, std::vector<RigaRegistrazione>& righe) {
    const Operazione* op = OperazioneDelCodice(r.tipoOperazione);
    if (!op) return stato::RecordNonValido;
    if (!op->parte && !r.righePronte.empty()) {
        righe = r.righePronte;
        for (auto& riga : righe)
            if (riga.tipoOperazione.isEmpty()) riga.tipoOperazione = r.tipoOperazione;
        return stato::Ok;
    }
    return PianoRighe(r, *op, righe).costruisci();
}

namespace {

// What the save ends with, and what it has to say once it holds nothing any more.
struct Tentativo {
    EsitoRegistrazione esito;
    QString avviso;  // a refusal found under the lock, or "Fattura già registrata"
};

// A save that stopped on `stato`: in use elsewhere (nothing written, the window asks) or failed.
EsitoRegistrazione nonScritta(int stato) {
    EsitoRegistrazione e;
    e.esito = InUso(stato) ? EsitoScrittura::RecordInUso : EsitoScrittura::Errore;
    if (InUso(stato)) e.datoInUso = DatoInUso();
    e.stato = stato != stato::Ok ? stato : stato::RecordNonValido;
    return e;
}

// The protocol counter of a save's register; empty for the kinds without one.
QString contatoreProtocollo(const Registrazione& r, const Operazione& op) {
    return op.contatoreProtocollo ? QLatin1String(op.contatoreProtocollo) + r.registroIva : QString();
}

// The save's transaction, under the protocol counter and "mc" that ScriviInOrdine holds for it.
Tentativo tenta(const Registrazione& r, const Operazione& op, const std::vector<RigaRegistrazione>& righe,
                int numero) {
    Sessione& s = sessione();
    Tentativo t;
    auto fallita = [&](int stato) {
        t.esito = nonScritta(stato);
        return t;
    };
    const bool revisione = !r.sostituisce.isEmpty();
    const QString contatore = contatoreProtocollo(r, op);

    Transazione tx;
    if (int e = EsitoTransazione(tx.stato(), ArchivioMC, PosTransazione)) return fallita(e);
    // A revision takes the registration it replaces out first, in the same transaction.
    if (revisione)
        if (int e = EliminaRegistrazione(r.sostituisce, &t.avviso)) return fallita(e);

    if (op.contatoreProtocollo) {
        int libero = numero;
        if (int e = primoNumeroLibero(op, r.registroIva, numero, libero)) return fallita(e);
        if (libero != numero) {
            t.esito.esito = EsitoScrittura::ProtocolloOccupato;
            t.esito.numeroLibero = libero;
            return t;
        }
    }

    if (op.registro == RegistroIva::Vendite) {
        switch (s.iv.cerca(10, r.registroIva + NumeroCinqueCifre(r.numeroDocumento))) {
        case Lettura::Assente: break;
        case Lettura::Trovato:
            t.esito.esito = EsitoScrittura::FatturaGiaRegistrata;
            t.avviso = QStringLiteral("Fattura già registrata");
            return t;
        case Lettura::Errore:
            ControllaStato(operazione::Lettura, ArchivioIV, PosFattura);
            return fallita(statoArchivio());
        }
    }

    QString numeroRegistrazione;
    if (int e = scriviRighe(r, op, righe, numeroRegistrazione, t.avviso)) return fallita(e);
    if (int e = ScriviRigheIva(r)) return fallita(e);
    if (int e = scriviRigheSalvate(r, numeroRegistrazione)) return fallita(e);

    // A revision keeps its protocol and never moves the counter.
    if (op.contatoreProtocollo && !revisione)
        if (int e = alzaProtocollo(contatore, numero)) return fallita(e);

    RateGenerate rate;
    if (int e = generaScadenze(r, op, rate, t.avviso)) return fallita(e);
    if (r.origine == 2)
        if (int e = RipartisciIvaDifferita(r, rate)) return fallita(e);

    if (r.nellaTransazione)
        if (int e = r.nellaTransazione()) return fallita(e);

    // The memories: a failed write only loses the memory.
    if (r.memorizzaDescrizione) MemorizzaDescrizione(r.descrizione);
    if (r.memorizzaContropartita) memorizzaContropartita(r);

    if (int e = EsitoTransazione(tx.commit(), ArchivioMC, PosTransazione)) return fallita(e);
    t.esito.esito = EsitoScrittura::Registrata;
    t.esito.stato = stato::Ok;
    t.esito.numeroRegistrazione = numeroRegistrazione;
    if (op.contatoreProtocollo) t.esito.numeroProtocollo = QString::number(numero);
    return t;
}

}  // namespace

EsitoRegistrazione ScriviRegistrazione(const Registrazione& r) {
    EsitoRegistrazione esito;
    auto rifiutata = [&](int stato) {
        esito.esito = EsitoScrittura::Errore;
        esito.stato = stato != stato::Ok ? stato : stato::RecordNonValido;
        return esito;
    };
    Sessione& s = sessione();
    const Operazione* op = OperazioneDelCodice(r.tipoOperazione);
    if (!op) return rifiutata(Rifiuta(QStringLiteral("Tipo di registrazione non previsto: ") + r.tipoOperazione));
    if (!s.pc.aperto() || !s.pr.aperto()) {
        avvisa(QStringLiteral("Archivi azienda non aperti"));
        return rifiutata(stato::HandleNonValido);
    }
    if (int e = dataValida(r.dataRegistrazione)) return rifiutata(e);
    if (int e = importiRegistrabili(r)) return rifiutata(e);
    const QString& numeroProtocollato = op->registro == RegistroIva::Corrispettivi ? r.numeroDocumento : r.protocollo;
    bool numeroValido = true;
    const int numero = op->contatoreProtocollo ? numeroProtocollato.trimmed().toInt(&numeroValido) : 0;
    if (!numeroValido || numero < 0) {
        avvisa(op->registro == RegistroIva::Corrispettivi ? QStringLiteral("Il numero di documento non è valido")
                                                          : QStringLiteral("Il numero di protocollo non è valido"));
        return rifiutata(stato::RecordNonValido);
    }

    ArchiviInUso archivi;
    if (op->registro != RegistroIva::Nessuno) {
        if (int e = archivi.usa(s.civa, ApriCIVA, ChiudiCIVA)) return rifiutata(e);
        std::vector<VoceIva> tabella;  // every VAT code of the rows exists
        if (int e = TabellaIva(r.righe, tabella)) return rifiutata(e);
    }
    std::vector<RigaRegistrazione> righe;
    if (int e = RigheGiornale(r, righe)) return rifiutata(e);
    if (righe.empty()) {
        avvisa(QStringLiteral("La registrazione non contiene importi da registrare."));
        return rifiutata(stato::RecordNonValido);
    }
    if (int e = bilanciata(righe)) return rifiutata(e);
    if (int e = contiMovimentabili(righe)) return rifiutata(e);
    if (int e = apriArchivi(r, *op, archivi)) return rifiutata(e);

    // The protocol counter and "mc" first, then the transaction (see ScriviInOrdine).
    std::vector<BloccoPrevisto> blocchi{{s.pr.h, QStringLiteral("mc"), ArchivioPR, PosContatoreMC}};
    if (op->contatoreProtocollo)
        blocchi.push_back({s.pr.h, contatoreProtocollo(r, *op), ArchivioPR, PosContatoreProtocollo});
    Tentativo t;
    bool tentata = false;
    const int scritta = ScriviInOrdine(blocchi, [&] {
        tentata = true;
        t = tenta(r, *op, righe, numero);
        return t.esito.stato;
    });
    // A counter's lock in use, or not taken (reported).
    if (!tentata) t = Tentativo{nonScritta(scritta), {}};
    // Nothing is held any more: the refusal found under the lock can be shown.
    if (!t.avviso.isEmpty()) {
        servizi().beep();
        Messaggio(t.avviso, 48, t.esito.esito == EsitoScrittura::FatturaGiaRegistrata ? QString() : QStringLiteral("Errore"));
    }
    return t.esito;
}

std::vector<RecTT> RigheSalvate(const QString& numeroRegistrazione) {
    std::vector<RecTT> righe;
    auto& tt = sessione().tt;
    ArchiviInUso archivi;
    if (archivi.usa(tt, ApriTT, ChiudiTT) != stato::Ok) return righe;
    const int s = tt.scorriDa(1, numeroRegistrazione, [&](const RecTT& riga) {
        if (riga.numeroRegistrazione != numeroRegistrazione) return false;
        righe.push_back(riga);
        return true;
    });
    if (s != stato::Ok) ControllaStato(operazione::Lettura, ArchivioTT, 3140);
    return righe;
}

}  // namespace plimo
