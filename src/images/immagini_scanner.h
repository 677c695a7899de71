// The scanner the capture window acquires pages from. The program binds the SANE scanners of the system
// (immagini_sane.cpp); tests may bind a scanner of their own. A page comes back as the raw samples the device
// delivers; the windows turn it into a picture.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plimo {

// One scanned page: `righe` lines of `bytePerRiga` bytes, each pixel `canali` samples (1 grey, 3 red green
// blue) of `profondita` bits (1: one bit per pixel, 1 = black; 8; 16, in the machine's byte order).
struct PaginaScansionata {
    int larghezza = 0;  // pixels per line
    int righe = 0;
    int bytePerRiga = 0;
    int canali = 1;
    int profondita = 8;
    QByteArray dati;
};

struct DispositivoScanner {
    QString nome;         // what the acquisition is asked with
    QString descrizione;  // what the list shows
};

class Scanner {
public:
    virtual ~Scanner() = default;
    // The devices found now, in the system's order (none when there are none or the search failed).
    virtual QList<DispositivoScanner> dispositivi() = 0;
    // Acquires one page from the device `nome` into `pagina`. False when the device cannot be opened or the
    // acquisition does not end well, with the reason (for the log of a developer) in `errore`.
    virtual bool acquisisci(const QString& nome, PaginaScansionata& pagina, QString& errore) = 0;
};

// The scanner in force: the one bound, or the system's SANE scanners.
Scanner& scanner();
// Binds a scanner (not owned); nullptr restores the system's.
void impostaScanner(Scanner* s);

}  // namespace plimo
