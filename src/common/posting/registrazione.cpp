#include "common/posting/registrazione.h"

#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/contatori.h"
#include "archive/scorri_campi.h"
#include "archive/sessione.h"
#include "common/controlli/memorie.h"
#include "common/date.h"
#include "common/posting/codici_operazione.h"
#include "common/conti/conti_predefiniti.h"
#include "common/conti/regole_conti.h"
#include "common/posting/eliminazione.h"
#include "common/posting/iva_differita.h"
#include "common/posting/progressivi.h"
#include "common/posting/righe_iva.h"
#include "common/scadenze/genera_scadenze.h"
#include "common/scadenze/legame_registrazione.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <map>

namespace plimo {

namespace {

Lato opposto(Lato lato) { return lato == Lato::Dare ? Lato::Avere : Lato::Dare; }

QString testoMassimo() { return Importo::daCentesimi(Importo::MassimoCentesimi).testo(); }

// An amount of `conto` the records cannot keep to the cent: refused, naming it. 0 when it can.
ErroreArchivio registrabile(Importo importo, const QString& conto) {
    if (importo.registrabile()) return {};
    return ErroreArchivio::rifiuto(QStringLiteral("L'importo %1 del conto %2 supera l'importo massimo registrabile (%3).")
                       .arg(importo.testo(), conto.trimmed(), testoMassimo()));
}

// A sum of amounts of `conto`, refused (naming it) when it leaves what a record keeps.
ErroreArchivio somma(Importo& totale, Importo importo, const QString& conto) {
    const auto s = totale.piu(importo);
    if (!s) {
        return ErroreArchivio::rifiuto(QStringLiteral("Il totale del conto %1 supera l'importo massimo registrabile (%2).")
                           .arg(conto.trimmed(), testoMassimo()));
    }
    totale = *s;
    return {};
}

// The document number as the journal keeps it.
QString numeroNelGiornale(const Registrazione& r, const Operazione& op) {
    return NumeroSeiCifre(op) ? NumeroSeiCifre(r.numeroDocumento) : r.numeroDocumento;
}

class PianoRighe {
public:
    PianoRighe(const Registrazione& r, const Operazione& op, std::vector<RigaRegistrazione>& righe)
        : r_(r), op_(op), righe_(righe) {
        dataDocumento_ = DataInChiave(DataDocumentoDigitata(r));
        numeroDocumento_ = numeroNelGiornale(r, op);
        descrizione_ = r.descrizione.isEmpty() && op.descrizione ? QString::fromUtf8(op.descrizione) : r.descrizione;
    }

    ErroreArchivio costruisci() {
        righe_.clear();
        if (!op_.parte) return comeDigitate();
        aggiungi(r_.conto, op_.latoParte, r_.totale, descrizione_, riferimentoParte());
        return op_.incassoPagamento ? incassoPagamento() : conIva();
    }

private:
    // A credit note's party line carries the invoice it refers to, as that invoice's own party line does
    // (a sales number on six digits); every other line the note's own document.
    QString riferimentoParte() const {
        if (!op_.notaCredito || (r_.dataRiferimento.isEmpty() && r_.numeroRiferimento.isEmpty())) return {};
        const QString numero = NumeroSeiCifre(op_) ? NumeroSeiCifre(r_.numeroRiferimento) : r_.numeroRiferimento;
        return r_.conto + r_.dataRiferimento + numero;
    }

    QString riferimento(const QString& conto, const QString& data = {}, const QString& numero = {}) const {
        if (!data.isEmpty() || !numero.isEmpty()) return conto + data + numero;
        return conto + dataDocumento_ + numeroDocumento_;
    }

    // A line on its natural side; a negative amount goes on the other side with its absolute value, an amount
    // of 0 is left out unless `ancheZero`.
    void aggiungi(const QString& conto, Lato lato, Importo importo, const QString& descrizione,
                  const QString& rif = {}, QLatin1StringView codice = {}, bool ancheZero = false) {
        if (importo == Importo{} && !ancheZero) return;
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
    ErroreArchivio comeDigitate() {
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
        return {};
    }

    // Collections and payments: the party once per settled invoice, then the pairs of the rows' positive
    // discounts, then those of the negative ones, then the rounding discount of the whole registration.
    ErroreArchivio incassoPagamento() {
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
        return {};
    }

    // Invoices, credit notes and receipts: the counterparts summed per account, then the VAT.
    ErroreArchivio conIva() {
        const Lato altro = opposto(op_.latoParte);
        std::vector<std::pair<QString, Importo>> contropartite;
        for (const auto& riga : r_.righe) {
            if (riga.conto.trimmed().isEmpty()) continue;
            auto it = std::find_if(contropartite.begin(), contropartite.end(),
                                   [&](const auto& c) { return c.first == riga.conto; });
            if (it == contropartite.end()) contropartite.emplace_back(riga.conto, riga.imponibile);
            else if (auto e = somma(it->second, riga.imponibile, riga.conto)) return e;
        }
        for (const auto& [conto, importo] : contropartite) aggiungi(conto, altro, importo, descrizione_);

        const bool differita = r_.origine == 2;
        if (op_.registro == RegistroIva::Vendite || op_.registro == RegistroIva::Corrispettivi) {
            const QLatin1StringView conto = op_.registro == RegistroIva::Corrispettivi ? conto_predefinito::IvaCorrispettivi
                                            : differita ? conto_predefinito::IvaEsigibilitaDifferita
                                                        : conto_predefinito::IvaVendite;
            Importo imposta;
            for (const auto& riga : r_.righe)
                if (auto e = somma(imposta, riga.imposta, QString(conto))) return e;
            aggiungi(QString(conto), altro, imposta, descrizione_, {}, {},
                     std::any_of(r_.righe.begin(), r_.righe.end(), [](const RigaGriglia& g) { return g.rigaIvaSempre; }));
            return {};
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
                if (auto s = LeggiCodiceIva(riga.codiceIva, codice)) return s;
                it = codici.emplace(riga.codiceIva, codice.indetraibile >= 1).first;
            }
            if (!it->second) {
                if (auto e = somma(detraibile, riga.imposta, contoDetraibile)) return e;
            } else {
                if (auto e = somma(indetraibile, riga.imposta, QString(conto_predefinito::IvaIndetraibile))) return e;
                righeIndetraibili.push_back(&riga);
            }
        }
        aggiungi(contoDetraibile, altro, detraibile, descrizione_);
        if (!sulCosto) {
            aggiungi(QString(conto_predefinito::IvaIndetraibile), altro, indetraibile, descrizione_);
            return {};
        }
        const QLatin1StringView codice =
            op_.notaCredito ? codice_operazione::IvaIndetraibileNota : QLatin1StringView(op_.codice);
        for (const RigaGriglia* riga : righeIndetraibili)
            aggiungi(riga->conto, altro, riga->imposta, descrizione_ + QStringLiteral(" (Iva ind.)"), {}, codice);
        return {};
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
ErroreArchivio contiMovimentabili(const std::vector<RigaRegistrazione>& righe) {
    auto& pc = sessione().pc;
    QSet<QString> visti;
    for (const auto& riga : righe) {
        if (visti.contains(riga.conto)) continue;
        visti.insert(riga.conto);
        RecPC c;
        const EsitoRicerca letto = CercaCampi<&RecPC::descrizione, &RecPC::codiceMastro, &RecPC::tipoConto,
                                              &RecPC::codiceConto>(pc, c, ChiaveNome, riga.conto);
        if (letto.errore) return letto.errore;
        switch (letto.lettura) {
        case Lettura::Trovato: break;
        case Lettura::Assente:
            return ErroreArchivio::rifiuto(QStringLiteral("Il conto %1 non esiste nel piano dei conti.").arg(riga.conto.trimmed()));
        case Lettura::Errore: break;
        }
        if (!VocePostabile(c.tipoConto) || c.codiceMastro.isEmpty() || c.codiceConto.isEmpty()) {
            return ErroreArchivio::rifiuto(QStringLiteral("Il conto %1 (%2) non è un sottoconto: non può essere movimentato.")
                                              .arg(riga.conto, c.descrizione.trimmed()));
        }
    }
    return {};
}

// Every line within what a record keeps, and the lines balance: a registration never unbalances the books.
ErroreArchivio bilanciata(const std::vector<RigaRegistrazione>& righe) {
    Importo dare, avere;
    for (const auto& riga : righe) {
        if (auto e = registrabile(riga.dare, riga.conto)) return e;
        if (auto e = registrabile(riga.avere, riga.conto)) return e;
        const auto d = dare.piu(riga.dare);
        const auto a = avere.piu(riga.avere);
        if (!d || !a)
            return ErroreArchivio::rifiuto(QStringLiteral("Il totale della registrazione supera l'importo massimo registrabile (%1).")
                               .arg(testoMassimo()));
        dare = *d;
        avere = *a;
    }
    if (dare == avere) return {};
    return ErroreArchivio::rifiuto(QStringLiteral("La registrazione non è bilanciata: dare %1, avere %2.")
                       .arg(dare.testoDueDecimali(), avere.testoDueDecimali()));
}

// The registration date: a real date ("dd/mm/yyyy") of the working year; one typed in part or impossible is
// refused as the date fields refuse it.
ErroreArchivio dataValida(const QString& data) {
    if (auto e = RifiutoDataScritta(data)) return e;
    static const QRegularExpression forma(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    const auto m = forma.match(data.trimmed());
    const QDate d = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
    if (!d.isValid())
        return ErroreArchivio::rifiuto(QStringLiteral("La data di registrazione \"%1\" non è valida.").arg(data.trimmed()));
    const QString& anno = sessione().annoContabile;
    if (m.captured(3) != anno)
        return ErroreArchivio::rifiuto(QStringLiteral("La data di registrazione %1 non è dell'anno contabile %2.").arg(data.trimmed(), anno));
    return {};
}

// The amounts as handed in: each within what a record keeps, named by its account.
ErroreArchivio importiRegistrabili(const Registrazione& r) {
    if (auto e = registrabile(r.totale, r.conto)) return e;
    if (auto e = registrabile(r.abbuono, r.soggetto)) return e;
    for (const auto& riga : r.righe)
        for (Importo i : {riga.dare, riga.avere, riga.imponibile, riga.imposta, riga.importo, riga.abbuono})
            if (auto e = registrabile(i, riga.conto)) return e;
    return {};
}

// The counter "mc" written with `valore` (insert or replace), as IncrementaContatore writes it.
ErroreArchivio scriviContatoreMC(qint32 valore) {
    auto& pr = sessione().pr;
    pr.r.valore = valore;
    CopiaContatore();
    if (auto e = pr.put(QStringLiteral("mc"), PutInserisciOSostituisci)) return e;
    return pr.flush();
}

// The journal lines, numbered after the counter "mc", then the totals they move, once per record; the number
// of the first line is the registration's.
ErroreArchivio scriviRighe(const Registrazione& r, const Operazione& op, const std::vector<RigaRegistrazione>& righe,
                QString& numeroRegistrazione) {
    Sessione& s = sessione();
    auto& mc = s.mc;
    const QString dataRegistrazione = DataInChiave(r.dataRegistrazione);
    const QString numeroDocumento = numeroNelGiornale(r, op);
    const QString protocollo = LatoAcquisti(op) ? ProtocolloCinqueCifre(r.protocollo) : QString();
    const QString suffisso = !r.chiaveDataDocumento.isEmpty()                   ? r.chiaveDataDocumento
                             : LatoAcquisti(op)                                 ? u'0' + protocollo
                             : r.tipoOperazione == codice_operazione::Pagamento ? QStringLiteral("99990")
                                                                                : numeroDocumento;
    const QString dataDocumento = DataInChiave(DataDocumentoDigitata(r));
    // A kind without a register carries one only when it is given: the clearing entry of a self-invoice
    // carries the self-invoice's sales register.
    const QString registroIva = r.registroIva;
    auto oppure = [](const QString& proprio, const QString& comune) { return proprio.isEmpty() ? comune : proprio; };
    ProgressiviDaScrivere totali;  // written once per record after the lines
    // The counter "mc" is read once and written once with the last number used (the caller holds its lock for
    // the whole save); a number found taken is written first, for NuovoNumeroMC raises the counter it reads.
    const EsitoRicerca contatore = s.pr.cerca(ChiaveNome, QStringLiteral("mc"));
    if (contatore.errore) return contatore.errore;
    qint32 ultimo = s.pr.r.valore;  // 0 for a counter not there yet (the failed find emptied the buffer)
    for (size_t i = 0; i < righe.size(); ++i) {
        const RigaRegistrazione& riga = righe[i];
        const qint32 n = ++ultimo;
        if (i == 0) numeroRegistrazione = QString::number(n);
        RecMC& l = mc.r2;
        l = RecMC{};
        l.dataRegistrazione = dataRegistrazione;
        l.numeroDocumento = oppure(riga.numeroDocumento, numeroDocumento);
        l.dataDocumento = oppure(riga.dataDocumento, dataDocumento);
        l.protocollo = oppure(riga.protocollo, protocollo);
        l.conto = riga.conto;
        l.importoDare = riga.dare.euro();
        l.importoAvere = riga.avere.euro();
        l.numeroRegistrazione = numeroRegistrazione;
        l.descrizione = riga.descrizione;
        l.riferimentoPartita = riga.riferimentoPartita;
        l.chiaveContoData = riga.conto + dataRegistrazione;
        l.chiaveData = dataRegistrazione + suffisso;
        l.tipoOperazione = riga.tipoOperazione;
        l.registroIva = oppure(riga.registroIva, registroIva);
        l.origine = r.origine;
        qint32 usato = n;
        ErroreArchivio e = mc.put(NomeOttoCifre(n), PutSoloInserimento);
        if (e.stato == stato::NomeEsistente) {
            if (auto f = scriviContatoreMC(n)) return f;
            e = NuovoNumeroMC();
            usato = ultimo = s.pr.r.valore;
        }
        if (e) return e;
        if (i == 0 && usato != n) {
            // The registration takes the number its first line was written under, never one another
            // registration's line carries.
            numeroRegistrazione = QString::number(usato);
            l.numeroRegistrazione = numeroRegistrazione;
            if (auto f = mc.put(NomeOttoCifre(usato), PutRiscrivi)) return f;
        }
        if (auto f = mc.flush()) return f;
        if (RigaNeiProgressivi(riga.tipoOperazione, riga.descrizione)) totali.aggiungi(riga.conto, riga.dare, riga.avere);
    }
    if (auto e = scriviContatoreMC(ultimo)) return e;
    return totali.scrivi();
}

}  // namespace

ErroreArchivio ScriviRigheSalvate(const QString& numeroRegistrazione, const std::vector<std::array<QString, 4>>& righe) {
    auto& tt = sessione().tt;
    for (const auto& colonne : righe) {
        if (std::all_of(colonne.begin(), colonne.end(), [](const QString& c) { return c.trimmed().isEmpty(); }))
            continue;
        qint32 n = -1;
        if (auto e = IncrementaContatore(QStringLiteral("dati"), n)) return e;
        tt.r2 = RecTT{numeroRegistrazione, colonne[0], colonne[1], colonne[2], colonne[3]};
        ErroreArchivio e = tt.put(NomeConSpazio(n), PutSoloInserimento);
        if (e.stato == stato::NomeEsistente) e = NuovoNumeroTT();
        if (e) return e;
        if (auto f = tt.flush()) return f;
    }
    return {};
}

namespace {

// The grid rows as typed, for the revision windows.
ErroreArchivio scriviRigheSalvate(const Registrazione& r, const QString& numeroRegistrazione) {
    std::vector<std::array<QString, 4>> righe;
    for (const auto& riga : r.righe) righe.push_back(riga.colonne);
    return ScriviRigheSalvate(numeroRegistrazione, righe);
}

// The first number from `numero` on that no row of the register holds.
ErroreArchivio primoNumeroLibero(const Operazione& op, const QString& registro, int numero, int& libero) {
    Sessione& s = sessione();
    for (libero = numero;; ++libero) {
        const QString chiave = registro + QStringLiteral("%1").arg(libero, 5, 10, QLatin1Char('0'));
        const EsitoRicerca letta = op.registro == RegistroIva::Corrispettivi ? s.ic.cerca(10, chiave) : s.ia.cerca(11, chiave);
        if (letta.errore) return letta.errore;
        if (letta == Lettura::Assente) return {};
    }
}

// Raises the protocol counter to the number used when it is higher than the value read under the lock.
ErroreArchivio alzaProtocollo(const QString& contatore, int numero) {
    auto& pr = sessione().pr;
    const EsitoRicerca letto = pr.cerca(ChiaveNome, contatore);
    if (letto.errore) return letto.errore;
    if (numero <= pr.r.valore) return {};
    pr.r2 = pr.r;
    pr.r2.valore = numero;
    if (auto e = pr.put(contatore, PutInserisciOSostituisci)) return e;
    return pr.flush();
}

// Due dates of an invoice or credit note whose party has a payment condition: the instalment count and
// amounts used (0 when none were made). A deferred-VAT split that asks for them takes the condition's
// instalments computed without due dates when none were written.
ErroreArchivio generaScadenze(const Registrazione& r, const Operazione& op, const QString& legame, RateGenerate& rate,
                              ErroreArchivio& avviso) {
    rate = RateGenerate{};
    if (op.registro != RegistroIva::Acquisti && op.registro != RegistroIva::Vendite) return {};
    const bool rateDifferita = r.origine == 2 && r.rateDallaCondizione;
    if (!r.generaScadenze && !rateDifferita) return {};
    RecPC conto;
    if (auto e = TrovaCampi<&RecPC::descrizione, &RecPC::condizionePagamento>(sessione().pc, conto, ChiaveNome, r.conto))
        return e;
    if (conto.condizionePagamento.trimmed().isEmpty()) return {};
    const QString& parte = conto.descrizione;
    const Importo totale = op.notaCredito ? r.totale.opposto() : r.totale;
    if (r.generaScadenze) {
        const QString riferimento = op.registro == RegistroIva::Vendite
                                        ? r.registroIva + NumeroCinqueCifre(r.numeroDocumento)
                                        : r.numeroDocumento;
        const EsitoScadenze esito =
            GeneraScadenze(parte, totale, riferimento, DataInChiave(DataDocumentoDigitata(r)), {}, legame);
        rate = esito.rate;
        avviso = esito.avviso;
        if (esito.errore || rate.numeroRate > 0) return esito.errore;
    }
    if (!rateDifferita) return {};
    const EsitoScadenze esito = RateDellaCondizione(parte, totale);
    rate = esito.rate;
    return esito.errore;
}

// The party's last counterpart, for the kinds that remember one.
ErroreArchivio memorizzaContropartita(const Registrazione& r) {
    const QString& tipo = r.tipoOperazione;
    const RigaGriglia prima = r.righe.empty() ? RigaGriglia{} : r.righe.front();
    if (tipo == codice_operazione::FatturaAcquisto)
        return MemorizzaContropartita(QStringLiteral("FA") + r.conto, prima.conto, prima.codiceIva);
    else if (tipo == codice_operazione::FatturaVendita)
        return MemorizzaContropartita(QStringLiteral("FV") + r.conto, prima.conto, prima.codiceIva);
    else if (tipo == codice_operazione::Incasso)
        return MemorizzaContropartita(QStringLiteral("IF") + r.soggetto, r.conto);
    else if (tipo == codice_operazione::Pagamento)
        return MemorizzaContropartita(QStringLiteral("PF") + r.soggetto, r.conto);
    else if (tipo == codice_operazione::Corrispettivi)
        return MemorizzaContropartita(QStringLiteral("CO00000"), prima.conto, prima.codiceIva, r.conto);
    return {};
}

bool ricordaContropartita(const QString& tipo) {
    return tipo == codice_operazione::FatturaAcquisto || tipo == codice_operazione::FatturaVendita ||
           tipo == codice_operazione::Incasso || tipo == codice_operazione::Pagamento ||
           tipo == codice_operazione::Corrispettivi;
}

// Opens, before the transaction, every archive the save will use.
ErroreArchivio apriArchivi(const Registrazione& r, const Operazione& op, ArchiviInUso& archivi) {
    Sessione& s = sessione();
    if (!r.sostituisce.isEmpty())
        if (auto e = ApriArchiviEliminazione(r.sostituisce, archivi)) return e;
    if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return e;
    if (auto e = archivi.apri(s.tt, ApriTT, ChiudiTT)) return e;
    switch (op.registro) {
    case RegistroIva::Acquisti:
        if (auto e = archivi.apri(s.ia, ApriIA, ChiudiIA)) return e;
        if (r.origine == 2)
            if (auto e = archivi.apri(s.if_, ApriIF, ChiudiIF)) return e;
        break;
    case RegistroIva::Vendite:
        if (auto e = archivi.apri(s.iv, ApriIV, ChiudiIV)) return e;
        if (r.origine == 2)
            if (auto e = archivi.apri(s.is, ApriIS, ChiudiIS)) return e;
        break;
    case RegistroIva::Corrispettivi:
        if (auto e = archivi.apri(s.ic, ApriIC, ChiudiIC)) return e;
        break;
    case RegistroIva::Nessuno: break;
    }
    if (r.memorizzaContropartita && ricordaContropartita(r.tipoOperazione))
        if (auto e = archivi.apri(s.nx, ApriNX, ChiudiNX)) return e;
    return {};
}

}  // namespace

QString DataDocumentoDigitata(const Registrazione& r) {
    return DataScritta::leggi(r.dataDocumento).vuota() ? r.dataRegistrazione : r.dataDocumento;
}

QString NumeroSeiCifre(const QString& numero) { return numero.trimmed().rightJustified(6, u'0'); }
QString NumeroCinqueCifre(const QString& numero) { return NumeroSeiCifre(numero).right(5); }
QString ProtocolloCinqueCifre(const QString& numero) { return numero.trimmed().rightJustified(5, u'0'); }
qint64 ValoreDelleCifreIniziali(const QString& testo) {
    qint64 n = 0;
    for (const QChar c : testo.trimmed()) {
        if (!c.isDigit() || n > 99999999) break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

QString NumeroNelRegistro(const Registrazione& r) {
    const Operazione* op = OperazioneDelCodice(r.tipoOperazione);
    return op && NumeroSeiCifre(*op) ? NumeroCinqueCifre(r.numeroDocumento) : r.numeroDocumento;
}

ErroreArchivio RigheGiornale(const Registrazione& r, std::vector<RigaRegistrazione>& righe) {
    const Operazione* op = OperazioneDelCodice(r.tipoOperazione);
    if (!op) return ErroreArchivio::rifiuto(QStringLiteral("Tipo di registrazione non previsto: ") + r.tipoOperazione);
    if (!r.righePronte.empty()) {
        righe = r.righePronte;
        for (auto& riga : righe)
            if (riga.tipoOperazione.isEmpty()) riga.tipoOperazione = r.tipoOperazione;
        return {};
    }
    return PianoRighe(r, *op, righe).costruisci();
}

namespace {

// A save that stopped on `errore`: in use elsewhere (nothing written, the window asks) or failed.
EsitoRegistrazione nonScritta(const ErroreArchivio& errore) {
    EsitoRegistrazione e;
    e.esito = InUso(errore.stato) ? EsitoScrittura::RecordInUso : EsitoScrittura::Errore;
    if (InUso(errore.stato)) e.datoInUso = DatoInUso();
    e.errore = errore;
    return e;
}

// The registers keep protocols and receipts numbers on five digits.
constexpr int MassimoProtocollo = 99999;

ErroreArchivio numeroNonValido(const Operazione& op) {
    return ErroreArchivio::rifiuto(op.registro == RegistroIva::Corrispettivi
                                       ? QStringLiteral("Il numero di documento non è valido")
                                       : QStringLiteral("Il numero di protocollo non è valido"));
}

// The protocol counter of a save's register; empty for the kinds without one.
QString contatoreProtocollo(const Registrazione& r, const Operazione& op) {
    return op.contatoreProtocollo ? QLatin1String(op.contatoreProtocollo) + r.registroIva : QString();
}

// The save's transaction, under the protocol counter and "mc" that ScriviInOrdine holds for it.
EsitoRegistrazione tenta(const Registrazione& r, const Operazione& op, const std::vector<RigaRegistrazione>& righe,
                         int numero) {
    Sessione& s = sessione();
    EsitoRegistrazione esito;
    const bool revisione = !r.sostituisce.isEmpty();
    const QString contatore = contatoreProtocollo(r, op);

    Transazione tx;
    if (auto e = ErroreDi<RecMC>(tx.stato(), operazione::Registrazione)) return nonScritta(e);
    // A revision takes the registration it replaces out first, in the same transaction.
    if (revisione)
        if (auto e = EliminaRegistrazione(r.sostituisce, r.impronta.get())) return nonScritta(e);

    if (op.contatoreProtocollo) {
        int libero = numero;
        if (auto e = primoNumeroLibero(op, r.registroIva, numero, libero)) return nonScritta(e);
        // Past the last number the register keeps there is none to offer.
        if (libero > MassimoProtocollo) return nonScritta(numeroNonValido(op));
        // A revision keeps its number: another document's row under it (the number freed and taken again)
        // refuses the save, as the window refuses the number.
        if (libero != numero && revisione)
            return nonScritta(ErroreArchivio::rifiuto(op.registro == RegistroIva::Corrispettivi
                                                          ? QStringLiteral("Documento già registrato")
                                                          : QStringLiteral("Protocollo già registrato")));
        if (libero != numero) {
            esito.esito = EsitoScrittura::ProtocolloOccupato;
            esito.numeroLibero = libero;
            return esito;
        }
    }

    if (op.registro == RegistroIva::Vendite) {
        const EsitoRicerca fattura = s.iv.cerca(10, r.registroIva + NumeroCinqueCifre(r.numeroDocumento));
        if (fattura.errore) return nonScritta(fattura.errore);
        if (fattura == Lettura::Trovato) {
            esito.esito = EsitoScrittura::FatturaGiaRegistrata;
            return esito;
        }
    }

    QString numeroRegistrazione;
    if (auto e = scriviRighe(r, op, righe, numeroRegistrazione)) return nonScritta(e);
    // Its register rows, due dates and items carry the link to it, by which its removal tells them from
    // another document's.
    const QString legame = LegameRegistrazione(numeroRegistrazione);
    if (auto e = ScriviRigheIva(r, legame)) return nonScritta(e);
    if (auto e = scriviRigheSalvate(r, numeroRegistrazione)) return nonScritta(e);

    // A revision keeps its protocol and never moves the counter.
    if (op.contatoreProtocollo && !revisione)
        if (auto e = alzaProtocollo(contatore, numero)) return nonScritta(e);

    RateGenerate rate;
    if (auto e = generaScadenze(r, op, legame, rate, esito.avviso)) return nonScritta(e);
    if (r.origine == 2)
        if (auto e = RipartisciIvaDifferita(r, r.unaVoceIvaDifferita ? RateGenerate{} : rate, legame))
            return nonScritta(e);

    if (r.nellaTransazione)
        if (auto e = r.nellaTransazione()) return nonScritta(e);

    // The memories: a failed write only loses the memory, said once the save is registered.
    const ErroreArchivio descrizione = r.memorizzaDescrizione ? MemorizzaDescrizione(r.descrizione) : ErroreArchivio{};
    const ErroreArchivio contropartita = r.memorizzaContropartita ? memorizzaContropartita(r) : ErroreArchivio{};
    if (!esito.avviso) esito.avviso = descrizione ? descrizione : contropartita;

    if (auto e = ErroreDi<RecMC>(tx.commit(), operazione::Registrazione)) return nonScritta(e);
    esito.esito = EsitoScrittura::Registrata;
    esito.numeroRegistrazione = numeroRegistrazione;
    if (op.contatoreProtocollo) esito.numeroProtocollo = QString::number(numero);
    return esito;
}

// Everything a save checks before it opens anything: what the books cannot hold is refused, naming it.
ErroreArchivio controllaRegistrazione(const Registrazione& r, const Operazione& op, int& numero) {
    const Sessione& s = sessione();
    if (!s.pc.aperto() || !s.pr.aperto()) return ErroreArchivio::rifiuto(QStringLiteral("Archivi azienda non aperti"));
    if (auto e = dataValida(r.dataRegistrazione)) return e;
    // The other typed dates: the document's, and the invoices a credit note or a row refers to (keys made of
    // what was typed). One typed in part is never read as empty nor replaced by the registration date.
    if (auto e = RifiutoDataScritta(r.dataDocumento)) return e;
    if (auto e = RifiutoChiaveScritta(r.dataRiferimento)) return e;
    for (const auto& riga : r.righe)
        if (auto e = RifiutoChiaveScritta(riga.dataRiferimento)) return e;
    if (auto e = importiRegistrabili(r)) return e;
    const QString& numeroProtocollato = op.registro == RegistroIva::Corrispettivi ? r.numeroDocumento : r.protocollo;
    bool numeroValido = true;
    numero = op.contatoreProtocollo ? numeroProtocollato.trimmed().toInt(&numeroValido) : 0;
    if (!numeroValido || numero < 0 || numero > MassimoProtocollo) return numeroNonValido(op);
    return {};
}

}  // namespace

EsitoRegistrazione ScriviRegistrazione(const Registrazione& r) {
    Sessione& s = sessione();
    const Operazione* op = OperazioneDelCodice(r.tipoOperazione);
    if (!op)
        return nonScritta(ErroreArchivio::rifiuto(QStringLiteral("Tipo di registrazione non previsto: ") + r.tipoOperazione));
    int numero = 0;
    if (auto e = controllaRegistrazione(r, *op, numero)) return nonScritta(e);
    const CodiciIvaDelSalvataggio codiciIva;  // the VAT table read once per code by the whole save

    ArchiviInUso archivi;
    if (op->registro != RegistroIva::Nessuno) {
        if (auto e = archivi.apri(s.civa, ApriCIVA, ChiudiCIVA))
            return nonScritta(e);
        std::vector<VoceIva> tabella;  // every VAT code of the rows exists
        if (auto e = TabellaIva(r.righe, tabella)) return nonScritta(e);
    }
    std::vector<RigaRegistrazione> righe;
    if (auto e = RigheGiornale(r, righe)) return nonScritta(e);
    if (righe.empty())
        return nonScritta(ErroreArchivio::rifiuto(QStringLiteral("La registrazione non contiene importi da registrare.")));
    if (auto e = bilanciata(righe)) return nonScritta(e);
    if (auto e = contiMovimentabili(righe)) return nonScritta(e);
    if (auto e = apriArchivi(r, *op, archivi)) return nonScritta(e);

    // The protocol counter and "mc" first, then the transaction (see ScriviInOrdine).
    std::vector<BloccoPrevisto> blocchi{{s.pr.h, QStringLiteral("mc")}};
    if (op->contatoreProtocollo) blocchi.push_back({s.pr.h, contatoreProtocollo(r, *op)});
    EsitoRegistrazione esito;
    // A counter's lock in use or not taken, or the attempt's own failure.
    if (auto e = ScriviInOrdine<RecPR>(blocchi, [&]() -> ErroreArchivio {
            esito = tenta(r, *op, righe, numero);
            return esito.errore;
        }))
        return nonScritta(e);
    return esito;
}

ErroreArchivio RigheSalvate(const QString& numeroRegistrazione, std::vector<RecTT>& righe) {
    righe.clear();
    auto& tt = sessione().tt;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(tt, ApriTT, ChiudiTT)) return e;
    return tt.scorriDa(1, numeroRegistrazione, [&](const RecTT& riga) {
        if (riga.numeroRegistrazione != numeroRegistrazione) return false;
        righe.push_back(riga);
        return true;
    });
}

}  // namespace plimo
