// The seven lists of the VAT communication as plain rows, without widgets: each row has its text (column 1),
// one cell per further column, a hidden text (the party's account number in FE, FR, NE and NR) and a display
// code per cell. The row texts keep every "&" of a name doubled ("&&"), as the lists have always stored them;
// the views show one "&". The loads, the entry fields and dialogs, the file writer and the saved work all
// speak this model.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace plimo {

// The sections of the communication, one list each, in the window's order.
enum class SezioneElenco { FE, FR, NE, NR, DF, FN, SE };
inline constexpr int NumeroSezioni = 7;

// Display codes of a cell.
namespace codice_cella {
inline constexpr int Testo = 0;
inline constexpr int Segno = 1;
inline constexpr int Importo = 2;
}  // namespace codice_cella

struct ColonnaElenco {
    const char* titolo;
    int larghezza;        // pixels; 0 for the invisible "Registro"
    bool destra;          // right-aligned
    int larghezzaMinima;  // 30, or 0 for "Registro"
};

// The columns of a list, in order (the empty last column included).
const std::vector<ColonnaElenco>& ColonneDi(SezioneElenco sezione);
// The list control's name on the window: "XPLV1", "FXPLV1", "XPLV2", "XPLV6", "XPLV7", "XPLV8", "XPLV9".
QString NomeElenco(SezioneElenco sezione);
// "FE", "FR" ...
QString SiglaSezione(SezioneElenco sezione);
// Whether several rows can be selected at once (FE, FR, NE).
bool SelezioneMultipla(SezioneElenco sezione);

struct RigaElenco {
    QStringList celle;      // one per column; celle[0] is the row's own text
    std::vector<int> codici;  // display code per column
    QString nascosto;       // hidden text

    // A row of `colonne` empty cells with code 0.
    static RigaElenco vuota(int colonne);
    // Sets column `colonna` (0 = the row's own text) with its display code.
    void imposta(int colonna, const QString& testo, int codice = codice_cella::Testo);
};

using ElenchiComunicazione = std::array<std::vector<RigaElenco>, NumeroSezioni>;

inline std::vector<RigaElenco>& Elenco(ElenchiComunicazione& e, SezioneElenco s) { return e[static_cast<int>(s)]; }

// A name as the lists keep it: every "&" doubled; and back.
QString NomeInElenco(const QString& nome);
QString NomeDaElenco(const QString& testo);

}  // namespace plimo
