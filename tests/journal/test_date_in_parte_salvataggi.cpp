// Every save of the logic that takes a typed date, handed one typed in part or impossible as a field hands it
// ("_" where nothing was typed): refused with the date fields' own message and nothing written - never read as
// no date, never replaced by another date, never keyed. The same save with the whole date goes through, so the
// refusal is the date's and no other check's.
#include "../posting/registrazioni_prova.h"
#include "azienda_giornale_prova.h"
#include "foto_cartella.h"
#include "valori_prova.h"

#include "assets/beni.h"
#include "assets/piano_ammortamento.h"
#include "base/domande.h"
#include "common/date.h"
#include "duedates/scadenze.h"
#include "journal/autofattura.h"
#include "journal/rilascio_iva_differita.h"
#include "vat/rettifiche/annullamento_righe_iva.h"
#include "vat/rettifiche/riga_manuale_iva.h"
#include "vatcomm/voci_manuali.h"
#include "withholding/ritenuta.h"

#include <functional>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// A day alone, a day without its month, a year not finished, and a date that is no date.
const char* const DateNonIntere[] = {"1_/__/2024", "15/__/2024", "15/03/20__", "31/02/2024"};

// The asset that SetUp registers; the variation and the disposal look it up by this description,
// so the three must share one constant. The new-asset case uses another description to stay clear
// of it.
const QString BeneDiProva = QStringLiteral("Furgone");

// What a refusal or a failure says; empty when the save went through.
QString Detto(const ErroreArchivio& e) {
    // An error object that tests false means success, and success has to come out as the empty
    // string, since the cases compare this text with "" for the whole date.
    if (!e) return {};
    // An error without a text still has to differ from success, so it becomes for example "stato
    // 3" instead of an empty string that would pass for a save gone through.
    return e.testo.isEmpty() ? QStringLiteral("stato %1").arg(e.stato) : e.testo;
}
QString Detto(const EsitoRegistrazione& e) {
    // Three outcomes in order: registered gives the empty string, a failure carrying an error
    // gives that error's text, and a registration that stopped without one gives a fixed text, so
    // it can't be taken for success.
    return e.esito == EsitoScrittura::Registrata ? QString() : e.errore ? Detto(e.errore) : QStringLiteral("non registrata");
}

// Each static builder returns input that is complete but for the dates its case puts in, so a
// refusal can only come from the date under test. The salva... helpers, dismetti and aggiunta
// bring different ways of refusing down to one string: empty for success, otherwise the message.
struct SalvataggiConDate : AziendaGiornale {
    void SetUp() override {
        preparaAzienda();
        // An open due date and an asset, for the saves that change one.
        NuovaScadenza n = scadenza(QStringLiteral("20240115"), QStringLiteral("20240215"));
        // The identifier written to scadenzaScritta is what the variation case later passes to
        // VariaScadenza, so this registration has to succeed before any case runs; the ASSERT
        // stops the test otherwise.
        ASSERT_FALSE(RegistraScadenza(n, &scadenzaScritta));
        QString nome;
        ASSERT_FALSE(RegistraBene(bene(QStringLiteral("15/06/2024")), piano(), false, nome));
    }

    // Both dates are expected as keys, "20240115" and not "15/01/2024". Cases that start from
    // typed text pass it through DataInChiave first.
    static NuovaScadenza scadenza(const QString& dataFattura, const QString& dataScadenza) {
        NuovaScadenza n;
        n.scadenzario = Scadenzario::ClientiRimesseDirette;
        n.numeroFattura = QStringLiteral("100045");
        n.dataFattura = dataFattura;
        n.conto = Rossi;
        n.importo = C(12200);
        n.dataScadenza = dataScadenza;
        return n;
    }

    // Takes the purchase date as typed, "15/06/2024", unlike scadenza() which takes keys. The
    // description is the fixture asset's, so a case that registers a second asset must replace it.
    static DatiBene bene(const QString& dataAcquisto) {
        DatiBene d;
        d.descrizione = BeneDiProva;
        d.categoria = QStringLiteral("Automezzi");
        d.dataAcquisto = dataAcquisto;
        d.importo = C(1'000'000);
        d.percentuale = 20;
        return d;
    }
    // The plan is worked out from a fixed whole date, never from the one under test: a date typed
    // in part then reaches the save only through DatiBene, and the refusal is the save's own.
    static Piano piano() { return CalcolaPiano(C(1'000'000), 20, true, QStringLiteral("15/06/2024")); }

    // Debit and credit are both 10000, so the entry balances and the date a case sets on it is the
    // only thing left to refuse.
    static Registrazione movimento() {
        return MovimentoGenerico({Movimento(Cassa, 10000, 0), Movimento(Vendite, 0, 10000)});
    }

    // A customer's credit note referring to invoice 31 of `dataRiferimento` ("yyyymmdd").
    static Registrazione notaCliente(const QString& dataRiferimento) {
        Registrazione r;
        r.tipoOperazione = QStringLiteral("cv");
        r.dataRegistrazione = QStringLiteral("12/04/2024");
        r.numeroDocumento = QStringLiteral("9");
        r.registroIva = QStringLiteral("1");
        r.descrizione = QStringLiteral("Nota credito");
        r.conto = Rossi;
        r.dataRiferimento = dataRiferimento;
        r.numeroRiferimento = QStringLiteral("31");
        // The total below must match this row: 10000 taxable plus 2200 of VAT at 22% makes 12200.
        // Change one and the other has to follow, or the whole date would be refused for another
        // reason.
        r.righe = {RigaIva(Vendite, "22", 10000, 2200)};
        r.totale = C(12200);
        return r;
    }

    // A reverse-charge purchase of Bianchi with its self-invoice, as the form fills it; each under numbers of
    // its own.
    Autofattura autofattura() {
        // Counted before use and on every call, refused ones included. The first case spends UE-1
        // to UE-4 on the partial dates and saves the whole one as UE-5, protocol 5, self-invoice
        // 105, so no save meets the numbers of an earlier one.
        ++autofatture;
        Autofattura a;
        a.dataRegistrazione = QStringLiteral("20/03/2024");
        a.registroAcquisti = QStringLiteral("1");
        a.numeroDocumento = QStringLiteral("UE-%1").arg(autofatture);
        a.dataDocumento = QStringLiteral("10/03/2024");
        a.descrizione = QStringLiteral("Fattura acquisto");
        a.protocollo = QString::number(autofatture);
        a.fornitore = QStringLiteral("Bianchi srl");
        a.righe = {RigaFattura{QStringLiteral("Spese varie"), C(10000), QStringLiteral("22"), C(2200)}};
        // Needs a.righe filled in already. The total, the sale row and the transfer entry all take
        // their amounts from this one result, which keeps the three parts of the self-invoice in
        // agreement.
        const ImportiAutofattura importi = CalcolaAutofattura(a.righe);
        a.totale = importi.totale;
        a.registroVendite = QStringLiteral("2");
        a.numeroAutofattura = QString::number(100 + autofatture);
        // Copied by value: a case that later replaces the registration date leaves this one at
        // 20/03/2024, so only one date at a time is wrong.
        a.dataAutofattura = a.dataRegistrazione;
        a.descrizioneVendita = QStringLiteral("Fattura vendita");
        a.clienteTransitorio = QStringLiteral("Rossi Mario");
        a.rigaVendita = RigaFattura{QStringLiteral("Affitti passivi"), importi.imponibile, QStringLiteral("22"),
                                    importi.imposta};
        // Comes after the transitory customer, the sale row and the supplier are set, because it
        // reads all three.
        a.giroconto = GirocontoAutofattura(a.clienteTransitorio, a.rigaVendita.contropartita, a.fornitore, importi);
        a.descrizioneGiroconto = QStringLiteral("Giroconto");
        return a;
    }
    // The form's checks, then its save when they pass.
    static QString salvaAutofattura(Autofattura a) {
        // The checks answer in two ways: an archive error as the return value, a refusal of the
        // data through this optional. Both are looked at before saving, and either one ends the
        // attempt with its own text.
        std::optional<RifiutoAutofattura> rifiuto;
        if (auto e = ControllaAutofattura(AutofatturaReverseCharge(), a, rifiuto)) return Detto(e);
        if (rifiuto) return rifiuto->messaggio;
        return Detto(RegistraAutofattura(AutofatturaReverseCharge(), a).esito);
    }

    // The document F-9 and protocol 77 are the same on every call, unlike the numbers of
    // autofattura(). Three cases write this row with a whole date, so they rely on the save
    // accepting those numbers again.
    static RigaManualeIva rigaManuale(const QString& dataRegistrazione, const QString& dataDocumento) {
        RigaManualeIva r;
        r.registro = RegistroIva::Acquisti;
        r.numeroRegistro = QStringLiteral("1");
        r.documento = QStringLiteral("F-9");
        r.protocollo = 77;
        r.dataRegistrazione = dataRegistrazione;
        r.dataDocumento = dataDocumento;
        r.parte = QStringLiteral("Bianchi srl");
        r.imponibile = C(10000);
        r.codiceIva = QStringLiteral("22");
        r.imposta = C(2200);
        return r;
    }
    // The window's checks, then the save when they pass.
    static QString salvaRigaManuale(const RigaManualeIva& r) {
        // ControllaRigaManuale also fills in `conto`, which the save needs, so the checks can't be
        // dropped here without supplying an account, as the case that skips them does with
        // Bianchi. A field of Nessuno means that nothing was refused.
        ControlloRigaManuale controllo;
        QString conto;
        if (auto e = ControllaRigaManuale(r, controllo, conto)) return Detto(e);
        if (controllo.campo != CampoRigaManuale::Nessuno) return controllo.messaggio;
        return Detto(RegistraRigaManualeIva(r, conto));
    }

    static RegistrazioneDaAnnullare annullamento(const QString& data) {
        RegistrazioneDaAnnullare d;
        d.registro = RegistroIva::Vendite;
        d.numeroRegistro = QStringLiteral("1");
        d.numero = 45;
        d.data = data;
        return d;
    }

    static DatiRitenuta ritenuta(const QString& data) {
        DatiRitenuta d;
        d.data = data;
        d.fornitore = QStringLiteral("Bianchi srl");
        d.imponibile = C(10000);
        d.aliquota = 20;
        // Worked out before the amount paid, which takes it as an argument: 20% of the taxable
        // amount is withheld. The date plays no part in either sum.
        d.ritenuta = CalcolaRitenuta(d.aliquota, d.imponibile.euro());
        d.corrisposto = *CalcolaCorrisposto(d.imponibile, d.nonSoggetto, d.ritenuta);
        return d;
    }

    // A disposal, its question answered Yes.
    static QString dismetti(const QString& data) {
        Domande domande;
        // Starts as not done, so a disposal that returns without setting the outcome is reported
        // as "non dismesso".
        EsitoBene esito = EsitoBene::Fermo;
        // DismettiBene is run from the top until no question is left pending. With one question,
        // the first run stops at it, Yes is recorded, ricomincia() goes back to the first answer
        // and the second run gets past it. The error is tested before the pending question, so a
        // refused date ends the loop at once.
        for (;;) {
            domande.ricomincia();
            const ErroreArchivio e = DismettiBene(BeneDiProva, data, QStringLiteral("Venduto"), domande, esito);
            if (e) return Detto(e);
            if (!domande.inSospeso()) break;
            domande.rispondi(true);
        }
        return esito == EsitoBene::Fatto ? QString() : QStringLiteral("non dismesso");
    }

    // A document of the VAT communication's entry dialogs, and the party their lookup accepted.
    static VoceManuale documento(const char* nome, const QString& data) {
        VoceManuale v;
        v.nome = QString::fromUtf8(nome);
        v.data = data;
        v.numero = QStringLiteral("45");
        v.imponibile = C(10000);
        v.imposta = C(2200);
        return v;
    }
    static ParteAccettata parte(const QString& conto, const char* nome) {
        ParteAccettata p;
        p.conto = conto;
        p.partitaIva = QStringLiteral("01234567890");
        p.nome = QString::fromUtf8(nome);
        return p;
    }

    // An insertion into a list of the VAT communication: the message it showed when it added nothing.
    QString aggiunta(const std::function<EsitoVoce(std::vector<RigaElenco>&)>& aggiungi) {
        // A new list and cleared messages on each call: the size then counts this insertion alone,
        // and the last message can't be left over from an earlier attempt.
        std::vector<RigaElenco> lista;
        servizi.messaggi.clear();
        const EsitoVoce esito = aggiungi(lista);
        // An insertion reported as done must have added exactly one row. A wrong count, a refusal
        // that still left a row and a refusal without a message each get a text of their own,
        // which matches neither the date message nor the empty string and so fails the case.
        if (esito.aggiunta) return lista.size() == 1 ? QString() : QStringLiteral("lista di %1 righe").arg(lista.size());
        if (!lista.empty()) return QStringLiteral("rifiutata, ma scritta nella lista");
        return servizi.messaggi.empty() ? QStringLiteral("rifiutata in silenzio") : servizi.messaggi.back().testo;
    }

    QString scadenzaScritta;
    int autofatture = 0;
};

TEST_F(SalvataggiConDate, ADateTypedInPartIsRefusedWithNothingWrittenAndTheWholeDateGoesThrough) {
    struct Caso {
        const char* salvataggio;
        const char* intera;  // the whole date that goes through
        // False for saves that succeed without changing a file, such as the count of rows to
        // cancel or the insertions into the VAT communication, which only fill a list in memory.
        bool scrive;         // whether the save with it writes anything
        std::function<QString(const QString& data)> salva;
    };
    // For the saves that take a key. A whole date like "15/01/2024" becomes "20240115"; one typed
    // in part keeps its gaps in the key, and that is how the save can still tell it from no date.
    const auto chiave = [](const QString& data) { return DataInChiave(data); };
    const Caso casi[] = {
        {"registrazione, data di registrazione", "10/02/2024", true,
         [](const QString& d) {
             Registrazione r = movimento();
             r.dataRegistrazione = d;
             return Detto(ScriviRegistrazione(r));
         }},
        {"registrazione, data del documento", "09/02/2024", true,
         [](const QString& d) {
             Registrazione r = movimento();
             r.dataDocumento = d;
             return Detto(ScriviRegistrazione(r));
         }},
        {"nota di credito, data della fattura", "20/12/2023", true,
         [&](const QString& d) { return Detto(ScriviRegistrazione(notaCliente(chiave(d)))); }},
        {"registrazione, data della fattura di una riga", "15/01/2024", true,
         [&](const QString& d) {
             Registrazione r = MovimentoGenerico({Movimento(Cassa, 10000, 0), Movimento(Rossi, 0, 10000)});
             // The second row is the customer's, and the invoice reference sits on that row, not
             // on the header. The registration date stays as movimento's builder gives it.
             r.righe[1].dataRiferimento = chiave(d);
             r.righe[1].numeroRiferimento = QStringLiteral("000045");
             return Detto(ScriviRegistrazione(r));
         }},
        {"autofattura, data di registrazione", "20/03/2024", true,
         [&](const QString& d) {
             Autofattura a = autofattura();
             a.dataRegistrazione = d;
             a.dataAutofattura = QStringLiteral("20/03/2024");
             return salvaAutofattura(a);
         }},
        {"autofattura, data del documento", "10/03/2024", true,
         [&](const QString& d) {
             Autofattura a = autofattura();
             a.dataDocumento = d;
             return salvaAutofattura(a);
         }},
        {"autofattura, data dell'autofattura", "20/03/2024", true,
         [&](const QString& d) {
             Autofattura a = autofattura();
             a.dataAutofattura = d;
             return salvaAutofattura(a);
         }},
        {"autofattura senza i controlli, data del documento", "10/03/2024", true,
         [&](const QString& d) {
             Autofattura a = autofattura();
             a.dataDocumento = d;
             // Goes straight to the save without ControllaAutofattura, so the refusal has to come
             // from RegistraAutofattura itself.
             return Detto(RegistraAutofattura(AutofatturaReverseCharge(), a).esito);
         }},
        {"rilascio dell'iva differita", "30/04/2024", false,
         [](const QString& d) {
             RilascioIvaDifferita in;
             in.data = d;
             in.descrizione = QStringLiteral("Incasso");
             return Detto(RilasciaIvaDifferita(in));
         }},
        {"scadenza nuova, data della fattura", "15/01/2024", true,
         [&](const QString& d) { return Detto(RegistraScadenza(scadenza(chiave(d), QStringLiteral("20240315")))); }},
        {"scadenza nuova, data di scadenza", "15/03/2024", true,
         [&](const QString& d) { return Detto(RegistraScadenza(scadenza(QStringLiteral("20240115"), chiave(d)))); }},
        {"variazione di una scadenza", "30/03/2024", true,
         [&](const QString& d) {
             return Detto(VariaScadenza(Scadenzario::ClientiRimesseDirette, scadenzaScritta, C(100), chiave(d)));
         }},
        {"riga iva a mano, data di registrazione", "20/03/2024", true,
         [](const QString& d) { return salvaRigaManuale(rigaManuale(d, QStringLiteral("10/03/2024"))); }},
        {"riga iva a mano, data del documento", "10/03/2024", true,
         [](const QString& d) { return salvaRigaManuale(rigaManuale(QStringLiteral("20/03/2024"), d)); }},
        {"riga iva a mano senza i controlli, data del documento", "10/03/2024", true,
         [](const QString& d) {
             return Detto(RegistraRigaManualeIva(rigaManuale(QStringLiteral("20/03/2024"), d), Bianchi));
         }},
        {"righe iva da annullare, conteggio", "15/01/2024", false,
         [](const QString& d) {
             Trovate trovate;
             return Detto(ContaDaAnnullare(annullamento(d), trovate));
         }},
        {"righe iva da annullare, annullamento", "15/01/2024", false,
         [](const QString& d) { return Detto(AnnullaRegistrazioneIva(annullamento(d), Trovate{})); }},
        {"ritenuta", "01/02/2024", true, [](const QString& d) { return Detto(ScriviRitenuta(ritenuta(d)).errore); }},
        {"bene nuovo, data di acquisto", "01/07/2024", true,
         [](const QString& d) {
             DatiBene b = bene(d);
             b.descrizione = QStringLiteral("Tornio");
             QString nome;
             return Detto(RegistraBene(b, piano(), false, nome));
         }},
        {"variazione di un bene, data di acquisto", "16/06/2024", true,
         [](const QString& d) {
             // Read again on each call, because VariaBene works from the asset as loaded. A failed
             // read returns a text of its own, so it isn't mistaken for the date's refusal.
             BeneCaricato caricato;
             const EsitoRicerca letto = LeggiBene(BeneDiProva, caricato);
             if (letto != Lettura::Trovato) return QStringLiteral("bene non letto");
             return Detto(VariaBene(caricato, bene(d), piano()));
         }},
        {"dismissione di un bene", "30/09/2024", true, [](const QString& d) { return dismetti(d); }},
        {"comunicazione iva, operazione DF", "10/05/2024", false,
         [&](const QString& d) {
             return aggiunta([&](std::vector<RigaElenco>& lista) {
                 return AggiungiDF({QStringLiteral("Rossi Mario"), QStringLiteral("RSSMRA80A01H501U"), d, C(10000), {}},
                                   lista);
             });
         }},
        {"comunicazione iva, operazione FN", "10/05/2024", false,
         [&](const QString& d) {
             return aggiunta([&](std::vector<RigaElenco>& lista) {
                 VoceEstera v;
                 v.anagrafica[0] = QStringLiteral("Müller GmbH");
                 v.data = d;
                 v.numero = QStringLiteral("7");
                 v.imponibile = C(10000);
                 return AggiungiEstera(SezioneElenco::FN, v, lista);
             });
         }},
        {"comunicazione iva, data di nascita", "01/01/1970", false,
         [&](const QString& d) {
             return aggiunta([&](std::vector<RigaElenco>& lista) {
                 VoceEstera v;
                 v.anagrafica[0] = QStringLiteral("Hans Müller");
                 // The birth date travels among the party's details and not in v.data, which is
                 // set to a valid 10/05/2024 so that only the birth date can be refused.
                 v.anagrafica[6] = d;
                 v.data = QStringLiteral("10/05/2024");
                 v.imponibile = C(10000);
                 return AggiungiEstera(SezioneElenco::SE, v, lista);
             });
         }},
        {"comunicazione iva, fattura emessa", "10/05/2024", false,
         [&](const QString& d) {
             return aggiunta([&](std::vector<RigaElenco>& lista) {
                 return AggiungiManuale(DialogoElenco::ELENCO2, documento("Rossi Mario", d),
                                        parte(Rossi, "Rossi Mario"), lista);
             });
         }},
        {"comunicazione iva, fattura ricevuta", "10/05/2024", false,
         [&](const QString& d) {
             return aggiunta([&](std::vector<RigaElenco>& lista) {
                 return AggiungiManuale(DialogoElenco::ELENCO3, documento("Bianchi srl", d),
                                        parte(Bianchi, "Bianchi srl"), lista);
             });
         }},
    };
    // All cases share one company folder, and what a whole date writes stays there for the cases
    // after it. Adding or reordering cases must take this into account, above all for those that
    // change the same asset or due date.
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.salvataggio);
        for (const char* data : DateNonIntere) {
            SCOPED_TRACE(data);
            // Taken anew for every attempt, so a changed file is charged to the date that changed
            // it.
            const auto prima = FotoCartella(cartella.percorso());
            EXPECT_EQ(caso.salva(QLatin1String(data)).toStdString(), MessaggioDataNonValida().toStdString());
            EXPECT_EQ(FileCambiati(prima, FotoCartella(cartella.percorso())).join(u' ').toStdString(), "");
        }
        const auto prima = FotoCartella(cartella.percorso());
        EXPECT_EQ(caso.salva(QLatin1String(caso.intera)).toStdString(), "");
        // Checked both ways: a save that should write must change at least one file, and one that
        // shouldn't must change none. Without the first half, a save that silently did nothing
        // would pass.
        EXPECT_EQ(FileCambiati(prima, FotoCartella(cartella.percorso())).isEmpty(), !caso.scrive);
    }
}

// A key made of a typed date by position reads as the date it was made of: the untouched mask as no date.
TEST(ChiaveDiDataScritta, ReadsAsTheTypedDateItWasMadeOf) {
    // The session outlives a single test, so it is reset here and again at the end; otherwise the
    // year set below would carry over.
    azzeraSessione();
    datiSessione().annoContabile = QStringLiteral("2024");  // the mask's year
    using S = DataScritta::Stato;
    const struct {
        const char* testo;
        S stato;
    } casi[] = {{"", S::Vuota},           {"__/__/____", S::Vuota},   {"__/__/2024", S::Vuota},
                {"15/03/2024", S::Intera}, {"1_/__/2024", S::Rifiutata}, {"15/03/20__", S::Rifiutata},
                {"__/03/2024", S::Rifiutata}, {"29/02/2023", S::Rifiutata}};
    for (const auto& c : casi) {
        const QString chiave = DataInChiave(QLatin1String(c.testo));
        EXPECT_EQ(DataScrittaDaChiave(chiave).stato(), c.stato) << c.testo;
        // The key's state is also compared with a direct reading of the same text, so the two ways
        // of reading a date can't drift apart even if the table is changed.
        EXPECT_EQ(DataScrittaDaChiave(chiave).stato(), DataScritta::leggi(QString::fromLatin1(c.testo)).stato()) << c.testo;
    }
    EXPECT_EQ(DataScrittaDaChiave(u"20240315").data(), Data(2024, 3, 15));
    // Seven digits are refused, not padded or read as some nearby day.
    EXPECT_TRUE(DataScrittaDaChiave(u"2024031").rifiutata());
    azzeraSessione();
}

}  // namespace
