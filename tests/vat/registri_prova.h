// A company year with a VAT code table, a few customers and suppliers, print settings that fit 65 lines on a
// page, and the compile of a register inside one read transaction as the window makes it.
#pragma once

#include "iva_prova.h"
#include "servizi_prova.h"

#include "archive/record_manager.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/righe_iva.h"
#include "vat/registri/registro_iva.h"
#include "vat/tabella_iva.h"

#include <memory>

namespace plimo::prova {

// Takes a register test from stored rows to a compiled document. SetUp leaves a company whose VAT
// codes and accounts the rows can name, AggiungiVendite stores the sales, opzioni picks the
// register and month, and stampa compiles them into a RegistroStampato. The steps share the global
// session, so rows must be stored before stampa, and the accounting year set before opzioni puts
// it in the title.
inline QString sp(int n) { return QString(n, QLatin1Char(' ')); }
// The cents of an amount, to compare with the figures of a table.
inline qint64 c(const Importo& i) { return i.centesimi(); }
inline QString macron(int n) { return QString(n, QChar(0x00AF)); }

struct RegistroStampato {
    DocumentoReport doc;
    AvvisiRegistro avvisi;
    EsitoReport esito;
    int chiamate = 0;  // archive calls of the compile
    QStringList pagina(int i) const { return doc.righe(i); }
};

class RegistriProva : public ::testing::Test {
protected:
    void SetUp() override {
        PreparaAziendaIva(cartella_);
        // Codes 22 and 22I share the rate 22, and E15, N8 and LUNGA the rate 0, so the rate alone
        // does not tell the rows apart.
        TabellaCodiciIva t;
        t[1] = {"22", 22, false, "Iva 22%"};
        t[2] = {"10", 10, false, "Iva 10%"};
        t[3] = {"E15", 0, false, "Art.15"};
        t[4] = {"22I", 22, true, "Indetraibile"};
        t[5] = {"N8", 0, true, "Art.8 non imp."};
        t[6] = {"LUNGA", 0, false, "Esente articolo 10 comma 1"};
        t[7] = {"4", 4, false, "Iva 4%"};
        ASSERT_EQ(ScriviTabellaIva(t), 0);
        conto("00100", "Rossi Mario");
        conto("00200", "Beta Spa");
        Sessione& s = sessione();
        s.dataz.r.ragioneSociale = QStringLiteral("Alfa Srl");
        s.dataz.r.indirizzo = QStringLiteral("Via Roma 1");
        s.dataz.r.citta = QStringLiteral("Milano");
        s.dataz.r.partitaIva = QStringLiteral("01234567890");
        s.stampa.carattereStampa = QStringLiteral("Courier New");
        s.stampa.dimensioneCarattere = 6;  // 65 counted lines and more fit on a sheet
        s.stampa.righePerPagina = 65;
    }

    static void conto(const char* codice, const char* nome) {
        auto& pc = sessione().pc;
        pc.r2 = RecPC{};
        pc.r2.descrizione = QString::fromUtf8(nome);
        ASSERT_EQ(pc.put(QString::fromLatin1(codice), PutInserisciOSostituisci), 0);
    }

    // With `guasto` above 0 the compile's call of that number fails.
    static std::unique_ptr<RegistroStampato> stampa(const OpzioniRegistroIva& o, int guasto = 0) {
        auto r = std::make_unique<RegistroStampato>();
        Sessione& s = sessione();
        ArchiviInUso archivi;
        // EXPECT, since gtest's ASSERT returns without a value and cannot stand in a function that
        // returns a pointer: after a failed open the compile still runs.
        EXPECT_FALSE(archivi.apri(s.civa, ApriCIVA, ChiudiCIVA));
        EXPECT_FALSE(archivi.apri(s.iv, ApriIV, ChiudiIV));
        EXPECT_FALSE(archivi.apri(s.ia, ApriIA, ChiudiIA));
        EXPECT_FALSE(archivi.apri(s.ic, ApriIC, ChiudiIC));
        TransazioneLettura lettura;
        // Set after the opens and the start of the transaction, so that guasto counts from the
        // compile: 1 fails its first call.
        SimulaGuastoArchivio(guasto);
        r->esito = CompilaRegistroIva(r->doc, o, r->avvisi);
        r->chiamate = ChiamateArchivioContate();
        // Switched off before returning, so that the test's later archive calls do not fail. On
        // return lettura is destroyed before archivi, in reverse order of declaration.
        SimulaGuastoArchivio(0);
        return r;
    }

    static OpzioniRegistroIva opzioni(TipoRegistro tipo, const char* mese = "03") {
        OpzioniRegistroIva o;
        o.tipo = tipo;
        o.mese = QString::fromLatin1(mese);
        // Composed from the month as a number ("03" gives 3) and the register o starts with: a
        // test that changes either afterwards must compose the title again.
        o.titolo = ComponiTitoloRegistro(tipo, o.registro, o.mese.toInt(), sessione().annoContabile);
        return o;
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

// A row may leave off its two dates: they default to March 2024, like the month of opzioni, but do
// not follow mese.
struct Vendita {
    const char* numero;
    const char* registro;
    const char* mese;
    const char* conto;
    const char* codice;
    const char* aliquota;
    double imponibile, imposta;
    const char* dataRegistrazione = "05/03/2024";
    const char* dataDocumento = "04/03/2024";
};

inline void AggiungiVendite(std::initializer_list<Vendita> righe) {
    for (const Vendita& v : righe) {
        RecIV r;
        r.numeroDocumento = QString::fromLatin1(v.numero);
        r.registro = QString::fromLatin1(v.registro);
        // Register "1" and document "00007" give "100007"; the register adds its first character
        // at most.
        r.chiaveRegistroNumero = r.registro.left(1) + r.numeroDocumento;
        r.mese = QString::fromLatin1(v.mese);
        r.conto = QString::fromLatin1(v.conto);
        r.codiceIva = QString::fromLatin1(v.codice);
        r.aliquota = QString::fromLatin1(v.aliquota);
        r.imponibile = v.imponibile;
        r.imposta = v.imposta;
        r.dataRegistrazione = QString::fromLatin1(v.dataRegistrazione);
        r.dataDocumento = QString::fromLatin1(v.dataDocumento);
        // Aggiungi names the row from the count already stored: in an empty archive the first is "
        // 0000001", the second " 0000002".
        Aggiungi(sessione().iv, ApriIV, ChiudiIV, r);
    }
}

}  // namespace plimo::prova
