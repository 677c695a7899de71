// Services for tests: answers the message box from a script and records everything that was asked. A
// question, a chooser or a prompt asked while a transaction or a record lock is held fails the test.
#pragma once

#include "base/servizi.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <deque>
#include <utility>
#include <vector>

namespace plimo::prova {

struct MessaggioMostrato {
    QString testo;
    int tipo = 0;
    QString titolo;
};

class ServiziProva : public Servizi {
public:
    ServiziProva() { impostaServizi(this); }
    ~ServiziProva() override { impostaServizi(nullptr); }

    // Answers for the next messages, in order; when the script is empty a message is answered 1 (OK) for
    // the OK types and 0 (closed) for the questions.
    std::deque<int> risposte;

    std::vector<MessaggioMostrato> messaggi;
    int beep_ = 0;

    int messaggio(const QString& testo, int tipo, const QString& titolo) override {
        messaggi.push_back({testo, tipo, titolo});
        if (!risposte.empty()) {
            const int r = risposte.front();
            risposte.pop_front();
            return r;
        }
        return (tipo == 16 || tipo == 48 || tipo == 64) ? 1 : 0;
    }
    void beep() override { ++beep_; }
    // What was refused (see Servizi::rifiuta): the test fails, naming it.
    std::vector<QString> rifiutati;
    void rifiuta(const QString& cosa) override {
        rifiutati.push_back(cosa);
        ADD_FAILURE() << "chiesto con gli archivi trattenuti: " << cosa.toStdString();
    }
    void puntatoreAttesa(bool) override {}

    // Scripted answers of the choosers and prompts (empty queue: cancelled), the prompts' labels, and what was
    // started or opened.
    std::deque<QString> fileScelti, cartelleScelte, stampantiScelte, testiInseriti;
    QStringList etichetteChieste;
    std::vector<std::pair<QString, QStringList>> programmiAvviati;
    std::vector<QString> documentiAperti;
    bool avvioRiesce = true;

    static QString prossimo(std::deque<QString>& coda) {
        if (coda.empty()) return {};
        QString v = coda.front();
        coda.pop_front();
        return v;
    }
    // The file each chooser proposed.
    QStringList fileProposti;
    QString scegliFileDaAprire(const QString&, const QString& proposto, const QString&) override {
        fileProposti << proposto;
        return prossimo(fileScelti);
    }
    QString scegliFileDaSalvare(const QString&, const QString& proposto, const QString&) override {
        fileProposti << proposto;
        return prossimo(fileScelti);
    }
    QString scegliCartella(const QString&, const QString&) override { return prossimo(cartelleScelte); }
    QString scegliStampante(const QString&) override { return prossimo(stampantiScelte); }
    QString chiediTesto(const QString&, const QString& etichetta, const QString&, bool& confermato) override {
        etichetteChieste << etichetta;
        confermato = !testiInseriti.empty();
        return prossimo(testiInseriti);
    }
    bool avviaProgramma(const QString& programma, const QStringList& argomenti) override {
        programmiAvviati.emplace_back(programma, argomenti);
        return avvioRiesce;
    }
    bool apriDocumento(const QString& indirizzo) override {
        documentiAperti.push_back(indirizzo);
        return avvioRiesce;
    }

    // Scripted colours and fonts (empty queue: cancelled), and how many times each chooser was opened.
    std::deque<quint32> coloriScelti;
    std::deque<CarattereScelto> caratteriScelti;
    int sceltaColore = 0, sceltaCarattere = 0;
    bool scegliColore(quint32& rgb) override {
        ++sceltaColore;
        if (coloriScelti.empty()) return false;
        rgb = coloriScelti.front();
        coloriScelti.pop_front();
        return true;
    }
    bool scegliCarattere(CarattereScelto& carattere) override {
        ++sceltaCarattere;
        if (caratteriScelti.empty()) return false;
        carattere = caratteriScelti.front();
        caratteriScelti.pop_front();
        return true;
    }
    // Font and colour in one dialog: the next font, and the next colour when one is scripted.
    int sceltaCarattereEColore = 0;
    bool scegliCarattereEColore(CarattereScelto& carattere, quint32& rgb) override {
        ++sceltaCarattereEColore;
        if (caratteriScelti.empty()) return false;
        carattere = caratteriScelti.front();
        caratteriScelti.pop_front();
        if (!coloriScelti.empty()) {
            rgb = coloriScelti.front();
            coloriScelti.pop_front();
        }
        return true;
    }
};

}  // namespace plimo::prova
