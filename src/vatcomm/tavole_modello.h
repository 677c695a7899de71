// Where the print of a VAT communication file puts every value on the pages of the official model: the
// placement tables of the section pages, of the frontispiece and of the totals page, as data. Positions are
// whole millimetres from the top-left corner of the paper.
#pragma once

#include <QStringView>

#include <vector>

namespace plimo {

// How a value of a section page is printed.
enum class ModoCampo {
    Codice,           // spread over the 16 boxes of a tax code (a VAT number fills the first 11)
    Data,             // ddmmyyyy spread over day, month and year
    DataStretta,      // the same over the narrower date boxes
    Flag,             // "X" when the value is "1"
    Testo,            // the value itself
    TestoContinuato,  // the value joined with its continuation unit ("+" and up to 15 more characters)
    Importo,          // "###,###,###" right-aligned in the page's width of amounts
};

struct CampoQuadro {
    int numero;       // field number of the units (characters 6-8)
    ModoCampo modo;
    int x;
    int riga;         // the row of the document's block on which the field stands, from 0
    int caselle;      // Codice: the boxes of the code (16 or 11); Testo, TestoContinuato: the characters of its box
};

// A field that stands off its row in one document.
struct EccezioneQuadro {
    int documento, campo, y;
};

struct QuadroModello {
    const char* sezione;    // the letters at columns 90-91 of its D records
    const char* titolo;     // the page's title
    int larghezzaImporti;   // the characters into which amounts are set
    std::vector<CampoQuadro> campi;
    std::vector<std::vector<int>> righe;  // per document (from 001): the y of each row of its block
    int documentiPrimaPagina;  // documents beyond these go to a continuation page (0: all on one page)
    std::vector<EccezioneQuadro> eccezioni;
};

// The seven section pages, in the order in which the print compares the letters.
const std::vector<QuadroModello>& QuadriModello();
// The page of the section `sezione` ("FE" ...), nullptr for letters of no section.
const QuadroModello* QuadroDiSezione(QStringView sezione);

// How a value of the frontispiece is printed.
enum class ModoFrontespizio {
    CodiceAlto,         // the top code, spread by the frontispiece's own pattern
    Codice,             // spread over the boxes of a tax code
    Flag,               // "X" when the column holds "1"
    Sesso,              // "X" in box M for "M", in box F for "F"
    Testo,              // blanks at both ends removed
    TestoGrezzo,        // unchanged
    VuotoSeZero,        // unchanged, nothing when it reads as 0
    SopraZero,          // unchanged, only when it reads as a number above 0
    SopraZeroRifilato,  // trimmed, only when it reads as a number above 0
    Data,               // spread date, only when it reads as a number above 0
};

struct CampoFrontespizio {
    int colonna, lunghezza;  // columns of record B, from 1
    int x, y;
    ModoFrontespizio modo;
    int xF;                  // Sesso: the box F (x is the box M)
    int caselle;             // the characters (Codice: the boxes) of its box
    const char* etichetta;   // what the model writes beside the box
};
// In the order in which the fields are printed.
const std::vector<CampoFrontespizio>& CampiFrontespizio();

struct CampoTotali {
    const char* codice;  // line and field number, characters 3-8 of a unit
    int x, y;
};
const std::vector<CampoTotali>& CampiTotali();
// The lines of the totals page: label and description.
struct RigaTotali {
    const char* etichetta;
    const char* descrizione;
};
const std::vector<RigaTotali>& RigheTotali();

}  // namespace plimo
