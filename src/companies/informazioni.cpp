/*
 * Decides whether each of two notices is still to be shown, records that it is not, and supplies
 * the upgrade note's text and a web address. segnale() maps a notice to its flag file and stop
 * word, and percorso() places that file in the session's data folder. DaMostrare() and
 * NonMostrarePiu() both go through these two, so the word one writes is the word the other looks
 * for. The session's data folder must be set before either is called; the text and the address
 * need no session.
 */
#include "companies/informazioni.h"

#include "archive/sessione.h"
#include "companies/file_di_una_riga.h"

#include <QStringList>

namespace plimo {

namespace {

// Both pointers refer to string literals, which last as long as the program, so a Segnale can be
// returned and copied by value.
struct Segnale {
    const char* file;
    const char* valore;
};

// Every value other than Sugger6 takes the second pair, so a new Informazione needs a branch of
// its own here or it would share Info5's flag file.
Segnale segnale(Informazione informazione) {
    return informazione == Informazione::Sugger6 ? Segnale{"sugg5.dat", "n"} : Segnale{"sugg5y.dat", "nn"};
}

// The two parts are joined without a separator, so cartellaDati has to end with one.
QString percorso(const Segnale& s) { return sessione().cartellaDati + QLatin1String(s.file); }

}  // namespace

bool DaMostrare(Informazione informazione) {
    const Segnale s = segnale(informazione);
    // A missing or unreadable file reads as an empty text, which differs from both stop words, so
    // the notice is shown. The comparison is exact: for Sugger6 "n" stops it, while "N" or "nn"
    // does not.
    return LeggiElementoDiTesto(percorso(s)) != QLatin1String(s.valore);
}

void NonMostrarePiu(Informazione informazione) {
    const Segnale s = segnale(informazione);
    // Replaces the whole file with the stop word and a line end; the reader drops the line end, so
    // the next DaMostrare() finds an equal text.
    ScriviRigaDiTesto(percorso(s), QLatin1String(s.valore));
}

QString IndirizzoInformazioni() {
    return QStringLiteral("https://www.agenziaentrate.gov.it/portale/web/guest/schede/dichiarazioni/iva-per-cassa");
}

QString TestoNotaAggiornamento() {
    // One element for each line of the note, with an empty string for a blank line; the line
    // breaks are added below, so the elements hold none.
    static const char* const righe[] = {
        "MODIFICHE IVA PER CASSA (iva ad esigibilità e detraibilità differita)",
        "",
        "Questa versione gestisce l'iva per cassa: l'iva delle fatture di vendita diventa esigibile",
        "all'incasso e l'iva delle fatture di acquisto diventa detraibile al pagamento.",
        "",
        "MENU IVA",
        "- Situazione iva ad esigibilità differita (nuova)",
        "- Situazione iva a detraibilità differita (nuova)",
        "- Registrazione data incasso fattura con iva ad esigibilità differita (nuova)",
        "- Registrazione data pagamento fattura con iva a detraibilità differita (nuova)",
        "- Reg. manuale e annullamento solo dell'iva ad esigibilità o a detraibilità differita (nuove)",
        "- Liquidazione annuale con iva differita e senza iva differita (modificate)",
        "",
        "MENU PRIMA NOTA",
        "- Registrazione fattura vendita con Iva ad esigibilità differita (nuova)",
        "- Incasso fattura con iva ad esigibilità differita (nuova)",
        "- Pagamento fattura con iva a detraibilità differita (nuova)",
        "- Registrazione fattura acquisto: le fatture con iva a detraibilità differita (modificata)",
        "",
        "PIANO DEI CONTI",
        "- Nuovo sottoconto predefinito \"Iva a detraibilità differita\" (00026), accanto al",
        "  sottoconto \"Iva ad esigibilità differita\" (00025); entrambi sono creati automaticamente.",
        "- Visualizzazione, stampa e struttura del piano dei conti mostrano i due sottoconti.",
        "",
        "COME SI REGISTRA",
        "La fattura di vendita con iva ad esigibilità differita porta l'iva sul sottoconto",
        "\"Iva ad esigibilità differita\" invece che su \"Iva vendite\". All'incasso, con la",
        "funzione \"Incasso fattura con iva ad esigibilità differita\", si scelgono le fatture",
        "incassate: l'iva passa da \"Iva ad esigibilità differita\" a \"Iva vendite\" e",
        "le scadenze del cliente risultano saldate.",
        "",
        "La fattura di acquisto con iva a detraibilità differita porta l'iva sul sottoconto",
        "\"Iva a detraibilità differita\". Al pagamento, con la funzione \"Pagamento fattura con",
        "iva a detraibilità differita\", l'iva passa da \"Iva a detraibilità differita\" a",
        "\"Iva acquisti\" e le scadenze del fornitore risultano saldate.",
        "",
        "Le due funzioni \"Registrazione data incasso\" e \"Registrazione data pagamento\"",
        "registrano soltanto la data dell'incasso o del pagamento, senza scrivere movimenti in",
        "prima nota: servono quando l'incasso o il pagamento è già stato registrato in altro",
        "modo e occorre soltanto rendere esigibile o detraibile l'iva nelle liquidazioni.",
        "",
        "Le situazioni dell'iva differita elencano le fatture ancora da incassare o da pagare",
        "e quelle già chiuse, con la data dell'incasso o del pagamento.",
        "",
        "Per i dettagli consultare il manuale aggiornato del programma, ai capitoli sull'iva",
        "per cassa, sulle registrazioni di prima nota e sulle liquidazioni iva.",
        "",
        "Le liquidazioni periodiche tengono conto dell'iva divenuta esigibile o detraibile",
        "nel periodo, secondo le date di incasso e di pagamento registrate.",
        "",
        "PER COPIARE QUESTO TESTO",
        "premere il tasto destro del mouse sul testo, scegliere \"Seleziona tutto\" e poi \"Copia\";",
        "quindi incollare il testo in un altro programma (ad esempio un programma di videoscrittura).",
    };
    QStringList testo;
    // The literals hold accented letters, as in "esigibilità", and are decoded as UTF-8; this
    // source must stay in that encoding or they would come out garbled.
    for (const char* riga : righe) testo << QString::fromUtf8(riga);
    // The separator goes between lines only, so the text does not end with a line break.
    return testo.join(QStringLiteral("\r\n"));
}

}  // namespace plimo
