// The services bound to the program's real windows: the message window, the system beep and the busy pointer.
// The program binds one instance with impostaServizi() once its QApplication exists.
#pragma once

#include "base/servizi.h"

#include <QFileDialog>

namespace plimo {

// The program's file dialog: the file chosen is the one its name field shows, a double quote included (the
// toolkit's own dialog reads quotes there as a list of names, and `lettera "x.zqw` as `x.zqw`). A name
// wrapped whole in one pair of quotes is the name within them. A name that is a folder opens it; for opening, a
// file that is not there is said and the dialog stays open. Native dialogs return their files as they are.
class DialogoFile : public QFileDialog {
    Q_OBJECT

public:
    using QFileDialog::QFileDialog;
    // The full path chosen, once the dialog was accepted.
    QString scelto() const;

public slots:
    void accept() override;

private:
    QString scelto_;
};

// Sets up the save dialog of scegliFileDaSalvare: `proposta` is a folder (an existing one, or a path ending
// with the separator), and the dialog proposes no name, or a file path whose name it proposes. A folder that
// does not exist gives way to its nearest existing parent.
void PreparaDialogoSalvataggio(QFileDialog& dialogo, const QString& titolo, const QString& proposta,
                               const QString& filtro);

class ServiziQt : public Servizi {
public:
    // Shows MESSAGG modally over the active window; 1 OK, 6 Yes, 7 No, 0 when closed without a button.
    int messaggio(const QString& testo, int tipo, const QString& titolo) override;
    void beep() override;
    // The busy pointer is a state, not a count: asking for it twice and then for the normal pointer once
    // gives the normal pointer back.
    void puntatoreAttesa(bool attesa) override;
    QString scegliFileDaAprire(const QString& titolo, const QString& cartella, const QString& filtro) override;
    QString scegliFileDaSalvare(const QString& titolo, const QString& cartella, const QString& filtro) override;
    QString scegliCartella(const QString& titolo, const QString& cartella) override;
    QString scegliStampante(const QString& attuale) override;
    QString chiediTesto(const QString& titolo, const QString& etichetta, const QString& predefinito,
                        bool& confermato) override;
    QString chiediPassword(const QString& titolo, const QString& etichetta, bool& confermato) override;
    bool avviaProgramma(const QString& programma, const QStringList& argomenti) override;
    // A "mailto:" link goes to xdg-email, whose failure is known (no mail program); the rest to the desktop.
    bool apriDocumento(const QString& indirizzo) override;
    bool avviaTramite(const QString& programma, const QStringList& argomenti) override;
    bool scegliColore(quint32& rgb) override;
    bool scegliCarattere(CarattereScelto& carattere) override;
    bool scegliCarattereEColore(CarattereScelto& carattere, quint32& rgb) override;
};

}  // namespace plimo
