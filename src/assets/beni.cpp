#include "assets/beni.h"

#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/date.h"

#include <algorithm>

namespace plimo {

namespace {

constexpr int PosLetturaContatore = 1150;
constexpr int PosScritturaContatore = 1151;
constexpr int PosRegistrazione = 1152;
constexpr int PosVariazione = 1153;
constexpr int PosDismissione = 1154;
constexpr int PosPianoManuale = 1159;
constexpr int PosCancellazione = 9221;
constexpr int UltimoNumero = 99999;

void avvisa(const QString& testo, const QString& titolo = {}) {
    servizi().beep();
    Messaggio(testo, tipo_messaggio::Avviso, titolo);
}

// The checks of the amounts shared by registration and change.
bool ImportiValidi(const DatiBene& d) {
    const qint64 da = d.daAmmortizzare().centesimi();
    if (da < 0) {
        avvisa(QStringLiteral("Importo da ammortizzare negativo"));
        return false;
    }
    if (da == 0) {
        avvisa(QStringLiteral("Importo da ammortizzare uguale a zero"));
        return false;
    }
    return true;
}

void ScriviDati(const DatiBene& d, RecBA& r) {
    r.descrizione = d.descrizione.trimmed();
    r.categoria = d.categoria;
    r.classe = d.classe;
    r.dataAcquisto = d.dataAcquisto;
    r.documento = d.documento;
    r.note = d.note;
    r.importo = d.importo.euro();
    r.importoAmmortizzato = d.importoAmmortizzato.euro();
    r.importoDaAmmortizzare = d.daAmmortizzare().euro();
    r.percentuale = d.percentuale;
    r.riduzionePrimoAnno = d.riduzionePrimoAnno ? 1 : 0;
}

// The plan of the window into the record to write; the rows the stored record has recorded keep their stored
// values (the note excepted) and the plan reaches at least to the last of them.
void ScriviPianoTenendoRegistrate(const Piano& piano, const RecBA& letto, RecBA& r) {
    Piano p = piano;
    p.resize(std::min<std::size_t>(p.size(), RecBA::righePiano));
    const Piano memorizzato = PianoDaRecord(letto);
    for (std::size_t i = 0; i < memorizzato.size(); ++i) {
        if (memorizzato[i].registrato == 0) {
            if (i < p.size()) p[i].registrato = 0;
            continue;
        }
        if (i >= p.size()) p.resize(i + 1);
        const QString nota = p[i].nota;
        p[i] = memorizzato[i];
        if (i < piano.size()) p[i].nota = nota;
    }
    for (std::size_t i = memorizzato.size(); i < p.size(); ++i) p[i].registrato = 0;
    PianoInRecord(p, r);
}

// Re-reads the loaded asset by its name inside the save; false (reported or said) when it is gone or disposed.
bool RileggiCaricato(const BeneCaricato& caricato, int posizione) {
    auto& ba = sessione().ba;
    switch (ba.cerca(ChiaveNome, caricato.nome)) {
    case Lettura::Trovato: break;
    case Lettura::Assente:
        avvisa(QStringLiteral("Il bene ammortizzabile non è più presente negli archivi"));
        return false;
    case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioBA, posizione); return false;
    }
    if (ba.r.dismesso == 1) {
        avvisa(QStringLiteral("Bene già dismesso"));
        return false;
    }
    return true;
}

bool Riscrivi(Transazione& t, const QString& nome, int posizione) {
    if (sessione().ba.put(nome, PutRiscrivi) != stato::Ok || t.commit() != stato::Ok) {
        ControllaStato(operazione::Registrazione, ArchivioBA, posizione);
        return false;
    }
    return true;
}

// The counter "ba" of `pr` raised by `passo` and written; -1 on failure (reported).
qint32 AlzaContatore(qint32 passo) {
    auto& pr = sessione().pr;
    const QString nome = QStringLiteral("ba");
    if (pr.cerca(ChiaveNome, nome) == Lettura::Errore) {
        ControllaStato(operazione::Lettura, ArchivioPR, PosLetturaContatore);
        return -1;
    }
    pr.r2 = pr.r;
    pr.r2.valore = pr.r.valore + passo;
    if (pr.put(nome, PutInserisciOSostituisci) != stato::Ok) {
        ControllaStato(operazione::Registrazione, ArchivioPR, PosScritturaContatore);
        return -1;
    }
    return pr.r2.valore;
}

QString NomeBene(qint32 numero) { return QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0')); }

// Inserts the write buffer of `ba` under the next number: a name already taken (the counter of another year)
// raises the counter by 200 once, and then by one until a name is free. Runs under the lock of "ba".
QString InserisciNumerato() {
    auto& ba = sessione().ba;
    qint32 numero = AlzaContatore(1);
    for (int tentativo = 0; numero >= 0; ++tentativo) {
        if (numero > UltimoNumero) {
            avvisa(QStringLiteral("Numerazione dei beni ammortizzabili esaurita"), QStringLiteral("Errore"));
            return {};
        }
        const int s = ba.put(NomeBene(numero), PutSoloInserimento);
        if (s == stato::Ok) return NomeBene(numero);
        if (s != stato::NomeEsistente) {
            ControllaStato(operazione::Registrazione, ArchivioBA, PosRegistrazione);
            return {};
        }
        numero = AlzaContatore(tentativo == 0 ? 200 : 1);
    }
    return {};
}

}  // namespace

ApertoBA::ApertoBA() : proprio_(!sessione().ba.aperto()) {
    if (proprio_) ControllaStato(ApriBA());
}

ApertoBA::~ApertoBA() {
    if (!proprio_ || !sessione().ba.aperto()) return;
    const int s = statoArchivio();
    ChiudiBA();
    statoArchivio() = s;
}

bool ApertoBA::ok() const { return sessione().ba.aperto(); }

DatiBene DatiDaRecord(const RecBA& r) {
    DatiBene d;
    d.descrizione = r.descrizione;
    d.categoria = r.categoria;
    d.classe = r.classe;
    d.dataAcquisto = r.dataAcquisto;
    d.documento = r.documento;
    d.importo = Importo::daEuro(r.importo).value_or(Importo());
    d.importoAmmortizzato = Importo::daEuro(r.importoAmmortizzato).value_or(Importo());
    d.percentuale = r.percentuale;
    d.note = r.note;
    d.riduzionePrimoAnno = r.riduzionePrimoAnno == 1;
    return d;
}

Lettura LeggiBene(const QString& descrizione, BeneCaricato& bene, int posizione) {
    ApertoBA aperto;
    auto& ba = sessione().ba;
    const Lettura l = ba.cerca(RecBA::ChiaveDescrizione, descrizione);
    if (l == Lettura::Errore) ControllaStato(operazione::Lettura, ArchivioBA, posizione);
    if (l == Lettura::Trovato) bene = {ba.nome, ba.r};
    return l;
}

bool DescrizioneLibera(const QString& descrizione, const QString& nomeProprio, int posizione) {
    auto& ba = sessione().ba;
    switch (ba.cerca(RecBA::ChiaveDescrizione, descrizione.trimmed())) {
    case Lettura::Assente: return true;
    case Lettura::Trovato: return ba.nome == nomeProprio;
    case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioBA, posizione); return false;
    }
    return false;
}

bool DescrizioneInUso(const QString& descrizione, int posizione) {
    if (descrizione.trimmed().isEmpty()) return false;
    ApertoBA aperto;
    if (!aperto.ok()) return false;
    const Lettura l = sessione().ba.cerca(RecBA::ChiaveDescrizione, descrizione.trimmed());
    if (l == Lettura::Errore) ControllaStato(operazione::Lettura, ArchivioBA, posizione);
    return l == Lettura::Trovato;
}

QString RegistraBene(const DatiBene& dati, const Piano& piano, bool giaAmmortizzato) {
    if (dati.descrizione.trimmed().isEmpty()) return {};
    if (!ImportiValidi(dati)) return {};
    if (giaAmmortizzato && dati.percentuale != 100) {
        avvisa(QStringLiteral("E' stato selezionato già ammortizzato al 100%, ma la percentuale di ammortamento "
                              "inserita non corrisponde"));
        return {};
    }
    if (giaAmmortizzato && piano.size() != 1) {
        avvisa(QStringLiteral("E' stato selezionato già ammortizzato al 100%, ma c'è una incongruenza nei dati"));
        return {};
    }
    const qint64 totale = TotaleQuote(piano);
    if (totale == 0) {
        avvisa(QStringLiteral("Nessuna rata pianificata"));
        return {};
    }
    if (totale != dati.daAmmortizzare().centesimi() * 100) {
        avvisa(QStringLiteral("Il totale delle quote annuali non è uguale all'importo da ammortizzare"),
               QStringLiteral("Attenzione"));
        return {};
    }

    RecBA r;
    ScriviDati(dati, r);
    Piano p = piano;
    for (RigaPiano& riga : p) riga.registrato = 0;
    if (giaAmmortizzato) p.front().registrato = 1;
    PianoInRecord(p, r);

    ApertoBA aperto;
    if (!aperto.ok()) return {};
    auto& pr = sessione().pr;
    QString nome;
    // The counter "ba" first, then the transaction (see ScriviInOrdine).
    ScriviInOrdine({{pr.h, QStringLiteral("ba"), ArchivioPR, PosScritturaContatore}}, [&]() -> int {
        nome.clear();
        Transazione t;
        if (t.stato() != stato::Ok) {
            ControllaStato(operazione::Registrazione, ArchivioBA, PosRegistrazione);
            return t.stato();
        }
        // Checked again inside the save: another workstation may have registered the description meanwhile.
        const Lettura copia = sessione().ba.cerca(RecBA::ChiaveDescrizione, r.descrizione);
        if (copia == Lettura::Errore) {
            ControllaStato(operazione::Lettura, ArchivioBA, PosRegistrazione);
            return statoArchivio();
        }
        if (copia == Lettura::Trovato) {
            t.rollback();
            avvisa(QStringLiteral("Bene ammortizzabile già presente"));
            return stato::NomeEsistente;
        }
        sessione().ba.r2 = r;
        const QString nuovo = InserisciNumerato();
        if (nuovo.isEmpty()) return statoArchivio() != stato::Ok ? statoArchivio() : stato::RecordNonValido;
        if (const int e = t.commit()) {
            ControllaStato(operazione::Registrazione, ArchivioBA, PosRegistrazione);
            return e;
        }
        nome = nuovo;
        return stato::Ok;
    });
    return nome;
}

bool VariaBene(const BeneCaricato& caricato, const DatiBene& dati, const Piano& piano) {
    if (dati.descrizione.trimmed().isEmpty()) return false;
    if (!ImportiValidi(dati)) return false;
    // Data typed without an asset loaded belong to no asset.
    if (!caricato.caricato()) {
        servizi().beep();
        return false;
    }
    ApertoBA aperto;
    if (!aperto.ok()) return false;
    const bool cambiata = dati.descrizione.trimmed().toUpper() != caricato.record.descrizione.trimmed().toUpper();
    if (cambiata && !DescrizioneLibera(dati.descrizione, caricato.nome, PosVariazione)) {
        if (statoArchivio() == stato::Ok) avvisa(QStringLiteral("Descrizione già registrata"), QStringLiteral("Errore"));
        return false;
    }
    if (TotaleQuote(piano) == 0) {
        avvisa(QStringLiteral("Nessuna rata pianificata"));
        return false;
    }
    Transazione t;
    if (t.stato() != stato::Ok) {
        ControllaStato(operazione::Registrazione, ArchivioBA, PosVariazione);
        return false;
    }
    if (cambiata && !DescrizioneLibera(dati.descrizione, caricato.nome, PosVariazione)) {
        const bool errore = statoArchivio() != stato::Ok;
        t.rollback();
        if (!errore) avvisa(QStringLiteral("Descrizione già registrata"), QStringLiteral("Errore"));
        return false;
    }
    if (!RileggiCaricato(caricato, PosVariazione)) return false;
    auto& ba = sessione().ba;
    CopiaBene(ba.r, ba.r2);
    ScriviDati(dati, ba.r2);
    ScriviPianoTenendoRegistrate(piano, ba.r, ba.r2);
    return Riscrivi(t, caricato.nome, PosVariazione);
}

bool SalvaPianoManuale(const BeneCaricato& caricato, const Piano& piano) {
    if (!caricato.caricato()) return false;
    ApertoBA aperto;
    if (!aperto.ok()) return false;
    Transazione t;
    if (t.stato() != stato::Ok) {
        ControllaStato(operazione::Registrazione, ArchivioBA, PosPianoManuale);
        return false;
    }
    if (!RileggiCaricato(caricato, PosPianoManuale)) return false;
    auto& ba = sessione().ba;
    CopiaBene(ba.r, ba.r2);
    ba.r2.pianoManuale = 1;
    ScriviPianoTenendoRegistrate(piano, ba.r, ba.r2);
    return Riscrivi(t, caricato.nome, PosPianoManuale);
}

EsitoBene DismettiBene(const QString& descrizione, const QString& data, const QString& note, Domande& domande) {
    if (descrizione.isEmpty()) return EsitoBene::Fermo;
    BeneCaricato bene;
    switch (LeggiBene(descrizione, bene, PosDismissione)) {
    case Lettura::Trovato: break;
    case Lettura::Assente: servizi().beep(); return EsitoBene::BeneAssente;
    case Lettura::Errore: return EsitoBene::Fermo;
    }
    const auto giaDismesso = [] {
        avvisa(QStringLiteral("   Il bene ammortizzabile risulta già dismesso"));
        return EsitoBene::Fermo;
    };
    if (bene.record.dismesso == 1) return giaDismesso();
    if (DataInChiave(data) < DataInChiave(bene.record.dataAcquisto)) {
        avvisa(QStringLiteral("La data inserita è precedente alla data di acquisto."));
        return EsitoBene::Fermo;
    }
    if (!domande.si(QStringLiteral("Il bene ammortizzabile sarà dismesso definitivamente e non potrà essere "
                                   "annullata l'operazione. Confermare?"),
                    QString()))
        return EsitoBene::Fermo;

    ApertoBA aperto;
    if (!aperto.ok()) return EsitoBene::Fermo;
    auto& ba = sessione().ba;
    Transazione t;
    if (t.stato() != stato::Ok) {
        ControllaStato(operazione::Registrazione, ArchivioBA, PosDismissione);
        return EsitoBene::Fermo;
    }
    switch (ba.cerca(ChiaveNome, bene.nome)) {
    case Lettura::Trovato: break;
    case Lettura::Assente: t.rollback(); servizi().beep(); return EsitoBene::BeneAssente;
    case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioBA, PosDismissione); return EsitoBene::Fermo;
    }
    if (ba.r.dismesso == 1) {
        t.rollback();
        return giaDismesso();
    }
    CopiaBene(ba.r, ba.r2);
    ba.r2.dismesso = 1;
    ba.r2.dataDismissione = data;
    ba.r2.noteDismissione = note;
    return Riscrivi(t, bene.nome, PosDismissione) ? EsitoBene::Fatto : EsitoBene::Fermo;
}

EsitoBene EliminaBene(const QString& descrizione, Domande& domande) {
    if (descrizione.isEmpty()) return EsitoBene::Fermo;
    if (!domande.si(QStringLiteral("Il bene ammortizzabile sarà cancellato definitivamente e non potrà essere "
                                   "recuperato. Confermare l'operazione?"),
                    QString()))
        return EsitoBene::Fermo;
    ApertoBA aperto;
    if (!aperto.ok()) return EsitoBene::Fermo;
    auto& ba = sessione().ba;
    {
        Transazione t;
        if (t.stato() != stato::Ok) {
            ControllaStato(operazione::Cancellazione, ArchivioBA, PosCancellazione);
            return EsitoBene::Fermo;
        }
        switch (ba.cerca(RecBA::ChiaveDescrizione, descrizione)) {
        case Lettura::Trovato: break;
        case Lettura::Assente: t.rollback(); servizi().beep(); return EsitoBene::BeneAssente;
        case Lettura::Errore:
            ControllaStato(operazione::Lettura, ArchivioBA, PosCancellazione);
            return EsitoBene::Fermo;
        }
        if (ba.elimina(ba.nome) != stato::Ok || t.commit() != stato::Ok) {
            ControllaStato(operazione::Cancellazione, ArchivioBA, PosCancellazione);
            return EsitoBene::Fermo;
        }
    }
    sessione().messaggioLog = QStringLiteral("Cancellato dai beni ammortizzabili ") + descrizione;
    ScriviLog();
    return EsitoBene::Fatto;
}

}  // namespace plimo

namespace plimo {

QStringList DescrizioniRicerca(const QString& testo, int n) {
    QStringList voci;
    ApertoBA aperto;
    auto& ba = sessione().ba;
    if (!aperto.ok()) return voci;
    TransazioneLettura lettura;
    if (ba.trova(RecBA::ChiaveDescrizione, testo) == stato::Ok) voci << ba.r.descrizione;
    (void)ba.trova(RecBA::ChiaveDescrizione, testo);
    for (int i = 0; i <= n; ++i) {
        if (ba.successivo(RecBA::ChiaveDescrizione) != stato::Ok) break;
        voci << ba.r.descrizione;
    }
    statoArchivio() = stato::Ok;
    return voci;
}

}  // namespace plimo
