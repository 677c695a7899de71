// The self-invoiced purchase windows driven as a user would: an intra-EU invoice with two rows typed into
// MCINTRAXX and saved, the amounts and the clearing grid following the rows, the window cleared for the next
// document and the clearing description kept for the next opening; the supplier credit note kept disabled
// while a form is open.
#include "finestre_giornale_prova.h"
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"
#include "data_cliccata_prova.h"
#include "valori_prova.h"

#include "common/ui/registro_finestre.h"
#include "journal/ui/finestra_autofattura.h"
#include "shell/ui/mdiform1.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <memory>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

using FinestraAutofatturaProva = FinestreGiornale;

TEST_F(FinestraAutofatturaProva, AnIntraEuInvoiceWithTwoRowsIsTypedAndSaved) {
    MCINTRAXX finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(banco.testo("Text7x"), "2");
    EXPECT_EQ(banco.testo("Text9x"), "Giroconto");
    banco.scrivi("text1", "20012024").esci("text1");
    EXPECT_EQ(banco.testo("text3x"), "20/01/2024");  // the registration date, proposed
    banco.scrivi("text2", "UE-1");
    banco.scrivi("text3", "15012024").esci("text3");
    banco.scrivi("text7", "7").esci("text7");
    banco.scrivi("text5", "Bianchi srl").esci("text5");
    EXPECT_EQ(banco.campo<QComboBox>("Combo1")->currentText(), "R.D. 30/60/90 gg d.f.");
    const char* righe[][3] = {{"Spese varie", "100", "22"}, {"Affitti passivi", "50", "10"}};
    for (int i = 0; i < 2; ++i) {
        const QString n = QStringLiteral("(%1)").arg(i);
        banco.scrivi("controp" + n, righe[i][0]).esci("controp" + n);
        banco.scrivi("imponibile" + n, righe[i][1]).esci("imponibile" + n);
        banco.scrivi("codiva" + n, righe[i][2]).esci("codiva" + n);
    }
    banco.scrivi("text2x", "5").esci("text2x");
    banco.scrivi("text5x", "Neri Luca").esci("text5x");
    banco.scrivi("controp(6)", "Vendite merci").esci("controp(6)");
    banco.scrivi("codiva(6)", "22").esci("codiva(6)");
    banco.scrivi("Text9x", "Giroconto UE, art. 46");

    struct Atteso {
        const char* campo;
        const char* testo;
    };
    for (const Atteso& a : {Atteso{"importoiva(1)", "5,00"}, Atteso{"text6", "177,00"}, Atteso{"imponibile(6)", "150,00"},
                            Atteso{"importoiva(6)", "27,00"}, Atteso{"conto(0)", "Neri Luca"}, Atteso{"avere(0)", "177,00"},
                            Atteso{"conto(1)", "Vendite merci"}, Atteso{"dare(1)", "150,00"},
                            Atteso{"conto(2)", "Bianchi srl"}, Atteso{"dare(2)", "27,00"}})
        EXPECT_EQ(banco.testo(a.campo), a.testo) << a.campo;

    banco.premi("command1");
    ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    const auto linee = RigheGiornaleScritte();
    ASSERT_EQ(linee.size(), 10u);  // supplier, two costs, VAT; customer, sub-account, VAT; three clearing lines
    EXPECT_EQ(linee[0].tipoOperazione, "fa");
    EXPECT_EQ(InCentesimi(linee[0].importoAvere), 17700);
    EXPECT_EQ(linee[4].tipoOperazione, "fv");
    EXPECT_EQ(linee[4].numeroDocumento, "000005");
    EXPECT_EQ(linee[9].tipoOperazione, "mg");
    EXPECT_EQ(linee[9].descrizione, "Giroconto UE, art. 46");
    EXPECT_TRUE(ContabilitaCoerente());
    EXPECT_EQ(InCentesimi(LeggiConto(Bianchi).saldoFinale), -15000);

    // Cleared for the next document; what stays, stays.
    for (const char* vuoto : {"text2", "text5", "text7", "text2x", "text5x", "controp(0)", "controp(6)", "conto(0)"})
        EXPECT_EQ(banco.testo(vuoto), "") << vuoto;
    EXPECT_EQ(banco.testo("text1"), "20/01/2024");
    EXPECT_EQ(banco.testo("Text7x"), "2");
    EXPECT_EQ(banco.testo("text4"), "Fattura acquisto");

    // The next opening proposes the clearing description, whole.
    MCINTRAXX altra;
    BancoProva secondo(altra, servizi_);
    EXPECT_EQ(secondo.testo("Text9x"), "Giroconto UE, art. 46");
}

// The forms disable the supplier credit note through the main window's counted switch: it comes back only when
// every form and purchase invoice that disabled it has closed. The purchase invoice entry is not theirs to
// touch, and the credit note keeps it disabled on its own count while a form comes and goes.
TEST_F(FinestraAutofatturaProva, TheSupplierCreditNoteWaitsForEveryFormToClose) {
    sessione().cartellaProgramma = cartella_.percorso();
    // The main window registers every window of the program; the tests that follow find the registry as it was.
    struct RegistroDiPrima {
        QStringList nomi = RegistroFinestre::istanza().nomi();
        ~RegistroDiPrima() {
            for (const QString& nome : RegistroFinestre::istanza().nomi())
                if (!nomi.contains(nome)) RegistroFinestre::istanza().rimuovi(nome);
        }
    } registroDiPrima;
    auto principale = std::make_unique<MDIForm1>();
    principale->show();
    QAction* nota = principale->azioneMenu(QStringLiteral("sb6"));
    QAction* fattura = principale->azioneMenu(QStringLiteral("sb3"));
    ASSERT_TRUE(nota && fattura);
    ASSERT_TRUE(nota->isEnabled());
    auto apri = [&](const char* chiave, const char* nome) {
        principale->EseguiComando(QLatin1String(chiave));
        QWidget* w = RegistroFinestre::istanza().finestra(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    };
    auto chiudi = [](QWidget* w) {
        EXPECT_TRUE(ChiudiFinestra(w));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    auto abilitate = [&](bool notaCredito, bool fatturaAcquisto) {
        EXPECT_EQ(nota->isEnabled(), notaCredito);
        EXPECT_EQ(principale->pulsante(16)->isEnabled(), notaCredito);
        EXPECT_EQ(fattura->isEnabled(), fatturaAcquisto);
        EXPECT_EQ(principale->pulsante(14)->isEnabled(), fatturaAcquisto);
    };

    QWidget* reverse = apri("sb3x", "MCREVERSEXX");
    abilitate(false, true);
    QWidget* intra = apri("sb3y", "MCINTRAXX");
    QWidget* acquisto = apri("sb3", "MCFA");
    for (QWidget* w : {reverse, acquisto}) {
        chiudi(w);
        abilitate(false, true);
    }
    chiudi(intra);
    abilitate(true, true);

    QWidget* notaAperta = apri("sb6", "mcca");
    abilitate(true, false);
    reverse = apri("sb3x", "MCREVERSEXX");
    abilitate(false, false);
    chiudi(reverse);
    abilitate(true, false);
    chiudi(notaAperta);
    abilitate(true, true);
    EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
}

// A purchase row's counterpart is a sub-account or a supplier, as the self-invoice's: a customer is refused with
// a beep and the focus stays in the row, which keeps its text and leaves the clearing grid as it was.
TEST_F(FinestraAutofatturaProva, ACounterpartRowTakesSubAccountsAndSuppliersOnly) {
    struct Caso {
        const char* campo;
        const char* testo;
        bool preso;
    };
    for (const Caso& c : {Caso{"controp(0)", "Rossi Mario", false}, Caso{"controp(2)", "Neri Luca", false},
                          Caso{"controp(0)", "Spese varie", true}, Caso{"controp(1)", "Bianchi srl", true},
                          Caso{"controp(6)", "Rossi Mario", false}, Caso{"controp(6)", "Vendite merci", true}}) {
        MCINTRAXX finestra;
        BancoProva banco(finestra, servizi_);
        banco.scrivi("text1", "20012024").esci("text1");
        servizi_.beep_ = 0;
        banco.scrivi(c.campo, c.testo).esci(c.campo);
        EXPECT_EQ(servizi_.beep_ > 0, !c.preso) << c.campo << " " << c.testo;
        EXPECT_EQ(banco.fuoco() == banco.campo(c.campo), !c.preso) << c.campo << " " << c.testo;
        EXPECT_EQ(banco.testo(c.campo), c.testo);
        EXPECT_TRUE(servizi_.messaggi.empty()) << c.campo;
    }
}

// Two fields whose values were taken meanwhile by another workstation: the protocol and the self-invoice number.
// Going from one to the other refuses the field left and keeps the focus there, without the two refusals
// calling each other for ever.
TEST_F(FinestraAutofatturaProva, TwoFieldsTakenMeanwhileRefuseInTurnWithoutEndlessRefusals) {
    MCINTRAXX finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "20012024").esci("text1");
    banco.scrivi("text2x", "123").esci("text2x");
    ASSERT_TRUE(servizi_.messaggi.empty());
    // Another workstation registers the same self-invoice number and protocol 9 of register 1.
    ASSERT_FALSE(ApriIV());
    sessione().iv.r2 = RecIV{};
    sessione().iv.r2.chiaveRegistroNumero = QStringLiteral("200123");
    ASSERT_EQ(sessione().iv.put(QStringLiteral(" 1"), PutSoloInserimento), 0);
    ChiudiIV();
    ASSERT_FALSE(ApriIA());
    sessione().ia.r2 = RecIA{};
    sessione().ia.r2.chiaveRegistroProtocollo = QStringLiteral("100009");
    ASSERT_EQ(sessione().ia.put(QStringLiteral(" 1"), PutSoloInserimento), 0);
    ChiudiIA();

    banco.scrivi("text7", "9");
    ASSERT_EQ(banco.testo("text7"), "9");
    banco.clicca("text2x");
    ASSERT_FALSE(servizi_.messaggi.empty());
    EXPECT_EQ(servizi_.messaggi.front().testo, "Protocollo già registrato");
    EXPECT_EQ(banco.fuoco(), banco.campo("text7"));
    EXPECT_EQ(banco.testo("text7"), "9");  // the refused protocol stays to be corrected, no new proposal over it
    EXPECT_EQ(banco.testo("text2x"), "123");
}

// The registration date refused once, with one message; a valid one becomes the self-invoice's date, over what
// was typed there.
TEST_F(FinestraAutofatturaProva, TheRegistrationDateIsRefusedOnceOrBecomesTheSelfInvoiceDate) {
    struct Caso {
        const char* data;
        size_t messaggi;
        const char* dataAutofattura;
        const char* fuoco;
    };
    for (const Caso& c : {Caso{"10042025", 1, "05/04/2024", "text1"}, Caso{"31022024", 1, "05/04/2024", "text1"},
                          Caso{"10042024", 0, "10/04/2024", "Text8"}}) {
        MCINTRAXX finestra;
        BancoProva banco(finestra, servizi_);
        banco.scrivi("text3x", "05042024").esci("text3x");
        banco.scrivi("text1", c.data).esci("text1");
        QCoreApplication::processEvents();  // the field checks its date once the focus has settled
        ASSERT_EQ(servizi_.messaggi.size(), c.messaggi) << c.data;
        if (c.messaggi) {
            EXPECT_EQ(servizi_.messaggi[0].testo, "La data inserita non è valida");
            EXPECT_EQ(servizi_.messaggi[0].titolo, "Errore");
        }
        EXPECT_EQ(banco.testo("text3x"), c.dataAutofattura) << c.data;
        EXPECT_EQ(banco.fuoco(), banco.campo(c.fuoco)) << c.data;
        servizi_.messaggi.clear();
    }
}

// A document date refused when it is left keeps what was typed, with the focus, to be corrected; entering the
// field again starts from the empty date of the year, and left untouched it takes the registration date.
TEST_F(FinestraAutofatturaProva, ARefusedDocumentDateKeepsWhatWasTyped) {
    MCINTRAXX finestra;
    BancoProva banco(finestra, servizi_);
    finestra.activateWindow();
    banco.scrivi("text1", "20012024").esci("text1");
    for (const char* uscita : {"Tab", "clic"}) {
        SCOPED_TRACE(uscita);
        banco.clicca("text3");
        EXPECT_EQ(banco.testo("text3"), "__/__/2024");
        banco.digita("text3", "31022024");
        if (*uscita == 'T') banco.tasto("text3", Qt::Key_Tab);
        else banco.clicca("text4");
        QCoreApplication::processEvents();  // the field checks its date once the focus has settled
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, "La data inserita non è valida");
        EXPECT_EQ(banco.fuoco(), banco.campo("text3"));
        EXPECT_EQ(banco.testo("text3"), "31/02/2024");
        servizi_.messaggi.clear();
        banco.tasto("text3", Qt::Key_Home);  // the day mended over what stands
        banco.digita("text3", "15");
        banco.tasto("text3", Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(servizi_.messaggi.empty());
        EXPECT_EQ(banco.testo("text3"), "15/02/2024");
    }
}

// After a save the window is as a new one for the next invoice: the total and the self-invoice's row empty, the
// VAT amounts locked again, the focus on the registration date.
TEST_F(FinestraAutofatturaProva, AfterASaveTheSumsAreEmptyAndTheVatLockedAsInANewWindow) {
    MCINTRAXX finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "20012024").esci("text1");
    banco.scrivi("text2", "UE-9");
    banco.scrivi("text7", "3").esci("text7");
    banco.scrivi("text5", "Bianchi srl").esci("text5");
    banco.scrivi("controp(0)", "Spese varie").esci("controp(0)");
    banco.scrivi("imponibile(0)", "200").esci("imponibile(0)");
    banco.scrivi("codiva(0)", "22").esci("codiva(0)");
    {
        QWidget* iva = banco.campo("importoiva(0)");
        const QPointF punto(iva->rect().center());
        QMouseEvent doppio(QEvent::MouseButtonDblClick, punto, iva->mapToGlobal(punto), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(iva, &doppio);
    }
    ASSERT_FALSE(banco.campo<QLineEdit>("importoiva(0)")->isReadOnly());
    banco.scrivi("text2x", "9").esci("text2x");
    banco.scrivi("text5x", "Neri Luca").esci("text5x");
    banco.scrivi("controp(6)", "Vendite merci").esci("controp(6)");
    banco.scrivi("codiva(6)", "22").esci("codiva(6)");
    EXPECT_EQ(banco.testo("text6"), "244,00");
    banco.premi("command1");
    ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    ASSERT_EQ(RigheGiornaleScritte().size(), 9u);
    for (const char* vuoto : {"text6", "imponibile(6)", "importoiva(6)", "importoiva(0)", "imponibile(0)"})
        EXPECT_EQ(banco.testo(vuoto), "") << vuoto;
    for (const char* iva : {"importoiva(0)", "importoiva(6)"})
        EXPECT_TRUE(banco.campo<QLineEdit>(iva)->isReadOnly()) << iva;
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));
}

// The reverse charge as the user fills it, with real keys: leaving the parties fills the clearing accounts and no
// amount; the amounts follow the purchase row as it is left, a VAT of 0 shows empty (in both halves, so that the
// self-invoice stays the purchase's), and the clearing lines the form never fills stay empty. The registration
// that follows balances, and the window is as a new one again.
TEST_F(FinestraAutofatturaProva, AReverseChargeFillsOnlyWhatItsAmountsSetAndShowsAVatOfZeroEmpty) {
    MCREVERSEXX finestra;
    BancoProva banco(finestra, servizi_);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    const char* importi[] = {"text6", "imponibile(1)", "importoiva(1)", "dare(0)", "avere(0)",
                             "dare(1)", "avere(1)",      "dare(2)",       "avere(2)"};
    auto lascia = [&](const char* campo, const char* testo) {
        banco.scrivi(campo, testo).tasto(campo, Qt::Key_Tab);
        EXPECT_NE(banco.fuoco(), banco.campo(campo)) << campo << " refused";
    };
    lascia("text1", "20012024");
    lascia("text5", "Bianchi srl");
    lascia("text5x", "Neri Luca");
    lascia("controp(1)", "Vendite merci");
    EXPECT_EQ(banco.testo("conto(0)"), "Neri Luca");
    EXPECT_EQ(banco.testo("conto(1)"), "Vendite merci");
    EXPECT_EQ(banco.testo("conto(2)"), "Bianchi srl");
    for (const char* campo : importi) EXPECT_EQ(banco.testo(campo), "") << campo;
    // A code left with no amount recomputes the total alone: no amount field changed, the clearing stays empty.
    lascia("codiva(1)", "22");
    EXPECT_EQ(banco.testo("text6"), "0,00");
    for (const char* campo : importi)
        if (QLatin1String(campo) != QLatin1String("text6")) {
            EXPECT_EQ(banco.testo(campo), "") << campo;
        }
    lascia("controp(0)", "Spese varie");

    struct Passo {
        const char* imponibile;
        const char* codice;
        const char* iva;     // importoiva(0) and importoiva(1)
        const char* totale;  // text6, avere(0)
        const char* imponibileVendita;  // imponibile(1), dare(1)
        const char* ivaGiroconto;       // dare(2)
        bool codiceIva;                 // the zero-rate code's description shown
    };
    for (const Passo& p : {Passo{"1000", "22", "220,00", "1.220,00", "1.000,00", "220,00", false},
                           Passo{"0,05", "4", "", "0,05", "0,05", "0,00", false},
                           Passo{"10,05", "10", "1,01", "11,06", "10,05", "1,01", false},
                           Passo{"1000", "N2", "", "1.000,00", "1.000,00", "0,00", true},
                           Passo{"1000", "22", "220,00", "1.220,00", "1.000,00", "220,00", false}}) {
        SCOPED_TRACE(std::string(p.imponibile) + " " + p.codice);
        banco.scrivi("imponibile(0)", p.imponibile).tasto("imponibile(0)", Qt::Key_Tab);
        EXPECT_EQ(banco.fuoco(), banco.campo("codiva(0)"));  // the VAT comes from the code, next
        EXPECT_EQ(banco.testo("imponibile(1)"), p.imponibileVendita);
        EXPECT_EQ(banco.testo("dare(1)"), p.imponibileVendita);
        servizi_.messaggi.clear();
        banco.scrivi("codiva(0)", p.codice).tasto("codiva(0)", Qt::Key_Tab);
        EXPECT_EQ(!servizi_.messaggi.empty() && servizi_.messaggi[0].titolo == "CODICE IVA", p.codiceIva);
        EXPECT_EQ(banco.testo("importoiva(0)"), p.iva);
        EXPECT_EQ(banco.testo("importoiva(1)"), p.iva);
        EXPECT_EQ(banco.testo("text6"), p.totale);
        EXPECT_EQ(banco.testo("avere(0)"), p.totale);
        EXPECT_EQ(banco.testo("dare(2)"), p.ivaGiroconto);
        for (const char* mai : {"dare(0)", "avere(1)", "avere(2)"}) EXPECT_EQ(banco.testo(mai), "") << mai;
    }
    // Leaving the parties again moves no amount.
    lascia("text5", "Bianchi srl");
    EXPECT_EQ(banco.testo("dare(2)"), "220,00");
    EXPECT_EQ(banco.testo("avere(1)"), "");

    servizi_.messaggi.clear();
    banco.scrivi("text2", "RC-1");
    lascia("text7", "4");
    lascia("text2x", "8");
    banco.premi("command1");
    ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    const auto linee = RigheGiornaleScritte();
    ASSERT_EQ(linee.size(), 9u);
    EXPECT_EQ(InCentesimi(linee[6].importoAvere), 122000);  // the transitory customer, credited with the total
    EXPECT_EQ(InCentesimi(linee[8].importoDare), 22000);    // the supplier, debited with the VAT
    EXPECT_TRUE(ContabilitaCoerente());
    for (const char* campo : importi) EXPECT_EQ(banco.testo(campo), "") << campo;
    for (const char* conto : {"conto(0)", "conto(1)", "conto(2)"}) EXPECT_EQ(banco.testo(conto), "") << conto;
}

// The gesture that must never save a date nobody typed, in both forms of the window: a whole date typed, Tab, a
// click in its middle, eight digits, Tab. The registration date and the self-invoice's keep their date when
// entered (the caret goes to the day), the document date starts again from the empty date of the year; each shows
// exactly the digits typed, and that is what the three registrations carry.
void DateDelGesto(FinestraAutofattura& finestra, ServiziProva& servizi) {
    const bool reverse = finestra.tipo().copiaRigaAcquisto;
    const QString n = QStringLiteral("(%1)").arg(finestra.tipo().righeAcquisto);
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.testo("text3x"), reverse ? "__/__/2024" : "__/__/____");
    // A click between "202" and "4" of the date the field shows, the focus being elsewhere.
    auto clicNelMezzo = [&](const char* nome) {
        auto* campo = banco.campo<QLineEdit>(nome);
        ASSERT_FALSE(campo->hasFocus()) << nome;
        const int prima = campo->cursorPosition();
        campo->setCursorPosition(9);
        const QPoint punto = campo->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        campo->setCursorPosition(prima);
        ClicDelMouse(campo, punto);
        EXPECT_TRUE(campo->hasFocus()) << nome;
    };
    auto gesto = [&](const char* nome, const char* primo, const char* secondo, const char* mostrato) {
        SCOPED_TRACE(nome);
        banco.scrivi(nome, primo).tasto(nome, Qt::Key_Tab);
        QCoreApplication::processEvents();
        clicNelMezzo(nome);
        banco.digita(nome, secondo).tasto(nome, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(banco.testo(nome), mostrato);
    };
    gesto("text1", "20012024", "16122024", "16/12/2024");
    EXPECT_EQ(banco.testo("text3x"), "16/12/2024");  // the registration date, proposed
    // Entered again, the registration date stays, wholly selected; the document date starts from the
    // empty date of the year.
    clicNelMezzo("text1");
    EXPECT_EQ(banco.testo("text1"), "16/12/2024");
    EXPECT_TRUE(ProntaPerUnaData(banco.campo<QLineEdit>("text1")));
    banco.scrivi("text3", "15012024").tasto("text3", Qt::Key_Tab);
    QCoreApplication::processEvents();
    clicNelMezzo("text3");
    EXPECT_EQ(banco.testo("text3"), "__/__/2024");
    banco.digita("text3", "10012024").tasto("text3", Qt::Key_Tab);
    EXPECT_EQ(banco.testo("text3"), "10/01/2024");
    gesto("text3x", "15122024", "14122024", "14/12/2024");
    ASSERT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();

    banco.scrivi("text2", "UE-3");
    banco.scrivi("text7", "6").esci("text7");
    banco.scrivi("text5", "Bianchi srl").esci("text5");
    banco.scrivi("controp(0)", "Spese varie").esci("controp(0)");
    banco.scrivi("imponibile(0)", "100").esci("imponibile(0)");
    banco.scrivi("codiva(0)", "22").esci("codiva(0)");
    banco.scrivi("text2x", "4").esci("text2x");
    banco.scrivi("text5x", "Neri Luca").esci("text5x");
    banco.scrivi("controp" + n, "Vendite merci").esci("controp" + n);
    banco.scrivi("codiva" + n, "22").esci("codiva" + n);
    banco.premi("command1");
    ASSERT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
    const auto linee = RigheGiornaleScritte();
    ASSERT_EQ(linee.size(), 9u);
    for (const RecMC& l : linee) EXPECT_EQ(l.dataRegistrazione, "20241216") << l.tipoOperazione.toStdString();
    EXPECT_EQ(linee[0].dataDocumento, "20240110");  // the purchase
    EXPECT_EQ(linee[3].dataDocumento, "20241214");  // the self-invoice
    EXPECT_EQ(linee[6].dataDocumento, "20240110");  // the clearing entry, on the purchase document
    // The next invoice starts from the dates that stay.
    EXPECT_EQ(banco.testo("text1"), "16/12/2024");
    EXPECT_EQ(banco.testo("text3x"), "14/12/2024");
}

TEST_F(FinestraAutofatturaProva, AReverseChargeDateTypedAfterAClickInItsMiddleIsTheDateSaved) {
    MCREVERSEXX finestra;
    DateDelGesto(finestra, servizi_);
}

TEST_F(FinestraAutofatturaProva, AnIntraEuDateTypedAfterAClickInItsMiddleIsTheDateSaved) {
    MCINTRAXX finestra;
    DateDelGesto(finestra, servizi_);
}

// The registers take a digit from 1 to 9, the protocol and the number any digit; a letter or another printable key
// is dropped with a beep, the field as it was.
TEST_F(FinestraAutofatturaProva, TheDigitFieldsDropAnyOtherKeyWithABeep) {
    MCINTRAXX finestra;
    BancoProva banco(finestra, servizi_);
    struct Caso {
        const char* campo;
        const char* tasto;
        bool preso;
    };
    const Caso casi[] = {
        {"Text8", "a", false}, {"Text8", "0", false}, {"Text8", "3", true},  {"Text7x", "-", false},
        {"Text7x", "0", false}, {"Text7x", "4", true}, {"text7", "a", false}, {"text7", "0", true},
        {"text2x", " ", false}, {"text2x", "0", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.tasto);
        auto* campo = banco.campo<QLineEdit>(QLatin1String(c.campo));
        campo->clear();
        const int beep = servizi_.beep_;
        banco.digita(QLatin1String(c.campo), QLatin1String(c.tasto));
        EXPECT_EQ(campo->text(), c.preso ? QLatin1String(c.tasto) : QLatin1String(""));
        EXPECT_EQ(servizi_.beep_ - beep, c.preso ? 0 : 1);
    }
}

}  // namespace
