/*
 * Builds the company fields through kit::Modulo and returns them to the window that will fill and
 * read them.
 */
#include "companies/ui/campi_azienda.h"

#include "common/ui/kit/modulo.h"

namespace plimo {

CampiAzienda AggiungiCampiAzienda(QWidget* finestra, QGridLayout* griglia) {
    kit::Modulo modulo(finestra, griglia);
    // A braced list is evaluated left to right, so the rows appear in this order.
    return {modulo.riga(QStringLiteral("Ragione sociale:"), QStringLiteral("Label1"), QStringLiteral("text1"), 40),
            modulo.riga(QStringLiteral("Indirizzo:"), QStringLiteral("Label2"), QStringLiteral("text2"), 40),
            modulo.riga(QString::fromUtf8("Città:"), QStringLiteral("Label3"), QStringLiteral("text3"), 40),
            modulo.riga(QStringLiteral("Partita iva:"), QStringLiteral("Label4"), QStringLiteral("text4"), 16)};
}

}  // namespace plimo
