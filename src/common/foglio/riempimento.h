// How a report window fills the spreadsheet: it hands its writing to RiempiFoglioReport, which runs the steps
// every report follows around it (a visible spreadsheet window closed first, with its closing question, so
// that the report starts on a fresh sheet, and the report stopped, with a word, when the user keeps a changed
// sheet; busy pointer; the window hidden while it fills when the parameters send spreadsheets to the outside
// program; cell (1, 1) made active at the end; the sheet then handed to the outside program, or left on screen).
#pragma once

#include <QString>

#include <functional>

namespace plimo {

class FoglioDati;

// What the fill needs of the spreadsheet window. The window binds itself; without it (no screen, tests of the
// logic) a sheet without a window stands in.
class FinestraFoglio {
public:
    virtual ~FinestraFoglio() = default;
    virtual bool visibile() const = 0;
    // Closes the window; the closing question applies. False when the user kept it open.
    virtual bool chiudi() = 0;
    // The window's sheet, loading the window (with an empty sheet "Foglio1") when it is not loaded.
    virtual FoglioDati& foglio() = 0;
    // NascondiFoglio: loads the window when needed, minimised and hidden.
    virtual void nascondi() = 0;
    // ApriFoglioEsterno: writes the sheet to the export file and opens it in the outside program, then closes
    // the window; when that fails the window is shown instead.
    virtual void apriEsterno() = 0;
};

void ImpostaFinestraFoglio(FinestraFoglio* finestra);  // not owned; nullptr: the sheet without a window
FinestraFoglio& finestraFoglio();

// True when the parameters in force send the reports' sheets to the outside program.
bool UsaFoglioEsterno();

// The contract around `scrivi`, which writes the report's cells. False, with nothing written, when the user
// keeps a changed sheet on screen at its closing question: the report never writes over the user's cells, and
// tells so (FoglioTenutoNonCaricato) rather than end as if it had loaded them.
bool RiempiFoglioReport(const std::function<void(FoglioDati&)>& scrivi);
// What the user is told then.
QString FoglioTenutoNonCaricato();

}  // namespace plimo
