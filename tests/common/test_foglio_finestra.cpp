// The spreadsheet window: what it shows at load, typing into cells, the closing question, the toolbar, the
// border buttons, F5, the dialogs of its menu, opening and saving files, the outside program, and the report
// fill through the window. Never shown modally here.
#include "valori_prova.h"
#include "common/foglio/riempimento.h"
#include "common/foglio/xlsx.h"
#include "common/report/documento_report.h"
#include "common/ui/disegno_report.h"
#include "spreadsheet/ui/foglio.h"
#include "spreadsheet/ui/foglio2.h"
#include "spreadsheet/ui/foglio_vista.h"
#include "spreadsheet/ui/fogliod1.h"
#include "spreadsheet/ui/fogliod2.h"
#include "spreadsheet/ui/fogliod3.h"

#include "cartella_prova.h"
#include "servizi_prova.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPointer>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace plimo {
namespace {

// Gives each test its own folder, recorded services and an account search answered from
// sceltaConto_. The spreadsheet window is a single shared instance, so TearDown removes it and a
// test begins with none left by the one before.
class FinestraFoglioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The workbooks handed to the outside program are written in Temp under the test folder,
        // so the folder must exist beforehand.
        ASSERT_TRUE(QDir(cartella_.percorso()).mkpath("Temp"));
        // The dialogs then return at once instead of waiting for the user, and the test can find
        // them open, fill them in and press their buttons.
        Foglio::impostaDialoghiSenzaAttesa(true);
        Foglio::impostaRicercaConto([this](QWidget*, const QString& testo, QString& scelto) {
            // The text passed to the search is kept for checking. An empty sceltaConto_ stands for
            // a cancelled search; otherwise its value is the account chosen.
            cercati_ << testo;
            if (sceltaConto_.isEmpty()) return false;  // Esc
            scelto = sceltaConto_;
            return true;
        });
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so this also serves tests that have closed their
        // window. The deferred deletions are then run at once, so that no closed window or dialog
        // lives on into the next test.
        delete Foglio::istanza();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ImpostaFinestraFoglio(nullptr);
        Foglio::impostaDialoghiSenzaAttesa(false);
    }

    Foglio* finestra() {
        Foglio* f = Foglio::carica();
        // Lets the events posted while loading run, so that the tests look at a window that has
        // settled.
        QCoreApplication::processEvents();
        return f;
    }
    // Types `testo` into the active cell as the user does, and confirms it with Enter.
    static void digita(Foglio* f, const QString& testo) {
        TabellaFoglio* t = f->tabella();
        // The key code is 0 because only the character matters: the table opens its editor on the
        // first character typed.
        QKeyEvent primo(QEvent::KeyPress, 0, Qt::NoModifier, testo.left(1));
        QCoreApplication::sendEvent(t, &primo);
        QLineEdit* editor = t->viewport()->findChild<QLineEdit*>();
        // In a helper this ASSERT ends only digita, not the calling test, which goes on with its
        // later checks.
        ASSERT_NE(editor, nullptr);
        // Replaces the first character, already in the editor, with the whole text.
        editor->setText(testo);
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &invio);
        QCoreApplication::processEvents();
        // An editor waiting for its deletion is still a child of the viewport, and the findChild
        // of the next call could return it instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class D>
    static D* aperto(Foglio* f) {
        // Gives the first child dialog of type D, or null when there is none. A closed dialog
        // still counts until its deferred deletion has run, so the tests flush those deletions
        // before opening another of the same type.
        QCoreApplication::processEvents();
        return f->findChild<D*>();
    }

    prova::CartellaProva cartella_;
    prova::ServiziProva servizi_;
    QStringList cercati_;
    QString sceltaConto_;
};

TEST_F(FinestraFoglioTest, LoadsWithAnEmptySheetFoglio1) {
    Foglio* f = finestra();
    EXPECT_EQ(f->windowTitle(), "Foglio elettronico");
    auto* combo = f->findChild<QComboBox*>("Combo1");
    ASSERT_EQ(combo->count(), 11);
    EXPECT_EQ(combo->currentText(), "100");
    EXPECT_EQ(f->findChild<QLineEdit*>("TEXT1")->text(), "Foglio1");
    EXPECT_EQ(f->F1Book1().titolo(), "Foglio1");
    EXPECT_EQ(f->F1Book1().nomeFoglio(), "Foglio1");
    EXPECT_EQ(f->F1Book1().caratterePredefinito().nome, "arial");
    EXPECT_EQ(f->F1Book1().caratterePredefinito().dimensione, 10);
    EXPECT_TRUE(f->findChild<QWidget*>("Frame1")->isHidden());
    EXPECT_EQ(f->grigliaAttiva(), 1);
    EXPECT_EQ(f->bordiVisibili(), 0);
    EXPECT_EQ(f->foglioModificato(), 0);
    EXPECT_EQ(Foglio::carica(), f);  // at most once

    // Zoom items apply their value; the grid button turns the grid on screen and in print off and on.
    combo->setCurrentText("300");
    EXPECT_EQ(f->F1Book1().zoom(), 300);
    f->findChild<QAction*>("p16")->trigger();
    EXPECT_EQ(f->grigliaAttiva(), 0);
    EXPECT_FALSE(f->F1Book1().grigliaVisibile());
    EXPECT_FALSE(f->F1Book1().grigliaStampata());
    f->findChild<QAction*>("p17")->trigger();
    EXPECT_FALSE(f->findChild<QWidget*>("Frame1")->isHidden());
    EXPECT_EQ(f->foglioModificato(), 0);
}

TEST_F(FinestraFoglioTest, TypedCellsAreComputedAndMarkTheSheetChanged) {
    Foglio* f = finestra();
    FoglioDati& d = f->F1Book1();
    d.impostaCellaAttiva(1, 1);
    // Input follows the Italian notation, with the dot for thousands and the comma for decimals:
    // "1.000,5" is 1000.5, and twice that gives the 2001 expected below.
    digita(f, "1.000,5");
    EXPECT_EQ(d.rigaAttiva(), 2);  // Enter moves down
    // Goes into A2, where the Enter of the previous entry left the active cell. The function name
    // is accepted in mixed case.
    digita(f, "=Sum(A1:A1)*2");
    EXPECT_EQ(d.valore(2, 1), ValoreCella::diNumero(2001));
    EXPECT_EQ(f->foglioModificato(), 1);
    // The missing parenthesis makes the entry invalid: one message quotes it as typed, and A3
    // stays empty.
    digita(f, "=SUM(A1");
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, "La formula =SUM(A1 non è valida.");
    EXPECT_EQ(d.testo(3, 1), "");
    d.impostaCellaAttiva(1, 1);
    // Changing A1 recomputes the formula in A2 by itself: 4 * 2 = 8.
    digita(f, "4");
    EXPECT_EQ(d.valore(2, 1), ValoreCella::diNumero(8));
}

TEST_F(FinestraFoglioTest, ClosingAsksOnlyForAChangedSheet) {
    Foglio* f = finestra();
    // A new name set this way does not count as a change, so the window closes without a question.
    f->findChild<QLineEdit*>("TEXT1")->setText("Prova");
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(servizi_.messaggi.empty());
    EXPECT_EQ(Foglio::istanza(), nullptr);

    f = finestra();
    EXPECT_EQ(f->F1Book1().testo(1, 1), "");  // a new window, a new sheet
    f->F1Book1().impostaCellaAttiva(1, 1);
    digita(f, "x");
    // 7 is the answer No and 6 is Yes. On No, close() returns false and the same window stays the
    // current instance.
    servizi_.risposte = {7};
    EXPECT_FALSE(f->close());
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, "Uscire senza registrare il foglio Foglio1");
    EXPECT_EQ(servizi_.messaggi[0].tipo, 308);
    EXPECT_EQ(Foglio::istanza(), f);
    servizi_.risposte = {6};
    EXPECT_TRUE(f->close());
}

TEST_F(FinestraFoglioTest, AClosedWindowIsNeverLoadedAgain) {
    // A loader that, like the main window's, keeps the window it made until it is destroyed.
    QPointer<Foglio> caricata;
    // The loader holds a reference to the local caricata, so it must be taken away again before
    // the test ends.
    Foglio::impostaCaricatore([&caricata] {
        if (!caricata) {
            caricata = new Foglio;
            // Deletion on close is deferred in Qt: right after close() the old object still exists
            // and caricata still points to it.
            caricata->setAttribute(Qt::WA_DeleteOnClose);
            caricata->show();
        }
        return caricata.data();
    });
    Foglio::carica()->F1Book1().impostaTesto(1, 1, "vecchio");
    ASSERT_TRUE(Foglio::istanza()->close());
    // No events run between the close and this call, so the loader still has the closed window at
    // hand. carica must nevertheless give a new one with an empty sheet.
    Foglio* nuova = Foglio::carica();
    EXPECT_EQ(nuova->F1Book1().testo(1, 1), "");
    EXPECT_EQ(Foglio::istanza(), nuova);
    Foglio::impostaCaricatore(nullptr);
}

TEST_F(FinestraFoglioTest, NuovoAndExcelButtons) {
    Foglio* f = finestra();
    FoglioDati& d = f->F1Book1();
    sessione().param.r.programmaFoglio = "/opt/foglio/bin/calc";
    // Writing straight into the sheet data does not set the changed flag; typing or segnaModifica
    // does. That is why the first p1 clears the sheet without asking.
    d.impostaTesto(1, 1, "report");  // written by a report: no change of the user's
    f->eseguiPulsante("p1");
    EXPECT_TRUE(servizi_.messaggi.empty());
    EXPECT_EQ(d.testo(1, 1), "");
    // After p1 the window's name is empty while the sheet itself is called Foglio1. The question
    // further down therefore ends with a blank where the name would stand.
    EXPECT_EQ(f->nomeFoglio(), "");
    EXPECT_EQ(d.nomeFoglio(), "Foglio1");

    f->segnaModifica();
    d.impostaTesto(1, 1, "mio");
    // No keeps the contents; the Yes that follows clears them and resets the changed flag.
    servizi_.risposte = {7};
    f->eseguiPulsante("p1");
    EXPECT_EQ(servizi_.messaggi.back().testo, "Cancellare il foglio ");
    EXPECT_EQ(servizi_.messaggi.back().tipo, 292);
    EXPECT_EQ(d.testo(1, 1), "mio");
    servizi_.risposte = {6};
    f->eseguiPulsante("p1");
    EXPECT_EQ(d.testo(1, 1), "");
    EXPECT_EQ(f->foglioModificato(), 0);

    // The empty name gives a file named by its extension alone, in Temp.
    f->eseguiPulsante("p19");
    const QString temp = QDir(cartella_.percorso()).filePath("Temp");
    ASSERT_EQ(servizi_.programmiAvviati.size(), 1u);
    EXPECT_EQ(servizi_.programmiAvviati[0].first, "/opt/foglio/bin/calc");
    EXPECT_EQ(servizi_.programmiAvviati[0].second, QStringList{QDir::toNativeSeparators(QDir(temp).filePath(".xlsx"))});

    auto* nome = f->findChild<QLineEdit*>("TEXT1");
    nome->setText("  Bilancio di verifica ");
    // setText does not emit editingFinished, so the signal is sent by hand to make the window take
    // over the new name.
    emit nome->editingFinished();
    EXPECT_EQ(d.titolo(), "  Bilancio di verifica ");
    f->eseguiPulsante("p19");
    // The title keeps its outer blanks, but the file name is trimmed and its inner blanks become
    // underscores.
    EXPECT_TRUE(QFile::exists(QDir(temp).filePath("Bilancio_di_verifica.xlsx")));
    EXPECT_EQ(Foglio::istanza(), f);  // the window stays open

    // From here the service reports that the program did not start, and the window must tell the
    // user.
    servizi_.avvioRiesce = false;
    f->eseguiPulsante("p19");
    EXPECT_TRUE(servizi_.messaggi.back().testo.startsWith("Impossibile avviare il programma del foglio elettronico"));
}

TEST_F(FinestraFoglioTest, BorderButtonsAndF5) {
    Foglio* f = finestra();
    FoglioDati& d = f->F1Book1();
    // The selection covers rows 2 to 3 and columns 2 to 3; the borders, alignments and sorting
    // below work on it.
    d.selezionaIntervallo(2, 2, 3, 3);
    f->eseguiBordo(1);
    // The second button adds to the first instead of replacing it: the cell ends with left style 1
    // and top style 6, and its other two sides stay at 0. Button 0 then brings the cell back to
    // the default style.
    f->eseguiBordo(9);
    StileCella s = d.stile(2, 2);
    EXPECT_EQ(s.sinistra.stile, 1);
    EXPECT_EQ(s.sopra.stile, 6);
    EXPECT_EQ(s.destra.stile, 0);
    EXPECT_EQ(s.sotto.stile, 0);
    f->eseguiBordo(0);
    EXPECT_TRUE(d.stile(2, 2).predefinito());
    EXPECT_EQ(f->foglioModificato(), 1);

    const std::pair<const char*, int> allineamenti[] = {{"p12", 2}, {"p13", 3}, {"p14", 4}, {"p15", 7}};
    // Each button sets its own horizontal code, while the vertical one is 2 after all four.
    for (const auto& [chiave, codice] : allineamenti) {
        f->findChild<QAction*>(chiave)->trigger();
        EXPECT_EQ(d.stile(3, 3).orizzontale, codice) << chiave;
        EXPECT_EQ(d.stile(3, 3).verticale, 2) << chiave;
    }
    // The sort buttons sort the selection on its first column.
    d.impostaNumero(2, 2, 5);
    // Row 2 holds 5 and "cinque", row 3 holds 1. Sorting upwards with p8 puts the 1 first, so
    // "cinque" moves to row 3 along with its number; p9 sorts downwards and brings it back to row
    // 2.
    d.impostaNumero(3, 2, 1);
    d.impostaTesto(2, 3, "cinque");
    f->findChild<QAction*>("p8")->trigger();
    EXPECT_EQ(d.testo(3, 3), "cinque");
    f->findChild<QAction*>("p9")->trigger();
    EXPECT_EQ(d.testo(2, 3), "cinque");

    // F5: the cell's text goes to the search; Esc leaves the cell as it was, and the cell below is active.
    d.impostaTesto(4, 1, "Cas");
    d.impostaCellaAttiva(4, 1);
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(f->tabella(), &f5);
    EXPECT_EQ(cercati_, QStringList{"Cas"});
    EXPECT_EQ(d.testo(4, 1), "Cas");
    EXPECT_EQ(d.rigaAttiva(), 5);
    sceltaConto_ = "Cassa contanti";
    // The cancelled search has moved the active cell to row 5, so row 4 must be made active again
    // before the second F5.
    d.impostaCellaAttiva(4, 1);
    QCoreApplication::sendEvent(f->tabella(), &f5);
    EXPECT_EQ(d.testo(4, 1), "Cassa contanti");
}

TEST_F(FinestraFoglioTest, SizeAndNumberFormatDialogs) {
    Foglio* f = finestra();
    FoglioDati& d = f->F1Book1();
    // Row 2 alone gets its own height. The dialog opens with 400, the height of the first selected
    // row, although rows 3 and 4 differ.
    d.impostaAltezzaRighe(2, 2, 400);
    d.selezionaIntervallo(2, 2, 4, 3);
    ASSERT_TRUE(EseguiVoceMenuFoglio("pop3i"));
    auto* altezza = aperto<fogliod1>(f);
    ASSERT_NE(altezza, nullptr);
    EXPECT_EQ(altezza->windowTitle(), "Altezza riga");
    EXPECT_EQ(altezza->text1()->text(), "400");
    // A height above the maximum is not refused but lowered: 40000 becomes 32000, both in the text
    // box and in the rows.
    altezza->text1()->setText("40000");
    altezza->command1()->click();
    EXPECT_EQ(altezza->text1()->text(), "32000");
    // The one value goes to all three selected rows; row 5, just outside, keeps the default.
    for (int r = 2; r <= 4; ++r) EXPECT_EQ(d.altezzaRiga(r), 32000);
    EXPECT_EQ(d.altezzaRiga(5), AltezzaRigaPredefinita);
    EXPECT_EQ(f->foglioModificato(), 1);
    // The width dialog is of the same type fogliod1, so the height dialog must be gone before
    // aperto looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    f->larghezzaColonna();
    auto* larghezza = aperto<fogliod1>(f);
    EXPECT_EQ(larghezza->windowTitle(), "Larghezza colonna");
    EXPECT_EQ(larghezza->text1()->text(), QString::number(LarghezzaColonnaPredefinita));
    larghezza->text1()->setText("5000");
    larghezza->command2()->click();  // Annulla
    // The 5000 typed in the box is dropped by the cancel button and the column keeps its default
    // width.
    EXPECT_EQ(d.larghezzaColonna(2), LarghezzaColonnaPredefinita);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    d.impostaNumero(2, 2, 1234.5);
    f->formatoNumero();
    auto* formato = aperto<fogliod2>(f);
    ASSERT_EQ(formato->LIst1()->count(), 8);
    EXPECT_EQ(formato->Text1()->text(), "general");
    // The click on the last of the eight formats is simulated by its signal, and the list copies
    // the format into the text box.
    emit formato->LIst1()->itemClicked(formato->LIst1()->item(7));
    // The format is shown in Italian notation, with grouped thousands and two decimals, so 1234.5
    // appears as 1.234,50.
    EXPECT_EQ(formato->Text1()->text(), "#.##0,00");
    formato->command1()->click();
    EXPECT_EQ(d.testoMostrato(2, 2), "1.234,50");
}

TEST_F(FinestraFoglioTest, SortDialogAndPrintSettings) {
    Foglio* f = finestra();
    FoglioDati& d = f->F1Book1();
    const double valori[] = {3, 9, 1, 7};
    // Column 3 numbers the rows 0 to 3 and column 4 holds 3, 9, 1, 7, so after the sort column 3
    // tells which row each value came from.
    for (int r = 0; r < 4; ++r) {
        d.impostaNumero(r + 2, 3, r);
        d.impostaNumero(r + 2, 4, valori[r]);
    }
    d.selezionaIntervallo(2, 3, 5, 5);
    f->ordinamento();
    auto* ordina = aperto<fogliod3>(f);
    QStringList chiavi;
    for (int i = 0; i < ordina->combo1()->count(); ++i) chiavi << ordina->combo1()->itemText(i);
    // The keys are the sheet's own row or column numbers, not positions within the selection.
    // Option2 lists rows 2 to 5, four entries, and Option1 lists columns 3 to 5, three entries.
    EXPECT_EQ(chiavi, QStringList({"1", "2", "3", "4", "5"}));
    ordina->Option2()->click();
    EXPECT_EQ(ordina->combo1()->itemText(0), "2");
    EXPECT_EQ(ordina->combo1()->count(), 4);
    ordina->Option1()->click();
    EXPECT_EQ(ordina->combo1()->itemText(0), "3");
    EXPECT_EQ(ordina->combo1()->count(), 3);
    // Sorting downwards on column 4 gives 9, 7, 3, 1. The 9 reaches row 2 with its companion 1 in
    // column 3, and the 1 ends in row 5.
    ordina->combo1()->setCurrentText("4");
    ordina->Option4()->click();
    ordina->command1()->click();
    EXPECT_EQ(d.valore(2, 4), ValoreCella::diNumero(9));
    EXPECT_EQ(d.valore(2, 3), ValoreCella::diNumero(1));
    EXPECT_EQ(d.valore(5, 4), ValoreCella::diNumero(1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A key outside the selection closes the dialog and leaves the sheet.
    f->ordinamento();
    ordina = aperto<fogliod3>(f);
    ordina->combo1()->setCurrentText("12");
    ordina->command1()->click();
    EXPECT_EQ(d.valore(2, 4), ValoreCella::diNumero(9));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    f->impostazioniStampa();
    auto* stampa = aperto<FOGLIO2>(f);
    // The dialog opens with the sheet's current settings: portrait, with the grid printed.
    EXPECT_TRUE(stampa->Option8()->isChecked());
    EXPECT_TRUE(stampa->Check1()->isChecked());
    stampa->text1()->setText("Intestazione & C.");
    stampa->text2()->setText("piede");
    stampa->Option7()->setChecked(true);
    stampa->Check1()->setChecked(false);
    stampa->command1()->click();
    EXPECT_EQ(d.intestazione(), "Intestazione & C.");
    EXPECT_EQ(d.piePagina(), "piede");
    EXPECT_TRUE(d.orizzontale());
    EXPECT_FALSE(d.grigliaStampata());
    EXPECT_TRUE(d.grigliaVisibile());  // the grid on screen stays
    EXPECT_EQ(f->grigliaAttiva(), 1);
}

TEST_F(FinestraFoglioTest, OpenSaveAndClipboard) {
    Foglio* f = finestra();
    FoglioDati& d = f->F1Book1();
    // A workbook with another name, a formula and a zoom of 200, to see which of these the window
    // takes over on opening.
    FoglioDati altro;
    altro.impostaNomeFoglio("Conti");
    altro.impostaNumero(1, 1, 5);
    altro.impostaFormula(2, 1, "A1*2");
    altro.impostaZoom(200);
    ASSERT_TRUE(ScriviCartellaXlsx(altro, cartella_.file("conti.xlsx")));
    QFile danneggiato(cartella_.file("rotto.xlsx"));
    ASSERT_TRUE(danneggiato.open(QIODevice::WriteOnly));
    // The file begins with the signature of a zip package, as a real .xlsx does, but nothing
    // usable follows, so opening it must fail.
    danneggiato.write("PK\x03\x04 rotto");
    danneggiato.close();

    d.impostaTesto(1, 1, "mio");
    servizi_.fileScelti = {cartella_.file("rotto.xlsx")};
    f->eseguiPulsante("p2");
    // A failed open gives one warning and leaves the sheet on screen as it was.
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].tipo, 48);
    EXPECT_EQ(d.testo(1, 1), "mio");

    servizi_.fileScelti = {cartella_.file("conti.xlsx")};
    f->eseguiPulsante("p2");
    // The formula came through with the file and is computed: 5 * 2 = 10.
    EXPECT_EQ(d.valore(2, 1), ValoreCella::diNumero(10));
    EXPECT_EQ(f->nomeFoglio(), "Conti");
    EXPECT_EQ(d.titolo(), "Conti");
    EXPECT_EQ(d.zoom(), 100);  // the window's own look

    // Copy and paste inside the sheet keep formulas; a text from elsewhere is pasted as typed.
    d.selezionaIntervallo(1, 1, 2, 1);
    f->copia();
    // For other programs the clipboard holds the results as text, one line for each row, not the
    // formulas.
    EXPECT_EQ(QApplication::clipboard()->text(), "5\n10");
    // Pasting from column 1 into column 3 shifts relative references by two columns, so A1*2
    // becomes C1*2.
    d.selezionaIntervallo(1, 3, 1, 3);
    f->incolla();
    EXPECT_EQ(d.formula(2, 3), "C1*2");
    // In text from elsewhere a tab separates cells and a leading equals sign starts a formula,
    // taken as written without shifting: with A1 at 5, B5 gives 6.
    QApplication::clipboard()->setText("7\t=A1+1");
    d.selezionaIntervallo(5, 1, 5, 1);
    f->incolla();
    EXPECT_EQ(d.valore(5, 2), ValoreCella::diNumero(6));

    // Saving: ".xlsx" is added; an existing file is replaced only on Yes.
    const QString salvato = cartella_.file("copia");
    servizi_.fileScelti = {salvato};
    f->eseguiPulsante("p3");
    ASSERT_TRUE(QFile::exists(salvato + ".xlsx"));
    // Changes the sheet after the first save, so the file would show 99 if it were replaced in
    // spite of the No. It must still read 5.
    d.impostaNumero(1, 1, 99);
    servizi_.fileScelti = {salvato + ".xlsx"};
    servizi_.risposte = {7};
    f->eseguiPulsante("p3");
    EXPECT_EQ(servizi_.messaggi.back().tipo, 292);
    FoglioDati letto;
    ASSERT_TRUE(LeggiCartellaXlsx(salvato + ".xlsx", letto));
    EXPECT_EQ(letto.valore(1, 1), ValoreCella::diNumero(5));
    // The folder manca was never created; the save must report that instead of failing silently.
    servizi_.fileScelti = {cartella_.file("manca/copia.xlsx")};
    f->eseguiPulsante("p3");
    EXPECT_TRUE(servizi_.messaggi.back().testo.contains("non esiste")) << servizi_.messaggi.back().testo.toStdString();
}

TEST_F(FinestraFoglioTest, ReportFillThroughTheWindow) {
    InstallaFoglio();
    // The filler writes a text in A2 and moves the selection to A3. Finding A2 empty and the old
    // selection in place therefore shows that it did not run on the user's sheet.
    auto scrivi = [](FoglioDati& f) {
        f.impostaTesto(2, 1, "Totale");
        f.selezionaIntervallo(3, 1, 3, 1);
    };
    // A changed sheet on screen that the user keeps: the report stops, writes nothing over it and says so.
    Foglio* f = finestra();
    f->F1Book1().impostaTesto(1, 1, "mio");
    f->F1Book1().selezionaIntervallo(4, 4, 5, 5);
    f->segnaModifica();
    // The No refuses the closing of the changed sheet. RiempiFoglioReport then returns false,
    // after a second message saying that the data were not loaded.
    servizi_.risposte = {7};
    EXPECT_FALSE(RiempiFoglioReport(scrivi));
    ASSERT_EQ(servizi_.messaggi.size(), 2u);
    EXPECT_EQ(servizi_.messaggi[0].testo, "Uscire senza registrare il foglio Foglio1");
    EXPECT_EQ(servizi_.messaggi[1].testo, "Il foglio elettronico modificato è rimasto aperto: i dati non sono "
                                          "stati caricati. Registrare o chiudere il foglio e ripetere l'operazione.");
    EXPECT_EQ(servizi_.messaggi[1].tipo, 64);
    EXPECT_EQ(Foglio::istanza(), f);
    EXPECT_EQ(f->F1Book1().testo(1, 1), "mio");
    EXPECT_EQ(f->F1Book1().testo(2, 1), "");
    EXPECT_EQ(f->F1Book1().selezione(), (Intervallo{4, 4, 5, 5}));
    EXPECT_TRUE(f->foglioModificato() != 0);

    // The outside program: the window is closed (Yes to its question) and a new one filled hidden, then
    // written and closed.
    sessione().param.r.usaFoglioEsterno = 1;
    sessione().param.r.programmaFoglio = "/opt/foglio/bin/calc";
    // One Yes is enough: it closes the user's changed window, and the new one raises no question
    // because a report's data do not count as a change.
    servizi_.risposte = {6};
    RiempiFoglioReport(scrivi);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Foglio::istanza(), nullptr);
    ASSERT_EQ(servizi_.programmiAvviati.size(), 1u);
    FoglioDati letto;
    ASSERT_TRUE(LeggiCartellaXlsx(QDir(cartella_.percorso()).filePath("Temp/Foglio1.xlsx"), letto));
    EXPECT_EQ(letto.testo(2, 1), "Totale");
    // A1 is empty in the file, so the text "mio" of the closed sheet did not slip into the new
    // one.
    EXPECT_EQ(letto.testo(1, 1), "");

    // The program cannot start: the filled window is shown instead.
    servizi_.avvioRiesce = false;
    RiempiFoglioReport(scrivi);
    ASSERT_NE(Foglio::istanza(), nullptr);
    EXPECT_TRUE(Foglio::istanza()->isVisible());
    EXPECT_EQ(Foglio::istanza()->F1Book1().testo(2, 1), "Totale");
    // The window shown in place of the program holds report data alone, so closing it would not
    // ask anything.
    EXPECT_EQ(Foglio::istanza()->foglioModificato(), 0);
}

// Printers for the test: each print is kept.
class StampantiFoglio : public Stampanti {
public:
    StampantiFoglio() { impostaStampanti(this); }
    ~StampantiFoglio() override { impostaStampanti(nullptr); }
    QString predefinita() override { return QStringLiteral("Ufficio"); }
    // Keeps the printer's name and the pages of the document, then reports success without
    // printing.
    bool stampa(const DocumentoReport& doc, const QString& stampante, QString&, const Avanzamento&) override {
        stampe.emplace_back(stampante, doc.pagine());
        return true;
    }
    std::vector<std::pair<QString, QList<PaginaReport>>> stampe;
};

// The rich texts of a page, in drawing order.
QStringList TestiRicchi(const PaginaReport& p) {
    // The tests read the position in this list: the header comes first, then the table, then the
    // footer.
    QStringList t;
    for (const ElementoReport& e : p.elementi)
        if (e.tipo == ElementoReport::Tipo::TestoRicco) t << e.testo;
    return t;
}

TEST_F(FinestraFoglioTest, PrintsPagesDownThenAcrossWithHeaderAndFooter) {
    StampantiFoglio stampanti;
    Foglio* f = finestra();
    FoglioDati& d = f->F1Book1();

    // A printer is chosen, so the message comes from the sheet being empty and not from a
    // cancelled choice.
    servizi_.stampantiScelte = {"Ufficio"};
    f->eseguiPulsante("p4");
    EXPECT_EQ(servizi_.messaggi.back().testo, "Il foglio non contiene dati da stampare.");
    EXPECT_TRUE(stampanti.stampe.empty());
    // Removes a printer that may still be queued, so that the next p4 finds no choice made.
    servizi_.stampantiScelte.clear();

    // 150 rows do not fit on one page. The numbers run from 1.5, printed as "1,5" in row 1, and
    // the third column contains characters that must be escaped in rich text.
    for (int r = 1; r <= 150; ++r) {
        d.impostaTesto(r, 1, QStringLiteral("Riga %1").arg(r));
        d.impostaNumero(r, 2, r * 1.5);
        d.impostaTesto(r, 3, QStringLiteral("Larga %1 & <b>").arg(r));
    }
    d.impostaLarghezzaColonne(3, 3, 30000);  // wider than a page: the third column prints on pages of its own
    d.impostaIntestazione("Bilancio & soci");
    d.impostaPiePagina("Fine");
    f->eseguiPulsante("p4");  // no printer chosen: nothing printed
    EXPECT_TRUE(stampanti.stampe.empty());
    servizi_.stampantiScelte = {"Ufficio"};
    f->eseguiPulsante("p4");
    ASSERT_EQ(stampanti.stampe.size(), 1u);
    const QList<PaginaReport>& pagine = stampanti.stampe[0].second;
    ASSERT_GE(pagine.size(), 4);
    // The sheet splits into two bands of columns with the same number of pages each, so the total
    // is even.
    ASSERT_EQ(pagine.size() % 2, 0);
    // Pages before this index show columns 1 and 2 from the first row to the last; from it on,
    // column 3 starts again at row 1.
    const int perFascia = int(pagine.size()) / 2;
    for (const PaginaReport& p : pagine) {
        const QStringList t = TestiRicchi(p);
        ASSERT_EQ(t.size(), 3);  // header, one whole table, footer
        // The ampersand is escaped, because the header is placed in rich text, where it would
        // otherwise start an entity.
        EXPECT_TRUE(t[0].contains("Bilancio &amp; soci"));
        EXPECT_TRUE(t[2].contains("Fine"));
        EXPECT_TRUE(t[1].contains("border=\"1\""));
        for (const ElementoReport& e : p.elementi)
            if (e.tipo == ElementoReport::Tipo::TestoRicco) {
                EXPECT_EQ(e.scostamento, 0);  // no block split across pages
                // Each block must end at least 10 above the bottom edge of the page; the 0.01
                // absorbs rounding in the layout.
                EXPECT_LE(e.y + e.altezza, p.altezza - 10 + 0.01);
            }
        EXPECT_EQ(p.larghezza, kLarghezzaA4);
    }
    EXPECT_TRUE(TestiRicchi(pagine[0])[1].contains(">Riga 1<"));
    EXPECT_TRUE(TestiRicchi(pagine[0])[1].contains(">1,5<"));
    EXPECT_FALSE(TestiRicchi(pagine[0])[1].contains("Larga"));
    // The last page of the first band reaches the final row, so no rows are lost at the page
    // breaks.
    EXPECT_TRUE(TestiRicchi(pagine[perFascia - 1])[1].contains(">Riga 150<"));
    EXPECT_TRUE(TestiRicchi(pagine[perFascia])[1].contains(">Larga 1 &amp; &lt;b&gt;<"));
    EXPECT_FALSE(TestiRicchi(pagine[perFascia])[1].contains("Riga 1"));

    // Landscape, without the printed grid.
    d.impostaOrizzontale(true);
    d.impostaGrigliaStampata(false);
    servizi_.stampantiScelte = {"Ufficio"};
    f->eseguiPulsante("p4");
    ASSERT_EQ(stampanti.stampe.size(), 2u);
    // Landscape swaps the sides of the sheet: the page is now as wide as an A4 page is high.
    EXPECT_EQ(stampanti.stampe[1].second[0].larghezza, kAltezzaA4);
    EXPECT_TRUE(TestiRicchi(stampanti.stampe[1].second[0])[1].contains("border=\"0\""));
}

}  // namespace
}  // namespace plimo
