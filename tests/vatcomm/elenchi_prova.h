// A company's year 2013 for the VAT communication: company VAT number 12345678903, two customers and two
// suppliers in the chart, the VAT registers created empty, and helpers that write register rows.
#pragma once

#include "../accounts/piano_prova.h"

#include "banco_prova.h"

#include "archive/record_manager.h"
#include "base/messaggio.h"
#include "common/ui/domande_finestra.h"
#include "vatcomm/caricamento_registri.h"
#include "vatcomm/lavoro_salvato.h"

namespace plimo::prova {

// The load, the save and the reopening as the window runs them: each question asked (from the scripted
// answers) with nothing held.
inline EsitoCaricamentoRegistri Carica(SezioneElenco sezione, std::vector<RigaElenco>& lista, const ParametriElenchi& parametri) {
    // Declared outside the lambda so that the error is still there when the run ends. It goes to
    // ControllaStato whatever the outcome, and the outcome is returned afterwards.
    ErroreArchivio errore;
    const EsitoCaricamentoRegistri esito =
        EseguiChiedendo([&](Domande& domande) { return CaricaDaRegistri(sezione, lista, parametri, domande, errore); });
    ControllaStato(errore);
    return esito;
}
inline bool Salva(const QStringList& valori, const ElenchiComunicazione& elenchi) {
    return EseguiChiedendo([&](Domande& domande) { return SalvaComunicazione(valori, elenchi, domande); });
}
inline std::optional<LavoroLetto> Apri() {
    return EseguiChiedendo([](Domande& domande) { return ApriComunicazione(domande); });
}

// The base of the document list tests. It gives them a company, a chart with four parties and two
// empty registers; the test then adds rows with `vendita` and `acquisto` and calls Carica.
class ConElenchi : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        // Company and year are chosen before anything is created, because the register archives
        // below are named within the company and year scope.
        cartella.scegliAzienda(QStringLiteral("AB"), QStringLiteral("2013"));
        pianoStandard();
        Sessione& s = sessione();
        s.dataOdierna = QStringLiteral("15/06/2013");
        s.inizioAnno = QStringLiteral("01/01/2013");
        s.mascheraDataAnno = QStringLiteral("__/__/2013");
        s.dataz.r.ragioneSociale = QStringLiteral("ALFA SRL");
        s.dataz.r.partitaIva = QStringLiteral("12345678903");
        ASSERT_EQ(Archivio<RecIV>::crea(NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(RecIV::tag))), 0);
        ASSERT_EQ(Archivio<RecIA>::crea(NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(RecIA::tag))), 0);
        // The parties differ on purpose. Alfa has an ampersand in its name, Gamma has a tax code
        // and no VAT number, and Noi Stessi has the company's own VAT number, which gets its
        // invoice marked as a self-invoice.
        parte("00200", "Alfa & Beta Srl", TipoConto::Cliente, "01234567897", "");
        parte("00201", "Gamma", TipoConto::Cliente, "", "RSSMRA80A01H501U");
        parte("00300", "Fornitore Uno", TipoConto::Fornitore, "00000000018", "");
        parte("00301", "Noi Stessi", TipoConto::Fornitore, "12345678903", "");
    }

    // The entry is written by scriviVoce first, then found again and rewritten with its tax data.
    // Customers and suppliers go under different parent accounts, so the standard chart must
    // already exist.
    static void parte(const char* numero, const char* nome, TipoConto tipo, const char* partitaIva,
                      const char* codiceFiscale) {
        const bool cliente = tipo == TipoConto::Cliente;
        scriviVoce(QLatin1String(numero), QString::fromUtf8(nome), tipo, NaturaConto::Patrimoniale,
                   cliente ? QStringLiteral("00001") : QStringLiteral("00002"),
                   cliente ? QStringLiteral("00005") : QStringLiteral("00006"));
        auto& pc = sessione().pc;
        ASSERT_EQ(pc.trova(ChiaveNome, QLatin1String(numero)), 0);
        // `r` holds the record just found and `r2` the one to write. Without this copy the rewrite
        // would lose the name, type and parents set above.
        pc.r2 = pc.r;
        pc.r2.partitaIva = QLatin1String(partitaIva);
        pc.r2.codiceFiscale = QLatin1String(codiceFiscale);
        ASSERT_EQ(pc.put(QLatin1String(numero), PutRiscrivi), 0);
    }

    // A sales register row of document `numero` of register `registro` ("1", "1x", "2").
    void vendita(const char* numero, const char* conto, const char* data, const char* codice, double imponibile,
                 double imposta, const char* registro = "1") {
        RecIV r;
        r.numeroDocumento = QLatin1String(numero);
        r.conto = QLatin1String(conto);
        r.dataRegistrazione = QLatin1String(data);
        r.codiceIva = QLatin1String(codice);
        r.imponibile = imponibile;
        r.imposta = imposta;
        r.registro = QLatin1String(registro);
        // Just the first character of the register enters the key, so document 00008 of "1x" gets
        // "100008", as it would in register "1".
        r.chiaveRegistroNumero = r.registro.left(1) + r.numeroDocumento;
        aggiungi(sessione().iv, ApriIV, ChiudiIV, r);
    }
    void acquisto(const char* protocollo, const char* conto, const char* data, const char* codice, double imponibile,
                  double imposta, const char* numeroFornitore = "F/1", const char* registro = "1") {
        // Purchases are keyed by protocol, not by the supplier's number, which is free text such
        // as "F/1".
        RecIA r;
        r.protocollo = QLatin1String(protocollo);
        r.numeroDocumento = QLatin1String(numeroFornitore);
        r.conto = QLatin1String(conto);
        r.dataRegistrazione = QLatin1String(data);
        r.codiceIva = QLatin1String(codice);
        r.imponibile = imponibile;
        r.imposta = imposta;
        r.registro = QLatin1String(registro);
        r.chiaveRegistroProtocollo = r.registro.left(1) + r.protocollo;
        aggiungi(sessione().ia, ApriIA, ChiudiIA, r);
    }

    // The register rows of the example. A customer credit note's row keeps its registration date followed
    // by the year of the invoice it credits: note 13 belongs to 2013, note 17 to 2012.
    void registroEsempio() {
        // Two rows with one number form a single document: 1000 + 500.40 and 220 + 50.04 are
        // listed as 1500 and 270.
        vendita("00012", "00200", "20/03/2013", "22", 1000, 220);
        vendita("00012", "00200", "20/03/2013", "10", 500.40, 50.04);
        vendita("00013", "00201", "25/03/20132013", "22", -100, -22);
        // Dated in 2012, so it stays out of the 2013 list.
        vendita("00014", "00200", "10/12/2012", "22", 50, 11);
        // Code FC drops out when a test names it among the excluded codes.
        vendita("00015", "00200", "28/03/2013", "FC", 300, 0);
        vendita("00017", "00201", "26/03/20132012", "22", -40, -8.80);
    }

    CartellaProva cartella;
    ServiziProva servizi;

private:
    // Opens the register, inserts one row and closes it again, so that the load under test finds
    // the archive closed. The insert-only mode makes a repeated name fail instead of overwriting a
    // row.
    template <class R>
    void aggiungi(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)(), const R& r) {
        ASSERT_FALSE(apri(Dove::current()));
        ASSERT_TRUE(archivio.aperto());
        archivio.r2 = r;
        ASSERT_EQ(archivio.put(QStringLiteral(" %1").arg(++righe_), PutSoloInserimento), 0);
        chiudi();
    }
    // Shared by both registers, so row names run " 1", " 2" and so on across them. It restarts
    // with each test, which gets its own fixture object.
    int righe_ = 0;
};

}  // namespace plimo::prova
