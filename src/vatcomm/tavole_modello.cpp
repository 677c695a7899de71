/*
 * Holds the printed model's layout as constant tables, so that moving a value on the page means
 * changing a number here and not the drawing code. Each accessor builds its table on the first
 * call and then returns a reference to that one object, which lives until the program ends.
 * Section pages are found by their two letters through QuadroDiSezione(); the frontispiece and the
 * totals page are plain lists to be walked from first to last.
 */
#include "vatcomm/tavole_modello.h"

#include <QString>

namespace plimo {

namespace {
using M = ModoCampo;
using F = ModoFrontespizio;
}  // namespace

// A field's height comes from two tables: its `riga` picks the entry inside the row list of the
// document. In FE, field 10 has row 2, so in document 2 it stands at righe[1][2] = 69. An entry of
// `eccezioni` names a height for one field of one document: field 9 of document 2, on the same
// row, has 70 in place of 69. In SE, field 13 of document 2 has 144 where its row gives 143.
const std::vector<QuadroModello>& QuadriModello() {
    // Every row list must be as long as the highest `riga` of its section plus one: FE uses rows 0
    // to 2 and has three heights for each document, SE uses rows 0 to 6 and has seven. A new field
    // on a further row needs a height added in every document. NE has nine documents on its first
    // page, so the tenth starts again from the heights of the first: 25, 33, 40.
    static const std::vector<QuadroModello> quadri{
        {"FE", "QUADRO FE - Fatture emesse e documenti riepilogativi", 18,
         {{1, M::Codice, 47, 0, 11}, {2, M::Codice, 113, 0, 16}, {3, M::Flag, 48, 1, 1}, {4, M::Flag, 64, 1, 1},
          {5, M::Testo, 80, 1, 2}, {6, M::Flag, 95, 1, 1}, {7, M::Data, 110, 1, 8}, {8, M::Data, 153, 1, 8},
          {9, M::Testo, 46, 2, 16}, {10, M::Importo, 105, 2, 0}, {11, M::Importo, 150, 2, 0}},
         {{21, 33, 40}, {50, 62, 69}, {78, 90, 98}, {106, 119, 125}, {135, 147, 155}, {163, 175, 182}},
         0,
         {{2, 9, 70}}},
        {"FR", "QUADRO FR - Fatture ricevute e documenti riepilogativi", 18,
         {{1, M::Codice, 47, 0, 11}, {2, M::Flag, 103, 0, 1}, {3, M::Data, 112, 0, 8}, {4, M::Data, 152, 0, 8},
          {5, M::Flag, 52, 1, 1}, {6, M::Flag, 75, 1, 1}, {7, M::Flag, 95, 1, 1}, {8, M::Importo, 110, 1, 0},
          {9, M::Importo, 152, 1, 0}},
         {{25, 36}, {50, 61}, {74, 86}, {98, 110}, {122, 134}, {147, 159}},
         0,
         {}},
        {"NE", "QUADRO NE - Note di variazione emesse", 18,
         {{1, M::Codice, 47, 0, 11}, {2, M::Codice, 113, 0, 16}, {3, M::Data, 48, 1, 8}, {4, M::Data, 91, 1, 8},
          {5, M::Testo, 140, 1, 16}, {6, M::Importo, 48, 2, 0}, {7, M::Importo, 91, 2, 0}},
         {{25, 33, 40}, {53, 61, 70}, {82, 90, 98}, {110, 119, 126}, {139, 147, 155}, {167, 176, 183},
          {196, 204, 211}, {225, 233, 240}, {253, 261, 269}, {25, 33, 40}},
         9,
         {}},
        {"NR", "QUADRO NR - Note di variazione ricevute", 18,
         {{1, M::Codice, 47, 0, 11}, {2, M::Data, 105, 0, 8}, {3, M::Data, 152, 0, 8}, {4, M::Importo, 47, 1, 0},
          {5, M::Importo, 91, 1, 0}},
         {{25, 32}, {45, 52}, {66, 73}, {86, 93}, {107, 113}, {127, 135}, {148, 155}, {167, 175}, {188, 195},
          {208, 215}},
         0,
         {}},
        {"DF", "QUADRO DF - Operazioni senza fattura", 13,
         {{1, M::Codice, 47, 0, 16}, {2, M::DataStretta, 127, 0, 8}, {3, M::Importo, 155, 0, 0},
          {4, M::Testo, 185, 0, 1}},
         {{25}, {36}, {49}, {61}, {73}, {85}, {98}, {110}, {122}, {134}},
         0,
         {}},
        {"FN", "QUADRO FN - Operazioni con soggetti non residenti", 18,
         {{1, M::TestoContinuato, 47, 0, 26}, {2, M::TestoContinuato, 100, 0, 26}, {3, M::Data, 152, 0, 8},
          {4, M::TestoContinuato, 47, 1, 31}, {5, M::Testo, 150, 1, 2}, {6, M::Testo, 172, 1, 3},
          {7, M::TestoContinuato, 46, 2, 31}, {8, M::TestoContinuato, 115, 2, 31}, {9, M::Testo, 50, 3, 3},
          {10, M::TestoContinuato, 70, 3, 31}, {11, M::Data, 47, 4, 8}, {12, M::Data, 91, 4, 8},
          {13, M::Testo, 131, 4, 16}, {14, M::Testo, 184, 4, 1}, {15, M::Importo, 45, 5, 0},
          {16, M::Importo, 78, 5, 0}},
         {{25, 32, 45, 52, 65, 77}, {90, 98, 110, 119, 130, 142}, {154, 162, 174, 182, 195, 208}},
         0,
         {}},
        {"SE", "QUADRO SE - Acquisti di servizi da non residenti e da operatori di San Marino", 18,
         {{1, M::TestoContinuato, 47, 0, 26}, {2, M::TestoContinuato, 100, 0, 26}, {3, M::Data, 152, 0, 8},
          {4, M::TestoContinuato, 47, 1, 31}, {5, M::Testo, 145, 1, 2}, {6, M::Testo, 160, 1, 3},
          {7, M::TestoContinuato, 46, 2, 31}, {8, M::TestoContinuato, 115, 2, 31}, {9, M::Testo, 50, 3, 3},
          {10, M::TestoContinuato, 70, 3, 31}, {11, M::Testo, 47, 4, 16}, {12, M::Data, 47, 5, 8},
          {13, M::Data, 93, 5, 8}, {14, M::Testo, 140, 5, 16}, {15, M::Importo, 45, 6, 0},
          {16, M::Importo, 92, 6, 0}},
         {{25, 32, 45, 52, 63, 74, 81}, {93, 101, 112, 121, 132, 143, 150}, {162, 171, 182, 191, 201, 212, 220}},
         0,
         {{2, 13, 144}}},
    };
    return quadri;
}

// The pointer leads into the static table: it stays valid for the whole run and the caller must
// not delete it. The caller has to test for nullptr, as StampaComunicazione() does to pass over a
// D record with other letters.
const QuadroModello* QuadroDiSezione(QStringView sezione) {
    // The loop variable is a reference because its address is returned; a copy would leave the
    // caller with a dangling pointer. The comparison is exact, so small letters or a single letter
    // match nothing.
    for (const QuadroModello& q : QuadriModello())
        if (sezione == QLatin1String(q.sezione)) return &q;
    return nullptr;
}

// Columns count from 1, so column 2 with length 16 is the text from index 1 to 16. One column may
// serve two boxes: column 2 is printed both in the code at the top and beside "Partita IVA".
// `lunghezza` is what the record holds, `caselle` what the box takes: the e-mail has 50 characters
// in the record and 28 in its box.
const std::vector<CampoFrontespizio>& CampiFrontespizio() {
    // Neighbouring fields join without gaps in long stretches, which helps to check a change: 221
    // + 24 = 245, 245 + 20 = 265, 265 + 1 = 266. `xF` has a value just for the two Sesso fields,
    // and is 0 elsewhere.
    static const std::vector<CampoFrontespizio> campi{
        {2, 16, 113, 20, F::CodiceAlto, 0, 16, "Codice fiscale"},
        {90, 1, 50, 52, F::Flag, 0, 1, "Ordinaria"},
        {91, 1, 70, 52, F::Flag, 0, 1, "Sostitutiva"},
        {92, 1, 90, 52, F::Flag, 0, 1, "Annullamento"},
        {93, 17, 117, 52, F::VuotoSeZero, 0, 17, "Protocollo telematico da sostituire o annullare"},
        {110, 6, 168, 52, F::VuotoSeZero, 0, 6, "Protocollo documento"},
        {116, 1, 75, 60, F::Flag, 0, 1, "Dati aggregati"},
        {117, 1, 168, 60, F::Flag, 0, 1, "Dati analitici"},
        {118, 1, 75, 77, F::Flag, 0, 1, "FA"},
        {119, 1, 120, 77, F::Flag, 0, 1, "SA"},
        {120, 1, 166, 77, F::Flag, 0, 1, "BL"},
        {121, 1, 75, 95, F::Flag, 0, 1, "FE"},
        {122, 1, 120, 95, F::Flag, 0, 1, "FR"},
        {123, 1, 166, 95, F::Flag, 0, 1, "NE"},
        {124, 1, 75, 102, F::Flag, 0, 1, "NR"},
        {125, 1, 120, 102, F::Flag, 0, 1, "DF"},
        {126, 1, 166, 102, F::Flag, 0, 1, "FN"},
        {128, 1, 75, 114, F::Flag, 0, 1, "TU"},
        {127, 1, 166, 114, F::Flag, 0, 1, "SE"},
        {130, 11, 40, 130, F::Codice, 0, 11, "Partita IVA"},
        {2, 16, 96, 130, F::Codice, 0, 16, "Codice fiscale"},
        {141, 6, 176, 130, F::TestoGrezzo, 0, 6, "Codice attività"},
        {147, 12, 96, 138, F::Testo, 0, 12, "Telefono"},
        {171, 50, 40, 138, F::Testo, 0, 28, "Indirizzo di posta elettronica"},
        {221, 24, 40, 150, F::Testo, 0, 24, "Cognome"},
        {245, 20, 100, 150, F::Testo, 0, 20, "Nome"},
        {265, 1, 176, 150, F::Sesso, 185, 1, "Sesso M / F"},
        {266, 8, 40, 159, F::Data, 0, 8, "Data di nascita"},
        {274, 40, 81, 159, F::Testo, 0, 40, "Comune (o Stato estero) di nascita"},
        {314, 2, 180, 159, F::Testo, 0, 2, "Prov."},
        {316, 60, 40, 170, F::Testo, 0, 60, "Denominazione"},
        {376, 4, 120, 45, F::Testo, 0, 4, "Anno di riferimento"},
        {380, 2, 175, 45, F::Testo, 0, 2, "Mese"},
        {382, 16, 40, 192, F::Codice, 0, 16, "Codice fiscale del dichiarante"},
        {398, 2, 179, 192, F::SopraZero, 0, 2, "Codice carica"},
        {400, 8, 80, 204, F::Data, 0, 8, "Data inizio procedura"},
        {408, 8, 152, 204, F::Data, 0, 8, "Data fine procedura"},
        {416, 24, 40, 215, F::Testo, 0, 24, "Cognome"},
        {440, 20, 100, 215, F::Testo, 0, 20, "Nome"},
        {460, 1, 177, 216, F::Sesso, 186, 1, "Sesso M / F"},
        {461, 8, 40, 224, F::Data, 0, 8, "Data di nascita"},
        {469, 40, 81, 224, F::Testo, 0, 40, "Comune (o Stato estero) di nascita"},
        {509, 2, 179, 224, F::Testo, 0, 2, "Prov."},
        {511, 60, 40, 235, F::Testo, 0, 60, "Denominazione"},
        {571, 16, 40, 252, F::Codice, 0, 16, "Codice fiscale dell'intermediario"},
        {587, 5, 165, 252, F::SopraZeroRifilato, 0, 5, "N. iscrizione C.A.F."},
        {592, 1, 135, 252, F::SopraZeroRifilato, 0, 1, "Impegno a presentare"},
        {594, 8, 65, 260, F::Data, 0, 8, "Data dell'impegno"},
    };
    return campi;
}

const std::vector<CampoTotali>& CampiTotali() {
    static const std::vector<CampoTotali> campi{
        {"001001", 50, 28}, {"002001", 50, 45}, {"003001", 50, 61}, {"003002", 101, 61}, {"003003", 152, 61},
        {"004001", 50, 78}, {"004002", 101, 78}, {"005001", 50, 93}, {"005002", 101, 93}, {"006001", 50, 110},
        {"007001", 50, 125}, {"008001", 50, 142}, {"009001", 50, 159}, {"010001", 50, 175}, {"011001", 50, 191},
    };
    return campi;
}

// The labels follow the line numbers of CampiTotali(): "TA003" describes the line whose codes
// begin with "003". A line added to one table needs its partner in the other.
const std::vector<RigaTotali>& RigheTotali() {
    static const std::vector<RigaTotali> righe{
        {"TA001", "Righe compilate per operazioni documentate da fattura in forma aggregata"},
        {"TA002", "Righe compilate per operazioni senza fattura in forma aggregata"},
        {"TA003", "Operazioni aggregate: paesi black-list, soggetti non residenti, acquisti di servizi da non residenti"},
        {"TA004", "Fatture emesse: numero fatture, numero documenti riepilogativi"},
        {"TA005", "Fatture ricevute: numero fatture, numero documenti riepilogativi"},
        {"TA006", "Numero note di variazione emesse"},
        {"TA007", "Numero note di variazione ricevute"},
        {"TA008", "Righe compilate per operazioni senza fattura"},
        {"TA009", "Righe compilate per operazioni con soggetti non residenti"},
        {"TA010", "Righe compilate per acquisti di servizi da non residenti e operazioni con San Marino"},
        {"TA011", "Numero clienti per operazioni legate al turismo"},
    };
    return righe;
}

}  // namespace plimo
