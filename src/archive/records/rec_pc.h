// RecPC: an entry of the chart of accounts with its running totals (archive `pc`, per company and year).
// Record name: the five-digit account number. Mastri, conti, sottoconti, customers, suppliers and agents
// share the record; customers and suppliers also keep their personal data in it.
#pragma once

#include <QString>
#include <array>

namespace plimo {

struct RecPC {
    static constexpr const char* tag = "pc";
    static constexpr int numeroArchivio = 1;  // its number in the archive-error report
    static constexpr const char* layout =
        "x30$,$,$,X16$,$,$,x2$,$,#,#,#,#,$,$,X10$,X5$,$,X15$,$,x2$,$,$,$,$,$,$,$,$,#,%,%,%,%,%,%,%,$,#,$,$,#,%,$,#,#,"
        "%,$,#,%,$,$,%,$,$,$,#,#,x31$,x32$,A31$,A31$,A31$";
    static constexpr int lunghezzaChiave = 5;
    // Key numbers (key 0, ChiaveNome, is the record name).
    static constexpr int ChiaveDescrizione = 1;
    static constexpr int ChiavePartitaIva = 4;
    static constexpr int ChiaveTipoConto = 7;
    static constexpr int ChiaveRiservato15 = 15;
    static constexpr int ChiaveRiservato16 = 16;
    static constexpr int ChiaveCodiceCompleto = 18;
    static constexpr int ChiaveProvincia = 20;
    static constexpr int ChiaveRicercaTipo = 58;
    static constexpr int ChiaveRicercaGruppo = 59;

    QString descrizione;          // 1, key 1: description; a party's business name (line 1)
    QString indirizzo;            // 2
    QString citta;                // 3
    QString partitaIva;           // 4, indexed
    QString note;                 // 5: rich text
    QString codiceMastro;         // 6: number of the mastro; a mastro holds its own
    QString tipoConto;            // 7, key 7: "m", "cc", "s", "c", "f", "ag"
    QString natura;               // 8: "p" balance sheet, "e" income statement
    double saldoIniziale = 0;     // 9: opening balance, debit positive
    double progressivoDare = 0;   // 10
    double progressivoAvere = 0;  // 11
    double saldoFinale = 0;       // 12: opening + debit - credit
    QString ragioneSociale2;      // 13
    QString riservato14;          // 14
    QString riservato15;          // 15, indexed
    QString riservato16;          // 16, indexed
    QString codiceConto;          // 17: number of the conto; a conto holds its own, a mastro is empty
    QString codiceCompleto;       // 18, key 18: mastro (5) + conto (5) + own number (5)
    QString cap;                  // 19
    QString provincia;            // 20, indexed
    QString riservato21;          // 21
    QString codiceFiscale;        // 22
    QString condizionePagamento;  // 23: description of a payment condition; empty: none
    QString riservato24;
    QString riservato25;
    QString riservato26;
    QString riservato27;
    QString riservato28;
    double riservato29 = 0;
    qint16 riservato30 = 0;
    qint16 riservato31 = 0;
    qint16 riservato32 = 0;
    qint16 riservato33 = 0;
    qint16 riservato34 = 0;
    qint16 riservato35 = 0;
    qint16 riservato36 = 0;
    QString riservato37;
    double riservato38 = 0;
    QString telefono;             // 39
    QString fax;                  // 40
    double riservato41 = 0;
    qint16 riservato42 = 0;
    QString riservato43;
    double riservato44 = 0;
    double riservato45 = 0;
    qint16 riservato46 = 0;
    QString riservato47;
    double riservato48 = 0;
    qint16 riservato49 = 0;
    QString cellulare;            // 50
    QString email;                // 51
    qint16 riservato52 = 0;
    QString dataNascita;          // 53: as typed
    QString comuneNascita;        // 54
    QString provinciaNascita;     // 55
    double saldoPeriodo = 0;      // 56: work total of the user-defined balance sheet
    double riservato57 = 0;
    QString ricercaTipo;          // 58, key 58: kind letter ("x", "s", "c", "f") + description
    QString ricercaGruppo;        // 59, key 59: "ss" or "cf" + description
    std::array<QString, 31> riservato60;
    std::array<QString, 31> riservato61;
    std::array<QString, 31> riservato62;

    template <class V>
    void campi(V& v) {
        v("descrizione", descrizione);
        v("indirizzo", indirizzo);
        v("citta", citta);
        v("partitaIva", partitaIva);
        v("note", note);
        v("codiceMastro", codiceMastro);
        v("tipoConto", tipoConto);
        v("natura", natura);
        v("saldoIniziale", saldoIniziale);
        v("progressivoDare", progressivoDare);
        v("progressivoAvere", progressivoAvere);
        v("saldoFinale", saldoFinale);
        v("ragioneSociale2", ragioneSociale2);
        v("riservato14", riservato14);
        v("riservato15", riservato15);
        v("riservato16", riservato16);
        v("codiceConto", codiceConto);
        v("codiceCompleto", codiceCompleto);
        v("cap", cap);
        v("provincia", provincia);
        v("riservato21", riservato21);
        v("codiceFiscale", codiceFiscale);
        v("condizionePagamento", condizionePagamento);
        v("riservato24", riservato24);
        v("riservato25", riservato25);
        v("riservato26", riservato26);
        v("riservato27", riservato27);
        v("riservato28", riservato28);
        v("riservato29", riservato29);
        v("riservato30", riservato30);
        v("riservato31", riservato31);
        v("riservato32", riservato32);
        v("riservato33", riservato33);
        v("riservato34", riservato34);
        v("riservato35", riservato35);
        v("riservato36", riservato36);
        v("riservato37", riservato37);
        v("riservato38", riservato38);
        v("telefono", telefono);
        v("fax", fax);
        v("riservato41", riservato41);
        v("riservato42", riservato42);
        v("riservato43", riservato43);
        v("riservato44", riservato44);
        v("riservato45", riservato45);
        v("riservato46", riservato46);
        v("riservato47", riservato47);
        v("riservato48", riservato48);
        v("riservato49", riservato49);
        v("cellulare", cellulare);
        v("email", email);
        v("riservato52", riservato52);
        v("dataNascita", dataNascita);
        v("comuneNascita", comuneNascita);
        v("provinciaNascita", provinciaNascita);
        v("saldoPeriodo", saldoPeriodo);
        v("riservato57", riservato57);
        v("ricercaTipo", ricercaTipo);
        v("ricercaGruppo", ricercaGruppo);
        v("riservato60", riservato60);
        v("riservato61", riservato61);
        v("riservato62", riservato62);
    }
};

// Copies an account as read into the write buffer before it is rewritten: fields 1 to 59, and elements 1 to
// 30 of the three arrays. Element 0 of each array is not copied: the write buffer keeps what it held there.
void CopiaRecordPc(const RecPC& da, RecPC& a);

}  // namespace plimo
