// What the start-up tests share: the application object for window tests, a main window that records what it
// was asked to show, scripted windows for the company choice, and a data folder with its registry open.
#pragma once

#include "archive/migrazioni.h"
#include "archive/sessione.h"
#include "banco_prova.h"
#include "cartella_prova.h"
#include "servizi_prova.h"
#include "startup/avvio.h"
#include "startup/ui/avvio_programma.h"
#include "companies/finestra_principale.h"
#include "companies/scelta_azienda.h"
#include "companies/ui/scelta.h"
#include "companies/termina_subito.h"

#include <QApplication>
#include <QFocusEvent>
#include <functional>

namespace plimo::prova {

// The main window as the start-up sees it, recording every call in `chiamate`.
struct FinestraProva : FinestraPrincipale {
    FinestraProva() { impostaFinestraPrincipale(this); }
    ~FinestraProva() override { impostaFinestraPrincipale(nullptr); }

    QStringList chiamate;
    QString anno, azienda;
    bool annoInRosso = false;
    QStringList caratteri{QStringLiteral("Courier New"), QStringLiteral("Liberation Sans")};
    std::function<void()> sceltaAzienda;  // what the company choice does when shown

    void applicaParametri(const ParametriFinestre&) override { chiamate << QStringLiteral("parametri"); }
    void mostra() override { chiamate << QStringLiteral("mostra"); }
    void mostraAnno(const QString& a, bool rosso) override {
        anno = a;
        annoInRosso = rosso;
    }
    void mostraAzienda(const QString& nome) override { azienda = nome; }
    QStringList caratteriStampante() override { return caratteri; }
    void mostraSceltaAzienda() override {
        chiamate << QStringLiteral("scelta");
        if (sceltaAzienda) sceltaAzienda();
    }
    void apriAgenda() override { chiamate << QStringLiteral("agenda"); }
};

// The windows of the choice, scripted: the password typed (or the prompt closed) and a record of what showed.
struct DialoghiProva : DialoghiScelta {
    QStringList password;      // passwords typed, in order, until one is accepted; empty: the prompt is closed
    QStringList mostrati;      // "PASS", "SUGGER6", "INFO5"
    bool chiediPassword(const QString& memorizzata) override;
    void mostraSugger6() override { mostrati << QStringLiteral("SUGGER6"); }
    void mostraInfo5() override { mostrati << QStringLiteral("INFO5"); }
};

// Records TerminaSubito instead of ending the test.
struct TerminaProva {
    int volte = 0;
    TerminaProva() { impostaTerminaSubito([this] { ++volte; }); }
    ~TerminaProva() { impostaTerminaSubito(nullptr); }
};

// A data folder laid out by the installer with the demo company's year, the registry and VAT codes open.
struct AziendaDiProva {
    ServiziProva servizi;
    CartellaProva cartella;
    QString anno;
    explicit AziendaDiProva(const QString& annoProva = QStringLiteral("2026"));
};

// The field's focus-out of a Tab, as the field sees it when the user leaves it.
inline void LasciaCampo(QWidget* campo) { EsceCon(campo); }

}  // namespace plimo::prova
