// The new company: its checks, the company limit, the free-code rule and what its archives hold.
#include "avvio_prova.h"
#include "guasti_prova.h"
#include "passi_prova.h"

#include "archive/rapporto_errori.h"
#include "archive/codici_azienda.h"
#include "companies/contenuto_iniziale.h"
#include "companies/nuova_azienda.h"
#include "companies/ui/apriaz.h"

#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <QDir>
#include <gtest/gtest.h>

using namespace plimo;

namespace {

// -1 stands for a failed count, so an error cannot be taken for an empty registry.
int aziende() {
    int n = -1;
    return ContaAziende(n) ? -1 : n;
}
// The error text cannot equal a two-letter code, so a failed search shows up in the comparison.
QString codiceLibero() {
    QString libero;
    return ScegliCodiceLibero(libero) ? QStringLiteral("(errore)") : libero;
}

// Only the year is a parameter, because the tests vary it by itself. The default, 2025, differs
// from the demo company's 2026.
DatiNuovaAzienda rossi(const QString& anno = QStringLiteral("2025")) {
    return {QStringLiteral("Rossi Srl"), QStringLiteral("Via Roma 1"), QStringLiteral("Torino"),
            QStringLiteral("01234567890"), anno};
}

// Names `quanti` codes besides AB and AC, from the first never-used one on.
void nominaAziende(int quanti) {
    auto& dataz = sessione().dataz;
    // All the names go in with one commit. An ASSERT that fails in between leaves this function
    // before the commit but does not stop the calling test, which therefore counts the companies
    // itself.
    Transazione t;
    int fatti = 0;
    for (const QString& codice : CodiciAzienda()) {
        if (fatti == quanti) break;
        ASSERT_EQ(dataz.trova(0, codice), 0);
        // Codes that already have a name are passed over and not counted, which is how AB and AC
        // stay as they are.
        if (!dataz.r.ragioneSociale.isEmpty()) continue;
        // The record is copied before the name is set, so that rewriting it keeps its other
        // fields.
        dataz.r2 = dataz.r;
        dataz.r2.ragioneSociale = QStringLiteral("Azienda %1").arg(codice);
        ASSERT_EQ(dataz.put(codice, PutRiscrivi), 0);
        ++fatti;
    }
    ASSERT_EQ(t.commit(), 0);
}

QStringList fileDati(const prova::CartellaProva& c) {
    return QDir(c.percorso()).entryList(QDir::Files, QDir::Name);
}

// Opens an archive of its own, apart from those in the session, and returns -1 if the opening or
// the scan fails. A result of 0 therefore means an archive that exists and is empty.
template <class R>
int contaRecord(const NomeArchivio& nome) {
    Archivio<R> a;
    if (a.apri(nome) != 0) return -1;
    int n = 0;
    // The callback counts and, as n is at least 1 after the increment, returns true each time,
    // which keeps the scan going to the end.
    const int s = a.scorri(ChiaveNome, [&](const R&) { return ++n > 0; }).stato;
    a.chiudi();
    return s == 0 ? n : -1;
}

}  // namespace

TEST(NuovaAzienda, RossiSrlTakesTheNextFreeCodeWithTheStandardChartAndCounters) {
    prova::AziendaDiProva installazione;
    // A template of the balance-sheet schemas, copied into the company's own.
    Archivio<RecCX> wwcx;
    ASSERT_EQ(wwcx.apri(NomeArchivio::installazione(installazione.cartella.percorso(), "wwcx")), 0);
    wwcx.r2.descrizione = QStringLiteral("Stato patrimoniale");
    ASSERT_EQ(wwcx.put("SP", PutInserisciOSostituisci), 0);
    wwcx.chiudi();
    // The company in use keeps its record in memory.
    ASSERT_EQ(sessione().dataz.trova(0, "AB"), 0);

    QString codice;
    ASSERT_EQ(NuovaAzienda(rossi(), &codice).esito, EsitoNuovaAzienda::Creata);
    // AB and AC are taken by the installation, so the first free code is AD.
    EXPECT_EQ(codice, "AD");
    EXPECT_TRUE(installazione.servizi.messaggi.empty());
    // The creation writes another company's record through the registry, yet the record in memory
    // must be that of the company in use again.
    EXPECT_EQ(sessione().dataz.r.ragioneSociale, "Azienda di prova");

    auto& dataz = sessione().dataz;
    ASSERT_EQ(dataz.trova(0, "AD"), 0);
    EXPECT_EQ(dataz.r.ragioneSociale, "Rossi Srl");
    EXPECT_EQ(dataz.r.citta, "Torino");
    EXPECT_EQ(dataz.r.partitaIva, "01234567890");
    EXPECT_EQ(dataz.r.codiceUsato, 1);
    EXPECT_EQ(dataz.r.aziendaAttiva, 1);
    EXPECT_TRUE(dataz.r.password.isEmpty());

    const QString dati = installazione.cartella.percorso();
    // Archives of a year are named by year and company, those of a company by its code alone. Both
    // helpers fix AD, so a file made under another code is not found.
    auto anno = [&](const char* tag) { return NomeArchivio::diAnno(dati, "2025", "AD", tag); };
    auto azienda = [&](const char* tag) { return NomeArchivio::diAzienda(dati, "AD", tag); };
    for (auto tag : {"ct", "pc", "iv", "ia", "ic", "tt", "mc", "si", "sd", "st", "sf", "ff", "ra", "bp", "pr"})
        EXPECT_TRUE(ArchivioEsiste(anno(tag))) << tag;
    for (auto tag : {"ax", "ce", "ba", "is", "if", "cx", "nx"}) EXPECT_TRUE(ArchivioEsiste(azienda(tag))) << tag;
    // An empty journal must still exist, since contaRecord gives -1 for an archive it cannot open.
    // The single cx record is the template written to wwcx above.
    EXPECT_EQ(contaRecord<RecMC>(anno("mc")), 0);
    EXPECT_EQ(contaRecord<RecCT>(anno("ct")), 1);
    EXPECT_EQ(contaRecord<RecSI>(anno("si")), 1);
    EXPECT_EQ(contaRecord<RecCX>(azienda("cx")), 1);

    // The chart: the seventeen entries, mastri without a conto, search keys by kind, no totals.
    Archivio<RecPC> pc;
    ASSERT_EQ(pc.apri(anno("pc")), 0);
    QStringList numeri;
    EXPECT_EQ(pc.scorri(ChiaveNome, [&](const RecPC& r) {
        numeri << pc.nome;
        EXPECT_EQ(r.saldoFinale + r.progressivoDare + r.progressivoAvere + r.saldoIniziale, 0.0);
        // The search keys are a prefix followed by the description. This one starts with "ss",
        // while ricercaTipo starts with "x" for the mastro 00002 and with "s" for the conto 00020
        // below.
        EXPECT_EQ(r.ricercaGruppo, "ss" + r.descrizione);
        return true;
    }), 0);
    // The numbers are not consecutive: 00007 is missing, and so are 00016 to 00019 and 00021 to
    // 00024. The scan follows the key, so the comparison checks the order too.
    EXPECT_EQ(numeri, (QStringList{"00001", "00002", "00003", "00004", "00005", "00006", "00008", "00009", "00010",
                                   "00011", "00012", "00013", "00014", "00015", "00020", "00025", "00026"}));
    ASSERT_EQ(pc.trova(0, "00002"), 0);
    EXPECT_EQ(pc.r.tipoConto, "m");
    EXPECT_EQ(pc.r.codiceMastro, "00002");
    EXPECT_TRUE(pc.r.codiceConto.isEmpty());
    EXPECT_EQ(pc.r.ricercaTipo, "xDebiti");
    ASSERT_EQ(pc.trova(0, "00020"), 0);
    // Fifteen digits, made of three numbers of five: 00004, 00010 and 00020, the last being the
    // entry's own number.
    EXPECT_EQ(pc.r.codiceCompleto, "000040001000020");
    EXPECT_EQ(pc.r.natura, "e");
    EXPECT_EQ(pc.r.ricercaTipo, "sAbbuoni su vendite");
    // The first argument of trova selects the index. Here the entry is found by its search key,
    // and nome then gives its number.
    ASSERT_EQ(pc.trova(58, "sIva a detraibilità differita"), 0);
    EXPECT_EQ(pc.nome, "00026");
    pc.chiudi();

    // The counters: 76, "conto" at 50 and "magaz" at 1, no version.
    Archivio<RecPR> pr;
    ASSERT_EQ(pr.apri(anno("pr")), 0);
    int contatori = 0;
    EXPECT_EQ(pr.scorri(ChiaveNome, [&](const RecPR&) {
        ++contatori;
        // Every counter other than these two must start at 0. The total of 76 below also catches a
        // counter that is missing altogether.
        const int atteso = pr.nome == "conto" ? 50 : pr.nome == "magaz" ? 1 : 0;
        EXPECT_EQ(pr.r.valore, atteso) << pr.nome.toStdString();
        EXPECT_TRUE(pr.r.testo.isEmpty());
        return true;
    }), 0);
    EXPECT_EQ(contatori, 76);
    EXPECT_NE(pr.trova(0, "versione"), 0);
    EXPECT_EQ(pr.trova(0, "regia9"), 0);
    EXPECT_EQ(pr.trova(0, "paggiorn"), 0);
    pr.chiudi();

    // The next company takes the next code.
    ASSERT_EQ(NuovaAzienda({"Bianchi Snc", "", "", "", "2025"}, &codice).esito, EsitoNuovaAzienda::Creata);
    EXPECT_EQ(codice, "AE");
}

TEST(NuovaAzienda, TheHundredthNamedCompanyIsTheLast) {
    prova::AziendaDiProva installazione;
    nominaAziende(97);  // with AB and AC: 99
    // Failures inside nominaAziende do not stop this test, so the count is confirmed before the
    // limit is tried.
    ASSERT_EQ(aziende(), 99);
    // With 99 named companies one more is still allowed. The next request finds 100 and is
    // refused.
    ASSERT_EQ(NuovaAzienda(rossi()).esito, EsitoNuovaAzienda::Creata);

    const QStringList prima = fileDati(installazione.cartella);
    EXPECT_EQ(NuovaAzienda({"Verdi Spa", "", "", "", "2025"}).esito, EsitoNuovaAzienda::TroppeAziende);
    ASSERT_EQ(installazione.servizi.messaggi.size(), 1u);
    EXPECT_EQ(installazione.servizi.messaggi[0].testo, "Non si possono aprire più di 100 aziende");
    EXPECT_EQ(installazione.servizi.messaggi[0].tipo, 48);
    EXPECT_TRUE(installazione.servizi.messaggi[0].titolo.isEmpty());
    // The refusal must come before any archive is made, so the list of file names has to match the
    // one taken just before.
    EXPECT_EQ(fileDati(installazione.cartella), prima);
    EXPECT_NE(sessione().dataz.trova(1, "Verdi Spa"), 0);
}

TEST(NuovaAzienda, WhatTheUserTypedIsCheckedBeforeAnythingIsWritten) {
    prova::AziendaDiProva installazione;
    struct Caso {
        DatiNuovaAzienda dati;
        EsitoNuovaAzienda esito;
        QString messaggio;  // empty: only a beep
    };
    const QString errore = QStringLiteral("La ragione sociale non è stata inserita");
    // The year becomes the start of a file name, as in 2026AB.db, so it must be four digits within
    // the range: "201" is too short, and 1989 and 2051 fall outside. "azienda di prova " is
    // refused as existing, since capitals and the space at the end do not make it a different
    // name.
    const Caso casi[] = {
        {rossi(""), EsitoNuovaAzienda::AnnoMancante, {}},
        {rossi("2013/../x"), EsitoNuovaAzienda::AnnoNonValido, {}},
        {rossi("20a3"), EsitoNuovaAzienda::AnnoNonValido, {}},
        {rossi("201"), EsitoNuovaAzienda::AnnoNonValido, {}},
        {rossi("1989"), EsitoNuovaAzienda::AnnoNonValido, {}},
        {rossi("2051"), EsitoNuovaAzienda::AnnoNonValido, {}},
        {{"", "", "", "", "2025"}, EsitoNuovaAzienda::NomeMancante, errore},
        {{"   ", "", "", "", "2025"}, EsitoNuovaAzienda::NomeMancante, errore},
        {{"azienda di prova ", "", "", "", "2025"}, EsitoNuovaAzienda::NomeEsistente, "Archivi già creati"},
    };
    const QStringList prima = fileDati(installazione.cartella);
    for (const auto& c : casi) {
        SCOPED_TRACE((c.dati.ragioneSociale + "/" + c.dati.anno).toStdString());
        installazione.servizi.messaggi.clear();
        installazione.servizi.beep_ = 0;
        EXPECT_EQ(NuovaAzienda(c.dati).esito, c.esito);
        // Every refusal gives exactly one beep, whether a message comes with it or not.
        EXPECT_EQ(installazione.servizi.beep_, 1);
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(installazione.servizi.messaggi.empty());
        } else {
            ASSERT_EQ(installazione.servizi.messaggi.size(), 1u);
            EXPECT_EQ(installazione.servizi.messaggi[0].testo, c.messaggio);
        }
        EXPECT_EQ(fileDati(installazione.cartella), prima);
    }
    // Still only AB and AC: none of the refused rows entered a name in the registry.
    EXPECT_EQ(aziende(), 2);
}

TEST(NuovaAzienda, NeverUsedCodesComeBeforeTheCodesOfDeletedCompanies) {
    prova::AziendaDiProva installazione;
    auto& dataz = sessione().dataz;
    // Empties the record of a code except for codiceUsato. With no name, 1 marks the code of a
    // deleted company and 0 one that was never used.
    auto libera = [&](const QString& codice, qint16 usato) {
        ASSERT_EQ(dataz.trova(0, codice), 0);
        dataz.r2 = RecDATAZ{};
        dataz.r2.codiceUsato = usato;
        ASSERT_EQ(dataz.put(codice, PutRiscrivi), 0);
    };
    libera("AC", 1);  // a deleted company
    // AC comes first in code order, but it has been used, so the never-used AD is preferred.
    EXPECT_EQ(codiceLibero(), "AD");
    {
        Transazione t;
        for (const QString& codice : CodiciAzienda())
            if (codice != "AB") libera(codice, 1);
        // Inside the same transaction ZZ is put back to never used, which leaves it the only such
        // code when the commit is made.
        libera("ZZ", 0);
        ASSERT_EQ(t.commit(), 0);
    }
    EXPECT_EQ(codiceLibero(), "ZZ");
    libera("ZZ", 1);
    // With no never-used code left, the codes of deleted companies are taken up again, starting
    // from the first in order.
    EXPECT_EQ(codiceLibero(), "AC");

    // Code order runs AV, AZ, BB.
    const QStringList& codici = CodiciAzienda();
    EXPECT_EQ(codici.mid(codici.indexOf("AV"), 3), (QStringList{"AV", "AZ", "BB"}));
}

TEST(NuovaAzienda, AFailedCreationLeavesNeitherArchivesNorAName) {
    prova::AziendaDiProva installazione;
    const QString dati = installazione.cartella.percorso();
    // Archives left behind by a deleted company under the next code; its journal is in use, so it cannot be
    // made again.
    const NomeArchivio vecchioMc = NomeArchivio::diAnno(dati, "2025", "AD", "mc");
    ASSERT_EQ(Archivio<RecMC>::crea(vecchioMc), 0);
    Archivio<RecMC> inUso;
    // This handle stays open during the creation, and that is what makes the creation fail part of
    // the way through.
    ASSERT_EQ(inUso.apri(vecchioMc), 0);
    inUso.r2.descrizione = QStringLiteral("riga rimasta");
    ASSERT_EQ(inUso.put("00000001", PutInserisciOSostituisci), 0);

    EXPECT_EQ(NuovaAzienda(rossi()).esito, EsitoNuovaAzienda::ErroreArchivi);
    // Closed before the checks, because contaRecord opens the same journal and the second creation
    // has to replace it.
    inUso.chiudi();

    EXPECT_NE(sessione().dataz.trova(1, "Rossi Srl"), 0);
    ASSERT_EQ(sessione().dataz.trova(0, "AD"), 0);
    EXPECT_TRUE(sessione().dataz.r.ragioneSociale.isEmpty());
    // The code must still count as never used. Otherwise a failed attempt would push AD behind all
    // the unused codes.
    EXPECT_EQ(sessione().dataz.r.codiceUsato, 0);
    for (auto tag : {"ct", "pc", "pr", "si"}) EXPECT_FALSE(ArchivioEsiste(NomeArchivio::diAnno(dati, "2025", "AD", tag))) << tag;
    EXPECT_FALSE(QFile::exists(NomeArchivio::diAzienda(dati, "AD", "ax").fileAmbito()));
    // The old journal keeps its one row: undoing the creation must not delete a file that was
    // there before it.
    EXPECT_EQ(contaRecord<RecMC>(vecchioMc), 1);

    // Once the journal is free the same company is made.
    EXPECT_EQ(NuovaAzienda(rossi()).esito, EsitoNuovaAzienda::Creata);
}

TEST(NuovaAzienda, EveryCutOfTheCreationLeavesTheFilesAsTheyWereAndIsReported) {
    prova::AziendaDiProva installazione;
    const QString dati = installazione.cartella.percorso();
    ASSERT_EQ(sessione().dataz.trova(0, "AB"), 0);  // the company in use keeps its record in memory
    // The callback returns true when the company has been created and false when the cut made it
    // fail. A failed attempt must report ErroreArchivi and leave the demo company's record in
    // memory.
    EXPECT_TRUE(prova::OgniChiamataTagliata(dati, installazione.servizi, [] {
        const RisultatoNuovaAzienda esito = NuovaAzienda(rossi());
        ControllaStato(esito.errore);  // as the window reports it
        if (esito.esito == EsitoNuovaAzienda::Creata) return true;
        EXPECT_EQ(esito.esito, EsitoNuovaAzienda::ErroreArchivi);
        EXPECT_EQ(sessione().dataz.r.ragioneSociale, "Azienda di prova");
        return false;
    }));
    // The run without a cut completed the creation, so the name must now be found through the
    // index of names.
    EXPECT_EQ(sessione().dataz.cerca(1, "Rossi Srl"), Lettura::Trovato);
}

TEST(NuovaAzienda, AProgramStoppedAtAnyFileStepLeavesTheCompanyWholeOrNotThere) {
    prova::AziendaDiProva installazione;
    // Stands for the end of the program: the two archives held by the session are closed first,
    // then the manager beneath them.
    auto chiudi = [] {
        sessione().dataz.chiudi();
        sessione().civa.chiudi();
        ChiudiGestoreArchivi();
    };
    // Stands for the next start. It opens the installation's archives again and returns to the
    // record of AB, so that each attempt begins from the same state.
    auto riapri = [] {
        ASSERT_TRUE(ApriArchiviInstallazione().registro);
        ASSERT_EQ(sessione().dataz.trova(0, "AB"), 0);
    };
    EXPECT_TRUE(prova::OgniPassoTagliato(
        installazione.cartella.percorso(), [] {
            const RisultatoNuovaAzienda r = NuovaAzienda(rossi());
            ControllaStato(r.errore);
            return r.esito == EsitoNuovaAzienda::Creata;
        }, chiudi,
        riapri));
    // The company made in the end has taken AD and has only its one year, so the interrupted
    // attempts used up no code and left no other year.
    EXPECT_EQ(AnniAzienda("AD"), QStringList{"2025"});
}

TEST(NuovaAzienda, TheWindowTakesOnlyDigitsForTheYearWithinTheOneRange) {
    prova::AziendaDiProva installazione;
    APRIAZ finestra;
    finestra.show();
    auto* text5 = finestra.findChild<QLineEdit*>("text5");
    EXPECT_EQ(text5->text(), QString::number(QDate::currentDate().year()));
    // The key event goes straight to the field and is handled before sendEvent returns, so the
    // text and the beeps can be checked at once.
    auto digita = [&](Qt::Key tasto, const QString& testo) {
        QKeyEvent e(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
        QCoreApplication::sendEvent(text5, &e);
    };
    auto lascia = [&] { prova::EsceCon(text5); };
    text5->clear();
    digita(Qt::Key_2, "2");
    digita(Qt::Key_0, "0");
    digita(Qt::Key_Slash, "/");
    digita(Qt::Key_A, "a");
    digita(Qt::Key_4, "4");
    digita(Qt::Key_1, "1");
    digita(Qt::Key_1, "1");  // a fifth digit does not fit
    // Traced: 2 and 0 are taken, the slash and the letter are refused with a beep each, then 4 and
    // 1 fill the field. The last 1 is dropped in silence, so the beeps stay at two.
    EXPECT_EQ(text5->text(), "2041");
    EXPECT_EQ(installazione.servizi.beep_, 2);
    digita(Qt::Key_Backspace, "\b");
    EXPECT_EQ(text5->text(), "204");
    lascia();
    EXPECT_EQ(installazione.servizi.beep_, 3);  // below the first year
    // This turns 204 into 2040, which is within the range, so leaving the field adds no beep to
    // the three already counted.
    digita(Qt::Key_0, "0");
    lascia();
    EXPECT_EQ(installazione.servizi.beep_, 3);

    finestra.findChild<QPushButton*>("command1")->click();  // no name yet
    // A refused creation leaves the window open, so the user can add the name and press OK again,
    // as the next lines do.
    EXPECT_TRUE(finestra.isVisible());
    ASSERT_EQ(installazione.servizi.messaggi.size(), 1u);
    finestra.findChild<QLineEdit*>("text1")->setText("Neri Srl");
    finestra.findChild<QPushButton*>("command1")->click();
    EXPECT_EQ(finestra.result(), QDialog::Accepted);
    // A year the choice lists too.
    ASSERT_EQ(sessione().dataz.trova(1, "Neri Srl"), 0);
    // After the search by name, dataz.nome holds the code of the company found, so the test need
    // not know which code was given.
    EXPECT_EQ(AnniAzienda(sessione().dataz.nome), QStringList{"2040"});
}
