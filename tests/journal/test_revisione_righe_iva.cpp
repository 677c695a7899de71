// The VAT-register rows of a revised invoice, credit note or receipts registration while another workstation
// works on the same register: its rows cancelled and their protocol or number taken by another document, or a
// row typed by hand under its protocol or number, between the opening of the revision and its "&Registra" or
// "&Elimina", refuse the press with nothing written and the other document's row intact. With nothing done
// meanwhile the revision replaces or removes its own rows as before.
#include "revisione_altra_postazione_prova.h"

#include "common/posting/impronta_registrazione.h"
#include "vat/rettifiche/annullamento_righe_iva.h"
#include "vat/rettifiche/riga_manuale_iva.h"

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

enum class AltraAzione {
    Nessuna,
    Riusa,     // cancels the document's register rows and registers another document under the number freed
    AggiungeRiga,  // types a row by hand under the document's protocol or number
};

RegistroIva RegistroDi(const Registrazione& r) {
    if (r.tipoOperazione == "co") return RegistroIva::Corrispettivi;
    return r.conto == Bianchi ? RegistroIva::Acquisti : RegistroIva::Vendite;
}

// The rows of the register of `r` under its key, as (record name, taxable amount in cents).
std::vector<std::pair<QString, qint64>> RigheSottoLaChiave(const Registrazione& r) {
    Sessione& s = sessione();
    std::vector<std::pair<QString, qint64>> righe;
    const qint64 numero = r.tipoOperazione == "fa" || r.tipoOperazione == "ca" ? r.protocollo.toLongLong()
                                                                                 : r.numeroDocumento.toLongLong();
    const QString cinque = QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0'));
    auto raccogli = [&](auto& archivio, AperturaArchivio apri, void (*chiudi)(), auto chiave) {
        EXPECT_FALSE(apri(Dove::current()));
        EXPECT_FALSE(archivio.scorri(ChiaveNome, [&](const auto& riga) {
            if (chiave(riga) == r.registroIva + cinque) righe.emplace_back(archivio.nome, InCentesimi(riga.imponibile));
            return true;
        }));
        chiudi();
    };
    switch (RegistroDi(r)) {
    case RegistroIva::Acquisti:
        raccogli(s.ia, ApriIA, ChiudiIA, [](const RecIA& v) { return v.chiaveRegistroProtocollo; });
        break;
    case RegistroIva::Vendite:
        raccogli(s.iv, ApriIV, ChiudiIV, [](const RecIV& v) { return v.chiaveRegistroNumero; });
        break;
    case RegistroIva::Corrispettivi:
        raccogli(s.ic, ApriIC, ChiudiIC, [](const RecIC& v) { return v.chiaveRegistroNumero; });
        break;
    case RegistroIva::Nessuno: break;
    }
    return righe;
}

// What the other workstation does to the register of `documento` (number or protocol `n`).
void Agisce(AltraAzione azione, const QString& finestra, const Registrazione& documento, int n) {
    const RegistroIva registro = RegistroDi(documento);
    if (azione == AltraAzione::Riusa) {
        // ANNRIVA on the document's rows (and items), then a document of 777,00 + 170,94 under its number.
        const RegistrazioneDaAnnullare d{registro, documento.registroIva, n, QStringLiteral("18/03/2024")};
        Trovate trovate;
        ASSERT_FALSE(ContaDaAnnullare(d, trovate));
        ASSERT_GT(trovate.righe, 0);
        ASSERT_FALSE(AnnullaRegistrazioneIva(d, trovate));
        const QString altra = registro == RegistroIva::Acquisti ? QStringLiteral("MCFA2")
                              : registro == RegistroIva::Vendite ? QStringLiteral("mcfv2")
                                                                 : finestra;
        Registrazione r = DocumentoRivisto(altra, n, false);
        if (registro == RegistroIva::Acquisti) r.numeroDocumento = QStringLiteral("900");
        r.righe = {RigaRivista(registro == RegistroIva::Acquisti ? Spese : Vendite, "Altro", 77700, 17094)};
        r.totale = Totale(r);
        const EsitoRegistrazione scritta = ScriviRegistrazione(r);
        ASSERT_EQ(scritta.esito, EsitoScrittura::Registrata) << scritta.errore.testo.toStdString();
        return;
    }
    // RMIVA: a row of 5,00 + 1,10 of the document's register and number or protocol.
    RigaManualeIva riga;
    riga.registro = registro;
    riga.numeroRegistro = documento.registroIva;
    riga.numero = n;
    riga.protocollo = n;
    riga.documento = QStringLiteral("R/1");
    riga.dataDocumento = riga.dataRegistrazione = QStringLiteral("18/03/2024");
    if (registro != RegistroIva::Corrispettivi) riga.parte = LeggiConto(documento.conto).descrizione;
    riga.imponibile = Importo::daCentesimi(500);
    riga.codiceIva = QStringLiteral("22");
    riga.imposta = Importo::daCentesimi(110);
    ControlloRigaManuale controllo;
    QString conto;
    ASSERT_FALSE(ControllaRigaManuale(riga, controllo, conto));
    ASSERT_EQ(controllo.campo, CampoRigaManuale::Nessuno) << controllo.messaggio.toStdString();
    ASSERT_FALSE(RegistraRigaManualeIva(riga, conto));
}

class RevisioneRigheIva : public RevisioneAltraPostazioneProva {};

TEST_F(RevisioneRigheIva, RowsCancelledReusedOrAddedUnderTheKeyMeanwhileRefuseTheSaveAndTheDeletion) {
    const char* finestre[] = {"mcca2", "mccv2", "mcfv2", "mcco2", "mcfv52"};
    int n = 40;
    for (const char* nome : finestre) {
        for (const AltraAzione azione : {AltraAzione::Nessuna, AltraAzione::Riusa, AltraAzione::AggiungeRiga}) {
            for (const bool elimina : {false, true}) {
                const QString finestra = QLatin1String(nome);
                SCOPED_TRACE(finestra.toStdString() + (elimina ? " &Elimina" : " &Registra") + " action " +
                             std::to_string(static_cast<int>(azione)));
                const Registrazione documento = DocumentoRivisto(finestra, ++n, false);
                const EsitoRegistrazione scritta = ScriviRegistrazione(documento);
                ASSERT_EQ(scritta.esito, EsitoScrittura::Registrata) << scritta.errore.testo.toStdString();
                const auto proprie = RigheSottoLaChiave(documento);
                ASSERT_FALSE(proprie.empty());
                if (azione == AltraAzione::Nessuna) {
                    // As before: the rows replaced by the revised document's, or removed with it; nothing said
                    // but the deletion's question.
                    rivediSenzaCambi(scritta.numeroRegistrazione, finestra, elimina);
                    EXPECT_EQ(servizi_.messaggi.size(), elimina ? 1u : 0u);
                    const auto dopo = RigheSottoLaChiave(documento);
                    if (elimina) EXPECT_TRUE(dopo.empty());
                    else {
                        ASSERT_EQ(dopo.size(), proprie.size());
                        EXPECT_NE(dopo.front().first, proprie.front().first);
                        EXPECT_EQ(dopo.front().second, proprie.front().second);
                    }
                    continue;
                }
                std::vector<std::pair<QString, qint64>> altre;  // the register under the key once the other acted
                const QString messaggio = rifiutata(scritta.numeroRegistrazione, finestra, elimina, [&] {
                    Agisce(azione, finestra, documento, n);
                    altre = RigheSottoLaChiave(documento);
                });
                EXPECT_TRUE(messaggio.startsWith(TestoRegistrazioneCambiata())) << messaggio.toStdString();
                // The other document's row, or the row typed by hand, is there.
                const qint64 altro = azione == AltraAzione::Riusa ? 77700 : 500;
                EXPECT_TRUE(std::any_of(altre.begin(), altre.end(), [&](const auto& r) { return r.second == altro; }));
                EXPECT_EQ(RigheSottoLaChiave(documento), altre);
            }
        }
    }
}

}  // namespace
