// "Invio Email": one message, with its subject, text and optional attachment, to each chosen customer,
// handed to the mail program the parameters choose. Addresses that are not one plain address are skipped and
// listed at the end; "Un'email alla volta" pauses after each message.
#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace plimo {

class POSTA1 : public QWidget {
    Q_OBJECT

public:
    explicit POSTA1(QWidget* parent = nullptr);

    QListWidget* List1() const { return lista_; }
    void RiempiDestinatari();
    void scegliAllegato();
    void invia();

private:
    struct Destinatario {
        QString nominativo;
        QString indirizzo;
    };
    QLineEdit* oggetto_;
    QTextEdit* testo_;
    QCheckBox* unaAllaVolta_;
    QCheckBox* conAllegato_;
    QLineEdit* allegato_;
    QListWidget* lista_;
    QPushButton* seleziona_;
    QList<Destinatario> destinatari_;
};

}  // namespace plimo
