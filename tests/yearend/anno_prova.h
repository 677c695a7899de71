// A company closed at the end of 2013 with a few accounts of every kind: its year archives made as a new
// company's, one registration that leaves the final balances below, and the counters the tests expect.
//   Cassa 1.250,40; "Alfa Srl" (customer) 1.200,00; "Beta Spa" (supplier) -300,00; "Capitale sociale" -150,40;
//   "Costi acquisti" 3.000,00; "Ricavi vendite" -5.000,00. Counters: mc 41, conto 120, ba 37, prot1 350, no "is".
#pragma once

#include "../posting/azienda_prova.h"
#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "cartella_prova.h"
#include "common/posting/registrazione.h"
#include "servizi_prova.h"
#include "companies/nuova_azienda.h"
#include "archive/rapporto_errori.h"
#include "yearend/saldi_iniziali.h"

#include <gtest/gtest.h>

namespace plimo::prova {

// The account numbers used by the year-end tests. 00119 is left free, and a test uses it for an
// account added later.
inline const QString Cassa13 = QStringLiteral("00110");
inline const QString Alfa = QStringLiteral("00111");
inline const QString Beta = QStringLiteral("00112");
inline const QString Capitale = QStringLiteral("00113");
inline const QString Costi = QStringLiteral("00114");
inline const QString Ricavi = QStringLiteral("00115");
inline const QString ProfittiPerdite = QStringLiteral("00116");
inline const QString BilancioChiusura = QStringLiteral("00117");
inline const QString BilancioApertura = QStringLiteral("00118");

// The update of opening balances as its window runs it: what it stopped on reported once it ended.
inline RisultatoSaldiIniziali AggiornaSaldi() {
    // The result is handed on unchanged after the report, so a test can check both the outcome and
    // the message shown.
    const RisultatoSaldiIniziali r = AggiornaSaldiIniziali();
    ControllaStato(r.errore);
    return r;
}

// Chooses company AB in `anno` as the company choice leaves it (pr, ct, pc open).
inline void ScegliAnno(const QString& anno) {
    // The archives of the year in use are closed before the year changes, because the names they
    // are opened under depend on `annoContabile`. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    Sessione& s = sessione();
    if (s.pc.aperto()) s.pc.chiudi();
    if (s.pr.aperto()) s.pr.chiudi();
    if (s.ct.aperto()) s.ct.chiudi();
    s.annoContabile = anno;
    s.mascheraDataAnno = QStringLiteral("__/__/") + anno;
    s.dataOdierna = QStringLiteral("31/12/") + anno;
    // The plus sign turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not stand in one list.
    for (auto apri : {+[] { return sessione().pc.apri(NomeDiArchivio(Ambito::AnnoAzienda, "pc")); },
                      +[] { return sessione().pr.apri(NomeDiArchivio(Ambito::AnnoAzienda, "pr")); },
                      +[] { return sessione().ct.apri(NomeDiArchivio(Ambito::AnnoAzienda, "ct")); }})
        ASSERT_EQ(apri(), 0);
}

// Creates the counter or overwrites it; its text field is emptied in the process.
inline void ImpostaContatore(const QString& nome, qint32 valore) {
    sessione().pr.r2 = RecPR{valore, {}};
    ASSERT_EQ(sessione().pr.put(nome, PutInserisciOSostituisci), 0);
}

// If the counter is missing the check fails and the value returned is whatever the buffer held, so
// it means nothing.
inline qint32 Contatore(const QString& nome) {
    EXPECT_EQ(sessione().pr.trova(0, nome), 0) << nome.toStdString();
    return sessione().pr.r.valore;
}

// Returns a copy, which a test can change and put back through `r2`.
inline RecCT Controllo() {
    EXPECT_EQ(sessione().ct.trova(0, QStringLiteral("1")), 0);
    return sessione().ct.r;
}

// The order matters: the archives are created, then opened for 2013, then filled with the chart,
// and only then is the registration written, since its rows name accounts that must exist. The
// counters come last, so that they hold the stated values whatever the registration did to them.
inline void PreparaAnno2013(CartellaProva& cartella) {
    Sessione& s = sessione();
    s.codiceAzienda = QStringLiteral("AB");
    ASSERT_EQ(CreaArchiviAzienda(cartella.percorso(), QStringLiteral("AB"), QStringLiteral("2013")), 0);
    ScegliAnno(QStringLiteral("2013"));
    auto conto = [&](const QString& numero, const char* descrizione, const char* tipo, const char* natura,
                     const char* contoPadre) {
        RecPC c;
        c.descrizione = QString::fromUtf8(descrizione);
        c.tipoConto = QLatin1String(tipo);
        c.natura = QLatin1String(natura);
        c.codiceMastro = QStringLiteral("00100");
        // A mastro has no parent account, so its full code is shorter. For Cassa the full code is
        // "00100" + "00101" + "00110".
        c.codiceConto = c.tipoConto == QLatin1String("m") ? QString() : QString(QLatin1String(contoPadre));
        c.codiceCompleto = c.codiceMastro + c.codiceConto + numero;
        // The search key begins with "s" for accounts of type s and with "x" for the others:
        // "sCassa" but "xAlfa Srl".
        c.ricercaTipo = (c.tipoConto == QLatin1String("s") ? QStringLiteral("s") : QStringLiteral("x")) + c.descrizione;
        // A mark in a reserved field, so that a test can see whether the whole record is carried
        // into the next year.
        c.riservato60[3] = QStringLiteral("nota");
        s.pc.r2 = c;
        ASSERT_EQ(s.pc.put(numero, PutSoloInserimento), 0);
    };
    conto(QStringLiteral("00100"), "Conti di prova", "m", "p", "");
    conto(QStringLiteral("00101"), "Gruppo di prova", "cc", "p", "00101");
    conto(Cassa13, "Cassa", "s", "p", "00101");
    conto(Alfa, "Alfa Srl", "c", "p", "00101");
    conto(Beta, "Beta Spa", "f", "p", "00101");
    conto(Capitale, "Capitale sociale", "s", "p", "00101");
    conto(Costi, "Costi acquisti", "s", "e", "00101");
    conto(Ricavi, "Ricavi vendite", "s", "e", "00101");
    conto(ProfittiPerdite, "Profitti e perdite", "s", "e", "00101");
    conto(BilancioChiusura, "Bilancio di chiusura", "s", "p", "00101");
    conto(BilancioApertura, "Bilancio apertura", "s", "p", "00101");

    auto riga = [](const QString& c, qint64 dare, qint64 avere) {
        RigaGriglia r;
        r.conto = c;
        r.dare = Importo::daCentesimi(dare);
        r.avere = Importo::daCentesimi(avere);
        return r;
    };
    Registrazione r;
    r.tipoOperazione = QStringLiteral("mg");
    r.dataRegistrazione = QStringLiteral("30/06/2013");
    r.descrizione = QStringLiteral("Movimenti dell'anno");
    // Both sides add up to 5.450,40. The accounts for profit and loss and for the closing and
    // opening balances get no row and stay at zero.
    r.righe = {riga(Cassa13, 125040, 0),   riga(Alfa, 120000, 0),     riga(Costi, 300000, 0),
               riga(Beta, 0, 30000),       riga(Capitale, 0, 15040), riga(Ricavi, 0, 500000)};
    ASSERT_EQ(ScriviRegistrazione(r).esito, EsitoScrittura::Registrata);
    ImpostaContatore(QStringLiteral("mc"), 41);
    ImpostaContatore(QStringLiteral("conto"), 120);
    ImpostaContatore(QStringLiteral("ba"), 37);
    ImpostaContatore(QStringLiteral("prot1"), 350);
    // Removes the counter, so the opening of the next year has to cope with one that is not there.
    ASSERT_EQ(s.pr.elimina(QStringLiteral("is")), 0);
}

}  // namespace plimo::prova
