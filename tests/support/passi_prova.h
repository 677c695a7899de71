// The cut-at-every-file-step test of a procedure that puts whole scope files in place or takes them away: the
// file steps it takes (create, rename, remove, sync) are made to fail one after the other - first as if the
// program stopped there (every later step fails too), then that step alone - and after each cut the program
// starts again, taking up the plan it left. The data folder must then be either as before or as after a run
// that got through, with no plan or working folder left, every database one that opens; from "before" (after a
// stop) the procedure must get through when run again.
#pragma once

#include "archive/piano_spostamenti.h"
#include "archive/passi_file.h"
#include "archive/record_manager.h"
#include "guasti_prova.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>
#include <string>

namespace plimo::prova {

// Every file of the data folder, by name (its subfolders are the program's own and start empty).
inline QMap<QString, QByteArray> FileDellaCartella(const QString& cartella) {
    QMap<QString, QByteArray> file;
    const QDir d(cartella);
    for (const QString& nome : d.entryList(QDir::Files | QDir::Hidden)) {
        QFile f(d.filePath(nome));
        if (f.open(QIODevice::ReadOnly)) file[nome] = f.readAll();
    }
    return file;
}

// Puts the data folder back as `file` describes it, its Temp folder empty.
inline void RiportaCartella(const QString& cartella, const QMap<QString, QByteArray>& file) {
    const QDir d(cartella);
    for (const QString& nome : d.entryList(QDir::Files | QDir::Hidden)) QFile::remove(d.filePath(nome));
    QDir(d.filePath(QStringLiteral("Temp"))).removeRecursively();
    d.mkpath(QStringLiteral("Temp"));
    for (auto it = file.begin(); it != file.end(); ++it) {
        QFile f(d.filePath(it.key()));
        if (f.open(QIODevice::WriteOnly)) f.write(it.value());
    }
}

// What a cut may leave that it must not: plans, working folders and their lock files, databases that do not open.
inline QStringList Avanzi(const QString& cartella) {
    QStringList avanzi;
    const QDir d(cartella);
    avanzi << d.entryList({QStringLiteral("*.piano*")}, QDir::Files);
    avanzi << QDir(d.filePath(QStringLiteral("Temp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& nome : d.entryList({QStringLiteral("*.db")}, QDir::Files))
        if (ControllaIntegrita(d.filePath(nome)) != 0) avanzi << nome + QStringLiteral(" (non si apre)");
    return avanzi;
}

// `procedura` (true: it got through) is run from the state of the data folder when called, once whole and
// then cut at each of its file steps; `chiudi` closes what the program holds (a program that stops loses it),
// `riapri` opens it again as a start-up leaves it. `tagli` receives the number of cut runs. The data folder is
// left as after the procedure.
template <class P, class C, class R>
::testing::AssertionResult OgniPassoTagliato(const QString& cartella, P&& procedura, C&& chiudi, R&& riapri,
                                             int* tagli = nullptr) {
    struct Azzera {
        ~Azzera() { SimulaGuastoFile(0); }
    } azzera;
    chiudi();
    const QMap<QString, QByteArray> file = FileDellaCartella(cartella);
    const std::string prima = IstantaneaCartella(cartella);
    riapri();
    SimulaGuastoFile(0);
    if (!procedura()) return ::testing::AssertionFailure() << "the procedure does not get through uncut";
    const int passi = PassiFileContati();
    chiudi();
    const std::string dopo = IstantaneaCartella(cartella);
    if (dopo == prima) return ::testing::AssertionFailure() << "the procedure changed nothing";
    int fatti = 0;
    for (const bool crollo : {true, false}) {
        for (int n = 1; n <= passi; ++n) {
            const std::string taglio = (crollo ? "stop at step " : "failure of step ") + std::to_string(n);
            RiportaCartella(cartella, file);
            riapri();
            SimulaGuastoFile(n, crollo);
            const bool riuscita = procedura();
            SimulaGuastoFile(0);
            chiudi();
            (void)RecuperaPiani(cartella);
            ++fatti;
            const std::string ora = IstantaneaCartella(cartella);
            if (ora != prima && ora != dopo)
                return ::testing::AssertionFailure() << taglio << " left the data folder neither as before nor as after";
            if (riuscita && ora != dopo) return ::testing::AssertionFailure() << taglio << " said done but nothing was done";
            if (const QStringList a = Avanzi(cartella); !a.isEmpty())
                return ::testing::AssertionFailure() << taglio << " left " << a.join(u' ').toStdString();
            riapri();
            // From "before" the procedure runs again (once per step is enough: after a stop).
            if (ora == prima && crollo) {
                if (!procedura()) return ::testing::AssertionFailure() << taglio << ": the rerun does not get through";
                chiudi();
                if (IstantaneaCartella(cartella) != dopo)
                    return ::testing::AssertionFailure() << taglio << ": the rerun does not give the same result";
                riapri();
            }
        }
    }
    // Left as after the procedure, for what the test checks next.
    chiudi();
    const bool fatta = IstantaneaCartella(cartella) == dopo;
    riapri();
    if (!fatta && !procedura()) return ::testing::AssertionFailure() << "the last rerun does not get through";
    if (tagli) *tagli = fatti;
    return ::testing::AssertionSuccess();
}

}  // namespace plimo::prova
