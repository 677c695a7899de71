/*
 * Holds the fixed description of the seven lists and the basic operations on their rows. Lookups
 * go by SezioneElenco, through a switch or with its value as an index into a table. The order of
 * the columns is a contract: celle and codici of a row use the same positions, and the field
 * tables of the record writer refer to columns by number. NomeInElenco and NomeDaElenco convert a
 * name to and from the form kept in the rows.
 */
#include "vatcomm/righe_elenco.h"

namespace plimo {

namespace {

using C = ColonnaElenco;

// Positions count from 0. The record writer takes the amounts of FE from 5 and 6 and its flags
// from 7 and 8, so a column inserted before them would shift what the file contains.
const std::vector<C> colonneFE = {
    {"Nominativo", 220, false, 30}, {"P.IVA", 90, false, 30},      {"C.F.", 70, false, 30},
    {"Data reg.", 80, false, 30},   {"N. fattura", 80, false, 30}, {"Imponibile", 80, true, 30},
    {"Imposta", 70, true, 30},      {"IVA non esposta", 110, false, 30}, {"Autofattura", 90, false, 30},
    {"Noleggio", 90, false, 30},    {"Registro", 0, false, 0},     {"", 30, false, 30}};
// There is no C.F. column here, so the later positions differ from FE. Column 1 holds a VAT number
// or the text "RIEPILOGATIVO", and the writer chooses the field by it.
const std::vector<C> colonneFR = {
    {"Nominativo", 220, false, 30},      {"P.IVA", 100, false, 30},          {"Data reg.", 80, false, 30},
    {"Imponibile", 80, true, 30},        {"Imposta", 70, true, 30},          {"IVA non esposta", 110, false, 30},
    {"Reverse charge", 110, false, 30},  {"Autofattura", 90, false, 30},     {"Protocollo", 120, false, 30},
    {"N. fattura", 120, false, 30},      {"Registro", 0, false, 0},          {"", 30, false, 30}};
const std::vector<C> colonneNE = {
    {"Nominativo", 220, false, 30}, {"P.IVA", 90, false, 30},   {"C.F.", 70, false, 30},
    {"Data reg.", 80, false, 30},   {"N. nota", 80, false, 30}, {"Imponibile", 80, true, 30},
    {"Imposta", 70, true, 30},      {"Registro", 0, false, 0},  {"", 30, false, 30}};
const std::vector<C> colonneNR = {
    {"Nominativo", 220, false, 30}, {"P.IVA", 100, false, 30},      {"Data reg.", 80, false, 30},
    {"Imponibile", 80, true, 30},   {"Imposta", 70, true, 30},      {"Protocollo", 120, false, 30},
    {"N. fattura", 120, false, 30}, {"Registro", 0, false, 0},      {"", 30, false, 30}};
const std::vector<C> colonneDF = {{"Nominativo", 220, false, 30}, {"C.F.", 150, false, 30},
                                  {"Data", 80, false, 30},        {"Importo", 100, true, 30},
                                  {"Noleggio/Leasing", 130, true, 30}, {"", 30, false, 30}};

// FN and SE share columns 0 to 9. SE then has the VAT identifier at 10, which moves the date,
// number and amounts on by one: "Imponibile" is column 12 in FN and 13 in SE.
std::vector<C> colonneEstere(bool fn) {
    std::vector<C> c = {{"Ragione sociale", 120, false, 30}, {"Indirizzo", 100, false, 30},
                        {"Città sede", 90, false, 30},      {"Codice stato", 90, false, 30},
                        {"Cognome", 90, false, 30},         {"Nome", 90, false, 30},
                        {"Data nascita", 90, false, 30},    {"Comune nascita", 90, false, 30},
                        {"Prov. nascita", 90, false, 30},   {"Codice stato domicilio", 90, false, 30}};
    if (fn) {
        c.insert(c.end(), {{"Data", 90, false, 30}, {"Numero", 90, false, 30}, {"Imponibile", 90, true, 30},
                           {"Imposta", 90, true, 30}, {"Noleggio/Leasing", 120, false, 30}});
    } else {
        c.insert(c.end(), {{"Codice identificativo iva", 90, false, 30}, {"Data", 90, false, 30},
                           {"Numero", 90, false, 30}, {"Imponibile", 90, true, 30}, {"Imposta", 90, true, 30}});
    }
    c.push_back({"", 30, false, 30});
    return c;
}

}  // namespace

const std::vector<ColonnaElenco>& ColonneDi(SezioneElenco sezione) {
    // Built at the first call and kept, so the references returned stay valid while the program
    // runs.
    static const std::vector<C> fn = colonneEstere(true);
    static const std::vector<C> se = colonneEstere(false);
    switch (sezione) {
    case SezioneElenco::FE: return colonneFE;
    case SezioneElenco::FR: return colonneFR;
    case SezioneElenco::NE: return colonneNE;
    case SezioneElenco::NR: return colonneNR;
    case SezioneElenco::DF: return colonneDF;
    case SezioneElenco::FN: return fn;
    case SezioneElenco::SE: return se;
    }
    // Reached only by a value outside the enum, since the switch covers all seven sections.
    return colonneFE;
}

QString NomeElenco(SezioneElenco sezione) {
    // Indexed by the enum's value without a check, so the names must keep its order and the value
    // must be one of the seven.
    static const char* const nomi[] = {"XPLV1", "FXPLV1", "XPLV2", "XPLV6", "XPLV7", "XPLV8", "XPLV9"};
    return QLatin1String(nomi[static_cast<int>(sezione)]);
}

QString SiglaSezione(SezioneElenco sezione) {
    static const char* const sigle[] = {"FE", "FR", "NE", "NR", "DF", "FN", "SE"};
    return QLatin1String(sigle[static_cast<int>(sezione)]);
}

bool SelezioneMultipla(SezioneElenco sezione) {
    return sezione == SezioneElenco::FE || sezione == SezioneElenco::FR || sezione == SezioneElenco::NE;
}

// colonne must not be negative: it becomes an unsigned size for the codes.
RigaElenco RigaElenco::vuota(int colonne) {
    RigaElenco r;
    for (int i = 0; i < colonne; ++i) r.celle << QString();
    r.codici.assign(static_cast<size_t>(colonne), codice_cella::Testo);
    return r;
}

void RigaElenco::imposta(int colonna, const QString& testo, int codice) {
    while (celle.size() <= colonna) celle << QString();
    // Cells and codes grow separately because their lengths may differ. Setting column 3 of a row
    // with one cell adds blank columns 1 and 2 with code 0, the code of plain text. colonna must
    // not be negative.
    if (codici.size() <= static_cast<size_t>(colonna)) codici.resize(static_cast<size_t>(colonna) + 1, 0);
    celle[colonna] = testo;
    codici[static_cast<size_t>(colonna)] = codice;
}

// To be applied once: "A&B" becomes "A&&B", and a second pass would give "A&&&&B".
QString NomeInElenco(const QString& nome) {
    QString t = nome;
    return t.replace(QLatin1String("&"), QLatin1String("&&"));
}

// Pairs are replaced from left to right without overlap, so "A&&&&B" gives "A&&B", and a single
// "&" stays as it is.
QString NomeDaElenco(const QString& testo) {
    QString t = testo;
    return t.replace(QLatin1String("&&"), QLatin1String("&"));
}

}  // namespace plimo
