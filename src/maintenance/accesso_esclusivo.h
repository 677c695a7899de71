// What deletes, copies or rewrites a company's archives first makes sure that no other workstation works on
// them: it takes the scope files' in-use places exclusively for the length of the work. Windows that work on
// another company than the current one also ask that company's password when it has one.
#pragma once

#include <QString>
#include <QStringList>

namespace plimo {

class Domande;
struct RecDATAZ;

class UsoEsclusivo {
public:
    // Takes every file of `file` exclusively; when one is refused the ones taken are let go, the message
    // naming the file in use is shown and preso() is false.
    explicit UsoEsclusivo(const QStringList& file);
    // The session's own files go back to shared, the others are let go.
    ~UsoEsclusivo();
    UsoEsclusivo(const UsoEsclusivo&) = delete;
    UsoEsclusivo& operator=(const UsoEsclusivo&) = delete;

    bool preso() const { return preso_; }

private:
    void lascia();
    QStringList presi_;
    bool preso_ = false;
};

// The installation file and the two files of company `codice` and year `anno` of the current data folder.
QStringList FileInstallazioneEAzienda(const QString& codice, const QString& anno);

// True when company `azienda` has no password or the password typed (asked through `domande`) matches it. A
// wrong password beeps and says so; a prompt closed or not answered yet gives false with nothing more.
bool PasswordAziendaAccettata(const RecDATAZ& azienda, Domande& domande);

}  // namespace plimo
