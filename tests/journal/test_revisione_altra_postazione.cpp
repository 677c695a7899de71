// Revisions of invoices, credit notes and receipts while another workstation works on the same books: a due
// date settled, a deferred-VAT item collected or paid, or the registration deleted between the opening of the
// revision and its "&Registra" or "&Elimina" - the other workstation acting when the save or the deletion has
// begun, past every check of the window - is refused with nothing written, naming what happened; and an invoice
// and a credit note of the same supplier, number and date, each removed or revised, keep the other's due dates.
#include "revisione_altra_postazione_prova.h"

#include "common/date.h"
#include "common/posting/eliminazione.h"
#include "common/posting/voci_collegate.h"
#include "journal/fattura.h"
#include "journal/incasso_iva_differita.h"
#include "journal/revisione_prima_nota.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

QString Mostrata(const QString& chiave) { return Data::daChiave(chiave).testo(); }
QString TestoEuro(double euro) { return Importo::daEuro(euro)->testo(); }

// Settles on 25/03/2024, in a transaction of its own, the first open due date of `conto` of document
// `riferimento` of 18/03/2024; what the refusal must then say of it.
template <class R>
QString Salda(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)(), const QString& conto,
              const QString& riferimento) {
    EXPECT_FALSE(apri(Dove::current()));
    QString nome;
    R voce;
    EXPECT_FALSE(archivio.scorri(ChiaveNome, [&](const R& v) {
        if (v.conto != conto || v.numeroFattura != riferimento || v.dataFattura != "20240318" || !v.dataSaldo.isEmpty())
            return true;
        nome = archivio.nome;
        voce = v;
        return false;
    }));
    EXPECT_FALSE(nome.isEmpty());
    {
        Transazione tx;
        archivio.r2 = voce;
        archivio.r2.dataSaldo = QStringLiteral("20240325");
        EXPECT_FALSE(archivio.put(nome, PutRiscrivi));
        EXPECT_EQ(tx.commit(), 0);
    }
    chiudi();
    return QStringLiteral("scadenza del %1 di %2, saldata il 25/03/2024").arg(Mostrata(voce.dataScadenza), TestoEuro(voce.importo));
}

// Collects (pays) on 25/03/2024, through the save of the collection of deferred-VAT invoices, the open items of
// `conto` of document `numero`; what the refusal must then say of them.
QString Incassa(LatoIncasso lato, const QString& conto, const QString& numero) {
    IncassoDifferito in;
    in.lato = lato;
    in.dataRegistrazione = QStringLiteral("25/03/2024");
    in.numeroDocumento = QStringLiteral("99");
    in.dataDocumento = QStringLiteral("25/03/2024");
    in.descrizione = QStringLiteral("Incasso");
    in.parte = LeggiConto(conto).descrizione;
    in.contropartita = QStringLiteral("Cassa");
    std::vector<VoceDifferita> voci;
    EXPECT_FALSE(VociDifferiteAperte(lato, conto, voci));
    for (const VoceDifferita& v : voci)
        if (v.campi.numeroDocumento.endsWith(numero)) in.voci.push_back(v);
    EXPECT_FALSE(in.voci.empty());
    const EsitoRegistrazione esito = RegistraIncassoDifferito(in);
    EXPECT_EQ(esito.esito, EsitoScrittura::Registrata) << esito.errore.testo.toStdString();
    return QStringLiteral("iva differita di %1, %2 il 25/03/2024")
        .arg(in.voci.front().imposta.testo(),
             lato == LatoIncasso::Clienti ? QStringLiteral("incassata") : QStringLiteral("pagata"));
}

class RevisioneAltraPostazione : public RevisioneAltraPostazioneProva {};

TEST_F(RevisioneAltraPostazione, WhatAnotherWorkstationDidMeanwhileRefusesTheSaveAndTheDeletionNamingIt) {
    enum class Azione { Salda, Incassa, Elimina };
    struct Caso {
        const char* finestra;
        Azione azione;
        bool differita;  // a purchase invoice with deferred VAT
    };
    const Caso casi[] = {
        {"MCFA2", Azione::Salda, false},  {"MCFA2", Azione::Incassa, true}, {"mcfv2", Azione::Salda, false},
        {"mcfv52", Azione::Salda, false}, {"mcfv52", Azione::Incassa, false}, {"mcca2", Azione::Salda, false},
        {"mccv2", Azione::Salda, false},  {"mcco2", Azione::Elimina, false}, {"mcfv2", Azione::Elimina, false},
    };
    int n = 10;
    for (const Caso& c : casi) {
        for (const bool elimina : {false, true}) {
            const QString finestra = QLatin1String(c.finestra);
            SCOPED_TRACE(finestra.toStdString() + (elimina ? " &Elimina" : " &Registra") + " action " +
                         std::to_string(static_cast<int>(c.azione)));
            const Registrazione documento = DocumentoRivisto(finestra, ++n, c.differita);
            const EsitoRegistrazione scritta = ScriviRegistrazione(documento);
            ASSERT_EQ(scritta.esito, EsitoScrittura::Registrata) << scritta.errore.testo.toStdString();
            const QString numero = scritta.numeroRegistrazione;
            const bool acquisti = documento.conto == Bianchi;
            const bool nota = finestra == "mcca2" || finestra == "mccv2";
            QString atteso;
            const auto azione = [&] {
                Sessione& s = sessione();
                const QString riferimento = acquisti ? documento.numeroDocumento
                                                     : QStringLiteral("1") + NumeroCinqueCifre(documento.numeroDocumento);
                switch (c.azione) {
                case Azione::Salda:
                    atteso = acquisti ? Salda(s.sf, ApriSF, ChiudiSF, Bianchi, riferimento)
                                      : Salda(s.sd, ApriSD, ChiudiSD, Rossi, riferimento);
                    break;
                case Azione::Incassa:
                    atteso = Incassa(acquisti ? LatoIncasso::Fornitori : LatoIncasso::Clienti, documento.conto,
                                     documento.numeroDocumento);
                    break;
                case Azione::Elimina: EXPECT_EQ(EliminaRegistrazione(numero), 0); break;
                }
                if (c.azione != Azione::Elimina)
                    atteso = QStringLiteral("%1 %2 del 18/03/2024: ")
                                 .arg(nota ? QStringLiteral("Nota di credito") : QStringLiteral("Fattura"), documento.numeroDocumento) + atteso;
            };
            const QString messaggio = rifiutata(numero, finestra, elimina, azione);
            if (c.azione == Azione::Elimina) {
                EXPECT_TRUE(messaggio.startsWith(QString::fromUtf8("La registrazione è stata modificata o eliminata")))
                    << messaggio.toStdString();
            } else {
                EXPECT_TRUE(messaggio.startsWith(TestoVociChiuse(nota))) << messaggio.toStdString();
                EXPECT_TRUE(messaggio.contains(atteso)) << messaggio.toStdString() << "\n" << atteso.toStdString();
            }
        }
    }
}

// The due dates of a schedule as (document, amount in cents, settlement), sorted.
template <class R>
std::vector<std::tuple<QString, qint64, QString>> Scadenze(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)()) {
    std::vector<std::tuple<QString, qint64, QString>> scadenze;
    for (const R& s : TuttiIRecord(archivio, apri, chiudi))
        scadenze.emplace_back(s.numeroFattura, InCentesimi(s.importo), s.dataSaldo);
    std::sort(scadenze.begin(), scadenze.end());
    return scadenze;
}

// Settles the due date of `archivio` whose amount has the sign asked for (a note's: negative).
template <class R>
void SaldaSegno(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)(), bool negativa) {
    EXPECT_FALSE(apri(Dove::current()));
    ASSERT_FALSE(archivio.scorri(ChiaveNome, [&](const R& v) {
        if ((v.importo < 0) != negativa || !v.dataSaldo.isEmpty()) return true;
        archivio.r2 = v;
        archivio.r2.dataSaldo = QStringLiteral("20240325");
        EXPECT_FALSE(archivio.put(archivio.nome, PutRiscrivi));
        return false;
    }));
    chiudi();
}

bool Movimentata(const QString& numero) {
    PrimaRiga prima;
    EXPECT_EQ(PrimaRigaRegistrazione(numero, prima), Lettura::Trovato);
    return FatturaMovimentata(prima) == Lettura::Trovato;
}

TEST_F(RevisioneAltraPostazione, ASupplierInvoiceAndNoteOfTheSameNumberAndDateKeepEachOthersDueDates) {
    // Bianchi's invoice "7" (three due dates) and note "7" (one), both of 18/03/2024.
    Registrazione nota = DocumentoRivisto(QStringLiteral("mcca2"), 7, false);
    nota.protocollo = QStringLiteral("8");
    QString fattura = ScriviRegistrazione(DocumentoRivisto(QStringLiteral("MCFA2"), 7, false)).numeroRegistrazione;
    QString numeroNota = ScriviRegistrazione(nota).numeroRegistrazione;
    ASSERT_FALSE(fattura.isEmpty() || numeroNota.isEmpty());
    auto& sf = sessione().sf;
    const auto ambedue = Scadenze(sf, ApriSF, ChiudiSF);
    ASSERT_EQ(ambedue.size(), 4u);

    // Each revised unchanged: the other's due dates stay, its own are written again.
    for (QString* numero : {&numeroNota, &fattura}) {
        const QString finestra = numero == &fattura ? QStringLiteral("MCFA2") : QStringLiteral("mcca2");
        SCOPED_TRACE(finestra.toStdString());
        rivedi(*numero, finestra, [](FinestraFattura& f, BancoProva& banco) {
            banco.rispondi({6});  // an invoice numbered like the note: go on
            EXPECT_TRUE(f.registra());
        });
        *numero = RigheGiornaleScritte().back().numeroRegistrazione;
        EXPECT_EQ(Scadenze(sf, ApriSF, ChiudiSF), ambedue);
    }

    // The note's due date settled does not hold the invoice, which deleted leaves it.
    SaldaSegno(sf, ApriSF, ChiudiSF, true);
    const auto soloNota = std::vector{Scadenze(sf, ApriSF, ChiudiSF).front()};
    EXPECT_FALSE(Movimentata(fattura));
    EXPECT_TRUE(Movimentata(numeroNota));
    rivedi(fattura, QStringLiteral("MCFA2"), [](FinestraFattura& f, BancoProva& banco) {
        banco.rispondi({6});
        EXPECT_TRUE(f.elimina());
    });
    EXPECT_EQ(Scadenze(sf, ApriSF, ChiudiSF), soloNota);

    // An invoice's due date settled does not hold the note; the note deleted leaves the invoice's.
    servizi_.messaggi.clear();
    Registrazione seconda = DocumentoRivisto(QStringLiteral("MCFA2"), 7, false);
    seconda.protocollo = QStringLiteral("9");
    fattura = ScriviRegistrazione(seconda).numeroRegistrazione;
    ASSERT_EQ(EliminaRegistrazione(numeroNota), 0);  // settled: only the journal removes it
    ASSERT_EQ(Scadenze(sf, ApriSF, ChiudiSF).size(), 3u);
    numeroNota = ScriviRegistrazione(nota).numeroRegistrazione;
    SaldaSegno(sf, ApriSF, ChiudiSF, false);
    EXPECT_TRUE(Movimentata(fattura));
    EXPECT_FALSE(Movimentata(numeroNota));
    const auto soloFattura = Scadenze(sf, ApriSF, ChiudiSF);
    rivedi(numeroNota, QStringLiteral("mcca2"), [](FinestraFattura& f, BancoProva& banco) {
        banco.rispondi({6});
        EXPECT_TRUE(f.elimina());
    });
    auto attese = soloFattura;
    std::erase_if(attese, [](const auto& s) { return std::get<1>(s) < 0; });
    EXPECT_EQ(Scadenze(sf, ApriSF, ChiudiSF), attese);
    EXPECT_EQ(attese.size(), 3u);
}

TEST_F(RevisioneAltraPostazione, ACustomerInvoiceKeepsTheDueDateOfANoteOfTheSameNumberAndDate) {
    // The note's due date as an older archive, or the schedule, may hold it beside Rossi's invoice 45.
    const QString fattura = ScriviRegistrazione(DocumentoRivisto(QStringLiteral("mcfv2"), 45, false)).numeroRegistrazione;
    ASSERT_FALSE(fattura.isEmpty());
    auto& sd = sessione().sd;
    ASSERT_FALSE(ApriSD());
    sd.r2 = RecSD{};
    sd.r2.numeroFattura = QStringLiteral("100045");
    sd.r2.dataFattura = QStringLiteral("20240318");
    sd.r2.conto = Rossi;
    sd.r2.importo = -122;
    sd.r2.dataScadenza = QStringLiteral("20240318");
    sd.r2.dataSaldo = QStringLiteral("20240325");
    sd.r2.chiaveScadenzaConto = Rossi + sd.r2.dataScadenza;
    ASSERT_FALSE(sd.put(QStringLiteral("00000099"), PutSoloInserimento));
    ChiudiSD();
    const auto prima = Scadenze(sd, ApriSD, ChiudiSD);
    ASSERT_EQ(prima.size(), 3u);
    EXPECT_FALSE(Movimentata(fattura));
    rivedi(fattura, QStringLiteral("mcfv2"), [](FinestraFattura& f, BancoProva&) { EXPECT_TRUE(f.registra()); });
    EXPECT_EQ(Scadenze(sd, ApriSD, ChiudiSD), prima);
    rivedi(RigheGiornaleScritte().back().numeroRegistrazione, QStringLiteral("mcfv2"), [](FinestraFattura& f, BancoProva& banco) {
        banco.rispondi({6});
        EXPECT_TRUE(f.elimina());
    });
    EXPECT_EQ(Scadenze(sd, ApriSD, ChiudiSD), std::vector{prima.front()});
}

// A revision keeps the number it shows: when another workstation registers a document under the protocol (the
// receipts' number) typed in the revision after the window found it free, the save is refused with nothing
// written, and the revision is never offered the next number, which the registration never had.
TEST_F(RevisioneAltraPostazione, ANumberTakenElsewhereWhileTheRevisionSavesRefusesItAndOffersNoOther) {
    struct Caso {
        const char* finestra;
        const char* campo;  // the protocol, or the receipts' number
        const char* rifiuto;
    };
    const Caso casi[] = {{"MCFA2", "text7", "Protocollo già registrato"},
                         {"mcca2", "text7", "Protocollo già registrato"},
                         {"mcco2", "text2", "Documento già registrato"}};
    int n = 700;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        const QString finestra = QLatin1String(c.finestra);
        n += 10;
        const EsitoRegistrazione scritta = ScriviRegistrazione(DocumentoRivisto(finestra, n, false));
        ASSERT_EQ(scritta.esito, EsitoScrittura::Registrata) << scritta.errore.testo.toStdString();
        const QString numero = scritta.numeroRegistrazione;
        // The other workstation's document under the number the revision is given.
        Registrazione altro = DocumentoRivisto(finestra, n + 5, false);
        altro.numeroDocumento = QString::number(n + 6);
        if (finestra == "mcco2") altro.numeroDocumento = QString::number(n + 5);
        QString altrui;
        QMap<QString, QByteArray> foto;
        servizi_.messaggi.clear();
        rivedi(numero, finestra, [&](FinestraFattura&, BancoProva& banco) {
            banco.scrivi(QLatin1String(c.campo), QString::number(n + 5)).esci(QLatin1String(c.campo));
            EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();  // free then
            servizi_.agisci = [&] {
                const EsitoRegistrazione e = ScriviRegistrazione(altro);
                EXPECT_EQ(e.esito, EsitoScrittura::Registrata) << e.errore.testo.toStdString();
                altrui = e.numeroRegistrazione;
                foto = FotoCartella(cartella_.percorso());
            };
            banco.rispondi({6, 6, 6}).premi("command1");
        });
        servizi_.risposte.clear();
        EXPECT_FALSE(servizi_.agisci) << "the other workstation did not act";
        EXPECT_EQ(FileCambiati(foto, FotoCartella(cartella_.percorso())), QStringList());
        ASSERT_FALSE(servizi_.messaggi.empty());
        EXPECT_EQ(servizi_.messaggi.back().testo, QString::fromUtf8(c.rifiuto));
        for (const auto& m : servizi_.messaggi)
            EXPECT_FALSE(m.testo.contains(QStringLiteral("primo numero successivo"))) << m.testo.toStdString();
        // The registration as it was, with its number; the other's under its own.
        QStringList numeri;
        for (const RecMC& r : RigheGiornaleScritte()) numeri << r.numeroRegistrazione;
        EXPECT_TRUE(numeri.contains(numero));
        EXPECT_TRUE(numeri.contains(altrui));
        EXPECT_EQ(numeri.last(), altrui);
    }
}

}  // namespace
