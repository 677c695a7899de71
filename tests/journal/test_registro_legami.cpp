// A VAT-register row carries the registration that wrote it, as due dates and items do: a removal takes the
// rows linked to it and never a re-issued document's of the same party, number and date registered under the
// number freed by the cancellation of the first's rows; the revision of the first is refused while that
// number is held. Rows and due dates without a link (an earlier version's, or typed by hand) go with their
// document only when no twin of it is in the journal.
#include "revisione_altra_postazione_prova.h"

#include "common/posting/registrazione.h"
#include "common/scadenze/legame_registrazione.h"
#include "vat/rettifiche/annullamento_righe_iva.h"

#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

using namespace plimo;
using namespace plimo::prova;

namespace {

RegistroIva RegistroDellaFinestra(const QString& finestra) {
    if (finestra == "mcco2") return RegistroIva::Corrispettivi;
    return finestra == "MCFA2" || finestra == "mcca2" ? RegistroIva::Acquisti : RegistroIva::Vendite;
}

// A register row as kept: key (register + number), taxable amount and VAT in cents, link; sorted.
using RigaDelRegistro = std::tuple<QString, qint64, qint64, QString>;
std::vector<RigaDelRegistro> RigheDelRegistro(const QString& finestra) {
    Sessione& s = sessione();
    std::vector<RigaDelRegistro> righe;
    switch (RegistroDellaFinestra(finestra)) {
    case RegistroIva::Acquisti:
        for (const RecIA& r : TuttiIRecord(s.ia, ApriIA, ChiudiIA))
            righe.emplace_back(r.chiaveRegistroProtocollo, InCentesimi(r.imponibile), InCentesimi(r.imposta), r.legame);
        break;
    case RegistroIva::Vendite:
        for (const RecIV& r : TuttiIRecord(s.iv, ApriIV, ChiudiIV))
            righe.emplace_back(r.chiaveRegistroNumero, InCentesimi(r.imponibile), InCentesimi(r.imposta), r.legame);
        break;
    case RegistroIva::Corrispettivi:
        for (const RecIC& r : TuttiIRecord(s.ic, ApriIC, ChiudiIC))
            righe.emplace_back(r.chiaveRegistroNumero, InCentesimi(r.imponibile), InCentesimi(r.imposta), r.legame);
        break;
    case RegistroIva::Nessuno: break;
    }
    std::sort(righe.begin(), righe.end());
    return righe;
}

// Every due date and item as kept: archive, record name, amount in cents, link; sorted.
using VoceDelRegistro = std::tuple<QString, QString, qint64, QString>;
std::vector<VoceDelRegistro> VociDelRegistro() {
    Sessione& s = sessione();
    std::vector<VoceDelRegistro> voci;
    auto leggi = [&](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        ASSERT_FALSE(apri(Dove::current()));
        ASSERT_FALSE(archivio.scorri(ChiaveNome, [&](const R& v) {
            qint64 importo = 0;
            if constexpr (requires { v.dataSaldo; }) importo = InCentesimi(v.importo);
            else importo = InCentesimi(v.imposta);
            voci.emplace_back(QLatin1String(R::tag), archivio.nome, importo, CampoLegame(v));
            return true;
        }));
        chiudi();
    };
    leggi(s.sf, ApriSF, ChiudiSF);
    leggi(s.sd, ApriSD, ChiudiSD);
    leggi(s.st, ApriST, ChiudiST);
    leggi(s.if_, ApriIF, ChiudiIF);
    leggi(s.is, ApriIS, ChiudiIS);
    std::sort(voci.begin(), voci.end());
    return voci;
}

// Those linked to registration `numero`.
std::vector<VoceDelRegistro> VociDi(const QString& numero) {
    std::vector<VoceDelRegistro> sue;
    for (const auto& v : VociDelRegistro())
        if (std::get<3>(v) == LegameRegistrazione(numero)) sue.push_back(v);
    return sue;
}

// The register rows as an earlier version wrote them: without a link.
void TogliLegamiRighe() {
    Sessione& s = sessione();
    auto togli = [](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        ASSERT_FALSE(apri(Dove::current()));
        std::vector<std::pair<QString, R>> righe;
        ASSERT_FALSE(archivio.scorri(ChiaveNome, [&](const R& v) {
            righe.emplace_back(archivio.nome, v);
            return true;
        }));
        for (auto& [nome, v] : righe) {
            v.legame.clear();
            archivio.r2 = v;
            ASSERT_FALSE(archivio.put(nome, PutRiscrivi));
        }
        chiudi();
    };
    togli(s.ia, ApriIA, ChiudiIA);
    togli(s.iv, ApriIV, ChiudiIV);
    togli(s.ic, ApriIC, ChiudiIC);
}

QString NumeroRegistrato(const Registrazione& r) {
    const EsitoRegistrazione esito = ScriviRegistrazione(r);
    EXPECT_EQ(esito.esito, EsitoScrittura::Registrata) << esito.errore.testo.toStdString();
    return esito.numeroRegistrazione;
}

// The register rows of document `n` of the window's register cancelled (Iva > Annullamento registrazione).
void AnnullaRighe(const QString& finestra, const Registrazione& documento, int n) {
    const RegistrazioneDaAnnullare d{RegistroDellaFinestra(finestra), documento.registroIva, n,
                                     QStringLiteral("18/03/2024")};
    Trovate trovate;
    ASSERT_FALSE(ContaDaAnnullare(d, trovate));
    ASSERT_GT(trovate.righe, 0);
    ASSERT_FALSE(AnnullaRegistrazioneIva(d, trovate));
}

// The corrected re-issue of `documento`: same party, number, date (and protocol), 777,00 + 170,94.
Registrazione Riemesso(const QString& finestra, const Registrazione& documento) {
    Registrazione r = documento;
    const bool acquisti = RegistroDellaFinestra(finestra) == RegistroIva::Acquisti;
    r.righe = {RigaRivista(finestra == "mcco2" ? Vendite : acquisti ? Spese : Vendite, "Rettifica", 77700, 17094)};
    r.totale = Totale(r);
    return r;
}

bool InGiornale(const QString& numero) {
    for (const RecMC& r : RigheGiornaleScritte())
        if (r.numeroRegistrazione == numero) return true;
    return false;
}

QString Mostrati(const ServiziProva& servizi) {
    QStringList testi;
    for (const auto& m : servizi.messaggi) testi << m.testo;
    return testi.join(QStringLiteral(" | "));
}

class RegistroLegami : public RevisioneAltraPostazioneProva {
protected:
    // Presses "&Registra" in the revision of `numero` (every question answered Yes): the messages shown.
    QString registraRevisione(const QString& numero, const QString& finestra) {
        servizi_.messaggi.clear();
        rivedi(numero, finestra, [&](FinestraFattura&, BancoProva& banco) { banco.rispondi({6, 6, 6}).premi("command1"); });
        servizi_.risposte.clear();
        return Mostrati(servizi_);
    }
};

TEST_F(RegistroLegami, AReissueUnderTheFreedNumberKeepsItsRowsAndDueDatesThroughTheFirstsRevisionAndDeletion) {
    struct Caso {
        const char* finestra;
        const char* rifiuto;
    };
    const Caso casi[] = {
        {"MCFA2", "Protocollo già registrato"}, {"mcca2", "Protocollo già registrato"},
        {"mcfv2", "Fattura già registrata"},    {"mccv2", "Fattura già registrata"},
        {"mcco2", "Documento già registrato"},
    };
    int n = 40;
    for (const Caso& c : casi) {
        const QString finestra = QLatin1String(c.finestra);
        SCOPED_TRACE(c.finestra);
        ++n;
        const Registrazione documento = DocumentoRivisto(finestra, n, false);
        const QString primo = NumeroRegistrato(documento);
        const auto vociPrimo = VociDi(primo);
        AnnullaRighe(finestra, documento, n);
        const QString secondo = NumeroRegistrato(Riemesso(finestra, documento));
        const auto righe = RigheDelRegistro(finestra);
        const auto voci = VociDelRegistro();
        // The re-issue's row under the freed number, linked to it (a note's amounts negated).
        const QString chiave = documento.registroIva + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        ASSERT_TRUE(std::any_of(righe.begin(), righe.end(), [&](const RigaDelRegistro& r) {
            return std::get<0>(r) == chiave && std::abs(std::get<1>(r)) == 77700 && std::abs(std::get<2>(r)) == 17094 &&
                   std::get<3>(r) == LegameRegistrazione(secondo);
        }));

        // "&Registra" in the first's revision: the number is the re-issue's; nothing written.
        const QString mostrati = registraRevisione(primo, finestra);
        EXPECT_TRUE(mostrati.contains(QString::fromUtf8(c.rifiuto))) << mostrati.toStdString();
        EXPECT_TRUE(InGiornale(primo));
        EXPECT_EQ(RigheDelRegistro(finestra), righe);
        EXPECT_EQ(VociDelRegistro(), voci);

        // "&Elimina": the first goes with what it wrote; the re-issue keeps its rows, due dates and items.
        rivediSenzaCambi(primo, finestra, true);
        EXPECT_FALSE(InGiornale(primo));
        EXPECT_TRUE(InGiornale(secondo));
        EXPECT_EQ(RigheDelRegistro(finestra), righe);
        auto restanti = voci;
        for (const auto& v : vociPrimo) restanti.erase(std::remove(restanti.begin(), restanti.end(), v), restanti.end());
        EXPECT_EQ(VociDelRegistro(), restanti);
        EXPECT_EQ(VociDi(secondo).empty(), vociPrimo.empty());

        // The re-issue's own deletion takes its rows, and only them.
        rivediSenzaCambi(secondo, finestra, true);
        for (const auto& r : RigheDelRegistro(finestra)) EXPECT_NE(std::get<3>(r), LegameRegistrazione(secondo));
        EXPECT_TRUE(VociDi(secondo).empty());
    }
}

TEST_F(RegistroLegami, RowsWithoutALinkGoWithTheirDocumentOnlyWhenNoTwinIsInTheJournal) {
    int n = 60;
    for (const char* nome : {"MCFA2", "mcfv2", "mcco2"}) {
        const QString finestra = QLatin1String(nome);
        for (const bool gemello : {false, true}) {
            SCOPED_TRACE(std::string(nome) + (gemello ? " with a twin" : " alone"));
            ++n;
            const Registrazione documento = DocumentoRivisto(finestra, n, false);
            const QString primo = NumeroRegistrato(documento);
            // A neighbour of the next number, which no removal of the first may touch.
            const QString vicino = NumeroRegistrato(DocumentoRivisto(finestra, ++n, false));
            QString secondo;
            if (gemello) {
                AnnullaRighe(finestra, documento, n - 1);
                secondo = NumeroRegistrato(Riemesso(finestra, documento));
            }
            TogliLegamiRighe();
            const auto prima = RigheDelRegistro(finestra);
            servizi_.messaggi.clear();
            rivedi(primo, finestra, [&](FinestraFattura&, BancoProva& banco) {
                banco.rispondi({6}).premi("command4");
            });
            servizi_.risposte.clear();
            EXPECT_FALSE(InGiornale(primo));
            const auto dopo = RigheDelRegistro(finestra);
            if (gemello) {
                // The twin's row stays, and the user is told.
                EXPECT_EQ(dopo, prima);
                EXPECT_TRUE(Mostrati(servizi_).contains(QStringLiteral("non sono state eliminate")))
                    << Mostrati(servizi_).toStdString();
            } else {
                // The first's rows went, nothing said but the question; the neighbour's stayed.
                EXPECT_EQ(servizi_.messaggi.size(), 1u) << Mostrati(servizi_).toStdString();
                EXPECT_EQ(dopo.size() + 1, prima.size());
                const QString chiaveVicino = documento.registroIva + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
                EXPECT_TRUE(std::any_of(dopo.begin(), dopo.end(),
                                        [&](const RigaDelRegistro& r) { return std::get<0>(r) == chiaveVicino; }));
            }
            EXPECT_TRUE(InGiornale(vicino));
            if (gemello) {
                EXPECT_TRUE(InGiornale(secondo));
            }
        }
    }
}

TEST_F(RegistroLegami, AnInstalmentTypedByHandGoesWithItsInvoiceUnlessATwinIsInTheJournal) {
    enum class Altro { Nessuno, StessoNumeroAltraData, Gemello };
    int n = 80;
    Sessione& s = sessione();
    for (const Altro altro : {Altro::Nessuno, Altro::StessoNumeroAltraData, Altro::Gemello}) {
        SCOPED_TRACE(static_cast<int>(altro));
        n += 2;
        const Registrazione documento = DocumentoRivisto(QStringLiteral("MCFA2"), n, false);
        const QString primo = NumeroRegistrato(documento);
        QString secondo;
        if (altro != Altro::Nessuno) {
            // Another invoice of Bianchi of the same number under the next protocol, of the same date or not.
            Registrazione r = DocumentoRivisto(QStringLiteral("MCFA2"), n + 1, false);
            r.numeroDocumento = documento.numeroDocumento;
            if (altro == Altro::StessoNumeroAltraData) r.dataDocumento = QStringLiteral("19/03/2024");
            secondo = NumeroRegistrato(r);
        }
        // An instalment added by hand in the schedule to the first invoice: its document, no link.
        ASSERT_FALSE(ApriSF(Dove::current()));
        RecSF aMano;
        ASSERT_FALSE(s.sf.scorri(ChiaveNome, [&](const RecSF& v) {
            if (CampoLegame(v) != LegameRegistrazione(primo)) return true;
            aMano = v;
            return false;
        }));
        ASSERT_FALSE(aMano.conto.isEmpty());
        CampoLegame(aMano).clear();
        aMano.dataScadenza = QStringLiteral("20241130");
        aMano.chiaveScadenzaConto = aMano.conto + aMano.dataScadenza;
        s.sf.r2 = aMano;
        const QString nomeAMano = QStringLiteral("0000%1").arg(9000 + n);
        ASSERT_FALSE(s.sf.put(nomeAMano, PutSoloInserimento));
        ChiudiSF();
        const auto vociSecondo = secondo.isEmpty() ? std::vector<VoceDelRegistro>{} : VociDi(secondo);

        rivediSenzaCambi(primo, QStringLiteral("MCFA2"), true);
        const auto voci = VociDelRegistro();
        const bool restata = std::any_of(voci.begin(), voci.end(), [&](const VoceDelRegistro& v) { return std::get<1>(v) == nomeAMano; });
        EXPECT_EQ(restata, altro == Altro::Gemello);
        EXPECT_TRUE(VociDi(primo).empty());
        if (!secondo.isEmpty()) {
            EXPECT_EQ(VociDi(secondo), vociSecondo);
        }
    }
}

}  // namespace

namespace {

TEST_F(RegistroLegami, TheRegisterCancellationDeletesOnlyTheRowsItCountedAndShowed) {
    int n = 120;
    for (const char* nome : {"MCFA2", "mcfv2", "mcco2"}) {
        const QString finestra = QLatin1String(nome);
        SCOPED_TRACE(nome);
        ++n;
        const Registrazione documento = DocumentoRivisto(finestra, n, false);
        NumeroRegistrato(documento);
        const QString vicino = NumeroRegistrato(DocumentoRivisto(finestra, n + 1, false));
        ++n;
        const RegistrazioneDaAnnullare d{RegistroDellaFinestra(finestra), documento.registroIva, n - 1,
                                         QStringLiteral("18/03/2024")};
        // The question shows one row; meanwhile another workstation cancels it and registers the re-issue
        // under the number freed: one row again, another document's.
        Trovate contate;
        ASSERT_FALSE(ContaDaAnnullare(d, contate));
        ASSERT_EQ(contate.righe, 1);
        AnnullaRighe(finestra, documento, n - 1);
        const QString riemesso = NumeroRegistrato(Riemesso(finestra, documento));
        const auto righe = RigheDelRegistro(finestra);
        const ErroreArchivio e = AnnullaRegistrazioneIva(d, contate);
        EXPECT_TRUE(e.testo.contains(QStringLiteral("un'altra postazione"))) << e.testo.toStdString();
        EXPECT_EQ(RigheDelRegistro(finestra), righe);
        // Counted again and confirmed, the re-issue's row goes, and the neighbour's stays.
        ASSERT_FALSE(ContaDaAnnullare(d, contate));
        ASSERT_FALSE(AnnullaRegistrazioneIva(d, contate));
        const auto dopo = RigheDelRegistro(finestra);
        EXPECT_EQ(dopo.size() + 1, righe.size());
        EXPECT_TRUE(std::none_of(dopo.begin(), dopo.end(), [&](const RigaDelRegistro& r) {
            return std::get<3>(r) == LegameRegistrazione(riemesso);
        }));
        EXPECT_TRUE(std::any_of(dopo.begin(), dopo.end(), [&](const RigaDelRegistro& r) {
            return std::get<3>(r) == LegameRegistrazione(vicino);
        }));
    }
}

}  // namespace

namespace {

// Receipts have no party: their twin is the same register, number and date, whatever account its lines carry.
// The deletion of receipts whose rows an earlier version wrote leaves the twin's row, cashed on another account,
// and the next number's.
TEST_F(RegistroLegami, ReceiptsWithoutALinkLeaveTheRowOfATwinCashedOnAnotherAccount) {
    const QString finestra = QStringLiteral("mcco2");
    const int n = 150;
    const Registrazione documento = DocumentoRivisto(finestra, n, false);
    const QString primo = NumeroRegistrato(documento);
    const QString vicino = NumeroRegistrato(DocumentoRivisto(finestra, n + 1, false));
    // Its rows cancelled in the register, and the same receipts registered again under the number freed,
    // entered on the customer's account instead of the cash.
    AnnullaRighe(finestra, documento, n);
    Registrazione gemello = Riemesso(finestra, documento);
    gemello.conto = Rossi;
    const QString secondo = NumeroRegistrato(gemello);
    TogliLegamiRighe();
    const auto prima = RigheDelRegistro(finestra);
    ASSERT_EQ(prima.size(), 2u);

    servizi_.messaggi.clear();
    rivedi(primo, finestra, [&](FinestraFattura&, BancoProva& banco) { banco.rispondi({6}).premi("command4"); });
    servizi_.risposte.clear();
    EXPECT_FALSE(InGiornale(primo));
    EXPECT_TRUE(InGiornale(secondo));
    EXPECT_TRUE(InGiornale(vicino));
    EXPECT_EQ(RigheDelRegistro(finestra), prima);
    EXPECT_TRUE(Mostrati(servizi_).contains(QStringLiteral("non sono state eliminate"))) << Mostrati(servizi_).toStdString();
}

}  // namespace
