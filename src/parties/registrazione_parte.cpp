#include "parties/registrazione_parte.h"

#include "common/conti/piano_conti.h"
#include "archive/contatori.h"
#include "archive/sessione.h"

namespace plimo {

namespace {

// The next year's chart, opened before the transaction (a scope file is attached outside one); not open
// when that year does not exist.
struct PianoAnnoSuccessivo {
    Archivio<RecPC> pc;
    ErroreArchivio errore;  // its failed opening
    PianoAnnoSuccessivo() {
        const auto& s = sessione();
        bool ok = false;
        const int anno = s.annoContabile.toInt(&ok);
        if (!ok) return;
        const NomeArchivio nome = NomeArchivio::diAnno(s.cartellaDati, QString::number(anno + 1), s.codiceAzienda,
                                                       QLatin1String(RecPC::tag));
        if (!ArchivioEsiste(nome)) return;
        if ((errore = pc.apri(nome))) pc.h = 0;
    }
    ~PianoAnnoSuccessivo() { pc.chiudi(); }
};

// Adds the party to the next year's chart under the same number, unless that year holds the name or the
// number already.
ErroreArchivio AggiungiAnnoSuccessivo(Archivio<RecPC>& pc, const QString& numero, const QString& nome,
                                      const RecPC& record) {
    const EsitoRicerca l = pc.cerca(RecPC::ChiaveDescrizione, nome);
    if (l != Lettura::Assente) return l.errore;
    pc.r2 = record;
    ErroreArchivio e = pc.put(numero, PutSoloInserimento);
    if (e.stato == stato::NomeEsistente) return {};  // the number is another entry's there
    return e;
}

ErroreArchivio giaRegistrato() { return ErroreArchivio::rifiuto(QStringLiteral("Già registrato")); }

}  // namespace

ErroreArchivio NomeParteLibero(const QString& nome) {
    if (nome.isEmpty()) return {};
    const EsitoRicerca l = sessione().pc.cerca(RecPC::ChiaveDescrizione, nome);
    return l == Lettura::Trovato ? giaRegistrato() : l.errore;
}

ErroreArchivio RegistraParte(const TipoParte& tipo, const DatiParte& dati, QString& numero) {
    numero.clear();
    if (dati.descrizione.trimmed().isEmpty())
        return ErroreArchivio::rifiuto(QStringLiteral("Non è stata inserita la ragione sociale"));
    PianoAnnoSuccessivo successivo;
    if (successivo.errore) return successivo.errore;
    auto& pc = sessione().pc;
    // The counter "conto" first, then the transaction (see ScriviInOrdine).
    return ScriviInOrdine<RecPR>({{sessione().pr.h, QStringLiteral("conto")}}, [&]() -> ErroreArchivio {
        numero.clear();
        Transazione t;
        if (auto e = ErroreDi<RecPC>(t.stato(), operazione::Registrazione)) return e;
        // Checked again inside the save: another workstation may have saved the name since the field was left.
        const EsitoRicerca l = pc.cerca(RecPC::ChiaveDescrizione, dati.descrizione);
        if (l.errore) return l.errore;
        if (l == Lettura::Trovato) return giaRegistrato();
        RecPC r;
        ScriviDatiParte(dati, r, tipo.datiNascita);
        r.codiceMastro = QLatin1String(tipo.mastro);
        r.codiceConto = QLatin1String(tipo.conto);
        r.tipoConto = Lettera(tipo);
        r.natura = TestoNatura(NaturaConto::Patrimoniale);
        r.saldoFinale = r.saldoIniziale;
        ImpostaChiaviRicerca(r);

        QString nuovo;
        for (;;) {
            if (auto e = NuovoNumeroConto(nuovo)) return e;
            r.codiceCompleto = CodiceCompleto(tipo.tipo, nuovo, r.codiceMastro, r.codiceConto);
            pc.r2 = r;
            ErroreArchivio e = pc.put(nuovo, PutSoloInserimento);
            if (!e) break;
            // A number the previous year's windows already gave here: the next one.
            if (e.stato != stato::NomeEsistente) return e;
        }
        if (successivo.pc.aperto())
            if (auto e = AggiungiAnnoSuccessivo(successivo.pc, nuovo, dati.descrizione, r)) return e;
        if (auto e = ErroreDi<RecPC>(t.commit(), operazione::Registrazione)) return e;
        numero = nuovo;
        return {};
    });
}

}  // namespace plimo
