// A company's year with the standard chart, for the tests of customers and suppliers.
#pragma once

#include "../accounts/piano_prova.h"

#include "archive/rapporto_errori.h"
#include "parties/dati_parte.h"
#include "parties/registrazione_parte.h"
#include "parties/ricerca_parti.h"
#include "parties/scheda_parte.h"
#include "parties/variazione_parte.h"

namespace plimo::prova {

inline DatiParte parte(const QString& nome, qint64 saldoCentesimi = 0) {
    DatiParte d;
    d.descrizione = nome;
    d.citta = QStringLiteral("Milano");
    d.saldoIniziale = Importo::daCentesimi(saldoCentesimi);
    return d;
}

// The procedures as their windows run them: what they return reported once they have ended.
inline QString Registra(const TipoParte& tipo, const DatiParte& dati) {
    QString numero;
    ControllaStato(RegistraParte(tipo, dati, numero));
    return numero;
}
inline std::optional<DatiParte> Carica(const TipoParte& tipo, const QString& nome, ParteCaricata& caricata) {
    std::optional<DatiParte> dati;
    ControllaStato(CaricaParte(tipo, nome, caricata, dati));
    return dati;
}
inline std::optional<SchedaParte> Scheda(const TipoParte& tipo, const QString& nome, const QString& oggi) {
    std::optional<SchedaParte> scheda;
    ControllaStato(LeggiScheda(tipo, nome, oggi, scheda));
    return scheda;
}
inline QStringList Trova(const TipoParte& tipo, const QString& modello) {
    QStringList righe;
    ControllaStato(TrovaParti(tipo, modello, righe));
    return righe;
}

}  // namespace plimo::prova
