// Another workstation taking a record lock or a table lock: the helper program prova_blocco, a process of its
// own (a forked child would inherit this process's record of its locks). It holds what it took until
// released.
#pragma once

#include "programmi_prova.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace plimo::prova {

class AltraPostazione {
public:
    // Locks record `nome` of archive `tag` of company AB, year `anno`, waiting up to `ms` while it is held;
    // without a name the whole table, never awaited.
    AltraPostazione(const QString& cartella, const char* anno, const char* tag, int ms, const QString& nome = {}) {
        QStringList argomenti{cartella, QLatin1String(anno), QLatin1String(tag), QString::number(ms)};
        if (!nome.isEmpty()) argomenti << nome;
        processo_.start(ProgrammaDiProva(QStringLiteral("prova_blocco")), argomenti);
    }
    ~AltraPostazione() { rilascia(); }
    AltraPostazione(const AltraPostazione&) = delete;
    AltraPostazione& operator=(const AltraPostazione&) = delete;

    // The status of its lock once it has it or gave up; -1 when the program failed.
    int stato() {
        while (!letto_ && !processo_.canReadLine() && processo_.state() != QProcess::NotRunning)
            processo_.waitForReadyRead(1000);
        if (!letto_ && processo_.canReadLine()) {
            bool ok = false;
            stato_ = processo_.readLine().trimmed().toInt(&ok);
            if (!ok) stato_ = -1;
            letto_ = true;
        }
        return stato_;
    }

    void rilascia() {
        if (processo_.state() == QProcess::NotRunning) return;
        processo_.closeWriteChannel();
        processo_.waitForFinished(60000);
    }

private:
    QProcess processo_;
    bool letto_ = false;
    int stato_ = -1;
};

}  // namespace plimo::prova
