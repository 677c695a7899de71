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
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <functional>

namespace plimo::prova {

// A table of two columns of 900 pixels, wider than A4's writing width, in `doc`, the picture "foto" of 400 x 200
// among its resources; `due` names it with both sides given, `una` with its width alone.
struct TabellaLargaConFoto {
    QTextTable* tabella = nullptr;
    QTextImageFormat due, una;

    explicit TabellaLargaConFoto(QTextDocument& doc) {
        QImage punti(400, 200, QImage::Format_RGB32);
        punti.fill(Qt::red);
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("foto")), punti);
        QTextCursor c(&doc);
        QTextTableFormat f;
        f.setColumnWidthConstraints(
            {QTextLength(QTextLength::FixedLength, 900), QTextLength(QTextLength::FixedLength, 900)});
        tabella = c.insertTable(1, 2, f);
        for (QTextImageFormat* formato : {&due, &una}) {
            formato->setName(QStringLiteral("foto"));
            formato->setWidth(400);
        }
        due.setHeight(200);
    }
};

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
    // PlimoWrite opened from the window table, 1000x700.
    ZQWRITE* apri() {
        auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
        EXPECT_NE(w, nullptr);
        if (w) w->resize(1000, 700);
        return w;
    }
    // "Tabella" of the toolbar: the rows and columns chosen, confirmed with Return.
    void tabella(BancoProva& banco, int righe, int colonne) {
        rispondi = [&](QDialog& d) {
            if (d.objectName() != "Write4") return int(QDialog::Rejected);
            d.show();
            BancoProva dialogo(d, servizi);
            dialogo.campo<QComboBox>("Combo1")->setCurrentText(QString::number(righe));
            dialogo.campo<QComboBox>("Combo2")->setCurrentText(QString::number(colonne));
            dialogo.campo("Combo2")->setFocus();
            dialogo.tasto("Combo2", Qt::Key_Return);
            EXPECT_FALSE(d.isVisible()) << "Return confirms the table";
            return d.result();
        };
        banco.premi("CSCmdBtn15");
        rispondi = nullptr;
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
