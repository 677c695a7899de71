// The telematic file of the yearly communication of VAT operations as records: the frontispiece's values and
// the seven lists become records A, B, the detail records D of FE, FR, NE, NR, DF, FN and SE, E and Z, each of
// 1897 characters followed by "A", CR and LF, after the checks of the frontispiece in their order.
#pragma once

#include "vatcomm/righe_elenco.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace plimo {

// What the frontispiece of the window holds, as the file reads it.
struct FrontespizioComunicazione {
    QString codiceFiscale, partitaIva, denominazione, codiceAttivita, telefono, email;
    bool personaGiuridica = true, personaFisica = false;
    // Natural-person taxpayer; dates "dd/mm/yyyy" or "__/__/____".
    QString cognome, nome, dataNascita, comuneNascita, provinciaNascita, sesso = QStringLiteral("M");
    QString anno;
    // Intermediary; tipoImpegno is the chosen entry's position from 0, -1 for none.
    QString intermediario, numeroCaf, dataImpegno;
    int tipoImpegno = -1;
    // Declarant other than the taxpayer; caricaDichiarante is the chosen role's text.
    bool altroDichiarante = false;
    QString cfDichiarante, caricaDichiarante, inizioProcedura, fineProcedura, denominazioneDichiarante,
        cognomeDichiarante, nomeDichiarante, sessoDichiarante = QStringLiteral("M"), dataNascitaDichiarante,
        comuneDichiarante, provinciaDichiarante;
    // Ordinary or replacing communication.
    bool ordinaria = true, sostitutiva = false;
    QString protocolloComunicazione, protocolloDocumento;
};

inline constexpr int LunghezzaContenutoRecord = 1897;
// The most rows a list, and the most module numbers and records D a file, can hold.
inline constexpr int MassimoContatoreComunicazione = 32767;

struct RecordComunicazione {
    QString errore;       // the first failed check or refused character; empty when the records are whole
    QStringList record;   // each 1900 characters: content, "A", CR, LF
    bool guasto = false;  // errore is a run-time failure (a counter past its limit), not a check
    QString dataRifiutata;  // errore refuses this frontispiece date (DataFrontespizioRifiutata)
};

// After the checks of the frontispiece, every date the file writes must be whole: one typed in part or impossible
// is refused ("La data inserita non è valida", dataRifiutata naming its field), a list's cell that holds no date
// is refused naming its list, row and column; nothing is written then. An untouched date is no date: zeros in the
// frontispiece, left out in a list.
RecordComunicazione CostruisciComunicazione(const FrontespizioComunicazione& f, const ElenchiComunicazione& elenchi);

// The first date the frontispiece would write that is typed in part or impossible, in the record's order: the
// birth date of a natural person ("text502"), the declarant's dates ("Text602", "Text603", "Text607"), the
// commitment's date of an intermediary ("text9"). Its control's name; empty when none.
QString DataFrontespizioRifiutata(const FrontespizioComunicazione& f);

// An amount cell in whole units truncated toward zero, whatever form it holds ("1234.56", "1.234,56", ".5",
// "-0"): digits only with a leading minus when negative, "0" for zero.
QString UnitaDaCella(const QString& cella);

// Windows-1252 by our own table; nullopt when a character has no byte there (the position in *errato).
std::optional<QByteArray> In1252(const QString& testo, qsizetype* errato = nullptr);
// The text of Windows-1252 bytes by the same table.
QString Da1252(const QByteArray& byte);

}  // namespace plimo
