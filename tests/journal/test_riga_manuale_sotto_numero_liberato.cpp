// A register row typed by hand (Iva > manual entry) under the number a cancellation freed, for the same party,
// number and date as the cancelled document: it is the bookkeeper's own row, written by no registration, and the
// later revision or deletion of the cancelled document must leave it, with its VAT, in the register, and a sales
// row's deferred-VAT item with it.
#include "revisione_altra_postazione_prova.h"

#include "vat/rettifiche/annullamento_righe_iva.h"
#include "vat/rettifiche/riga_manuale_iva.h"

#include "common/date.h"
#include "common/scadenze/legame_registrazione.h"

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

RegistroIva RegistroManuale(const QString& finestra) {
    if (finestra == "mcco2") return RegistroIva::Corrispettivi;
    return finestra == "MCFA2" ? RegistroIva::Acquisti : RegistroIva::Vendite;
}

// The register's rows as key, taxable amount and VAT in cents; sorted.
std::vector<std::tuple<QString, qint64, qint64>> RigheManualiTenute(RegistroIva registro) {
    Sessione& s = sessione();
    std::vector<std::tuple<QString, qint64, qint64>> righe;
    switch (registro) {
    case RegistroIva::Acquisti:
        for (const RecIA& r : TuttiIRecord(s.ia, ApriIA, ChiudiIA))
            righe.emplace_back(r.chiaveRegistroProtocollo, InCentesimi(r.imponibile), InCentesimi(r.imposta));
        break;
    case RegistroIva::Vendite:
        for (const RecIV& r : TuttiIRecord(s.iv, ApriIV, ChiudiIV))
            righe.emplace_back(r.chiaveRegistroNumero, InCentesimi(r.imponibile), InCentesimi(r.imposta));
        break;
    case RegistroIva::Corrispettivi:
        for (const RecIC& r : TuttiIRecord(s.ic, ApriIC, ChiudiIC))
            righe.emplace_back(r.chiaveRegistroNumero, InCentesimi(r.imponibile), InCentesimi(r.imposta));
        break;
    case RegistroIva::Nessuno: break;
    }
    std::sort(righe.begin(), righe.end());
    return righe;
}

// The deferred-VAT items of the sales side as document key, link, taxable amount and VAT in cents; sorted.
std::vector<std::tuple<QString, QString, qint64, qint64>> VociManualiTenute() {
    std::vector<std::tuple<QString, QString, qint64, qint64>> voci;
    for (const RecIS& v : TuttiIRecord(sessione().is, ApriIS, ChiudiIS))
        voci.emplace_back(v.chiaveDocumento, CampoLegame(v), InCentesimi(v.imponibile), InCentesimi(v.imposta));
    std::sort(voci.begin(), voci.end());
    return voci;
}

class RigaManualeSottoNumeroLiberato : public RevisioneAltraPostazioneProva {};

TEST_F(RigaManualeSottoNumeroLiberato, TheRevisionAndDeletionOfTheCancelledDocumentLeaveTheRowTypedByHand) {
    int n = 30;
    struct Caso {
        const char* finestra;
        const char* rifiuto;
        bool differita;  // a sales invoice with deferred VAT, and the row typed again with its item
    };
    const Caso casi[] = {{"MCFA2", "Protocollo già registrato", false},
                         {"mcfv2", "Fattura già registrata", false},
                         {"mcfv2", "Fattura già registrata", true},
                         {"mcco2", "Documento già registrato", false}};
    for (const auto& [nome, rifiuto, differita] : casi) {
        const QString finestra = QLatin1String(nome);
        SCOPED_TRACE(std::string(nome) + (differita ? ", deferred VAT" : ""));
        ++n;
        const RegistroIva registro = RegistroManuale(finestra);
        const Registrazione documento = DocumentoRivisto(finestra, n, differita);
        const EsitoRegistrazione scritta = ScriviRegistrazione(documento);
        ASSERT_EQ(scritta.esito, EsitoScrittura::Registrata) << scritta.errore.testo.toStdString();
        const QString primo = scritta.numeroRegistrazione;

        // Iva > Annullamento registrazione of its rows.
        const RegistrazioneDaAnnullare d{registro, documento.registroIva, n, documento.dataDocumento};
        Trovate trovate;
        ASSERT_FALSE(ContaDaAnnullare(d, trovate));
        ASSERT_EQ(trovate.righe, 1);
        ASSERT_FALSE(AnnullaRegistrazioneIva(d, trovate));

        // The row typed again by hand under the freed number: same party, number and date, 333,00 + 73,26.
        RigaManualeIva riga;
        riga.registro = registro;
        riga.numeroRegistro = documento.registroIva;
        riga.numero = n;
        riga.protocollo = n;
        riga.documento = documento.numeroDocumento;
        riga.dataDocumento = documento.dataDocumento;
        riga.dataRegistrazione = documento.dataRegistrazione;
        riga.imponibile = Importo::daCentesimi(33300);
        riga.codiceIva = QStringLiteral("22");
        riga.imposta = Importo::daCentesimi(7326);
        riga.differita = differita;
        ASSERT_FALSE(RegistraRigaManualeIva(riga, registro == RegistroIva::Corrispettivi ? QString() : documento.conto));
        const auto righe = RigheManualiTenute(registro);
        const QString chiave = documento.registroIva + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        ASSERT_NE(std::find(righe.begin(), righe.end(), std::make_tuple(chiave, qint64{33300}, qint64{7326})),
                  righe.end());
        // Its item, the only one left of the document (the cancellation took the invoice's), linked to no
        // registration.
        const auto voci = VociManualiTenute();
        if (differita) {
            ASSERT_EQ(voci.size(), 1u);
            EXPECT_EQ(std::get<0>(voci[0]), chiave + DataInChiave(documento.dataDocumento));
            EXPECT_EQ(std::get<3>(voci[0]), 7326);
            for (const RecMC& r : RigheGiornaleScritte()) EXPECT_NE(std::get<1>(voci[0]), LegameRegistrazione(r.numeroRegistrazione));
        }

        // "&Registra" in the revision of the cancelled document: its number is held; nothing written.
        servizi_.messaggi.clear();
        rivedi(primo, finestra, [&](FinestraFattura&, BancoProva& banco) { banco.rispondi({6, 6, 6}).premi("command1"); });
        servizi_.risposte.clear();
        QStringList mostrati;
        for (const auto& m : servizi_.messaggi) mostrati << m.testo;
        EXPECT_TRUE(mostrati.join(u'|').contains(QString::fromUtf8(rifiuto))) << mostrati.join(u'|').toStdString();
        EXPECT_EQ(RigheManualiTenute(registro), righe);
        EXPECT_EQ(VociManualiTenute(), voci);

        // "&Elimina" in the revision of the cancelled document: it goes; the row typed by hand stays.
        rivediSenzaCambi(primo, finestra, true);
        for (const RecMC& r : RigheGiornaleScritte()) EXPECT_NE(r.numeroRegistrazione, primo);
        EXPECT_EQ(RigheManualiTenute(registro), righe);
        EXPECT_EQ(VociManualiTenute(), voci);
    }
}

}  // namespace
