#include "parties/registrazione_parte.h"

#include "common/conti/piano_conti.h"
#include "archive/contatori.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"

namespace plimo {

namespace {

void avvisa(const QString& testo, const QString& titolo) {
    servizi().beep();
    Messaggio(testo, tipo_messaggio::Avviso, titolo);
}

// The next year's chart, opened before the transaction (a scope file is attached outside one); not open
// when that year does not exist.
struct PianoAnnoSuccessivo {
    Archivio<RecPC> pc;
    PianoAnnoSuccessivo() {
        const auto& s = sessione();
        bool ok = false;
        const int anno = s.annoContabile.toInt(&ok);
        if (!ok) return;
        const NomeArchivio nome = NomeArchivio::diAnno(s.cartellaDati, QString::number(anno + 1), s.codiceAzienda,
                                                       QLatin1String(RecPC::tag));
        if (!ArchivioEsiste(nome)) return;
        if (pc.apri(nome) != stato::Ok) {
            ControllaStato(operazione::Apertura, ArchivioPC, 1154);
            pc.h = 0;
        }
    }
    ~PianoAnnoSuccessivo() {
        if (pc.aperto()) pc.chiudi();
    }
};

// Adds the party to the next year's chart under the same number, unless that year holds the name or the
// number already. 0, or the status of a failed read or write (reported).
int AggiungiAnnoSuccessivo(Archivio<RecPC>& pc, const QString& numero, const QString& nome, const RecPC& record) {
    switch (pc.cerca(RecPC::ChiaveDescrizione, nome)) {
    case Lettura::Trovato: return stato::Ok;
    case Lettura::Assente: break;
    case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioPC, 1155); return statoArchivio();
    }
    pc.r2 = record;
    const int s = pc.put(numero, PutSoloInserimento);
    if (s == stato::NomeEsistente) return stato::Ok;  // the number is another entry's there
    if (s != stato::Ok) ControllaStato(operazione::Registrazione, ArchivioPC, 1155);
    return s;
}

}  // namespace

bool NomeParteLibero(const QString& nome) {
    if (nome.isEmpty()) return true;
    const Lettura l = LeggiVocePerDescrizione(nome, 1152);
    if (l == Lettura::Trovato) avvisa(QStringLiteral("Già registrato"), QStringLiteral("Errore"));
    return l == Lettura::Assente;
}

QString RegistraParte(const TipoParte& tipo, const DatiParte& dati) {
    if (dati.descrizione.trimmed().isEmpty()) {
        avvisa(QStringLiteral("Non è stata inserita la ragione sociale"), QString());
        return {};
    }
    PianoAnnoSuccessivo successivo;
    auto& pc = sessione().pc;
    QString numero;
    // The counter "conto" first, then the transaction (see ScriviInOrdine).
    ScriviInOrdine({{sessione().pr.h, QStringLiteral("conto"), ArchivioPR, 1150}}, [&]() -> int {
        numero.clear();
        Transazione t;
        if (t.stato() != stato::Ok) {
            ControllaStato(operazione::Registrazione, ArchivioPC, 1152);
            return t.stato();
        }
        // Checked again inside the save: another workstation may have saved the name since the field was left.
        switch (LeggiVocePerDescrizione(dati.descrizione, 1152)) {
        case Lettura::Trovato:
            t.rollback();
            avvisa(QStringLiteral("Già registrato"), QStringLiteral("Errore"));
            return stato::NomeEsistente;
        case Lettura::Errore: return statoArchivio();
        case Lettura::Assente: break;
        }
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
            nuovo = NuovoNumeroConto(1150);
            if (nuovo.isEmpty()) return statoArchivio();
            r.codiceCompleto = CodiceCompleto(tipo.tipo, nuovo, r.codiceMastro, r.codiceConto);
            pc.r2 = r;
            const int s = pc.put(nuovo, PutSoloInserimento);
            if (s == stato::Ok) break;
            // A number the previous year's windows already gave here: the next one.
            if (s == stato::NomeEsistente) continue;
            ControllaStato(operazione::Registrazione, ArchivioPC, 1152);
            return s;
        }
        if (successivo.pc.aperto())
            if (const int e = AggiungiAnnoSuccessivo(successivo.pc, nuovo, dati.descrizione, r)) return e;
        if (const int e = t.commit()) {
            ControllaStato(operazione::Registrazione, ArchivioPC, 1153);
            return e;
        }
        numero = nuovo;
        return stato::Ok;
    });
    return numero;
}

}  // namespace plimo
