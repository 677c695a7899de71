// The fixture of the word processor's window tests: a company with its chart, PlimoWrite's state reset, the
// windows registered and shown without waiting, its dialogs answered by `rispondi` (rejected when unset), and every
// window closed at the end; with the steps a user takes on files (save, new, open again).
#pragma once

#include "../accounts/piano_prova.h"
#include "banco_prova.h"
#include "common/ui/registro_finestre.h"
#include "office/stato_scrittura.h"
#include "office/ui/ZQWRITE.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <functional>

namespace plimo::prova {

class ConScrittura : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
        statoScrittura() = StatoScrittura{};
        sessione().apriNotaIntegrativa = 0;
        RegistraFinestre();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(true);
        ZQWRITE::impostaEsecuzioneDialoghi([this](QDialog& d) { return rispondi ? rispondi(d) : int(QDialog::Rejected); });
    }
    void TearDown() override {
        ZQWRITE::impostaEsecuzioneDialoghi({});
        for (QWidget* w : QApplication::topLevelWidgets()) {
            w->hide();
            if (w->windowType() != Qt::Popup) w->deleteLater();
        }
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(false);
        ConPiano::TearDown();
    }
    QString file(const QString& nome) const { return cartella.percorso() + nome; }
    void scriviFile(const QString& nome, const QByteArray& dati) {
        QFile f(file(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
    }
    // "Salva" to the file, "Nuovo", and "Apri" of the same file.
    void salvaNuovoERiapri(BancoProva& banco, const QString& nome) {
        servizi.fileScelti = {file(nome)};
        banco.premi("CSCmdBtn3");
        banco.premi("CSCmdBtn1");
        servizi.fileScelti = {file(nome)};
        banco.premi("CSCmdBtn2");
    }

    std::function<int(QDialog&)> rispondi;
};

}  // namespace plimo::prova
