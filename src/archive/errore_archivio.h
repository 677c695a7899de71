// The one error value of the program: what an archive call, an opening or a procedure met, carried up
// unchanged to the window that reports it. It holds the status of the record manager (stato.h), the kind of
// call (operazione::), the archive's number in the archive-error report (the `numeroArchivio` of its record
// type) and the position (the source line where the value was made). Status 0 is success; the value tests
// true when it holds a failure. A refusal of a procedure (something the books cannot hold) travels the same
// way with its own text, which is shown in place of the archive-error report.
//
//     ErroreArchivio Salva(const RecPC& conto) {              // a procedure returns it and reports nothing
//         auto& pc = sessione().pc;
//         const EsitoRicerca l = pc.cerca(ChiaveNome, conto.codice);
//         if (l.errore) return l.errore;                       // a failed read, never taken for "absent"
//         if (l == Lettura::Assente) return ErroreArchivio::rifiuto(QStringLiteral("Conto inesistente"));
//         pc.r2 = conto;
//         if (auto e = pc.put(conto.codice, PutRiscrivi)) return e;   // archive calls return it filled in
//         Transazione t;                                       // a status from below: wrapped by record type
//         if (auto e = ErroreDi<RecPC>(t.commit(), operazione::Registrazione)) return e;
//         return {};
//     }
//     if (const ErroreArchivio e = Salva(conto)) ControllaStato(e);  // the window, once, with nothing held
#pragma once

#include <QString>
#include <source_location>

namespace plimo {

// Operation codes of the archive-error report (what kind of archive call failed).
namespace operazione {
inline constexpr int Creazione = 1;
inline constexpr int Apertura = 2;
inline constexpr int Chiusura = 3;
inline constexpr int Registrazione = 4;
inline constexpr int Lettura = 5;
inline constexpr int Cancellazione = 6;
inline constexpr int CancellazioneArchivi = 7;
}  // namespace operazione

// Where an error value is made: by default the line of the call that makes it.
using Dove = std::source_location;

struct [[nodiscard]] ErroreArchivio {
    int stato = 0;       // the record manager's status; 0 success
    int operazione = 0;  // operazione::
    int archivio = 0;    // the archive's number in the report (0: none)
    int posizione = 0;   // the source line where the failure was met
    QString testo;       // a refusal: the text shown instead of the archive-error report
    QString titolo;      // a refusal: the title of its box (empty: "Errore")

    explicit operator bool() const { return stato != 0; }
    // Whether it holds status `s` (stato.h): `if (e == stato::NomeEsistente)`.
    friend bool operator==(const ErroreArchivio& e, int s) { return e.stato == s; }

    // A refusal: status 21 with the text to show.
    static ErroreArchivio rifiuto(const QString& testo, Dove dove = Dove::current()) {
        return {21, 0, 0, static_cast<int>(dove.line()), testo, {}};
    }
    // A refusal with a status of its own and the title of its box.
    static ErroreArchivio rifiuto(int stato, const QString& testo, const QString& titolo, Dove dove = Dove::current()) {
        return {stato, 0, 0, static_cast<int>(dove.line()), testo, titolo};
    }
};

// The value of a status met on archive number `archivio` (0 for success).
inline ErroreArchivio ErroreSu(int stato, int operazione, int archivio, Dove dove = Dove::current()) {
    if (stato == 0) return {};
    return {stato, operazione, archivio, static_cast<int>(dove.line()), {}, {}};
}

// The value of a status met on the archive of record type R (a transaction's begin or commit, a lower call).
template <class R>
ErroreArchivio ErroreDi(int stato, int operazione, Dove dove = Dove::current()) {
    return ErroreSu(stato, operazione, R::numeroArchivio, dove);
}

}  // namespace plimo
