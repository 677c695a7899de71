#include "assets/beni.h"

#include "archive/apertura_archivi.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"

#include <algorithm>

namespace plimo {

namespace {

constexpr int UltimoNumero = 99999;

ErroreArchivio rifiuto(const char* testo, Dove dove = Dove::current()) {
    return ErroreArchivio::rifiuto(QString::fromUtf8(testo), dove);
}

// A warning of the asset windows whose box has no title of its own: it shows the program's name, as every
// message box without a title does.
ErroreArchivio avviso(const char* testo, Dove dove = Dove::current()) {
    return ErroreArchivio::rifiuto(stato::RecordNonValido, QString::fromUtf8(testo), QStringLiteral("Plimo"), dove);
}

// The checks of the amounts shared by registration and change.
ErroreArchivio ImportiValidi(const DatiBene& d) {
    const qint64 da = d.daAmmortizzare().centesimi();
    if (da < 0) return avviso("Importo da ammortizzare negativo");
    if (da == 0) return avviso("Importo da ammortizzare uguale a zero");
    return {};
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

// The plan of the change window into the record to write; the rows the stored record has recorded keep their
// stored values (the note excepted), and the plan reaches at least to the last of them. The failed read of the
// stored plan otherwise.
ErroreArchivio ScriviPianoTenendoRegistrate(const Piano& piano, const RecBA& letto, RecBA& r) {
    Piano p = piano;
    p.resize(std::min<std::size_t>(p.size(), RecBA::righePiano));
    Piano memorizzato;
    if (auto e = PianoDaRecord(letto, memorizzato)) return e;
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
    return {};
}

// The manual plan into the record to write: every row as the window shows it, each position keeping the
// recorded flag the stored plan has there (a row removed from the end takes its flag with it). A row recorded
// since the window loaded the asset (a depreciation run at another workstation) refuses the save, naming its
// year: typed values never replace a row while its recording is unseen. The failed read of the stored plan
// otherwise.
ErroreArchivio ScriviPianoManuale(const Piano& piano, const Piano& caricato, const RecBA& letto, RecBA& r) {
    Piano memorizzato;
    if (auto e = PianoDaRecord(letto, memorizzato)) return e;
    const auto registrata = [](const Piano& p, std::size_t i) { return i < p.size() && p[i].registrato == 1; };
    for (std::size_t i = 0; i < memorizzato.size(); ++i)
        if (registrata(memorizzato, i) && !registrata(caricato, i))
            return ErroreArchivio::rifiuto(
                QStringLiteral("L'ammortamento dell'anno %1 di questo bene è stato registrato nel frattempo da "
                               "un'altra postazione: il piano non è stato registrato. Per vedere il piano aggiornato "
                               "scegliere di nuovo il bene.")
                    .arg(memorizzato[i].anno));
    Piano p = piano;
    for (std::size_t i = 0; i < p.size(); ++i) p[i].registrato = registrata(memorizzato, i) ? 1 : 0;
    PianoInRecord(p, r);  // up to the rows a record holds
    return {};
}

// Re-reads the loaded asset by its name inside the save; refused when it is gone or disposed.
ErroreArchivio RileggiCaricato(const BeneCaricato& caricato) {
    auto& ba = sessione().ba;
    const EsitoRicerca l = ba.cerca(ChiaveNome, caricato.nome);
    if (l.errore) return l.errore;
    if (l == Lettura::Assente) return rifiuto("Il bene ammortizzabile non è più presente negli archivi");
    if (ba.r.dismesso == 1) return avviso("Bene già dismesso");
    return {};
}

ErroreArchivio Riscrivi(Transazione& t, const QString& nome) {
    if (auto e = sessione().ba.put(nome, PutRiscrivi)) return e;
    return ErroreDi<RecBA>(t.commit(), operazione::Registrazione);
}

// The counter "ba" of `pr` raised by `passo` and written, its new value in `numero`.
ErroreArchivio AlzaContatore(qint32 passo, qint32& numero) {
    auto& pr = sessione().pr;
    const QString nome = QStringLiteral("ba");
    const EsitoRicerca l = pr.cerca(ChiaveNome, nome);
    if (l.errore) return l.errore;
    pr.r2 = pr.r;
    pr.r2.valore = pr.r.valore + passo;
    if (auto e = pr.put(nome, PutInserisciOSostituisci)) return e;
    numero = pr.r2.valore;
    return {};
}

QString NomeBene(qint32 numero) { return QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0')); }

// Inserts the write buffer of `ba` under the next number, its name in `nome`: a name already taken (the counter
// of another year) raises the counter by 200 once, and then by one until a name is free. Runs under the lock
// of "ba".
ErroreArchivio InserisciNumerato(QString& nome) {
    auto& ba = sessione().ba;
    qint32 numero = 0;
    if (auto e = AlzaContatore(1, numero)) return e;
    for (int tentativo = 0;; ++tentativo) {
        if (numero > UltimoNumero) return rifiuto("Numerazione dei beni ammortizzabili esaurita");
        ErroreArchivio e = ba.put(NomeBene(numero), PutSoloInserimento);
        if (!e) {
            nome = NomeBene(numero);
            return {};
        }
        if (e.stato != stato::NomeEsistente) return e;
        if (auto a = AlzaContatore(tentativo == 0 ? 200 : 1, numero)) return a;
    }
}

// Whether another asset than `nomeProprio` has the description (trimmed): refused "Descrizione già
// registrata"; the failed read otherwise.
ErroreArchivio DescrizioneLibera(const QString& descrizione, const QString& nomeProprio) {
    auto& ba = sessione().ba;
    const EsitoRicerca l = ba.cerca(RecBA::ChiaveDescrizione, descrizione.trimmed());
    if (l.errore) return l.errore;
    if (l == Lettura::Trovato && ba.nome != nomeProprio) return rifiuto("Descrizione già registrata");
    return {};
}

}  // namespace

ErroreArchivio ApriBeni(ArchiviInUso& archivi) { return archivi.apri(sessione().ba, ApriBA, ChiudiBA); }

ErroreArchivio ImportiDaRecord(const RecBA& r, ImportiBene& importi) {
    if (auto e = Importo::daArchivio<RecBA>(r.importo, importi.importo)) return e;
    if (auto e = Importo::daArchivio<RecBA>(r.importoAmmortizzato, importi.ammortizzato)) return e;
    if (auto e = Importo::daArchivio<RecBA>(r.importoDaAmmortizzare, importi.daAmmortizzare)) return e;
    return Importo::daArchivio<RecBA>(r.percentuale, importi.percentuale);
}

ErroreArchivio DatiDaRecord(const RecBA& r, DatiBene& d) {
    ImportiBene importi;
    if (auto e = ImportiDaRecord(r, importi)) return e;
    d = DatiBene{};
    d.descrizione = r.descrizione;
    d.categoria = r.categoria;
    d.classe = r.classe;
    d.dataAcquisto = r.dataAcquisto;
    d.documento = r.documento;
    d.importo = importi.importo;
    d.importoAmmortizzato = importi.ammortizzato;
    d.percentuale = r.percentuale;
    d.note = r.note;
    d.riduzionePrimoAnno = r.riduzionePrimoAnno == 1;
    return {};
}

ErroreArchivio BeneDaRecord(const QString& nome, const RecBA& r, BeneCaricato& bene) {
    BeneCaricato letto;
    letto.nome = nome;
    if (auto e = DatiDaRecord(r, letto.dati)) return e;
    if (auto e = ImportiDaRecord(r, letto.importi)) return e;
    if (auto e = PianoDaRecord(r, letto.piano)) return e;
    letto.pianoManuale = r.pianoManuale == 1;
    letto.dismesso = r.dismesso == 1;
    letto.dataDismissione = r.dataDismissione;
    letto.noteDismissione = r.noteDismissione;
    bene = std::move(letto);
    return {};
}

EsitoRicerca LeggiBene(const QString& descrizione, BeneCaricato& bene) {
    ArchiviInUso archivi;
    if (auto e = ApriBeni(archivi)) return {Lettura::Errore, e};
    auto& ba = sessione().ba;
    const EsitoRicerca l = ba.cerca(RecBA::ChiaveDescrizione, descrizione);
    if (l != Lettura::Trovato) return l;
    if (auto e = BeneDaRecord(ba.nome, ba.r, bene)) return {Lettura::Errore, e};
    return l;
}

EsitoRicerca DescrizioneInUso(const QString& descrizione) {
    if (descrizione.trimmed().isEmpty()) return {};
    ArchiviInUso archivi;
    if (auto e = ApriBeni(archivi)) return {Lettura::Errore, e};
    return sessione().ba.cerca(RecBA::ChiaveDescrizione, descrizione.trimmed());
}

ErroreArchivio RegistraBene(const DatiBene& dati, const Piano& piano, bool giaAmmortizzato, QString& nome) {
    nome.clear();
    if (dati.descrizione.trimmed().isEmpty()) return rifiuto("Descrizione mancante");
    if (auto e = RifiutoDataScritta(dati.dataAcquisto)) return e;
    if (auto e = ImportiValidi(dati)) return e;
    if (giaAmmortizzato && dati.percentuale != 100)
        return avviso("E' stato selezionato già ammortizzato al 100%, ma la percentuale di ammortamento "
                      "inserita non corrisponde");
    if (giaAmmortizzato && piano.size() != 1)
        return avviso("E' stato selezionato già ammortizzato al 100%, ma c'è una incongruenza nei dati");
    const qint64 totale = TotaleQuote(piano);
    if (totale == 0) return avviso("Nessuna rata pianificata");
    if (totale != dati.daAmmortizzare().centesimi() * 100)
        return ErroreArchivio::rifiuto(stato::RecordNonValido,
                                       QStringLiteral("Il totale delle quote annuali non è uguale all'importo da "
                                                      "ammortizzare"),
                                       QStringLiteral("Attenzione"));

    RecBA r;
    ScriviDati(dati, r);
    Piano p = piano;
    for (RigaPiano& riga : p) riga.registrato = 0;
    if (giaAmmortizzato) p.front().registrato = 1;
    PianoInRecord(p, r);

    ArchiviInUso archivi;
    if (auto e = ApriBeni(archivi)) return e;
    auto& pr = sessione().pr;
    // The counter "ba" first, then the transaction (see ScriviInOrdine).
    return ScriviInOrdine<RecPR>({{pr.h, QStringLiteral("ba")}}, [&]() -> ErroreArchivio {
        nome.clear();
        Transazione t;
        if (auto e = ErroreDi<RecBA>(t.stato(), operazione::Registrazione)) return e;
        // Checked again inside the save: another workstation may have registered the description meanwhile.
        const EsitoRicerca copia = sessione().ba.cerca(RecBA::ChiaveDescrizione, r.descrizione);
        if (copia.errore) return copia.errore;
        if (copia == Lettura::Trovato) return avviso("Bene ammortizzabile già presente");
        sessione().ba.r2 = r;
        QString nuovo;
        if (auto e = InserisciNumerato(nuovo)) return e;
        if (auto e = ErroreDi<RecBA>(t.commit(), operazione::Registrazione)) return e;
        nome = nuovo;
        return {};
    });
}

ErroreArchivio VariaBene(const BeneCaricato& caricato, const DatiBene& dati, const Piano& piano) {
    if (dati.descrizione.trimmed().isEmpty()) return rifiuto("Descrizione mancante");
    if (auto e = RifiutoDataScritta(dati.dataAcquisto)) return e;
    if (auto e = ImportiValidi(dati)) return e;
    // Data typed without an asset loaded belong to no asset.
    if (!caricato.caricato()) return rifiuto("Nessun bene ammortizzabile caricato");
    ArchiviInUso archivi;
    if (auto e = ApriBeni(archivi)) return e;
    const bool cambiata = dati.descrizione.trimmed().toUpper() != caricato.dati.descrizione.trimmed().toUpper();
    if (cambiata)
        if (auto e = DescrizioneLibera(dati.descrizione, caricato.nome)) return e;
    if (TotaleQuote(piano) == 0) return avviso("Nessuna rata pianificata");
    Transazione t;
    if (auto e = ErroreDi<RecBA>(t.stato(), operazione::Registrazione)) return e;
    if (cambiata)
        if (auto e = DescrizioneLibera(dati.descrizione, caricato.nome)) return e;
    if (auto e = RileggiCaricato(caricato)) return e;
    auto& ba = sessione().ba;
    CopiaBene(ba.r, ba.r2);
    ScriviDati(dati, ba.r2);
    if (auto e = ScriviPianoTenendoRegistrate(piano, ba.r, ba.r2)) return e;
    return Riscrivi(t, caricato.nome);
}

ErroreArchivio SalvaPianoManuale(const BeneCaricato& caricato, const Piano& piano) {
    if (!caricato.caricato()) return rifiuto("Nessun bene ammortizzabile caricato");
    ArchiviInUso archivi;
    if (auto e = ApriBeni(archivi)) return e;
    Transazione t;
    if (auto e = ErroreDi<RecBA>(t.stato(), operazione::Registrazione)) return e;
    if (auto e = RileggiCaricato(caricato)) return e;
    auto& ba = sessione().ba;
    CopiaBene(ba.r, ba.r2);
    ba.r2.pianoManuale = 1;
    if (auto e = ScriviPianoManuale(piano, caricato.piano, ba.r, ba.r2)) return e;
    return Riscrivi(t, caricato.nome);
}

ErroreArchivio DismettiBene(const QString& descrizione, const QString& data, const QString& note, Domande& domande,
                            EsitoBene& esito) {
    esito = EsitoBene::Fermo;
    if (descrizione.isEmpty()) return {};
    if (auto e = RifiutoDataScritta(data)) return e;  // asked about no further
    BeneCaricato bene;
    const EsitoRicerca letto = LeggiBene(descrizione, bene);
    if (letto.errore) return letto.errore;
    if (letto == Lettura::Assente) {
        esito = EsitoBene::BeneAssente;
        return {};
    }
    const char* giaDismesso = "   Il bene ammortizzabile risulta già dismesso";
    if (bene.dismesso) return avviso(giaDismesso);
    if (DataInChiave(data) < DataInChiave(bene.dati.dataAcquisto)) {
        esito = EsitoBene::DataRifiutata;
        return avviso("La data inserita è precedente alla data di acquisto.");
    }
    if (!domande.si(QStringLiteral("Il bene ammortizzabile sarà dismesso definitivamente e non potrà essere "
                                   "annullata l'operazione. Confermare?"),
                    QString()))
        return {};

    ArchiviInUso archivi;
    if (auto e = ApriBeni(archivi)) return e;
    auto& ba = sessione().ba;
    Transazione t;
    if (auto e = ErroreDi<RecBA>(t.stato(), operazione::Registrazione)) return e;
    const EsitoRicerca l = ba.cerca(ChiaveNome, bene.nome);
    if (l.errore) return l.errore;
    if (l == Lettura::Assente) {
        esito = EsitoBene::BeneAssente;
        return {};
    }
    if (ba.r.dismesso == 1) return avviso(giaDismesso);
    CopiaBene(ba.r, ba.r2);
    ba.r2.dismesso = 1;
    ba.r2.dataDismissione = data;
    ba.r2.noteDismissione = note;
    if (auto e = Riscrivi(t, bene.nome)) return e;
    esito = EsitoBene::Fatto;
    return {};
}

ErroreArchivio EliminaBene(const QString& descrizione, Domande& domande, EsitoBene& esito) {
    esito = EsitoBene::Fermo;
    if (descrizione.isEmpty()) return {};
    if (!domande.si(QStringLiteral("Il bene ammortizzabile sarà cancellato definitivamente e non potrà essere "
                                   "recuperato. Confermare l'operazione?"),
                    QString()))
        return {};
    ArchiviInUso archivi;
    if (auto e = ApriBeni(archivi)) return e;
    auto& ba = sessione().ba;
    {
        Transazione t;
        if (auto e = ErroreDi<RecBA>(t.stato(), operazione::Cancellazione)) return e;
        const EsitoRicerca l = ba.cerca(RecBA::ChiaveDescrizione, descrizione);
        if (l.errore) return l.errore;
        if (l == Lettura::Assente) {
            esito = EsitoBene::BeneAssente;
            return {};
        }
        if (auto e = ba.elimina(ba.nome)) return e;
        if (auto e = ErroreDi<RecBA>(t.commit(), operazione::Cancellazione)) return e;
    }
    sessione().messaggioLog = QStringLiteral("Cancellato dai beni ammortizzabili ") + descrizione;
    ScriviLog();
    esito = EsitoBene::Fatto;
    return {};
}

int DescrizioniDaMostrare() {
    const int n = sessione().param.r.descrizioniRicerca;
    return n > 0 ? n : 30;
}

ErroreArchivio DescrizioniRicerca(const QString& testo, int n, QStringList& voci) {
    voci.clear();
    ArchiviInUso archivi;
    if (auto e = ApriBeni(archivi)) return e;
    auto& ba = sessione().ba;
    TransazioneLettura lettura;
    if (auto e = ErroreDi<RecBA>(lettura.stato(), operazione::Lettura)) return e;
    const EsitoRicerca esatta = ba.cerca(RecBA::ChiaveDescrizione, testo);
    if (esatta.errore) return esatta.errore;
    if (esatta == Lettura::Trovato) voci << ba.r.descrizione;
    // Then the records after it, or after the place of the text among the descriptions.
    int lette = 0;
    return ba.prosegui(RecBA::ChiaveDescrizione, [&](const RecBA& r) {
        voci << r.descrizione;
        return ++lette <= n;
    });
}

}  // namespace plimo
