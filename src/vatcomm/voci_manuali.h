// The rows typed by hand: the operations of the DF, FN and SE tabs, and the invoices and notes of the four
// entry dialogs, with their checks in order (the first that fails says so and adds nothing), the lookup of
// the party in the chart, and the exact text of every cell.
#pragma once

#include "common/importo.h"
#include "vatcomm/righe_elenco.h"

#include <QString>

#include <array>

namespace plimo {

// What an insertion did: added, or refused with the field that takes the focus (empty: the focus stays).
struct EsitoVoce {
    bool aggiunta = false;
    QString fuoco;
};

// DF: an operation without invoice with a resident without VAT number. Its amount goes into the list as the
// amount field shows it ("4.000,50"); the other lists hold plain amounts ("4000.5").
struct VoceDF {
    QString nome, codiceFiscale, data;
    Importo importo;
    QString noleggio;
};
EsitoVoce AggiungiDF(const VoceDF& voce, std::vector<RigaElenco>& lista);

// FN and SE: an operation with a non-resident. `anagrafica` holds the ten fields from "Ragione sociale" to
// "Codice stato domicilio" in column order; SE also has the foreign VAT identifier, FN the rental type.
struct VoceEstera {
    std::array<QString, 10> anagrafica;
    QString codiceIva;
    QString data, numero;
    Importo imponibile, imposta;
    QString noleggio;
};
EsitoVoce AggiungiEstera(SezioneElenco sezione, const VoceEstera& voce, std::vector<RigaElenco>& lista);

// The DF name help: the tax code of the chart entry named `nome` (trimmed). False when there is none.
bool CodiceFiscaleDaNome(const QString& nome, QString& codiceFiscale);

// The four entry dialogs.
enum class DialogoElenco { ELENCO2, ELENCO3, ELENCO2CC, ELENCO3CA };
SezioneElenco SezioneDi(DialogoElenco dialogo);

// The party the last lookup accepted: the hidden labels of the dialog, and the name they belong to.
struct ParteAccettata {
    QString conto, partitaIva, codiceFiscale;  // Label2, Label4, Label6
    QString nome;                              // the field's text the lookup accepted
    bool autofattura = false;                  // the party's VAT number is the company's
    void svuota() { *this = ParteAccettata{}; }
};

enum class EsitoRicercaParte {
    Vuota,      // nothing typed: the labels stay
    Rifiutata,  // not in the chart, of the other kind, or unreadable: beep, focus back, text kept
    SenzaDati,  // without the data the communication needs: message shown, field to be emptied
    Accettata,
};
// The lookup when the party field is left. Beeps and shows the messages itself.
EsitoRicercaParte CercaParteElenco(DialogoElenco dialogo, const QString& nome, ParteAccettata& parte);

struct VoceManuale {
    QString nome, data, numero;
    Importo imponibile, imposta;
    bool ivaNonEsposta = false, autofattura = false, reverse = false, riepilogativo = false;
    bool notaDiCredito = true;
    QString noleggio;
};
// The insertion of a dialog's document into its list.
EsitoVoce AggiungiManuale(DialogoElenco dialogo, const VoceManuale& voce, const ParteAccettata& parte,
                          std::vector<RigaElenco>& lista);

// The six items of the rental and leasing boxes, the first empty.
const QStringList& TipiNoleggio();

}  // namespace plimo
