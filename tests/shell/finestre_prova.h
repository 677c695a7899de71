// What the window tests of the shell share (windows that outlive a test body are deleted after it, so a
// fixture keeps its windows on the heap): the application, a fresh data folder with its parameters read, the
// program folder inside it, scripted services, modal windows that do not wait, and a clean registry after
// each test.
#pragma once

#include "archive/sessione.h"
#include "cartella_prova.h"
#include "common/ui/registro_finestre.h"
#include "servizi_prova.h"
#include "startup/parametri.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plimo::prova {

// The application of the shell's window tests. Offscreen (as the tests run) its screen is 1366x768, the
// smallest screen the program's windows must fit.
inline void applicazione() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char nome[] = "test_shell";
    static char opzione[] = "-platform";
    static std::string piattaforma;
    static char* argv[] = {nome, nullptr, nullptr, nullptr};
    QString configurazione;
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) {
        configurazione =
            QDir(QDir::tempPath()).filePath(QStringLiteral("plimo-schermo-%1.json").arg(QCoreApplication::applicationPid()));
        QFile file(configurazione);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(R"({"screens": [{"name": "1366x768", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        piattaforma = "offscreen:configfile=" + configurazione.toStdString();
        argv[1] = opzione;
        argv[2] = piattaforma.data();
        argc = 3;
    }
    new QApplication(argc, argv);
    if (!configurazione.isEmpty()) QFile::remove(configurazione);  // read as the application started
}

// Lets deferred deletions and queued calls run.
inline void elabora() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class FinestreProva : public ::testing::Test {
protected:
    void SetUp() override {
        applicazione();
        sessione().cartellaProgramma = cartella_.percorso();
        LeggiParametriAvvio();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(true);
    }

    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowType() != Qt::Popup) w->deleteLater();
        elabora();
        for (const QString& nome : registrate_) RegistroFinestre::istanza().rimuovi(nome);
        RegistraFinestre();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(false);
    }

    // Registers a window for this test only.
    void registra(const QString& nome, FabbricaFinestra fabbrica) {
        registrate_.push_back(nome);
        RegistroFinestre::istanza().registra(nome, std::move(fabbrica));
    }

    // The text of the last message shown (empty when none).
    QString ultimoMessaggio() const { return servizi_.messaggi.empty() ? QString() : servizi_.messaggi.back().testo; }

    ServiziProva servizi_;
    CartellaProva cartella_;

private:
    std::vector<QString> registrate_;
};

}  // namespace plimo::prova
