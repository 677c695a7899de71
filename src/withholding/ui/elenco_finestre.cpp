/*
 * Shows stored withholdings in two windows. Both check a date when its field is left, through
 * controllaLasciando, and only then read the archive. VISRA fills a table and a total once the
 * to-date is accepted; ANNRA fills a list once its single date is accepted, and elimina deletes
 * the chosen entry. Each ANNRA item carries its untouched row text as data, because the entry's
 * name is worked out from that text at deletion.
 */
#include "withholding/ui/elenco_finestre.h"

#include "base/dati_sessione.h"
#include "common/conti/piano_conti.h"
#include "base/messaggio.h"
#include "common/date.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/finestra_report.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/tasti.h"
#include "withholding/elenco_ritenute.h"
#include "withholding/ritenuta.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

namespace plimo {

namespace {

// Left for another control of its window, the date is checked once the focus change has ended (left empty, the
// field has taken today's date) by `controllo`: a wrong one takes the focus back, a right one runs `poi`.
void controllaLasciando(CampoData* campo, bool (*controllo)(QString&), std::function<void()> poi) {
    // The callbacks run long after this function has returned, so the field pointer, the check and
    // the action are captured by value.
    kit::AllUscita(campo, [campo, controllo, poi] {
        kit::ControllaDopoUscita(campo, [campo, controllo, poi] {
            // The check takes a reference it may write to, so it gets a local copy; whatever it
            // changes there does not reach the field.
            QString data = campo->testo();
            if (!controllo(data)) {
                kit::RifiutaCampo(campo);
                return;
            }
            poi();
        });
    });
}

}  // namespace

VISRA::VISRA(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Visualizzazione registrazioni ritenute d'acconto"));
    kit::EscChiude(this);
    kit::Modulo modulo(this);
    text1 = modulo.riga<CampoData>(QStringLiteral("Dalla data:"), QStringLiteral("Label1"), QStringLiteral("text1"));
    text2 = modulo.riga<CampoData>(QStringLiteral("Alla data:"), QStringLiteral("Label4"), QStringLiteral("text2"));
    // The fields' own checks are switched off because controllaLasciando does the checking, with a
    // different rule for each of the two dates.
    text1->impostaControllo(CampoData::Controllo::Nessuno);
    text2->impostaControllo(CampoData::Controllo::Nessuno);
    text2->impostaMascheraAnno(false);
    text2->azzera();
    text1->impostaTesto(datiSessione().inizioAnno);
    // The dates stay when the user enters them again; left empty, each is today's date.
    for (CampoData* d : {text1, text2}) {
        d->impostaMantieneData(true);
        d->impostaVuotaDiventaOggi();
    }
    struct Colonna {
        const char* titolo;
        int larghezza;
    };
    // The order here is the order of the texts in caricaRegistrazioni. A new column also needs the
    // count of 8 raised in the table and in both loops, and the range of right-aligned columns
    // looked at again.
    static const Colonna colonne[] = {{"Data", 85},         {"Fornitore", 230},   {"Imp. soggetto", 100},
                                      {"%", 50},            {"Rit. acconto", 100}, {"Non soggetto", 100},
                                      {"Corrisposto", 100}, {"Causale", 230}};
    XPLV1 = new QTableWidget(0, 8, this);
    XPLV1->setObjectName(QStringLiteral("XPLV1"));
    XPLV1->verticalHeader()->hide();
    XPLV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XPLV1->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int c = 0; c < 8; ++c) {
        XPLV1->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(colonne[c].titolo)));
        XPLV1->setColumnWidth(c, colonne[c].larghezza);
    }
    // Fits the date column to a full date in the current font; it comes after the loop so that the
    // fixed 85 does not overwrite it.
    kit::ColonnaPer(XPLV1, 0, QStringLiteral("00/00/0000"));
    modulo.rigaIntera(XPLV1);
    Label3 = kit::Etichetta(this, QString(), QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    modulo.riga(kit::Etichetta(this, QStringLiteral("Totale rit.acconto:"), QStringLiteral("Label2")), Label3);
    Label3->setText(Importo{}.testo());
    setTabOrder(text1, text2);
    setTabOrder(text2, XPLV1);
    // A valid from-date loads nothing by itself: the table is read when the to-date is left.
    controllaLasciando(text1, ControllaDataAnno, [] {});
    // The to-date may lie beyond the working year (today's date, taken when it is left empty, often does): it
    // needs only to be a whole, possible date, so that the list runs up to a real day.
    controllaLasciando(text2, ControllaData, [this] { caricaRegistrazioni(); });
}

// The table and the total are emptied before the read, so a failed one leaves an empty list and a
// zero total instead of the figures of an earlier period.
void VISRA::caricaRegistrazioni() {
    PuntatoreAttesa attesa;
    XPLV1->setRowCount(0);
    Label3->setText(Importo{}.testo());
    ElencoRitenute elenco;
    if (Riportato(RitenuteDelPeriodo(text1->chiave(), text2->chiave(), elenco))) return;
    // The rows must exist before the cells are set, since setItem does not add rows.
    XPLV1->setRowCount(static_cast<int>(elenco.voci.size()));
    int riga = 0;
    for (const VoceRitenuta& v : elenco.voci) {
        // One text per column, in the order of the headings. The stored date is a key, turned back
        // into a date and given slashes for display.
        const QString testi[] = {DataConBarre(ChiaveInData(v.data)),
                                 v.descrizione,
                                 v.importi.imponibile.testo(),
                                 AliquotaDueDecimali(v.aliquota),
                                 v.importi.ritenuta.testo(),
                                 v.importi.nonSoggetto.testo(),
                                 v.importi.corrisposto.testo(),
                                 v.causale};
        for (int c = 0; c < 8; ++c) {
            auto* cella = new QTableWidgetItem(testi[c]);
            // Columns 2 to 6, from the amount subject to the amount paid, hold numbers and are
            // aligned right; date, supplier and reason are aligned left.
            const bool numero = c >= 2 && c <= 6;
            cella->setTextAlignment(numero ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            XPLV1->setItem(riga, c, cella);
        }
        ++riga;
    }
    // The total comes with the entries from the archive read; it is not added up from the texts in
    // the table.
    Label3->setText(elenco.totale.testo());
}

ANNRA::ANNRA(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Annullamento registrazione ritenuta d'acconto"));
    kit::Modulo modulo(this);
    text1 = modulo.riga<CampoData>(QStringLiteral("Dalla data:"), QStringLiteral("Label1"), QStringLiteral("text1"));
    text1->impostaControllo(CampoData::Controllo::Nessuno);
    text1->impostaTesto(datiSessione().inizioAnno);
    text1->impostaMantieneData(true);  // the date stays when the user enters it again
    text1->impostaVuotaDiventaOggi();  // left empty, today's date
    // The heading and the rows are plain text lined up with blanks, so both need the same
    // fixed-width font for the columns to meet.
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* intestazione = kit::Etichetta(this, QStringLiteral(" Data       Fornitore                          Ritenuta "),
                                        QStringLiteral("Label2"));
    intestazione->setFont(fisso);
    modulo.rigaIntera(intestazione);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(fisso);
    modulo.rigaIntera(List1);
    auto* command1 = kit::Pulsante(this, QStringLiteral("&Elimina"), QStringLiteral("command1"));
    command2 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("command2"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1);
    pulsanti->addWidget(command2);
    modulo.rigaIntera(pulsanti);
    setTabOrder(text1, List1);
    setTabOrder(List1, command1);
    setTabOrder(command1, command2);
    // With a single date to wait for, the list is loaded as soon as that date is accepted.
    controllaLasciando(text1, ControllaDataAnno, [this] { caricaLista(); });
    connect(command1, &QPushButton::clicked, this, &ANNRA::elimina);
    connect(command2, &QPushButton::clicked, this, &QWidget::close);
}

// The list is cleared first, so a failed read leaves it empty rather than showing entries of the
// previous date.
void ANNRA::caricaLista() {
    PuntatoreAttesa attesa;
    List1->clear();
    ElencoRitenute elenco;
    if (Riportato(RitenuteDalGiorno(text1->chiave(), elenco))) return;
    for (const VoceRitenuta& v : elenco.voci) {
        const QString riga = RigaAnnullamento(v);
        // The shown text passes through TogliRaddoppio and may differ from the row. The row itself
        // is kept under UserRole for elimina, which must not work from the displayed text. The
        // list owns the item.
        auto* item = new QListWidgetItem(TogliRaddoppio(riga), List1);
        item->setData(Qt::UserRole, riga);
    }
}

void ANNRA::elimina() {
    QListWidgetItem* scelta = List1->currentItem();
    // A list can have a current item that is not selected; only a row the user sees highlighted
    // may be deleted.
    if (!scelta || !scelta->isSelected()) return;
    if (Messaggio(QStringLiteral("Cancellare la registrazione selezionata?"), tipo_messaggio::DomandaSiNoPredefinitoNo,
                  QStringLiteral("Attenzione")) != risposta::Si)
        return;
    const QString nome = NomeDaRigaAnnullamento(scelta->data(Qt::UserRole).toString());
    const EsitoRicerca eliminata = EliminaRitenuta(nome);
    // The row goes only when the entry was found and deleted without error. Deleting the item
    // takes it out of the list, so no new read is needed.
    if (!Riportato(eliminata.errore) && eliminata == Lettura::Trovato) delete scelta;
    // Whatever the outcome, the focus moves off the delete button, so a repeated key press does
    // not ask about another row.
    command2->setFocus();
}

}  // namespace plimo
