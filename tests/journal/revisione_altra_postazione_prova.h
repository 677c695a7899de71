// The revision windows of invoices, credit notes and receipts while another workstation works on the same
// books: the documents they show, the other workstation acting once the save or the deletion has begun, and
// the window opened from the journal revision list as the user does.
#pragma once

#include "journal/importi_righe_salvate.h"

#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"
#include "foto_cartella.h"
#include "revisione_prova.h"

#include "common/posting/registrazione.h"
#include "common/ui/registro_finestre.h"
#include "journal/ui/AMC.h"
#include "journal/ui/finestra_fattura.h"
#include "journal/ui/finestra_revisione.h"

#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>

namespace plimo::prova {

// The other workstation acts once, when this one's save or deletion begins (its busy pointer), after the
// window's own checks and before the transaction.
struct ServiziAltraPostazione : ServiziProva {
    std::function<void()> agisci;
    void puntatoreAttesa(bool attesa) override {
        if (!attesa || !agisci) return;
        const auto azione = std::move(agisci);
        agisci = nullptr;
        azione();
    }
};

inline RigaGriglia RigaRivista(const QString& conto, const char* descrizione, qint64 imponibile, qint64 imposta) {
    RigaGriglia r = RigaIva(conto, "22", imponibile, imposta);
    r.colonne = {QString::fromUtf8(descrizione), ImportoNumericoSalvato(Importo::daCentesimi(imponibile)), r.codiceIva, ImportoNumericoSalvato(Importo::daCentesimi(imposta))};
    return r;
}

// The document the revision window `finestra` shows, of 18/03/2024, number (and protocol) `n`: Bianchi's on the
// purchase side, Rossi's on the sales side, receipts in register 2.
inline Registrazione DocumentoRivisto(const QString& finestra, int n, bool differita) {
    Registrazione r;
    const QString numero = QString::number(n);
    r.dataRegistrazione = QStringLiteral("20/03/2024");
    r.dataDocumento = QStringLiteral("18/03/2024");
    r.numeroDocumento = numero;
    r.registroIva = QStringLiteral("1");
    r.descrizione = QStringLiteral("Documento");
    const bool acquisti = finestra == "MCFA2" || finestra == "mcca2";
    r.conto = acquisti ? Bianchi : Rossi;
    r.righe = {acquisti ? RigaRivista(Spese, "Spese varie", 10000, 2200) : RigaRivista(Vendite, "Vendite merci", 10000, 2200)};
    if (acquisti) r.protocollo = numero;
    if (finestra == "MCFA2") r.tipoOperazione = QStringLiteral("fa");
    if (finestra == "mcfv2" || finestra == "mcfv52") r.tipoOperazione = QStringLiteral("fv");
    if (finestra == "mcca2") r.tipoOperazione = QStringLiteral("ca");
    if (finestra == "mccv2") r.tipoOperazione = QStringLiteral("cv");
    if (finestra == "mcca2" || finestra == "mccv2") {
        r.numeroRiferimento = QStringLiteral("15");  // a customer note reads its reference as a number
        r.dataRiferimento = QStringLiteral("20240310");
    }
    if (finestra == "mcfv52") {
        r.righe = {RigaRivista(Vendite, "Vendite merci", 100000, 22000)};
        r.unaVoceIvaDifferita = true;
    }
    if (finestra == "mcco2") {
        r.tipoOperazione = QStringLiteral("co");
        r.conto = Cassa;
        r.registroIva = QStringLiteral("2");
    }
    r.origine = differita || finestra == "mcfv52" ? 2 : 0;
    r.totale = Totale(r);
    return r;
}

class RevisioneAltraPostazioneProva : public ::testing::Test {
protected:
    static constexpr const char* Finestre[] = {"MCFA2", "mcfv2", "mcfv52", "mcca2", "mccv2", "mcco2"};

    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        sessione().mascheraDataAnno = QStringLiteral("__/__/2024");
        sessione().dataOdierna = QStringLiteral("20/03/2024");
        RegistroFinestre& registro = RegistroFinestre::istanza();
        registro.registra(QStringLiteral("MCFA2"), &CreaRevisione<MCFA2>);
        registro.registra(QStringLiteral("mcfv2"), &CreaRevisione<mcfv2>);
        registro.registra(QStringLiteral("mcfv52"), &CreaRevisione<mcfv52>);
        registro.registra(QStringLiteral("mcca2"), &CreaRevisione<mcca2>);
        registro.registra(QStringLiteral("mccv2"), &CreaRevisione<mccv2>);
        registro.registra(QStringLiteral("mcco2"), &CreaRevisione<mcco2>);
        registro.impostaModaleSenzaAttesa(true);
    }
    void TearDown() override {
        RegistroFinestre& registro = RegistroFinestre::istanza();
        for (const char* nome : Finestre) registro.rimuovi(QLatin1String(nome));
        registro.impostaModaleSenzaAttesa(false);
        EXPECT_TRUE(ContabilitaCoerente());
    }

    // The revision window of registration `numero`, the document of window `nome`, opened from the journal
    // revision list as the user does (a deferred invoice of the deferred-VAT window opens the ordinary sales
    // revision); `premi` acts on it, then it is closed.
    void rivedi(const QString& numero, const QString& nome, const std::function<void(FinestraFattura&, BancoProva&)>& premi) {
        AMC amc;
        BancoProva elenco(amc, servizi_);
        ApriDallElenco(elenco, numero);
        const QString aperta = nome == "mcfv52" ? QStringLiteral("mcfv2") : nome;
        EXPECT_EQ(RegistroFinestre::istanza().finestra(QStringLiteral("mcfv52")), nullptr);
        auto* finestra = qobject_cast<FinestraFattura*>(RegistroFinestre::istanza().finestra(aperta));
        ASSERT_NE(finestra, nullptr) << aperta.toStdString();
        {
            BancoProva banco(*finestra, servizi_);
            premi(*finestra, banco);
        }
        ChiudiFinestra(finestra);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The revision of `numero` saved unchanged, or deleted, with nothing done meanwhile; the questions answered
    // Yes (a document numbered like another of the supplier, the deletion). The number of the registration that
    // replaced it (empty after a deletion).
    QString rivediSenzaCambi(const QString& numero, const QString& finestra, bool elimina) {
        servizi_.messaggi.clear();
        rivedi(numero, finestra, [&](FinestraFattura& f, BancoProva& banco) {
            banco.rispondi({6});
            EXPECT_TRUE(elimina ? f.elimina() : f.registra());
        });
        servizi_.risposte.clear();
        for (const auto& m : servizi_.messaggi)
            EXPECT_TRUE(m.tipo == 292 || m.testo.startsWith("Una fattura con lo stesso")) << m.testo.toStdString();
        return elimina ? QString() : RigheGiornaleScritte().back().numeroRegistrazione;
    }

    // Presses "&Registra", or "&Elimina" answered Yes, in the revision window of `numero` while the other
    // workstation runs `agisci` as the press begins: refused, with the archives as the other workstation left
    // them. The last message of the press.
    QString rifiutata(const QString& numero, const QString& finestra, bool elimina, const std::function<void()>& agisci) {
        QMap<QString, QByteArray> foto;
        servizi_.messaggi.clear();
        rivedi(numero, finestra, [&](FinestraFattura&, BancoProva& banco) {
            EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
            servizi_.agisci = [&] {  // from now on: the window has loaded
                agisci();
                foto = FotoCartella(cartella_.percorso());
            };
            if (elimina) banco.rispondi({6}).premi("command4");
            else banco.premi("command1");
        });
        EXPECT_FALSE(servizi_.agisci) << "the other workstation did not act";
        EXPECT_EQ(FileCambiati(foto, FotoCartella(cartella_.percorso())), QStringList());
        EXPECT_FALSE(servizi_.messaggi.empty());
        return servizi_.messaggi.empty() ? QString() : servizi_.messaggi.back().testo;
    }

    ServiziAltraPostazione servizi_;
    CartellaProva cartella_;
};

}  // namespace plimo::prova
